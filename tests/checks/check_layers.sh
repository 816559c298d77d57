#!/usr/bin/env bash
# The core's folders by concern: the table (lookup/) builds on nothing of
# them, and reading/ and writing/ each build on the table alone, never on
# each other; the dictionary (dictionary/) builds on the table and reading/
# (util/ serves all). Fails naming each include that runs the
# wrong way.
#   check_layers.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo"
# The headers of each folder of the core, by name.
declare -A folder_of
for folder in lookup reading writing dictionary; do
    while IFS= read -r header; do
        folder_of[$(basename "$header")]=$folder
    done < <(find "$folder" -name '*.h')
done
# Which folders each one may include from, besides its own and util/.
declare -A allowed=([lookup]="" [reading]="lookup" [writing]="lookup" [dictionary]="lookup reading")
status=0
for folder in lookup reading writing dictionary; do
    while IFS=: read -r file line include; do
        header=$(sed -n 's/^#include "\([^"]*\)".*/\1/p' <<<"$include")
        from=${folder_of[$(basename "$header")]:-}
        [[ -z $from || $from == "$folder" || " ${allowed[$folder]} " == *" $from "* ]] && continue
        echo "$file:$line: $folder/ includes $header from $from/"
        status=1
    done < <(grep -n '^#include "' -r "$folder" --include='*.h' --include='*.cpp')
done
exit $status
