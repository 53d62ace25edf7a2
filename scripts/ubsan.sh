#!/usr/bin/env bash
# Builds with the undefined-behaviour sanitizer into build-ubsan/ and runs the
# tests that need no display there; the first undefined behaviour fails the
# test that met it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-ubsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build build-ubsan -j "$(nproc)"
cd build-ubsan
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --output-on-failure -LE x11 -j "$(nproc)"
