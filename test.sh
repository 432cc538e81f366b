#!/usr/bin/env bash
# Runs every test: ./test.sh. Exits non-zero when any test fails.
# ./test.sh --quick skips the sanitized suites and the fuzz run.
set -euo pipefail
cd "$(dirname "$0")"
quick=0
if [ "${1:-}" = "--quick" ]; then quick=1; fi
scripts/install-deps.sh --test

jobs="$(nproc)"
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
# The Debian package: builds, installs, and both programs start from it.
tests/package/check_package.sh build/release

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# (this build also compiles the benchmarks), then half a minute per fuzz target.
if [ "$quick" -eq 0 ]; then
  cmake --preset asan
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"
  # The core's tests, the parallel press among them, under ThreadSanitizer.
  cmake --preset tsan
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan -j "$jobs"
  # The windows' long presses, and presses tried inside them, and the
  # experiments the estimate window runs beside them, under
  # ThreadSanitizer; scripts/tsan.supp ignores what happens inside Qt and GLib.
  cmake --preset tsan-gui
  cmake --build --preset tsan-gui -j "$jobs"
  ctest --preset tsan-gui -j "$jobs"
  scripts/fuzz.sh 30
fi
