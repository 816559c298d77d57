#!/usr/bin/env bash
# travennic-query as a process: options, exit status, messages, a closed pipe.
set -uo pipefail
tool=$1
failures=0
check() { # NAME CONDITION...
    local name=$1
    shift
    if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failures=$((failures + 1)); fi
}

out=$("$tool" --version)
check "--version names the version and the table" grep -q '1.01.20160108' <<<"$out"
check "--version counts 20823 rows" grep -q '20823 rows' <<<"$out"
check "--help explains usage" bash -c "'$tool' --help | grep -q Usage"
"$tool" --bogus >/dev/null 2>&1
check "an unknown option exits 2" test $? -eq 2

out=$("$tool" 中国 -- --help)
check "arguments are answered in order" test "$out" == $'"中"\t4\t"zhòng,zhōng"\n"国"\t8\t"guó"\n-     \n-     \nH     \nE     \nL     \nP     '

check "-h is --help" bash -c "'$tool' -h | grep -q -- '--reading'"

# Options: each format and tone style, separate and joined values.
out=$("$tool" --format=tsv --tones=numbers 中)
check "--format=tsv --tones=numbers" test "$out" == $'中\t4\tzhong4,zhong1'
out=$("$tool" --format json --tones none 中)
check "--format json (value as the next argument)" test "$out" == '{"input":"中","characters":[{"character":"中","found":true,"strokes":4,"readings":["zhong","zhong"]}]}'
out=$("$tool" --format=json a '')
check "json: one object per argument, an empty one too" test "$(wc -l <<<"$out")" -eq 2
out=$("$tool" --format=csv 中)
check "--format=csv has a header" test "$out" == $'character,strokes,readings\r\n中,4,"zhòng,zhōng"\r'
out=$("$tool" --reading=zhong1 --strokes=4)
check "--reading with --strokes" test "$out" == $'"中"\t4\t"zhòng,zhōng"'
out=$("$tool" --reading=LV4 --format=tsv | head -1)
check "--reading takes upper case and v" grep -q $'\tl' <<<"$out"
out=$("$tool" --strokes=51 --format=json)
check "--strokes in json" test "$out" == '{"character":"龘","found":true,"strokes":51,"readings":["dá"]}'

# Errors: a clear message and status 2, never an empty answer.
for wrong in --format=xml --tones=digits --reading=xyz --reading=zhong6 --reading= --strokes=0 \
    --strokes=52 --strokes=5-3 --strokes=4- --strokes=x --format; do
    err=$("$tool" "$wrong" 2>&1 >/dev/null)
    status=$?
    check "$wrong exits 2" test $status -eq 2
    check "$wrong says why" grep -q "travennic-query: " <<<"$err"
done
"$tool" --reading=zhong 中 >/dev/null 2>&1
check "--reading with a QUERY exits 2" test $? -eq 2

err=$(printf '中\n\xff\n国\n' | "$tool" 2>&1 >/dev/null)
status=$?
check "bad UTF-8 exits non-zero" test $status -eq 1
check "bad UTF-8 names line and offset" grep -q 'line 2, byte offset 0' <<<"$err"
out=$(printf '中\n\xff\n国\n' | "$tool" 2>/dev/null)
check "the good lines are still answered" test "$(grep -c '"' <<<"$out")" -eq 2

err=$(yes 中国 | head -c 20000000 | "$tool" 2>&1 | head -c 10 >/dev/null; echo "${PIPESTATUS[2]}")
check "a closed output ends it quietly" test "$err" == "0"

printf '中' | "$tool" >/dev/full 2>/tmp/travennic-full.$$
status=$?
check "a full disk is an error" test $status -eq 1
check "a full disk is reported" grep -q 'cannot write' /tmp/travennic-full.$$
rm -f /tmp/travennic-full.$$

echo "$failures failed"
exit $((failures > 0))
