// The command-line tool's input handling: lines, line ends, bad UTF-8, input
// longer than one piece, and an output that closes.

#include "QueryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using travennic::QueryStream;

namespace {

struct Collected {
    std::string output;
    std::vector<std::string> messages;
    std::size_t closeAfter = std::string::npos; // bytes the reader takes before it goes away
};

QueryStream MakeStream(Collected &c, travennic::ResultFormat format = {})
{
    return { [&c](std::string_view bytes) {
                c.output.append(bytes);
                return c.output.size() < c.closeAfter;
            },
        [&c](const std::string &message) { c.messages.push_back(message); }, format };
}

// Where JSON's list of an input's characters begins.
constexpr std::string_view kCharactersStart = R"(","characters":[)";

// Streams `input` in pieces of `pieceSize` bytes, as reads from a pipe would.
Collected Stream(std::string_view input, std::size_t pieceSize = 7, travennic::ResultFormat format = {})
{
    Collected c;
    QueryStream stream = MakeStream(c, format);
    for (std::size_t i = 0; i < input.size(); i += pieceSize)
        stream.Feed(input.substr(i, pieceSize));
    stream.Finish();
    EXPECT_EQ(stream.HadBadInput(), !c.messages.empty());
    return c;
}

TEST(QueryStream, AnswersEachLineOfInput)
{
    struct Case {
        std::string input;
        std::string output;
    } cases[] = {
        { "中国\n", "\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n" },
        { "中\r\n国", "\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n" }, // CR LF; no final break
        { "a\rb\n", "A     \n      \nB     \n" }, // a lone CR is a character
        { "a\r", "A     \n      \n" }, { "\n\n\n", "" }, // empty lines have no characters
        { "𠀀\n", "𠀀     \n" },
        { "\xEF\xBB\xBF中\n", "\xEF\xBB\xBF     \n\"中\"\t4\t\"zhòng,zhōng\"\n" }, // a BOM is a character too
    };
    for (const Case &c : cases) {
        for (const std::size_t piece : { std::size_t { 1 }, std::size_t { 2 }, std::size_t { 4096 } }) {
            const Collected got = Stream(c.input, piece);
            EXPECT_EQ(got.output, c.output) << c.input << " in pieces of " << piece;
            EXPECT_TRUE(got.messages.empty());
        }
    }
}

TEST(QueryStream, ReportsBadUtf8AndAnswersTheRest)
{
    struct Case {
        std::string input;
        std::string output;
        std::vector<std::string> messages;
    } cases[] = {
        { "中\n\xE4\xB8x\n国\n", "\"中\"\t4\t\"zhòng,zhōng\"\n\xEF\xBF\xBD     \nX     \n\"国\"\t8\t\"guó\"\n",
            { "line 2, byte offset 0: invalid UTF-8, answered as U+FFFD" } },
        { "ab\xFF\xFE\n", "A     \nB     \n\xEF\xBF\xBD     \n\xEF\xBF\xBD     \n",
            { "line 1, byte offset 2: invalid UTF-8, answered as U+FFFD" } },
        { "\xED\xA0\x80\n", // an encoded surrogate
            "\xEF\xBF\xBD     \n\xEF\xBF\xBD     \n\xEF\xBF\xBD     \n",
            { "line 1, byte offset 0: invalid UTF-8, answered as U+FFFD" } },
        { "\xC0\xAF", "\xEF\xBF\xBD     \n\xEF\xBF\xBD     \n", // overlong
            { "line 1, byte offset 0: invalid UTF-8, answered as U+FFFD" } },
        { "x\n\xE4\xB8", "X     \n\xEF\xBF\xBD     \n", // cut short at the end
            { "line 2, byte offset 0: invalid UTF-8, answered as U+FFFD" } },
        { "\xE4\n中", "\xEF\xBF\xBD     \n\"中\"\t4\t\"zhòng,zhōng\"\n",
            { "line 1, byte offset 0: invalid UTF-8, answered as U+FFFD" } },
    };
    for (const Case &c : cases) {
        const Collected got = Stream(c.input, 1);
        EXPECT_EQ(got.output, c.output);
        EXPECT_EQ(got.messages, c.messages);
    }
}

TEST(QueryStream, NamesTheFirstBadLinesAndCountsTheRest)
{
    std::string input;
    for (int i = 0; i < 25; ++i)
        input += "a\xFF\n";
    const Collected got = Stream(input, 4096);
    ASSERT_EQ(got.messages.size(), 12u);
    EXPECT_EQ(got.messages[0], "line 1, byte offset 1: invalid UTF-8, answered as U+FFFD");
    EXPECT_EQ(got.messages[9], "line 10, byte offset 1: invalid UTF-8, answered as U+FFFD");
    EXPECT_EQ(got.messages[10], "further lines with invalid UTF-8 are counted, not named");
    EXPECT_EQ(got.messages[11], "25 lines held invalid UTF-8 in all");
    EXPECT_EQ(std::count(got.output.begin(), got.output.end(), '\n'), 50);
}

TEST(QueryStream, LongLineGivesTheSameLinesAsShortOnes)
{
    // Far longer than one piece, with a character outside the BMP placed
    // across where pieces are cut.
    std::string line;
    std::string expected;
    const std::string shortAnswer = Stream("中𠀀a\n").output;
    for (int i = 0; i < 40000; ++i) {
        line += "中𠀀a";
        expected += shortAnswer;
    }
    const Collected got = Stream(line, 65536);
    EXPECT_EQ(got.output.size(), expected.size());
    EXPECT_TRUE(got.output == expected);

    // JSON writes the whole line first, then its characters, also in
    // pieces; two letters first put a surrogate pair where they are cut.
    const travennic::ResultFormat json(travennic::OutputFormat::Json);
    const auto charactersOf = [&json](const std::string &text) {
        const std::string answer = Stream(text + '\n', 7, json).output;
        std::string prefix = R"({"input":")";
        prefix += text;
        prefix += kCharactersStart;
        EXPECT_EQ(answer.compare(0, prefix.size(), prefix), 0) << answer;
        return answer.substr(prefix.size(), answer.size() - prefix.size() - 3);
    };
    const std::string repeated = charactersOf("中𠀀a");
    std::string expectedJson = R"({"input":"bb)";
    expectedJson += line;
    expectedJson += kCharactersStart;
    expectedJson += charactersOf("bb");
    for (int i = 0; i < 40000; ++i) {
        expectedJson += ',';
        expectedJson += repeated;
    }
    expectedJson += "]}\n";
    std::string input = "bb";
    input += line;
    input += '\n';
    const Collected gotJson = Stream(input, 65536, json);
    EXPECT_EQ(gotJson.output.size(), expectedJson.size());
    EXPECT_TRUE(gotJson.output == expectedJson);
}

