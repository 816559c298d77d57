// The dictionary the build made, and the glosses of words where they stand.

#include "Gb2312.h"
#include "GlossesInContext.h"
#include "ScriptConversion.h"
#include "TestText.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace travennic {
namespace {

// The suite opens the gloss and context files once and shares them among its tests through static
// pointers; without them each test is skipped. Some tests look up headwords directly, others split
// a sentence into words read in context and gloss the word at a given position, and others collect
// a vocabulary or open damaged copies of the file. Data for traditional text is optional: if it
// cannot be opened, simplifier_ stays null and the sentence test gives no verdict.
class GlossesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // An empty path stands for a file the build did not make. Returning here leaves glosses_
        // null, which SetUp turns into a skip and not a failure.
        if (kGlosses[0] == '\0' || kContext[0] == '\0')
            return;
        GlossDataError error;
        auto glosses = GlossData::Open(kGlosses, error);
        // A failed ASSERT_TRUE returns from this function, so the static pointers are set only
        // once both files have opened.
        ASSERT_TRUE(glosses) << error.message;
        ContextDataError contextError;
        auto context = ContextReadingData::Open(kContext, contextError);
        ASSERT_TRUE(context) << contextError.message;
        glosses_ = new GlossData(std::move(*glosses));
        context_ = new ContextReadingData(std::move(*context));
        // Missing character forms are no failure, so the error is not looked at. Open then gives a
        // null pointer, release() passes it on, and no simplifier is made.
        DataFileError ignored;
        forms_ = CharacterForms::Open(kBuildDir, ignored).release();
        if (forms_)
            simplifier_ = new TraditionalSimplifier(*forms_, kBuildDir);
    }
    static void TearDownTestSuite()
    {
        // The reverse of the order of creation: simplifier_ was built from *forms_ and goes first.
        // Deleting a null pointer does nothing, so this also holds when nothing or only part was
        // loaded.
        delete simplifier_;
        delete forms_;
        delete context_;
        delete glosses_;
        // SetUp takes this pointer alone as the sign that the data is loaded.
        glosses_ = nullptr;
    }
    void SetUp() override
    {
        // A skip in SetUp keeps the test's body from running, so the bodies use glosses_ and
        // context_ without checking them.
        if (!glosses_)
            GTEST_SKIP() << "the build made no dictionary or no data for readings in context";
    }

    // The gloss of the word of `sentence`'s split that holds the character
    // at `at` (code points), read in context.
    static WordGloss GlossAt(std::u32string_view sentence, std::size_t at)
    {
        // The same simplifier, which may be null, goes to the split and to the gloss, so both
        // treat traditional text alike.
        ContextOptions options;
        options.simplifier = simplifier_;
        for (const WordInContext &word : WordsInContext(*context_, sentence, options)) {
            // The range is half open: a word with begin 2 and length 2 holds positions 2 and 3,
            // but not 4.
            if (at >= word.begin && at < word.begin + word.length)
                return GlossOfWord(*glosses_, *context_, sentence, word, simplifier_);
        }
        // When no word covers the position, the empty gloss makes ChosenEntry return null and the
        // sentence counts as wrong.
        return {};
    }

    static constexpr char kGlosses[] = TRAVENNIC_GLOSSES_FILE;
    static constexpr char kContext[] = TRAVENNIC_CONTEXT_READINGS_FILE;
    static constexpr char kBuildDir[] = TRAVENNIC_BUILD_DIR;
    // The pointers are static because the suite's set-up and GlossAt are static, and because
    // GoogleTest makes a new fixture object for each test.
    static inline GlossData *glosses_ = nullptr;
    static inline ContextReadingData *context_ = nullptr;
    static inline CharacterForms *forms_ = nullptr;
    static inline TraditionalSimplifier *simplifier_ = nullptr;
};

// Headwords are held as UTF-32; this turns them into bytes that can be compared with the tables
// and printed in messages.
std::string Utf8(std::u32string_view text)
{
    std::string out;
    AppendUtf8(out, text);
    return out;
}

