#!/usr/bin/env bash
# Screenshots of the integrand plot's samples in trigquad's plot window, in
# ru_RU.UTF-8 and C.UTF-8, at 1280 × 1024, 1024 × 768 and 1920 × 1080 with
# scale 2: sin over [0, 3] as sticks at N = 50 and as 300 of 10 000 with
# the density band under the axis, then as rectangles at N = 20 and 10 000.
#   scripts/samples_screenshots.sh BUILD OUT
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"

source "$(dirname "$0")/screen_session.sh"
private_locales "$build"
trap cleanup_session EXIT

# A new N into the main window's box and a press; the plot window raised.
# The focus is on the button after a press: N is five Tabs on.
press_with() {
  xdotool windowactivate --sync "$main"
  sleep 0.3
  xdotool key Tab Tab Tab Tab Tab ctrl+a
  xdotool type -- "$1"
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
  sleep 1.5
  xdotool windowactivate --sync "$plot"
  sleep 1
}

for setup in "1280x1024 1280x1024 1" "1024x768 1024x768 1" "1920x1080-scale2 1920x1080 2"; do
  read -r name screen scale <<<"$setup"
  start_display "$screen"
  for locale in ru_RU.UTF-8 C.UTF-8; do
    language="${locale%%_*}"; language="${language%%.*}"
    for view in points rectangles; do
      start_program "$build" trigquad "$locale" "$scale"
      # The view as the window keeps it, read when the window is first made.
      if [ "$view" = rectangles ]; then
        mkdir -p "$config/mcquad"
        printf '[estimateWindow]\nsamplesView=1\n' >"$config/mcquad/trigquad.conf"
        first=20
      else
        first=50
      fi
      # A, B, (button), (answer), g, M, K, N: sin over [0, 3].
      type_trigquad_sine "3" "$first"
      xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
      sleep 1.5
      xdotool key ctrl+g
      plot="$(plot_window)"
      sleep 1.5
      xdotool windowactivate --sync "$plot"
      sleep 0.5
      import -window "$plot" "$out/$name-$language-$view-$first.png"
      press_with 10000
      import -window "$plot" "$out/$name-$language-$view-10000.png"
      echo "$name $language $view: plot $(xdotool getwindowgeometry "$plot" | tr '\n' ' ')"
      stop_program
    done
  done
  stop_display
done
