// The rows of lookup/data/characters.tsv, compiled in by the build: every
// row's UTF-16 units one after another, and where each row ends; and the
// keys of lookup/data/common_characters.txt.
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

} // namespace travennic::data
