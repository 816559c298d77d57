#!/usr/bin/env bash
# The window program's command line as a process: --help and --version are
# answered on standard output without a window or a display; without a
# display the program says so in one line and exits 1, whether none is
# named or the one named does not answer.
#   window_options_test.sh PROGRAM
set -uo pipefail
program=$1
failures=0
check() { # NAME CONDITION...
    local name=$1
    shift
    if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
# No display at all, and Qt's default window system.
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

out=$(bare --help 2>/dev/null)
check "--help exits 0 without a display" test $? -eq 0
check "--help shows the usage" grep -q '^Usage: travennic' <<<"$out"
check "-h is --help" test "$(bare -h 2>/dev/null)" == "$out"
out=$(bare --version 2>/dev/null)
check "--version exits 0 without a display" test $? -eq 0
check "--version names the version" test "$out" == "travennic 1.01.20160108"
out=$(bare --ignored --version 2>/dev/null)
check "other arguments are ignored" test "$out" == "travennic 1.01.20160108"
check "--help writes nothing to standard error" test -z "$(bare --help 2>&1 >/dev/null)"

err=$(bare 2>&1 >/dev/null)
status=$?
check "without a display it exits 1" test $status -eq 1
check "... saying so in one line" test "$(wc -l <<<"$err")" -eq 1
check "... with how to run it under xvfb-run" grep -q 'xvfb-run' <<<"$err"

# A display that is named but does not answer: Qt's long report of its
# window system becomes the same one line.
err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 XAUTHORITY=/dev/null "$program" 2>&1 >/dev/null)
status=$?
check "with a display that does not answer it exits 1" test $status -eq 1
check "... saying it needs a display" grep -q 'no display to open the window on' <<<"$err"

echo "$failures failed"
exit $((failures > 0))
