#!/usr/bin/env bash
# Cross-builds everything for 64-bit Windows with MinGW-w64 -- the lookup
# core, travennic-query, the window travennic.exe, their tests and the
# packages -- and runs the tests under Wine on a virtual X display, in
# build-windows/ (or $BUILD_DIR-windows when BUILD_DIR is set). Qt for
# Windows comes from scripts/build-qt-windows.sh and OpenCC from
# scripts/build-opencc-windows.sh, each built once into a cache folder
# (TRAVENNIC_QT_PREFIX names another Qt for Windows to use instead).
# Installs what it needs.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}-windows
jobs=$(nproc)

"$repo/scripts/install-deps.sh" --windows
source "$repo/scripts/compiler-cache.sh"
qt_prefix=${TRAVENNIC_QT_PREFIX:-$("$repo/scripts/build-qt-windows.sh" | tail -n 1)}
opencc_prefix=$("$repo/scripts/build-opencc-windows.sh" | tail -n 1)

# GoogleTest has no MinGW build in Debian: build it from its sources.
gtest_prefix=$build/googletest
if [[ ! -f $gtest_prefix/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$build/googletest-build" --parallel "$jobs" >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
fi

# One virtual display, one Wine prefix and one wineserver for the whole run
# (scripts/wine-session.sh). The tests that show windows take turns on the
# display (a CTest resource lock).
source "$repo/scripts/wine-session.sh"
start_wine_session "$build"
configure_windows_build "$build" "$qt_prefix" -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" -DBUILD_TESTING=ON \
    "${compiler_cache[@]}"
cmake --build "$build" --parallel "$jobs"
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)

# The command-line tool alone, for scripts on Windows: configured with the
# MinGW-w64 toolchain file only (no Qt), built, and compared under Wine with
# the Linux tool of the normal build, where there is one.
tool_build=$build-tool
cmake -S "$repo" -B "$tool_build" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTRAVENNIC_BUILD_WINDOW=OFF -DBUILD_TESTING=OFF -DTRAVENNIC_BUILD_BENCHMARKS=OFF \
    -DTRAVENNIC_OPENCC_PREFIX="$opencc_prefix" \
    "${compiler_cache[@]}" >/dev/null
cmake --build "$tool_build" --parallel "$jobs" >/dev/null
linux_tool=${BUILD_DIR:-$repo/build}/cli/travennic-query
if [[ -x $linux_tool ]]; then
    bash "$repo/tests/checks/check_windows_tool_alone.sh" "$tool_build/cli/travennic-query.exe" "$linux_tool"
else
    echo "travennic-query.exe built alone; no Linux tool in ${linux_tool%/cli/*} to compare it with"
fi
