#!/usr/bin/env bash
# Click to answer painted in the real trigquad window (bench/answer_paint.cpp),
# on a virtual display of its own with a window manager, the estimate window
# closed and open; each run is a fresh process, so each times a first press.
#   scripts/answer_paint.sh [build/bench] [N = 10000] [repetitions = 40] [runs = 3]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
n="${2:-10000}"
repetitions="${3:-40}"
runs="${4:-3}"
program="$(realpath "$build/bench/answer_paint")"
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
for _ in $(seq "$runs"); do
  XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1280x1024x24" \
    env -u DBUS_SESSION_BUS_ADDRESS QT_ACCESSIBILITY=0 QT_QPA_PLATFORM=xcb \
    sh -c 'openbox & wm=$!; sleep 0.5; "$0" "$@"; status=$?; kill "$wm"; exit "$status"' \
    "$program" "$n" "$repetitions"
done
