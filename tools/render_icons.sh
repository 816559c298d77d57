#!/usr/bin/env bash
# Renders ui/icons/travennic.svg to the PNG sizes the program and the desktop
# use. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../ui/icons"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" travennic.svg -o "travennic-$size.png"
done
