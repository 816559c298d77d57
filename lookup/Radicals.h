// Finding a character one cannot type by how it is written: the Kangxi
// radicals (部首) of the built-in table's characters, each row's radical (its
// number, 1 to 214), the form the character writes it in (氵 in 江, 月 in 胡,
// 讠 in 语) and the strokes beside it, from Unihan's kRSUnicode; and the
// components (部件) each character is built of, from cjk-decomp
// (tools/make_radicals.py).
#pragma once

#include "ReverseLookup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

struct CharacterRadical {
    int number = 0; // 1 to 214
    bool simplified = false; // the character takes the radical's simplified form (讠 of 言)
    int residual = 0; // the strokes beside the radical
    char32_t form = 0; // as the character writes it
};

// The radical of row `row` of the built-in table; nothing for a row that
// Unihan gives none.
std::optional<CharacterRadical> RadicalOfRow(std::size_t row);

// Radical `number`'s forms, its unified ideograph first (水, 氵, 氺), and
// the strokes of that ideograph.
std::vector<std::u16string_view> RadicalForms(int number);
int RadicalStrokes(int number);

// What a user may name a radical by: its number ("85"), any of its forms
// (水, 氵), or a code point of the radical blocks (⽔, ⺡). Each radical it
// names, with the form named where that form is another radical's main
// form too, or not the radical's own main form (月 names 74 whole and 130
// written 月): a row then belongs where it writes the radical so.
struct NamedRadical {
    int number = 0;
    char32_t onlyForm = 0; // 0: every row of the radical
};
std::vector<NamedRadical> FindRadicals(std::u16string_view name);

// The rows of the built-in table under the radicals `named`, with as many
// strokes beside the radical as `residual` allows (any where it is unset),
// ordered by those strokes, then as common characters first (the order of
// BuiltInCommonCharacters), then in table order.
std::vector<std::size_t> RowsUnderRadicals(
    const CharacterTable &table, const std::vector<NamedRadical> &named, std::optional<StrokeRange> residual);

// What the character of row `row` is built of, at any depth (想: 相, 木,
// 目, 心 and the strokes' shapes), each once; empty where the data has
// nothing.
std::u16string_view ComponentsOfRow(std::size_t row);

// True where `component` is part of some character of the built-in table.
bool IsComponent(char32_t component);

// The rows among `rows` whose characters are built of every one of
// `components`, in the order they had.
std::vector<std::size_t> RowsWithComponents(std::vector<std::size_t> rows, const std::u32string &components);

} // namespace travennic
