#!/usr/bin/env bash
# clang-tidy over the project's own sources, with the checks in .clang-tidy.
#   check_tidy.sh BUILD_DIR   (a build configured with compile_commands.json)
# Skipped (77) without clang-tidy; in CI that fails instead.
set -euo pipefail
source "$(dirname "$0")/skip.sh"
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$1
tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
[[ -n $tidy ]] || skip "clang-tidy not installed"
cd "$repo"
mapfile -t files < <(find app cli lookup ui util tools tests bench -name '*.cpp' | sort)
# The generated Qt sources (moc, resources) are not the project's code.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 "$tidy" -p "$build" --quiet 2>&1 |
    grep -v -E '^[0-9]+ warnings? generated|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' | tee /tmp/tidy.$$ || true
if grep -q -E 'warning:|error:' /tmp/tidy.$$; then
    rm -f /tmp/tidy.$$
    echo "clang-tidy found problems"
    exit 1
fi
rm -f /tmp/tidy.$$
echo "clang-tidy: ${#files[@]} files, no findings"