TEST_F(GlossesTest, FindsEntriesByEitherHeadword)
{
    struct Case {
        std::u32string_view headword;
        std::string_view simplified, traditional, reading, firstSense;
        bool name;
    };
    // The first two rows reach the same entry, once by its simplified and once by its traditional
    // headword. 110 shows that a headword need not be Chinese characters, and 北京 that a name's
    // reading keeps its capital.
    const Case cases[] = {
        { U"银行", "银行", "銀行", "yín háng", "bank", false },
        { U"銀行", "银行", "銀行", "yín háng", "bank", false },
        { U"北京", "北京", "北京", "Běi jīng",
            "Beijing municipality, capital of the People's Republic of China (short name 京[Jing1])", true },
        { U"揹", "背", "揹", "bēi", "variant of 背[bei1]", false },
        { U"110", "110", "110", "yāo yāo líng", "the emergency number for law enforcement in Mainland China and Taiwan",
            false },
    };
    for (const Case &c : cases) {
        const std::vector<GlossEntry> entries = glosses_->Entries(c.headword);
        // front() needs at least one entry, so an empty result ends the test here.
        ASSERT_FALSE(entries.empty()) << Utf8(c.headword);
        const GlossEntry &entry = entries.front();
        EXPECT_EQ(Utf8(entry.simplified), c.simplified);
        EXPECT_EQ(Utf8(entry.traditional), c.traditional);
        EXPECT_EQ(entry.Reading(), c.reading);
        EXPECT_EQ(entry.senses.front(), c.firstSense) << Utf8(c.headword);
        EXPECT_EQ(entry.name, c.name) << Utf8(c.headword);
        EXPECT_EQ(entry.source, GlossSource::CcCedict);
    }
    // 还 has an entry for each reading, and one for the surname.
    const std::vector<GlossEntry> huan = glosses_->Entries(U"還");
    // The count is asserted because the entries at 1 and 2 are read next. Their order is checked
    // too: hái comes before the entry for paying back.
    ASSERT_EQ(huan.size(), 3u);
    EXPECT_EQ(huan[1].Reading(), "hái");
    EXPECT_EQ(huan[2].senses, (std::vector<std::string> { "to pay back", "to return" }));
    EXPECT_TRUE(glosses_->Entries(U"背").back().variant == false);
    EXPECT_TRUE(glosses_->Entries(U"揹").front().variant);
    // Entries looks up a whole headword and does not split it, so 银行行长 finds nothing although both
    // its halves are words. An empty or unknown headword likewise gives an empty list.
    EXPECT_TRUE(glosses_->Entries(U"银行行长").empty());
    EXPECT_TRUE(glosses_->Entries(U"").empty());
    EXPECT_TRUE(glosses_->Entries(U"☃").empty());
}

TEST_F(GlossesTest, GlossesWhatCcCedictLacksFromUnihan)
{
    // 乄 has no entry of its own in CC-CEDICT.
    const std::vector<GlossEntry> entries = glosses_->Entries(U"乄");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].source, GlossSource::Unihan);
    EXPECT_FALSE(entries[0].senses.empty());
}

// Every GB2312 character of the table has a gloss, but at most ten, which
// are named.
TEST_F(GlossesTest, GlossesNearlyEveryGb2312Character)
{
    // An empty list means that it could not be made here, which says nothing about the dictionary.
    const std::vector<char32_t> gb2312 = testing::Gb2312Characters();
    if (gb2312.empty())
        GTEST_SKIP() << "no iconv to list GB2312's characters with";
    // With a shorter list the limit of ten below would be easier to meet, so the full 6763
    // characters are required first.
    ASSERT_EQ(gb2312.size(), 6763u);
    std::vector<std::string> unglossed;
    for (const char32_t character : gb2312) {
        // An entry from either source counts, so a character that only Unihan explains is not
        // listed as lacking a gloss.
        if (glosses_->Entries(std::u32string(1, character)).empty())
            unglossed.push_back(Utf8(std::u32string(1, character)));
    }
    std::string named;
    for (const std::string &character : unglossed)
        named += character + " ";
    EXPECT_LE(unglossed.size(), 10u) << named;
    // Printed also when the test passes, so that a change within the limit can be seen.
    std::cout << "GB2312 characters without a gloss: " << unglossed.size() << " " << named << "\n";
}

// A sentence, the word whose gloss depends on where it stands, and the
// entry it must get: its reading and a sense it gives.
struct SentenceCase {
    std::u32string_view sentence;
    // Must occur in the sentence. The test takes its first occurrence, so a sentence that holds
    // the word twice can only test the first.
    std::u32string_view word;
    // Compared exactly, with a space between syllables and a capital for a name, as in "Zhōng
    // guó".
    std::string_view reading;
    // Need only be part of the entry's senses, so a short piece of a longer definition is enough.
    std::string_view sense;
};

