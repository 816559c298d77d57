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
# The project's own sources that this build compiles (a platform's file that
# the build leaves out cannot be checked with its flags); the generated Qt
# sources (moc, resources) are not the project's code.
mapfile -t files < <(find app cli convert lookup reading writing ui util tools tests bench -name '*.cpp' | sort |
    grep -F -x -f <(python3 -c 'import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(entry["directory"], entry["file"]), sys.argv[2]))' \
        "$build/compile_commands.json" "$repo"))
# A file found clean before is not checked again while nothing it is made
# of has changed (see tidy_cache.py): warm runs check only what changed.
cache=${TRAVENNIC_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/travennic/tidy}
keys=$(mktemp)
trap 'rm -f "$report" "$keys"' EXIT
python3 "$repo/tests/checks/tidy_cache.py" keys "$build" "$repo" "$tidy" "${files[@]}" >"$keys"
mapfile -t unchecked < <(python3 "$repo/tests/checks/tidy_cache.py" unchecked "$cache" "$keys")
status=0
if ((${#unchecked[@]} > 0)); then
    printf '%s\n' "${unchecked[@]}" | xargs -P "$(nproc)" -n 4 "$tidy" -p "$build" --quiet >"$report" 2>&1 || status=$?
fi
grep -v -E '^[0-9]+ warnings? generated|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' "$report" || true
if ((status != 0)) || grep -q -E 'warning:|error:' "$report"; then
    echo "clang-tidy found problems (status $status)"
    exit 1
fi
python3 "$repo/tests/checks/tidy_cache.py" clean "$cache" "$keys" "${unchecked[@]}"
echo "clang-tidy: ${#files[@]} files, no findings (${#unchecked[@]} checked now, the others unchanged since found clean)"
