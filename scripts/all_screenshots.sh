#!/usr/bin/env bash
# Every screenshot the project's scripts make, each script's into a folder of
# its own under OUT: the main windows and the plot window (placement, empty
# states, formula, projector size), the parameter strip, the samples and the
# random rectangles, the replay, the comparison, and the experiment tab.
#   scripts/all_screenshots.sh BUILD OUT
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
here="$(dirname "$0")"
for script in screenshots strip_screenshots samples_screenshots replay_screenshots compare_screenshots \
              experiment_screenshots; do
  [ -x "$here/$script.sh" ] || [ -f "$here/$script.sh" ] || continue
  echo "== $script"
  bash "$here/$script.sh" "$build" "$out/${script%_screenshots}"
done
