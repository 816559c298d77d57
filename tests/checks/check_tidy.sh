#!/usr/bin/env bash
# clang-tidy over the project's own sources, with the checks in .clang-tidy.
#   check_tidy.sh BUILD_DIR   (a build configured with compile_commands.json)
# Fails when clang-tidy fails or reports anything. Skipped (77) without
# clang-tidy; in CI that fails instead.
set -euo pipefail
source "$(dirname "$0")/../support/skip.sh"
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
[[ -n $tidy ]] || skip "clang-tidy not installed"
cd "$repo"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# The project's own sources that this build compiles (a platform's file that
# the build leaves out cannot be checked with its flags); the generated Qt
# sources (moc, resources) are not the project's code.
mapfile -t files < <(find app cli lookup ui util tools tests bench -name '*.cpp' | sort |
    grep -F -x -f <(python3 -c 'import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(entry["directory"], entry["file"]), sys.argv[2]))' \
        "$build/compile_commands.json" "$repo"))
status=0
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 "$tidy" -p "$build" --quiet >"$report" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? generated|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' "$report" || true
if ((status != 0)) || grep -q -E 'warning:|error:' "$report"; then
    echo "clang-tidy found problems (status $status)"
    exit 1
fi
echo "clang-tidy: ${#files[@]} files, no findings"
