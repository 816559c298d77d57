// Readings in context, on the data file the build made from the pinned word
// lists (the tests skip where the build made none), and on damaged copies of
// it.

#include "ContextReadings.h"
#include "BackgroundContextReader.h"
#include "ContextDataTest.h"
#include "Pinyin.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace travennic {
namespace {

class ContextReadingsTest : public testing::ContextDataTest
{
protected:
    // The readings of `text`, as syllables with tone marks ("" for none).
    static std::vector<std::string> Read(std::u32string_view text, ContextOptions options = {})
    {
        std::vector<std::string> out;
        for (const SyllableId id : ReadInContext(*data_, text, options))
            out.emplace_back(data_->Syllable(id));
        return out;
    }
};

struct PhraseCase {
    std::u32string_view text;
    std::size_t at;
    std::string_view reading;
    bool toneChanges = false;
};

TEST_F(ContextReadingsTest, ReadsEachCharacterAsItsWordsDo)
{
    const PhraseCase cases[] = {
        { U"银行", 1, "háng" },
        { U"行走", 0, "xíng" },
        { U"长大", 0, "zhǎng" },
        { U"重庆", 0, "chóng" },
        { U"还是", 0, "hái" },
        { U"还钱", 0, "huán" },
        { U"一个", 0, "yī" },
        { U"一个", 0, "yí", true },
        { U"一起", 0, "yì", true },
        { U"统一", 1, "yī", true }, // the end of a word keeps its tone
        { U"第一天", 1, "yī", true },
        { U"不是", 0, "bù" },
        { U"不是", 0, "bú", true },
        { U"衣服", 1, "fú" }, // citation tone, not the neutral fu
        { U"我的书", 1, "de" }, // particles keep the neutral tone
        { U"乐亭", 0, "lào" }, // a place name, with a reading the table's row does not list
        { U"银行行长来了。", 2, "háng" },
        { U"银行行长来了。", 3, "zhǎng" },
        // A character alone reads by the words around it: 了 and 地 as
        // particles after a verb or an adjective, 得 as "must" after a
        // pronoun, a surname before a title or after 姓, 个 in 这个.
        { U"他还了我一百块", 2, "le" },
        { U"钱已经还了", 3, "huán" },
        { U"认真地学习", 2, "de" },
        { U"孩子们一个一个地进来", 7, "de" },
        { U"这块地种满了花", 2, "dì" },
        { U"我得去医院", 1, "děi" },
        { U"他跑得很快", 2, "de" },
        { U"曾先生来了", 0, "zēng" },
        { U"我曾经去过", 1, "céng" },
        { U"我姓单", 2, "shàn" },
        { U"这个字", 1, "ge" },
    };
    for (const PhraseCase &c : cases) {
        const std::vector<std::string> readings = Read(c.text, { c.toneChanges });
        ASSERT_EQ(readings.size(), c.text.size());
        std::string text;
        for (const char32_t ch : c.text) {
            std::u16string units;
            AppendUtf16(units, ch);
            AppendUtf8(text, units);
        }
        EXPECT_EQ(readings[c.at], c.reading) << text << " at " << c.at << (c.toneChanges ? " with tone changes" : "");
    }
}

TEST_F(ContextReadingsTest, OnlyChineseCharactersHaveReadings)
{
    const std::vector<std::string> readings = Read(U"A银 行。\U0001F600");
    EXPECT_EQ(readings, (std::vector<std::string> { "", "yín", "", "xíng", "", "" }));
    EXPECT_TRUE(Read(U"").empty());
}

// A lone character takes the reading the words around it argue for.
TEST_F(ContextReadingsTest, CharactersLeftAloneFollowTheirNeighbours)
{
    EXPECT_EQ(Read(U"他还没来")[1], "hái");
    EXPECT_EQ(Read(U"长")[0], "cháng"); // alone with no neighbours: its own reading
}

class Blocks : public ContextReader::Receiver
{
public:
    void Decided(std::u32string_view characters, std::span<const SyllableId> readings,
        std::span<const std::uint8_t> wordStarts) override
    {
        ASSERT_EQ(characters.size(), readings.size());
        ASSERT_EQ(characters.size(), wordStarts.size());
        starts.insert(starts.end(), wordStarts.begin(), wordStarts.end());
        text.append(characters);
        all.insert(all.end(), readings.begin(), readings.end());
        largest = std::max(largest, characters.size());
    }
    std::u32string text;
    std::vector<SyllableId> all;
    std::vector<std::uint8_t> starts;
    std::size_t largest = 0;
};

// The words of the split are part of what is written (the pinyin format
// writes a word's syllables together), so a word of characters that each
// have one reading is still a word.
TEST_F(ContextReadingsTest, WordsOfSingleReadingCharactersStayWords)
{
    Blocks blocks;
    ContextReader reader(*data_);
    reader.Feed(U"结案报告", blocks);
    reader.Finish(blocks);
    EXPECT_EQ(blocks.starts, (std::vector<std::uint8_t> { 1, 0, 1, 0 }));
}

TEST_F(ContextReadingsTest, PiecesOfAnySizeReadAsTheWhole)
{
    const std::u32string text = U"银行行长说：“我们还是先还钱吧。”重庆的长江大桥，一个不少。Bank 行";
    const std::vector<SyllableId> whole = ReadInContext(*data_, text);
    for (std::size_t piece = 1; piece <= 9; ++piece) {
        ContextReader reader(*data_);
        Blocks blocks;
        for (std::size_t i = 0; i < text.size(); i += piece)
            reader.Feed(std::u32string_view(text).substr(i, piece), blocks);
        reader.Finish(blocks);
        EXPECT_EQ(blocks.text, text) << "pieces of " << piece;
        EXPECT_EQ(blocks.all, whole) << "pieces of " << piece;
        // 银行行长 (one word of the dictionary) 说 ：
        EXPECT_EQ(std::vector<std::uint8_t>(blocks.starts.begin(), blocks.starts.begin() + 6),
            (std::vector<std::uint8_t> { 1, 0, 0, 0, 1, 1 }));
    }
}

// A run with no punctuation at all is decided in bounded pieces.
TEST_F(ContextReadingsTest, AnEndlessRunIsHeldOnlySoFar)
{
    std::u32string run;
    while (run.size() < 5 * ContextReader::kLongestRun)
        run += U"银行行长还是重庆人";
    ContextReader reader(*data_);
    Blocks blocks;
    for (std::size_t i = 0; i < run.size(); i += 1000)
        reader.Feed(std::u32string_view(run).substr(i, 1000), blocks);
    EXPECT_GE(blocks.all.size(), run.size() - ContextReader::kLongestRun);
    reader.Finish(blocks);
    EXPECT_EQ(blocks.text, run);
    EXPECT_LE(blocks.largest, ContextReader::kLongestRun);
    EXPECT_EQ(data_->Syllable(blocks.all[1]), "háng");
}

// Reads 甲 as 银, and gives up on a run with 乙 in it.
class StandIn : public RunSimplifier
{
public:
    bool Simplify(std::u32string_view run, std::u32string &simplified) const override
    {
        if (run.find(U'乙') != std::u32string_view::npos)
            return false;
        simplified.assign(run);
        for (char32_t &c : simplified)
            c = c == U'甲' ? U'银' : c;
        return true;
    }
};

TEST_F(ContextReadingsTest, ReadsWhatTheSimplifierGivesAndHandsBackTheText)
{
    const StandIn standIn;
    ContextOptions options;
    options.simplifier = &standIn;
    EXPECT_EQ(Read(U"甲行", options), (std::vector<std::string> { "yín", "háng" }));
    EXPECT_EQ(Read(U"乙行，甲行", options)[1], Read(U"乙行")[1]); // read as it is
    EXPECT_EQ(Read(U"乙行，甲行", options)[4], "háng");

    struct Characters : ContextReader::Receiver {
        void Decided(
            std::u32string_view characters, std::span<const SyllableId>, std::span<const std::uint8_t>) override
        {
            text.append(characters);
        }
        std::u32string text;
    } handedBack;
    ContextReader reader(*data_, options);
    reader.Feed(U"甲行a甲", handedBack);
    reader.Feed(U"行", handedBack);
    reader.Finish(handedBack);
    EXPECT_TRUE(handedBack.text == U"甲行a甲行");
}

// Stands in for OpenCC: reads as it is, but only once the test lets it,
// telling on which thread it was asked first.
class HeldSimplifier : public RunSimplifier
{
public:
    bool Simplify(std::u32string_view, std::u32string &) const override
    {
        std::unique_lock lock(mutex_);
        if (!asked_) {
            asked_ = true;
            askedOn_ = std::this_thread::get_id();
            changed_.notify_all();
        }
        // Never forever: a reader that asks on the test's own thread gets
        // on after a while, and the test then fails on the thread's id.
        changed_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
        return false;
    }
    std::optional<std::thread::id> WaitUntilAsked() const
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return asked_; });
        return asked_ ? std::optional(askedOn_) : std::nullopt;
    }
    void Release()
    {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable bool asked_ = false;
    mutable std::thread::id askedOn_;
    bool released_ = false;
};

