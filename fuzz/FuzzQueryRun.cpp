// The query run on arbitrary UTF-16 text, with nested runs and stop
// requests at points the input chooses: the view ends up holding exactly the
// lines of the newest run, one per character, or what a stopped run had
// made by then.
//
// Input: byte 0 picks how many event rounds pass between actions, byte 1
// how many nested runs start at most; the rest is split at the first
// 0xFFFF unit into the outer text and the text of the nested runs.

#include "FuzzSupport.h"
#include "QueryRun.h"

using namespace travennic;

namespace {

class ScriptedSink : public QuerySink
{
public:
    QueryRunner *runner = nullptr;
    std::u16string text;
    std::u16string nestedText;
    std::vector<std::u16string> lines;
    int actionEvery = 1;
    int nestedLeft = 0;
    bool stopAtNext = false;
    bool stop = false;
    int rounds = 0;
    std::u16string newestText; // the text of the newest run started
    bool newestStopped = false;

    std::u16string QueryText() override
    {
        newestText = text;
        newestStopped = false;
        return text;
    }
    void ClearResults() override { lines.clear(); }
    void AppendLine(std::u16string_view line) override
    {
        fuzzing::Check(!fuzzing::HasLoneSurrogate(line), "no lone surrogate in a line");
        fuzzing::Check(!stop, "a stopped run adds nothing");
        lines.emplace_back(line);
    }
    void ProcessPendingEvents() override
    {
        if (++rounds % actionEvery != 0)
            return;
        if (nestedLeft > 0) {
            --nestedLeft;
            text = nestedText.substr(0, nestedText.size() / static_cast<std::size_t>(nestedLeft + 1));
            runner->Run(*this);
        } else if (stopAtNext) {
            stop = true;
            newestStopped = true;
        }
    }
    bool StopRequested() const override { return stop; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::u16string all = fuzzing::Units(data + 2, size - 2);
    const std::size_t split = all.find(u'\uFFFF');

    QueryRunner runner(CharacterIndex::BuiltIn(), std::chrono::nanoseconds(0));
    ScriptedSink sink;
    sink.runner = &runner;
    sink.text = all.substr(0, split);
    sink.nestedText = split == all.npos ? std::u16string() : all.substr(split + 1);
    sink.actionEvery = 1 + data[0] % 7;
    sink.nestedLeft = data[1] % 4;
    sink.stopAtNext = (data[1] & 0x80) != 0;

    const bool finished = runner.Run(sink);
    fuzzing::Check(!runner.IsRunning(), "no run is left running");
    const std::vector<std::u16string> expected = fuzzing::ExpectedLines(sink.newestText);
    if (sink.newestStopped) {
        fuzzing::Check(!finished, "a stopped run says so");
        fuzzing::Check(sink.lines.size() <= expected.size(), "a stopped run made no more lines than its text");
        fuzzing::Check(std::equal(sink.lines.begin(), sink.lines.end(), expected.begin()),
            "a stopped run's lines are the start of its answer");
    } else {
        fuzzing::Check(sink.lines == expected, "the view holds exactly the newest run's lines");
    }
    return 0;
}
