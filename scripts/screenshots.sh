#!/usr/bin/env bash
# Screenshots of both programs and their «График и сходимость» window under a
# window manager, at three screen set-ups and in two locales, for looking at
# what a user sees:
#   scripts/screenshots.sh BUILD OUT
# BUILD is a build folder (build/release); OUT receives, per set-up, locale
# and program, the main window, the plot window (before a press, as it opens
# after one, scrolled to its lowest plot, and at the largest projector size)
# and the whole screen as PNG.
# Each run has a virtual display of its own (Xvfb + openbox), driven with
# xdotool: the boxes are typed into in their Tab order, the button pressed
# with Space, the plot window opened with Ctrl+G.
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"

source "$(dirname "$0")/screen_session.sh"
private_locales "$build"

# set-up: name, screen, scale
setups=("1280x1024 1280x1024 1" "1024x768 1024x768 1" "1920x1080-scale2 1920x1080 2")
trap cleanup_session EXIT

for setup in "${setups[@]}"; do
  read -r name screen scale <<<"$setup"
  for locale in C.UTF-8 ru_RU.UTF-8; do
    start_display "$screen"
    point=.
    [ "$locale" = ru_RU.UTF-8 ] && point=,
    for program in fracquad trigquad; do
      start_program "$build" "$program" "$locale" "$scale"
      prefix="$out/$name-$locale-$program"
      # Before any press: what each plot says to do.
      xdotool key ctrl+g
      plot="$(plot_window)"
      sleep 1.5
      [ -n "$plot" ] && import -window "$plot" "$prefix-plot-empty.png"
      xdotool windowactivate --sync "$main"
      sleep 0.3
      type_and_press_standard "$program" "$point"
      sleep 1.5
      xdotool key ctrl+g
      plot="$(plot_window)"
      sleep 2.5
      import -window "$main" "$prefix-main.png"
      [ -n "$plot" ] && import -window "$plot" "$prefix-plot.png"
      import -window root "$prefix-screen.png"
      # Where the plots scroll (a low screen), the lowest of them too.
      if [ -n "$plot" ]; then
        eval "$(xdotool getwindowgeometry --shell "$plot")"
        xdotool mousemove --window "$plot" $((WIDTH / 2)) $((HEIGHT / 2))
        for _ in $(seq 15); do xdotool click 5; done
        sleep 0.5
        import -window "$plot" "$prefix-plot-scrolled.png"
        # The largest projector size (Ctrl+«+» four times), from the top.
        for _ in $(seq 15); do xdotool click 4; done
        xdotool key ctrl+equal ctrl+equal ctrl+equal ctrl+equal
        sleep 1
        import -window "$plot" "$prefix-plot-projector.png"
        xdotool key ctrl+0
      fi
      echo "$prefix: main $(xdotool getwindowgeometry "$main" | tr '\n' ' ')"
      [ -n "$plot" ] && echo "$prefix: plot $(xdotool getwindowgeometry "$plot" | tr '\n' ' ')"
      stop_program
    done
    stop_display
  done
done
