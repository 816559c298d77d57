// The stroke judge on 中 from the stroke-order fixture: its medians as
// drawn, and the usual mistakes a learner makes with them.

#include "StrokeJudge.h"
#include "StrokeOrder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace travennic {
namespace {

// Every test starts from a fresh read of the fixture. A load that fails is only recorded, since a
// gtest ASSERT cannot be used in a function that returns a value, and the caller then gets an
// empty list.
CharacterStrokes Zhong()
{
    std::ifstream in(TRAVENNIC_STROKE_FIXTURE, std::ios::binary);
    std::string error;
    const auto data
        = StrokeOrderData::FromBytes({ std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() }, error);
    CharacterStrokes strokes;
    EXPECT_TRUE(data && data->Find(U'中', strokes) == StrokeOrderData::Lookup::Found) << error;
    return strokes;
}

// The judge is given the medians' own grid coordinates, in which y grows upwards: a positive dx
// moves the path right, a negative dy moves it down.
std::vector<DrawnPoint> Path(const Stroke &stroke, double dx = 0.0, double dy = 0.0)
{
    std::vector<DrawnPoint> path;
    for (const GridPoint point : stroke.median)
        path.push_back({ point.x + dx, point.y + dy });
    return path;
}

// The path stretched or shrunk about its start.
std::vector<DrawnPoint> Stretched(std::vector<DrawnPoint> path, double factor)
{
    // Needs a path with at least one point. The start stays fixed: the middle stroke runs from
    // (449, 823) to (499, -10), so a factor of 0.35 ends it at about (466.5, 531.5).
    const DrawnPoint start = path.front();
    for (DrawnPoint &point : path)
        point = { start.x + (point.x - start.x) * factor, start.y + (point.y - start.y) * factor };
    return path;
}

using Kind = StrokeVerdict::Kind;

TEST(StrokeJudge, AcceptsEachStrokeInTurnAndNamesTheOneDrawnInstead)
{
    const CharacterStrokes strokes = Zhong();
    // Fatal, because the loops below take their bounds from this size and would pass with nothing
    // checked on an empty list.
    ASSERT_EQ(strokes.size(), 4U);
    const StrokeJudge judge(strokes);
    for (std::size_t expected = 0; expected < strokes.size(); ++expected) {
        for (std::size_t drawn = 0; drawn < strokes.size(); ++drawn) {
            // Moved 25 right and 25 down, about 35 units in all, so that a match must come from
            // tolerance and not from equal points.
            const StrokeVerdict verdict = judge.Judge(expected, Path(strokes[drawn], 25, -25));
            if (drawn == expected) {
                EXPECT_EQ(verdict.kind, Kind::Accepted) << "stroke " << expected;
            } else {
                EXPECT_EQ(verdict.kind, Kind::OtherStroke) << drawn << " for " << expected;
                // Counted from 0, as the strokes are in the list.
                EXPECT_EQ(verdict.otherStroke, drawn);
            }
        }
    }
}

TEST(StrokeJudge, SaysWhatIsWrongWithAStroke)
{
    const CharacterStrokes strokes = Zhong();
    const StrokeJudge judge(strokes);
    const std::vector<DrawnPoint> vertical = Path(strokes[3]); // 中's long middle stroke
    // The same points in reverse, so that place and length are right and only the direction is
    // wrong.
    const std::vector<DrawnPoint> backwards(vertical.rbegin(), vertical.rend());
    // Each path has one main fault, and the kind shows which verdict wins where several might fit:
    // the scribble crosses the grid three times, far longer than the stroke, yet counts as too far
    // off. An empty path is judged too short, like a tap.
    const struct {
        const char *what;
        std::vector<DrawnPoint> path;
        Kind kind;
    } cases[] = {
        { "backwards", backwards, Kind::WrongDirection },
        { "a third of it", Stretched(vertical, 0.35), Kind::TooShort },
        { "run on", Stretched(vertical, 1.9), Kind::TooLong },
        { "far to the right", Path(strokes[3], 330, 0), Kind::TooFar },
        { "a tap", { { 480, 400 }, { 481, 401 } }, Kind::TooShort },
        { "nothing", {}, Kind::TooShort },
        { "a scribble across it", { { 100, 400 }, { 900, 420 }, { 120, 380 }, { 880, 400 } }, Kind::TooFar },
    };
    for (const auto &[what, path, kind] : cases)
        EXPECT_EQ(judge.Judge(3, path).kind, kind) << what;
}

TEST(StrokeJudge, LeniencyWidensTheTolerances)
{
    const CharacterStrokes strokes = Zhong();
    // The middle stroke drawn 140 units to the left, where nothing else is.
    const std::vector<DrawnPoint> aside = Path(strokes[3], -140, 0);
    EXPECT_FALSE(StrokeJudge(strokes).Judge(3, aside).Accepted());
    // The path refused just above passes here, so only the second argument can have made the
    // difference.
    EXPECT_TRUE(StrokeJudge(strokes, 2.0).Judge(3, aside).Accepted());
    EXPECT_FALSE(StrokeJudge(strokes, 0.3).Judge(3, Path(strokes[3], -40, 0)).Accepted());
}

TEST(StrokeJudge, NoStrokeBeyondTheLastIsAccepted)
{
    const CharacterStrokes strokes = Zhong();
    const StrokeJudge judge(strokes);
    // The four strokes have the indexes 0 to 3, so 4 is the first one past the end. Drawing a real
    // stroke of the character must not help.
    EXPECT_FALSE(judge.Judge(4, Path(strokes[3])).Accepted());
    EXPECT_FALSE(StrokeJudge({}).Judge(0, Path(strokes[3])).Accepted());
}

} // namespace
} // namespace travennic
