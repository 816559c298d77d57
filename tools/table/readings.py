"""Rule 6, a to e: the order in which further readings compete for what the
table's fixed totals leave."""

from collections import defaultdict

from table.rates import MET_RATE, NOW_AND_THEN_RATE, reading_rate
from table.spelling import row_text, sort_readings, units
from table.totals import MAX_ROW_UNITS, RESERVED_UNITS, TARGET_POLYPHONIC, TARGET_UNITS, Budget

PINLU_COVERAGE = 0.996  # share of kHanyuPinlu's tokens the readings cover
# The groups in which further readings compete for the table's totals
# (rule 6): met in running text, most first; given only by running text;
# met now and then, most first; met rarely or in no text counted.
MET, RUNNING_TEXT_ONLY, NOW_AND_THEN, UNMET = range(4)


class ReadingRules:
    """Rule 6 a to e, for TableBuilder."""

    def add(self, cand, readings, budget=None):
        """Adds those of `readings` the row lacks, as far as the row's length
        (and the budget, where one is given) allows; says whether it added
        any."""
        added = False
        for reading in readings:
            if reading in cand.readings:
                continue
            gain = units("," + reading)
            if units(row_text(cand)) + gain > MAX_ROW_UNITS:
                continue
            if budget and not budget.spend(gain, len(cand.readings) == 1):
                continue
            cand.readings = sort_readings(cand.readings + [reading])
            added = True
        return added

    def add_readings(self, rows):
        free = sorted((c for c in rows if not c.pinned), key=self.commonness)
        # Every further reading competes for what is left of the table's
        # rows with several readings and of its units, keeping back enough
        # for rule f to end on the exact figures: most met in running text
        # first, then the rest in the order of rules a to e.
        gains = sorted(units("," + ",".join(c.extra)) for c in self.rare_pool(rows))
        budget = Budget(
            TARGET_POLYPHONIC - sum(len(c.readings) > 1 for c in rows),
            TARGET_UNITS - sum(units(row_text(c)) for c in rows),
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
        #    of the standard list's levels 1 and 2, most common first; the
        #    one traditional form of such a character (rule 5) is offered
        #    its own first reading right after the character, where the
        #    dictionary gives the character that reading too (馴 xún as 驯).
        by_index = sorted((c for c in free if c.level), key=lambda c: (c.index, -c.frequency))
        forms = sorted(
            (c for c in free if c.simplified),
            key=lambda c: (-c.frequency, min(self.commonness(s) for s in c.simplified)),
        )
        alike = defaultdict(list)
        for form in forms:
            if self.only_traditional_form(form):
                alike[form.simplified[0].key].append(form)
        dictionary, alongside = [], set()
        for cand in (c for c in by_index if c.level <= 2):
            for reading in cand.dictionary:
                dictionary.append((cand, reading))
                for form in alike[cand.key]:
                    if reading in form.former:
                        dictionary.append((form, reading))
                        alongside.add((form.key, reading))
        stages.append(dictionary)
        # d. Traditional and variant forms, in the order of the commonness
        #    of the characters they stand for: first the reading of that
        #    character where Unihan gives the form only another (査 chá as
        #    查), then the further readings they share, then the form's own
        #    first reading where that of the character came first (閡 ài).
        stages.append(
            [(c, r) for c in forms for r in c.today]
            + [(c, r) for c in forms for r in c.traditional_extra]
            + [(c, r) for c in forms for r in c.former if (c.key, r) not in alongside]
        )
        # e. Every kXHC1983 reading for the standard list's level 3, most
        #    common first.
        stages.append([(c, r) for c in by_index if c.level == 3 for r in c.dictionary])
        for stage, offered in enumerate(stages):
            for order, (cand, reading) in enumerate(offered):
                rate = reading_rate(cand, reading)
                own = dict(cand.pinlu).get(reading, 0)
                if rate >= MET_RATE:
                    yield (MET, -rate, stage, order), cand, reading, rate
                elif own and reading not in cand.listed:
                    yield (RUNNING_TEXT_ONLY, -own / units("," + reading), stage, order), cand, reading, own
                elif rate >= NOW_AND_THEN_RATE:
                    yield (NOW_AND_THEN, -rate, stage, order), cand, reading, rate
                else:
                    yield (UNMET, stage, -rate, order), cand, reading, rate

