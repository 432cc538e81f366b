#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need,
# when they are missing. Runs as root, or through sudo.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
  # the plots and their SVG export; Qt Charts' CMake package needs Qt OpenGL's
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  # the icons' PNGs are rendered from their SVG
  librsvg2-bin
  # the formula font: Liberation Serif stands in for Times New Roman
  fonts-liberation fontconfig
  # tests
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth xdotool xclip locales
  # a screen reader's view of the windows (AT-SPI on a session bus)
  at-spi2-core python3-pyatspi dbus-daemon
  # the startup timer (bench/startup_timer.cpp)
  libx11-dev
  # the menu entries, metainfo and Debian package (tests/package)
  desktop-file-utils appstream libxml2-utils dpkg-dev file x11-utils python3
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
