/*
 * Searches the character table by reading, taking each row's readings apart at the commas and
 * testing items with ReadingIsSyllable. FindRows hands that test to RowsWithStrokes as a row
 * filter, next to the stroke condition.
 */
#include "ReadingSearch.h"

#include "RowFields.h"

namespace travennic {

std::vector<std::size_t> FindRows(const CharacterTable &table, const ReverseQuery &query)
{
    if (!query.reading)
        return RowsWithStrokes(table, query.strokes, {}, query.counting);
    const Syllable &wanted = *query.reading;
    return RowsWithStrokes(
        table, query.strokes,
        [&wanted](std::u16string_view row) {
            return AnyPart(RowReadings(row), u',',
                [&](std::u16string_view reading) { return ReadingIsSyllable(reading, wanted); });
        },
        query.counting);
}

bool TableHasSyllable(const CharacterTable &table, const std::u16string &letters)
{
    // Tone 0 makes ReadingIsSyllable compare the letters only.
    const Syllable anyTone { letters, 0 };
    const auto isWanted = [&](std::u16string_view syllable) { return ReadingIsSyllable(syllable, anyTone); };
    for (std::size_t i = 0; i < table.Count(); ++i) {
        // Items are split again at spaces, so "guo" is found inside "zhōng guó"; FindRows matches
        // whole items only.
        if (AnyPart(RowReadings(table.RowView(i)), u',',
                [&](std::u16string_view reading) { return AnyPart(reading, u' ', isWanted); }))
            return true;
    }
    return false;
}

} // namespace travennic
