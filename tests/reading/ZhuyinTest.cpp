// Zhuyin: every reading of the character table against a table of the
// standard syllables written out by hand, the tone marks' places, and
// zhuyin typed to look characters up.

#include "Zhuyin.h"
#include "CharacterTable.h"
#include "Pinyin.h"
#include "RowFields.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

using namespace travennic;
using travennic::testing::Utf8;

namespace {

// The fixture: toneless pinyin (ü as ü) to zhuyin, as a published
// pinyin–zhuyin table gives them.
std::map<std::string, std::string> StandardSyllables()
{
    std::ifstream file(TRAVENNIC_ZHUYIN_FIXTURE);
    std::map<std::string, std::string> table;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        table.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    return table;
}

// What a syllable of the fixture becomes with its tone: the marks after
// it, the neutral tone's dot before it.
std::string WithTone(const std::string &zhuyin, int tone)
{
    static const char *const kAfter[] = { "", "", "ˊ", "ˇ", "ˋ" };
    std::string written = tone == 5 ? std::string("˙") : std::string();
    written.append(zhuyin);
    if (tone < 5)
        written.append(kAfter[tone]);
    return written;
}

} // namespace

TEST(Zhuyin, EveryReadingOfTheTableMatchesTheStandardTable)
{
    const std::map<std::string, std::string> standard = StandardSyllables();
    ASSERT_EQ(standard.size(), 419u) << "the fixture " TRAVENNIC_ZHUYIN_FIXTURE " was not read whole";
    const CharacterTable &table = CharacterTable::BuiltIn();
    std::size_t syllables = 0;
    for (std::size_t row = 0; row < table.Count(); ++row) {
        for (const std::u16string_view reading : ParseRow(table.RowView(row)).readings) {
            std::string expected;
            std::size_t start = 0;
            while (start < reading.size()) {
                const std::size_t space = std::min(reading.find(u' ', start), reading.size());
                const Syllable syllable = TableSyllable(reading.substr(start, space - start));
                const auto found = standard.find(Utf8(syllable.letters));
                ASSERT_NE(found, standard.end()) << Utf8(reading) << " in row " << row;
                if (start > 0)
                    expected.push_back(' ');
                // The erhua suffix r is written ㄦ, with no tone of its own.
                expected.append(found->first == "r" ? found->second : WithTone(found->second, syllable.tone));
                start = space + 1;
                ++syllables;
            }
            EXPECT_EQ(Utf8(FormatReading(reading, ToneStyle::Zhuyin)), expected) << Utf8(reading);
        }
    }
    EXPECT_GT(syllables, 20000u);
}

TEST(Zhuyin, WritesTheTablesReadings)
{
    struct Case {
        const char16_t *reading;
        const char *zhuyin;
    } const cases[] = {
        { u"zhòng", "ㄓㄨㄥˋ" },
        { u"zhōng", "ㄓㄨㄥ" }, // the first tone has no mark
        { u"de", "˙ㄉㄜ" }, // the neutral tone's dot goes before
        { u"shí", "ㄕˊ" },
        { u"zǐ", "ㄗˇ" },
        { u"rì", "ㄖˋ" }, // zhi chi shi ri zi ci si: no ㄧ
        { u"jūn", "ㄐㄩㄣ" },
        { u"yuè", "ㄩㄝˋ" },
        { u"qióng", "ㄑㄩㄥˊ" },
        { u"lǜ", "ㄌㄩˋ" },
        { u"nüè", "ㄋㄩㄝˋ" },
        { u"bǎi kè", "ㄅㄞˇ ㄎㄜˋ" }, // a reading of several syllables, one by one
        { u"wɑn", "˙ㄨㄢ" },
        { u"ɡuà", "ㄍㄨㄚˋ" }, // the table's ɑ and ɡ
        { u"Xū", "ㄒㄩ" },
        { u"r", "ㄦ" }, // the erhua suffix takes no dot
        { u"ér", "ㄦˊ" },
        { u"ń", "ㄋˊ" },
        { u"hm", "˙ㄏㄇ" },
        { u"wēng", "ㄨㄥ" },
        { u"yōu", "ㄧㄡ" },
        { u"wèi", "ㄨㄟˋ" },
        { u"liù", "ㄌㄧㄡˋ" },
        { u"guǐ", "ㄍㄨㄟˇ" },
        { u"", "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Utf8(FormatReading(c.reading, ToneStyle::Zhuyin)), c.zhuyin) << Utf8(c.reading);
}

TEST(Zhuyin, IsReadBackAsTheSyllableItWrites)
{
    // Every syllable of the fixture, in every tone, round trip.
    for (const auto &[pinyin, zhuyin] : StandardSyllables()) {
        if (pinyin == "r")
            continue; // ㄦ is read as the syllable er
        for (int tone = 1; tone <= 5; ++tone) {
            const std::optional<Syllable> parsed = ParseTypedSyllable(WithTone(zhuyin, tone));
            ASSERT_TRUE(parsed) << WithTone(zhuyin, tone);
            EXPECT_EQ(Utf8(parsed->letters), pinyin);
            EXPECT_EQ(parsed->tone, tone) << WithTone(zhuyin, tone);
        }
    }
    const auto first = ParseTypedSyllable("ㄓㄨㄥˉ");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->tone, 1);
    for (const char *notZhuyin : { "ㄓㄨㄥˋˋ", "ㄅ", "ㄧㄨ", "ˋ", "˙", "ㄓㄨㄥ1" })
        EXPECT_FALSE(ParseTypedSyllable(notZhuyin)) << notZhuyin;
}