const SentenceCase kSentences[] = {
    { U"他还没来", U"还", "hái", "still" },
    { U"我明天还你钱", U"还", "huán", "to pay back" },
    { U"我去图书馆还书", U"还", "huán", "return" },
    { U"银行行长", U"银行", "yín háng", "bank" },
    { U"银行行长", U"行长", "háng zhǎng", "bank president" },
    { U"他在路上慢慢行走", U"行走", "xíng zǒu", "to walk" },
    { U"这样做不行", U"不行", "bù xíng", "won't do" },
    { U"孩子们都长大了", U"长大", "zhǎng dà", "to grow up" },
    { U"这条河很长", U"长", "cháng", "long" },
    { U"他是我们的班长", U"班长", "bān zhǎng", "class monitor" },
    { U"她会弹钢琴", U"弹", "tán", "to play (a string instrument)" },
    { U"子弹打中了他", U"子弹", "zǐ dàn", "bullet" },
    { U"子弹打中了他", U"打中", "dǎ zhòng", "to hit" },
    { U"我觉得很好", U"觉得", "jué de", "to feel" },
    { U"他睡了一觉", U"觉", "jiào", "a nap" },
    { U"音乐很好听", U"音乐", "yīn yuè", "music" },
    { U"我们很快乐", U"快乐", "kuài lè", "happy" },
    { U"这是重要的事情", U"重要", "zhòng yào", "important" },
    { U"我们重新开始", U"重新开始", "chóng xīn kāi shǐ", "to restart" },
    { U"他得了第一名", U"得", "dé", "to obtain" },
    { U"你得去上班", U"得", "děi", "to have to" },
    { U"他跑得很快", U"得", "de", "structural particle" },
    { U"我的爱好是看书", U"爱好", "ài hào", "hobby" },
    { U"我们都是学生", U"都", "dōu", "all" },
    { U"北京是中国的首都", U"首都", "shǒu dū", "capital" },
    { U"早上的朝阳很美", U"朝阳", "zhāo yáng", "the morning sun" },
    { U"他朝我走来", U"朝", "cháo", "facing" },
    { U"为了孩子", U"为了", "wèi le", "in order to" },
    { U"他成为老师", U"成为", "chéng wéi", "to become" },
    { U"他背着书包", U"背着", "bēi zhe", "carrying on one's back" },
    { U"我的背很疼", U"背", "bèi", "the back of a body" },
    { U"慢慢地走", U"地", "de", "-ly" },
    { U"地上有水", U"地上", "dì shang", "on the ground" },
    { U"她的头发很长", U"头发", "tóu fa", "hair" },
    { U"我发现了问题", U"发现", "fā xiàn", "to discover" },
    { U"我爱中国", U"中国", "Zhōng guó", "China" },
    { U"他喝人参茶", U"人参", "rén shēn", "ginseng" },
    { U"我们参加会议", U"参加", "cān jiā", "to participate" },
    { U"我喜欢数学", U"数学", "shù xué", "mathematics" },
    { U"你数一数", U"数", "shǔ", "to count" },
    { U"这件衣服很便宜", U"便宜", "pián yi", "cheap" },
    { U"这里很方便", U"方便", "fāng biàn", "convenient" },
    { U"我想睡觉", U"睡觉", "shuì jiào", "to sleep" },
    { U"我了解他", U"了解", "liǎo jiě", "to understand" },
    { U"他来了", U"了", "le", "completed action" },
    { U"银行行長", U"行長", "háng zhǎng", "bank president" },
    { U"銀行行長", U"銀行", "yín háng", "bank" },
    { U"他還沒來", U"還", "hái", "still" },
    { U"我明天還你錢", U"還", "huán", "to pay back" },
    { U"她的頭髮很長", U"頭髮", "tóu fa", "hair" },
    { U"音樂很好聽", U"音樂", "yīn yuè", "music" },
    { U"他睡了一覺", U"覺", "jiào", "a nap" },
    { U"我們重新開始", U"重新開始", "chóng xīn kāi shǐ", "to restart" },
    { U"我喜歡數學", U"數學", "shù xué", "mathematics" },
    { U"孩子們都長大了", U"長大", "zhǎng dà", "to grow up" },
    { U"他背著書包", U"背", "bēi", "to carry on one's back" },
    { U"這條河很長", U"長", "cháng", "long" },
    { U"你得去上班", U"得", "děi", "to have to" },
    { U"這樣做不行", U"不行", "bù xíng", "won't do" },
    { U"他朝我走來", U"朝", "cháo", "facing" },
};

