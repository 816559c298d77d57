// Stroke counts by the Kangxi dictionary's convention for choosing names,
// for characters whose count name books agree on, and the choices the
// README names (numerals by value, 服 under 月).

#include "CharacterTable.h"
#include "ReverseLookup.h"
#include "RowFields.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace travennic {
namespace {

using testing::RowOf;

TEST(KangxiStrokes, CountAsNameBooksDo)
{
    const struct {
        std::u16string_view key;
        int strokes;
    } cases[] = {
        { u"譽", 21 }, { u"華", 14 }, // 言 7, 艸 6
        { u"鄭", 19 }, { u"陳", 16 }, // 阝 on the right as 邑 7, on the left as 阜 8
        { u"進", 15 }, // 辶 as 辵 7
        { u"郑", 19 }, { u"发", 12 }, // simplified: through the traditional form
        { u"海", 11 }, { u"江", 7 }, { u"林", 8 }, // 氵 as 水 4
        { u"胡", 11 }, { u"服", 8 }, // 月 as 肉 6 where the radical is 肉; 服 files under 月
        { u"一", 1 }, { u"四", 4 }, { u"九", 9 }, { u"十", 10 }, // numerals by value
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(KangxiStrokes(RowOf(cases[i].key)), cases[i].strokes) << "case " << i;
}

TEST(KangxiStrokes, NoneWhereTheDictionaryHasNone)
{
    EXPECT_EQ(KangxiStrokes(RowOf(u"\uE815")), 0); // a private-use key
    EXPECT_EQ(KangxiStrokes(CharacterTable::BuiltIn().Count()), 0);
}

TEST(KangxiStrokes, TheLookUpByStrokesCountsByThem)
{
    const CharacterTable &table = CharacterTable::BuiltIn();
    const std::vector<std::size_t> kangxi = RowsWithStrokes(table, StrokeRange { 19, 19 }, {}, StrokeCounting::Kangxi);
    const std::vector<std::size_t> plain = RowsWithStrokes(table, StrokeRange { 19, 19 });
    const auto has = [](const std::vector<std::size_t> &rows, std::size_t row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    EXPECT_TRUE(has(kangxi, RowOf(u"郑")));
    EXPECT_TRUE(has(kangxi, RowOf(u"鄭")));
    EXPECT_FALSE(has(plain, RowOf(u"郑")));
    for (const std::size_t row : kangxi)
        EXPECT_EQ(KangxiStrokes(row), 19);
}

} // namespace
} // namespace travennic
