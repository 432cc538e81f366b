#!/usr/bin/env bash
# Runs every test: ./test.sh. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs="$(nproc)"
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
# The Debian package: builds, installs, and both programs start from it.
tests/package/check_package.sh build/release