// The entry the word `word` of a split word is glossed by: the first one
// chosen for it, or for the part of it that is `word`.
const GlossEntry *ChosenEntry(const WordGloss &gloss, std::u32string_view word)
{
    // The parts come first because the split may take a longer word than the one asked for: if
    // 银行行长 is one word, 行长 is found among its parts. A part without entries is passed over.
    for (const WordGloss &part : gloss.parts) {
        if (part.word == word && !part.entries.empty())
            return &part.entries.front();
    }
    // The pointer leads into the gloss passed in, so the caller must keep that gloss alive while
    // it uses the entry.
    return gloss.word == word && !gloss.entries.empty() ? &gloss.entries.front() : nullptr;
}

TEST_F(GlossesTest, GlossesWordsByTheirReadingInContext)
{
    std::size_t right = 0, traditional = 0;
    std::string wrong;
    for (const SentenceCase &c : kSentences) {
        // The position is in code points, as GlossAt expects. In 银行行长 the word 行长 is found at 2,
        // since the 行 at 1 is followed by another 行.
        const std::size_t at = c.sentence.find(c.word);
        ASSERT_NE(at, std::u32string_view::npos);
        const WordGloss gloss = GlossAt(c.sentence, at);
        const GlossEntry *entry = ChosenEntry(gloss, c.word);
        std::string senses;
        if (entry) {
            for (const std::string &sense : entry->senses)
                senses += sense + "/";
        }
        // Both the reading and the sense must fit; the right reading with another entry's sense is
        // a miss. The senses were joined with "/" so that one search covers them all.
        if (entry && entry->Reading() == c.reading && senses.find(c.sense) != std::string::npos)
            ++right;
        else
            wrong += Utf8(c.sentence) + " " + Utf8(c.word) + ": " + (entry ? entry->Reading() + " " + senses : "none")
                + "\n";
        // Adds 1 when the sentence holds at least one of these traditional characters. The number
        // is only printed and does not affect the result.
        traditional += c.sentence.find_first_of(U"銀長還頭樂覺們開數歡著這來") != std::u32string_view::npos;
    }
    // Without the simplifier the traditional sentences cannot be judged fairly, so the share is
    // not checked at all, not even for the simplified ones.
    if (!simplifier_)
        GTEST_SKIP() << "no OpenCC data to read traditional text with";
    const double share = 100.0 * static_cast<double>(right) / static_cast<double>(std::size(kSentences));
    std::cout << "glosses in context: " << right << " of " << std::size(kSentences) << " right (" << share << "%), "
              << traditional << " sentences traditional\n"
              << wrong;
    // With 60 sentences, 57 right is exactly 95% and passes, while 56 gives 93.3% and fails.
    EXPECT_GE(share, 95.0) << wrong;
}

TEST_F(GlossesTest, FallsBackToTheClosestReadingThenToTheCharacters)
{
    // 一 read yí before a fourth tone has its entry under yī.
    const std::string_view yi[] = { "yí" };
    const WordGloss one = GlossInContext(*glosses_, U"一", yi);
    EXPECT_EQ(one.match, GlossMatch::Closest);
    EXPECT_EQ(one.entries.front().Reading(), "yī");
    // A word the dictionary lacks is glossed by its characters.
    const std::string_view readings[] = { "yín", "háng", "háng", "zhǎng" };
    // One reading for each character, in order: the first two belong to 银行 and the last two to 行长.
    const WordGloss word = GlossInContext(*glosses_, U"银行行长", readings);
    EXPECT_EQ(word.match, GlossMatch::Parts);
    EXPECT_FALSE(word.inDictionary);
    // Joined(1) takes one sense from each part and puts " | " between the parts.
    EXPECT_EQ(word.Joined(1), "银行: bank | 行长: bank president");
    // At takes a character's position in the word, not a part's number: 1 is the second character
    // of 银行 and 2 the first of 行长.
    EXPECT_EQ(word.At(1).word, U"银行");
    EXPECT_EQ(word.At(2).word, U"行长");
    // With no headword in it, its characters.
    const std::string_view apart[] = { "yín", "zhǎng" };
    // The reading still chooses the entry for a single character: zhǎng gives 长 the sense "chief",
    // not "long".
    EXPECT_EQ(GlossInContext(*glosses_, U"银长", apart).Joined(1), "银: silver | 长: chief");
    // A character none of whose entries is near the reading gets them all.
    const std::string_view wrong[] = { "mā" };
    EXPECT_EQ(GlossInContext(*glosses_, U"还", wrong).match, GlossMatch::AnyReading);
    // The character has neither a reading nor an entry, so there is nothing to fall back on.
    const std::string_view none[] = { "" };
    EXPECT_EQ(GlossInContext(*glosses_, U"☃", none).match, GlossMatch::None);
}

