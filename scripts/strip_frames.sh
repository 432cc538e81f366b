#!/usr/bin/env bash
# The parameter strip's frames a second (bench/strip_frames.cpp): the real
# trigquad window and its plot window on a virtual display of its own with a
# window manager, the slider of A dragged step by step at each N.
#   scripts/strip_frames.sh [build/bench] [steps = 60] [N ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
shift || true
program="$(realpath "$build/bench/strip_frames")"
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1280x1024x24" \
  env -u DBUS_SESSION_BUS_ADDRESS QT_ACCESSIBILITY=0 QT_QPA_PLATFORM=xcb \
  sh -c 'openbox & wm=$!; sleep 0.5; "$0" "$@"; status=$?; kill "$wm"; exit "$status"' \
  "$program" "$@"
