// Recognises a character written by hand (手写): given the strokes a person
// drew, the characters of the stroke-order data it most looks like, best
// first.
//
// People write sloppily, join strokes, miscount them and write them in
// another order, so the recogniser looks at the ink, not at the strokes:
// the drawing and every character's medians are scaled to the same box,
// resampled into points spaced evenly along the ink, each with the
// direction the line runs there. A grid of those directions picks the
// likeliest few hundred characters at once; each of them is then compared
// point by point with the drawing both ways (every point's nearest point of
// the same direction in the other), the number of strokes weighing a little.
#pragma once

#include "StrokeJudge.h"
#include "StrokeOrder.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace travennic {

struct RecognisedCharacter {
    char32_t character = 0;
    // How alike drawing and character are: 1 for the same ink, falling
    // towards 0.
    double score = 0.0;
};

class HandwritingRecogniser
{
public:
    // Reads every character of `data` (a few hundred milliseconds): the
    // recogniser holds what it needs and does not refer to `data` again.
    explicit HandwritingRecogniser(const StrokeOrderData &data);

    // The `count` characters most like the drawing, best first. Each stroke
    // is the points the pen went through, in any box, y growing downwards;
    // strokes without points are left out. Nothing for a drawing without
    // ink.
    std::vector<RecognisedCharacter> Recognise(
        std::span<const std::vector<DrawnPoint>> strokes, std::size_t count = 10) const;

    std::size_t CharacterCount() const { return characters_.size(); }

    // The points each character and drawing is resampled into, and the
    // side of the grid of directions.
    static constexpr std::size_t kPoints = 64;
    static constexpr int kGrid = 8;
    static constexpr int kDirections = 4;
    using GridFeatures = std::array<float, kGrid * kGrid * kDirections>;

    // A character or a drawing as the recogniser compares them.
    struct Shape {
        std::vector<float> x, y, dx, dy; // points in the unit box, and the line's direction doubled (cos 2a, sin 2a)
        GridFeatures grid {};
        int strokes = 0;
        // Each stroke on its own: where its centre lies, and its shape about
        // the centre as kStrokePoints points spaced evenly along it.
        std::vector<float> centreX, centreY;
        std::vector<std::array<float, 2 * 8>> strokeShapes;
    };
    static constexpr std::size_t kStrokePoints = 8;
    static Shape ShapeOf(std::span<const std::vector<DrawnPoint>> strokes);

private:
    static double PointDistance(const Shape &a, const Shape &b, std::size_t stride = 1);
    static double StrokeDistance(const Shape &a, const Shape &b);

    std::vector<char32_t> characters_;
    std::vector<Shape> shapes_;
};

} // namespace travennic
