/*
 * Answers a query with a table row or a miss line, through an index instead of a scan. Both halves
 * of the index are filled by walking the rows in order and overwriting, so the last row with a key
 * wins: a flat array for one-unit keys in the constructor, a hash map for longer keys on first
 * need. A query is cleaned, looked up in the half its length selects, and answered with a view of
 * the row or with text built in the caller's scratch string.
 */
#include "CharacterLookup.h"

#include "Unit_Zelvor_Function.h"

#include <algorithm>

namespace travennic {

namespace {

constexpr std::u16string_view kMissSuffix = u"     ";

bool IsRemovedFromQuery(char16_t unit)
{
    return unit == u'\u201C' || unit == u'\u201D' || unit == u' ';
}

// Characters that would start a new line in a text view.
bool IsLineBreak(char16_t unit)
{
    switch (unit) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

// The keys a row answers to: every run of units between the opening
// quotation mark and a later quotation mark inside the match window.
template<typename Visit> void ForEachKey(std::u16string_view row, Visit visit)
{
    // The keys handed to visit are views into this local copy, so a visitor that keeps one must
    // copy it.
    std::u16string window = LeftPart(row, MatchWindowUnits);
    AsciiUpperInPlace(window);
    if (window.empty() || window.front() != u'"')
        return;
    // Starting at 2 rules out an empty key. A key may itself hold a quotation mark: a row
    // beginning "A"B" gives both A (close at 2) and A"B (close at 4).
    for (std::size_t close = 2; close < window.size(); ++close) {
        if (window[close] == u'"')
            visit(std::u16string_view(window).substr(1, close - 1));
    }
}

} // namespace

std::u16string CleanQuery(std::u16string_view query)
{
    std::u16string cleaned;
    cleaned.reserve(query.size());
    for (const char16_t unit : query) {
        if (!IsRemovedFromQuery(unit))
            cleaned.push_back(AsciiUpper(unit));
    }
    return cleaned;
}

std::u16string MissLine(std::u16string_view cleanedQuery)
{
    std::u16string line(cleanedQuery);
    // A whole surrogate pair is stepped over, so that its second half is not taken for a lone one.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (IsLineBreak(line[i]))
            line[i] = u' ';
        else if (CharacterLength(line, i) == 2)
            ++i;
        else if (IsHighSurrogate(line[i]) || IsLowSurrogate(line[i]))
            line[i] = u'\uFFFD';
    }
    return line.append(kMissSuffix);
}

// One slot for each of the 65,536 unit values, so any char16_t indexes it without a bounds check;
// -1 means no row.
CharacterIndex::CharacterIndex(const CharacterTable &table)
    : table_(table)
    , singleUnit_(0x10000, -1)
{
    const std::size_t count = table.Count();
    for (std::size_t i = 0; i < count; ++i) {
        const auto row = static_cast<std::int32_t>(i);
        ForEachKey(table.RowView(i), [&](std::u16string_view key) {
            if (key.size() == 1)
                singleUnit_[key.front()] = row;
        });
    }
}

const CharacterIndex::LongerKeys &CharacterIndex::Longer() const
{
    // Queries on several threads may get here together: one builds the map, the others wait, and
    // it is not changed afterwards.
    std::call_once(longerBuilt_, [this] {
        const std::size_t count = table_.Count();
        longer_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto row = static_cast<std::int32_t>(i);
            ForEachKey(table_.RowView(i), [&](std::u16string_view key) {
                if (key.size() > 1)
                    longer_.insert_or_assign(std::u16string(key), row);
            });
        }
    });
    return longer_;
}

const CharacterIndex &CharacterIndex::BuiltIn()
{
    static const CharacterIndex index(CharacterTable::BuiltIn());
    return index;
}

std::size_t CharacterIndex::FindRow(std::u16string_view cleanedQuery) const
{
    std::int32_t row = -1;
    if (cleanedQuery.size() == 1) {
        // The 2 counts the quotation marks: a key has at most 6 units, and a longer query misses
        // without building the map. An empty one leaves row at -1.
        row = singleUnit_[cleanedQuery.front()];
    } else if (cleanedQuery.size() > 1 && cleanedQuery.size() + 2 <= MatchWindowUnits) {
        const LongerKeys &longer = Longer();
        const auto found = longer.find(std::u16string(cleanedQuery));
        if (found != longer.end())
            row = found->second;
    }
    return row < 0 ? NoRow : static_cast<std::size_t>(row);
}

std::size_t CharacterIndex::SingleUnitRow(char16_t unit) const
{
    if (IsRemovedFromQuery(unit))
        return NoRow;
    const std::int32_t row = singleUnit_[AsciiUpper(unit)];
    return row < 0 ? NoRow : static_cast<std::size_t>(row);
}

// The view points into the table or into scratch, so on a miss it holds only until scratch
// changes.
std::u16string_view CharacterIndex::Line(std::u16string_view query, std::u16string &scratch, std::size_t &row) const
{
    // The common case, one unit that cleaning keeps, needs no allocation.
    if (query.size() == 1 && !IsRemovedFromQuery(query.front())) {
        row = SingleUnitRow(query.front());
        if (row != NoRow)
            return table_.RowView(row);
        scratch.assign(1, AsciiUpper(query.front()));
        scratch = MissLine(scratch);
        return scratch;
    }
    const std::u16string cleaned = CleanQuery(query);
    row = FindRow(cleaned);
    if (row != NoRow)
        return table_.RowView(row);
    scratch = MissLine(cleaned);
    return scratch;
}

std::u16string LookupCharacter(const CharacterIndex &index, std::u16string_view query)
{
    std::u16string scratch;
    // Copied because the view may point into the local scratch.
    return std::u16string(index.Line(query, scratch));
}

std::u16string LookupCharacter(std::u16string_view query)
{
    return LookupCharacter(CharacterIndex::BuiltIn(), query);
}

} // namespace travennic
