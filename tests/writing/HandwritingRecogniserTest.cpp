// The handwriting recogniser on the stroke-order data the build made (the
// tests skip where it made none): a character written in another box, its
// strokes joined or in another order, and drawings with no ink. The
// benchmark (handwriting_figures, and the test handwriting_sample) measures
// it over thousands of characters.

#include "HandwritingRecogniser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace travennic {
namespace {

constexpr char kDataFile[] = TRAVENNIC_STROKE_ORDER_FILE;

class HandwritingRecogniserTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (kDataFile[0] == '\0')
            return;
        StrokeOrderError error;
        const auto data = StrokeOrderData::Open(kDataFile, error);
        ASSERT_TRUE(data) << error.message;
        recogniser_ = std::make_unique<HandwritingRecogniser>(*data);
        for (const char32_t c : { U'中', U'国', U'永' }) {
            CharacterStrokes strokes;
            ASSERT_EQ(data->Find(c, strokes), StrokeOrderData::Lookup::Found);
            medians_.push_back(std::move(strokes));
        }
    }
    static void TearDownTestSuite() { recogniser_.reset(); }
    void SetUp() override
    {
        if (!recogniser_)
            GTEST_SKIP() << "the build made no stroke-order data";
    }

    // Character `which`'s medians as a person draws them in a box of 300
    // units at (50, 70), y down.
    static std::vector<std::vector<DrawnPoint>> Written(std::size_t which)
    {
        std::vector<std::vector<DrawnPoint>> drawing;
        for (const Stroke &stroke : medians_[which]) {
            auto &points = drawing.emplace_back();
            for (const GridPoint point : stroke.median)
                points.push_back(
                    { 50.0 + point.x * 300.0 / 1024.0, 70.0 + (StrokeOrderGrid::Top - point.y) * 300.0 / 1024.0 });
        }
        return drawing;
    }

    static std::size_t RankOf(char32_t character, const std::vector<std::vector<DrawnPoint>> &drawing)
    {
        const auto candidates = recogniser_->Recognise(drawing, 10);
        const auto found = std::find_if(candidates.begin(), candidates.end(),
            [&](const RecognisedCharacter &candidate) { return candidate.character == character; });
        return static_cast<std::size_t>(found - candidates.begin());
    }

    static inline std::unique_ptr<HandwritingRecogniser> recogniser_;
    static inline std::vector<CharacterStrokes> medians_;
};

TEST_F(HandwritingRecogniserTest, FindsTheCharacterWrittenInAnyBoxOrderOrWithStrokesJoined)
{
    const char32_t characters[] = { U'中', U'国', U'永' };
    for (std::size_t c = 0; c < std::size(characters); ++c) {
        auto drawing = Written(c);
        EXPECT_EQ(RankOf(characters[c], drawing), 0U) << c;
        std::reverse(drawing.begin(), drawing.end());
        EXPECT_EQ(RankOf(characters[c], drawing), 0U) << c << " strokes in reverse order";
        // The first two strokes as one, the pen never lifted between them.
        auto joined = Written(c);
        joined[0].insert(joined[0].end(), joined[1].begin(), joined[1].end());
        joined.erase(joined.begin() + 1);
        EXPECT_LT(RankOf(characters[c], joined), 10U) << c << " with two strokes joined";
    }
    const auto candidates = recogniser_->Recognise(Written(0), 10);
    ASSERT_EQ(candidates.size(), 10U);
    EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end(),
        [](const RecognisedCharacter &a, const RecognisedCharacter &b) { return a.score > b.score; }));
    EXPECT_GT(candidates[0].score, 0.0);
    EXPECT_LE(candidates[0].score, 1.0);
}

TEST_F(HandwritingRecogniserTest, ADrawingWithoutInkHasNoCandidatesAndADotSome)
{
    EXPECT_TRUE(recogniser_->Recognise({}, 10).empty());
    const std::vector<std::vector<DrawnPoint>> empty(3);
    EXPECT_TRUE(recogniser_->Recognise(empty, 10).empty());
    const std::vector<std::vector<DrawnPoint>> dot { { { 5.0, 5.0 } } };
    EXPECT_EQ(recogniser_->Recognise(dot, 5).size(), 5U);
}

} // namespace
} // namespace travennic
