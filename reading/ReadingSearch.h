// Characters by their readings: the rows with a reading, with a stroke count
// too where one is asked for.
#pragma once

#include "CharacterTable.h"
#include "Pinyin.h"
#include "ReverseLookup.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace travennic {

struct ReverseQuery {
    std::optional<Syllable> reading; // a reading item that is this syllable
    std::optional<StrokeRange> strokes; // a stroke count in this range
    StrokeCounting counting = StrokeCounting::Table; // of `strokes`
};

// Every row that satisfies all the query's conditions, in table order.
std::vector<std::size_t> FindRows(const CharacterTable &table, const ReverseQuery &query);

// True when some reading of the table, or a syllable of one, has these
// letters, in any tone.
bool TableHasSyllable(const CharacterTable &table, const std::u16string &letters);

} // namespace travennic