// What one query gives on its own, without the CSV header and, for JSON,
// only what is inside the list of characters.
std::string AnswerAlone(const std::string &query, const travennic::ResultFormat &format)
{
    Collected c;
    QueryStream stream = MakeStream(c, format);
    stream.AnswerQuery(query, "argument 1");
    stream.Finish();
    if (format.Format() == travennic::OutputFormat::Csv)
        return c.output.substr(c.output.find('\n') + 1);
    if (format.Format() != travennic::OutputFormat::Json)
        return c.output;
    const std::size_t start = c.output.find(kCharactersStart) + kCharactersStart.size();
    return c.output.substr(start, c.output.size() - start - 3); // before "]}\n"
}

TEST(QueryStream, LongTextIsAnsweredAsEachCharacterAlone)
{
    // A long text takes a shortcut for characters that are a row of their
    // own; a character on its own goes through the run. Hits next to misses,
    // removed characters, a lone CR, a character outside the BMP, a bad
    // byte, and rows longer than most (欸), in every format and tone style.
    const std::vector<std::string> characters = { "中", "a", "国", " ", "“", "欸", "”", "\r", "𠀀", "欸", "中", "\xFF",
        "中", "a", "b", "欸", "欸", "中", "国", "欸", "中" };
    std::string text;
    for (const std::string &character : characters)
        text += character;
    for (const travennic::OutputFormat format : { travennic::OutputFormat::Row, travennic::OutputFormat::Tsv,
             travennic::OutputFormat::Csv, travennic::OutputFormat::Json }) {
        for (const travennic::ToneStyle tones :
            { travennic::ToneStyle::Marks, travennic::ToneStyle::Numbers, travennic::ToneStyle::None }) {
            const travennic::ResultFormat resultFormat(format, tones);
            for (const std::size_t piece : { std::size_t { 1 }, std::size_t { 5 }, std::size_t { 4096 } }) {
                const std::string got = Stream(text, piece, resultFormat).output;
                std::string expected = format == travennic::OutputFormat::Csv ? "character,strokes,readings\r\n" : "";
                if (format == travennic::OutputFormat::Json) // the input as the output has it: tested elsewhere
                    expected = got.substr(0, got.find(kCharactersStart) + kCharactersStart.size());
                for (std::size_t i = 0; i < characters.size(); ++i) {
                    if (i > 0 && format == travennic::OutputFormat::Json)
                        expected += ',';
                    expected += AnswerAlone(characters[i], resultFormat);
                }
                if (format == travennic::OutputFormat::Json)
                    expected += "]}\n";
                EXPECT_EQ(got, expected) << "format " << static_cast<int>(format) << ", tones "
                                         << static_cast<int>(tones) << ", pieces of " << piece;
            }
        }
    }
}

