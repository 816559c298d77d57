#!/usr/bin/env bash
# The committed table must be exactly what tools/make_table.py makes from the
# Unihan files of Debian's unicode-data package. Skipped (77) without them.
set -euo pipefail
source "$(dirname "$0")/skip.sh"
repo=$(cd "$(dirname "$0")/.." && pwd)
unihan=${UNIHAN_DIR:-/usr/share/unicode}
if [[ ! -f $unihan/Unihan_Readings.txt.bz2 ]]; then
    skip "no Unihan files in $unihan (install unicode-data)"
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
python3 "$repo/tools/make_table.py" --unihan "$unihan" --out "$out"
if ! cmp "$out" "$repo/lookup/data/characters.tsv"; then
    diff <(head -c 200000 "$out") <(head -c 200000 "$repo/lookup/data/characters.tsv") | head -20
    echo "lookup/data/characters.tsv differs from what tools/make_table.py makes"
    exit 1
fi
echo "lookup/data/characters.tsv is what tools/make_table.py makes"
