// Looking characters up the other way round: by reading, by stroke count,
// or by both. Answers are row numbers in table order.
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

// True when some reading of the table, or a syllable of one, has these
// letters, in any tone.
bool TableHasSyllable(const CharacterTable &table, const std::u16string &letters);

} // namespace travennic
