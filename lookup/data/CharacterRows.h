// The rows of lookup/data/characters.tsv, compiled in by the build: every
// row's UTF-16 units one after another, and where each row ends; the keys
// of lookup/data/common_characters.txt; each row's Kangxi stroke count
// from lookup/data/kangxi_strokes.tsv; and each row's radical, with the
// radicals' forms, from lookup/data/radicals.tsv and radical_forms.tsv.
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

// A row's Kangxi radical: its number (1 to 214; 0 where the row has none),
// whether the character takes the radical's simplified form, the strokes
// beside the radical, and the form the character writes it in.
struct RowRadical {
    std::uint8_t number;
    std::uint8_t simplified;
    std::int8_t residual;
    char32_t form;
};
std::span<const RowRadical> RowRadicals();

// For each radical 1 to 214 (index 0 is radical 1), its forms separated by
// commas, the unified ideograph first, a tab, then the code points of the
// radical blocks that stand for it, each line ended by a line feed.
std::u16string_view RadicalForms();
// The strokes of each radical's unified ideograph (index 0 is radical 1).
std::span<const std::uint8_t> RadicalStrokes();

// What each row's character is built of, from lookup/data/components.tsv:
// row i's components run from ComponentEnds()[i - 1] (0 for the first row)
// to ComponentEnds()[i] in Components(), with nothing between them.
std::u16string_view Components();
std::span<const std::uint32_t> ComponentEnds();

} // namespace travennic::data
