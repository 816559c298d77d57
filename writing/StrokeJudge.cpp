#include "StrokeJudge.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace travennic {

namespace {

// Tolerances at leniency 1, in units of the 1024-unit box. A learner's
// stroke is rarely more than a few percent of the box out of place, and
// strokes of a character that are easily confused lie farther apart.
constexpr double kBox = StrokeOrderGrid::Size;
constexpr double kOffsetTolerance = 0.11 * kBox;
constexpr double kShapeTolerance = 0.035 * kBox;
constexpr double kShapeToleranceByLength = 0.07; // of the median's length
constexpr double kStartTolerance = 0.16 * kBox;
// A path may be this much shorter or longer than the median (a part of its
// length, and a few units whatever its length).
constexpr double kShortestPart = 0.55;
constexpr double kLongestPart = 1.6;
constexpr double kLengthSlack = 0.04 * kBox;
// Below this a path is a tap, not a stroke.
constexpr double kShortestPath = 0.01 * kBox;
// Only a median this long has a direction a hand can get wrong.
constexpr double kShortestDirected = 0.05 * kBox;
// A path fits another stroke better when its score is below this part of
// the expected stroke's.
constexpr double kOtherStrokeMargin = 0.75;

double Distance(DrawnPoint a, DrawnPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

StrokeJudge::StrokeJudge(const CharacterStrokes &strokes, double leniency)
    : leniency_(leniency)
{
    medians_.reserve(strokes.size());
    std::vector<DrawnPoint> points;
    for (const Stroke &stroke : strokes) {
        points.clear();
        for (const GridPoint point : stroke.median)
            points.push_back({ static_cast<double>(point.x), static_cast<double>(point.y) });
        medians_.push_back(ShapeOf(points));
    }
}

StrokeJudge::Shape StrokeJudge::ShapeOf(std::span<const DrawnPoint> path)
{
    Shape shape;
    if (path.empty())
        return shape;
    std::vector<double> along(path.size(), 0.0);
    for (std::size_t i = 1; i < path.size(); ++i)
        along[i] = along[i - 1] + Distance(path[i - 1], path[i]);
    shape.length = along.back();

    // Evenly spaced along the path: sample k lies k / (n - 1) of the way.
    std::size_t piece = 1;
    for (std::size_t k = 0; k < SamplePoints; ++k) {
        const double at = shape.length * static_cast<double>(k) / static_cast<double>(SamplePoints - 1);
        while (piece + 1 < path.size() && along[piece] < at)
            ++piece;
        const std::size_t from = path.size() == 1 ? 0 : piece - 1;
        const std::size_t to = path.size() == 1 ? 0 : piece;
        const double span = along[to] - along[from];
        const double t = span > 0.0 ? std::clamp((at - along[from]) / span, 0.0, 1.0) : 0.0;
        shape.points[k]
            = { path[from].x + t * (path[to].x - path[from].x), path[from].y + t * (path[to].y - path[from].y) };
    }
    for (const DrawnPoint point : shape.points) {
        shape.centre.x += point.x / SamplePoints;
        shape.centre.y += point.y / SamplePoints;
    }
    for (DrawnPoint &point : shape.points) {
        point.x -= shape.centre.x;
        point.y -= shape.centre.y;
    }
    return shape;
}

StrokeJudge::Fit StrokeJudge::Compare(const Shape &drawn, const Shape &median)
{
    Fit fit;
    fit.offset = Distance(drawn.centre, median.centre);
    for (std::size_t k = 0; k < SamplePoints; ++k) {
        fit.forwards += Distance(drawn.points[k], median.points[k]);
        fit.backwards += Distance(drawn.points[k], median.points[SamplePoints - 1 - k]);
    }
    fit.forwards /= SamplePoints;
    fit.backwards /= SamplePoints;
    const DrawnPoint drawnStart { drawn.points[0].x + drawn.centre.x, drawn.points[0].y + drawn.centre.y };
    const DrawnPoint medianStart { median.points[0].x + median.centre.x, median.points[0].y + median.centre.y };
    fit.start = Distance(drawnStart, medianStart);
    return fit;
}

double StrokeJudge::ShapeTolerance(const Shape &median) const
{
    return leniency_ * (kShapeTolerance + kShapeToleranceByLength * median.length);
}

double StrokeJudge::ShortestPart() const
{
    return std::max(0.0, 1.0 - (1.0 - kShortestPart) * leniency_);
}

double StrokeJudge::LongestPart() const
{
    return 1.0 + (kLongestPart - 1.0) * leniency_;
}

bool StrokeJudge::Fits(const Fit &fit, const Shape &median) const
{
    return fit.offset <= leniency_ * kOffsetTolerance && fit.forwards <= ShapeTolerance(median);
}

StrokeVerdict StrokeJudge::Judge(std::size_t expected, std::span<const DrawnPoint> path) const
{
    using Kind = StrokeVerdict::Kind;
    const Shape drawn = ShapeOf(path);
    if (expected >= medians_.size() || drawn.length < kShortestPath)
        return { Kind::TooShort };
    const Shape &median = medians_[expected];
    const Fit fit = Compare(drawn, median);

    const bool directed = median.length >= kShortestDirected;
    if (directed && fit.backwards < fit.forwards && fit.offset <= leniency_ * kOffsetTolerance
        && fit.backwards <= ShapeTolerance(median))
        return { Kind::WrongDirection };

    // The stroke of the character the path fits best, other than the
    // expected one.
    std::optional<std::size_t> other;
    double otherScore = 0.0;
    for (std::size_t i = 0; i < medians_.size(); ++i) {
        if (i == expected)
            continue;
        const Fit otherFit = Compare(drawn, medians_[i]);
        if (Fits(otherFit, medians_[i]) && (!other || Score(otherFit) < otherScore)) {
            other = i;
            otherScore = Score(otherFit);
        }
    }

    if (Fits(fit, median)) {
        if (other && otherScore < kOtherStrokeMargin * Score(fit))
            return { Kind::OtherStroke, *other };
        const double slack = leniency_ * kLengthSlack;
        if (drawn.length < median.length * ShortestPart() - slack)
            return { Kind::TooShort };
        if (drawn.length > median.length * LongestPart() + slack)
            return { Kind::TooLong };
        return { Kind::Accepted };
    }
    if (other)
        return { Kind::OtherStroke, *other };
    // Begun in the right place but stopped early or run on.
    if (fit.start <= leniency_ * kStartTolerance) {
        if (drawn.length < median.length * ShortestPart())
            return { Kind::TooShort };
        if (drawn.length > median.length * LongestPart())
            return { Kind::TooLong };
    }
    return { Kind::TooFar };
}

} // namespace travennic
