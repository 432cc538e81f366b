#!/usr/bin/env bash
# The picture at the top of README.md: trigquad in Russian after one press
# (sin over [0, 1], K = 1, M = 0, N = 10 000), with «График и сходимость»
# opened beside it by Ctrl+G, on a 1280 × 1024 screen under openbox; the
# part of the screen the two windows cover, as a small PNG.
#   scripts/readme_screenshot.sh BUILD OUT.png
# BUILD is a build folder (build/release). pngquant and optipng, where
# installed, make the file smaller.
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$(dirname "$out")"

source "$(dirname "$0")/screen_session.sh"
private_locales "$build"
trap cleanup_session EXIT

start_display 1280x1024
# A plain grey desktop behind the windows, where xsetroot is installed.
if command -v xsetroot >/dev/null; then xsetroot -solid '#8a939c'; fi
start_program "$build" trigquad ru_RU.UTF-8 1
# At the screen's left edge, so that the plot window opens beside it, not
# over it (it takes the room the main window leaves).
xdotool windowmove --sync "$main" 0 0
sleep 0.5
# A, B, (button), (answer), g, M, K, N in their Tab order.
type_trigquad_sine "1" "10000"
# Back to the button, five boxes up, and press it.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
sleep 1.5
xdotool key ctrl+g
plot="$(plot_window)"
# The exact value is computed after the press, on another thread.
sleep 3

# The box around both windows, from the screen's top (their title bars),
# with room for the frames openbox draws.
left=1280 top=0 right=0 bottom=0
for window in "$main" "$plot"; do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  ((X < left)) && left=$X
  ((X + WIDTH > right)) && right=$((X + WIDTH))
  ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
done
left=$((left > 8 ? left - 8 : 0))
right=$((right + 8 < 1280 ? right + 8 : 1280))
bottom=$((bottom + 8 < 1024 ? bottom + 8 : 1024))
raw="$(mktemp --suffix=.png)"
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$raw"
stop_program
stop_display

if command -v pngquant >/dev/null; then
  pngquant --force --quality 70-95 --output "$out" -- "$raw"
else
  cp "$raw" "$out"
fi
rm -f "$raw"
if command -v optipng >/dev/null; then optipng -quiet -o5 "$out"; fi
echo "$out: $(stat -c %s "$out") bytes"
