#!/usr/bin/env python3
"""About 10 MB of text for the speed figures: the sentences of a benchmark's
TSV (the first field of each line after the header), one to a line, as many
times as it takes.

Usage: bench/repeated_text.py TSV OUT"""

import sys

lines = [line.split("\t")[0] for line in open(sys.argv[1], encoding="utf-8").read().split("\n")[1:] if line]
once = ("\n".join(lines) + "\n").encode()
with open(sys.argv[2], "wb") as out:
    for _ in range(-(-10_000_000 // len(once))):
        out.write(once)
