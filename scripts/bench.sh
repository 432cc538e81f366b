#!/usr/bin/env bash
# Runs the benchmarks: the number text conversions beside the C library
# (medians of five repetitions, then a table of ratios), and the startup
# time of both programs beside a minimal Qt Widgets program (scripts/startup.sh).
#
#   scripts/bench.sh [Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
build/bench/bench/number_text_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
scripts/startup.sh 41
