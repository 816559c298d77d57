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