TEST(QueryStream, AnswersArgumentsAndNamesTheBadOne)
{
    Collected c;
    QueryStream stream = MakeStream(c);
    stream.AnswerQuery("中", "argument 1");
    stream.AnswerQuery("a\xFF", "argument 2");
    stream.Finish();
    EXPECT_EQ(c.output, "\"中\"\t4\t\"zhòng,zhōng\"\nA     \n\xEF\xBF\xBD     \n");
    EXPECT_EQ(
        c.messages, (std::vector<std::string> { "argument 2, byte offset 1: invalid UTF-8, answered as U+FFFD" }));
    EXPECT_TRUE(stream.HadBadInput());
}

TEST(QueryStream, AnArgumentAfterStandardInputEndsItsLastLine)
{
    // `travennic-query - 中` with standard input ending in "a", then a
    // sequence cut short: the line is answered, before the argument.
    const struct {
        travennic::OutputFormat format;
        std::string output;
    } cases[] = {
        { travennic::OutputFormat::Row, "A     \n\xEF\xBF\xBD     \n\"中\"\t4\t\"zhòng,zhōng\"\n" },
        { travennic::OutputFormat::Json,
            "{\"input\":\"a\xEF\xBF\xBD\",\"characters\":[{\"character\":\"a\",\"found\":false},"
            "{\"character\":\"\xEF\xBF\xBD\",\"found\":false}]}\n"
            "{\"input\":\"中\",\"characters\":[{\"character\":\"中\",\"found\":true,\"strokes\":4,\"kangxi_strokes\":4,"
            "\"radical\":\"丨\",\"radical_number\":2,\"residual_strokes\":3,\"readings\":[\"zhòng\",\"zhōng\"]}]}\n" },
    };
    for (const auto &c : cases) {
        Collected got;
        QueryStream stream = MakeStream(got, travennic::ResultFormat(c.format));
        stream.Feed("a\xE4");
        stream.AnswerQuery("中", "argument 2");
        stream.Finish();
        EXPECT_EQ(got.output, c.output);
        EXPECT_EQ(
            got.messages, (std::vector<std::string> { "line 1, byte offset 1: invalid UTF-8, answered as U+FFFD" }));
    }
}

TEST(QueryStream, StopsWhenTheOutputCloses)
{
    std::string hits;
    for (int i = 0; i < 100000; ++i)
        hits += "中";
    for (const std::string &line : { std::string(300000, 'a'), hits }) {
        Collected c;
        c.closeAfter = 1;
        QueryStream stream = MakeStream(c);
        stream.Feed(line);
        EXPECT_TRUE(stream.OutputClosed());
        const std::size_t written = c.output.size();
        stream.Feed(line);
        stream.Finish();
        EXPECT_EQ(c.output.size(), written) << "nothing is written after the output closed";
    }

    // A read that ends inside a character, then the reader goes away: the
    // rest of the character is never read, which is no fault of the input.
    Collected c;
    c.closeAfter = 1;
    QueryStream stream = MakeStream(c);
    stream.Feed("中\xE4");
    stream.Flush();
    ASSERT_TRUE(stream.OutputClosed());
    stream.Finish();
    EXPECT_TRUE(c.messages.empty());
    EXPECT_FALSE(stream.HadBadInput());
}

} // namespace
