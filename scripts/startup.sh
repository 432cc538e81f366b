#!/usr/bin/env bash
# Startup time of the programs beside a minimal Qt Widgets program: the time
# from starting a program until a window of its process is mapped, measured
# from outside the process under Xvfb. Prints the median of each over the runs,
# its ratio to the minimal program's, and the sizes of the window icon the
# window carries when it is mapped. The programs are timed where the build
# puts them and installed under a scratch prefix, where they read the icon
# theme.
#
#   scripts/startup.sh [runs]        (default 41)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-41}"

if [ -z "${STARTUP_PREFIX:-}" ]; then
  scripts/install-deps.sh --test
  cmake --preset bench >/dev/null
  cmake --build --preset bench
  prefix="$(mktemp -d)"
  trap 'rm -rf "$prefix"' EXIT
  cmake --install build/bench --prefix "$prefix" >/dev/null
  STARTUP_PREFIX="$prefix" xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$runs"
  exit
fi

# The installed programs find their icons in the theme under the prefix.
installed=(/usr/bin/env "XDG_DATA_DIRS=$STARTUP_PREFIX/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}")
# Each program is a name and a command line; the first is the yardstick. The
# empty minimal window is shown before Qt has loaded any font, which every
# window with text does first, so the minimal window with a label is the fair
# comparison.
names=("minimal_window --label" minimal_window fracquad trigquad
       "fracquad (installed)" "trigquad (installed)")
commands=("build/bench/bench/minimal_window --label" build/bench/bench/minimal_window
          build/bench/fracquad/fracquad build/bench/trigquad/trigquad
          "${installed[*]} $STARTUP_PREFIX/bin/fracquad" "${installed[*]} $STARTUP_PREFIX/bin/trigquad")

# Microseconds until the program's window is mapped. startup_timer takes the
# map from the X server's notification: polling with xdotool costs tens of
# milliseconds per try under Xvfb, too coarse for these figures.
# A run that fails is tried once more: on a busy machine the timer now and
# then cannot reach the X server.
measure() {
  read -r -a command <<<"$1"
  build/bench/bench/startup_timer "${@:2}" "${command[@]}" ||
    { echo "startup.sh: trying $1 again" >&2; build/bench/bench/startup_timer "${@:2}" "${command[@]}"; }
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run each to warm the caches, which reads the icon too, then the
# programs in turn, so that a change in the machine's load falls on all of
# them alike.
declare -A times icons
for i in "${!commands[@]}"; do icons[$i]="$(measure "${commands[$i]}" --icon | sed -n 's/^icon //p')"; done
for ((run = 0; run < runs; run++)); do
  for i in "${!commands[@]}"; do times[$i]+="$(measure "${commands[$i]}") "; done
done

baseline=$(tr ' ' '\n' <<<"${times[0]}" | grep . | median)
for i in "${!commands[@]}"; do
  value=$(tr ' ' '\n' <<<"${times[$i]}" | grep . | median)
  awk -v name="${names[$i]}" -v us="$value" -v base="$baseline" -v runs="$runs" -v icon="${icons[$i]}" \
    'BEGIN { printf "%-24s median %7.1f ms over %d runs, %.2fx the minimal window with a label; icon at the map: %s\n", name, us / 1000, runs, us / base, icon }'
done
