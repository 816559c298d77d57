#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}

"$repo/scripts/install-deps.sh"
BUILD_DIR=$build "$repo/scripts/build.sh"

program=$build/app/travennic
if [[ ! -x $program ]]; then
    # Without the window, show what the lookup can do.
    "$build/cli/travennic-query" --version
    exit 0
fi
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "There is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "To run it on a virtual display:  xvfb-run -a -s '-screen 0 1024x768x24' $program" >&2
    exit 1
fi
exec "$program"
