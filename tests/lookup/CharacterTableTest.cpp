// The built-in table's facts, computed from the rows compiled into the
// program, and the Count/Row rules on small fixtures.

#include "CharacterTable.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using travennic::CharacterTable;
using namespace travennic::testing;

namespace {

struct ParsedRow {
    std::u16string key;
    std::u16string strokes;
    std::u16string readings;
};

// Splits a row of the form "KEY"<TAB>STROKES<TAB>"READINGS"; false when the
// row does not have that form.
bool Parse(std::u16string_view row, ParsedRow &out)
{
    const auto firstTab = row.find(u'\t');
    const auto secondTab = row.find(u'\t', firstTab + 1);
    if (firstTab == std::u16string_view::npos || secondTab == std::u16string_view::npos
        || row.find(u'\t', secondTab + 1) != std::u16string_view::npos)
        return false;
    const auto key = row.substr(0, firstTab);
    const auto readings = row.substr(secondTab + 1);
    if (key.size() < 3 || key.front() != u'"' || key.back() != u'"')
        return false;
    if (readings.size() < 3 || readings.front() != u'"' || readings.back() != u'"')
        return false;
    out.key = key.substr(1, key.size() - 2);
    out.strokes = row.substr(firstTab + 1, secondTab - firstTab - 1);
    out.readings = readings.substr(1, readings.size() - 2);
    return true;
}

bool IsReadingUnit(char16_t unit)
{
    static const std::u16string allowed = u"abcdefghijklmnopqrstuvwxyz"
                                          u"āáǎàēéěèīíǐìōóǒòūúǔùǘǚǜüɑɡ ,";
    return allowed.find(unit) != std::u16string::npos;
}

class BuiltInTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const CharacterTable &table = CharacterTable::BuiltIn();
        rows_ = new std::vector<ParsedRow>(table.Count());
        for (std::size_t i = 0; i < table.Count(); ++i)
            ASSERT_TRUE(Parse(table.RowView(i), (*rows_)[i])) << "row " << i << ": " << Utf8(table.Row(i));
    }
    static void TearDownTestSuite()
    {
        delete rows_;
        rows_ = nullptr;
    }

    static const CharacterTable &Table() { return CharacterTable::BuiltIn(); }
    static const std::vector<ParsedRow> &Rows() { return *rows_; }

    static std::size_t RowOf(std::u16string_view key)
    {
        const auto found = std::find_if(Rows().begin(), Rows().end(), [&](const ParsedRow &r) { return r.key == key; });
        return static_cast<std::size_t>(found - Rows().begin());
    }

    static int Strokes(const ParsedRow &row) { return std::stoi(Utf8(row.strokes)); }

    // A reading of a character that readers meet, and a word they meet it in.
    struct ReadingInText {
        const char16_t *key;
        const char16_t *reading;
        const char *word;
    };

    static void ExpectHeld(std::span<const ReadingInText> cases)
    {
        for (const ReadingInText &c : cases)
            EXPECT_TRUE(HoldsReading(c.key, c.reading)) << "(" << c.word << ")";
    }

    // Whether the row of `key` lists `reading` among its readings.
    static ::testing::AssertionResult HoldsReading(std::u16string_view key, std::u16string_view reading)
    {
        const std::size_t row = RowOf(key);
        if (row == Rows().size())
            return ::testing::AssertionFailure() << Utf8(key) << " has no row";
        const std::u16string_view readings = Rows()[row].readings;
        for (std::size_t start = 0, comma = 0; comma != std::u16string_view::npos; start = comma + 1) {
            comma = readings.find(u',', start);
            if (readings.substr(start, comma - start) == reading)
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << Utf8(key) << " lacks " << Utf8(reading) << ": " << Utf8(readings);
    }

private:
    static inline std::vector<ParsedRow> *rows_ = nullptr;
};

TEST_F(BuiltInTable, HasItsRowsAndUniqueKeys)
{
    EXPECT_EQ(Table().Count(), 20823u);
    std::set<std::u16string> keys;
    for (const ParsedRow &row : Rows())
        keys.insert(row.key);
    EXPECT_EQ(keys.size(), 20823u);
}

