#!/usr/bin/env bash
# Writing practice in figures: the stroke judge over every GB2312 character
# (bench/StrokeJudgeFigures.cpp), and a practice sheet of 300 characters
# (the 300 most common, of lookup/data/common_characters.txt): the median
# time of RUNS runs of travennic-query --practice-sheet and the PDF's size,
# against the goals of 3 s and 8 MB. Exits 1 when a figure misses its goal.
#   bash bench/sheet_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/stroke_judge_figures" "$build/share/travennic/stroke-order.dat" --at-least 99.5 99.0 98.0 \
    --slowest-us 100

awk 'NR <= 300 { printf "%s", $1 }' "$repo/lookup/data/common_characters.txt" >"$work/text"
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$build/cli/travennic-query" --practice-sheet="$work/sheet.pdf" <"$work/text" 2>/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
done
ms=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
bytes=$(stat -c %s "$work/sheet.pdf")
pages=$(pdfinfo "$work/sheet.pdf" | awk '/^Pages:/ { print $2 }')
printf 'practice sheet of %s characters: %s pages, %.2f s (median of %s), %.2f MB\n' \
    "$(wc -m <"$work/text")" "$pages" "$(echo "$ms / 1000" | bc -l)" "$runs" "$(echo "$bytes / 1000000" | bc -l)"
((ms <= 3000)) || { echo "slower than 3 s"; exit 1; }
((bytes <= 8000000)) || { echo "larger than 8 MB"; exit 1; }
