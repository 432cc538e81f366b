#!/usr/bin/env bash
# Startup time of the programs beside a minimal Qt Widgets program: the time
# from starting a program until a window of its process is mapped, measured
# from outside the process under Xvfb. Prints the median of each over the runs
# and its ratio to the minimal program's.
#
#   scripts/startup.sh [runs]        (default 21)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-21}"

if [ -z "${STARTUP_UNDER_XVFB:-}" ]; then
  scripts/install-deps.sh --test
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target fracquad trigquad minimal_window startup_timer
  STARTUP_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$runs"
fi

# Each entry is a command line; the first is the yardstick. The empty minimal
# window is shown before Qt has loaded any font, which every window with text
# does first, so the minimal window with a label is the fair comparison.
programs=("build/bench/bench/minimal_window --label" build/bench/bench/minimal_window
          build/bench/fracquad/fracquad build/bench/trigquad/trigquad)

# Microseconds until the program's window is mapped. startup_timer takes the
# map from the X server's notification: polling with xdotool costs tens of
# milliseconds per try under Xvfb, too coarse for these figures.
measure() { read -r -a command <<<"$1"; build/bench/bench/startup_timer "${command[@]}"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run each to warm the caches, then the programs in turn, so that a change
# in the machine's load falls on all of them alike.
declare -A times
for program in "${programs[@]}"; do measure "$program" >/dev/null; done
for ((run = 0; run < runs; run++)); do
  for program in "${programs[@]}"; do times[$program]+="$(measure "$program") "; done
done

baseline=$(tr ' ' '\n' <<<"${times[${programs[0]}]}" | grep . | median)
for program in "${programs[@]}"; do
  value=$(tr ' ' '\n' <<<"${times[$program]}" | grep . | median)
  awk -v name="${program##*/}" -v us="$value" -v base="$baseline" -v runs="$runs" \
    'BEGIN { printf "%-24s median %7.1f ms over %d runs, %.2fx the minimal window with a label\n", name, us / 1000, runs, us / base }'
done
