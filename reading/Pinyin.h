// Pinyin readings in the three styles the command-line tool offers, and the
// syllables a user types to look characters up by reading.
//
// The table writes tones as marks on the vowels ("zhōng"), a reading without
// a mark has the neutral tone, and a few readings use "ɑ" and "ɡ" for a and g.
// With tone numbers every syllable ends in its tone, 1 to 4, or 5 for the
// neutral tone ("zhong1", "de5"), and ü is written "v" ("lv4"), as pinyin is
// typed on a keyboard; without tones the digit is left off ("zhong", "lv").
// Both of those are plain ASCII. Zhuyin writes each syllable in the
// phonetic script of Taiwan's schools (中 ㄓㄨㄥ, 的 ˙ㄉㄜ; Zhuyin.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace travennic {

enum class ToneStyle { Marks, Numbers, None, Zhuyin };

// One syllable reduced to its letters and its tone. `letters` is in lower
// case with "ü" for ü; `tone` is 1 to 4, 5 for the neutral tone, or 0 where a
// typed syllable left the tone open.
struct Syllable {
    std::u16string letters;
    int tone = 0;
    bool operator==(const Syllable &) const = default;
};

// A reading item of the table in `style`: each syllable (they are separated
// by spaces) is converted on its own. Marks give the item as it is.
std::u16string FormatReading(std::u16string_view reading, ToneStyle style);

// The letters and tone of one syllable as the table writes it.
Syllable TableSyllable(std::u16string_view syllable);

// The tone of a syllable as a line shows it, with tone marks, tone numbers
// or zhuyin's marks: 1 to 4, or 5 for the neutral tone.
int ToneOfShownSyllable(std::u16string_view syllable);

// A syllable as a user types it: with a tone mark ("zhōng"), a tone number
// ("zhong1", 5 for the neutral tone) or no tone ("zhong"), in either case, ü
// as "ü", "v" or "u:"; or in zhuyin ("ㄓㄨㄥ", the first tone, or "ㄓㄨㄥˋ").
// Nothing when it is not of that form.
std::optional<Syllable> ParseTypedSyllable(std::string_view utf8);

// True when the table's reading item is the single syllable `wanted`: the
// same letters, and the same tone unless `wanted` leaves it open. Makes no
// copies, so scanning every reading of the table stays cheap.
bool ReadingIsSyllable(std::u16string_view reading, const Syllable &wanted);

// The item of a row's comma-separated `readings` that is `syllable` (tone
// marks, as the table writes them): the same letters and tone, whichever way
// the table writes a and g. A view into `readings`; a null view when no item
// is.
std::u16string_view FindReading(std::u16string_view readings, std::u16string_view syllable);

inline bool ReadingsInclude(std::u16string_view readings, std::u16string_view syllable)
{
    return FindReading(readings, syllable).data() != nullptr;
}

} // namespace travennic
