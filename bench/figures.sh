#!/usr/bin/env bash
# Every figure of the big-text goals in one sitting, each against its goal:
# the window (start-up, query runs of 100,000 and 1,000,000 characters,
# keystrokes in a long query box, idle), a run with a screen reader
# following the view, travennic-query on long lines, and one lookup.
# Run it with nothing else on the machine; it takes about ten minutes.
#   bash bench/figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-5}

echo "== the window"
bash "$here/window_figures.sh" "$build" "$runs"
echo "== a query run of 1 MB while a screen reader follows the result view"
bash "$here/screen_reader_figures.sh" "$build" "$runs" 2>/dev/null
echo "== travennic-query on long lines"
bash "$here/cli_figures.sh" "$build" "$runs"
echo "== the dictionary: its size, --define, --vocabulary and the 释义 window"
bash "$here/dictionary_figures.sh" "$build" "$runs"
echo "== one lookup as a query run makes it (goal: 10 ns)"
# The benchmark looks up 100,000 characters per iteration.
"$build/bench/lookup_benchmarks" --benchmark_filter='LookupEachCharacter' --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '$1 == "LookupEachCharacter_median" && $5 == "us" { printf "median %.1f ns a lookup (goal: 10 ns)\n", $4 * 1000 / 100000 }
         $1 == "LookupEachCharacter_cv" { print "spread (coefficient of variation): " $4 " %" }'
echo "== one character's stroke order decoded (goal: under 1 ms), and the data file opened with it"
"$build/bench/lookup_benchmarks" --benchmark_filter='StrokeOrder' --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ { print $1, $2, $3 }'
