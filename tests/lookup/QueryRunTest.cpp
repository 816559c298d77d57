// The query run: one line per character in input order, a newer run
// superseding an older one, and stopping when asked.

#include "QueryRun.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace travennic;
using travennic::testing::Utf8;

namespace {

// A result view in memory. `onEvents` runs whenever the run hands events
// over, standing in for whatever the user does meanwhile.
class RecordingSink : public QuerySink
{
public:
    std::u16string text;
    // Runs nested through the same sink share this list, so a newer run's ClearResults also wipes
    // what an older run has appended.
    std::vector<std::u16string> lines;
    std::function<void(int call)> onEvents;
    bool stop = false;
    // Counted from 1 and never reset, so the number passed to `onEvents` keeps rising across
    // nested and repeated runs on one sink.
    int eventCalls = 0;

    std::u16string QueryText() override { return text; }
    void ClearResults() override { lines.clear(); }
    // Copies the units, so a recorded line doesn't depend on what the view points to.
    void AppendLine(std::u16string_view line) override { lines.emplace_back(line); }
    void ProcessPendingEvents() override
    {
        ++eventCalls;
        // Most tests set no handler, and calling an empty std::function throws.
        if (onEvents)
            onEvents(eventCalls);
    }
    bool StopRequested() const override { return stop; }
};

std::vector<std::u16string> LinesFor(std::u16string text)
{
    QueryRunner runner(CharacterIndex::BuiltIn(), std::chrono::nanoseconds(0));
    RecordingSink sink;
    // A stale line that Run must clear; the empty text, which expects no lines at all, shows this
    // most plainly.
    sink.lines = { u"left over from before" };
    sink.text = std::move(text);
    EXPECT_TRUE(runner.Run(sink));
    return sink.lines;
}

TEST(QueryRun, GivesOneLinePerCharacterInOrder)
{
    // A surrogate pair makes one line, while a lone surrogate makes its own line with U+FFFD. 牙合
    // gives the rows of 牙 and 合, not the row keyed by both. A space leaves five spaces, a line
    // break six.
    struct Case {
        const char16_t *text;
        std::vector<std::u16string> lines;
    } cases[] = {
        { u"钓鱼岛是中国的领土和主权",
            { u"\"钓\"\t8\t\"diào\"", u"\"鱼\"\t8\t\"yú\"", u"\"岛\"\t7\t\"dǎo\"", u"\"是\"\t9\t\"shì\"",
                u"\"中\"\t4\t\"zhòng,zhōng\"", u"\"国\"\t8\t\"guó\"", u"\"的\"\t8\t\"de,dí,dì\"",
                u"\"领\"\t11\t\"lǐng\"", u"\"土\"\t3\t\"tǔ\"", u"\"和\"\t8\t\"hé,hè,hú,huo,huó,huò\"",
                u"\"主\"\t5\t\"zhù,zhǔ\"", u"\"权\"\t6\t\"quán\"" } },
        { u"中国", { u"\"中\"\t4\t\"zhòng,zhōng\"", u"\"国\"\t8\t\"guó\"" } },
        { u"牙", { u"\"牙\"\t4\t\"yá\"" } },
        { u"牙合", { u"\"牙\"\t4\t\"yá\"", u"\"合\"\t6\t\"gě,hé\"" } },
        { u"中 a1", { u"\"中\"\t4\t\"zhòng,zhōng\"", u"     ", u"A     ", u"1     " } },
        { u"\U00020000中", { u"\U00020000     ", u"\"中\"\t4\t\"zhòng,zhōng\"" } },
        { u"\xD800中\xDC00", { u"\uFFFD     ", u"\"中\"\t4\t\"zhòng,zhōng\"", u"\uFFFD     " } },
        { u"\xDC00\xD800", { u"\uFFFD     ", u"\uFFFD     " } },
        { u"a\nb", { u"A     ", u"      ", u"B     " } },
        { u"", {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinesFor(c.text), c.lines) << Utf8(c.text);
}

TEST(QueryRun, HandsEventsOverBeforeEachCharacterWhenAskedTo)
{
    QueryRunner runner(CharacterIndex::BuiltIn(), std::chrono::nanoseconds(0));
    RecordingSink sink;
    sink.text = u"中国人";
    std::vector<std::size_t> linesSeen;
    sink.onEvents = [&](int) { linesSeen.push_back(sink.lines.size()); };
    EXPECT_TRUE(runner.Run(sink));
    // The hand-over comes before the character's line is appended, so the first sees an empty list
    // and none follows the last character.
    EXPECT_EQ(linesSeen, (std::vector<std::size_t> { 0, 1, 2 }));
}

TEST(QueryRun, HandsEventsOverOnceTheIntervalHasPassed)
{
    // Each character costs 100 us on a clock the test keeps; the run reads
    // the clock every 64 characters and hands events over once 16 ms have
    // passed since it last did: at the third check, every 192 characters.
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point now {};
    RecordingSink sink;
    // Time advances only as lines are appended, and drops back when they are cleared. The second
    // run below therefore gets the same counts only if its start is timed after the clearing.
    const auto clock = [&] { return now + sink.lines.size() * 100us; };
    QueryRunner runner(CharacterIndex::BuiltIn(), 16ms, clock);
    sink.text = std::u16string(1000, u'中');
    std::vector<std::size_t> linesSeen;
    sink.onEvents = [&](int) { linesSeen.push_back(sink.lines.size()); };
    EXPECT_TRUE(runner.Run(sink));
    EXPECT_EQ(sink.lines.size(), 1000u);
    // The checks at 63 and 127 lines read 6.3 and 12.7 ms, too early; at 191 lines the clock reads
    // 19.1 ms. Each later hand-over comes 192 lines on, and the next after 959 would be past the
    // 1000 characters.
    EXPECT_EQ(linesSeen, (std::vector<std::size_t> { 191, 383, 575, 767, 959 }));

    // Time spent in the hand-over itself counts from its end.
    linesSeen.clear();
    sink.onEvents = [&](int) {
        linesSeen.push_back(sink.lines.size());
        // Were the interval timed from before the hand-over, this second would make the next
        // check, 64 characters later, hand over again.
        now += 1s;
    };
    EXPECT_TRUE(runner.Run(sink));
    EXPECT_EQ(linesSeen, (std::vector<std::size_t> { 191, 383, 575, 767, 959 }));
}

TEST(QueryRun, NewerRunSupersedesTheOlderOne)
{
    QueryRunner runner(CharacterIndex::BuiltIn(), std::chrono::nanoseconds(0));
    RecordingSink sink;
    sink.text = u"钓鱼岛是中国的领土和主权";
    bool innerFinished = false;
    sink.onEvents = [&](int call) {
        // The nested run makes calls 5 and 6 itself, so this condition can't start a third run.
        if (call == 4) { // the user clicks again after three lines
            sink.text = u"中国";
            innerFinished = runner.Run(sink);
        }
    };
    EXPECT_FALSE(runner.Run(sink)) << "the outer run was superseded";
    EXPECT_TRUE(innerFinished);
    EXPECT_EQ(sink.lines, (std::vector<std::u16string> { u"\"中\"\t4\t\"zhòng,zhōng\"", u"\"国\"\t8\t\"guó\"" }));
    EXPECT_FALSE(runner.IsRunning());
}

TEST(QueryRun, RunsNestedManyDeepLeaveOnlyTheNewest)
{
    QueryRunner runner(CharacterIndex::BuiltIn(), std::chrono::nanoseconds(0));
    RecordingSink sink;
    sink.text = u"一二三四五";
    int depth = 0;
    sink.onEvents = [&](int) {
        // Each run starts the next after its own first line, until depth 3 lets 丙丙 finish. An
        // older run that carried on after its hand-over would add a third line.
        if (depth < 3 && sink.lines.size() == 1) {
            ++depth;
            sink.text = std::u16string(2, u"甲乙丙"[depth - 1]);
            runner.Run(sink);
        }
    };
    EXPECT_FALSE(runner.Run(sink));
    EXPECT_EQ(depth, 3);
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0], sink.lines[1]);
    EXPECT_TRUE(sink.lines[0].starts_with(u"\"丙\"")) << Utf8(sink.lines[0]);
}

TEST(QueryRun, StopsWhenTheSinkAsks)
{
    QueryRunner runner(CharacterIndex::BuiltIn(), std::chrono::nanoseconds(0));
    RecordingSink sink;
    sink.text = u"钓鱼岛是中国的领土和主权";
    // Call 3 comes before the third character, so two lines stay. The run has to look at the flag
    // straight after the hand-over, since a fourth call would set it back to false.
    sink.onEvents = [&](int call) { sink.stop = call == 3; };
    EXPECT_FALSE(runner.Run(sink));
    EXPECT_EQ(sink.lines.size(), 2u);
}

TEST(QueryRun, TakesTheTextOnceAtTheStart)
{
    QueryRunner runner(CharacterIndex::BuiltIn(), std::chrono::nanoseconds(0));
    RecordingSink sink;
    sink.text = u"中国";
    // This first happens before any line exists, so the text must already have been taken by then.
    sink.onEvents = [&](int) { sink.text = u"x"; }; // the user edits the box
    EXPECT_TRUE(runner.Run(sink));
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[1], u"\"国\"\t8\t\"guó\"");
}

} // namespace
