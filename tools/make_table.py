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

Where each rule lives (tools/table/):

    unihan.py      the Unihan fields, GB 18030's private-use codes, the
                   override list
    spelling.py    how readings are spelled and sorted (6, 7), row units
    characters.py  which characters, their strokes and first readings (1-4)
    forms.py       traditional and variant forms (5)
    rates.py       how often readers meet a reading (6)
    readings.py    the order in which further readings compete (6a-e)
    totals.py      the fixed figures and rule 6f, which ends on them
    order.py       the order of the rows (8) and of the reverse look-ups
    report.py      --report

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
   simplified form does; where it names several, as the most common of
   them. Its first reading is that character's reading today (rule 4)
   where Unihan gives the form that reading too (閡 hé as 阂, not the
   older ài of kMandarin; 鉻 gè as 铬), else kMandarin's (else the first it
   shares). The one traditional form of a simplified character (剝 of 剥;
   跡 of 迹, which traditional text also writes, as a variant of 跡; not 瞭
   of 了, which stays 了 in 了解) has that character's readings as its own,
   where Unihan omits them (剝 bāo). Its further readings are those of the
   simplified form's (rules 4 and 6a) that Unihan also gives the
   traditional form (kHanyuPinyin, kMandarin, kXHC1983, kHanyuPinlu,
   kTGHZ2013), and kMandarin's first where another came first (馴 xún
   after xùn): a form that shares one is the traditional form of only
   part of a merged character (僕 pú of 仆 pū, pú), and gains nothing
   more. Its own readings that the simplified form lacks (archaic ones,
   like 闖 chèn) come only in 6f. A character of the standard list that
   is also a traditional form keeps its own readings and gains those it
   shares (乾 qián, and gān as 干).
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
   The order, in four groups:
   - readings met at least MET_RATE (14) times per million characters,
     a few times in a book, most met first (樂 yuè, 會 kuài, 強 qiǎng);
   - readings that running text gives but no dictionary does (neutral
     tones: 们 men, 子 zi), those that cover the most kHanyuPinlu tokens for
     their units first, until the rows cover 99.6% of its tokens;
   - readings met at least NOW_AND_THEN_RATE (8) times per million, most
     met first (暈 yùn, 綉 xiù, 纖 qiàn): the lowest line at which the totals still
     hold every row the tests quote and 99% of kXHC1983's readings for
     levels 1-2 (with every measured rate here, they would hold 97.65% and
     give up 侗 tóng, tǒng, 俞 shù, 裳 cháng);
   - every other reading, in the order of the rules that offer them, and
     within each rule those with a measured rate first, most met first
     (賈 gǔ, 鵠 hú), then the others:
     a. for the standard list's characters, most common first, every
        reading two of kXHC1983, kTGHZ2013 and kHanyuPinlu give;
     b. kHanyuPinlu's readings;
     c. for levels 1 and 2 of the standard list, every reading the
        modern standard dictionary of 1983 gives (kXHC1983), most common
        first (by kTGH number): 乘 shèng, 仡 yì, 剡 yǎn; the one
        traditional form of such a character is offered its kMandarin
        reading right after the character, where this dictionary gives
        the character that reading too (馴 xún, as 驯 xún);
     d. for traditional and variant forms (rule 5), by the commonness of
        the character they stand for: first the reading today of that
        character where Unihan gives a variant only another (査 chá as
        查), then the further readings they share with it, then their
        kMandarin reading where another came first;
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
simplified form's row and hold kMandarin's first value, and those that share
none, each with why (Unihan gives it none of their readings, or the totals
had no room), and how many rows with several readings lie outside the
standard list; beside them, the rows with one reading whose reading changed
against the table it replaces. --report-on TABLE prints the same for an
existing table.
"""

import argparse
import os
import sys

from table.characters import CharacterRules
from table.forms import FormRules
from table.order import RowOrder, common_order
from table.rates import load_word_rates
from table.readings import ReadingRules
from table.report import changed_rows, report
from table.spelling import row_text
from table.totals import TotalRules, check
from table.unihan import load_equivalents, load_overrides, load_unihan

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)


class TableBuilder(CharacterRules, FormRules, ReadingRules, TotalRules, RowOrder):
    """The rules in the order they apply; each concern lives in its module."""

    def __init__(self, unihan, equivalents, overrides, word_rates):
        self.f = unihan
        self.equivalents = equivalents
        self.word_rates = word_rates
        self.rows, self.radicals, self.leads, self.first, self.last = overrides

    def build(self):
        rows = self.select()
        self.traditional_forms(rows)
        self.add_readings(rows)
        return [row_text(c) for c in self.order(rows)]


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
        if os.path.exists(args.out) and os.path.getsize(args.out):
            with open(args.out, encoding="utf-8") as table:
                replaced = table.read().splitlines()
            before = report(replaced, unihan)
            print(changed_rows(replaced, lines), file=sys.stderr)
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
