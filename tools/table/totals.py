"""The table's fixed figures: the check of every one of them, and rule 6f,
which brings the table to its exact number of rows with several readings
and of units."""

import sys

from table.spelling import row_text, sort_readings, units

TARGET_URO = 20766  # two-unit key counted by its first unit
TARGET_COMPAT = 16
TARGET_PUA = 41
TARGET_ONE_DIGIT = 5066
TARGET_POLYPHONIC = 1167
TARGET_UNITS = 252121
TARGET_RUNS = 356
MAX_ROW_UNITS = 28  # the row of 和, with its six readings
# Held back for rule 6f, whose rare readings bring the table to its exact
# number of rows with several readings and of units: rows, and units
# beyond what its cheapest rows take, so that it can choose among them.
RESERVED_ROWS = 5
RESERVED_UNITS = 2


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



class TotalRules:
    """Rule 6f, for TableBuilder."""

    def rare_readings(self, rows):
        """f. Rare characters' further kHanyuPinyin readings, best attested
        first, to the table's number of rows with several readings and its
        exact length."""
        polyphonic = sum(len(c.readings) > 1 for c in rows)
        needed = TARGET_POLYPHONIC - polyphonic
        pool = self.rare_pool(rows)
        if needed < 0 or needed > len(pool):
            sys.exit(f"cannot reach {TARGET_POLYPHONIC} polyphonic rows (have {polyphonic})")
        gains = [units("," + ",".join(c.extra)) for c in pool]
        left = TARGET_UNITS - sum(units(row_text(c)) for c in rows)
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
        return units(row_text(cand)) + units("," + ",".join(cand.extra)) <= MAX_ROW_UNITS

    @staticmethod
    def reachable(total, picks, gains):
        """Whether `picks` of `gains` can add up to `total` (near enough: the gains are small)."""
        if picks == 0:
            return total == 0
        if picks == 1:
            return total in gains
        ordered = sorted(gains)
        return sum(ordered[:picks]) <= total <= sum(ordered[-picks:])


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
        "units": (sum(units(line) for line in lines), TARGET_UNITS),
        "row length": (
            (min(map(units, lines)), max(map(units, lines))),
            (9, 28),
        ),
        "runs": (runs(strokes), TARGET_RUNS),
    }
    return [f"{name}: {got} (want {want})" for name, (got, want) in facts.items() if got != want]


