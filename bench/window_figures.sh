#!/usr/bin/env bash
# Start-up of the window against a bare Qt window, query runs of 100,000
# and 1,000,000 characters, keystrokes in a long query box, and the window
# left idle with a long text in the box, on a virtual display. Prints the
# median of several runs, with the spread, each against its goal.
#   bash bench/window_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
source "$(dirname "$0")/../scripts/xvfb.sh"
build=${1:-build}
runs=${2:-15}
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024x24
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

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

# Each figure NAME VALUE the runs printed: its median and its spread.
summarise() {
    sort -k1,1 -k2,2n | awk '
        { if ($1 != name) { report(); name = $1; n = 0 } v[++n] = $2 }
        function report() {
            if (n) printf "  %s: median %s (%s to %s, %d values)\n", name,
                (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2, v[1], v[n], n
        }
        END { report() }'
}
probe_runs() { for _ in 1 2 3 4 5; do "$build/bench/window_probe" "$@"; done | grep -v '^lines ' | summarise; }

echo "query run of 100,000 characters:"
probe_runs paste 100000
echo "query run of 1,000,000 characters (goals: 3,000 ms to the last line, gaps of 50 ms, 250 MB = 256,000 KiB):"
probe_runs paste 1000000
echo "its floor alone: the same lines put into a plain QPlainTextEdit in one call, the query box empty:"
probe_runs floor 1000000
echo "one keystroke in a query box holding 100,000 characters (goal: 30 ms):"
probe_runs keystroke 100000
echo "one keystroke in a query box holding 1,000,000 characters (goal: 300 ms):"
probe_runs keystroke 1000000 2
echo "idle, focus in a query box holding 350,000 characters (goal: under 1% of a core):"
probe_runs idle 350000
