#!/usr/bin/env python3
"""Builds lookup/data/characters.tsv, the program's character table, from Unihan.

Usage: tools/make_table.py [--unihan DIR] [--out FILE] [--report]

The Unihan files are those Debian's unicode-data package installs in
/usr/share/unicode. The result is one row per line, UTF-8, LF line ends:

    "KEY"<TAB>STROKES<TAB>"READING,READING,..."

The table's shape is fixed: 20,823 rows, of which 20,766 are keyed in
U+4E00..U+9FA5, 16 in the compatibility block and 41 in GBK's private-use
range; 5,066 rows have a one-digit stroke count; 1,167 rows list more than one
reading; the rows hold 252,121 UTF-16 units in all; their stroke counts form
356 non-decreasing runs. The rules below choose rows, readings and order so
that the table has that shape, and the script checks every figure before it
writes anything.

Rules, in the order they apply:

1. Characters. Every character of U+4E00..U+9FA5. The compatibility
   ideographs of U+F92C..U+FA29 whose reading Unihan gives through a variant
   (kCompatibilityVariant, else kSemanticVariant), those that GBK encodes
   first, then in code-point order. GBK's private-use codes FE50..FE9F
   (U+E815 upward, FE7F skipped), each standing for the standard character
   GB 18030 maps it to (a radical form through EquivalentUnifiedIdeograph.txt);
   kept when that character has a reading, best attested first (see 3).
   Pinned rows in table_overrides.tsv are always kept.
2. Stroke counts: kTotalStrokes (first value) of the key itself; for a
   private-use key, of the character it stands for.
3. Leaving out. A character with no reading anywhere is left out. Of the
   rest, the least attested are left out until the table has its size.
   Attestation counts the sources that know the character: the 2013 standard
   list (kTGH), the 2013 dictionary (kTGHZ2013), the 1983 dictionary
   (kXHC1983), the great dictionary (kHanyuPinyin), the core set
   (kUnihanCore2020), a mainland standard source (G0, G1, G3, G5, G7, G8, GE).
   Ties: higher code point first. One-digit and two-digit stroke counts are
   left out in the proportion that gives the table its 5,066 one-digit rows.
4. Readings, by the first source that has the character: the pinned row;
   kTGHZ2013 (the current standard); kXHC1983; the first reading of
   kHanyuPinyin; kMandarin. A compatibility or private-use key takes the
   readings of the character it stands for.
5. Further readings. A character whose readings come from kHanyuPinyin has
   its other kHanyuPinyin readings listed too, best attested first, until
   1,167 rows list more than one reading; a character is passed over where
   its row would grow past 28 units or its readings would leave the table's
   total length out of reach.
   Every reading is spelled with the table's letters: vowels carry their
   tone marks as precomposed letters, ê is written e (ế -> é), and m and n
   carry no tone mark (ńg -> ng).
6. Readings within a row are ordered as a collation sorts them: by letters,
   then by tone mark (none, acute, grave, caron, macron).
7. Order. Rows are grouped by radical (kRSUnicode; simplified radicals right
   after their traditional form; reassignments in the override list). Groups
   follow radical numbers, but the groups that the override list gives
   opening rows come first, in its order. A group of more than 21 rows lists its well
   attested characters (four sources or more, see 3) first, then the others.
   Within each part, rows sort by total strokes, then readings, then code
   point. The override list opens the table with a few
   rows, opens a group with a few rows, and ends the table with one row.
"""

import argparse
import bz2
import os
import subprocess
import sys
import unicodedata
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)

URO = range(0x4E00, 0x9FA6)
COMPAT = range(0xF92C, 0xFA2A)
PUA_FIRST = 0xE815

TARGET_URO = 20766  # two-unit key counted by its first unit
TARGET_COMPAT = 16
TARGET_PUA = 41
TARGET_ONE_DIGIT = 5066
TARGET_POLYPHONIC = 1167
TARGET_UNITS = 252121
TARGET_RUNS = 356
MAX_ROW_UNITS = 28  # the row of 和, with its six readings

# Rule 7: a radical group of more than SPLIT_GROUP_ROWS rows lists its
# characters known to at least WELL_ATTESTED sources before the others.
SPLIT_GROUP_ROWS = 21
WELL_ATTESTED = 4

