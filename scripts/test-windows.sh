#!/usr/bin/env bash
# Cross-builds everything for 64-bit Windows with MinGW-w64 -- the lookup
# core, travennic-query, the window travennic.exe, their tests and the
# packages -- and runs the tests under Wine on a virtual X display, in
# build-windows/ (or $BUILD_DIR-windows when BUILD_DIR is set). Qt for
# Windows comes from scripts/build-qt-windows.sh, built once into a cache
# folder (TRAVENNIC_QT_PREFIX names another Qt for Windows to use instead).
# Installs what it needs.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}-windows
jobs=$(nproc)

"$repo/scripts/install-deps.sh" --windows
source "$repo/scripts/compiler-cache.sh"
qt_prefix=${TRAVENNIC_QT_PREFIX:-$("$repo/scripts/build-qt-windows.sh" | tail -n 1)}

# GoogleTest has no MinGW build in Debian: build it from its sources.
gtest_prefix=$build/googletest
if [[ ! -f $gtest_prefix/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$build/googletest-build" --parallel "$jobs" >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
fi

# One virtual display, one Wine prefix and one wineserver for the whole
# run: started once, with their input and output away from CTest's pipes, so
# that Wine's own services neither hold CTest's output open nor start and
# stop under every test. The tests that show windows take turns on the
# display (a CTest resource lock). Wine turns the Unix side's arguments into
# UTF-16 by the locale's charset: the tests' arguments are UTF-8, so the
# locale must say so.
source "$repo/scripts/xvfb.sh"
export LC_ALL=C.UTF-8
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export PATH=/usr/lib/wine:$PATH
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 || true # one left from an interrupted run
start_xvfb "$build"
# A window manager: without one, Wine waits two seconds for every window it
# hides to be withdrawn, which made each window test take two seconds.
openbox >"$build/openbox.log" 2>&1 &
wm_pid=$!
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
wineserver -p </dev/null >/dev/null 2>&1
wine64 wineboot --init </dev/null >/dev/null 2>&1
# A program kept open, minimised, for the whole run keeps Wine's desktop
# process alive: when the last program on the desktop ends, that process
# ends too, and the next program to open a window waits 10 to 20 seconds
# while a new one starts -- which every test program after the first paid.
wine64 start /min notepad.exe </dev/null >/dev/null 2>&1

# Qt's toolchain file finds Qt for Windows and hands the rest to the
# project's own. A build folder made with another toolchain file (an
# earlier Qt, or none) is configured afresh: CMake reads that file only once.
toolchain=$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake
if [[ -f $build/CMakeCache.txt ]] && ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S "$repo" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" \
    -DTRAVENNIC_BUILD_BENCHMARKS=OFF -DBUILD_TESTING=ON "${compiler_cache[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs"
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)

# The command-line tool alone, for scripts on Windows: configured with the
# MinGW-w64 toolchain file only (no Qt), built, and compared under Wine with
# the Linux tool of the normal build, where there is one.
tool_build=$build-tool
cmake -S "$repo" -B "$tool_build" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTRAVENNIC_BUILD_WINDOW=OFF -DBUILD_TESTING=OFF -DTRAVENNIC_BUILD_BENCHMARKS=OFF \
    "${compiler_cache[@]}" >/dev/null
cmake --build "$tool_build" --parallel "$jobs" >/dev/null
linux_tool=${BUILD_DIR:-$repo/build}/cli/travennic-query
if [[ -x $linux_tool ]]; then
    bash "$repo/tests/checks/check_windows_tool_alone.sh" "$tool_build/cli/travennic-query.exe" "$linux_tool"
else
    echo "travennic-query.exe built alone; no Linux tool in ${linux_tool%/cli/*} to compare it with"
fi
