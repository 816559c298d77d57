"""Rule 8: the order of the rows, and the order of the reverse look-ups
(common_characters.txt)."""

from collections import defaultdict

from table.spelling import collation_key
from table.unihan import pinlu_readings, tgh_level

# Rule 8: a radical group of more than SPLIT_GROUP_ROWS rows lists its
# characters known to at least WELL_ATTESTED sources before the others.
SPLIT_GROUP_ROWS = 17
WELL_ATTESTED = 5


class RowOrder:
    """Rule 8, for TableBuilder."""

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


