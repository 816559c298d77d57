// The rows of lookup/data/characters.tsv, compiled in by the build: every
// row's UTF-16 units one after another, and where each row ends; the keys
// of lookup/data/common_characters.txt; and each row's Kangxi stroke count
// from lookup/data/kangxi_strokes.tsv.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace travennic::data {

// All rows, with nothing between them.
std::u16string_view TableText();

// Row i runs from RowEnds()[i - 1] (0 for the first row) to RowEnds()[i].
std::span<const std::uint32_t> RowEnds();

// The keys that the look-ups by reading and by stroke count list first, most
// common first, each followed by a line feed.
std::u16string_view CommonCharacters();

// Each row's stroke count by the Kangxi dictionary's convention, 0 where it
// has none.
std::span<const std::uint8_t> KangxiStrokes();

} // namespace travennic::data
