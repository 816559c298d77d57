#!/usr/bin/env bash
# fuzz/run_fuzzer.sh passes on the fuzzer's status and keeps what it found:
# run on stand-in fuzzers, one that succeeds and one that writes a crash
# input and fails.
set -uo pipefail
wrapper=$(cd "$(dirname "$0")/../../fuzz" && pwd)/run_fuzzer.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # NAME CONDITION...
    local name=$1
    shift
    if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failures=$((failures + 1)); fi
}

mkdir "$work/seeds"
echo seed >"$work/seeds/one"

# A stand-in that behaves like libFuzzer: on a crash it writes the input
# under -artifact_prefix and exits with a non-zero status.
cat >"$work/crashing" <<'FUZZER'
#!/usr/bin/env bash
for arg; do [[ $arg == -artifact_prefix=* ]] && prefix=${arg#-artifact_prefix=}; done
echo "#2 NEW a line the wrapper hides"
echo "==1==ERROR: a stand-in crash"
printf 'ab\x01' >"${prefix}crash-0123456789abcdef"
# A file time that says nothing of the run: file times are coarse, and an
# input written at once may carry the same time as anything made just before.
touch -d @0 "${prefix}crash-0123456789abcdef"
exit 77
FUZZER
printf '#!/usr/bin/env bash\necho "Done 10 runs"\n' >"$work/passing"
chmod +x "$work/crashing" "$work/passing"

out=$(bash "$wrapper" "$work/passing" "$work/seeds" 1 "$work/artifacts-pass" 2>&1)
check "a passing fuzzer passes" test $? -eq 0
check "its output is shown" grep -q 'Done 10 runs' <<<"$out"

out=$(bash "$wrapper" "$work/crashing" "$work/seeds" 1 "$work/artifacts" 2>&1)
status=$?
check "a failing fuzzer's status comes through" test $status -eq 77
check "the crash input is kept" test -f "$work/artifacts/crash-0123456789abcdef"
check "the crash input is printed in hex" grep -q '61 62 01' <<<"$out"
check "progress lines are left out" bash -c "! grep -q 'NEW a line' <<<'$out'"
check "the seeds are untouched" test "$(ls "$work/seeds")" == one

echo "$failures failed"
exit $((failures > 0))
