#!/usr/bin/env bash
# Renders the icon's PNG sizes from packaging/icons/woelbkraft.svg into
# packaging/icons/<size>/woelbkraft.png. The PNGs are kept in the repository, so
# building never needs this; run it after changing the SVG (needs rsvg-convert
# from Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "$size"
    rsvg-convert --width "$size" --height "$size" --output "$size/woelbkraft.png" woelbkraft.svg
done
