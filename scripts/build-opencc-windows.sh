#!/usr/bin/env bash
# Builds OpenCC, the simplified-traditional converter, as a static library
# for 64-bit Windows with Debian's MinGW-w64, into a cache folder as Qt for
# Windows is. Debian's own source of opencc and marisa cannot be fetched
# here, so the sources come from npm's opencc package, pinned by its sha256,
# which carries OpenCC's C++ sources with marisa-trie 0.2.6, darts-clone
# and rapidjson in deps/. The package has no CMake files for the library:
# a small project of this script's own compiles src/ (less the Python
# binding and the command-line tools) and marisa's lib/.
#
# The folder holds lib/libopencc.a, lib/libmarisa.a, include/opencc/ and
# source/: the tarball (the corresponding source) and the licence files it
# carries (OpenCC's and marisa's; darts-clone and rapidjson carry none, the
# notices give theirs). No data is built: both platforms convert with Debian's
# libopencc-data.
#
#   build-opencc-windows.sh      build when needed; the prefix is the last line
#
# TRAVENNIC_OPENCC_CACHE   where the build is kept (default: as Qt's,
#                          $XDG_CACHE_HOME/travennic or ~/.cache/travennic)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
cache=${TRAVENNIC_OPENCC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/travennic}
package=opencc-1.1.8.tgz
package_sha256=c77c6fc39ae45a7ff08e6e5ef7f35631e85298289a54bcd047ef21e98457d3ca

key=$({
    grep -v '^#' "$0"
    cat "$toolchain"
} | sha256sum | cut -c1-16)
prefix=$cache/opencc-windows-1.1.8-$key
mkdir -p "$cache"
exec 9>"$cache/.opencc-lock"
flock 9
if [[ -f $prefix/lib/libopencc.a ]]; then
    echo "OpenCC for Windows: reusing the cached build" >&2
    echo "$prefix"
    exit 0
fi

work=$cache/opencc-build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/source"
echo "OpenCC for Windows: building from npm's $package into $prefix" >&2
(cd "$work" && npm pack --silent "opencc@1.1.8" >/dev/null)
echo "$package_sha256  $work/$package" | sha256sum --check --quiet
tar -xzf "$work/$package" -C "$work"
src=$work/package

cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(opencc_static CXX)
set(CMAKE_CXX_STANDARD 17)
file(GLOB marisa_sources ${SOURCE}/deps/marisa-0.2.6/lib/marisa/*.cc ${SOURCE}/deps/marisa-0.2.6/lib/marisa/grimoire/*/*.cc)
add_library(marisa STATIC ${marisa_sources})
target_include_directories(marisa PUBLIC ${SOURCE}/deps/marisa-0.2.6/include ${SOURCE}/deps/marisa-0.2.6/lib)
file(GLOB opencc_sources ${SOURCE}/src/*.cpp)
list(FILTER opencc_sources EXCLUDE REGEX "py_opencc\\.cpp$")
add_library(opencc STATIC ${opencc_sources})
target_include_directories(opencc PRIVATE ${SOURCE}/src ${SOURCE}/deps/darts-clone-0.32 ${SOURCE}/deps/rapidjson-1.1.0)
target_compile_definitions(opencc PUBLIC Opencc_BUILT_AS_STATIC PRIVATE ENABLE_DARTS)
target_link_libraries(opencc PRIVATE marisa)
install(TARGETS opencc marisa ARCHIVE DESTINATION lib)
file(GLOB opencc_headers ${SOURCE}/src/*.hpp ${SOURCE}/src/opencc_config.h ${SOURCE}/src/opencc.h)
install(FILES ${opencc_headers} DESTINATION include/opencc)
CMAKE

cmake -S "$work" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DSOURCE="$src" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/build" --parallel "$(nproc)" >/dev/null
cmake --install "$work/build" >/dev/null

cp "$work/$package" "$prefix/source/"
cp "$src/LICENSE" "$prefix/source/OpenCC-LICENSE.txt"
cp "$src/deps/marisa-0.2.6/COPYING.md" "$prefix/source/marisa-COPYING.md"
rm -rf "$work"
echo "$prefix"
