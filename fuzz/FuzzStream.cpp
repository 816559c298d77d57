// travennic-query's input handling on arbitrary bytes: streamed in pieces of
// any size, the output is valid UTF-8 and exactly what answering each line
// on its own gives.
//
// The same input is then answered in JSON, TSV and CSV with a tone style of
// its own, each exactly as answering each line on its own as a query gives:
// each JSON line is one valid object, one per input line, holding as many
// characters as the default format has lines for it; TSV gives as many lines
// and CSV one more, for its header; all of it valid UTF-8.
//
// Input: byte 0 picks the piece size and the tone style; the rest is the
// input stream.

#include "FuzzSupport.h"
#include "JsonCheck.h"
#include "QueryStream.h"
#include "Utf8.h"

using namespace travennic;

namespace {

// Calls `answer` with each line: LF ends one, a CR before the LF belongs to
// the line end, and the end of the input ends one that has anything in it.
template<typename Answer> void ForEachLine(std::string_view input, Answer answer)
{
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        answer(line);
    }
}

// Each line decoded whole, each character answered, in UTF-8.
std::string AnswerLineByLine(std::string_view input, bool &bad)
{
    std::string output;
    bad = false;
    ForEachLine(input, [&](std::string_view line) {
        bool ok = true;
        const std::u16string text = Utf8ToUtf16(line, &ok);
        bad = bad || !ok;
        for (const std::u16string &answer : fuzzing::ExpectedLines(text)) {
            AppendUtf8(output, answer);
            output.push_back('\n');
        }
    });
    return output;
}

bool IsValidUtf8(std::string_view bytes)
{
    bool ok = true;
    Utf8ToUtf16(bytes, &ok);
    return ok;
}

QueryStream MakeStream(std::string &output, const ResultFormat &format)
{
    return { [&output](std::string_view bytes) {
                output.append(bytes);
                return true;
            },
        [](const std::string &) {}, format };
}

std::string Answer(std::string_view input, std::size_t piece, const ResultFormat &format)
{
    std::string output;
    QueryStream stream = MakeStream(output, format);
    for (std::size_t i = 0; i < input.size(); i += piece)
        stream.Feed(input.substr(i, piece));
    stream.Finish();
    return output;
}

// Each line answered as a query of its own, as arguments are.
std::string AnswerEachLineAlone(std::string_view input, const ResultFormat &format)
{
    std::string output;
    QueryStream stream = MakeStream(output, format);
    ForEachLine(input, [&stream](std::string_view line) { stream.AnswerQuery(line, "line"); });
    stream.Finish();
    return output;
}

std::size_t Count(std::string_view text, std::string_view what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// The input lines: LF ends one, and the end of the input ends one that has
// anything in it.
std::size_t InputLines(std::string_view input)
{
    return Count(input, "\n") + (!input.empty() && input.back() != '\n' ? 1 : 0);
}

void CheckOtherFormats(std::string_view input, std::size_t piece, ToneStyle tones, std::size_t rowLines)
{
    const std::string json = Answer(input, piece, ResultFormat(OutputFormat::Json, tones));
    fuzzing::Check(Count(json, "\n") == InputLines(input), "json: one line per input line");
    std::size_t characters = 0;
    for (std::size_t start = 0; start < json.size();) {
        const std::size_t end = json.find('\n', start);
        const std::string_view line = std::string_view(json).substr(start, end - start);
        fuzzing::Check(testing::JsonCheck::IsOneValue(line) && line.front() == '{', "json: each line is an object");
        characters += Count(line, "{\"character\":");
        start = end + 1;
    }
    fuzzing::Check(characters == rowLines, "json: one entry per character");

    fuzzing::Check(json == AnswerEachLineAlone(input, ResultFormat(OutputFormat::Json, tones)),
        "json: streamed as each line answered alone");

    const std::string tsv = Answer(input, piece, ResultFormat(OutputFormat::Tsv, tones));
    fuzzing::Check(IsValidUtf8(tsv) && Count(tsv, "\n") == rowLines, "tsv: one line per character");
    fuzzing::Check(Count(tsv, "\t") == 2 * rowLines, "tsv: three fields a line");
    const std::string csv = Answer(input, piece, ResultFormat(OutputFormat::Csv, tones));
    fuzzing::Check(IsValidUtf8(csv) && Count(csv, "\r\n") >= rowLines + 1, "csv: a header and a record a character");
    fuzzing::Check(tsv == AnswerEachLineAlone(input, ResultFormat(OutputFormat::Tsv, tones))
            && csv == AnswerEachLineAlone(input, ResultFormat(OutputFormat::Csv, tones)),
        "tsv and csv: streamed as each line answered alone");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t piece = 1 + data[0] % 64;
    constexpr ToneStyle kTones[] = { ToneStyle::Marks, ToneStyle::Numbers, ToneStyle::None, ToneStyle::Zhuyin };
    const ToneStyle tones = kTones[data[0] / 64];
    const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);

    std::string output;
    std::size_t messages = 0;
    QueryStream stream(
        [&](std::string_view bytes) {
            output.append(bytes);
            return true;
        },
        [&](const std::string &) { ++messages; });
    for (std::size_t i = 0; i < input.size(); i += piece)
        stream.Feed(input.substr(i, piece));
    stream.Finish();

    bool bad = false;
    const std::string expected = AnswerLineByLine(input, bad);
    fuzzing::Check(IsValidUtf8(output), "the output is valid UTF-8");
    fuzzing::Check(output == expected, "streamed output equals answering each line whole");
    fuzzing::Check(stream.HadBadInput() == bad, "bad input is noticed exactly when there is some");
    fuzzing::Check((messages > 0) == bad, "bad input is reported");
    CheckOtherFormats(input, piece, tones, Count(output, "\n"));
    return 0;
}
