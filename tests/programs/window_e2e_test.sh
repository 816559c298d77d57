#!/usr/bin/env bash
# The real program end to end: its own virtual X display (a free display
# number, so two runs cannot collide), a private session bus with the
# accessibility bus on it, the program started as a user starts it, then
# window_e2e.py beside it drives and reads it. Skipped (77) without the tools;
# in CI that fails instead.
#   window_e2e_test.sh PROGRAM WINDOW_TITLE
set -euo pipefail
source "$(dirname "$0")/../support/skip.sh"
source "$(dirname "$0")/../../scripts/xvfb.sh"
program=$1 title=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-run-session xdotool xclip xprop; do
    command -v "$tool" >/dev/null || skip "$tool not installed"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi not installed"

work=$(mktemp -d)
cleanup() {
    [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The program keeps its choices in the config folder: a folder of the
# test's own, so that the user's are neither read nor changed.
export XDG_CONFIG_HOME=$work/config

start_xvfb "$work"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

dbus-run-session -- bash -c '
    "$1" >"$2/program.log" 2>&1 &
    program=$!
    /usr/bin/python3 "$3" "$4"
    status=$?
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    exit $status' _ "$program" "$work" "$here/window_e2e.py" "$title" || {
    status=$?
    echo "--- the program said:"
    cat "$work/program.log"
    report_xvfb "$work"
    exit $status
}
