// The built-in character table: one text row per character, in the form
//     "KEY"<TAB>STROKES<TAB>"READING,READING,..."
// The table is read row by row; nothing here parses a row into fields.
#pragma once

#include <cstddef>
#include <cstdint>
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

    // A table over rows held elsewhere (the compiled-in data outlives it):
    // the rows one after another in `text`, row i ending at rowEnds[i].
    CharacterTable(std::u16string_view text, std::span<const std::uint32_t> rowEnds);

    // A table over the lines of a text, split the way a multi-line text box
    // splits them: CR LF, LF and CR each end a line, and an empty last line
    // (a final line break) is no row.
    static CharacterTable FromText(std::u16string_view text);

    // The table compiled into the program.
    static const CharacterTable &BuiltIn();

    std::size_t Count() const { return rowEnds_.size(); }

    // Row `i` (0-based, i < Count()), cut to RowBufferUnits.
    std::u16string Row(std::size_t i) const { return std::u16string(RowView(i)); }
    std::u16string_view RowView(std::size_t i) const;

private:
    struct OwnedRows {
        std::u16string text;
        std::vector<std::uint32_t> rowEnds;
    };
    explicit CharacterTable(std::shared_ptr<const OwnedRows> owned);

    std::shared_ptr<const OwnedRows> owned_; // the rows of FromText; copies share them
    std::u16string_view text_;
    std::span<const std::uint32_t> rowEnds_;
};

} // namespace travennic
