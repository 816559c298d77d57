#!/usr/bin/env bash
# A query run of CHARACTERS (1 MB of Chinese text unless given) with the
# accessibility bus on: alone, while a screen-reader client follows the end
# of the result view, and while one reads its whole text at every poll
# (bench/screen_reader_client.py), on a virtual display. Prints each way's
# times and the ratio of its median to the run alone.
#   bash bench/screen_reader_figures.sh [BUILD_DIR] [RUNS] [CHARACTERS] [POLL_MS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/xvfb.sh"
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
characters=${3:-350000}
poll_ms=${4:-100}
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024x24
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One run: "alone", "end" or "whole" (what the client reads). Prints the
# probe's figures.
one_run() {
    local go=$work/go
    rm -f "$go"
    if [[ $1 == alone ]]; then
        "$build/bench/window_probe" paste "$characters" 2>/dev/null
    else
        PROBE_START_WHEN=$go "$build/bench/window_probe" paste "$characters" >"$work/probe.out" 2>/dev/null &
        local probe=$!
        /usr/bin/python3 "$here/screen_reader_client.py" "$probe" "$go" "$poll_ms" "$1" >/dev/null
        wait "$probe"
        cat "$work/probe.out"
    fi
}
export -f one_run
export build characters poll_ms work here

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The accessibility bus is started first, so that the run alone meets it too.
dbus-run-session -- bash -c '
    /usr/bin/python3 -c "import pyatspi; pyatspi.Registry.getDesktop(0)"
    for _ in $(seq '"$runs"'); do
        for mode in alone end whole; do
            one_run $mode | sed "s/^/$mode /"
        done
    done' >"$work/figures"
run_times() { awk -v m="$1" '$1 == m && $2 == "click_to_last_line_ms" { print $3 }' "$work/figures"; }
alone=$(run_times alone | median)
echo "alone: click to last line $(run_times alone | tr '\n' ' ')ms"
for mode in end whole; do
    echo "a client reading the $mode at every poll ($poll_ms ms): $(run_times $mode | tr '\n' ' ')ms"
    awk -v a="$alone" -v c="$(run_times $mode | median)" \
        'BEGIN { printf "  median %.0f ms against %.0f ms alone: %.2f x (goal: 3 x)\n", c, a, c / a }'
done
