// Readings in the three tone styles, typed syllables, and the reverse
// look-ups checked against a plain scan of the whole built-in table.

#include "Pinyin.h"
#include "ReadingSearch.h"
#include "RowFields.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace travennic;
using travennic::testing::Utf8;

// Checks how readings are written in the three tone styles, how typed syllables and stroke ranges
// are parsed, and how rows are found and ordered by them. For the look-ups, a fixture walks the
// whole built-in table once and keeps each row's strokes and its syllables with tone numbers. The
// tests build the expected rows from that scan and compare them with what FindRows returns, order
// included. The last tests check the sort that puts common characters first, on a small table and
// on the built-in one.
TEST(Pinyin, FormatsReadingsInEachToneStyle)
{
    struct Case {
        const char16_t *reading;
        const char16_t *numbers;
        const char16_t *none;
    } const cases[] = {
        { u"zhōng", u"zhong1", u"zhong" }, { u"guó", u"guo2", u"guo" }, { u"dǎo", u"dao3", u"dao" },
        { u"shì", u"shi4", u"shi" }, { u"de", u"de5", u"de" }, // the neutral tone
        { u"lǜ", u"lv4", u"lv" }, { u"nǚ", u"nv3", u"nv" }, { u"lüe", u"lve5", u"lve" },
        { u"o ne", u"o5 ne5", u"o ne" }, // a reading of two syllables
        { u"qiān wǎ", u"qian1 wa3", u"qian wa" }, { u"wɑn", u"wan5", u"wan" }, // the table's ɑ and ɡ are a and g
        { u"ɡuà", u"gua4", u"gua" }, { u"Xū", u"Xu1", u"Xu" }, // a capital stays
        { u"ng", u"ng5", u"ng" }, { u"", u"", u"" }, // an empty item
    };
    for (const Case &c : cases) {
        // The style with marks gives the reading back untouched, even the table's own ɡ in ɡuà;
        // the other two styles replace such letters.
        EXPECT_EQ(FormatReading(c.reading, ToneStyle::Marks), c.reading);
        // Each syllable gets its own digit, 5 where it has no mark, and ü becomes v: lüe gives
        // lve5. An empty reading stays empty and gets no 5.
        EXPECT_EQ(Utf8(FormatReading(c.reading, ToneStyle::Numbers)), Utf8(c.numbers)) << Utf8(c.reading);
        EXPECT_EQ(Utf8(FormatReading(c.reading, ToneStyle::None)), Utf8(c.none)) << Utf8(c.reading);
    }
}

TEST(Pinyin, ParsesTypedSyllables)
{
    struct Case {
        const char *typed;
        const char16_t *letters; // null: not a syllable
        // 0 means that no tone was typed, while 5 is the neutral tone, asked for explicitly. Not
        // looked at where letters is null.
        int tone;
    } const cases[] = {
        { "zhong", u"zhong", 0 },
        { "ZHONG", u"zhong", 0 },
        { "zhōng", u"zhong", 1 },
        { "Zhōng", u"zhong", 1 },
        { "zhong1", u"zhong", 1 },
        { "de5", u"de", 5 },
        { "lv4", u"lü", 4 },
        { "lu:4", u"lü", 4 },
        { "lü", u"lü", 0 },
        { "lǜ", u"lü", 4 },
        { "LV", u"lü", 0 },
        { "", nullptr, 0 },
        { "zhong0", nullptr, 0 },
        { "zhong6", nullptr, 0 },
        { "zhōng1", u"zhong", 1 }, // a mark and the same number agree
        { "zhōng4", nullptr, 0 }, // a mark and another number
        { "zh ong", nullptr, 0 },
        { "中", nullptr, 0 },
        { "5", nullptr, 0 },
        { "zh\xff", nullptr, 0 },
    };
    for (const Case &c : cases) {
        const auto parsed = ParseTypedSyllable(c.typed);
        if (c.letters == nullptr) {
            EXPECT_FALSE(parsed) << c.typed;
        } else {
            ASSERT_TRUE(parsed) << c.typed;
            // The letters come back in lower case, without the mark, and with ü for v, u: and ü
            // alike: LV gives lü. FormatReading goes the other way and writes v.
            EXPECT_EQ(Utf8(parsed->letters), Utf8(c.letters)) << c.typed;
            EXPECT_EQ(parsed->tone, c.tone) << c.typed;
        }
    }
}

