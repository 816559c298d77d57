#!/usr/bin/env bash
# An hour of random use of the window (or as many minutes as asked), as
# tests/programs/soak.py describes: installs what is missing, builds the program and
# the command-line tool, and drives the program on a virtual display.
#   bash bench/soak.sh MINUTES [SEED]
# SEED defaults to one drawn from the clock and printed, so that a failing
# run can be replayed. BUILD_DIR picks the build (default build; a build
# configured with -DTRAVENNIC_SANITIZE=ON soaks under AddressSanitizer).
# LOG_DIR keeps the action log, the samples and the links the stand-in
# browser was given (default: a temporary folder, kept when the soak fails).
#   bash bench/soak.sh --windows MINUTES [SEED]
# soaks travennic.exe under Wine instead, as tests/programs/soak_windows.py
# describes: builds Qt for Windows where the cache has none, the program and
# the tool into build-windows/ (or $BUILD_DIR-windows), and drives the
# program on a virtual display from outside (LOG_DIR as above).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: bench/soak.sh [--windows] MINUTES [SEED]"
windows=false
if [[ ${1:-} == --windows ]]; then
    windows=true
    shift
fi
minutes=${1:?$usage}
seed=${2:-$(date +%s)}

if $windows; then
    "$repo/scripts/install-deps.sh" --windows
    source "$repo/scripts/compiler-cache.sh"
    source "$repo/scripts/wine-session.sh"
    qt_prefix=${TRAVENNIC_QT_PREFIX:-$("$repo/scripts/build-qt-windows.sh" | tail -n 1)}
    build=${BUILD_DIR:-$repo/build}-windows
    # A build folder that scripts/test-windows.sh made keeps its options.
    if [[ ! -f $build/CMakeCache.txt ]]; then
        configure_windows_build "$build" "$qt_prefix" -DBUILD_TESTING=OFF "${compiler_cache[@]}"
    fi
    cmake --build "$build" --target travennic travennic-query --parallel "$(nproc)"
    start_wine_session "$build"
    logs=${LOG_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/travennic-soak-windows.XXXXXX")}
    title=$(sed -n 's/^TRAVENNIC_SOFT_TITLE:[A-Z]*=//p' "$build/CMakeCache.txt")$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
    echo "soak under Wine: $minutes minutes, seed $seed, program $build/travennic.exe, logs in $logs"
    /usr/bin/python3 "$repo/tests/programs/soak_windows.py" "$minutes" "$seed" "$build/travennic.exe" "$title" \
        "$build/cli/travennic-query.exe" "$logs" wine64
    exit
fi

build=${BUILD_DIR:-$repo/build}

"$repo/scripts/install-deps.sh"
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target travennic travennic-query --parallel "$(nproc)"

setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
link_tail="?qq=$(setting TRAVENNIC_SOFT_ID)$(setting CMAKE_PROJECT_VERSION)"
site=$(setting TRAVENNIC_SITE_ROOT)
if grep -q '^TRAVENNIC_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    # The soak ends the program from outside: leaks are not its business.
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export SOAK_SANITIZER=1 # slower, and memory held back on purpose: see tests/programs/soak.py
fi
echo "soak: $minutes minutes, seed $seed, program $build/app/travennic"
exec "$repo/tests/programs/soak_test.sh" "$build/app/travennic" "$build/cli/travennic-query" "$minutes" "$seed" \
    "$site/$link_tail" "$site/data/$link_tail" ${LOG_DIR:+"$LOG_DIR"}
