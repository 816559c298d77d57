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
   list (kTGH, in Unihan_OtherMappings), the 2013 dictionary (kTGHZ2013), the
   1983 dictionary (kXHC1983), the great dictionary (kHanyuPinyin), the core
   set (kUnihanCore2020), a mainland standard source (G0, G1, G3, G5, G7, G8,
   GE). Ties: higher code point first. One-digit and two-digit stroke counts
   are left out in the proportion that gives the table its 5,066 one-digit
   rows.
4. Readings, by the first source that has the character: the pinned row;
   kTGHZ2013 (the current standard); kXHC1983; the first reading of
   kHanyuPinyin; kMandarin. A character outside the standard list starts
   with one of them, kMandarin's where the source has it, else the first;
   its source's others are rare readings for 6f. A compatibility or
   private-use key takes the readings of the character it stands for.
   How common a character is: its level in the 2013 standard list (kTGH:
   level 1 = index 1-3500, level 2 = 3501-6500, level 3 = 6501-8105), then
   its number of tokens in kHanyuPinlu (readings counted in 2.19 million
   tokens of running text), then its code point.
   A character's reading today: kMandarin's where the current standard
   (kTGHZ2013, else kXHC1983) also gives it, else the standard's first
   (迹 jì, where kMandarin still has the older jī).
5. Traditional and variant forms. A character outside the standard list
   whose kSimplifiedVariant names another table character reads as that
   simplified form does. Its first reading is kMandarin's (else the first
   it shares); its further readings are those of the simplified form's
   (rules 4 and 6a) that Unihan also gives the traditional form
   (kHanyuPinyin, kMandarin, kXHC1983, kHanyuPinlu, kTGHZ2013). Where it
   shares none of the simplified form's readings today (kTGHZ2013) and is
   its one traditional form, the simplified form's reading today follows
   it (馴 xún, xùn as 驯; 跡 jī, jì as 迹): a form that shares one is the
   traditional form of only part of a merged character (僕 pú of 仆 pū,
   pú), and gains nothing more. Its own readings that the simplified form
   lacks (archaic ones, like 闖 chèn) come only in 6f. A character of the
   standard list that is also a traditional form keeps its own readings and
   gains those it shares (乾 qián, and gān as 干).
   A character outside the standard list with no such simplified form that
   Unihan gives as a variant (kSemanticVariant, kZVariant) of a level 1
   character stands for it when they share a reading or a syllable: it
   gains that character's reading today (査 zhā, chá as 查; 玆 xuán, zī as
   兹), and a reading of its own without a tone takes that character's
   tone for the same syllable (忄 xin -> xīn as 心). Where Unihan gives no
   tone at all and names no such variant, the reading stays toneless (籖
   qian); so do the syllabic nasals, which the table writes m, n and ng.
