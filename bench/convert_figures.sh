#!/usr/bin/env bash
# travennic-query --convert against OpenCC's own command on 20 MB of text
# (the test paragraphs repeated), each configuration given: the time and
# the peak memory of each whole process, taking turns, medians of RUNS.
#   bench/convert_figures.sh [BUILD_DIR] [RUNS] [CONFIG...]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
configs=("${@:-s2t}")
[[ ${#configs[@]} -gt 0 ]] || configs=(s2t)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
while (($(stat -c %s "$work/input" 2>/dev/null || echo 0) < 20 * 1024 * 1024)); do
    cat "$repo"/tests/programs/data/convert_*.txt >>"$work/input"
    echo >>"$work/input"
done
echo "input: $(stat -c %s "$work/input") bytes, $(wc -l <"$work/input") lines"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for config in "${configs[@]}"; do
    : >"$work/ours" && : >"$work/theirs"
    for _ in $(seq "$runs"); do
        /usr/bin/time -f '%e %M' -o "$work/t" "$build/cli/travennic-query" --convert="$config" <"$work/input" >"$work/out1"
        cat "$work/t" >>"$work/ours"
        /usr/bin/time -f '%e %M' -o "$work/t" opencc -c "$config.json" <"$work/input" >"$work/out2"
        cat "$work/t" >>"$work/theirs"
    done
    cmp -s "$work/out1" "$work/out2" || { echo "$config: the outputs differ"; exit 1; }
    ours=$(cut -d' ' -f1 "$work/ours" | median)
    theirs=$(cut -d' ' -f1 "$work/theirs" | median)
    memory=$(cut -d' ' -f2 "$work/ours" | median)
    echo "$config: travennic-query ${ours} s, ${memory} KB peak; opencc ${theirs} s," \
        "$(cut -d' ' -f2 "$work/theirs" | median) KB peak; ratio $(awk "BEGIN { printf \"%.2f\", $ours / $theirs }")"
done
