#!/usr/bin/env bash
# Cross-builds the lookup core, travennic-query and their tests for 64-bit
# Windows with MinGW-w64 (the window needs Qt for Windows, which Debian does
# not have) and runs the tests under Wine, in build-windows/ (or
# $BUILD_DIR-windows when BUILD_DIR is set). Installs what it needs.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}-windows
jobs=$(nproc)

"$repo/scripts/install-deps.sh" --windows

# GoogleTest has no MinGW build in Debian: build it from its sources.
gtest_prefix=$build/googletest
if [[ ! -f $gtest_prefix/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$build/googletest-build" --parallel "$jobs" >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
fi

# One Wine prefix and one wineserver for the whole run: started once, with
# its input and output away from CTest's pipes, so that Wine's own services
# neither hold CTest's output open nor start and stop under every test.
# Wine turns the Unix side's arguments into UTF-16 by the locale's charset:
# the tests' arguments are UTF-8, so the locale must say so.
export LC_ALL=C.UTF-8
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export PATH=/usr/lib/wine:$PATH
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 || true # one left from an interrupted run
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine64 wineboot --init </dev/null >/dev/null 2>&1

cmake -S "$repo" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" \
    -DTRAVENNIC_BUILD_WINDOW=OFF -DTRAVENNIC_BUILD_BENCHMARKS=OFF -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --parallel "$jobs"
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
