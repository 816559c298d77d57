/*
 * Gathers the distinct characters of a text that have a row of their own in the built-in table,
 * then joins them with stroke data. SheetCharacters works in three passes: the first fixes the
 * order and remembers each character's row, the second adds readings from context, and the third
 * fills the lists still empty from the rows. SheetEntries takes such a list by value and moves it
 * into the entries. The two parsers turn option names into enum values, and give nothing for an
 * unknown name.
 */
#include "SheetCharacters.h"

#include "CharacterLookup.h"
#include "RowFields.h"
#include "Utf8.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace travennic {

namespace {

// The table's row for `character` alone, or NoRow.
std::size_t RowOf(const CharacterIndex &index, char32_t character)
{
    std::u16string key;
    AppendUtf16(key, character);
    const std::size_t row = index.FindRow(CleanQuery(key));
    if (row == CharacterIndex::NoRow || RowKey(index.Table().RowView(row)) != key)
        return CharacterIndex::NoRow; // a near match, not this character's own row
    return row;
}

// Skips empty readings and repeats, keeping the order of first arrival. A character whose context
// readings are all empty keeps an empty list, which sends it to the fallback on its row.
void AddReading(std::vector<std::string> &readings, std::string reading)
{
    if (!reading.empty() && std::find(readings.begin(), readings.end(), reading) == readings.end())
        readings.push_back(std::move(reading));
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so each byte goes through
    // unsigned char first.
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::optional<PracticeSheetOptions::Grid> ParseSheetGrid(std::string_view name)
{
    const std::string lower = Lower(name);
    if (lower == "tian")
        return PracticeSheetOptions::Grid::Tian;
    if (lower == "mi")
        return PracticeSheetOptions::Grid::Mi;
    if (lower == "fang")
        return PracticeSheetOptions::Grid::Fang;
    return std::nullopt;
}

std::optional<PracticeSheetOptions::Paper> ParseSheetPaper(std::string_view name)
{
    const std::string lower = Lower(name);
    if (lower == "a4")
        return PracticeSheetOptions::Paper::A4;
    if (lower == "letter")
        return PracticeSheetOptions::Paper::Letter;
    return std::nullopt;
}

std::vector<SheetCharacter> SheetCharacters(std::u32string_view text, std::span<const std::string_view> inContext)
{
    const CharacterIndex &index = CharacterIndex::BuiltIn();
    std::vector<SheetCharacter> sheet;
    std::vector<std::size_t> rows;
    // Maps a character to its place in `sheet`. `rows` runs parallel to `sheet`: rows[i] belongs
    // to sheet[i].
    std::unordered_map<char32_t, std::size_t> where;
    for (const char32_t character : text) {
        if (where.contains(character))
            continue;
        const std::size_t row = RowOf(index, character);
        if (row == CharacterIndex::NoRow)
            continue;
        where.emplace(character, sheet.size());
        sheet.push_back({ character, RowStrokes(index.Table().RowView(row)), {} });
        rows.push_back(row);
    }
    // The shorter length sets the limit, so an empty `inContext` skips the loop. For the text ABA
    // with the readings x, y, z, A collects x and z, and B collects y.
    for (std::size_t i = 0; i < inContext.size() && i < text.size(); ++i) {
        const auto found = where.find(text[i]);
        if (found != where.end())
            AddReading(sheet[found->second].readings, std::string(inContext[i]));
    }
    // Where context gave nothing (no data file, or no reading of its own),
    // the row's readings.
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        if (!sheet[i].readings.empty())
            continue;
        for (const std::u16string_view reading : ParseRow(index.Table().RowView(rows[i])).readings) {
            std::string utf8;
            AppendUtf8(utf8, reading);
            AddReading(sheet[i].readings, std::move(utf8));
        }
    }
    return sheet;
}

std::vector<SheetEntry> SheetEntries(std::vector<SheetCharacter> characters, const StrokeOrderData *strokes)
{
    std::vector<SheetEntry> entries;
    entries.reserve(characters.size());
    for (SheetCharacter &character : characters) {
        // The readings move too, so `character` is spent after this line and the lookup uses
        // `entry`.
        SheetEntry entry { std::move(character), {} };
        if (strokes != nullptr
            && strokes->Find(entry.character.character, entry.strokes) != StrokeOrderData::Lookup::Found)
            entry.strokes.clear();
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace travennic
