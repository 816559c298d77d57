// travennic-query's input handling on arbitrary bytes: streamed in pieces of
// any size, the output is valid UTF-8 and exactly what answering each line
// on its own gives.
//
// Input: byte 0 picks the piece size; the rest is the input stream.

#include "FuzzSupport.h"
#include "QueryStream.h"
#include "Utf8.h"

using namespace travennic;

namespace {

// Each line (LF ends it, a CR before the LF belongs to the line end)
// decoded whole, each character answered, in UTF-8.
std::string AnswerLineByLine(std::string_view input, bool &bad)
{
    std::string output;
    bad = false;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input.remove_prefix(end == input.npos ? input.size() : end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        bool ok = true;
        const std::u16string text = Utf8ToUtf16(line, &ok);
        bad = bad || !ok;
        for (const std::u16string &answer : fuzzing::ExpectedLines(text)) {
            AppendUtf8(output, answer);
            output.push_back('\n');
        }
    }
    return output;
}

bool IsValidUtf8(std::string_view bytes)
{
    bool ok = true;
    Utf8ToUtf16(bytes, &ok);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t piece = 1 + data[0] % 64;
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
    return 0;
}
