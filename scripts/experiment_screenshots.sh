#!/usr/bin/env bash
# Screenshots of trigquad's «Эксперимент» tab in Russian, at 1024 × 768 and at
# 1920 × 1080 with scale 2, the plot window over the whole screen as on a
# projector: the default experiment on sin over [0, 1] once it is done, a run
# up to N = 10^7 while it goes on, the first N shown, and M = 1 000 at
# N = 10^7 some seconds in, the repetitions done of that one N shown.
#   scripts/experiment_screenshots.sh BUILD OUT
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"

source "$(dirname "$0")/screen_session.sh"
private_locales "$build"
trap cleanup_session EXIT

# The «Эксперимент» tab of the plot window with its ladder box focused.
open_experiment() {
  xdotool key ctrl+g
  plot="$(plot_window)"
  sleep 1.5
  xdotool windowactivate --sync "$plot"
  # The whole screen less the title bar.
  xdotool windowmove "$plot" 0 0
  xdotool windowsize "$plot" $fill
  sleep 0.5
  xdotool key ctrl+Tab ctrl+Tab
  sleep 0.5
  # «&Значения N:»
  xdotool key alt+Cyrillic_ze
  sleep 0.3
}

for setup in "1024x768 1024x768 1 1024 740" "1920x1080-scale2 1920x1080 2 1920 1052"; do
  read -r name screen scale width height <<<"$setup"
  fill="$width $height"
  start_display "$screen"
  for run in default large long; do
    start_program "$build" trigquad ru_RU.UTF-8 "$scale"
    # A, B, (button), (answer), g, M, K, N: sin over [0, 1], 1 000 points.
    type_trigquad_sine "1" "1000"
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
    sleep 1.5
    open_experiment
    if [ "$run" = long ]; then
      # «&Повторов M:» 1 000, then N = 10^7 alone.
      xdotool key alt+Cyrillic_pe ctrl+a
      xdotool type --delay 20 -- "1000"
      xdotool key alt+Cyrillic_ze ctrl+a
      xdotool type --delay 20 -- "10000000"
      xdotool key Return
      sleep 5
    elif [ "$run" = large ]; then
      xdotool key ctrl+a
      xdotool type --delay 20 -- "10; 1000; 10000000"
      xdotool key Return
      sleep 6
    else
      xdotool key Return
      sleep 4
      # «&Ошибка от N», then «&Накрытие».
      xdotool key alt+Cyrillic_o
      sleep 1
      import -window "$plot" "$out/$name-experiment-error-law.png"
      xdotool key alt+Cyrillic_en
      sleep 1
      import -window "$plot" "$out/$name-experiment-coverage.png"
      if [ "$scale" = 2 ]; then
        # Too low for the stack beside the readout: «Интер&валы», a page of its own.
        xdotool key alt+Cyrillic_ve
        sleep 1
        import -window "$plot" "$out/$name-experiment-intervals.png"
      fi
      xdotool key alt+Cyrillic_er
      sleep 0.5
    fi
    import -window "$plot" "$out/$name-experiment-$run.png"
    import -window root "$out/$name-experiment-$run-screen.png"
    echo "$name $run: plot $(xdotool getwindowgeometry "$plot" | tr '\n' ' ')"
    stop_program
  done
  stop_display
done
