#!/usr/bin/env bash
# The committed table, and the order of the reverse look-ups made with it,
# must be exactly what tools/make_table.py makes from the Unihan files of
# Debian's unicode-data package. Skipped (77) without them.
set -euo pipefail
source "$(dirname "$0")/skip.sh"
repo=$(cd "$(dirname "$0")/.." && pwd)
unihan=${UNIHAN_DIR:-/usr/share/unicode}
if [[ ! -f $unihan/Unihan_Readings.txt.bz2 ]]; then
    skip "no Unihan files in $unihan (install unicode-data)"
fi
out=$(mktemp) order=$(mktemp)
trap 'rm -f "$out" "$order"' EXIT
python3 "$repo/tools/make_table.py" --unihan "$unihan" --out "$out" --order-out "$order"
for pair in "$out characters.tsv" "$order common_characters.txt"; do
    read -r made committed <<<"$pair"
    if ! cmp "$made" "$repo/lookup/data/$committed"; then
        diff <(head -c 200000 "$made") <(head -c 200000 "$repo/lookup/data/$committed") | head -20
        echo "lookup/data/$committed differs from what tools/make_table.py makes"
        exit 1
    fi
    echo "lookup/data/$committed is what tools/make_table.py makes"
done
