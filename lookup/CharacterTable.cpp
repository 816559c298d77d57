#include "CharacterTable.h"

#include "data/CharacterRows.h"

#include <stdexcept>

namespace travennic {

CharacterTable::CharacterTable(std::span<const std::u16string_view> rows)
    : rows_(rows.begin(), rows.end())
{
}

CharacterTable CharacterTable::FromText(std::u16string text)
{
    CharacterTable table;
    table.text_ = std::make_shared<const std::u16string>(std::move(text));
    const std::u16string_view all = *table.text_;

    std::size_t start = 0;
    for (std::size_t pos = 0; pos < all.size(); ++pos) {
        if (all[pos] != u'\r' && all[pos] != u'\n')
            continue;
        table.rows_.push_back(all.substr(start, pos - start));
        if (all[pos] == u'\r' && pos + 1 < all.size() && all[pos + 1] == u'\n')
            ++pos;
        start = pos + 1;
    }
    // The text after the last line break is the last line; when it is empty
    // the text ended with a line break and there is no further row.
    if (start < all.size())
        table.rows_.push_back(all.substr(start));
    return table;
}

const CharacterTable &CharacterTable::BuiltIn()
{
    static const CharacterTable table(data::CharacterRows());
    return table;
}

std::u16string_view CharacterTable::RowView(std::size_t i) const
{
    if (i >= rows_.size())
        throw std::out_of_range("character table row out of range");
    return rows_[i].substr(0, RowBufferUnits);
}

} // namespace travennic
