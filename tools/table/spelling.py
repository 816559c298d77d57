"""How the table spells and sorts readings (rules 6 and 7), and how long a
row is in UTF-16 units."""

import unicodedata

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



def row_text(cand):
    return f'"{cand.key}"\t{cand.strokes}\t"{",".join(cand.readings)}"'


def units(text):
    return len(text.encode("utf-16-le")) // 2
