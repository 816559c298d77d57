#!/usr/bin/env bash
# Installs what is missing, builds the two programs (nothing for the tests),
# and starts the window.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}

have_display=true
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    have_display=false
    echo "There is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Building anyway; the command-line tool works without one." >&2
fi

"$repo/scripts/install-deps.sh" --run
BUILD_DIR=$build "$repo/scripts/build.sh" -DBUILD_TESTING=OFF -DTRAVENNIC_BUILD_BENCHMARKS=OFF

program=$build/app/travennic
if [[ $have_display == false ]]; then
    echo "Without a display, try the command-line tool:  $build/cli/travennic-query 中国" >&2
    echo "or the window on a virtual display:  xvfb-run -a -s '-screen 0 1024x768x24' $program" >&2
    exit 1
fi
exec "$program"
