#!/usr/bin/env bash
# Renders ui/icons/travennic.svg to the PNG sizes the program and the desktop
# use, and packs them into travennic.ico for Windows. `cmake --build BUILD
# --target render_icons` runs it with the sizes the build lists. Needs
# rsvg-convert (Debian: librsvg2-bin) and python3.
#   render_icons.sh SIZE...
set -euo pipefail
cd "$(dirname "$0")/../ui/icons"
for size in "$@"; do
    rsvg-convert -w "$size" -h "$size" travennic.svg -o "travennic-$size.png"
done

# The Windows icon (the .exe's main icon, and the installer's shortcut): the
# same PNGs in one .ico, which holds PNG images as they are.
python3 - "$@" <<'PYTHON'
import struct, sys
sizes = sorted(int(size) for size in sys.argv[1:])
images = [open(f"travennic-{size}.png", "rb").read() for size in sizes]
header = struct.pack("<HHH", 0, 1, len(images))
offset = len(header) + 16 * len(images)
entries = b""
for size, image in zip(sizes, images):
    side = 0 if size >= 256 else size  # 0 stands for 256 in an .ico entry
    entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
    offset += len(image)
with open("travennic.ico", "wb") as icon:
    icon.write(header + entries + b"".join(images))
PYTHON
