#!/usr/bin/env bash
# Screenshots of «▶ По шагам» in trigquad's «График и сходимость» at 1280 × 1024,
# 1024 × 768 and 1920 × 1080 with scale 2, in Russian and in English
# (C.UTF-8): sin over [0, 3] with N = 50 stepped to n = 12, and with
# N = 10 000 stepped to n = 600 (the trace holds every 3rd sample).
#   scripts/replay_screenshots.sh BUILD OUT
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"

source "$(dirname "$0")/screen_session.sh"
private_locales "$build"
trap cleanup_session EXIT

# The plot window, its replay's «Шаг» focused (after the tabs, the three
# plots, «Сохранить график…» and «▶ По шагам»), pressed `steps` times; X Y
# a point over the plots, in the window.
step_replay() {
  xdotool key ctrl+g
  plot="$(plot_window)"
  sleep 1.5
  xdotool windowactivate --sync "$plot"
  sleep 0.3
  xdotool key Tab Tab Tab Tab Tab Tab
  for _ in $(seq "$1"); do
    xdotool key Return
    sleep 0.05
  done
  # Tab scrolled the plots to the last focused: the wheel brings the
  # integrand plot back, the focus staying on «Шаг».
  xdotool mousemove --window "$plot" "$2" "$3"
  for _ in $(seq 15); do xdotool click 4; sleep 0.03; done
  sleep 0.8
}

for setup in "1280x1024 1280x1024 1" "1024x768 1024x768 1" "1920x1080-scale2 1920x1080 2"; do
  read -r name screen scale <<<"$setup"
  start_display "$screen"
  for locale in ru_RU.UTF-8 C.UTF-8; do
    language=ru
    [ "$locale" = C.UTF-8 ] && language=en
    for run in "n12 50 12" "n10000 10000 6"; do
      read -r shot N steps <<<"$run"
      start_program "$build" trigquad "$locale" "$scale"
      # A, B, (button), (answer), g, M, K, N: sin over [0, 3].
      type_trigquad_sine "3" "$N"
      xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
      sleep 1.5
      step_replay "$steps" $((280 * scale)) $((400 * scale))
      import -window "$plot" "$out/$name-$language-replay-$shot.png"
      echo "$name $language $shot: plot $(xdotool getwindowgeometry "$plot" | tr '\n' ' ')"
      stop_program
    done
  done
  stop_display
done
