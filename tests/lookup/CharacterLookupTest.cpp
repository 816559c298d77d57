// LookupCharacter: the key rule, the cleaning of the query, the miss line,
// and the index agreeing with a plain scan of the rows.

#include "CharacterLookup.h"
#include "TestText.h"
#include "Unit_Zelvor_Function.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace travennic;
using travennic::testing::Utf8;

namespace {

// The match rule applied to every row in turn, as plainly as it can be put:
// the last row whose upper-cased first eight units begin with a quotation
// mark, the cleaned query and a quotation mark.
class PlainScan
{
public:
    explicit PlainScan(const CharacterTable &table)
    {
        for (std::size_t i = 0; i < table.Count(); ++i) {
            rows_.push_back(table.Row(i));
            std::u16string window = LeftPart(rows_.back(), 8);
            AsciiUpperInPlace(window);
            windows_.push_back(window);
        }
    }

    std::u16string Lookup(std::u16string_view query) const
    {
        const std::u16string cleaned = CleanQuery(query);
        const std::u16string wanted = u"\"" + cleaned + u"\"";
        std::u16string result = MissLine(cleaned);
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            if (!cleaned.empty() && windows_[i].starts_with(wanted))
                result = rows_[i];
        }
        return result;
    }

private:
    std::vector<std::u16string> rows_;
    std::vector<std::u16string> windows_;
};

struct LookupCase {
    const char16_t *query;
    const char16_t *line;
};

TEST(LookupCharacter, AnswersEachKindOfQuery)
{
    const LookupCase cases[] = {
        { u"中", u"\"中\"\t4\t\"zhòng,zhōng\"" },
        { u"国", u"\"国\"\t8\t\"guó\"" },
        // A character gets its own row, not a longer key that contains it.
        { u"合", u"\"合\"\t6\t\"gě,hé\"" },
        { u"牙", u"\"牙\"\t4\t\"yá\"" },
        { u"牙合", u"\"牙合\"\t10\t\"hē\"" },
        { u"\uE815", u"\"\uE815\"\t2\t\"fǎn\"" },
        { u"\uF92C", u"\"\uF92C\"\t9\t\"láng\"" },
        // Quotation marks and spaces are cleaned away before matching.
        { u"“中”", u"\"中\"\t4\t\"zhòng,zhōng\"" },
        { u" 中 ", u"\"中\"\t4\t\"zhòng,zhōng\"" },
        // Digits, letters and the row's own punctuation are keys of no row.
        { u"1", u"1     " },
        { u"a", u"A     " },
        { u"A", u"A     " },
        { u"z", u"Z     " },
        { u"é", u"é     " },
        { u"\"", u"\"     " },
        { u"\t", u"\t     " },
        // Nothing left after cleaning matches nothing.
        { u" ", u"     " },
        { u"\u201C", u"     " },
        { u"\u201D", u"     " },
        { u"", u"     " },
        // Not in the table; a line break is shown as a space.
        { u"〇", u"〇     " },
        { u"\U00020000", u"\U00020000     " },
        { u"中国", u"中国     " },
        { u"\n", u"      " },
        { u"a\r\nb", u"A  B     " },
        { u"\u2028\u2029", u"       " },
        { u"\xD800", u"\uFFFD     " },
    };
    for (const LookupCase &c : cases)
        EXPECT_EQ(LookupCharacter(c.query), c.line) << "query " << Utf8(c.query);
}

TEST(LookupCharacter, IndexAgreesWithAPlainScanForEveryUnit)
{
    const CharacterIndex &index = CharacterIndex::BuiltIn();
    const PlainScan scan(index.Table());
    std::size_t hits = 0;
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const std::u16string query(1, static_cast<char16_t>(unit));
        const std::u16string expected = scan.Lookup(query);
        ASSERT_EQ(LookupCharacter(index, query), expected) << "U+" << std::hex << static_cast<unsigned>(unit);
        hits += expected.front() == u'"' && expected.size() > 6;
    }
    // Every key but the two-unit one answers to its single unit.
    EXPECT_EQ(hits, index.Table().Count() - 1);
}

TEST(LookupCharacter, IndexAgreesWithAPlainScanForLongerQueries)
{
    const CharacterIndex &index = CharacterIndex::BuiltIn();
    const PlainScan scan(index.Table());
    const char16_t *queries[] = {
        u"牙合",
        u"牙 合",
        u"“牙合”",
        u"合牙",
        u"中国",
        u"中\"\t4\t",
        u"中\"\t4",
        u"龘\"\t51\t",
        u"\"中",
        u"中\"",
        u"  ",
        u"abc",
        u"\U00020000",
        u"一二三四五六七",
        u"牙合\"\t10\t",
    };
    for (const char16_t *query : queries)
        EXPECT_EQ(LookupCharacter(index, query), scan.Lookup(query)) << Utf8(query);
}

TEST(LookupCharacter, FollowsTheRuleOnOddTables)
{
    // Rows that the built-in table never holds: Latin keys, a key twice,
    // quotation marks inside the window, rows shorter than the window.
    const CharacterTable table = CharacterTable::FromText(u"\"a\"\t1\t\"first\"\r\n"
                                                          u"\"b\"\t2\t\"x\"\r\n"
                                                          u"\"A\"\t3\t\"second\"\r\n"
                                                          u"no quote\r\n"
                                                          u"\"\r\n"
                                                          u"\"\"\r\n"
                                                          u"\"x\"\"\r\n"
                                                          u"\"ab\"cd\"\r\n"
                                                          u"\"long key\"\t1\t\"y\"\r\n");
    const CharacterIndex index(table);
    const PlainScan scan(table);
    const char16_t *queries[] = { u"a", u"A", u"b", u"B", u"\"", u"x", u"x\"", u"ab", u"AB", u"ab\"cd", u"AB\"CD",
        u"long key", u"LONGKEY", u"", u"n", u"no quote", u"\t1\t" };
    for (const char16_t *query : queries)
        EXPECT_EQ(LookupCharacter(index, query), scan.Lookup(query)) << Utf8(query);
    EXPECT_EQ(LookupCharacter(index, u"a"), u"\"A\"\t3\t\"second\"") << "the last match wins";
}

TEST(LeftPart, TakesAtMostNUnits)
{
    EXPECT_EQ(LeftPart(u"\"中\"\t4\t\"zhòng,zhōng\"", 8), u"\"中\"\t4\t\"z");
    EXPECT_EQ(LeftPart(u"abc", 8), u"abc");
    EXPECT_EQ(LeftPart(u"abcdefgh", 8), u"abcdefgh");
    EXPECT_EQ(LeftPart(u"abc", 0), u"");
    EXPECT_EQ(LeftPart(u"", 8), u"");
}

} // namespace
