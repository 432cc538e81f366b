#!/usr/bin/env bash
# Runs the benchmarks: the number text conversions beside the C library
# (medians of five repetitions, then a table of ratios), the press on one
# core and on all of them against the machine's own figures (best of three,
# then a table of samples per second, speed and CPU time over the machine's,
# the load beside it), quiet and again beside 15 busy loops of ours; the
# window's own press from the click to the answer against the machine's two
# yardsticks, quiet and beside the busy loops, on all CPUs, on two and on one
# pinned CPU; many small presses through trigquad --stdin against the seeded
# bare loop; the experiment of many presses beside the
# machine, the peak resident memory of a press at N = 10^4
# and N = 10^8, the resident memory over 2,000 presses, the reference value's
# time for its hardest rows
# (scripts/window_memory.sh), and the startup time of both programs beside a minimal Qt
# Widgets program (scripts/startup.sh).
#
#   scripts/bench.sh [Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
cmake --preset bench >/dev/null
cmake --build --preset bench
build/bench/bench/number_text_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
uptime
build/bench/bench/press_bench --benchmark_repetitions=3 "$@"
build/bench/bench/press_bench --load --benchmark_repetitions=3 "$@"
uptime
build/bench/bench/window_press 50000000 7
build/bench/bench/window_press --load 50000000 7
taskset -c 0,1 build/bench/bench/window_press 50000000 7
taskset -c 0,1 build/bench/bench/window_press --load=2 50000000 7
taskset -c 7 build/bench/bench/window_press 50000000 7
taskset -c 7 build/bench/bench/window_press --load=1 50000000 7
build/bench/bench/window_press --load 100000000 7
build/bench/bench/small_presses build/bench/trigquad/trigquad 100000 1000 7
build/bench/bench/small_presses build/bench/trigquad/trigquad 200000 1-20 7
build/bench/bench/experiment_bench 3
for N in 10000 100000000; do build/bench/bench/press_memory "$N"; done
build/bench/bench/reference_bench "$@"
scripts/window_memory.sh build/bench
scripts/startup.sh 41
