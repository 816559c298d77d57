#!/usr/bin/env bash
# Where the window goes on a screen too small for it: the program at twice
# its size (QT_SCALE_FACTOR=2) on a 1280x720 virtual display with a window
# manager, which frames it. Its title bar must be on the screen, and where
# the window fits it must be centred. Skipped (77) without the tools; in CI
# that fails instead.
#   window_placement_test.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../support/skip.sh"
source "$(dirname "$0")/../../scripts/xvfb.sh"
program=$1
for tool in Xvfb openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || skip "$tool not installed"
done
work=$(mktemp -d)
cleanup() {
    kill "${program_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The program keeps its choices in the config folder: a folder of the
# test's own, so that the user's are neither read nor changed.
export XDG_CONFIG_HOME=$work/config
start_xvfb "$work" 1280x720x24
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox >"$work/wm.log" 2>&1 &
wm_pid=$!
sleep 1

failures=0
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Travennic' | head -1)
    # The frame's extents arrive once the window manager has framed it.
    for _ in $(seq 50); do
        extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' || true)
        [[ -n $extents ]] && break
        sleep 0.1
    done
    sleep 0.5
    IFS=', ' read -r left right top bottom <<<"$extents"
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $NF }')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $NF }')
    width=$(xwininfo -id "$window" | awk '/Width/ { print $NF }')
    height=$(xwininfo -id "$window" | awk '/Height/ { print $NF }')
    frame_top=$((y - top))
    frame_left=$((x - left))
    echo "scale $scale: window ${width}x$height at $x,$y, frame from $frame_left,$frame_top (extents $extents)"
    if ((frame_top < 0 || frame_left < 0)); then
        echo "FAILED: at scale $scale the title bar is off the screen"
        failures=$((failures + 1))
    fi
    if ((scale == 1)); then
        centre_y=$(((frame_top + y + height + bottom) / 2))
        if ((centre_y < 360 - top || centre_y > 360 + top)); then
            echo "FAILED: at scale 1 the window is not centred (its frame's centre at y $centre_y)"
            failures=$((failures + 1))
        fi
    fi
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
done
exit $((failures > 0))
