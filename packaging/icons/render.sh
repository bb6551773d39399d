#!/usr/bin/env bash
# Renders the PNG sizes of the icon from veltrano.svg (needs rsvg-convert, Debian's
# librsvg2-bin). The PNGs are kept in the repository, so a build needs neither.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" veltrano.svg --output "veltrano-$size.png"
done
