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

// How strokes are counted: as the table counts them, or as the Kangxi
// dictionary's convention for choosing names does (KangxiStrokes).
enum class StrokeCounting { Table, Kangxi };

// The stroke count of row `row` of the built-in table by the Kangxi
// dictionary's convention used in choosing names: the traditional form, its
// radical by the radical's full form (江 7, 鄭 19, and 郑 19 through 鄭), the
// numerals by value; 0 where the row has none. tools/make_kangxi_strokes.py
// makes them.
int KangxiStrokes(std::size_t row);

// Every row whose stroke count, counted as `counting` says (Kangxi: the
// built-in table's), lies in `strokes` (any count where it is unset) and
// that `accepts` takes (every one where it is empty), in table order.
std::vector<std::size_t> RowsWithStrokes(const CharacterTable &table, std::optional<StrokeRange> strokes,
    const std::function<bool(std::u16string_view row)> &accepts = {}, StrokeCounting counting = StrokeCounting::Table);

// The keys that a look-up lists first, most common first (the 2013 standard
// list's level, then how often running text uses them), each followed by a
// line feed: the list compiled into the program.
std::u16string_view BuiltInCommonCharacters();

// Reorders `rows` of `table`: rows whose key is in `common` (keys each
// followed by a line feed, as BuiltInCommonCharacters gives them) first, in
// that list's order; the others after them, in the order they had.
void SortMostCommonFirst(const CharacterTable &table, std::vector<std::size_t> &rows, std::u16string_view common);

} // namespace travennic
