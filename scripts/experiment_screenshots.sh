#!/usr/bin/env bash
# Screenshots of the «Эксперимент» tab of the «График и сходимость» window,
# under a window manager, in a Russian locale, for looking at what a user
# sees while an experiment runs and once it has ended:
#   scripts/experiment_screenshots.sh BUILD OUT
# BUILD is a build folder (build/release); OUT receives, per set-up and
# program, the tab while it runs and when it is done, as PNG. trigquad
# repeats sin over [0, 1] at N = 100 000 (smooth), fracquad x / cos x over
# [0, 3] at N = 10 000 (a pole at π/2 inside: diverging). Each run has a
# virtual display of its own (Xvfb + openbox), driven with xdotool: the
# boxes typed into in their Tab order, the button pressed with Space, the
# window opened with Ctrl+G, its third tab reached with Ctrl+Tab, and
# «Запустить» with Tab and Space.
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"

locales="$build/locale"
if [ ! -e "$locales/ru_RU.UTF-8/LC_NUMERIC" ]; then
  mkdir -p "$locales"
  localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" 2>/dev/null || true
fi

# set-up: name, screen, scale
setups=("1024x768 1024x768 1" "1920x1080-scale2 1920x1080 2")
pid= wm= xvfb=
cleanup() {
  for p in "$pid" "$wm" "$xvfb"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

type_and_tab() {
  xdotool type --delay 20 -- "$1"
  xdotool key Tab
}

for setup in "${setups[@]}"; do
  read -r name screen scale <<<"$setup"
  for program in trigquad fracquad; do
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
    config="$(mktemp -d)"
    XDG_CONFIG_HOME="$config" LOCPATH="$locales" LC_ALL=ru_RU.UTF-8 QT_SCALE_FACTOR="$scale" \
      "$build/$program/$program" >/dev/null 2>&1 &
    pid=$!
    main="$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)"
    sleep 0.5
    xdotool windowactivate --sync "$main"
    if [ "$program" = fracquad ]; then
      # A, B, (button), K1, K2, M, g, N
      type_and_tab "0"; type_and_tab "3"; xdotool key Tab
      type_and_tab "1"; type_and_tab "1"; type_and_tab "0"; type_and_tab "cos"; xdotool type -- "10000"
    else
      # A, B, (button), (answer), g, M, K, N
      type_and_tab "0"; type_and_tab "1"; xdotool key Tab Tab
      type_and_tab "sin"; type_and_tab "0"; type_and_tab "1"; xdotool type -- "100000"
    fi
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
    sleep 1.5
    xdotool key ctrl+g
    plot="$(timeout 20 xdotool search --sync --onlyvisible --name "^График и сходимость" | head -1)"
    sleep 1.5
    xdotool windowactivate --sync "$plot"
    # «Эксперимент», then M, the ladder, the seed and «Запустить».
    xdotool key ctrl+Tab ctrl+Tab
    sleep 0.3
    xdotool key Tab Tab Tab Tab space
    sleep 0.05
    prefix="$out/$name-$program"
    import -window "$plot" "$prefix-running.png"
    sleep 6
    import -window "$plot" "$prefix-experiment.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kill "$wm" "$xvfb" 2>/dev/null || true
    wait "$wm" "$xvfb" 2>/dev/null || true
    pid= wm= xvfb=
    rm -rf "$config"
  done
done