TEST_F(GlossesTest, CollectsAVocabularyOncePerWordAndReading)
{
    // 还 comes three times, twice as hái and once as huán, and must give two words with counts 2
    // and 1. Punctuation and the space are not listed.
    const std::u32string text = U"我还没还书。还没!银行 银行";
    ContextReader reader(*context_);
    VocabularyCollector vocabulary;
    // The order matters: the reader is finished into the collector, then the collector itself, and
    // only then are the words read.
    reader.Feed(text, vocabulary);
    reader.Finish(vocabulary);
    vocabulary.Finish();
    std::string listed;
    for (const VocabularyCollector::Word &word : vocabulary.Words()) {
        listed += Utf8(word.text) + ":";
        // Readings are kept as syllable ids, which the context data turns back into text. They are
        // joined without spaces, so 银行 shows as yínháng.
        for (const SyllableId reading : word.readings)
            listed += std::string(context_->Syllable(reading));
        listed += ':';
        listed += std::to_string(word.count);
        listed += ' ';
    }
    // Words stand in the order in which they were first met, not by count or by sound.
    EXPECT_EQ(listed, "我:wǒ:1 还:hái:2 没:méi:2 还:huán:1 书:shū:1 银行:yínháng:2 ");

    // Thousands of different words, each met twice, stay apart.
    std::u32string many;
    // The comma after each character keeps neighbours from being joined into longer words.
    for (char32_t c = U'\u4E00'; c < U'\u4E00' + 3000; ++c)
        many += std::u32string { c, U'，' };
    // Doubling the text brings every character round a second time only after all the others, so
    // the collector must find it again among thousands.
    many += many;
    ContextReader again(*context_);
    VocabularyCollector large;
    again.Feed(many, large);
    again.Finish(large);
    large.Finish();
    // The bound leaves room for characters that are not listed, but each one that is listed must
    // have been counted exactly twice.
    ASSERT_GT(large.Words().size(), 2500u);
    for (const VocabularyCollector::Word &word : large.Words())
        EXPECT_EQ(word.count, 2u) << Utf8(word.text);
}

// A damaged file is refused with a reason; one cut short in its entries
// still answers without reading past its end.
TEST_F(GlossesTest, RefusesADamagedFile)
{
    std::ifstream file(kGlosses, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    // Too short to hold the header. Each case changes its own copy, so the damage does not add up.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 100);
    EXPECT_FALSE(GlossData::FromBytes(cut, error));
    EXPECT_EQ(error, "its header is cut short");
    std::vector<std::uint8_t> version = bytes;
    // Only the format number changes, and the 9 set here comes back in the message.
    version[8] = 9;
    EXPECT_FALSE(GlossData::FromBytes(version, error));
    EXPECT_EQ(error, "it is of format 9, this program reads format 1");
    // The header stays whole, so the refusal comes from comparing the sections it describes with
    // the bytes that are there.
    std::vector<std::uint8_t> shorter(bytes.begin(), bytes.end() - 1000);
    EXPECT_FALSE(GlossData::FromBytes(shorter, error));
    EXPECT_EQ(error, "its sections do not fit its size");
    GlossDataError missing;
    EXPECT_FALSE(GlossData::Open("no such file", missing));
    // The flag lets a caller tell a file that is not there from one that is damaged.
    EXPECT_TRUE(missing.missing);
}

} // namespace
} // namespace travennic
