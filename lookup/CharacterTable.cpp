#include "CharacterTable.h"

#include "data/CharacterRows.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace travennic {

CharacterTable::CharacterTable(std::u16string_view text, std::span<const std::uint32_t> rowEnds)
    : text_(text)
    , rowEnds_(rowEnds)
{
    if (!rowEnds_.empty() && rowEnds_.back() > text_.size())
        throw std::invalid_argument("character table rows end past their text");
}

CharacterTable::CharacterTable(std::shared_ptr<const OwnedRows> owned)
    : CharacterTable(owned->text, owned->rowEnds)
{
    owned_ = std::move(owned);
}

CharacterTable CharacterTable::FromText(std::u16string_view text)
{
    // Row ends are 32-bit, like those of the compiled-in table.
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("character table text longer than 2^32 units");
    auto owned = std::make_shared<OwnedRows>();
    owned->text.reserve(text.size());
    const auto endRow = [&] { owned->rowEnds.push_back(static_cast<std::uint32_t>(owned->text.size())); };
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != u'\r' && text[pos] != u'\n')
            continue;
        owned->text.append(text.substr(start, pos - start));
        endRow();
        if (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n')
            ++pos;
        start = pos + 1;
    }
    // The text after the last line break is the last line; when it is empty
    // the text ended with a line break and there is no further row.
    if (start < text.size()) {
        owned->text.append(text.substr(start));
        endRow();
    }
    return CharacterTable(std::move(owned));
}

const CharacterTable &CharacterTable::BuiltIn()
{
    static const CharacterTable table(data::TableText(), data::RowEnds());
    return table;
}

std::u16string_view CharacterTable::RowView(std::size_t i) const
{
    if (i >= rowEnds_.size())
        throw std::out_of_range("character table row out of range");
    const std::size_t begin = i == 0 ? 0 : rowEnds_[i - 1];
    return text_.substr(begin, std::min<std::size_t>(rowEnds_[i] - begin, RowBufferUnits));
}

} // namespace travennic
