#!/usr/bin/env bash
# Resident memory over 2,000 presses with «График и сходимость» open
# (bench/window_memory.cpp): paced and in a burst of queued clicks, with the
# accessibility bridge off and on, each run on a virtual display of its own,
# the AT-SPI runs on a private session bus.
#   scripts/window_memory.sh [build/bench] [presses = 2000]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
presses="${2:-2000}"
program="$build/bench/window_memory"
# Settings of the run's own, so that a window size kept elsewhere does not
# change what is drawn.
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
for mode in paced burst; do
  XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1280x1024x24" \
    env -u DBUS_SESSION_BUS_ADDRESS -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY=0 \
    "$program" "$mode" "$presses"
  XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
    env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$mode" "$presses"
done
