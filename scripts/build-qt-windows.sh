#!/usr/bin/env bash
# Builds the small static Qt for 64-bit Windows that travennic.exe and its
# window tests link against, from Debian's own qt6-base source, with
# Debian's MinGW-w64 and Debian's Qt host tools (moc, rcc, uic).
#
# The result lives in a cache folder outside the work tree, one folder per
# key: the Qt source version, the configure options, the toolchain file and
# this script (less its comments). A finished folder is reused as it is; only a missing or
# half-built one is built again. The build tree is removed after installing.
#
# Besides Qt itself the folder keeps what its licence asks a distributor of
# the program to pass on, for the Windows packages to take from there:
#   source/        the Debian source files the build unpacked (.dsc and its
#                  tarballs) and their SHA256SUMS
#   source/compiled-files.txt
#                  every file of the Qt source compiled into the libraries
#                  (headers included), from the compiler's own dependency
#                  lists, so that the notices name what is really inside
#
#   build-qt-windows.sh          build when needed; the prefix is the last line
#
# TRAVENNIC_QT_CACHE   where the Qt builds are kept
#                      (default: $XDG_CACHE_HOME/travennic, or ~/.cache/travennic)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
cache=${TRAVENNIC_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/travennic}

# What the window and its tests use of qtbase is Core, Gui, Widgets and
# Test: everything else is switched off, so that a cold build stays short
# and the .exe small. Each group says what it leaves out.
qt_options=(
    -static -release -nomake examples -nomake tests
    -xplatform win32-g++ -qt-host-path /usr
    # Third-party code comes from Qt's own bundled copies: the cross
    # compiler has none of Debian's libraries.
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-doubleconversion
    -no-opengl -no-dbus -no-icu -no-zstd -no-freetype -no-fontconfig -no-libjpeg -no-gif
    # Modules the program does not link.
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml
    # Windows back-ends the window does not use: it draws with the raster
    # engine and reads fonts through GDI and DirectWrite 1. Tablet events
    # need Wacom's wintab.h, which Debian's source leaves out: a pen reaches
    # the writing practice as the mouse input Windows makes of it.
    -no-feature-direct2d -no-feature-directwrite3 -no-feature-vulkan -no-feature-tabletevent
    # The window sets Fusion itself; the Vista style is a plugin of its own.
    -no-feature-style-windowsvista
    # Widgets and dialogs the window never shows. The file dialog stays: a
    # practice sheet is saved through it.
    -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dial -no-feature-dockwidget
    -no-feature-fontcombobox -no-feature-fontdialog -no-feature-colordialog
    -no-feature-lcdnumber -no-feature-mdiarea -no-feature-splashscreen -no-feature-toolbox
    -no-feature-wizard -no-feature-undoview -no-feature-inputdialog -no-feature-progressdialog
    -no-feature-errormessage -no-feature-columnview -no-feature-keysequenceedit
    -no-feature-tablewidget -no-feature-treewidget -no-feature-listwidget
    -no-feature-systemtrayicon -no-feature-sessionmanager
    # Document formats and image formats the program neither reads nor writes.
    # PDF stays: practice sheets are written with QPdfWriter.
    -no-feature-textodfwriter -no-feature-textmarkdownreader
    -no-feature-textmarkdownwriter -no-feature-movie -no-feature-imageformat_ppm
    # No built-in copy of the MIME database (shared-mime-info, GPL-2.0+), as
    # Debian builds it: nothing the window does asks for a MIME type by name
    # or by a file's content; text on the clipboard and in drag and drop is
    # QMimeData, which does not need it.
    -no-feature-mimetype-database
)
cmake_options=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

"$repo/scripts/install-deps.sh" --qt-windows