// The build compiles the data file in; what the program holds must be that
// file's lines, unit for unit, with every row boundary where the file has it.
TEST_F(BuiltInTable, RowsAreTheLinesOfTheDataFile)
{
    std::ifstream file(TRAVENNIC_TABLE_FILE, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << TRAVENNIC_TABLE_FILE;
    const std::string bytes { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    bool utf8 = false;
    const CharacterTable lines = CharacterTable::FromText(travennic::Utf8ToUtf16(bytes, &utf8));
    ASSERT_TRUE(utf8);
    ASSERT_EQ(Table().Count(), lines.Count());
    for (std::size_t i = 0; i < lines.Count(); ++i)
        ASSERT_EQ(Table().RowView(i), lines.RowView(i)) << "row " << i << ": " << Utf8(lines.RowView(i));
}

TEST_F(BuiltInTable, KeysLieInTheirBlocks)
{
    int unified = 0, compatibility = 0, privateUse = 0, twoUnit = 0, other = 0;
    for (const ParsedRow &row : Rows()) {
        const char16_t first = row.key.front();
        twoUnit += row.key.size() == 2;
        EXPECT_LE(row.key.size(), 2u);
        if (first >= 0x4E00 && first <= 0x9FA5)
            ++unified;
        else if (first >= 0xF92C && first <= 0xFA29)
            ++compatibility;
        else if (first >= 0xE815 && first <= 0xE863)
            ++privateUse;
        else
            ++other;
        for (const char16_t unit : row.key)
            EXPECT_FALSE(unit >= 0xD800 && unit <= 0xDFFF) << Utf8(row.key);
    }
    EXPECT_EQ(unified, 20766);
    EXPECT_EQ(compatibility, 16);
    EXPECT_EQ(privateUse, 41);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(twoUnit, 1);
    EXPECT_LT(RowOf(u"牙"), RowOf(u"牙合"));
    EXPECT_LT(RowOf(u"合"), RowOf(u"牙合"));
    EXPECT_LT(RowOf(u"牙合"), Rows().size());
}

TEST_F(BuiltInTable, StrokeCountsAreDecimalFromOneTo51)
{
    int oneDigit = 0, twoDigit = 0, lowest = 99, highest = 0;
    for (const ParsedRow &row : Rows()) {
        ASSERT_FALSE(row.strokes.empty());
        ASSERT_NE(row.strokes.front(), u'0') << Utf8(row.key);
        for (const char16_t unit : row.strokes)
            ASSERT_TRUE(unit >= u'0' && unit <= u'9') << Utf8(row.key);
        oneDigit += row.strokes.size() == 1;
        twoDigit += row.strokes.size() == 2;
        lowest = std::min(lowest, Strokes(row));
        highest = std::max(highest, Strokes(row));
    }
    EXPECT_EQ(oneDigit, 5066);
    EXPECT_EQ(twoDigit, 15757);
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 51);
}

TEST_F(BuiltInTable, ReadingsUseTheirAlphabet)
{
    int withComma = 0, withSpace = 0, withEmptyItem = 0, capitalised = 0;
    for (const ParsedRow &row : Rows()) {
        const std::u16string &readings = row.readings;
        EXPECT_FALSE(readings.empty()) << Utf8(row.key);
        withComma += readings.find(u',') != std::u16string::npos;
        withSpace += readings.find(u' ') != std::u16string::npos;
        withEmptyItem
            += readings.front() == u',' || readings.back() == u',' || readings.find(u",,") != std::u16string::npos;
        for (const char16_t unit : readings) {
            if (unit >= u'A' && unit <= u'Z')
                ++capitalised;
            else
                EXPECT_TRUE(IsReadingUnit(unit)) << Utf8(row.key) << " " << Utf8(readings);
        }
    }
    EXPECT_EQ(withComma, 1167);
    EXPECT_EQ(withSpace, 19);
    EXPECT_EQ(withEmptyItem, 2);
    EXPECT_EQ(capitalised, 1);
}

TEST_F(BuiltInTable, RowLengthsAndTotals)
{
    std::size_t shortest = 99, longest = 0, total = 0;
    for (std::size_t i = 0; i < Table().Count(); ++i) {
        const std::size_t length = Table().RowView(i).size();
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        total += length;
    }
    EXPECT_EQ(shortest, 9u);
    EXPECT_EQ(longest, 28u);
    EXPECT_EQ(total, 252121u);
    EXPECT_EQ(total + 2 * Table().Count(), 293767u) << "with a CR LF after every row";
}

TEST_F(BuiltInTable, StrokeCountsFormTheirRuns)
{
    int runs = 1;
    for (std::size_t i = 1; i < Rows().size(); ++i)
        runs += Strokes(Rows()[i]) < Strokes(Rows()[i - 1]);
    EXPECT_EQ(runs, 356);

    // The second run opens with the characters of the vertical stroke.
    const std::size_t second = RowOf(u"丨");
    ASSERT_GT(second, 0u);
    EXPECT_LT(Strokes(Rows()[second]), Strokes(Rows()[second - 1]));
    for (std::size_t i = 1; i < second; ++i)
        EXPECT_GE(Strokes(Rows()[i]), Strokes(Rows()[i - 1]));
    const std::u16string opening[] = { u"丨", u"丩", u"丬", u"丫", u"丰", u"中" };
    const int strokes[] = { 1, 2, 3, 3, 4, 4 };
    for (std::size_t k = 0; k < std::size(opening); ++k) {
        EXPECT_EQ(Rows()[second + k].key, opening[k]);
        EXPECT_EQ(Strokes(Rows()[second + k]), strokes[k]);
    }
    EXPECT_EQ(RowOf(u"中"), 13u);
}

TEST_F(BuiltInTable, QuotedRowsAreExact)
{
    const std::u16string quoted[] = {
        u"\"中\"\t4\t\"zhòng,zhōng\"",
        u"\"一\"\t1\t\"yī\"",
        u"\"龘\"\t51\t\"dá\"",
        u"\"牙合\"\t10\t\"hē\"",
        u"\"乄\"\t2\t\"shī,,mē\"",
        u"\"丆\"\t2\t\"mo,ye,o ne\"",
        u"\"乛\"\t1\t\"wɑn\"",
        u"\"顼\"\t10\t\"Xū\"",
        u"\"\uF92C\"\t9\t\"láng\"",
        u"\"\uE815\"\t2\t\"fǎn\"",
        u"\"\uE836\"\t6\t\"zhú\"",
        u"\"兝\"\t11\t\"gong,fen\"",
        u"\"钓\"\t8\t\"diào\"",
        u"\"鱼\"\t8\t\"yú\"",
        u"\"岛\"\t7\t\"dǎo\"",
        u"\"是\"\t9\t\"shì\"",
        u"\"国\"\t8\t\"guó\"",
        u"\"的\"\t8\t\"de,dí,dì\"",
        u"\"领\"\t11\t\"lǐng\"",
        u"\"土\"\t3\t\"tǔ\"",
        u"\"和\"\t8\t\"hé,hè,hú,huo,huó,huò\"",
        u"\"主\"\t5\t\"zhù,zhǔ\"",
        u"\"权\"\t6\t\"quán\"",
    };
    std::set<std::u16string> rows;
    for (std::size_t i = 0; i < Table().Count(); ++i)
        rows.insert(Table().Row(i));
    for (const std::u16string &row : quoted)
        EXPECT_TRUE(rows.count(row)) << Utf8(row);

    EXPECT_EQ(Table().Row(0), u"\"卝\"\t4\t\"guàn\"");
    EXPECT_EQ(Table().Row(Table().Count() - 1), u"\"奋\"\t8\t\"fèn\"");
    EXPECT_LT(RowOf(u"牙"), Rows().size()) << "牙 keeps its own row beside 牙合";

    // The lowest compatibility key is U+F92C.
    for (const ParsedRow &row : Rows())
        EXPECT_FALSE(row.key.front() >= 0xF900 && row.key.front() < 0xF92C);
}

TEST_F(BuiltInTable, ReadingsServeEverydayText)
{
    // Rows that show the reading rules: a traditional form reads as its
    // simplified form does, not by an archaic reading; readings that two of
    // the modern sources agree on, and the neutral tones of running text,
    // are there for common characters.
    struct Case {
        const char16_t *key;
        const char16_t *readings; // exactly
    } const cases[] = {
        { u"闖", u"chuǎng" }, // not the archaic chèn
        { u"閘", u"zhá" }, // not yā
        { u"餃", u"jiǎo" }, // not jiào
        { u"頒", u"bān" }, // not fén
        { u"头", u"tou,tóu" }, // the neutral tone of 木头
        { u"乾", u"gān,qián" }, // as 干 gān, and qián of its own
        { u"子", u"zi,zǐ" }, { u"們", u"men,mén" }, { u"从", u"cóng,cōng" }, { u"了", u"le,liào,liǎo" },
        { u"馴", u"xún,xùn" }, // the one traditional form of 驯: read as 驯 is too
    };
    for (const Case &c : cases) {
        const std::size_t row = RowOf(c.key);
        ASSERT_LT(row, Rows().size()) << Utf8(c.key);
        EXPECT_EQ(Utf8(Rows()[row].readings), Utf8(c.readings)) << Utf8(c.key);
    }
}

TEST_F(BuiltInTable, HoldsTheModernDictionaryAndTheFormsThatStandForCommonCharacters)
{
    // Characters of the standard list's second tier carry every reading of
    // the modern standard dictionary; a traditional or variant form that
    // stands for a common character also reads as that character does
    // today; a toneless reading takes the tone its common form has.
    struct Case {
        const char16_t *key;
        const char16_t *readings; // exactly
    } const cases[] = {
        { u"仡", u"gē,yì" }, { u"剡", u"shàn,yǎn" }, { u"侗", u"dòng,tóng,tǒng" }, { u"俞", u"shù,yú" },
        { u"偈", u"jì,jié" }, { u"傀", u"guī,kuǐ" }, { u"呗", u"bài,bei" }, { u"晟", u"chéng,shèng" },
        { u"铣", u"xǐ,xiǎn" }, { u"隽", u"juàn,jùn" }, { u"嗨", u"hāi,hēi" }, { u"镐", u"gǎo,hào" },
        { u"乘", u"chéng,shèng" }, { u"裳", u"cháng,shang" }, { u"査", u"chá,zhā" }, // used for 查
        { u"跡", u"jì,jī" }, // the one traditional form of 迹, read jì today
        { u"玆", u"xuán,zī" }, // a variant of 兹
        { u"忄", u"xīn" }, // the radical form of 心
    };
    for (const Case &c : cases) {
        const std::size_t row = RowOf(c.key);
        ASSERT_LT(row, Rows().size()) << Utf8(c.key);
        EXPECT_EQ(Utf8(Rows()[row].readings), Utf8(c.readings)) << Utf8(c.key);
    }
}

TEST_F(BuiltInTable, TraditionalFormsKeepTheReadingsTheirTextUses)
{
    // Readings that traditional text uses every day, which the form shares
    // with the character it stands for: they come before readings that
    // hardly any text uses.
    const ReadingInText cases[] = {
        { u"爲", u"wéi", "成爲" },
        { u"樂", u"yuè", "音樂" },
        { u"間", u"jiàn", "間隔" },
        { u"彈", u"tán", "彈性" },
        { u"將", u"jiàng", "將軍" },
        { u"會", u"kuài", "會計" },
        { u"強", u"qiǎng", "勉強" },
        { u"傳", u"zhuàn", "傳記" },
        { u"參", u"shēn", "人參" },
        { u"劃", u"huá", "劃船" },
        { u"喪", u"sāng", "喪事" },
        { u"稱", u"chèn", "對稱" },
        { u"夾", u"jiá", "夾襖" },
        { u"儘", u"jìn", "儘管" },
        { u"擔", u"dàn", "重擔" },
        { u"縫", u"féng", "縫紉" },
    };
    ExpectHeld(cases);
}

TEST_F(BuiltInTable, TraditionalFormsReadAsTodaysReadersReadThem)
{
    // A traditional form reads as the character it stands for is read
    // today, on both sides of the strait, not by the older or literary
    // reading Unihan gives it first (閡 ài, 鉻 luò).
    const ReadingInText cases[] = {
        { u"閡", u"hé", "隔閡" }, { u"縝", u"zhěn", "縝密" }, { u"匱", u"kuì", "匱乏" }, { u"齦", u"yín", "牙齦" },
        { u"綏", u"suí", "綏靖" }, { u"鉻", u"gè", "鉻鋼" }, { u"鍺", u"zhě", "鍺晶體" }, { u"鎘", u"gé", "鎘污染" },
        { u"釩", u"fán", "釩鋼" }, { u"鉚", u"mǎo", "鉚釘" }, { u"靦", u"miǎn", "靦腆" },
        { u"剝", u"bāo", "剝皮" }, // the one traditional form of 剥: its readings are 剥's
    };
    ExpectHeld(cases);
}

// --- Count and Row on fixtures ---------------------------------------------------

TEST(CharacterTableFixture, CountFollowsTheLinesOfATextBox)
{
    struct Case {
        const char16_t *text;
        std::size_t count;
    } cases[] = {
        { u"", 0 },
        { u"\r\n", 1 }, // one empty line, then the final break
        { u"a", 1 }, // last line not empty
        { u"a\r\n", 1 }, // a final line break adds no row
        { u"a\r\nb", 2 },
        { u"a\r\nb\r\n", 2 },
        { u"a\r\n\r\n", 2 }, // an empty line before the final break is a row
        { u"a\nb\rc\r\nd\n", 4 }, // LF, CR and CR LF all end a line
        { u"\r\n\r\nx", 3 },
    };
    for (const Case &c : cases) {
        const CharacterTable table = CharacterTable::FromText(c.text);
        EXPECT_EQ(table.Count(), c.count) << Utf8(c.text);
    }
    const CharacterTable table = CharacterTable::FromText(u"\"a\"\r\n\r\n\"b\"\n");
    ASSERT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.Row(0), u"\"a\"");
    EXPECT_EQ(table.Row(1), u"");
    EXPECT_EQ(table.Row(2), u"\"b\"");
}

