#!/usr/bin/env bash
# Remakes the Windows icons desktop/icons/<program>.ico from their SVG, after
# the drawing changes: ./scripts/make-ico.sh. Needs rsvg-convert and
# ImageMagick's convert. The .ico files are committed, so a Windows build
# needs neither.
set -euo pipefail
cd "$(dirname "$0")/../desktop/icons"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for program in fracquad trigquad; do
  pngs=()
  for size in 16 24 32 48 64 256; do
    rsvg-convert --width "$size" --height "$size" --output "$scratch/$program-$size.png" "$program.svg"
    pngs+=("$scratch/$program-$size.png")
  done
  convert "${pngs[@]}" "$program.ico"
done
