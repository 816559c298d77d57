#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest:
# the normal build (with clang-tidy, clang-format and the packaging checks),
# the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# where any report fails the test, and each fuzz target for a bounded time
# (FUZZ_SECONDS, default 60), and the Windows build of everything (Qt for
# Windows built once into a cache folder), cross-built and tested under Wine.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
jobs=$(nproc)

"$repo/scripts/install-deps.sh"

echo "== normal build"
BUILD_DIR=$build "$repo/scripts/build.sh" -DBUILD_TESTING=ON
# The soaks time the program's answers: CTest runs them with nothing beside.
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 600)

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
BUILD_DIR=$build-asan "$repo/scripts/build.sh" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRAVENNIC_SANITIZE=ON -DTRAVENNIC_BUILD_BENCHMARKS=OFF
(cd "$build-asan" && QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure --parallel "$jobs" --timeout 900)

echo "== Windows: everything cross-built with MinGW-w64, tested under Wine"
BUILD_DIR=$build "$repo/scripts/test-windows.sh"

echo "== fuzz targets, ${FUZZ_SECONDS:-60} s each"
CC=clang CXX=clang++ BUILD_DIR=$build-fuzz "$repo/scripts/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRAVENNIC_FUZZ=ON -DTRAVENNIC_FUZZ_SECONDS="${FUZZ_SECONDS:-60}" \
    -DTRAVENNIC_BUILD_WINDOW=OFF -DTRAVENNIC_BUILD_BENCHMARKS=OFF -DBUILD_TESTING=OFF -DTRAVENNIC_STROKE_ORDER=OFF \
    -DTRAVENNIC_CONTEXT_READINGS=OFF -DTRAVENNIC_GLOSSES=OFF
ctest --test-dir "$build-fuzz/fuzz" --output-on-failure --parallel "$jobs"
