// The radicals (部首) of the table's characters and the names a user finds a
// radical by: simplified forms, 月 written for 肉, the radical's own form,
// and the forms that two radicals share.

#include "Radicals.h"
#include "CharacterTable.h"
#include "RowFields.h"
#include "TableRows.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace travennic {
namespace {

using testing::RowOf;

// Checks look-ups by radical and by component against the built-in table. One direction starts
// from a row and asks for its radical's number, its other strokes and the form written. The other
// starts from a name: FindRadicals turns it into radicals, and RowsUnderRadicals turns those and a
// stroke range into rows. The component test filters the table's rows by the parts they contain.
// The expected values are real characters, so a change to the table's data can fail these tests as
// well as a change to the code.
TEST(Radicals, EachCharacterUnderItsRadicalInTheFormItWrites)
{
    const struct {
        std::u16string_view key;
        int number;
        // True only where the radical itself is written in its simplified form, as 讠 in 语. 进 is a
        // simplified character but has false, since 辶 is not a shortened form.
        bool simplified;
        // The strokes beside the radical: 江 is 氵 and 3 more, and a radical standing alone, such as
        // 水 or 老, has 0.
        int residual;
        char32_t form;
    } cases[] = {
        { u"江", 85, false, 3, U'氵' },
        { u"永", 85, false, 1, U'水' }, // 永 under 水, written 水
        { u"泉", 85, false, 5, U'水' },
        { u"水", 85, false, 0, U'水' },
        { u"语", 149, true, 7, U'讠' },
        { u"語", 149, false, 7, U'言' }, // the simplified form, and the full
        { u"纸", 120, true, 4, U'纟' },
        { u"钱", 167, true, 5, U'钅' },
        { u"胡", 130, false, 5, U'月' },
        { u"服", 74, false, 4, U'月' }, // 月 for 肉; the radical 月
        { u"郑", 163, false, 6, U'阝' },
        { u"陈", 170, false, 5, U'阝' }, // 邑 on the right, 阜 on the left
        { u"想", 61, false, 9, U'心' },
        { u"情", 61, false, 8, U'忄' },
        { u"打", 64, false, 2, U'扌' },
        { u"拿", 64, false, 6, U'手' },
        { u"他", 9, false, 3, U'亻' },
        { u"牲", 93, false, 5, U'牜' },
        { u"老", 125, false, 0, U'老' },
        { u"进", 162, false, 4, U'辶' },
        { u"花", 140, false, 4, U'艹' },
    };
    for (const auto &c : cases) {
        const std::optional<CharacterRadical> radical = RadicalOfRow(RowOf(c.key));
        std::string key;
        AppendUtf8(key, c.key);
        // Has to stop the test, because the checks below dereference the optional.
        ASSERT_TRUE(radical) << key;
        EXPECT_EQ(radical->number, c.number) << key;
        EXPECT_EQ(radical->simplified, c.simplified) << key;
        EXPECT_EQ(radical->residual, c.residual) << key;
        EXPECT_EQ(radical->form, c.form) << key;
    }
}

TEST(Radicals, AnyFormOrNumberNamesTheRadical)
{
    // Flattens the result to one string, each number followed by a space, so that a comparison
    // checks the order, the count and the onlyForm flag at once.
    const auto numbers = [](std::u16string_view name) {
        std::string found;
        for (const NamedRadical &named : FindRadicals(name))
            found += std::to_string(named.number) + (named.onlyForm ? "(form)" : "") + " ";
        return found;
    };
    // Six ways to name one radical: three written forms, its number, and two characters from
    // Unicode's separate radical blocks.
    for (const std::u16string_view name : { u"氵", u"水", u"85", u"⺡", u"⽔", u"氺" })
        EXPECT_EQ(numbers(name), "85 ");
    EXPECT_EQ(numbers(u"讠"), "149 ");
    EXPECT_EQ(numbers(u"言"), "149 ");
    EXPECT_EQ(numbers(u"月"), "74 130(form) "); // the radical 月, and 肉 where written 月
    // 阝 is the own character of neither radical, so both are marked as found by form only.
    EXPECT_EQ(numbers(u"阝"), "163(form) 170(form) ");
    // Numbers run from 1 to 214, so 0 and 215 fall just outside. A name that fits nothing gives an
    // empty list, not every radical.
    for (const std::u16string_view name : { u"", u"0", u"215", u"中国", u"x" })
        EXPECT_EQ(numbers(name), "");
    EXPECT_EQ(RadicalStrokes(85), 4);
    EXPECT_EQ(RadicalForms(85), (std::vector<std::u16string_view> { u"水", u"氵", u"氺" }));
}

TEST(Radicals, ListsByStrokesBesideTheRadicalThenMostCommonFirst)
{
    const CharacterTable &table = CharacterTable::BuiltIn();
    // The range counts the strokes beside the radical, not the whole character, and includes both
    // ends: 江 has 3, 没 has 4.
    const std::vector<std::size_t> rows = RowsUnderRadicals(table, FindRadicals(u"氵"), StrokeRange { 3, 4 });
    // Guards the call of front() below, which is undefined on an empty vector.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(RowKey(table.RowView(rows.front())), u"江");
    // Compares stroke counts alone, so rows with equal counts may stand in any order here; only
    // the first row is pinned, by the line above.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
        [](std::size_t a, std::size_t b) { return RadicalOfRow(a)->residual < RadicalOfRow(b)->residual; }));
    const auto has = [&](std::u16string_view key) {
        return std::any_of(
            rows.begin(), rows.end(), [&](std::size_t row) { return RowKey(table.RowView(row)) == key; });
    };
    EXPECT_TRUE(has(u"没") && has(u"沙")); // 4 strokes beside 氵
    EXPECT_FALSE(has(u"海")); // 7
    // 月 lists the radical 月 and 肉 where it is written 月, not 肉 itself.
    const std::vector<std::size_t> moon = RowsUnderRadicals(table, FindRadicals(u"月"), StrokeRange { 4, 5 });
    const auto inMoon = [&](std::u16string_view key) {
        return std::any_of(
            moon.begin(), moon.end(), [&](std::size_t row) { return RowKey(table.RowView(row)) == key; });
    };
    // 服 is under 74 with 4 strokes and 胡 under 130 with 5, so finding both shows that both
    // radicals were searched.
    EXPECT_TRUE(inMoon(u"服") && inMoon(u"胡"));
}

