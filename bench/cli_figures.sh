#!/usr/bin/env bash
# travennic-query on single long lines (1 MB and 10 MB of Chinese text):
# peak memory and time of each format, and the time of the default format
# against iconv's UTF-8 to UTF-16 conversion of the same file, the floor for
# reading and decoding it. Medians of RUNS runs, each against its goal.
#   bash bench/cli_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
tool=$build/cli/travennic-query
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Peak KiB and milliseconds of a command, its output thrown away, its input
# `$work/line` (iconv is given the file by name, its fastest way to read
# it): "KIB MS". /usr/bin/time counts in hundredths of a second, too coarse
# for a 1 MB line, so the clock is read around it.
measure() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' "$@" <"$work/line" >/dev/null 2>"$work/time"
    end=$(date +%s%N)
    echo "$(tail -1 "$work/time") $(((end - start) / 1000))" | awk '{ printf "%s %.1f\n", $1, $2 / 1000 }'
}
# The medians of RUNS measurements: "KIB MS".
medians() {
    local kib=() ms=() k m
    for _ in $(seq "$runs"); do
        read -r k m < <(measure "$@")
        kib+=("$k") ms+=("$m")
    done
    echo "$(printf '%s\n' "${kib[@]}" | median) $(printf '%s\n' "${ms[@]}" | median)"
}

declare -A kib ms
for mb in 1 10; do
    # One line of table characters, no line break inside.
    python3 -c "
import sys
chars = [chr(c) for c in range(0x4E00, 0x9FA6)]
n = $mb * 1024 * 1024 // 3
sys.stdout.write(''.join(chars[(i * 7919) % len(chars)] for i in range(n)) + '\n')" >"$work/line"
    for format in row json; do
        read -r "kib[$mb $format]" "ms[$mb $format]" < <(medians "$tool" --format=$format)
        echo "$mb MB line, --format=$format: peak ${kib[$mb $format]} KiB, ${ms[$mb $format]} ms"
    done
    read -r _ "ms[$mb iconv]" < <(medians iconv -f UTF-8 -t UTF-16LE "$work/line")
    echo "$mb MB line, iconv UTF-8 to UTF-16: ${ms[$mb iconv]} ms"
done
awk -v k1="${kib[1 json]}" -v k10="${kib[10 json]}" -v r="${kib[10 row]}" \
    -v j="${ms[10 json]}" -v w="${ms[10 row]}" -v i="${ms[10 iconv]}" 'BEGIN {
    # The line grows by 9 MiB between the two runs; KiB per MiB is bytes per byte.
    printf "--format=json memory: %.2f bytes per byte of the line, from %d KiB (goal: 2 bytes per byte; --format=row: %d KiB at 10 MB)\n", (k10 - k1) / 9 / 1024, k1 - (k10 - k1) / 9, r
    printf "--format=json time against --format=row, 10 MB line: %.2f x (goal: 2 x)\n", j / w
    printf "--format=row time against iconv, 10 MB line: %.2f x (goal: 1.5 x)\n", w / i
}'
