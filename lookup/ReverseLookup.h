// Looking characters up the other way round, by what their rows say: by
// stroke count, and by whatever else a caller checks in a row (the readings:
// reading/ReadingSearch.h). Answers are row numbers, in table order or most
// common first.
#pragma once

#include "CharacterTable.h"

#include <cstddef>
#include <functional>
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

// Every row whose stroke count lies in `strokes` (any count where it is
// unset) and that `accepts` takes (every one where it is empty), in table
// order.
std::vector<std::size_t> RowsWithStrokes(const CharacterTable &table, std::optional<StrokeRange> strokes,
    const std::function<bool(std::u16string_view row)> &accepts = {});

// The keys that a look-up lists first, most common first (the 2013 standard
// list's level, then how often running text uses them), each followed by a
// line feed: the list compiled into the program.
std::u16string_view BuiltInCommonCharacters();

// Reorders `rows` of `table`: rows whose key is in `common` (keys each
// followed by a line feed, as BuiltInCommonCharacters gives them) first, in
// that list's order; the others after them, in the order they had.
void SortMostCommonFirst(const CharacterTable &table, std::vector<std::size_t> &rows, std::u16string_view common);

} // namespace travennic
