#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the program (xdg-utils
# opens documents with their program) and the tests need (gdb stops the
# program at a chosen point for the tests that kill it there).
set -euo pipefail
PACKAGES=(
  g++ cmake ninja-build pkg-config clang-format git python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev
  qt6-webengine-dev qt6-multimedia-dev libgl-dev
  libx11-dev libx11-xcb-dev libxtst-dev libxfixes-dev libxrandr-dev libxext-dev
  libhunspell-dev hunspell-en-us
  fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool x11-utils openbox icewm fluxbox tint2 sqlite3 poppler-utils gdb
  libreoffice-writer-nogui
  xdg-utils
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
fi
