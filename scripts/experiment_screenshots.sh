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

source "$(dirname "$0")/screen_session.sh"
private_locales "$build"

# set-up: name, screen, scale
setups=("1024x768 1024x768 1" "1920x1080-scale2 1920x1080 2")
trap cleanup_session EXIT

for setup in "${setups[@]}"; do
  read -r name screen scale <<<"$setup"
  for program in trigquad fracquad; do
    start_display "$screen"
    start_program "$build" "$program" ru_RU.UTF-8 "$scale"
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
    stop_program
    stop_display
  done
done
