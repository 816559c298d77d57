#!/usr/bin/env python3
"""Builds tools/data/reading_frequency.tsv: how often readers meet each
reading of a character, estimated from the words that use it.

Usage: tools/make_reading_frequency.py [--data DIR] [--out FILE]

The source is the modern word list of the npm package @pinyin-pro/data
(version 1.3.1, ISC licence; DIR is the installed package, by default the
one scripts/install-deps.sh installs): about 59,000 words, each with its
reading in pinyin and how often it is used. Every character of a word is
credited with the word's frequency for the reading it has in that word,
so that 丧 has sāng from 丧事 as well as sàng from 丧失. The word list writes
一 and 不 with their tone changes (一下 yí xià, 不是 bú shì); they are
credited to their own readings, yī and bù.

The result has one line per character and reading, TAB-separated:

    CHARACTER<TAB>READING<TAB>PER_MILLION

PER_MILLION is the reading's share of all word tokens, in millionths, to
four significant digits; lines sort by code point, then reading. The table
script (make_table.py) ranks further readings by it, beside kHanyuPinlu.
"""

import argparse
import json
import os
import sys
import unicodedata
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DATA = os.path.join(
    os.environ.get("TRAVENNIC_NPM_CACHE", os.path.join(os.path.expanduser("~"), ".cache", "travennic", "npm")),
    "node_modules",
    "@pinyin-pro",
    "data",
)
PACKAGE = "@pinyin-pro/data"
VERSION = "1.3.1"
# The citation readings of the two characters the word list writes with
# their tone changes.
CITATION = {"一": "yī", "不": "bù"}


def word_list(folder):
    with open(os.path.join(folder, "package.json"), encoding="utf-8") as meta:
        package = json.load(meta)
    if (package.get("name"), package.get("version"), package.get("license")) != (PACKAGE, VERSION, "ISC"):
        sys.exit(f"{folder} is not {PACKAGE} {VERSION} (ISC): install it with scripts/install-deps.sh")
    with open(os.path.join(folder, "json", "modern.json"), encoding="utf-8") as words:
        return json.load(words)


def reading_frequency(words):
    total = sum(frequency for _, frequency in words.values())
    rates = defaultdict(float)
    for word, (reading, frequency) in words.items():
        syllables = unicodedata.normalize("NFC", reading).split()
        if len(syllables) != len(word):
            continue  # a reading that does not give each character its own
        for character, syllable in zip(word, syllables):
            rates[character, CITATION.get(character, syllable)] += frequency / total * 1e6
    return rates


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", default=DEFAULT_DATA)
    parser.add_argument("--out", default=os.path.join(HERE, "data", "reading_frequency.tsv"))
    args = parser.parse_args()
    rates = reading_frequency(word_list(args.data))
    lines = [f"{c}\t{r}\t{rate:.4g}\n" for (c, r), rate in sorted(rates.items(), key=lambda i: (ord(i[0][0]), i[0][1]))]
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(lines))


if __name__ == "__main__":
    main()