TEST(Components, ACharacterIsBuiltOfItsPartsAndTheirParts)
{
    // 想 splits into 相 and 心, and 相 into 木 and 目; the string holds both levels.
    const std::u16string_view built = ComponentsOfRow(RowOf(u"想"));
    for (const char16_t part : std::u16string_view(u"相木目心"))
        EXPECT_NE(built.find(part), std::u16string_view::npos) << static_cast<int>(part);
    EXPECT_EQ(built.find(u'想'), std::u16string_view::npos); // not itself

    const CharacterTable &table = CharacterTable::BuiltIn();
    std::vector<std::size_t> all(table.Count());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    // Joins the keys of the rows kept, so that finding a character in the string means its row
    // passed the filter.
    const auto keys = [&](const std::u32string &components) {
        std::u16string found;
        for (const std::size_t row : RowsWithComponents(all, components))
            found += RowKey(table.RowView(row));
        return found;
    };
    const std::u16string withTree = keys(U"木");
    EXPECT_NE(withTree.find(u'想'), std::u16string::npos);
    EXPECT_NE(withTree.find(u'林'), std::u16string::npos);
    EXPECT_EQ(withTree.find(u'江'), std::u16string::npos);
    // A row must contain each component asked for, not just one of them.
    const std::u16string both = keys(U"相心");
    EXPECT_NE(both.find(u'想'), std::u16string::npos);
    EXPECT_EQ(both.find(u'相'), std::u16string::npos); // 相 has no 心
    EXPECT_TRUE(IsComponent(U'氵'));
    EXPECT_FALSE(IsComponent(U'x'));
}

} // namespace
} // namespace travennic
