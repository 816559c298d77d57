#!/usr/bin/env bash
# Readings in context must stay as right as they were tuned to be on the CPP
# benchmark's dev split (the figure reached, rounded down to a tenth), and
# read the same sentences converted to traditional characters within a
# point of that. The
# benchmark lies beside the repository, in ../shared/polyphone; where it is
# not there the test says so and is skipped.
#   context_accuracy.sh ACCURACY_PROGRAM DATA_FILE AT_LEAST TRADITIONAL_WITHIN
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cpp=${TRAVENNIC_CPP_DIR:-$repo/../shared/polyphone}
if [[ ! -f $cpp/cpp_dev.tsv ]]; then
    echo "the CPP benchmark is not in $cpp; skipped"
    exit 77
fi
"$1" "$2" "$cpp" --at-least "$3" --traditional-within "$4"
