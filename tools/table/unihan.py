"""Reading Unihan as Debian's unicode-data package ships it, the other
mappings the table uses (GB 18030's private-use codes, the equivalent
ideographs), and the list of curated rows in table_overrides.tsv."""

import bz2
import os
import subprocess
import sys
from collections import defaultdict

GB_SOURCES = ("G0", "G1", "G3", "G5", "G7", "G8", "GE")
UNIHAN_FILES = (
    "Unihan_Readings.txt",
    "Unihan_OtherMappings.txt",
    "Unihan_RadicalStrokeCounts.txt",
    "Unihan_IRGSources.txt",
    "Unihan_Variants.txt",
    "Unihan_DictionaryLikeData.txt",
)


def load_unihan(folder):
    fields = defaultdict(dict)
    for name in UNIHAN_FILES:
        path = os.path.join(folder, name + ".bz2")
        with bz2.open(path, "rt", encoding="utf-8") as lines:
            for line in lines:
                if line.startswith("#") or not line.strip():
                    continue
                code, field, value = line.rstrip("\n").split("\t", 2)
                fields[int(code[2:], 16)][field] = value
    return fields



def load_equivalents(folder):
    equivalents = {}
    with open(os.path.join(folder, "EquivalentUnifiedIdeograph.txt"), encoding="utf-8") as lines:
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            codes, target = (part.strip() for part in line.split(";"))
            first, _, last = codes.partition("..")
            for code in range(int(first, 16), int(last or first, 16) + 1):
                equivalents[code] = int(target, 16)
    return equivalents


def parse_key(text):
    if text.startswith("U+"):
        return chr(int(text[2:], 16))
    return text


def load_overrides(path):
    rows, radicals, leads = {}, {}, {}
    first, last = [], None
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            kind, *args = line.split("\t")
            if kind == "row":
                rows[parse_key(args[0])] = (int(args[1]), args[2])
            elif kind == "radical":
                radicals[parse_key(args[0])] = args[1]
            elif kind == "first":
                first = [parse_key(a) for a in args]
            elif kind == "lead":
                leads[args[0]] = [parse_key(a) for a in args[1:]]
            elif kind == "last":
                last = parse_key(args[0])
            else:
                sys.exit(f"{path}:{number}: unknown kind {kind!r}")
    return rows, radicals, leads, first, last


def dictionary_readings(value):
    """'123.456:a,b 789.012:c' -> ['a', 'b', 'c'] (order kept, duplicates dropped)."""
    readings = []
    for entry in value.split():
        for reading in entry.rpartition(":")[2].split(","):
            if reading and reading not in readings:
                readings.append(reading)
    return readings


def pinlu_readings(value):
    """'zi(6853) zǐ(1114)' -> [('zi', 6853), ('zǐ', 1114)]."""
    readings = []
    for item in value.split():
        reading, _, count = item.partition("(")
        readings.append((reading, int(count.rstrip(")"))))
    return readings


def tgh_index(data):
    """The number of a character in the 2013 standard list (kTGH), which
    numbers the most used characters first; None outside it."""
    if "kTGH" not in data:
        return None
    return int(data["kTGH"].split()[0].partition(":")[2])


def tgh_level(data):
    """The level of a character in the 2013 standard list (kTGH): 1 for
    index 1-3500, 2 for 3501-6500, 3 for 6501-8105; None outside it."""
    index = tgh_index(data)
    if index is None:
        return None
    return 1 if index <= 3500 else 2 if index <= 6500 else 3


def variant_targets(data, field):
    return [int(item.split("<")[0][2:], 16) for item in data.get(field, "").split()]


def gbk_pua_standard(byte2):
    """The character GB 18030 maps the GBK private-use code FE<byte2> to."""
    out = subprocess.run(
        ["iconv", "-f", "GB18030", "-t", "UTF-8"], input=bytes([0xFE, byte2]), capture_output=True, check=True
    ).stdout.decode("utf-8")
    return ord(out)


def gbk_encodes(code):
    out = subprocess.run(["iconv", "-f", "UTF-8", "-t", "GBK"], input=chr(code).encode(), capture_output=True)
    return out.returncode == 0 and len(out.stdout) == 2


