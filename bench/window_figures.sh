#!/usr/bin/env bash
# Start-up of the window against a bare Qt window, and a 100,000-character
# query run, on a virtual display. Prints the median of several runs.
#   bash bench/window_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
display=:97
Xvfb $display -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
export DISPLAY=$display

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The two programs take turns, so that both meet the same load.
declare -A times kibs
probes=("bare_window_probe startup" "bare_window_probe startup-label" "window_probe startup")
for _ in $(seq "$runs"); do
    for program in "${probes[@]}"; do
        start=$(date +%s%N)
        out=$($build/bench/$program 2>/dev/null)
        paint=$(awk '/first_paint_ms/ { print $2 }' <<<"$out")
        times[$program]+="$(awk -v a="$paint" -v b="$start" 'BEGIN { printf "%.1f", a - b / 1e6 }') "
        kibs[$program]+="$(awk '/peak_kib/ { print $2 }' <<<"$out") "
    done
done
for program in "${probes[@]}"; do
    echo "$program: start to first paint median $(tr ' ' '\n' <<<"${times[$program]}" | grep . | median) ms," \
        "peak memory median $(tr ' ' '\n' <<<"${kibs[$program]}" | grep . | median) KiB"
done

for _ in 1 2 3 4 5; do
    "$build/bench/window_probe" paste 100000
done
