#!/usr/bin/env bash
# Screenshots of «Сравнить с предыдущим» in the plot window of trigquad, at
# 1280 × 1024, 1024 × 768 and 1920 × 1080 with scale 2, in Russian and in
# C: N = 50 pressed after N = 1 000 (sin over [0, π]), and the limits
# changed from [0, π] to [1, 5], the previous press in grey under each.
#   scripts/compare_screenshots.sh BUILD OUT
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"

source "$(dirname "$0")/screen_session.sh"
private_locales "$build"
trap cleanup_session EXIT

# The toggle on before the plot window first reads its settings.
compare_on() {
  mkdir -p "$config/mcquad"
  printf '[estimateWindow]\ncomparePrevious=1\n' >"$config/mcquad/trigquad.conf"
}

# From the button: the box `1` Tab stops on (negative: back), its text
# replaced by `2`, back to the button and pressed.
retype_and_press() {
  local steps=$1 key=Tab
  if [ "$steps" -lt 0 ]; then key=shift+Tab; steps=$((-steps)); fi
  xdotool windowactivate --sync "$main"
  for _ in $(seq "$steps"); do xdotool key "$key"; done
  xdotool key ctrl+a
  xdotool type --delay 20 -- "$2"
}

press() {
  xdotool key space
  sleep 1.5
}

for setup in "1280x1024 1280x1024 1" "1024x768 1024x768 1" "1920x1080-scale2 1920x1080 2"; do
  read -r name screen scale <<<"$setup"
  for locale in ru_RU.UTF-8 C.UTF-8; do
    point=.
    [ "$locale" = ru_RU.UTF-8 ] && point=,
    start_display "$screen"
    for run in n50 limits; do
      start_program "$build" trigquad "$locale" "$scale"
      compare_on
      # A, B, (button), (answer), g, M, K, N: sin over [0, π], 1 000 points.
      type_trigquad_sine "3${point}14159" "1000"
      xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
      press
      xdotool key ctrl+g
      plot="$(plot_window)"
      sleep 1.5
      if [ "$run" = n50 ]; then
        # N, five stops after the button.
        retype_and_press 5 "50"
        xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
        press
      else
        # A and B, two and one stops before it.
        retype_and_press -2 "1"
        xdotool key Tab ctrl+a
        xdotool type --delay 20 -- "5"
        xdotool key Tab
        press
      fi
      sleep 1
      prefix="$out/$name-$locale-compare-$run"
      import -window "$plot" "$prefix.png"
      import -window root "$prefix-screen.png"
      echo "$prefix: plot $(xdotool getwindowgeometry "$plot" | tr '\n' ' ')"
      stop_program
    done
    stop_display
  done
done
