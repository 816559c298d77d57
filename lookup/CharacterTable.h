// The built-in character table: one text row per character, in the form
//     "KEY"<TAB>STROKES<TAB>"READING,READING,..."
// The table is read row by row; nothing here parses a row into fields.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

class CharacterTable
{
public:
    // A row is read through a buffer of this many UTF-16 units; a longer row
    // comes back cut to this length.
    static constexpr std::size_t RowBufferUnits = 4096;

    // A table over rows held elsewhere (the compiled-in data outlives it).
    explicit CharacterTable(std::span<const std::u16string_view> rows);

    // A table over the lines of a text, split the way a multi-line text box
    // splits them: CR LF, LF and CR each end a line, and an empty last line
    // (a final line break) is no row.
    static CharacterTable FromText(std::u16string text);

    // The table compiled into the program.
    static const CharacterTable &BuiltIn();

    std::size_t Count() const { return rows_.size(); }

    // Row `i` (0-based, i < Count()), cut to RowBufferUnits.
    std::u16string Row(std::size_t i) const { return std::u16string(RowView(i)); }
    std::u16string_view RowView(std::size_t i) const;

private:
    CharacterTable() = default;

    std::shared_ptr<const std::u16string> text_; // owns the rows of FromText
    std::vector<std::u16string_view> rows_;
};

} // namespace travennic
