// Characters written by hand as --recognize reads them: the strokes of a
// JSON object a line, other members passed over, and what is refused.

#include "InkJson.h"

#include <gtest/gtest.h>

#include <string>

namespace travennic {
namespace {

TEST(InkJson, ReadsTheStrokesAndRefusesWhatIsNotSuchAnObject)
{
    std::string why;
    const auto drawing = ParseInkJson(
        R"( {"by": {"pen": [1, "x", null, true]}, "strokes": [[[0, 1.5], [-2e1, 3]], [], [[4,5]]]} )", why);
    ASSERT_TRUE(drawing) << why;
    ASSERT_EQ(drawing->size(), 3U);
    EXPECT_EQ((*drawing)[0].size(), 2U);
    EXPECT_EQ((*drawing)[0][1].x, -20.0);
    EXPECT_EQ((*drawing)[0][0].y, 1.5);
    EXPECT_TRUE((*drawing)[1].empty());
    const struct {
        const char *line;
        const char *reason;
    } refused[] = {
        { "", "'{' expected" },
        { "[]", "'{' expected" },
        { "{}", "no \"strokes\"" },
        { R"({"strokes": [[[1, 2, 3]]]})", "']' expected" },
        { R"({"strokes": [[["1", 2]]]})", "a number expected" },
        { R"({"strokes": [[[1, 2]]]} x)", "more after the object" },
        { R"({"strokes": [[[1, 2]]])", "'}' expected" },
        { R"({"strokes": [[[1e999, 2]]]})", "a number expected" },
    };
    for (const auto &c : refused) {
        why.clear();
        EXPECT_FALSE(ParseInkJson(c.line, why)) << c.line;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.line << ": " << why;
    }
}

} // namespace
} // namespace travennic
