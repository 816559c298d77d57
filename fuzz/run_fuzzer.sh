#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over a scratch copy of its seed
# corpus, so the committed seeds stay as they are, and exits with the
# fuzzer's own status. An input that crashed, leaked or timed out is kept in
# ARTIFACT_DIR and printed in hex, so the log alone reproduces it.
#   run_fuzzer.sh FUZZER SEED_DIR SECONDS ARTIFACT_DIR
set -uo pipefail
fuzzer=$1 seeds=$2 seconds=$3 artifacts=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" || exit 1
cp "$seeds"/* "$work/corpus"/ || exit 1
mkdir -p "$artifacts" || exit 1

# What the artifact directory held before, with modification times: a file
# that is new or rewritten afterwards is this run's. (Comparing with a
# marker file's time misses inputs written within the same clock tick.)
snapshot() { find "$artifacts" -type f -printf '%T@\t%p\n' | sort; }
snapshot >"$work/before"

"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096 \
    -artifact_prefix="$artifacts/" "$work/corpus" 2>&1 |
    grep --line-buffered -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse)'
status=${PIPESTATUS[0]}

while IFS=$'\t' read -r _ artifact; do
    echo "kept input: $artifact ($(stat -c %s "$artifact") bytes), in hex:"
    od -An -tx1 -v "$artifact"
done < <(snapshot | comm -13 "$work/before" -)

if ((status != 0)); then
    echo "$(basename "$fuzzer") failed with status $status"
fi
exit "$status"
