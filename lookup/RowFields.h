// The three fields of a table row, for the tool's machine-readable formats
// and the reverse look-ups. The lookup itself never parses rows.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace travennic {

struct RowFields {
    std::u16string_view key;
    int strokes = 0;
    // The reading items in table order; an empty item (two commas in a row,
    // or a comma at the end) is an empty view.
    std::vector<std::u16string_view> readings;
};

// Splits a row of the form "KEY"<TAB>STROKES<TAB>"READINGS". A row not of that
// form gives empty fields and a stroke count of 0.
RowFields ParseRow(std::u16string_view row);

// Just the stroke count of a row, without splitting the readings.
int RowStrokes(std::u16string_view row);

// Just the key of a row.
std::u16string_view RowKey(std::u16string_view row);

// Just the readings of a row, commas and all, without splitting them.
std::u16string_view RowReadings(std::u16string_view row);

// Splits `text` on `separator` without copying: calls `visit` for each part
// until it returns true, and says whether one did.
template<typename Visit> bool AnyPart(std::u16string_view text, char16_t separator, Visit visit)
{
    for (;;) {
        const std::size_t at = text.find(separator);
        if (visit(text.substr(0, at)))
            return true;
        if (at == std::u16string_view::npos)
            return false;
        text.remove_prefix(at + 1);
    }
}

} // namespace travennic
