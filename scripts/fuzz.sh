#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz) and runs each for a bounded time.
#
#   scripts/fuzz.sh [seconds per target] [processes per target]
#
# Defaults: 30 seconds, one process. The inputs found go to
# build/fuzz/corpus/<target> (the seeds in fuzz/corpus/ are only read); an
# input that breaks a property is written to build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
processes="${2:-1}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

status=0
mkdir -p build/fuzz/findings
for target in number_read float_to_str; do
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
           -artifact_prefix="build/fuzz/findings/$target-")
  case "$target" in
    number_read) options+=(-max_len=300 -dict=fuzz/number_read.dict) ;;
    float_to_str) options+=(-max_len=12) ;;
  esac
  [ "$processes" -gt 1 ] && options+=(-fork="$processes")
  echo "fuzzing $target for $seconds s ($processes process(es))"
  if ! "build/fuzz/fuzz/${target}_fuzzer" "${options[@]}" "$corpus" "fuzz/corpus/$target"; then
    echo "fuzz target $target found an input that breaks it (see build/fuzz/findings/)" >&2
    status=1
  fi
done
exit "$status"