TEST(ReverseLookup, ParsesStrokeRanges)
{
    struct Case {
        const char *text;
        // 0 can serve as the sign for a refused text because no accepted range in these cases
        // starts below 1.
        int min; // 0: not a range
        int max;
    } const cases[] = {
        { "4", 4, 4 },
        { "1-51", 1, 51 },
        { "10-10", 10, 10 },
        { "", 0, 0 },
        { "x", 0, 0 },
        { "4-", 0, 0 },
        { "-4", 0, 0 },
        { "5-3", 0, 0 },
        { "4-5-6", 0, 0 },
        { "+4", 0, 0 },
        { "4 ", 0, 0 },
        { "99999999999999", 0, 0 },
    };
    for (const Case &c : cases) {
        // A single number is a range of one, so 4 gives 4 to 4. Reversed ends, signs, spaces and a
        // number too large for an int are refused, not corrected or cut down.
        const auto range = ParseStrokeRange(c.text);
        if (c.min == 0) {
            EXPECT_FALSE(range) << c.text;
        } else {
            ASSERT_TRUE(range) << c.text;
            EXPECT_EQ(range->min, c.min) << c.text;
            EXPECT_EQ(range->max, c.max) << c.text;
        }
    }
    // The scan below loops over 1 to 51 and relies on these being the table's true limits.
    const StrokeRange table = TableStrokeRange(CharacterTable::BuiltIn());
    EXPECT_EQ(table.min, 1);
    EXPECT_EQ(table.max, 51);
}

// The plain scan: every row's reading items in the tone-number style, which
// takes a path of its own through the table's letters.
class ReverseLookupScan : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the tests share one scan and must not
    // change it.
    static void SetUpTestSuite()
    {
        const CharacterTable &table = CharacterTable::BuiltIn();
        for (std::size_t i = 0; i < table.Count(); ++i) {
            const RowFields fields = ParseRow(table.RowView(i));
            ASSERT_GT(fields.strokes, 0) << Utf8(table.RowView(i));
            strokes_.push_back(fields.strokes);
            // A set, so that a syllable listed twice in a row, perhaps once with a capital, does
            // not put the row into an expected list twice.
            std::set<std::string> numbered;
            for (const std::u16string_view reading : fields.readings) {
                std::string item = Utf8(FormatReading(reading, ToneStyle::Numbers));
                // FormatReading keeps capitals, as in Xu1, but typed syllables are parsed to lower
                // case, so the scan has to be lowered to match.
                std::transform(item.begin(), item.end(), item.begin(),
                    [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
                if (item.empty() || item.find(' ') != std::string::npos)
                    continue; // only a reading of one syllable is a syllable
                numbered.insert(item);
            }
            // Pushed for each row, even with an empty set, so that an index into either vector is
            // also the row's number in the table.
            readings_.push_back(numbered);
        }
    }

    static std::vector<int> strokes_;
    static std::vector<std::set<std::string>> readings_; // per row, e.g. "zhong1"
};

// Static members that are not inline need this definition outside the class.
std::vector<int> ReverseLookupScan::strokes_;
std::vector<std::set<std::string>> ReverseLookupScan::readings_;

TEST_F(ReverseLookupScan, ByStrokesMatchesAScanForEveryCount)
{
    for (int n = 1; n <= 51; ++n) {
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < strokes_.size(); ++i) {
            if (strokes_[i] == n)
                expected.push_back(i);
        }
        // The expected rows are collected in ascending order, so equality also demands that
        // FindRows returns them in table order.
        EXPECT_EQ(FindRows(CharacterTable::BuiltIn(), { std::nullopt, StrokeRange { n, n } }), expected) << n;
    }
    // The range spans the table's lowest and highest counts, so this is the number of all its
    // rows.
    EXPECT_EQ(FindRows(CharacterTable::BuiltIn(), { std::nullopt, StrokeRange { 1, 51 } }).size(), 20823u);
    // A gap inside the table's limits: 51 occurs, but 49 and 50 do not, and the answer is an empty
    // list.
    EXPECT_TRUE(FindRows(CharacterTable::BuiltIn(), { std::nullopt, StrokeRange { 49, 50 } }).empty());
}

