#!/usr/bin/env bash
# travennic-query.exe built alone (no Qt, the MinGW-w64 toolchain file only)
# answers under Wine byte for byte as the Linux tool does: the whole table in
# JSON (with OpenCC's forms), a row format with tone numbers and zhuyin,
# standard input with CR LF line ends, Chinese text and a character outside
# the table, and the same converted by OpenCC.
#   check_windows_tool_alone.sh WINDOWS_EXE LINUX_TOOL
# Wine's prefix and display are the caller's (scripts/test-windows.sh).
set -euo pipefail
exe=$1 linux=$2
command -v wine64 >/dev/null || { echo "wine64 is not on PATH"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '银行行长\r\n\xf0\xa0\x80\x80a牙合\r\n' >"$work/input"
cases=(
    "--strokes=1-51 --format=json --order=table"
    "--format=tsv --tones=numbers 中国"
    "--format=tsv --tones=zhuyin 中国"
    "-"
    "--convert=s2twp"
    "--convert=t2s 發後乾"
)
for args in "${cases[@]}"; do
    # shellcheck disable=SC2086 # the cases are word lists
    "$linux" $args <"$work/input" >"$work/linux" || true
    # shellcheck disable=SC2086
    wine64 "$exe" $args <"$work/input" >"$work/windows" 2>/dev/null || true
    if ! cmp -s "$work/linux" "$work/windows"; then
        echo "travennic-query.exe $args differs from the Linux tool:"
        cmp "$work/linux" "$work/windows" || true
        exit 1
    fi
    echo "travennic-query.exe $args: $(wc -c <"$work/linux") bytes, as the Linux tool writes them"
done
