#!/usr/bin/env python3
"""Lists the include circles between modules of a source tree.

A module is a .h/.cpp pair (the path without its extension). Module A
depends on module B when a file of A has an #include "..." line naming a
file of B. A circle is a set of two or more modules that reach each other
through these dependencies; for each, the script prints the include lines
that form it. The exit status is 1 when a circle was found.

Usage: scripts/include-circles.py [ROOT [PREFIX]]
  ROOT    the folder include paths start from (default: src)
  PREFIX  only circles with a module under ROOT/PREFIX are shown
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc")


def module_of(path):
    return os.path.splitext(path)[0]


def read_graph(root):
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith(SOURCE_EXT):
                files.append(os.path.relpath(os.path.join(folder, name), root))
    known = set(files)
    edges = {}  # module -> {module: [(file, included file)]}
    for f in sorted(files):
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for inc in INCLUDE.findall(text):
            local = os.path.normpath(os.path.join(os.path.dirname(f), inc))
            target = inc if inc in known else local if local in known else None
            if target is None:
                continue
            a, b = module_of(f), module_of(target)
            if a != b:
                edges.setdefault(a, {}).setdefault(b, []).append((f, target))
        edges.setdefault(module_of(f), {})
    return edges


def circles(edges):
    """Strongly connected components of two or more modules (Tarjan)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return sorted(found)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "src"
    prefix = sys.argv[2].rstrip("/") + "/" if len(sys.argv) > 2 else ""
    edges = read_graph(root)
    shown = [g for g in circles(edges) if any(m.startswith(prefix) for m in g)]
    for group in shown:
        print("circle: " + ", ".join(group))
        members = set(group)
        for a in group:
            for b, lines in sorted(edges[a].items()):
                if b in members:
                    for f, target in lines:
                        print(f"  {f} includes {target}")
    if not shown:
        print("no include circles")
    return 1 if shown else 0


if __name__ == "__main__":
    sys.exit(main())
