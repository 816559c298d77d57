// travennic-query's output formats and tone styles, through the same stream
// that reads its input: a table of inputs and the bytes each gives.

#include "JsonCheck.h"
#include "QueryStream.h"

#include <gtest/gtest.h>

#include <string>

using namespace travennic;
using travennic::testing::JsonCheck;

namespace {

// Inputs go through a whole QueryStream, so these tests cover the splitting into lines and the
// repair of bad UTF-8 as well as the formatting. Answer feeds one input, finishes the stream and
// returns all it wrote; one test compares that with exact bytes from a table. Another cuts JSON
// output into lines and checks each with JsonCheck, and the last test shows that JsonCheck itself
// can refuse.
std::string Answer(std::string_view input, OutputFormat format, ToneStyle tones = ToneStyle::Marks)
{
    std::string output;
    // Returning true keeps the output open. Messages are dropped because some inputs hold invalid
    // UTF-8 on purpose and only the bytes written matter here.
    QueryStream stream(
        [&](std::string_view bytes) {
            output.append(bytes);
            return true;
        },
        [](const std::string &) {}, ResultFormat(format, tones));
    stream.Feed(input);
    // Finish answers a last line that has no line break, as in the table's case that starts with
    // \xff. With no input at all, CSV still gives its header and JSON gives nothing.
    stream.Finish();
    return output;
}

// The input is a C string, so a zero byte would end it early and cannot be tested through this
// table.
struct Case {
    const char *input;
    OutputFormat format;
    ToneStyle tones;
    const char *output;
};

} // namespace

TEST(ResultFormat, WritesEachFormat)
{
    constexpr auto Row = OutputFormat::Row, Tsv = OutputFormat::Tsv, Csv = OutputFormat::Csv, Json = OutputFormat::Json;
    constexpr auto Marks = ToneStyle::Marks, Numbers = ToneStyle::Numbers, None = ToneStyle::None;
    // Some rows pin down edge cases. An empty reading keeps its place: 乄 gives "shi1,,me1" in TSV
    // and an empty string in JSON's list. In CSV a lone quotation mark becomes four, two around
    // the field and the mark itself doubled.
    const Case cases[] = {
        // The default is the table's own rows, byte for byte.
        { "中a\n", Row, Marks, "\"中\"\t4\t\"zhòng,zhōng\"\nA     \n" },
        { "中的\n", Row, Numbers, "\"中\"\t4\t\"zhong4,zhong1\"\n\"的\"\t8\t\"de5,di2,di4\"\n" },
        { "绿\n", Row, None, "\"绿\"\t11\t\"lu,lv\"\n" },
        // Without tones, a reading that differs only in its tone comes once.
        { "欸\n", Row, None, "\"欸\"\t11\t\"ai,e,ei\"\n" },
        { "欸\n", Row, Numbers, "\"欸\"\t11\t\"ai3,ai1,e2,e4,e3,e1,ei2,ei1\"\n" },
        // TSV: no quotation marks; a miss keeps its character, fields empty.
        { "中a\n", Tsv, Marks, "中\t4\tzhòng,zhōng\na\t\t\n" },
        { "乄丆\n", Tsv, Numbers, "乄\t2\tshi1,,me1\n丆\t2\tmo5,ye5,o5 ne5\n" },
        { "\t\\\n", Tsv, Marks, "\\t\t\t\n\\\\\t\t\n" },
        { "😀\n\n", Tsv, Marks, "😀\t\t\n" },
        // CSV: a header, CR LF, quoted where a field needs it.
        { "中\"\n", Csv, Marks, "character,strokes,readings\r\n中,4,\"zhòng,zhōng\"\r\n\"\"\"\",,\r\n" },
        { "顼一\n", Csv, None, "character,strokes,readings\r\n顼,10,Xu\r\n一,1,yi\r\n" },
        { "", Csv, Marks, "character,strokes,readings\r\n" },
        // JSON Lines: one object per input line, an empty line included.
        { "中a\n\n", Json, Marks,
            "{\"input\":\"中a\",\"characters\":[{\"character\":\"中\",\"found\":true,\"strokes\":4,\"kangxi_strokes\":"
            "4,\"radical\":\"丨\",\"radical_number\":2,\"residual_strokes\":3,"
            "\"readings\":[\"zhòng\",\"zhōng\"]},{\"character\":\"a\",\"found\":false}]}\n"
            "{\"input\":\"\",\"characters\":[]}\n" },
        { "欸\n", Json, None,
            "{\"input\":\"欸\",\"characters\":[{\"character\":\"欸\",\"found\":true,\"strokes\":11,\"kangxi_strokes\":"
            "11,\"radical\":\"欠\",\"radical_number\":76,\"residual_strokes\":7,"
            "\"readings\":[\"ai\",\"e\",\"ei\"]}]}\n" },
        { "乄\n", Json, Numbers,
            "{\"input\":\"乄\",\"characters\":[{\"character\":\"乄\",\"found\":true,\"strokes\":2,\"kangxi_strokes\":2,"
            "\"radical\":\"丿\",\"radical_number\":4,\"residual_strokes\":1,\"readings\":[\"shi1\",\"\",\"me1\"]}]}"
            "\n" },
        { "\xff\"\x01😀", Json, Marks,
            "{\"input\":\"\xEF\xBF\xBD\\\"\\u0001😀\",\"characters\":[{\"character\":\"\xEF\xBF\xBD\",\"found\":false},"
            "{\"character\":\"\\\"\",\"found\":false},{\"character\":\"\\u0001\",\"found\":false},"
            "{\"character\":\"😀\",\"found\":false}]}\n" },
        { "", Json, Marks, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Answer(c.input, c.format, c.tones), c.output) << c.input;
}

TEST(ResultFormat, JsonIsOneValidObjectPerInputLine)
{
    // Five lines: one ending in CR LF, an empty one, one with an overlong form and an encoded
    // surrogate, one with characters JSON must escape, and a sequence cut short without a line
    // break.
    const std::string input = "钓鱼岛\r\n\n\xC0\xAF\xED\xA0\x80x\n牙合 \t\"\\\n\xF0\x9F";
    const std::string output = Answer(input, OutputFormat::Json);
    std::size_t lines = 0;
    for (std::size_t start = 0; start < output.size(); ++lines) {
        const std::size_t end = output.find('\n', start);
        // This must stop the test: with npos, end + 1 would wrap to 0 and the loop would start
        // over without end.
        ASSERT_NE(end, std::string::npos);
        const std::string_view line = std::string_view(output).substr(start, end - start);
        EXPECT_TRUE(JsonCheck::IsOneValue(line)) << line;
        // JsonCheck accepts any JSON value, so that the line is an object is checked separately.
        EXPECT_EQ(line.front(), '{');
        start = end + 1;
    }
    EXPECT_EQ(lines, 5u);
}

TEST(ResultFormat, TheJsonCheckCanFail)
{
    // Each text breaks a different rule, among them a trailing comma, a raw control character, a
    // byte that is not UTF-8, two values in a row, a leading zero and an unknown escape. A checker
    // that accepted everything would make the test above worthless.
    for (const char *bad : { "", "{", "{\"a\":}", "[1,]", "\"\x01\"", "\"\xff\"", "{} {}", "01", R"("\x")" })
        EXPECT_FALSE(JsonCheck::IsOneValue(bad)) << bad;
    for (const char *good : { "{}", "[1,-2.5e3,\"x\",true,false,null]", " {\"a\":[{}]} ", R"("\u00e9")" })
        EXPECT_TRUE(JsonCheck::IsOneValue(good)) << good;
}
