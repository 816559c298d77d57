#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over a scratch copy of its seed
# corpus, so the committed seeds stay as they are.
#   run_fuzzer.sh FUZZER SEED_DIR SECONDS
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$seeds"/* "$work"/
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096 "$work" 2>&1 |
    grep -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse)' || true
exit "${PIPESTATUS[0]}"
