#!/usr/bin/env python3
"""Builds lookup/data/kangxi_strokes.tsv: for each character of the table, its
stroke count as the Kangxi dictionary's convention counts it for choosing
names (康熙笔画).

Usage: tools/make_kangxi_strokes.py [--unihan DIR] [--table FILE] [--opencc COMMAND] [--out FILE]

The rule, for each key of the table:

1. The traditional form: the key itself, or where it is simplified, the
   first form OpenCC's s2t gives it alone (郑 as 鄭, 发 as 發).
2. That form's Kangxi radical and its remaining strokes: Unihan's kRSKangXi
   (first value), from Debian's unicode-data 15.0. Unicode 15.1 dropped the
   field, so the table is made once from 15.0 and kept in the repository.
3. The count: the radical's full form (the unified ideograph CJKRadicals.txt
   gives for the radical's number) by its kTotalStrokes, plus the remaining
   strokes. The full forms are what name books count: 氵 as 水 4, 扌 as 手
   4, 忄 as 心 4, 犭 as 犬 4, 礻 as 示 5, 衤 as 衣 6, 王 as 玉 5, 艹 as 艸 6,
   月 as 肉 6 where the radical is 肉 (胡), 阝 as 阜 8 on the left (陳) and as
   邑 7 on the right (鄭), 辶 as 辵 7. 月 that is the radical 月 (服, 朋)
   stays 4, as kRSKangXi files them.
4. The numerals 一 to 十 count by their value (四 4, 五 5, 六 6, 七 7, 八 8,
   九 9, 十 10), as name books count them.

A key whose form has no kRSKangXi (the private-use keys, the two-unit key,
characters the Kangxi dictionary lacks) has no line. The output is one line
a character, KEY<TAB>COUNT, in the table's order.
"""

import argparse
import os
import subprocess
import sys

from unihan import cjk_radicals, unihan_field

NUMERALS = {"一": 1, "二": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9, "十": 10}


def radical_forms(path):
    """Radical number (1-214) to its unified ideograph."""
    return {int(number): ideograph for number, ideograph in cjk_radicals(path).items() if number.isdigit()}


def traditional_forms(keys, opencc):
    """Each key converted alone by OpenCC's s2t."""
    text = "".join(key + "\n" for key in keys)
    converted = subprocess.run([*opencc.split(), "-c", "s2t"], input=text, capture_output=True, text=True,
                               check=True).stdout.split("\n")
    return dict(zip(keys, converted))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--unihan", default="/usr/share/unicode")
    parser.add_argument("--table", default=os.path.join(here, "..", "lookup", "data", "characters.tsv"))
    parser.add_argument("--opencc", default="opencc")
    parser.add_argument("--out", default=os.path.join(here, "..", "lookup", "data", "kangxi_strokes.tsv"))
    args = parser.parse_args()

    keys = [line.split("\t")[0].strip('"') for line in open(args.table, encoding="utf-8") if line.strip()]
    kangxi = unihan_field(os.path.join(args.unihan, "Unihan_RadicalStrokeCounts.txt.bz2"), "kRSKangXi")
    totals = unihan_field(os.path.join(args.unihan, "Unihan_IRGSources.txt.bz2"), "kTotalStrokes")
    radicals = radical_forms(os.path.join(args.unihan, "CJKRadicals.txt"))
    traditional = traditional_forms([key for key in keys if len(key) == 1], args.opencc)

    lines = []
    for key in keys:
        if key in NUMERALS:
            lines.append(f"{key}\t{NUMERALS[key]}")
            continue
        form = traditional.get(key, key)
        if len(form) != 1 or form not in kangxi:
            form = key
        if form not in kangxi:
            continue
        radical, residual = kangxi[form].split()[0].split(".")
        full = radicals[int(radical.rstrip("'"))]
        lines.append(f"{key}\t{int(totals[full].split()[0]) + int(residual)}")
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(line + "\n" for line in lines))
    print(f"{len(lines)} of {len(keys)} characters counted; wrote {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
