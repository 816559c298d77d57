/*
 * Reduces pinyin to plain lower-case letters plus a tone number, and formats, parses and compares
 * readings through that form. The work rests on SplitLetter, which turns one UTF-16 unit into one
 * base letter and a tone, so a syllable and its letters have the same length and the same
 * positions. Stored text goes through TableSyllable, where no mark means tone 5; typed text goes
 * through ParseTypedSyllable, where no mark means tone 0, and ReadingIsSyllable takes that 0 as
 * matching every tone. No state is kept between calls.
 */
#include "Pinyin.h"

#include "Utf8.h"
#include "Zhuyin.h"

#include <algorithm>

namespace travennic {

namespace {

constexpr char16_t kUmlautU = u'ü';

// A letter of the table with its tone mark taken off.
struct Letter {
    char16_t base = 0; // lower case; 0 for a unit that is no pinyin letter
    int tone = 0; // 1 to 4 where the unit carries a mark
};

// Folds case, the letter variants ɑ and ɡ, and the tone mark in one step: Ě gives e with tone 3.
// Plain letters are tested first, so the table of marked letters is scanned only for units that
// none of the tests above it took. A space, digit or other unknown unit gives base 0, which
// callers must test for.
Letter SplitLetter(char16_t unit)
{
    struct Marked {
        char16_t unit;
        char16_t base;
        int tone;
    };
    static constexpr Marked kMarked[] = {
        { u'ā', u'a', 1 },
        { u'á', u'a', 2 },
        { u'ǎ', u'a', 3 },
        { u'à', u'a', 4 },
        { u'ē', u'e', 1 },
        { u'é', u'e', 2 },
        { u'ě', u'e', 3 },
        { u'è', u'e', 4 },
        { u'ī', u'i', 1 },
        { u'í', u'i', 2 },
        { u'ǐ', u'i', 3 },
        { u'ì', u'i', 4 },
        { u'ō', u'o', 1 },
        { u'ó', u'o', 2 },
        { u'ǒ', u'o', 3 },
        { u'ò', u'o', 4 },
        { u'ū', u'u', 1 },
        { u'ú', u'u', 2 },
        { u'ǔ', u'u', 3 },
        { u'ù', u'u', 4 },
        { u'ǖ', kUmlautU, 1 },
        { u'ǘ', kUmlautU, 2 },
        { u'ǚ', kUmlautU, 3 },
        { u'ǜ', kUmlautU, 4 },
        { u'ḿ', u'm', 2 },
        { u'ń', u'n', 2 },
        { u'ň', u'n', 3 },
        { u'ǹ', u'n', 4 },
        { u'Ā', u'a', 1 },
        { u'Á', u'a', 2 },
        { u'Ǎ', u'a', 3 },
        { u'À', u'a', 4 },
        { u'Ē', u'e', 1 },
        { u'É', u'e', 2 },
        { u'Ě', u'e', 3 },
        { u'È', u'e', 4 },
        { u'Ō', u'o', 1 },
        { u'Ó', u'o', 2 },
        { u'Ǒ', u'o', 3 },
        { u'Ò', u'o', 4 },
    };
    if (unit >= u'a' && unit <= u'z')
        return { unit, 0 };
    if (unit >= u'A' && unit <= u'Z')
        return { static_cast<char16_t>(unit - u'A' + u'a'), 0 };
    if (unit == kUmlautU || unit == u'Ü')
        return { kUmlautU, 0 };
    if (unit == u'ɑ')
        return { u'a', 0 };
    if (unit == u'ɡ')
        return { u'g', 0 };
    for (const Marked &marked : kMarked) {
        if (marked.unit == unit)
            return { marked.base, marked.tone };
    }
    return {};
}

// Calls `syllable` for each space-separated part of a reading item.
template<typename Visit> void ForEachSyllable(std::u16string_view reading, Visit syllable)
{
    // The callback also learns whether a space followed, so the caller can put back exactly the
    // spaces it read. An empty reading still makes one call, with an empty part.
    for (;;) {
        const std::size_t space = reading.find(u' ');
        syllable(reading.substr(0, space), space != std::u16string_view::npos);
        if (space == std::u16string_view::npos)
            return;
        reading.remove_prefix(space + 1);
    }
}

} // namespace

// Keeps one output unit for each input unit, copying a unit that is no pinyin letter unchanged;
// FormatReading indexes both strings together and depends on this.
Syllable TableSyllable(std::u16string_view syllable)
{
    Syllable result;
    for (const char16_t unit : syllable) {
        const Letter letter = SplitLetter(unit);
        result.letters.push_back(letter.base != 0 ? letter.base : unit);
        if (letter.tone != 0)
            result.tone = letter.tone;
    }
    // Tone 0 is reserved for a typed syllable with its tone left open, so an unmarked table
    // syllable must become 5.
    if (result.tone == 0)
        result.tone = 5;
    return result;
}

std::u16string FormatReading(std::u16string_view reading, ToneStyle style)
{
    if (style == ToneStyle::Marks)
        return std::u16string(reading);
    std::u16string out;
    // Each part is converted and its space written back: with Numbers "zhōng guó" becomes "zhong1
    // guo2", with None "zhong guo".
    ForEachSyllable(reading, [&](std::u16string_view part, bool spaceFollows) {
        if (part.empty()) {
            // nothing between two spaces
        } else if (style == ToneStyle::Zhuyin) {
            const std::u16string zhuyin = ZhuyinSyllable(TableSyllable(part));
            out += zhuyin.empty() ? part : zhuyin; // what is no syllable stays as the table has it
        } else {
            const Syllable syllable = TableSyllable(part);
            for (std::size_t i = 0; i < part.size(); ++i) {
                // The case of the table is kept ("Xū" stays a name).
                char16_t letter = syllable.letters[i];
                if (part[i] >= u'A' && part[i] <= u'Z')
                    letter = part[i];
                out.push_back(letter == kUmlautU ? u'v' : letter);
            }
            if (style == ToneStyle::Numbers)
                out.push_back(static_cast<char16_t>(u'0' + syllable.tone));
        }
        if (spaceFollows)
            out.push_back(u' ');
    });
    return out;
}

std::optional<Syllable> ParseTypedSyllable(std::string_view utf8)
{
    bool ok = true;
    const std::u16string typed = Utf8ToUtf16(utf8, &ok);
    if (!ok || typed.empty())
        return std::nullopt;
    // Zhuyin has to branch off before the loop below, which refuses any unit SplitLetter does not
    // know.
    if (LooksLikeZhuyin(typed))
        return ParseZhuyinSyllable(typed);
    Syllable result;
    std::size_t end = typed.size();
    // Only a last digit counts as the tone. "zhong7" is refused here, and a digit further in is
    // refused by the loop as no letter.
    if (typed.back() >= u'0' && typed.back() <= u'9') {
        result.tone = typed.back() - u'0';
        if (result.tone < 1 || result.tone > 5)
            return std::nullopt;
        --end;
    }
    for (std::size_t i = 0; i < end; ++i) {
        const char16_t unit = typed[i];
        // "lu:4" gives the letters lü and tone 4: the colon is skipped along with its u, and the
        // bound `end` keeps the tone digit out of the lookahead.
        if ((unit == u'u' || unit == u'U') && i + 1 < end && typed[i + 1] == u':') {
            result.letters.push_back(kUmlautU);
            ++i;
            continue;
        }
        // SplitLetter has already lowered the case, so V becomes ü as v does.
        Letter letter = SplitLetter(unit);
        if (letter.base == u'v')
            letter.base = kUmlautU;
        if (letter.base == 0)
            return std::nullopt;
        // A mark may repeat the number but not contradict it: "zhōng1" passes, "zhōng5" does not.
        if (letter.tone != 0) {
            if (result.tone != 0 && result.tone != letter.tone)
                return std::nullopt; // two marks, or a mark and another number
            result.tone = letter.tone;
        }
        result.letters.push_back(letter.base);
    }
    // A lone tone digit such as "4" ends up here.
    if (result.letters.empty())
        return std::nullopt;
    return result;
}

bool ReadingIsSyllable(std::u16string_view reading, const Syllable &wanted)
{
    // Comparing lengths first is sound because a marked vowel is one unit, just like its base
    // letter.
    if (reading.size() != wanted.letters.size())
        return false;
    int tone = 5;
    for (std::size_t i = 0; i < reading.size(); ++i) {
        const Letter letter = SplitLetter(reading[i]);
        // An item of several syllables fails here at the latest, since its space has base 0.
        if (letter.base != wanted.letters[i])
            return false;
        if (letter.tone != 0)
            tone = letter.tone;
    }
    return wanted.tone == 0 || wanted.tone == tone;
}

std::u16string_view FindReading(std::u16string_view readings, std::u16string_view syllable)
{
    // Nearly always the item is written as the syllable is: compared as text
    // first, without making anything.
    for (std::u16string_view rest = readings;;) {
        // Clamping to the size lets the last item, which has no comma after it, go through the
        // same code.
        const std::size_t comma = std::min(rest.find(u','), rest.size());
        if (rest.substr(0, comma) == syllable)
            return rest.substr(0, comma);
        if (comma == rest.size())
            break;
        rest.remove_prefix(comma + 1);
    }
    // The second pass compares letters and tone, so "ɡē" is found for "gē", and a difference in
    // case is ignored too. `wanted` is made once, but each item makes a Syllable of its own, hence
    // the text pass first.
    const Syllable wanted = TableSyllable(syllable);
    for (std::u16string_view rest = readings;;) {
        const std::size_t comma = std::min(rest.find(u','), rest.size());
        if (TableSyllable(rest.substr(0, comma)) == wanted)
            return rest.substr(0, comma);
        if (comma == rest.size())
            break;
        rest.remove_prefix(comma + 1);
    }
    return {};
}

int ToneOfShownSyllable(std::u16string_view syllable)
{
    // Zhuyin: the tone's mark after the syllable, the neutral tone's before
    // it, none for the first tone.
    static constexpr std::u16string_view kZhuyinMarks = u"ˉˊˇˋ˙";
    const bool zhuyin = !syllable.empty() && syllable[0] >= 0x3100 && syllable[0] <= 0x312F;
    if (zhuyin || (!syllable.empty() && syllable[0] == u'˙')) {
        if (syllable[0] == u'˙')
            return 5;
        const std::size_t mark = kZhuyinMarks.find(syllable.back());
        // The index in kZhuyinMarks plus one is the tone: ˇ is at 2 and gives 3. A last unit that
        // is no mark means the first tone.
        return mark == std::u16string_view::npos || mark == 0 ? 1 : static_cast<int>(mark) + 1;
    }
    if (!syllable.empty() && syllable.back() >= u'1' && syllable.back() <= u'5')
        return syllable.back() - u'0';
    // A syllable shown without any tone, such as "zhong", comes out as 5.
    const int tone = TableSyllable(syllable).tone;
    return tone >= 1 && tone <= 5 ? tone : 5;
}

} // namespace travennic
