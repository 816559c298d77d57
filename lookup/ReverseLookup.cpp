/*
 * Finds rows by going through the whole table on each call, testing stroke counts and a caller's
 * own condition, and puts row numbers in order of how common their keys are. ParseStrokeRange
 * makes the range that RowsWithStrokes tests. Kangxi counts are looked up by row number, not read
 * from the row's text, so they fit only the built-in table.
 */
#include "ReverseLookup.h"

#include "CharacterRows.h"
#include "RowFields.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <utility>

namespace travennic {

namespace {

std::optional<int> ParseCount(std::string_view digits)
{
    int value = 0;
    if (digits.empty() || digits.front() == '+')
        return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must use up the whole text, so 12x is refused, as is a number too large for int.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<StrokeRange> ParseStrokeRange(std::string_view text)
{
    const std::size_t dash = text.find('-');
    const std::optional<int> min = ParseCount(text.substr(0, dash));
    // 7-9 gives 7 to 9, and 8 alone gives 8 to 8. 7-, -9 and 9-7 give nothing.
    const std::optional<int> max = dash == std::string_view::npos ? min : ParseCount(text.substr(dash + 1));
    if (!min || !max || *min > *max)
        return std::nullopt;
    return StrokeRange { *min, *max };
}

StrokeRange TableStrokeRange(const CharacterTable &table)
{
    StrokeRange range { 0, 0 };
    for (std::size_t i = 0; i < table.Count(); ++i) {
        const int strokes = RowStrokes(table.RowView(i));
        // The first row sets the minimum, since the initial 0 would otherwise win over every real
        // count. An empty table keeps 0 to 0.
        range.min = (i == 0) ? strokes : std::min(range.min, strokes);
        range.max = std::max(range.max, strokes);
    }
    return range;
}

int KangxiStrokes(std::size_t row)
{
    const std::span<const std::uint8_t> counts = data::KangxiStrokes();
    return row < counts.size() ? counts[row] : 0;
}

std::vector<std::size_t> RowsWithStrokes(const CharacterTable &table, std::optional<StrokeRange> strokes,
    const std::function<bool(std::u16string_view row)> &accepts, StrokeCounting counting)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < table.Count(); ++i) {
        const std::u16string_view row = table.RowView(i);
        if (strokes) {
            const int count = counting == StrokeCounting::Kangxi ? KangxiStrokes(i) : RowStrokes(row);
            if (count < strokes->min || count > strokes->max)
                continue;
        }
        // An empty std::function tests as false and is skipped, as calling it would throw. The
        // condition runs only on rows whose strokes already fit.
        if (accepts && !accepts(row))
            continue;
        rows.push_back(i);
    }
    return rows;
}

std::u16string_view BuiltInCommonCharacters()
{
    return data::CommonCharacters();
}

void SortMostCommonFirst(const CharacterTable &table, std::vector<std::size_t> &rows, std::u16string_view common)
{
    std::unordered_map<std::u16string_view, std::size_t> rankOfKey;
    AnyPart(common, u'\n', [&](std::u16string_view key) {
        // The map's size before insertion is the next rank: 0, 1, 2. A repeated key keeps its
        // first rank, and the empty part after the last line feed is left out.
        if (!key.empty())
            rankOfKey.try_emplace(key, rankOfKey.size());
        return false;
    });
    // Each row's rank once, then a stable sort of (rank, row).
    std::vector<std::pair<std::size_t, std::size_t>> ranked;
    ranked.reserve(rows.size());
    for (const std::size_t row : rows) {
        const auto found = rankOfKey.find(RowKey(table.RowView(row)));
        // Unlisted keys share the rank just past the last: with three keys listed, they get 3.
        ranked.emplace_back(found == rankOfKey.end() ? rankOfKey.size() : found->second, row);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = ranked[i].second;
}

} // namespace travennic
