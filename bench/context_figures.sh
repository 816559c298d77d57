#!/usr/bin/env bash
# Readings in context: accuracy on the project's everyday set
# (bench/everyday.tsv) beside the pinyin libraries people use, on the CPP
# benchmark (dev and test, overall and on the hard sentences, and dev for
# each of the 30 polyphones of running text that dev judges most frequent
# by Unihan's kHanyuPinlu), and speed as whole processes against the
# pinyin libraries people use, from npm, over the same text of about 10 MB
# (CPP's test sentences, repeated), each converter writing the text as
# pinyin. The converters take turns RUNS times; each round's ratio is taken,
# and their median is the figure.
#   bash bench/context_figures.sh [BUILD_DIR] [RUNS] [CPP_FOLDER]
# The npm packages are installed into $TRAVENNIC_NPM_CACHE/bench (default
# ~/.cache/travennic/npm/bench) the first time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
cpp=${3:-$here/../../shared/polyphone}
data=$build/share/travennic/context-readings.dat
packages=${TRAVENNIC_NPM_CACHE:-$HOME/.cache/travennic/npm}/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[[ -f $cpp/cpp_test.tsv ]] || { echo "no CPP benchmark in $cpp"; exit 77; }

if [[ ! -d $packages/node_modules/@napi-rs/pinyin ]]; then
    mkdir -p "$packages"
    npm install --prefix "$packages" --no-audit --no-fund --ignore-scripts --loglevel=error \
        pinyin-pro@3.29.5 @napi-rs/pinyin@1.8.0 @pinyin-pro/data@1.3.1 >/dev/null
fi
cp "$here"/context/*.js "$packages/"

# The polyphones of the table (several readings in its row) that running
# text uses most, by kHanyuPinlu's counts; traditional forms (those with a
# simplified variant) are left out, CPP being simplified.
frequent=$(python3 - "$here/../lookup/data/characters.tsv" <<'FREQUENT'
import bz2, re, sys
unihan = "/usr/share/unicode/Unihan_%s.txt.bz2"
counts, traditional = {}, set()
for line in bz2.open(unihan % "Readings", "rt", encoding="utf-8"):
    if "\tkHanyuPinlu\t" in line:
        code, _, value = line.rstrip("\n").split("\t")
        counts[chr(int(code[2:], 16))] = sum(int(n) for n in re.findall(r"\((\d+)\)", value))
for line in bz2.open(unihan % "Variants", "rt", encoding="utf-8"):
    fields = line.rstrip("\n").split("\t")
    if len(fields) == 3 and fields[1] == "kSimplifiedVariant":
        if all(variant.split("<")[0] != fields[0] for variant in fields[2].split()):
            traditional.add(chr(int(fields[0][2:], 16)))
rows = {}
for line in open(sys.argv[1], encoding="utf-8"):
    match = re.fullmatch(r'"(.)"\t\d+\t"(.*)"', line.rstrip("\n"))
    if match:
        rows[match.group(1)] = match.group(2).split(",")
polyphones = [ch for ch in rows if len(rows[ch]) > 1 and ch in counts and ch not in traditional]
print("".join(sorted(polyphones, key=lambda ch: -counts[ch])[:100]))
FREQUENT
)
echo "the everyday set (bench/everyday.tsv):"
"$build/bench/context_accuracy" "$data" --everyday "$here/everyday.tsv" | sed 's/^everyday  /  travennic/'
node "$packages/everyday.js" "$here/everyday.tsv"
echo "accuracy (bench/ContextAccuracy.cpp; hard: the reading is not the character's most frequent in dev):"
"$build/bench/context_accuracy" "$data" "$cpp" --by-character "$frequent"

# About 10 MB: the test sentences, one to a line, as many times as it takes.
python3 "$here/repeated_text.py" "$cpp/cpp_test.tsv" "$work/text"
characters=$(python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8").read()))' "$work/text")
echo "text: $(stat -c %s "$work/text") bytes, $characters characters"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
declare -A times
names=(travennic napi-rs pinyin-pro pinyin-pro-complete)
for _ in $(seq "$runs"); do
    times[travennic]+="$(milliseconds sh -c '"$0" --format=pinyin <"$1" >"$2"' "$build/cli/travennic-query" "$work/text" "$work/out") "
    times[napi-rs]+="$(milliseconds node "$packages/napi_pinyin.js" "$work/text" "$work/out") "
    times[pinyin-pro]+="$(milliseconds node "$packages/pinyin_pro.js" "$work/text" "$work/out") "
    times[pinyin-pro-complete]+="$(milliseconds node "$packages/pinyin_pro.js" "$work/text" "$work/out" complete) "
done
declare -A medians
for name in "${names[@]}"; do
    medians[$name]=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)
    awk -v n="$name" -v ms="${medians[$name]}" -v c="$characters" -v all="${times[$name]}" \
        'BEGIN { printf "  %-20s median %6d ms  %5.2f M characters/s  (runs: %s)\n", n, ms, c / ms / 1000, all }'
done
# The machine's speed drifts from minute to minute (a shared virtual
# machine can be a third slower for a while), and both programs of a round
# meet the same drift: the figure held is the median of each round's ratio.
paste -d' ' <(tr ' ' '\n' <<<"${times[travennic]}" | grep .) <(tr ' ' '\n' <<<"${times[napi-rs]}" | grep .) |
    awk '{ print $2 / $1 }' | median |
    awk -v t="${medians[travennic]}" -v n="${medians[napi-rs]}" '{ printf "travennic-query against @napi-rs/pinyin: %.2f x as fast, the median of the rounds (%.2f x, the medians; must hold: 3; aim: 5)\n", $1, n / t }'
