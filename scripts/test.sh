#!/usr/bin/env bash
# Installs what is missing, checks the code's format and its includes (no
# circle, none against the libraries' layers), builds, and runs every test.
# Tests that need an X server run under xvfb-run; the others on Qt's
# offscreen platform, and once more in a build with the undefined-behaviour
# sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
status=0
bash scripts/check-format.sh || status=1
python3 scripts/include-circles.py || status=1
bash scripts/build.sh
cd build
ctest --output-on-failure -LE x11 -j "$(nproc)" || status=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -L x11 || status=1
cd ..
bash scripts/ubsan.sh || status=1
exit $status