TEST_F(ContextReadingsTest, ABackgroundReaderReadsOnAThreadOfItsOwn)
{
    HeldSimplifier held;
    ContextOptions options;
    options.simplifier = &held;
    BackgroundContextReader reader(*data_, options, u"银行行长");
    const std::optional<std::thread::id> askedOn = held.WaitUntilAsked();
    held.Release();
    ASSERT_TRUE(askedOn) << "the text was never read";
    EXPECT_NE(*askedOn, std::this_thread::get_id()) << "the text was read by the thread that asked for it";
    EXPECT_EQ(data_->Syllable(reader.Reading(1)), "háng");
    EXPECT_EQ(data_->Syllable(reader.Reading(2)), "háng");
    EXPECT_EQ(reader.Reading(4), 0); // past the end
}

TEST_F(ContextReadingsTest, ABackgroundReaderReadsAsTheWholeTextIsRead)
{
    // Longer than a few pieces, with a surrogate pair across a piece's
    // end, a lone surrogate and a run that goes on over the pieces' ends.
    std::u16string text;
    while (text.size() < 3 * BackgroundContextReader::kPiece)
        text += u"银行行长还是在乐亭长大，a𪚥重庆";
    text.insert(BackgroundContextReader::kPiece - 1, u"𪚥");
    text.insert(2 * BackgroundContextReader::kPiece + 5, 1, char16_t { 0xD800 });
    std::u32string characters;
    AppendUtf32(characters, text);
    const std::vector<SyllableId> whole = ReadInContext(*data_, characters);

    BackgroundContextReader reader(*data_, {}, text);
    std::vector<SyllableId> read;
    for (std::size_t i = 0; i < whole.size() + 2; ++i)
        read.push_back(reader.Reading(i));
    EXPECT_EQ(std::vector<SyllableId>(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(whole.size())), whole);
    EXPECT_EQ(read[whole.size()], 0);
    EXPECT_EQ(read[whole.size() + 1], 0);
}

