#!/usr/bin/env bash
# Screenshots of both programs and their «График и сходимость» window under a
# window manager, at three screen set-ups and in two locales, for looking at
# what a user sees:
#   scripts/screenshots.sh BUILD OUT
# BUILD is a build folder (build/release); OUT receives, per set-up, locale
# and program, the main window, the plot window (as it opens, and scrolled to
# its lowest plot) and the whole screen as PNG.
# Each run has a virtual display of its own (Xvfb + openbox), driven with
# xdotool: the boxes are typed into in their Tab order, the button pressed
# with Space, the plot window opened with Ctrl+G.
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"

# Russian numbers need the locale; a private copy where the system has none.
locales="$build/locale"
if [ ! -e "$locales/ru_RU.UTF-8/LC_NUMERIC" ]; then
  mkdir -p "$locales"
  localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" 2>/dev/null || true
fi

# set-up: name, screen, scale
setups=("1280x1024 1280x1024 1" "1024x768 1024x768 1" "1920x1080-scale2 1920x1080 2")
cleanup() { [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT

# Types `text` into the focused box, then moves on with Tab.
type_and_tab() {
  xdotool type --delay 20 -- "$1"
  xdotool key Tab
}

for setup in "${setups[@]}"; do
  read -r name screen scale <<<"$setup"
  for locale in C.UTF-8 ru_RU.UTF-8; do
    # A free display number, told by the server itself.
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    read -r display <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$display"
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
    point=.
    [ "$locale" = ru_RU.UTF-8 ] && point=,
    for program in fracquad trigquad; do
      # No size or place remembered from another run.
      config="$(mktemp -d)"
      XDG_CONFIG_HOME="$config" LOCPATH="$locales" LC_ALL="$locale" QT_SCALE_FACTOR="$scale" "$build/$program/$program" >/dev/null 2>&1 &
      pid=$!
      main="$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)"
      sleep 0.5
      xdotool windowactivate --sync "$main"
      if [ "$program" = fracquad ]; then
        # A, B, (button), K1, K2, M, g, N: x / sin x over [-1, 1], 300 points.
        type_and_tab "-1"; type_and_tab "1"; xdotool key Tab
        type_and_tab "1"; type_and_tab "1"; type_and_tab "0"; type_and_tab "sin"; xdotool type -- "300"
      else
        # A, B, (button), (answer), g, M, K, N: sin over [0, 3.14159], 10 000 points.
        type_and_tab "0"; type_and_tab "3${point}14159"; xdotool key Tab Tab
        type_and_tab "sin"; type_and_tab "0"; type_and_tab "1"; xdotool type -- "10000"
      fi
      # Back to the button, five boxes up, and press it.
      xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
      sleep 1.5
      xdotool key ctrl+g
      plot="$(timeout 20 xdotool search --sync --onlyvisible --name "^График и сходимость" | head -1)"
      sleep 2.5
      prefix="$out/$name-$locale-$program"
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
      fi
      echo "$prefix: main $(xdotool getwindowgeometry "$main" | tr '\n' ' ')"
      [ -n "$plot" ] && echo "$prefix: plot $(xdotool getwindowgeometry "$plot" | tr '\n' ' ')"
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      rm -rf "$config"
    done
    kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
  done
done
