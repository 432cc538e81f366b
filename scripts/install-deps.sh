#!/usr/bin/env bash
# Installs the Debian packages that are missing. Runs as root, or through sudo.
#   scripts/install-deps.sh          what building and running the programs
#                                    and building their package need (run.sh)
#   scripts/install-deps.sh --test   that, and what the tests and benchmarks
#                                    add (test.sh, scripts/bench.sh)
set -euo pipefail

build=(
  # the compiler and the build
  g++ cmake ninja-build pkg-config
  # Qt Widgets; the platform plugins open the window
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # the plots and their SVG export; Qt Charts' CMake package needs Qt OpenGL's
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  # the icons' PNGs are rendered from their SVG
  librsvg2-bin
  # the formula font: Liberation Serif stands in for Times New Roman
  fonts-liberation fontconfig
  # the core's quadrature rules (the reference value's among them), Sobol
  # points and binomial bounds (Boost.Math, Boost.Random, header-only)
  libboost-dev
  # Qt's own texts (context menus, file dialogs) in Russian
  qt6-translations-l10n
  # our own texts in both languages: lrelease at build time, through the
  # CMake package of Qt's translation tools
  qt6-l10n-tools qt6-tools-dev
  # the Debian package: dpkg-shlibdeps reads its dependencies off the
  # binaries, which CPack finds with file
  dpkg-dev file
)

test=(
  # the unit and window tests, the benchmarks, the sanitizer and fuzz builds
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # the end-to-end runs on a virtual display
  xvfb xauth xdotool xclip x11-utils locales python3
  # a screen reader's view of the windows (AT-SPI on a session bus)
  at-spi2-core python3-pyatspi dbus-daemon
  # the startup timer (bench/startup_timer.cpp)
  libx11-dev
  # the menu entries, the metainfo and the package's checks (tests/package)
  desktop-file-utils appstream lintian
  # the reference values held against mpmath's; the history CSV read by pandas
  python3-mpmath python3-pandas
  # screenshots under a window manager (scripts/screenshots.sh)
  openbox imagemagick
)

packages=("${build[@]}")
case "${1:-}" in
  "") ;;
  --test) packages+=("${test[@]}") ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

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
# sudo clears the environment: the frontend is passed through env.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
