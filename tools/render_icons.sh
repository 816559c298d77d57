#!/usr/bin/env bash
# Renders ui/icons/travennic.svg to the PNG sizes the program and the desktop
# use: `cmake --build BUILD --target render_icons` runs it with the sizes the
# build lists. Needs rsvg-convert (Debian: librsvg2-bin).
#   render_icons.sh SIZE...
set -euo pipefail
cd "$(dirname "$0")/../ui/icons"
for size in "$@"; do
    rsvg-convert -w "$size" -h "$size" travennic.svg -o "travennic-$size.png"
done
