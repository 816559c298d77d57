#!/usr/bin/env bash
# Start-up of the window against a bare Qt window, and a 100,000-character
# query run, on a virtual display. Prints the median of several runs.
#   bash bench/window_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
source "$(dirname "$0")/../scripts/xvfb.sh"
build=${1:-build}
runs=${2:-15}
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024x24

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The programs take turns, so that all meet the same load. What runs just
# before a start matters too: a start that follows a heavier program's exit
# is several per cent slower than one that follows the bare window. So every
# measured start follows the same unmeasured bare window.
declare -A times kibs
probes=("bare_window_probe startup" "bare_window_probe startup-label" "window_probe startup")
for _ in $(seq "$runs"); do
    for program in "${probes[@]}"; do
        "$build/bench/bare_window_probe" startup >/dev/null 2>&1
        start=$(date +%s%N)
        out=$($build/bench/$program 2>/dev/null)
        paint=$(awk '/first_paint_ms/ { print $2 }' <<<"$out")
        times[$program]+="$(awk -v a="$paint" -v b="$start" 'BEGIN { printf "%.1f", a - b / 1e6 }') "
        kibs[$program]+="$(awk '/peak_kib/ { print $2 }' <<<"$out") "
    done
done
declare -A median_ms median_kib
for program in "${probes[@]}"; do
    median_ms[$program]=$(tr ' ' '\n' <<<"${times[$program]}" | grep . | median)
    median_kib[$program]=$(tr ' ' '\n' <<<"${kibs[$program]}" | grep . | median)
    echo "$program: start to first paint median ${median_ms[$program]} ms, peak memory median ${median_kib[$program]} KiB"
done
window="window_probe startup" label="bare_window_probe startup-label"
awk -v wt="${median_ms[$window]}" -v lt="${median_ms[$label]}" -v wk="${median_kib[$window]}" -v lk="${median_kib[$label]}" \
    'BEGIN { printf "window against the one-label probe: %.3f x the time, %+.1f MB\n", wt / lt, (wk - lk) / 1024 }'

for _ in 1 2 3 4 5; do
    "$build/bench/window_probe" paste 100000
done
