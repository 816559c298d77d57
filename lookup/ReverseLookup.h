// Looking characters up the other way round: by reading, by stroke count,
// or by both. Answers are row numbers, in table order or most common first.
#pragma once

#include "CharacterTable.h"
#include "Pinyin.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace travennic {

struct StrokeRange {
    int min = 0;
    int max = 0;
};

// "N" or "N-M" (N <= M), in decimal; nothing for any other text.
std::optional<StrokeRange> ParseStrokeRange(std::string_view text);

// The smallest and largest stroke counts of the table.
StrokeRange TableStrokeRange(const CharacterTable &table);

struct ReverseQuery {
    std::optional<Syllable> reading; // a reading item that is this syllable
    std::optional<StrokeRange> strokes; // a stroke count in this range
};

// Every row that satisfies all the query's conditions, in table order.
std::vector<std::size_t> FindRows(const CharacterTable &table, const ReverseQuery &query);

// The keys that a look-up lists first, most common first (the 2013 standard
// list's level, then how often running text uses them), each followed by a
// line feed: the list compiled into the program.
std::u16string_view BuiltInCommonCharacters();

// Reorders `rows` of `table`: rows whose key is in `common` (keys each
// followed by a line feed, as BuiltInCommonCharacters gives them) first, in
// that list's order; the others after them, in the order they had.
void SortMostCommonFirst(const CharacterTable &table, std::vector<std::size_t> &rows, std::u16string_view common);

// True when some reading of the table, or a syllable of one, has these
// letters, in any tone.
bool TableHasSyllable(const CharacterTable &table, const std::u16string &letters);

} // namespace travennic