GB_SOURCES = ("G0", "G1", "G3", "G5", "G7", "G8", "GE")
UNIHAN_FILES = (
    "Unihan_Readings.txt",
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


# Secondary weights of the tone marks, as the Unicode collation orders them.
MARK_WEIGHT = {"\u0301": 1, "\u0300": 2, "\u0302": 3, "\u030c": 4, "\u0308": 5, "\u0304": 6}


def collation_key(reading):
    letters, marks = [], []
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if ch in MARK_WEIGHT:
            marks[-1] = marks[-1] * 8 + MARK_WEIGHT[ch] if marks else MARK_WEIGHT[ch]
        else:
            letters.append({"\u0251": "a", "\u0261": "g"}.get(ch, ch))
            marks.append(0)
    return ("".join(letters), marks)


def sort_readings(readings):
    return sorted(readings, key=collation_key)


def table_alphabet(reading):
    """Spells a reading with the table's letters: vowels with precomposed tone
    marks and ü. ê takes e's marks, and m and n lose theirs (ńg -> ng)."""
    decomposed = unicodedata.normalize("NFD", reading)
    decomposed = decomposed.replace("e\u0302", "e")
    out = []
    for ch in decomposed:
        if ch in MARK_WEIGHT and out and out[-1] in "mnMN":
            continue
        out.append(ch)
    return unicodedata.normalize("NFC", "".join(out))


def clean_readings(readings):
    cleaned = []
    for reading in map(table_alphabet, readings):
        if reading not in cleaned:
            cleaned.append(reading)
    return cleaned


def gbk_pua_standard(byte2):
    """The character GB 18030 maps the GBK private-use code FE<byte2> to."""
    out = subprocess.run(
        ["iconv", "-f", "GB18030", "-t", "UTF-8"], input=bytes([0xFE, byte2]), capture_output=True, check=True
    ).stdout.decode("utf-8")
    return ord(out)


def gbk_encodes(code):
    out = subprocess.run(["iconv", "-f", "UTF-8", "-t", "GBK"], input=chr(code).encode(), capture_output=True)
    return out.returncode == 0 and len(out.stdout) == 2


class Candidate:
    def __init__(self, key, source, block):
        self.key = key  # the row's key text
        self.source = source  # code point whose Unihan data serves
        self.block = block  # 'uro', 'compat' or 'pua'
        self.strokes = None
        self.readings = []
        self.extra = []  # further readings rule 5 may add
        self.pinned = False
        self.score = 0
        self.radical = None
        self.residual = 0


class TableBuilder:
    def __init__(self, unihan, equivalents, overrides):
        self.f = unihan
        self.equivalents = equivalents
        self.rows, self.radicals, self.leads, self.first, self.last = overrides

    # -- rule 1 ---------------------------------------------------------------

    def candidates(self):
        cands = [Candidate(chr(c), c, "uro") for c in URO]
        cands += self.compat_candidates()
        cands += self.pua_candidates()
        for key in self.rows:
            if len(key) > 1:
                cands.append(Candidate(key, ord(key[0]), "uro"))
        return cands

    def compat_variant(self, code):
        data = self.f.get(code, {})
        for field in ("kCompatibilityVariant", "kSemanticVariant"):
            if field in data:
                for item in data[field].split():
                    target = int(item.split("<")[0][2:], 16)
                    if "kMandarin" in self.f.get(target, {}):
                        return target
        return None

    def compat_candidates(self):
        found = []
        for code in COMPAT:
            target = self.compat_variant(code)
            if target is not None or parse_key(f"U+{code:04X}") in self.rows:
                found.append((not gbk_encodes(code), code, target))
        found.sort()
        cands = []
        for _, code, target in found[:TARGET_COMPAT]:
            cand = Candidate(chr(code), target or code, "compat")
            cand.stroke_source = code
            cands.append(cand)
        return cands

    def pua_candidates(self):
        cands = []
        for index, byte2 in enumerate(b for b in range(0x50, 0xA0) if b != 0x7F):
            standard = gbk_pua_standard(byte2)
            standard = self.equivalents.get(standard, standard)
            cand = Candidate(chr(PUA_FIRST + index), standard, "pua")
            cands.append(cand)
        return cands

    # -- rules 2 to 4 -----------------------------------------------------------

    def describe(self, cand):
        data = self.f.get(cand.source, {})
        stroke_data = self.f.get(getattr(cand, "stroke_source", cand.source), {})
        if "kTotalStrokes" in stroke_data:
            cand.strokes = int(stroke_data["kTotalStrokes"].split()[0])
        rs = data.get("kRSUnicode", "0.0").split()[0]
        cand.radical, _, residual = rs.partition(".")
        cand.residual = int(residual)
        if cand.key in self.rows:
            cand.strokes, text = self.rows[cand.key]
            cand.readings = text.split(",")
            cand.pinned = True
        elif "kTGHZ2013" in data:
            cand.readings = dictionary_readings(data["kTGHZ2013"])
        elif "kXHC1983" in data:
            cand.readings = dictionary_readings(data["kXHC1983"])
        elif "kHanyuPinyin" in data:
            all_readings = dictionary_readings(data["kHanyuPinyin"])
            cand.readings, cand.extra = all_readings[:1], all_readings[1:]
        elif "kMandarin" in data:
            cand.readings = data["kMandarin"].split()[:1]
        if not cand.pinned:
            cand.readings = sort_readings(clean_readings(cand.readings))
            cand.extra = [r for r in clean_readings(cand.extra) if r not in cand.readings]
        cand.radical = self.radicals.get(cand.key, cand.radical)
        gsource = data.get("kIRG_GSource", "").split("-")[0]
        cand.score = sum(
            (
                "kTGH" in data,
                "kTGHZ2013" in data,
                "kXHC1983" in data,
                "kHanyuPinyin" in data,
                "kUnihanCore2020" in data,
                gsource in GB_SOURCES,
            )
        )

    def keep_best(self, cands, count, one_digit):
        """Keeps `count` candidates, `one_digit` of them with a one-digit count."""
        pinned = [c for c in cands if c.pinned]
        free = [c for c in cands if not c.pinned and c.readings and c.strokes]
        free.sort(key=lambda c: (-c.score, ord(c.key[0])))
        short = [c for c in free if c.strokes < 10]
        long_ = [c for c in free if c.strokes >= 10]
        pinned_short = sum(c.strokes < 10 for c in pinned)
        want_short = one_digit - pinned_short
        want_long = count - len(pinned) - want_short
        if not 0 <= want_short <= len(short) or not 0 <= want_long <= len(long_):
            sys.exit(f"cannot keep {count} rows with {one_digit} one-digit counts")
        return pinned + short[:want_short] + long_[:want_long]

    def select(self):
        cands = self.candidates()
        for cand in cands:
            self.describe(cand)
        blocks = defaultdict(list)
        for cand in cands:
            blocks[cand.block].append(cand)
        pua = sorted(
            (c for c in blocks["pua"] if c.pinned or c.readings),
            key=lambda c: (not c.pinned, -c.score, ord(c.key)),
        )[:TARGET_PUA]
        compat = blocks["compat"]
        fixed_short = sum(c.strokes < 10 for c in pua + compat)
        uro = self.keep_best(blocks["uro"], TARGET_URO, TARGET_ONE_DIGIT - fixed_short)
        return uro + compat + pua

    # -- rule 5 ---------------------------------------------------------------

    @staticmethod
    def row_text(cand):
        return f'"{cand.key}"\t{cand.strokes}\t"{",".join(cand.readings)}"'

    @staticmethod
    def units(text):
        return len(text.encode("utf-16-le")) // 2

    def add_readings(self, rows):
        polyphonic = sum("," in ",".join(c.readings) for c in rows)
        needed = TARGET_POLYPHONIC - polyphonic
        pool = sorted(
            (c for c in rows if c.extra and not c.pinned and self.fits(c)), key=lambda c: (-c.score, ord(c.key[0]))
        )
        if needed < 0 or needed > len(pool):
            sys.exit(f"cannot reach {TARGET_POLYPHONIC} polyphonic rows (have {polyphonic})")
        gains = [self.units("," + ",".join(c.extra)) for c in pool]
        left = TARGET_UNITS - sum(self.units(self.row_text(c)) for c in rows)
        chosen = []
        for i, gain in enumerate(gains):
            picks = needed - len(chosen)
            if picks and self.reachable(left - gain, picks - 1, gains[i + 1 :]):
                chosen.append(i)
                left -= gain
        if len(chosen) != needed or left:
            sys.exit(f"cannot reach {TARGET_UNITS} units ({left} left)")
        for i in chosen:
            pool[i].readings = sort_readings(pool[i].readings + pool[i].extra)

    def fits(self, cand):
        return self.units(self.row_text(cand)) + self.units("," + ",".join(cand.extra)) <= MAX_ROW_UNITS

    @staticmethod
    def reachable(total, picks, gains):
        """Whether `picks` of `gains` can add up to `total` (near enough: the gains are small)."""
        if picks == 0:
            return total == 0
        if picks == 1:
            return total in gains
        ordered = sorted(gains)
        return sum(ordered[:picks]) <= total <= sum(ordered[-picks:])

    # -- rule 7 ---------------------------------------------------------------

    @staticmethod
    def radical_rank(radical):
        return (int(radical.rstrip("'")), radical.endswith("'"))

    def order(self, rows):
        by_key = {c.key: c for c in rows}
        placed = set(self.first) | ({self.last} if self.last else set())
        groups = defaultdict(list)
        for cand in rows:
            if cand.key not in placed:
                groups[cand.radical].append(cand)
        ordered = [by_key[k] for k in self.first]
        leading = list(self.leads)
        for radical in sorted(groups, key=lambda r: (r not in leading, leading.index(r) if r in leading else 0, self.radical_rank(r))):
            lead = self.leads.get(radical, [])
            split = len(groups[radical]) > SPLIT_GROUP_ROWS
            members = sorted(
                (c for c in groups[radical] if c.key not in lead),
                key=lambda c: (
                    split and c.score < WELL_ATTESTED,
                    c.strokes,
                    [collation_key(r) for r in c.readings],
                    c.key,
                ),
            )
            ordered += [by_key[k] for k in lead] + members
        if self.last:
            ordered.append(by_key[self.last])
        return ordered

    def build(self):
        rows = self.select()
        self.add_readings(rows)
        return [self.row_text(c) for c in self.order(rows)]


def runs(strokes):
    return 1 + sum(b < a for a, b in zip(strokes, strokes[1:]))


def check(lines):
    """Every figure the table must show; returns a list of complaints."""
    keys = [line.split("\t")[0][1:-1] for line in lines]
    strokes = [int(line.split("\t")[1]) for line in lines]
    first_units = [ord(k[0]) for k in keys]
    facts = {
        "rows": (len(lines), 20823),
        "distinct keys": (len(set(keys)), 20823),
        "two-unit keys": (sum(len(k) == 2 for k in keys), 1),
        "U+4E00..U+9FA5": (sum(0x4E00 <= c <= 0x9FA5 for c in first_units), TARGET_URO),
        "compatibility": (sum(0xF92C <= c <= 0xFA29 for c in first_units), TARGET_COMPAT),
        "private use": (sum(0xE815 <= c <= 0xE863 for c in first_units), TARGET_PUA),
        "one-digit counts": (sum(s < 10 for s in strokes), TARGET_ONE_DIGIT),
        "two-digit counts": (sum(10 <= s < 100 for s in strokes), 20823 - TARGET_ONE_DIGIT),
        "stroke range": ((min(strokes), max(strokes)), (1, 51)),
        "rows with a comma": (sum("," in line for line in lines), TARGET_POLYPHONIC),
        "rows with a space": (sum(" " in line for line in lines), 19),
        "units": (sum(TableBuilder.units(line) for line in lines), TARGET_UNITS),
        "row length": (
            (min(map(TableBuilder.units, lines)), max(map(TableBuilder.units, lines))),
            (9, 28),
        ),
        "runs": (runs(strokes), TARGET_RUNS),
    }
    return [f"{name}: {got} (want {want})" for name, (got, want) in facts.items() if got != want]


def report(lines, unihan):
    """How far the readings agree with kMandarin."""
    agree = both = 0
    for line in lines:
        key, _, readings = line.split("\t")
        key = key[1:-1]
        if len(key) != 1 or not 0x4E00 <= ord(key) <= 0x9FA5:
            continue
        mandarin = unihan.get(ord(key), {}).get("kMandarin")
        if not mandarin:
            continue
        both += 1
        agree += mandarin.split()[0] in readings[1:-1].split(",")
    print(f"kMandarin's first reading is among the row's readings for {agree} of {both} rows", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--unihan", default="/usr/share/unicode")
    parser.add_argument("--out", default=os.path.join(REPO, "lookup", "data", "characters.tsv"))
    parser.add_argument("--overrides", default=os.path.join(HERE, "table_overrides.tsv"))
    parser.add_argument("--report", action="store_true", help="print agreement figures")
    args = parser.parse_args()

    unihan = load_unihan(args.unihan)
    builder = TableBuilder(unihan, load_equivalents(args.unihan), load_overrides(args.overrides))
    lines = builder.build()
    complaints = check(lines)
    if args.report or complaints:
        report(lines, unihan)
    if complaints:
        sys.exit("the table misses its figures:\n  " + "\n  ".join(complaints))
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(line + "\n" for line in lines))


if __name__ == "__main__":
    main()
