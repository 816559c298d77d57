"""Rules 1 to 4: which characters the table keeps, their stroke counts and
first readings, and how common each is."""

import sys
from collections import defaultdict

from table.spelling import clean_readings, collation_key, sort_readings, table_alphabet
from table.totals import TARGET_COMPAT, TARGET_ONE_DIGIT, TARGET_PUA, TARGET_URO
from table.unihan import GB_SOURCES, dictionary_readings, gbk_encodes, gbk_pua_standard, parse_key, pinlu_readings, tgh_index, tgh_level

URO = range(0x4E00, 0x9FA6)
COMPAT = range(0xF92C, 0xFA2A)
PUA_FIRST = 0xE815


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
        self.former = []  # Unihan's first reading, where that of the character it stands for came first
        self.dictionary = []  # kXHC1983's readings, table letters
        self.index = None  # number in the 2013 standard list (kTGH)



class CharacterRules:
    """Rules 1 to 4, for TableBuilder."""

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


    @staticmethod
    def commonness(cand):
        """Most common first: the standard list's levels, then frequency in
        running text (kHanyuPinlu), then code point."""
        return (cand.level or 4, -cand.frequency, ord(cand.key[0]))

