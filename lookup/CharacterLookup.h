// Looking a query up in the character table.
//
// A row belongs to a query when the row's first eight units, ASCII
// upper-cased, begin with a quotation mark, the cleaned query and a closing
// quotation mark: the query is the row's key. The query is cleaned by ASCII
// upper-casing and by removing every U+201C, U+201D and space. When several
// rows match, the last one wins. A query that matches no row (an empty
// cleaned query included) gets a miss line: the cleaned query followed by
// five spaces.
#pragma once

#include "CharacterTable.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace travennic {

// How many units of a row take part in matching.
inline constexpr std::uint16_t MatchWindowUnits = 8;

// The query as matching sees it: ASCII upper-cased, with every U+201C,
// U+201D and space removed.
std::u16string CleanQuery(std::u16string_view query);

// The line shown for a cleaned query that matches no row. Line breaks in it
// become spaces and lone surrogates U+FFFD, so that it is one line of valid
// text whatever the query held.
std::u16string MissLine(std::u16string_view cleanedQuery);

// Finds rows by key without scanning: built once from a table's Count and
// Row, it gives the same answer as applying the match rule to every row.
class CharacterIndex
{
public:
    static constexpr std::size_t NoRow = static_cast<std::size_t>(-1);

    explicit CharacterIndex(const CharacterTable &table);

    // The index over the built-in table, built on first use.
    static const CharacterIndex &BuiltIn();

    const CharacterTable &Table() const { return table_; }

    // The last row matching an already cleaned query, or NoRow.
    std::size_t FindRow(std::u16string_view cleanedQuery) const;

    // The row a query of the one unit `unit` matches, or NoRow (a miss, or
    // a unit that cleaning removes): nearly every query, without allocating.
    std::size_t SingleUnitRow(char16_t unit) const;

    // The result line for a query: a view of the matching row, or the miss
    // line written into `scratch`. `row` is set to the row's number, or to
    // NoRow for a miss.
    std::u16string_view Line(std::u16string_view query, std::u16string &scratch, std::size_t &row) const;
    std::u16string_view Line(std::u16string_view query, std::u16string &scratch) const
    {
        std::size_t row = NoRow;
        return Line(query, scratch, row);
    }

private:
    const CharacterTable &table_;
    using LongerKeys = std::unordered_map<std::u16string, std::int32_t>;

    // Keys of 2 to 6 units are made on the first query that needs them:
    // nearly every query is one unit, and the map costs more to build than
    // everything else here.
    const LongerKeys &Longer() const;

    std::vector<std::int32_t> singleUnit_; // by unit value
    mutable std::once_flag longerBuilt_;
    mutable LongerKeys longer_;
};

// The row for `query` in the built-in table, or its miss line.
std::u16string LookupCharacter(std::u16string_view query);
std::u16string LookupCharacter(const CharacterIndex &index, std::u16string_view query);

} // namespace travennic
