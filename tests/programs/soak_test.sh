#!/usr/bin/env bash
# A soak of the real program: its own virtual X display, a private session
# bus with the accessibility bus, a stand-in browser that records the links
# it is given, the program started as a user starts it, and soak.py
# driving it for MINUTES with the random sequence SEED gives. Skipped (77)
# without the tools; in CI that fails instead. The logs go to LOG_DIR (a
# temporary folder, kept and named when the soak fails).
#   soak_test.sh PROGRAM QUERY_TOOL MINUTES SEED UPDATE_LINK MORE_LINK [LOG_DIR]
set -euo pipefail
source "$(dirname "$0")/../support/skip.sh"
source "$(dirname "$0")/../../scripts/xvfb.sh"
program=$(realpath "$1") query_tool=$(realpath "$2")
minutes=$3 seed=$4 update_link=$5 more_link=$6
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-run-session xdotool xclip; do
    command -v "$tool" >/dev/null || skip "$tool not installed"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi not installed"

work=$(mktemp -d)
logs=${7:-$work/logs}
mkdir -p "$logs"
status=1
cleanup() {
    [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null
    if [[ $status != 0 && -z ${7:-} ]]; then
        kept=$(mktemp -d "${TMPDIR:-/tmp}/travennic-soak.XXXXXX")
        cp -r "$logs/." "$kept/"
        echo "the soak's logs are kept in $kept"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# One key typed is one character: the driver holds a key that it has mapped
# for the occasion until a busy program has taken it (seconds, under the
# sanitizers), and the server's autorepeat made that dozens of characters,
# each a layout of the whole query box. The delay before a key repeats is
# set where the server starts: Xvfb went on repeating after 'xset r off'.
start_xvfb "$work" 1280x1024x24 -ardelay 30000
# The soak times the program's answers: where it may (as root), it runs
# ahead of whatever else the machine is doing. (CTest runs no other test
# beside it, as a runner may not allow this.)
first=()
if nice -n -10 true 2>/dev/null; then
    first=(nice -n -10)
    renice -n -10 -p "$xvfb_pid" >/dev/null
fi
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Qt (or xdg-open where installed) hands web links to $BROWSER when the
# desktop names no browser of its own.
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$logs/opened-links.log" >"$work/browser"
chmod +x "$work/browser"
export BROWSER=$work/browser DEFAULT_BROWSER=$work/browser

set +e
"${first[@]}" dbus-run-session -- bash -c '
    "$1" >"$2/program.log" 2>&1 &
    program=$!
    /usr/bin/python3 "$3" --monitor "$program" "$2/soak-samples.log" &
    monitor=$!
    /usr/bin/python3 "$3" "$4" "$5" "$program" "$6" "$2" "$2/opened-links.log" "$7" "$8"
    status=$?
    if ! kill -0 "$program" 2>/dev/null; then
        wait "$program"
        echo "the program ended with status $?"
        status=1
    fi
    kill "$program" 2>/dev/null
    wait "$program" "$monitor" 2>/dev/null
    exit $status' _ "$program" "$logs" "$here/soak.py" "$minutes" "$seed" "$query_tool" "$update_link" "$more_link"
status=$?
set -e
if [[ $status != 0 ]]; then
    echo "--- the program said:"
    tail -50 "$logs/program.log"
    report_xvfb "$work"
fi
exit $status