TEST(CharacterTableFixture, RowIsCutTo4096Units)
{
    const std::u16string longRow(5000, u'x');
    const std::u16string exact(4096, u'y');
    const CharacterTable table = CharacterTable::FromText(longRow + u"\n" + exact + u"\nz");
    ASSERT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.Row(0), longRow.substr(0, 4096));
    EXPECT_EQ(table.Row(1), exact);
    EXPECT_EQ(table.Row(2), u"z");
    EXPECT_THROW(table.Row(3), std::out_of_range);
}

TEST(CharacterTableFixture, RowsLieBetweenTheirEnds)
{
    static constexpr char16_t text[] = u"ab\"c\"";
    static constexpr std::uint32_t ends[] = { 1, 1, 5 };
    const CharacterTable table(std::u16string_view(text), ends);
    ASSERT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.Row(0), u"a");
    EXPECT_EQ(table.Row(1), u""); // an empty row
    EXPECT_EQ(table.Row(2), u"b\"c\"");

    static constexpr std::uint32_t pastTheEnd[] = { 1, 6 };
    EXPECT_THROW(CharacterTable(std::u16string_view(text), pastTheEnd), std::invalid_argument);
}

TEST(CharacterTableFixture, CopiesKeepTheirRows)
{
    CharacterTable copy = CharacterTable::FromText(u"short");
    {
        const CharacterTable original = CharacterTable::FromText(u"one\ntwo");
        copy = original;
    }
    ASSERT_EQ(copy.Count(), 2u);
    EXPECT_EQ(copy.Row(1), u"two");
}

} // namespace
