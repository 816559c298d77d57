/*
 * Cuts a table row's text into its key, stroke count and readings. One splitter checks the form
 * for all the public functions, so they agree on which rows are well formed. The views they return
 * point into the caller's row, which must outlive them.
 */
#include "RowFields.h"

namespace travennic {

namespace {

struct Layout {
    std::u16string_view key;
    std::u16string_view strokes;
    std::u16string_view readings;
    bool ok = false;
};

Layout Split(std::u16string_view row)
{
    Layout layout;
    const std::size_t keyEnd = row.find(u"\"\t");
    if (row.size() < 2 || row.front() != u'"' || keyEnd == std::u16string_view::npos || keyEnd < 1)
        return layout;
    const std::size_t strokesStart = keyEnd + 2;
    const std::size_t strokesEnd = row.find(u'\t', strokesStart);
    // Requiring three more units keeps a single quote from passing as both the opening and the
    // closing one. With key 中 and strokes 4, keyEnd is 2, strokesEnd is 5 and the readings start
    // at 7.
    if (strokesEnd == std::u16string_view::npos || row.size() < strokesEnd + 3 || row[strokesEnd + 1] != u'"'
        || row.back() != u'"')
        return layout;
    layout.key = row.substr(1, keyEnd - 1);
    layout.strokes = row.substr(strokesStart, strokesEnd - strokesStart);
    layout.readings = row.substr(strokesEnd + 2, row.size() - strokesEnd - 3);
    layout.ok = true;
    return layout;
}

int Number(std::u16string_view digits)
{
    int value = 0;
    for (const char16_t unit : digits) {
        // Testing before multiplying keeps the value within int: at most 100000 is carried on,
        // giving 1000009 at the largest. No digits give 0.
        if (unit < u'0' || unit > u'9' || value > 100000)
            return 0;
        value = value * 10 + (unit - u'0');
    }
    return value;
}

} // namespace

RowFields ParseRow(std::u16string_view row)
{
    RowFields fields;
    const Layout layout = Split(row);
    if (!layout.ok)
        return fields;
    fields.key = layout.key;
    fields.strokes = Number(layout.strokes);
    std::u16string_view rest = layout.readings;
    for (;;) {
        const std::size_t comma = rest.find(u',');
        // Empty readings still yield one empty item.
        fields.readings.push_back(rest.substr(0, comma));
        if (comma == std::u16string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return fields;
}

int RowStrokes(std::u16string_view row)
{
    const Layout layout = Split(row);
    return layout.ok ? Number(layout.strokes) : 0;
}

std::u16string_view RowKey(std::u16string_view row)
{
    return Split(row).key;
}

std::u16string_view RowReadings(std::u16string_view row)
{
    return Split(row).readings;
}

} // namespace travennic
