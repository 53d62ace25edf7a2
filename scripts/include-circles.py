#!/usr/bin/env python3
"""Lists the include circles between modules of a source tree, and the
includes that go against its libraries' layers.

A module is a .h/.cpp pair (the path without its extension). Module A
depends on module B when a file of A has an #include "..." line naming a
file of B. A circle is a set of two or more modules that reach each other
through these dependencies; for each, the script prints the include lines
that form it.

The layers come from ROOT/CMakeLists.txt: the folder X is the library
pagrex_X, and the files of a library's folder may include a file of
another folder only when their library links that folder's, directly or
through another. Every other such include is printed, with its file and
line. Files of a folder that is no library there (as under ROOT=tests) are
not held to the layers; without ROOT/CMakeLists.txt nothing is.

The exit status is 1 when a circle or an include against the layers was
found.

Usage: scripts/include-circles.py [ROOT [PREFIX]]
  ROOT    the folder include paths start from (default: src)
  PREFIX  only circles and includes with a file under ROOT/PREFIX are shown
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LINK_CALL = re.compile(r"target_link_libraries\s*\(([^)]*)\)")
LIBRARY = "pagrex_"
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
    includes = []  # (file, line number, line text, included file)
    for f in sorted(files):
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for m in INCLUDE.finditer(text):
            inc = m.group(1)
            local = os.path.normpath(os.path.join(os.path.dirname(f), inc))
            target = inc if inc in known else local if local in known else None
            if target is None:
                continue
            line_no = text.count("\n", 0, m.start()) + 1
            line = text[m.start() :].split("\n", 1)[0].strip()
            includes.append((f, line_no, line, target))
            a, b = module_of(f), module_of(target)
            if a != b:
                edges.setdefault(a, {}).setdefault(b, []).append((f, target))
        edges.setdefault(module_of(f), {})
    return edges, includes


def read_links(cmake_file):
    """Folder -> the folders its library links, directly or through another."""
    with open(cmake_file, encoding="utf-8") as fh:
        text = re.sub(r"#.*", "", fh.read())
    direct = {}
    for call in LINK_CALL.findall(text):
        words = call.split()
        if not words or not words[0].startswith(LIBRARY):
            continue
        links = direct.setdefault(words[0][len(LIBRARY) :], set())
        links.update(w[len(LIBRARY) :] for w in words[1:] if w.startswith(LIBRARY))
    reach = {}
    for folder in direct:
        seen, todo = set(), list(direct[folder])
        while todo:
            f = todo.pop()
            if f not in seen:
                seen.add(f)
                todo.extend(direct.get(f, ()))
        reach[folder] = seen
    return reach


def folder_of(path):
    parts = path.split(os.sep)
    return parts[0] if len(parts) > 1 else ""


def layer_breaks(includes, reach):
    """The includes from a library's folder into one that it does not link."""
    found = []
    for f, line_no, line, target in includes:
        a, b = folder_of(f), folder_of(target)
        if a in reach and a != b and b not in reach[a]:
            found.append((f, line_no, line, target))
    return found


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
    edges, includes = read_graph(root)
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
    breaks = []
    cmake_file = os.path.join(root, "CMakeLists.txt")
    if os.path.exists(cmake_file):
        breaks = [b for b in layer_breaks(includes, read_links(cmake_file)) if b[0].startswith(prefix)]
        for f, line_no, line, target in breaks:
            print(f"against the layers: {f}:{line_no}: {line}")
        if not breaks:
            print("no includes against the layers")
    return 1 if shown or breaks else 0


if __name__ == "__main__":
    sys.exit(main())
