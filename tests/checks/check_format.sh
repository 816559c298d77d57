#!/usr/bin/env bash
# The project's C++ sources follow .clang-format. Skipped (77) without clang-format; in CI that fails instead.
set -euo pipefail
source "$(dirname "$0")/../support/skip.sh"
repo=$(cd "$(dirname "$0")/../.." && pwd)
command -v clang-format >/dev/null || skip "clang-format not installed"
cd "$repo"
mapfile -t files < <(find app cli convert lookup reading writing ui util tools tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files follow .clang-format"
