# Sourced by the tests that drive the query tool as a process: `run` runs
# the tool (the command in the array `tool`, which for the Windows build is
# Wine and the .exe), `check NAME CONDITION...` reports a condition, and
# `finish` prints the count of failures and exits with it.
failures=0
run() { "${tool[@]}" "$@"; }
check() {
    local name=$1
    shift
    if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
finish() {
    echo "$failures failed"
    ((failures == 0))
}