TEST_F(ReverseLookupScan, ByReadingMatchesAScanForEverySyllable)
{
    std::map<std::string, std::vector<std::size_t>> withTone; // "zhong1" -> rows
    std::map<std::string, std::vector<std::size_t>> anyTone; // "zhong" -> rows
    for (std::size_t i = 0; i < readings_.size(); ++i) {
        // A row with both zhong1 and zhong4 has the base zhong only once here, and so enters
        // anyTone once.
        std::set<std::string> bases;
        for (const std::string &item : readings_[i]) {
            withTone[item].push_back(i);
            // The last character is the tone digit, which each item has, so dropping it leaves the
            // syllable: zhong1 gives zhong.
            bases.insert(item.substr(0, item.size() - 1));
        }
        for (const std::string &base : bases)
            anyTone[base].push_back(i);
    }
    // Without this, a scan that collected nothing would pass, as the loops below would have
    // nothing to compare.
    ASSERT_GT(withTone.size(), 1000u);
    // The keys of both maps are parsed as if typed: zhong1 asks for tone 1, while zhong leaves the
    // tone at 0 and must find rows of any tone.
    for (const auto *expectations : { &withTone, &anyTone }) {
        for (const auto &[typed, rows] : *expectations) {
            const auto syllable = ParseTypedSyllable(typed);
            ASSERT_TRUE(syllable) << typed;
            EXPECT_TRUE(TableHasSyllable(CharacterTable::BuiltIn(), syllable->letters)) << typed;
            EXPECT_EQ(FindRows(CharacterTable::BuiltIn(), { syllable, std::nullopt }), rows) << typed;
        }
    }
}

TEST_F(ReverseLookupScan, ByReadingAndStrokesTogether)
{
    // Typed with a mark here, while the scan is searched for zhong1; both mean tone 1.
    const auto zhong = ParseTypedSyllable("zhōng");
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < readings_.size(); ++i) {
        if (readings_[i].count("zhong1") && strokes_[i] >= 4 && strokes_[i] <= 8)
            expected.push_back(i);
    }
    // Keeps the comparison below from passing on two empty lists.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(FindRows(CharacterTable::BuiltIn(), { zhong, StrokeRange { 4, 8 } }), expected);
}

TEST(ReverseLookup, KnowsWhichSyllablesTheTableHas)
{
    const CharacterTable &table = CharacterTable::BuiltIn();
    EXPECT_TRUE(TableHasSyllable(table, u"zhong"));
    // Asked with ü, the spelling that ParseTypedSyllable produces, not the v of the tone-number
    // style.
    EXPECT_TRUE(TableHasSyllable(table, u"lü"));
    EXPECT_TRUE(TableHasSyllable(table, u"ne"));
    EXPECT_TRUE(TableHasSyllable(table, u"wan")); // written with ɑ in one row
    EXPECT_FALSE(TableHasSyllable(table, u"xyz"));
    // The start of a syllable is not enough, although zhong is in the table.
    EXPECT_FALSE(TableHasSyllable(table, u"zhon"));
}

TEST(ReverseLookup, ListsTheCommonCharactersFirstThenTheRestInTheirOrder)
{
    const CharacterTable table = CharacterTable::FromText(u"\"吭\"\t7\t\"háng\"\n\"颃\"\t10\t\"háng\"\n"
                                                          u"\"行\"\t6\t\"háng,xíng\"\n\"迒\"\t7\t\"háng\"\n"
                                                          u"\"绗\"\t9\t\"háng\"\n");
    std::vector<std::size_t> rows { 0, 1, 2, 3, 4 };
    // 行 and 绗 are in the list (行 first); 吭, 颃 and 迒 keep their order.
    SortMostCommonFirst(table, rows, u"行\n航\n绗\n");
    // 行 is row 2 and 绗 row 4, so they lead in the list's order, followed by 0, 1 and 3. 航 is in
    // the list but has no row here, and changes nothing.
    EXPECT_EQ(rows, (std::vector<std::size_t> { 2, 4, 0, 1, 3 }));
    // Starts out of table order on purpose: with an empty list the rows must keep the order they
    // were given in, not go back to 1, 3.
    std::vector<std::size_t> none { 3, 1 };
    SortMostCommonFirst(table, none, u"");
    EXPECT_EQ(none, (std::vector<std::size_t> { 3, 1 }));
}

TEST(ReverseLookup, TheBuiltInOrderPutsEveryDayCharactersFirst)
{
    const CharacterTable &table = CharacterTable::BuiltIn();
    // Takes the rows by value because the sort works in place. The look-ups below must find at
    // least one row, since front() needs one.
    const auto firstKey = [&](std::vector<std::size_t> rows) {
        SortMostCommonFirst(table, rows, BuiltInCommonCharacters());
        return std::u16string(RowKey(table.RowView(rows.front())));
    };
    EXPECT_EQ(firstKey(FindRows(table, { ParseTypedSyllable("hang2"), std::nullopt })), u"行");
    EXPECT_EQ(firstKey(FindRows(table, { std::nullopt, StrokeRange { 1, 1 } })), u"一");
    EXPECT_EQ(firstKey(FindRows(table, { ParseTypedSyllable("zhong"), std::nullopt })), u"中");
}