# apt-get source needs a deb-src entry. Where the machine has none, one is
# made from its own Debian entries (those for this release), as they stand.
ensure_source_entry() {
    if [[ -n $(apt-cache showsrc qt6-base 2>/dev/null | sed -n 's/^Version: //p') ]]; then
        return
    fi
    local codename entries
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    entries=$(
        for file in /etc/apt/sources.list.d/*.sources; do
            [[ -f $file ]] || continue
            # deb822 stanzas: keep those of type deb for this release.
            awk -v RS= -v ORS='\n\n' -v release="$codename" \
                '/(^|\n)Types:[^\n]*deb([ \n]|$)/ && $0 ~ ("Suites:[^\n]*" release) \
                 { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
        done
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [[ -f $file ]] || continue
            awk -v release="$codename" '$1 == "deb" && $0 ~ (" " release) { $1 = "deb-src"; print }' "$file"
        done
    )
    if [[ -z $entries ]]; then
        echo "No Debian entry for $codename to derive a deb-src entry from." >&2
        exit 1
    fi
    if grep -q '^Types:' <<<"$entries"; then
        printf '%s\n' "$entries" >/etc/apt/sources.list.d/travennic-deb-src.sources
    else
        printf '%s\n' "$entries" >/etc/apt/sources.list.d/travennic-deb-src.list
    fi
    apt-get update -qq
}

ensure_source_entry
qt_version=$(apt-cache showsrc qt6-base | sed -n 's/^Version: //p' | sort -V | tail -n 1)
key=$(
    {
        echo "$qt_version"
        printf '%s\n' "${qt_options[@]}" "${cmake_options[@]/"$toolchain"/toolchain}"
        cat "$toolchain"
        grep -v '^[[:space:]]*#' "$0" # comments change nothing that is built
    } | sha256sum | cut -c1-16
)
prefix=$cache/qt-windows-${qt_version//[^A-Za-z0-9.]/_}-$key
mkdir -p "$cache"

# One build at a time for a given cache: a second caller waits, then finds
# the finished folder.
exec 9>"$cache/.lock"
flock 9

if [[ -f $prefix/.complete ]]; then
    echo "Qt for Windows $qt_version: reusing the cached build" >&2
    echo "$prefix"
    exit 0
fi

started=$SECONDS
work=$cache/build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
echo "Qt for Windows $qt_version: building into $prefix (about half an hour on 2 cores)" >&2
(cd "$work" && apt-get source -qq "qt6-base=$qt_version" >/dev/null 2>&1)
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

mkdir -p "$work/build"
(cd "$work/build" && "$source_dir/configure" -prefix "$prefix" "${qt_options[@]}" -- "${cmake_options[@]}") \
    >"$work/configure.log" 2>&1 || {
    tail -n 60 "$work/configure.log" >&2
    exit 1
}
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 || {
    grep -m 20 -B 5 -A 20 'FAILED\|error:' "$work/build.log" >&2 || tail -n 60 "$work/build.log" >&2
    exit 1
}
cmake --install "$work/build" >/dev/null

# What the libraries were compiled from: every dependency the compiler
# listed for an object of theirs, within the source tree. Qt Test is left
# out, since it goes into the tests and not into the programs.
ninja -C "$work/build" -t deps | awk -v src="$source_dir/" '
    /^[^ ]/ { skip = ($0 ~ /\/Test\.dir\//) }
    /^    / && !skip { sub(/^ +/, ""); if (index($0, src) == 1) print substr($0, length(src) + 1) }
' | sort -u >"$work/compiled-files.txt"
if [[ ! -s $work/compiled-files.txt ]]; then
    echo "Qt for Windows: the build recorded no dependencies" >&2
    exit 1
fi

mkdir -p "$prefix/source"
cp "$work"/*.dsc "$work"/*.tar.* "$prefix/source/"
(cd "$prefix/source" && sha256sum -- *.dsc *.tar.* >SHA256SUMS)
mv "$work/compiled-files.txt" "$prefix/source/"
touch "$prefix/.complete"

elapsed=$((SECONDS - started))
printf 'Qt for Windows %s: built in %d min %d s\n' "$qt_version" $((elapsed / 60)) $((elapsed % 60)) >&2
echo "$prefix"
