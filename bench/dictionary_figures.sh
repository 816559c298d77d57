#!/usr/bin/env bash
# The dictionary: the size of glosses.dat; travennic-query --define of one
# word as a whole process against `travennic-query 中`; --vocabulary over
# about 10 MB of text against --context --format=pinyin over the same text;
# and the 释义 window shown the first time, from its shortcut's slot to its
# first paint, on a virtual display. The programs take turns RUNS times;
# each figure is a median, against its goal.
#   bash bench/dictionary_figures.sh [BUILD_DIR] [RUNS] [TEXT]
# TEXT is the text for --vocabulary (by default CPP's test sentences from
# the shared benchmarks, repeated to about 10 MB).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-11}
tool=$build/cli/travennic-query
glosses=$build/share/travennic/glosses.dat
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
[[ -f $glosses ]] || { echo "no dictionary at $glosses"; exit 77; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 </dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.2f\n", ns / 1e6 }'
}

size=$(stat -c %s "$glosses")
awk -v b="$size" 'BEGIN { printf "glosses.dat: %d bytes, %.2f MB (must: 8 MB; aim: 4 MB)\n", b, b / 1e6 }'

# One word, as a whole process, against the simplest answer there is.
define=() plain=()
for _ in $(seq $((runs * 2))); do
    plain+=("$(milliseconds "$tool" 中)")
    define+=("$(milliseconds "$tool" --define 银行)")
done
d=$(printf '%s\n' "${define[@]}" | median) p=$(printf '%s\n' "${plain[@]}" | median)
awk -v d="$d" -v p="$p" 'BEGIN { printf "--define 银行: %.2f ms; travennic-query 中: %.2f ms; %.2f x (goal: 1.2 x)\n", d, p, d / p }'

text=${3:-}
if [[ -z $text ]]; then
    cpp=$here/../../shared/polyphone/cpp_test.tsv
    [[ -f $cpp ]] || { echo "no text for --vocabulary: give one, or put CPP's benchmark at $cpp"; exit 77; }
    text=$work/text
    python3 "$here/repeated_text.py" "$cpp" "$text"
fi
echo "text: $(stat -c %s "$text") bytes"
ratios=() vocabulary=() pinyin=()
for _ in $(seq "$runs"); do
    v=$(milliseconds sh -c '"$0" --vocabulary < "$1"' "$tool" "$text")
    q=$(milliseconds sh -c '"$0" --context --format=pinyin < "$1"' "$tool" "$text")
    vocabulary+=("$v") pinyin+=("$q")
    ratios+=("$(awk -v v="$v" -v q="$q" 'BEGIN { printf "%.3f\n", v / q }')")
done
echo "--vocabulary: median $(printf '%s\n' "${vocabulary[@]}" | median) ms; --context --format=pinyin: median" \
    "$(printf '%s\n' "${pinyin[@]}" | median) ms; median ratio $(printf '%s\n' "${ratios[@]}" | median) x (goal: 2 x)"
echo "its vocabulary: $("$tool" --vocabulary <"$text" | wc -l) words"

if [[ -x $build/bench/window_probe ]]; then
    source "$here/../scripts/xvfb.sh"
    start_xvfb "$work" 1280x1024x24
    export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    shown=()
    for _ in $(seq "$runs"); do
        shown+=("$("$build/bench/window_probe" definition 2>/dev/null | awk '/definition_shown_ms/ { print $2 }')")
    done
    echo "释义 window, first time, shortcut to first paint: median $(printf '%s\n' "${shown[@]}" | median) ms" \
        "($(printf '%s\n' "${shown[@]}" | sort -n | head -1) to $(printf '%s\n' "${shown[@]}" | sort -n | tail -1) ms; goal: 100 ms)"
fi
