#!/usr/bin/env bash
# travennic-query on single long lines (1 MB and 10 MB of Chinese text):
# peak memory and time of each format, and the time of the default format
# against iconv's UTF-8 to UTF-16 conversion of the same file, the floor for
# reading and decoding it. Medians of RUNS runs.
#   bash bench/cli_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
tool=$build/cli/travennic-query
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Peak KiB and seconds of a command, its output thrown away: "KIB SECONDS".
measure() { /usr/bin/time -f '%M %e' "$@" >/dev/null 2>"$work/time" </dev/stdin && tail -1 "$work/time"; }

for mb in 1 10; do
    # One line of table characters, no line break inside.
    python3 -c "
import sys
chars = [chr(c) for c in range(0x4E00, 0x9FA6)]
n = $mb * 1024 * 1024 // 3
sys.stdout.write(''.join(chars[(i * 7919) % len(chars)] for i in range(n)) + '\n')" >"$work/line"
    for format in row json; do
        kib=() secs=()
        for _ in $(seq "$runs"); do
            read -r k s < <(measure "$tool" --format=$format <"$work/line")
            kib+=("$k") secs+=("$s")
        done
        echo "$mb MB line, --format=$format: peak $(printf '%s\n' "${kib[@]}" | median) KiB, $(printf '%s\n' "${secs[@]}" | median) s"
    done
    iconv_secs=()
    for _ in $(seq "$runs"); do
        read -r _ s < <(measure iconv -f UTF-8 -t UTF-16LE "$work/line")
        iconv_secs+=("$s")
    done
    echo "$mb MB line, iconv UTF-8 to UTF-16: $(printf '%s\n' "${iconv_secs[@]}" | median) s"
done