// Left unread, the reader stops where it is and leaves nothing running.
TEST_F(ContextReadingsTest, ABackgroundReaderLeftUnreadStops)
{
    std::u16string text(200 * BackgroundContextReader::kPiece, u'行');
    for (int i = 0; i < 20; ++i)
        BackgroundContextReader reader(*data_, {}, text);
}

TEST_F(ContextReadingsTest, TellsReadingsTheRowDoesNotList)
{
    EXPECT_TRUE(ReadingsInclude(u"háng,hàng,héng,xíng", u"xíng"));
    EXPECT_FALSE(ReadingsInclude(u"háng,hàng,héng,xíng", u"xīng"));
    EXPECT_TRUE(ReadingsInclude(u"ɡuì", u"guì")); // the table's own letters for g and a
    EXPECT_FALSE(ReadingsInclude(u"", u"le"));
}

std::vector<std::uint8_t> FileBytes()
{
    std::ifstream in(testing::ContextDataTest::kDataFile, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void PutWord(std::vector<std::uint8_t> &bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Where the file's sections begin and how long they are, as its directory
// says (tools/make_context_readings.py describes the layout).
struct Layout {
    std::size_t counts = 0; // the cost of an unknown character, then the number of sections
    std::size_t offset[16] = {}, size[16] = {};
    enum Section { Records = 4, Units = 6, ListedWords = 8, After = 10, Between = 12, Rules = 14, Surnames = 15 };
};

Layout LayoutOf(const std::vector<std::uint8_t> &b)
{
    const auto word = [&b](std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, b.data() + at, 4);
        return std::size_t { value };
    };
    Layout layout;
    layout.counts = (16 + word(12) + 7) / 8 * 8;
    for (std::size_t i = 0; i < 16; ++i) {
        layout.offset[i] = word(layout.counts + 8 + 8 * i);
        layout.size[i] = word(layout.counts + 12 + 8 * i);
    }
    return layout;
}

TEST_F(ContextReadingsTest, RefusesDamagedFiles)
{
    const std::vector<std::uint8_t> good = FileBytes();
    const Layout layout = LayoutOf(good);
    struct Damage {
        const char *what;
        std::function<void(std::vector<std::uint8_t> &)> apply;
        const char *reason;
    };
    const Damage damages[] = {
        { "wrong magic", [](auto &b) { b[0] = 'X'; }, "does not start as" },
        { "empty", [](auto &b) { b.clear(); }, "does not start as" },
        { "newer format", [](auto &b) { PutWord(b, 8, 4); }, "format 4" },
        { "notes too long", [](auto &b) { PutWord(b, 12, 0x7FFFFFFF); }, "cut short" },
        { "another number of sections", [&](auto &b) { PutWord(b, layout.counts + 4, 15); }, "cut short" },
        { "cut short", [](auto &b) { b.resize(b.size() - 8); }, "do not fit" },
        { "bytes after the end", [](auto &b) { b.resize(b.size() + 8); }, "do not fit" },
        { "a section past the end",
            [&](auto &b) { PutWord(b, layout.counts + 12 + std::size_t { 8 } * Layout::Units, 0x7FFFFFF8); },
            "do not fit" },
        { "a section not aligned",
            [&](auto &b) { PutWord(b, layout.counts + 8 + std::size_t { 8 } * Layout::Units, 4); }, "do not fit" },
        { "a character's candidates past the end", [&](auto &b) { b[layout.offset[Layout::Records] + 10] = 0xFF; },
            "character record" },
        { "a rule of no known kind", [&](auto &b) { b[layout.offset[Layout::Rules]] = 99; }, "rule 0" },
        { "surnames out of order", [&](auto &b) { PutWord(b, layout.offset[Layout::Surnames], 0x10FFFF); },
            "surnames" },
        { "a surname's reading past the syllables",
            [&](auto &b) { PutWord(b, layout.offset[Layout::Surnames] + 8, 0xFFFF); }, "surnames" },
        { "an unknown character too costly", [&](auto &b) { PutWord(b, layout.counts, 2'000'000); }, "out of shape" },
    };
    ASSERT_GT(layout.size[Layout::Rules], 0u);
    ASSERT_GT(layout.size[Layout::Surnames], 24u);
    for (const Damage &damage : damages) {
        std::vector<std::uint8_t> bytes = good;
        damage.apply(bytes);
        std::string error;
        EXPECT_FALSE(ContextReadingData::FromBytes(std::move(bytes), error)) << damage.what;
        EXPECT_NE(error.find(damage.reason), std::string::npos) << damage.what << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(ContextReadingData::FromBytes(good, error)) << error;
}

// What opening does not read through (the trie, the words' readings, the
// evidence), each look-up checks as it reads: indexes and ranges that lead
// out of their sections give other readings, or none, never a read outside
// the file.
TEST_F(ContextReadingsTest, DamageOpeningDoesNotSeeIsCaughtWhereItIsRead)
{
    const std::vector<std::uint8_t> good = FileBytes();
    const Layout layout = LayoutOf(good);
    const std::u32string text = U"银行行长说：“我们还是先还钱吧。”重庆的长江大桥，一个不少。乐亭長大了";
    const auto each = [&](std::vector<std::uint8_t> &b, std::size_t section, std::size_t stride, std::size_t at,
                          std::uint32_t value) {
        for (std::size_t i = 0; i + stride <= layout.size[section]; i += stride)
            PutWord(b, layout.offset[section] + i + at, value);
    };
    struct Damage {
        const char *what;
        std::function<void(std::vector<std::uint8_t> &)> apply;
    };
    const Damage damages[] = {
        { "every base leads past the array", [&](auto &b) { each(b, Layout::Units, 8, 0, 0x40000000u); } },
        { "every unit holds another label", [&](auto &b) { each(b, Layout::Units, 8, 4, 0xFFFF7FFFu); } },
        { "every listed word's readings lie past the end",
            [&](auto &b) { each(b, Layout::ListedWords, 8, 4, 0x7FFFFFF0u); } },
        { "every word costs the most a word may",
            [&](auto &b) {
                for (std::size_t i = 0; i + 8 <= layout.size[Layout::Units]; i += 8) {
                    std::uint32_t labelAndCost = 0;
                    std::memcpy(&labelAndCost, b.data() + layout.offset[Layout::Units] + i + 4, 4);
                    PutWord(b, layout.offset[Layout::Units] + i + 4, (labelAndCost & 0xFFFF) | 0xFFFE0000u);
                }
            } },
        { "every character's patterns lie past the end",
            [&](auto &b) {
                for (const std::size_t at : { 12u, 16u, 20u })
                    each(b, Layout::Records, 32, at, 0x7FFFFFF0u);
            } },
        { "every pattern's evidence lies past the end",
            [&](auto &b) {
                for (std::size_t kind = Layout::After; kind <= Layout::Between; ++kind)
                    each(b, kind, 8, 4, 0xFFFFFF05u);
            } },
    };
    const std::vector<SyllableId> undamaged = ReadInContext(*data_, text);
    for (const Damage &damage : damages) {
        std::vector<std::uint8_t> bytes = good;
        damage.apply(bytes);
        std::string error;
        const auto data = ContextReadingData::FromBytes(std::move(bytes), error);
        ASSERT_TRUE(data) << damage.what << ": " << error;
        const std::vector<SyllableId> readings = ReadInContext(*data, text, { true });
        ASSERT_EQ(readings.size(), text.size()) << damage.what;
        for (const SyllableId id : readings)
            EXPECT_LT(id, data->SyllableCount()) << damage.what;
        EXPECT_NE(readings, undamaged) << damage.what << " made no difference: the test damaged nothing read";
    }
}

TEST(ContextReadingData, TellsAMissingFileFromADamagedOne)
{
    ContextDataError error;
    EXPECT_FALSE(ContextReadingData::Open("no/such/context-readings.dat", error));
    EXPECT_TRUE(error.missing);
    EXPECT_NE(error.message.find("no/such/context-readings.dat"), std::string::npos);
    EXPECT_FALSE(ContextReadingData::Open(TRAVENNIC_TABLE_FILE, error));
    EXPECT_FALSE(error.missing);
    EXPECT_NE(error.message.find("damaged"), std::string::npos);
}

} // namespace
} // namespace travennic
