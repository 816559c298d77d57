"""--report: how well the table's readings serve everyday text."""

import os
from collections import defaultdict

from table.spelling import clean_readings, table_alphabet
from table.unihan import dictionary_readings, load_overrides, pinlu_readings, tgh_level, variant_targets

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def unihan_readings(data):
    """Every reading Unihan gives a character."""
    return set(
        clean_readings(
            dictionary_readings(data.get("kHanyuPinyin", ""))
            + dictionary_readings(data.get("kXHC1983", ""))
            + dictionary_readings(data.get("kTGHZ2013", ""))
            + data.get("kMandarin", "").split()
            + [r for r, _ in pinlu_readings(data.get("kHanyuPinlu", ""))]
        )
    )


def changed_rows(before, lines):
    """The rows with one reading, in both tables, whose reading changed."""
    was = dict(line.split("\t", 1) for line in before)
    changed = []
    for line in lines:
        key, rest = line.split("\t", 1)
        old = was.get(key)
        if old and old != rest and "," not in old + rest:
            changed.append(f"{key[1:-1]} {old.split(chr(9))[1][1:-1]}->{rest.split(chr(9))[1][1:-1]}")
    return f"rows with one reading whose reading changed: {len(changed)}" + (f" ({', '.join(changed)})" if changed else "")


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
    apart = []
    for key, readings in rows.items():
        d = data(key)
        if len(key) != 1:
            continue
        simplified = [chr(t) for t in variant_targets(d, "kSimplifiedVariant") if chr(t) != key and chr(t) in rows]
        if not any(tgh_level(data(s)) in (1, 2) for s in simplified):
            continue
        forms += 1
        if any(set(readings) & set(rows[s]) for s in simplified):
            share += 1
        else:
            theirs = {r for s in simplified for r in rows[s]}
            why = "Unihan gives it none of their readings" if not theirs & unihan_readings(d) else "no room in the totals"
            apart.append(f"{key} {','.join(readings)} ({' '.join(s + ' ' + ','.join(rows[s]) for s in simplified)}: {why})")
        mandarin = d.get("kMandarin")
        with_mandarin += mandarin is None or table_alphabet(mandarin.split()[0]) in readings
    say(f"traditional forms of level 1-2 characters: {forms}; sharing a reading with the simplified form's row: "
        f"{share} ({100 * share / forms:.2f}%); holding kMandarin's first value: {with_mandarin} "
        f"({100 * with_mandarin / forms:.2f}%)")
    say(f"traditional forms of level 1-2 characters that share no reading with the simplified form's row: {len(apart)}"
        + (f" ({'; '.join(apart)})" if apart else ""))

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


