#!/usr/bin/env bash
# travennic-query --convert against OpenCC's own command: for every
# configuration, paragraphs in both scripts (a CR LF line, an empty line, a
# last line without a break) convert to the same bytes as `opencc -c
# CONFIG.json` writes here (Debian's). The tool is the command given, which
# for the Windows build is Wine and the .exe.
#   convert_test.sh DATA_FOLDER COMMAND...
set -uo pipefail
data=$1
shift
tool=("$@")
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/skip.sh"
command -v opencc >/dev/null || skip "OpenCC's command (Debian's opencc) is not installed"

for config in s2t t2s s2tw tw2s s2twp tw2sp s2hk hk2s t2tw tw2t t2hk hk2t; do
    for text in "$data"/convert_*.txt; do
        ours=$(run --convert="$config" <"$text" | od -An -tx1)
        theirs=$(opencc -c "$config.json" <"$text" | od -An -tx1)
        check "$config: $(basename "$text") as OpenCC writes it" test "$ours" == "$theirs"
    done
done

out=$(run --convert=s2twp 软件 头发)
check "arguments, a line each" test "$out" == $'軟體\n頭髮'
out=$(printf '发\xff展\n后来\n' | run --convert=s2t 2>/tmp/convert_err.$$)
status=$?
check "invalid UTF-8 exits 1" test $status -eq 1
check "invalid UTF-8 is converted as U+FFFD" test "$out" == $'發�展\n後來'
check "invalid UTF-8 is named by line and offset" grep -q 'line 1, byte offset 3: invalid UTF-8' /tmp/convert_err.$$
run --convert=zh2en 中 >/dev/null 2>/tmp/convert_err.$$
check "an unknown configuration exits 2" test $? -eq 2
check "an unknown configuration lists the known ones" grep -q 's2t, t2s, s2tw, tw2s, s2twp, tw2sp, s2hk, hk2s, t2tw, tw2t, t2hk, hk2t' /tmp/convert_err.$$
run --convert=s2t --format=json 中 >/dev/null 2>&1
check "--convert with another option exits 2" test $? -eq 2
out=$(printf '' | run --convert=s2t | od -An -tx1)
check "no input, no output" test -z "$out"
rm -f /tmp/convert_err.$$

finish
