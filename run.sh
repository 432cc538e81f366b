#!/usr/bin/env bash
# Builds and starts a program: ./run.sh starts fracquad, ./run.sh trigquad the other one.
set -euo pipefail
cd "$(dirname "$0")"
program="${1:-fracquad}"
case "$program" in
  fracquad | trigquad) ;;
  *) echo "usage: $0 [fracquad|trigquad]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target "$program"
exec "build/release/$program/$program"
