#!/usr/bin/env bash
# Screenshots of «Параметры», the strip of sliders in «График и сходимость»,
# for both programs at 1280 × 1024, 1024 × 768 and 1920 × 1080 with scale 2,
# in C.UTF-8 and ru_RU.UTF-8: the plot window with the strip shown (as it
# opens where it had to go over the main window, else after Alt+П / Alt+P),
# and the whole screen; and trigquad at 1280 × 1024 in Russian mid-drag
# (the N slider held down and moved), then released, with the main window
# after it.
#   [STRIP_N_DRAG="x y x-end"] [STRIP_ONLY=pattern] scripts/strip_screenshots.sh BUILD OUT
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"

source "$(dirname "$0")/screen_session.sh"
private_locales "$build"
trap cleanup_session EXIT

setups=("1280x1024 1280x1024 1" "1024x768 1024x768 1" "1920x1080-scale2 1920x1080 2")

# Whether the two windows overlap: the plot window was placed over the
# main one, and shows the strip by itself.
overlap() {
  eval "$(xdotool getwindowgeometry --shell "$1" | sed 's/^/A_/')"
  eval "$(xdotool getwindowgeometry --shell "$2" | sed 's/^/B_/')"
  [ $((A_X < B_X + B_WIDTH && B_X < A_X + A_WIDTH && A_Y < B_Y + B_HEIGHT && B_Y < A_Y + A_HEIGHT)) = 1 ]
}

# Where the N slider's handle starts and where to drag it, in the plot
# window, for the mid-drag shot: "x y x-end" (measured on a first shot:
# STRIP_N_DRAG="508 187 460"); none, no drag. STRIP_ONLY: a pattern of the
# shots' names ("1280x1024-ru_RU*-trigquad") to take those alone.
drag="${STRIP_N_DRAG:-}"
only="${STRIP_ONLY:-*}"

for setup in "${setups[@]}"; do
  read -r name screen scale <<<"$setup"
  for locale in C.UTF-8 ru_RU.UTF-8; do
    start_display "$screen"
    point=.
    [ "$locale" = ru_RU.UTF-8 ] && point=,
    for program in fracquad trigquad; do
      # shellcheck disable=SC2254
      case "$name-$locale-$program" in $only) ;; *) continue ;; esac
      start_program "$build" "$program" "$locale" "$scale"
      type_and_press_standard "$program" "$point"
      sleep 1.5
      xdotool key ctrl+g
      plot="$(plot_window)"
      sleep 2.5
      prefix="$out/$name-$locale-$program"
      if [ -n "$plot" ]; then
        shown=by-itself
        if ! overlap "$plot" "$main"; then
          shown=toggled
          xdotool windowactivate --sync "$plot"
          if [ "$locale" = ru_RU.UTF-8 ]; then xdotool key alt+Cyrillic_pe; else xdotool key alt+p; fi
          sleep 1
        fi
        import -window "$plot" "$prefix-strip.png"
        import -window root "$prefix-strip-screen.png"
        echo "$prefix: strip $shown; plot $(xdotool getwindowgeometry "$plot" | tr '\n' ' ')"
        echo "$prefix: main $(xdotool getwindowgeometry "$main" | tr '\n' ' ')"
        if [ -n "$drag" ] && [ "$program" = trigquad ] && [ "$name" = 1280x1024 ] && [ "$locale" = ru_RU.UTF-8 ]; then
          read -r sx sy ex <<<"$drag"
          xdotool mousemove --window "$plot" "$sx" "$sy" mousedown 1
          step=6
          [ "$ex" -lt "$sx" ] && step=-6
          for x in $(seq "$sx" "$step" "$ex"); do xdotool mousemove --window "$plot" "$x" "$sy"; sleep 0.05; done
          sleep 0.5
          import -window "$plot" "$prefix-strip-mid-drag.png"
          xdotool mouseup 1
          sleep 1.5
          import -window "$plot" "$prefix-strip-released.png"
          import -window "$main" "$prefix-main-after-release.png"
        fi
      fi
      stop_program
    done
    stop_display
  done
done
