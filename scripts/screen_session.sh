# What the screenshot scripts share, sourced by them: a private Russian
# locale, a virtual display of its own (Xvfb + openbox), typing into the
# focused box, and one program started on that display.
#   source scripts/screen_session.sh
#   private_locales BUILD            -> $locales
#   start_display 1024x768           -> DISPLAY, $xvfb, $wm
#   start_program BUILD fracquad LOCALE SCALE -> $pid, $main (its window), $config
#   plot_window                      -> the window id of «График и сходимость»
#   stop_program; stop_display

# Russian numbers need the locale; a private copy where the system has none.
private_locales() {
  locales="$1/locale"
  if [ ! -e "$locales/ru_RU.UTF-8/LC_NUMERIC" ]; then
    mkdir -p "$locales"
    localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" 2>/dev/null || true
  fi
}

pid= wm= xvfb= config=

# A free display number, told by the server itself.
start_display() {
  local fifo display
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
}

stop_display() {
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  wm= xvfb=
}

# No size or place, and no history, kept from another run.
start_program() {
  config="$(mktemp -d)"
  XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$config/data" LOCPATH="$locales" LC_ALL="$3" QT_SCALE_FACTOR="$4" "$1/$2/$2" >/dev/null 2>&1 &
  pid=$!
  # A program that never shows its window ends the script, not hangs it.
  main="$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -1)"
  [ -n "$main" ] || { echo "$2 showed no window" >&2; return 1; }
  sleep 0.5
  xdotool windowactivate --sync "$main"
}

stop_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  rm -rf "$config"
}

cleanup_session() {
  for p in "$pid" "$wm" "$xvfb"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
}

# Types `text` into the focused box, then moves on with Tab.
type_and_tab() {
  xdotool type --delay 20 -- "$1"
  xdotool key Tab
}

# The main window's boxes typed in their Tab order from the first, the
# focus left in N. trigquad: A, B, (button), (answer), g, M, K, N, as
# K·sin x + 0 over [0, B] with N points (B typed as given, its decimal
# separator the locale's); fracquad: A, B, (button), K1, K2, M, g, N, as
# x / sin x over [-1, 1] with N points.
type_trigquad_sine() {
  type_and_tab "0"; type_and_tab "$1"; xdotool key Tab Tab
  type_and_tab "sin"; type_and_tab "0"; type_and_tab "1"; xdotool type -- "$2"
}
type_fracquad_x_over_sine() {
  type_and_tab "-1"; type_and_tab "1"; xdotool key Tab
  type_and_tab "1"; type_and_tab "1"; type_and_tab "0"; type_and_tab "sin"; xdotool type -- "$1"
}

# The screenshots' press of `program`, typed from its first box and its
# button pressed (five boxes back up, Space): fracquad x / sin x over
# [-1, 1] with 300 points, trigquad sin over [0, 3.14159] with 10 000,
# written with the decimal separator `point`.
type_and_press_standard() {
  if [ "$1" = fracquad ]; then
    type_fracquad_x_over_sine "300"
  else
    type_trigquad_sine "3${2}14159" "10000"
  fi
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
}

# The window id of «График и сходимость» once it shows, by its title in
# either language; empty after 20 s without it.
plot_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "^(График и сходимость|Plot and Convergence)" | head -1
}
