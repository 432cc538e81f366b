#!/usr/bin/env bash
# Builds and starts a program: ./run.sh starts fracquad, ./run.sh trigquad the other one.
# It builds without the tests, in build/app, so that it needs only what
# scripts/install-deps.sh installs without --test.
set -euo pipefail
cd "$(dirname "$0")"
program="${1:-fracquad}"
case "$program" in
  fracquad | trigquad) ;;
  *) echo "usage: $0 [fracquad|trigquad]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
cmake --preset release -B build/app -D QUAD_BUILD_TESTS=OFF >/dev/null
cmake --build build/app --target "$program"
exec "build/app/$program/$program"
