"""How often readers meet a reading (rule 6): kHanyuPinlu's tokens and the
frequency of the words that use it (tools/data/reading_frequency.tsv, made
by make_reading_frequency.py from a word list with readings)."""

from collections import defaultdict

from table.spelling import table_alphabet, toneless

PINLU_MILLIONS = 2.19  # kHanyuPinlu counts readings in 2.19 million tokens of text
# A reading met at least MET_RATE times per million characters (a few
# times in a book) comes before the neutral tones of running text, and one
# met at least NOW_AND_THEN_RATE times before every reading met less often or
# not at all; below that, readings with a measured rate come first within
# the rule that offers them. NOW_AND_THEN_RATE is the lowest line at which
# the totals still hold every row the tests quote and 99% of the 1983
# dictionary's readings for levels 1-2 of the standard list.
MET_RATE = 14
NOW_AND_THEN_RATE = 8


def load_word_rates(path):
    """{character: {reading: per million}} from reading_frequency.tsv."""
    rates = defaultdict(dict)
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            character, reading, rate = line.rstrip("\n").split("\t")
            rates[character][table_alphabet(reading)] = float(rate)
    return rates


def reading_rate(cand, reading):
    """How often readers meet the reading of the character, per million
    characters of text, where a dictionary of Unihan (kHanyuPinyin,
    kXHC1983, kTGHZ2013, kMandarin) gives the character that reading, or
    kHanyuPinlu does with a tone (沒 mò; the neutral tone of a word, 老婆
    lǎopo, is no reading a dictionary lists for the character, and
    competes only as rule 6 says): the larger of two estimates,
    kHanyuPinlu's tokens and
    the frequency of the words that use the reading
    (reading_frequency.tsv); 0 where neither measures it. A traditional form, and a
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
    return max(tokens / PINLU_MILLIONS, words)

