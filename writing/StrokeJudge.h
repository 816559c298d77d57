// Judges the strokes a learner writes: given a character's strokes, the
// stroke expected next and the path the learner drew, says whether it is
// that stroke and, if not, why.
//
// Both the path and each stroke's median are resampled to the same number
// of points, evenly spaced along their length, so that they can be compared
// point by point. What is compared:
//   - where it lies: the distance between their centres;
//   - its shape: the mean distance between matching points once the
//     centres are laid on each other, forwards and backwards (a stroke
//     drawn the wrong way fits its median better backwards);
//   - its length, and where it starts.
// Tolerances are in grid units, scaled to the 1024-unit box and by one
// leniency setting. A path that another stroke of the character fits
// better than the expected one is taken for that stroke.
#pragma once

#include "StrokeOrder.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace travennic {

// A point of a drawn path on the data's grid (y up, StrokeOrderGrid).
struct DrawnPoint {
    double x = 0.0;
    double y = 0.0;
};

struct StrokeVerdict {
    enum class Kind {
        Accepted,
        TooFar, // not where the stroke is, or not its shape
        WrongDirection,
        TooShort,
        TooLong,
        OtherStroke, // another stroke of the character: `otherStroke`
    };
    Kind kind = Kind::TooFar;
    std::size_t otherStroke = 0;

    bool Accepted() const { return kind == Kind::Accepted; }
};

class StrokeJudge
{
public:
    static constexpr std::size_t SamplePoints = 24;
    using Samples = std::array<DrawnPoint, SamplePoints>;

    // `leniency` scales every tolerance: 1 is for a learner with a mouse,
    // more forgives more.
    explicit StrokeJudge(const CharacterStrokes &strokes, double leniency = 1.0);

    std::size_t StrokeCount() const { return medians_.size(); }

    // Whether `path` is stroke `expected` (< StrokeCount()). A path of fewer
    // than two distinct points is too short.
    StrokeVerdict Judge(std::size_t expected, std::span<const DrawnPoint> path) const;

private:
    struct Shape {
        Samples points {}; // less their centre
        DrawnPoint centre;
        double length = 0.0;
    };
    struct Fit {
        double offset = 0.0; // between the centres
        double forwards = 0.0; // mean distance of the shapes
        double backwards = 0.0; // the same with the median reversed
        double start = 0.0; // between the starts
    };

    static Shape ShapeOf(std::span<const DrawnPoint> path);
    static Fit Compare(const Shape &drawn, const Shape &median);
    bool Fits(const Fit &fit, const Shape &median) const;
    double ShapeTolerance(const Shape &median) const;
    // How much shorter or longer than its median a stroke may be drawn.
    double ShortestPart() const;
    double LongestPart() const;
    static double Score(const Fit &fit) { return fit.offset + fit.forwards; }

    std::vector<Shape> medians_;
    double leniency_;
};

} // namespace travennic
