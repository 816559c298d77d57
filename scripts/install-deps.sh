#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Does nothing when they are all there already.
#   install-deps.sh            everything the tests need
#   install-deps.sh --run      only what building and running the programs needs
#   install-deps.sh --windows  the MinGW-w64 cross compiler, Wine, NSIS and
#                              a virtual display for the Windows build and
#                              its tests
#   install-deps.sh --qt-windows  what building Qt for Windows from Debian's
#                              source needs
# Everything the tests need also includes one npm package, the word list the
# table's reading frequencies are made from (tools/make_reading_frequency.py),
# installed into $TRAVENNIC_NPM_CACHE (default ~/.cache/travennic/npm).
set -euo pipefail

run_packages=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev
    # OpenCC, for converting between simplified and traditional Chinese
    libopencc-dev libopencc-data
    # the data file for readings in context is made from jieba's word list
    python3 python3-jieba
    # the dictionary glosses the characters CC-CEDICT lacks from Unihan
    unicode-data
    # lrelease, which compiles the program's Chinese texts for Qt's menus
    qt6-l10n-tools
    fonts-noto-cjk fonts-hanazono qt6-translations-l10n
    # practice sheets: the grey copies in a Kai, the pinyin in a Latin sans
    fonts-arphic-ukai fonts-dejavu-core
    # run.sh suggests xvfb-run when there is no display
    xvfb xauth
)
test_packages=(
    "${run_packages[@]}"
    libgtest-dev libbenchmark-dev
    python3 unicode-data libc-bin
    clang-format clang-tidy clang libclang-rt-14-dev ccache
    desktop-file-utils appstream dpkg-dev file lintian man-db
    xvfb xauth time
    dbus at-spi2-core python3-pyatspi xdotool xclip x11-utils openbox
    # OpenCC's own command, which the tests compare --convert with
    opencc
    # the soak's picture of the screen when it fails
    imagemagick
    # practice sheets read back: pdftotext, pdffonts, pdftoppm, pdfinfo
    poppler-utils
)
qt_windows_packages=(
    g++-mingw-w64-x86-64-posix wine64
    cmake ninja-build perl dpkg-dev qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
)
windows_packages=(
    "${qt_windows_packages[@]}"
    # OpenCC's data, shipped beside the Windows programs
    libopencc-data opencc
    # jieba's word list, for the data file for readings in context
    python3-jieba
    qt6-l10n-tools ccache nsis python3 python3-pefile python3-xlib xvfb xauth openbox xdotool xclip x11-utils fonts-noto-cjk fonts-hanazono
    # practice sheets, drawn under Wine and read back
    fonts-arphic-ukai fonts-dejavu-core poppler-utils
)

case ${1:-} in
--run) packages=("${run_packages[@]}") ;;
--windows) packages=("${windows_packages[@]}") ;;
--qt-windows) packages=("${qt_windows_packages[@]}") ;;
"") packages=("${test_packages[@]}") ;;
*) echo "usage: install-deps.sh [--run | --windows | --qt-windows]" >&2; exit 2 ;;
esac

# npm itself comes from Debian where the machine has none of its own.
if [[ -z ${1:-} ]] && ! command -v npm >/dev/null; then
    packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    if [[ $(id -u) -ne 0 ]]; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Run this script as root, or install them with apt-get." >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [[ -z ${1:-} ]]; then
    word_list=@pinyin-pro/data@1.3.1
    npm_cache=${TRAVENNIC_NPM_CACHE:-$HOME/.cache/travennic/npm}
    if ! grep -qs '"version": "1.3.1"' "$npm_cache/node_modules/@pinyin-pro/data/package.json"; then
        echo "Installing $word_list from npm into $npm_cache"
        mkdir -p "$npm_cache"
        npm install --prefix "$npm_cache" --no-audit --no-fund --ignore-scripts --loglevel=error "$word_list" >/dev/null
    fi
fi
