# Sourced by the scripts that build for Windows and run the programs under
# Wine (scripts/test-windows.sh, bench/soak.sh --windows).
#   start_wine_session DIR
# starts, for the rest of the calling script, one virtual display with a
# window manager, one Wine prefix (DIR/wineprefix) and one wineserver,
# with their input and output away from the caller's pipes, so that Wine's
# own services neither hold a test runner's output open nor start and stop
# under every program; all of it is stopped when the script exits. Wine
# turns the Unix side's arguments into UTF-16 by the locale's charset: the
# arguments are UTF-8, so the locale must say so.
#   configure_windows_build BUILD QT_PREFIX [CMAKE_OPTION...]
# configures BUILD for 64-bit Windows against that Qt for Windows (and
# OpenCC for Windows, built when needed).
start_wine_session() {
    local dir=$1
    source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
    export LC_ALL=C.UTF-8
    export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export PATH=/usr/lib/wine:$PATH
    mkdir -p "$WINEPREFIX"
    wineserver -k >/dev/null 2>&1 || true # one left from an interrupted run
    start_xvfb "$dir"
    # A window manager: without one, Wine waits two seconds for every window
    # it hides to be withdrawn, which made each window test take two seconds.
    openbox >"$dir/openbox.log" 2>&1 &
    wm_pid=$!
    trap stop_wine_session EXIT
    wineserver -p </dev/null >/dev/null 2>&1
    wine64 wineboot --init </dev/null >/dev/null 2>&1
    # Windows' sans fonts for Chinese, which Qt and the window ask for by
    # name, drawn with Noto Sans CJK as before: Wine would otherwise take
    # AR PL UKai (installed for the Linux practice sheets) for them, a Kai
    # whose thin strokes are no stand-in for the menus' Microsoft YaHei.
    local name
    for name in "Microsoft YaHei" "微软雅黑" "SimSun" "宋体"; do
        wine64 reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /t REG_SZ /d "Noto Sans CJK SC" /f \
            </dev/null >/dev/null 2>&1
    done
    # A program kept open, minimised, for the whole run keeps Wine's desktop
    # process alive: when the last program on the desktop ends, that process
    # ends too, and the next program to open a window waits 10 to 20 seconds
    # while a new one starts -- which every test program after the first paid.
    wine64 start /min notepad.exe </dev/null >/dev/null 2>&1
}

stop_wine_session() {
    wineserver -k >/dev/null 2>&1 || true
    kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true
}

configure_windows_build() {
    local build=$1 qt_prefix=$2 repo opencc_prefix
    repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    opencc_prefix=$("$repo/scripts/build-opencc-windows.sh" | tail -n 1)
    # Qt's toolchain file finds Qt for Windows and hands the rest to the
    # project's own. A build folder made with another toolchain file (an
    # earlier Qt, or none) is configured afresh: CMake reads that file only
    # once.
    local toolchain=$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake
    if [[ -f $build/CMakeCache.txt ]] && ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" "$build/CMakeCache.txt"; then
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    cmake -S "$repo" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DTRAVENNIC_BUILD_BENCHMARKS=OFF -DTRAVENNIC_OPENCC_PREFIX="$opencc_prefix" \
        "${@:3}" >/dev/null
}