6. Further readings. Every further reading competes for what the table's
   fixed totals leave (its 1,167 rows with several readings and its
   252,121 units, less what rule f needs to end on both exactly), and
   for the row's 28 units, in one order: by how often readers meet it.
   How often: per million characters of text, the larger of two
   estimates, kHanyuPinlu's tokens and the frequency of the words that
   use the reading (tools/data/reading_frequency.tsv, from a word list
   with readings and frequencies; see make_reading_frequency.py). It
   counts only for a reading a dictionary of Unihan gives the character
   (kHanyuPinyin, kXHC1983, kTGHZ2013, kMandarin), or kHanyuPinlu gives
   it with a tone (沒 mò): the neutral tone of a word (老婆 lǎopo) is no
   reading a dictionary lists for the character. A traditional or
   variant form (rule 5) is credited with the same reading of the
   character it stands for, where Unihan gives the form that reading
   (樂 yuè as 乐, 喪 sāng as 丧); a variant only where Unihan's kFrequency
   finds it in use in traditional text (爲 wéi as 為); every form with
   that character's reading today (rule 5: 査 chá as 查).
   Where one simplified character stands for several forms, each has
   only its own readings.
   The order, in three groups:
   - readings met at least MET_RATE (14) times per million characters,
     a few times in a book, most met first (樂 yuè, 會 kuài, 強 qiǎng);
   - readings that running text gives but no dictionary does (neutral
     tones: 们 men, 子 zi), those that cover the most kHanyuPinlu tokens for
     their units first, until the rows cover 99.6% of its tokens;
   - every other reading, in the order of the rules that offer them:
     a. for the standard list's characters, most common first, every
        reading two of kXHC1983, kTGHZ2013 and kHanyuPinlu give;
     b. kHanyuPinlu's readings;
     c. for levels 1 and 2 of the standard list, every reading the
        modern standard dictionary of 1983 gives (kXHC1983), most common
        first (by kTGH number): 乘 shèng, 仡 yì, 剡 yǎn;
     d. for traditional and variant forms (rule 5), by the commonness of
        the character they stand for: first the reading today of that
        character, then the further readings they share with it;
     e. for level 3, every kXHC1983 reading, most common first.
   A reading that would take its row past 28 units is left out (行 xìng,
   那 nèi, 欸 ěi, èi), and so is one that a quoted row lacks (一 yí, yì).
   The ranking is by frequency, not by frequency per unit or per row it
   costs: the readings met in text differ in frequency by orders of
   magnitude and in cost by a few units, and the budget holds nearly all
   of them (--report lists those it cannot hold); what the cost would
   decide is only which of two rare readings goes.
   f. Then rare characters' further kHanyuPinyin readings (where rule 4
      took kHanyuPinyin's first, or the first of several, or a
      traditional form's own), best attested first (see 3), chosen so
      that 1,167 rows list more than one reading and the rows hold
      252,121 units exactly; a row that would pass 28 units is passed
      over.
   Every reading is spelled with the table's letters: vowels carry their
   tone marks as precomposed letters, ê is written e (ế -> é), and m and n
   carry no tone mark (ńg -> ng).
7. Readings within a row are ordered as a collation sorts them: by letters,
   then by tone mark (none, acute, grave, caron, macron).
8. Order. Rows are grouped by radical (kRSUnicode; simplified radicals right
   after their traditional form; reassignments in the override list). Groups
   follow radical numbers, but the groups that the override list gives
   opening rows come first, in its order. A group of more than 17 rows lists
   its well attested characters (five sources or more of the six of rule 3)
   first, then the others. Within each part, rows sort by total strokes,
   then readings, then code point. The override list opens the table with a
   few rows, opens a group with a few rows, and ends the table with one row.

Beside the table the script writes lookup/data/common_characters.txt, the
order in which the look-ups by reading and by stroke count list characters:
the keys that the 2013 standard list (kTGH) or kHanyuPinlu knows, one a
line, by the list's level (1, 2, 3, then none), then kHanyuPinlu's tokens
(most first), then table order. The other rows follow them in table order.

--report prints how well the readings serve everyday text, for the table it
makes and, beside it, for the table it replaces: the readings met in text
(rule 6's first group) that the table could not hold, for simplified and
for traditional text, with the most frequent of them; the share of kHanyuPinlu's
tokens the readings cover, the readings of level 1-2 characters that two
modern sources agree on and a row lacks, the share of kXHC1983's readings
the rows of levels 1-2 and of level 3 hold (and those levels 1-2 lack), how
many traditional forms of level 1-2 characters share a reading with their
simplified form's row and hold kMandarin's first value, and how many rows
with several readings lie outside the standard list. --report-on TABLE
prints the same for an existing table.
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
PINLU_COVERAGE = 0.996  # share of kHanyuPinlu's tokens the readings cover
PINLU_MILLIONS = 2.19  # kHanyuPinlu counts readings in 2.19 million tokens of text
# A reading met less often than this, per million characters (a few times
# in a book), counts as met in no text. The line is where the totals still
# hold 99% of the 1983 dictionary's readings for levels 1-2 of the standard
# list with a little room (99.1%), and every row the tests quote: at 11 they
# held 99.03% and gave up 剡 yǎn.
MET_RATE = 14
# The groups in which further readings compete for the table's totals
# (rule 6): met in running text, most first; given only by running text;
# met in no text counted.
MET, RUNNING_TEXT_ONLY, UNMET = range(3)
# Held back for rule 6f, whose rare readings bring the table to its exact
# number of rows with several readings and of units: rows, and units
# beyond what its cheapest rows take, so that it can choose among them.
RESERVED_ROWS = 5
RESERVED_UNITS = 2

# Rule 8: a radical group of more than SPLIT_GROUP_ROWS rows lists its
# characters known to at least WELL_ATTESTED sources before the others.
SPLIT_GROUP_ROWS = 17
WELL_ATTESTED = 5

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


def load_word_rates(path):
    """{character: {reading: per million}} from reading_frequency.tsv."""
    rates = defaultdict(dict)
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            character, reading, rate = line.rstrip("\n").split("\t")
            rates[character][table_alphabet(reading)] = float(rate)
    return rates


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


def toneless(reading):
    """The reading's letters without tone marks (ü kept)."""
    decomposed = unicodedata.normalize("NFD", reading)
    kept = "".join(ch for ch in decomposed if ch not in MARK_WEIGHT or ch == "\u0308")
    return unicodedata.normalize("NFC", kept)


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


class Budget:
    """What is left of the table's rows with several readings and of its
    units, for readings that are added only where there is room: each
    spending leaves at least RESERVED_ROWS rows for rule 6f to fill, and
    the units to fill them with its cheapest rows (`cheapest[n]`, the units
    that the n cheapest rows of rule 6f take)."""

    def __init__(self, rows, units, cheapest):
        self.rows = rows
        self.units = units
        self.cheapest = cheapest

    def spend(self, units, new_row):
        rows = self.rows - new_row
        left = self.units - units
        if rows < RESERVED_ROWS or rows >= len(self.cheapest) or left < self.cheapest[rows]:
            return False
        self.rows, self.units = rows, left
        return True


class Candidate:
    def __init__(self, key, source, block):
        self.key = key  # the row's key text
        self.source = source  # code point whose Unihan data serves
        self.block = block  # 'uro', 'compat' or 'pua'
        self.strokes = None
        self.readings = []
        self.extra = []  # further readings rule 6d may add
        self.pinned = False
        self.score = 0
        self.radical = None
        self.residual = 0
        self.level = None  # 1, 2 or 3 in the 2013 standard list (kTGH)
        self.frequency = 0  # tokens in kHanyuPinlu
        self.pinlu = []  # (reading, tokens), table letters
        self.words = {}  # reading -> how often words use it, per million (reading_frequency.tsv)
        self.agreed = []  # readings two of kXHC1983, kTGHZ2013, kHanyuPinlu give
        self.mandarin = None  # kMandarin's first value, table letters
        self.attested = set()  # every reading Unihan gives the character
        self.listed = set()  # the readings its dictionaries give (kHanyuPinyin, kXHC1983, kTGHZ2013, kMandarin)
        self.simplified = []  # table characters it stands for (simplified form, or common variant)
        self.credited = False  # meets the readings of what it stands for: a traditional form, a variant in use
        self.traditional_extra = []  # further readings it shares with them
        self.today = []  # the reading of the character it stands for, where Unihan lacks it
        self.dictionary = []  # kXHC1983's readings, table letters
        self.index = None  # number in the 2013 standard list (kTGH)


class TableBuilder:
    def __init__(self, unihan, equivalents, overrides, word_rates):
        self.f = unihan
        self.equivalents = equivalents
        self.word_rates = word_rates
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
        if not cand.pinned and len(cand.readings) > 1 and tgh_level(data) is None:
            # Outside the standard list a row starts with one reading,
            # kMandarin's where the dictionary has it; the others are rare
            # readings that rule 6f may add.
            readings = clean_readings(cand.readings)
            mandarin = table_alphabet(data.get("kMandarin", "").split()[0]) if "kMandarin" in data else None
            first = mandarin if mandarin in readings else readings[0]
            cand.readings, cand.extra = [first], [r for r in readings if r != first] + cand.extra
        if not cand.pinned:
            cand.readings = sort_readings(clean_readings(cand.readings))
            cand.extra = [r for r in clean_readings(cand.extra) if r not in cand.readings]
        cand.radical = self.radicals.get(cand.key, cand.radical)
        self.describe_use(cand, data)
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

    def describe_use(self, cand, data):
        """What the reading rules need: how common the character is, and
        which readings the sources agree on."""
        cand.level = tgh_level(data)
        cand.index = tgh_index(data)
        cand.dictionary = clean_readings(dictionary_readings(data.get("kXHC1983", "")))
        cand.pinlu = [(table_alphabet(r), n) for r, n in pinlu_readings(data.get("kHanyuPinlu", ""))]
        cand.words = self.word_rates.get(cand.key, {})
        cand.frequency = sum(n for _, n in cand.pinlu)
        if "kMandarin" in data:
            cand.mandarin = table_alphabet(data["kMandarin"].split()[0])
        sources = [
            set(clean_readings(dictionary_readings(data.get("kXHC1983", "")))),
            set(clean_readings(dictionary_readings(data.get("kTGHZ2013", "")))),
            {r for r, _ in cand.pinlu},
        ]
        tokens = dict(cand.pinlu)
        candidates = sorted(set().union(*sources), key=lambda r: (-tokens.get(r, 0), collation_key(r)))
        cand.agreed = [r for r in candidates if sum(r in source for source in sources) >= 2]
        cand.listed = set(
            clean_readings(
                dictionary_readings(data.get("kXHC1983", ""))
                + dictionary_readings(data.get("kTGHZ2013", ""))
                + dictionary_readings(data.get("kHanyuPinyin", ""))
                + data.get("kMandarin", "").split()
            )
        )
        cand.attested = set().union(
            *sources,
            clean_readings(dictionary_readings(data.get("kHanyuPinyin", ""))),
            clean_readings(data.get("kMandarin", "").split()),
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

    # -- rules 5 and 6 ----------------------------------------------------------

    @staticmethod
    def row_text(cand):
        return f'"{cand.key}"\t{cand.strokes}\t"{",".join(cand.readings)}"'

    @staticmethod
    def units(text):
        return len(text.encode("utf-16-le")) // 2

    def traditional_forms(self, rows):
        """Rule 5: a traditional form reads as its simplified form does."""
        by_key = {c.key: c for c in rows}
        for cand in rows:
            if cand.pinned or cand.block != "uro":
                continue
            data = self.f.get(cand.source, {})
            cand.simplified = [
                by_key[chr(t)]
                for t in variant_targets(data, "kSimplifiedVariant")
                if chr(t) in by_key and chr(t) != cand.key
            ]
            if not cand.simplified:
                continue
            cand.credited = True
            theirs = []
            for simplified in cand.simplified:
                theirs += [r for r in clean_readings(simplified.readings + simplified.agreed) if r not in theirs]
            shared = [r for r in theirs if r in cand.attested]
            if cand.level:
                # A character of the standard list keeps its own readings and
                # gains those it shares with its simplified form (乾 gān, as 干).
                cand.traditional_extra = [r for r in shared if r not in cand.readings]
                continue
            if cand.mandarin:
                first = cand.mandarin
            elif shared:
                first = shared[0]
            else:
                continue
            cand.readings = [first]
            cand.traditional_extra = [r for r in shared if r != first]
            current = self.current_readings(cand.simplified[0])
            if self.only_traditional_form(cand) and not set(current) & cand.attested:
                # Unihan gives the form only an older reading (馴 xún, 跡
                # jī), but it is the one traditional form of its simplified
                # character (驯 xùn, 迹 jì) and is read as that is today: that
                # reading follows.
                today = self.todays_reading(cand.simplified[0])
                if today not in cand.readings:
                    cand.today = [today]
                    cand.traditional_extra = [r for r in cand.traditional_extra if r != today]
            own = clean_readings(dictionary_readings(data.get("kHanyuPinyin", "")))
            cand.extra = [r for r in own if r not in cand.readings + cand.traditional_extra + cand.today]
        self.variant_forms(rows, by_key)

    def variant_forms(self, rows, by_key):
        """Rule 5, variant forms: a character outside the standard list that
        Unihan gives as a variant (kSemanticVariant, kZVariant) of a level 1
        character or of its traditional form, and that stands for it -- they share a reading, or their
        readings differ only in the tone -- takes that character's reading
        (査 chá as 查, 玆 zī as 兹). A reading without a tone yields to the
        same syllable with the common character's tone (忄 xīn as 心)."""
        for cand in rows:
            if cand.pinned or cand.block != "uro" or cand.level or cand.simplified:
                continue
            data = self.f.get(cand.source, {})
            targets = [
                by_key[chr(t)]
                for field in ("kSemanticVariant", "kZVariant")
                for t in variant_targets(data, field)
                if chr(t) in by_key and chr(t) != cand.key and self.stands_for_level_one(by_key[chr(t)])
            ]
            own_letters = {toneless(r) for r in cand.attested}
            for target in targets:
                today = self.todays_reading(target)
                theirs = set(target.readings) | set(target.agreed) | {today}
                if not (theirs & cand.attested or toneless(today) in own_letters):
                    continue
                cand.simplified.append(target)
                cand.credited = "kFrequency" in data
                if all(toneless(r) == r for r in cand.readings) and toneless(today) in cand.readings:
                    cand.readings = [today if r == toneless(today) else r for r in cand.readings]
                elif today not in cand.readings + cand.today:
                    cand.today.append(today)
                # The further readings it shares with that character (爲
                # wéi, as 為).
                cand.traditional_extra += [
                    r
                    for r in clean_readings(target.readings + target.agreed + target.traditional_extra)
                    if r in cand.attested and r not in cand.readings + cand.today + cand.traditional_extra
                ]
            cand.extra = [r for r in cand.extra if r not in cand.readings + cand.today + cand.traditional_extra]

    @staticmethod
    def stands_for_level_one(cand):
        """A character of level 1 of the standard list, or a traditional
        form of one (為 for 为)."""
        return cand.level == 1 or any(s.level == 1 for s in cand.simplified)

    def current_readings(self, cand):
        """The character's readings in the current standard dictionary
        (kTGHZ2013), else in the 1983 one (kXHC1983)."""
        data = self.f.get(cand.source, {})
        return clean_readings(dictionary_readings(data.get("kTGHZ2013") or data.get("kXHC1983", "")))

    def todays_reading(self, cand):
        """The reading a character has today: kMandarin's where the current
        standard dictionary has it too (查 chá, not zhā), else that
        dictionary's first (迹 jì, where kMandarin still has jī)."""
        current = self.current_readings(cand)
        if cand.mandarin in current or not current:
            return cand.mandarin or cand.readings[0]
        return current[0]

    def only_traditional_form(self, cand):
        """Whether the character is the one traditional form of its one
        simplified form."""
        if len(cand.simplified) != 1:
            return False
        simplified = cand.simplified[0]
        others = [t for t in variant_targets(self.f.get(simplified.source, {}), "kTraditionalVariant") if t != simplified.source]
        return others == [ord(cand.key)]

    def add(self, cand, readings, budget=None):
        """Adds those of `readings` the row lacks, as far as the row's length
        (and the budget, where one is given) allows; says whether it added
        any."""
        added = False
        for reading in readings:
            if reading in cand.readings:
                continue
            gain = self.units("," + reading)
            if self.units(self.row_text(cand)) + gain > MAX_ROW_UNITS:
                continue
            if budget and not budget.spend(gain, len(cand.readings) == 1):
                continue
            cand.readings = sort_readings(cand.readings + [reading])
            added = True
        return added

    @staticmethod
    def commonness(cand):
        """Most common first: the standard list's levels, then frequency in
        running text (kHanyuPinlu), then code point."""
        return (cand.level or 4, -cand.frequency, ord(cand.key[0]))

    def add_readings(self, rows):
        free = sorted((c for c in rows if not c.pinned), key=self.commonness)
        # Every further reading competes for what is left of the table's
        # rows with several readings and of its units, keeping back enough
        # for rule f to end on the exact figures: most met in running text
        # first, then the rest in the order of rules a to e.
        gains = sorted(self.units("," + ",".join(c.extra)) for c in self.rare_pool(rows))
        budget = Budget(
            TARGET_POLYPHONIC - sum(len(c.readings) > 1 for c in rows),
            TARGET_UNITS - sum(self.units(self.row_text(c)) for c in rows),
            [sum(gains[:n]) + RESERVED_UNITS for n in range(len(gains) + 1)],
        )
        total = sum(n for c in rows for _, n in c.pinlu)
        covered = sum(n for c in rows for r, n in c.pinlu if r in c.readings)
        self.unheld = []
        for (group, *_), cand, reading, measure in sorted(self.offers(free), key=lambda offer: offer[0]):
            if reading in cand.readings:
                continue
            if group == RUNNING_TEXT_ONLY and covered >= PINLU_COVERAGE * total:
                continue
            if self.add(cand, [reading], budget):
                covered += dict(cand.pinlu).get(reading, 0)
            elif group == MET:
                self.unheld.append((measure, cand.key, reading, bool(cand.simplified)))
        self.unheld.sort(key=lambda item: (-item[0], item[1], item[2]))
        self.unheld = list(dict.fromkeys(self.unheld))
        self.rare_readings(rows)

    def unheld_by_script(self):
        """The readings of the first group of rule 6 the totals could not
        hold, most met first, for simplified and for traditional text (the
        rows of traditional and variant forms)."""
        scripts = {"simplified": [], "traditional": []}
        for rate, key, reading, form in self.unheld:
            scripts["traditional" if form else "simplified"].append((rate, key, reading))
        return scripts

    def reading_rate(self, cand, reading):
        """How often readers meet the reading of the character, per million
        characters of text, where a dictionary of Unihan (kHanyuPinyin,
        kXHC1983, kTGHZ2013, kMandarin) gives the character that reading, or
        kHanyuPinlu does with a tone (沒 mò; the neutral tone of a word, 老婆
        lǎopo, is no reading a dictionary lists for the character, and
        competes only as rule 6 says): the larger of two estimates,
        kHanyuPinlu's tokens and
        the frequency of the words that use the reading
        (reading_frequency.tsv); 0 below MET_RATE. A traditional form, and a
        variant in use (one Unihan's kFrequency counts in traditional text:
        爲 for 為), is credited with the reading of the
        character it stands for; any form with that character's reading
        today (rule 5: 査 chá as 查)."""
        neutral = toneless(reading) == reading
        if reading not in cand.listed and reading not in cand.today and (neutral or reading not in dict(cand.pinlu)):
            return 0
        forms = [cand] + (cand.simplified if cand.credited or reading in cand.today else [])
        tokens = sum(dict(c.pinlu).get(reading, 0) for c in forms)
        words = sum(c.words.get(reading, 0) for c in forms)
        rate = max(tokens / PINLU_MILLIONS, words)
        return rate if rate >= MET_RATE else 0

    def offers(self, free):
        """(rank, row, reading, measure) for every further reading rules a to
        e offer, the measure being the rate it is met at (or kHanyuPinlu's
        tokens for a neutral tone); the rank orders them as add_readings says."""
        stages = []
        # a. What two of the three modern sources agree on, for the standard
        #    list's characters.
        stages.append([(c, r) for c in free if c.level for r in c.agreed])
        # b. Readings of running text (kHanyuPinlu) a row lacks.
        stages.append([(c, r) for c in free for r, _ in c.pinlu])
        # c. Every reading the 1983 dictionary (kXHC1983) gives a character
        #    of the standard list's levels 1 and 2, most common first.
        by_index = sorted((c for c in free if c.level), key=lambda c: (c.index, -c.frequency))
        stages.append([(c, r) for c in by_index if c.level <= 2 for r in c.dictionary])
        # d. Traditional and variant forms, in the order of the commonness
        #    of the characters they stand for: first the reading of that
        #    character where Unihan gives the form only another (跡 jì as
        #    迹, 査 chá as 查), then the further readings they share.
        forms = sorted(
            (c for c in free if c.simplified),
            key=lambda c: (-c.frequency, min(self.commonness(s) for s in c.simplified)),
        )
        stages.append([(c, r) for c in forms for r in c.today] + [(c, r) for c in forms for r in c.traditional_extra])
        # e. Every kXHC1983 reading for the standard list's level 3, most
        #    common first.
        stages.append([(c, r) for c in by_index if c.level == 3 for r in c.dictionary])
        for stage, offered in enumerate(stages):
            for order, (cand, reading) in enumerate(offered):
                rate = self.reading_rate(cand, reading)
                own = dict(cand.pinlu).get(reading, 0)
                if rate:
                    yield (MET, -rate, stage, order), cand, reading, rate
                elif own and reading not in cand.listed:
                    yield (RUNNING_TEXT_ONLY, -own / self.units("," + reading), stage, order), cand, reading, own
                else:
                    yield (UNMET, 0, stage, order), cand, reading, 0

    def rare_readings(self, rows):
        """f. Rare characters' further kHanyuPinyin readings, best attested
        first, to the table's number of rows with several readings and its
        exact length."""
        polyphonic = sum(len(c.readings) > 1 for c in rows)
        needed = TARGET_POLYPHONIC - polyphonic
        pool = self.rare_pool(rows)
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

    def rare_pool(self, rows):
        """Rows rule 6f may give their further readings, best attested first."""
        return sorted(
            (c for c in rows if c.extra and not c.pinned and len(c.readings) == 1 and self.fits(c)),
            key=lambda c: (-c.score, ord(c.key[0])),
        )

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

    # -- rule 8 ---------------------------------------------------------------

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
        self.traditional_forms(rows)
        self.add_readings(rows)
        return [self.row_text(c) for c in self.order(rows)]


def common_order(lines, unihan):
    """The keys of the table most common first, as the module docstring
    says; keys that neither the standard list nor kHanyuPinlu knows are left
    out."""
    ranked = []
    for position, line in enumerate(lines):
        key = line.split("\t")[0][1:-1]
        data = unihan.get(ord(key), {}) if len(key) == 1 else {}
        level = tgh_level(data)
        tokens = sum(n for _, n in pinlu_readings(data.get("kHanyuPinlu", "")))
        if level or tokens:
            ranked.append(((level or 4, -tokens, position), key))
    return [key for _, key in sorted(ranked)]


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
    """How well the readings serve everyday text, computed from Unihan: the
    figures the reading rules aim at."""
    rows = {}
    for line in lines:
        key, _, readings = line.split("\t")
        rows[key[1:-1]] = readings[1:-1].split(",")
    pinned = set(load_overrides(os.path.join(HERE, "table_overrides.tsv"))[0])

    def data(key):
        return unihan.get(ord(key), {}) if len(key) == 1 else {}

    figures = []
    say = figures.append

    agree = both = 0
    for key, readings in rows.items():
        mandarin = data(key).get("kMandarin")
        if mandarin and 0x4E00 <= ord(key[0]) <= 0x9FA5 and len(key) == 1:
            both += 1
            agree += table_alphabet(mandarin.split()[0]) in readings
    say(f"kMandarin's first reading is among the row's readings for {agree} of {both} rows")

    tokens = covered = 0
    for key, readings in rows.items():
        for reading, count in pinlu_readings(data(key).get("kHanyuPinlu", "")):
            tokens += count
            covered += count * (table_alphabet(reading) in readings)
    say(f"kHanyuPinlu tokens covered by the rows' readings: {covered} of {tokens} ({100 * covered / tokens:.2f}%)")

    misses = []
    for key, readings in rows.items():
        d = data(key)
        if key in pinned or tgh_level(d) not in (1, 2):
            continue
        sources = [
            set(clean_readings(dictionary_readings(d.get("kXHC1983", "")))),
            set(clean_readings(dictionary_readings(d.get("kTGHZ2013", "")))),
            {table_alphabet(r) for r, _ in pinlu_readings(d.get("kHanyuPinlu", ""))},
        ]
        for reading in sorted(set().union(*sources)):
            if sum(reading in source for source in sources) >= 2 and reading not in readings:
                misses.append(f"{key} {reading}")
    say(f"levels 1-2, readings two of kXHC1983, kTGHZ2013, kHanyuPinlu agree on that a row lacks: {len(misses)}"
        + (f" ({', '.join(misses[:12])}{', ...' if len(misses) > 12 else ''})" if misses else ""))

    forms = share = with_mandarin = 0
    for key, readings in rows.items():
        d = data(key)
        if len(key) != 1:
            continue
        simplified = [chr(t) for t in variant_targets(d, "kSimplifiedVariant") if chr(t) != key and chr(t) in rows]
        if not any(tgh_level(data(s)) in (1, 2) for s in simplified):
            continue
        forms += 1
        share += any(set(readings) & set(rows[s]) for s in simplified)
        mandarin = d.get("kMandarin")
        with_mandarin += mandarin is None or table_alphabet(mandarin.split()[0]) in readings
    say(f"traditional forms of level 1-2 characters: {forms}; sharing a reading with the simplified form's row: "
        f"{share} ({100 * share / forms:.2f}%); holding kMandarin's first value: {with_mandarin} "
        f"({100 * with_mandarin / forms:.2f}%)")

    present = defaultdict(int)
    given = defaultdict(int)
    lacking = []
    for key, readings in rows.items():
        level = tgh_level(data(key))
        if level is None:
            continue
        group = "levels 1-2" if level <= 2 else "level 3"
        for reading in clean_readings(dictionary_readings(data(key).get("kXHC1983", ""))):
            given[group] += 1
            present[group] += reading in readings
            if group == "levels 1-2" and reading not in readings:
                lacking.append(f"{key} {reading}")
    for group in ("levels 1-2", "level 3"):
        say(f"kXHC1983 readings the rows of {group} hold: {present[group]} of {given[group]} "
            f"({100 * present[group] / given[group]:.2f}%)"
            + (f"; lacking: {', '.join(lacking[:12])}{', ...' if len(lacking) > 12 else ''}"
               if group == "levels 1-2" and lacking else ""))

    several = [key for key, readings in rows.items() if len(readings) > 1]
    outside = sum(tgh_level(data(key)) is None for key in several)
    say(f"rows with several readings: {len(several)}, of them outside the 2013 standard list: {outside}")
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--unihan", default="/usr/share/unicode")
    parser.add_argument("--out", default=os.path.join(REPO, "lookup", "data", "characters.tsv"))
    parser.add_argument("--order-out", default=os.path.join(REPO, "lookup", "data", "common_characters.txt"))
    parser.add_argument("--frequency", default=os.path.join(HERE, "data", "reading_frequency.tsv"))
    parser.add_argument("--overrides", default=os.path.join(HERE, "table_overrides.tsv"))
    parser.add_argument("--report", action="store_true", help="print how well the readings serve everyday text")
    parser.add_argument("--report-on", metavar="TABLE", help="print those figures for an existing table and stop")
    args = parser.parse_args()

    unihan = load_unihan(args.unihan)
    if args.report_on:
        with open(args.report_on, encoding="utf-8") as table:
            print("\n".join(report(table.read().splitlines(), unihan)), file=sys.stderr)
        return
    builder = TableBuilder(
        unihan, load_equivalents(args.unihan), load_overrides(args.overrides), load_word_rates(args.frequency)
    )
    lines = builder.build()
    complaints = check(lines)
    if args.report or complaints:
        for script, unheld in builder.unheld_by_script().items():
            print(f"readings met in {script} text that the table could not hold (its totals or 28 units a row): {len(unheld)}"
                  + (f" ({', '.join(f'{k} {r} {rate:.3g}/M' for rate, k, r in unheld[:10])})" if unheld else ""),
                  file=sys.stderr)
        figures = report(lines, unihan)
        before = []
        if os.path.exists(args.out):
            with open(args.out, encoding="utf-8") as table:
                before = report(table.read().splitlines(), unihan)
        for now, was in zip(figures, before or figures):
            print(now if not before or now == was else f"{now}\n    (the table it replaces: {was})", file=sys.stderr)
    if complaints:
        sys.exit("the table misses its figures:\n  " + "\n  ".join(complaints))
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(line + "\n" for line in lines))
    with open(args.order_out, "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(key + "\n" for key in common_order(lines, unihan)))


if __name__ == "__main__":
    main()
