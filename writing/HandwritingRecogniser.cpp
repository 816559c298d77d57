#include "HandwritingRecogniser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace travennic {

namespace {

// How many characters each stage hands on to the next: the grid of
// directions to a rough comparison point by point (every second point), that
// to the full one, and that to the comparison stroke by stroke.
constexpr std::size_t kShortlist = 1500;
constexpr std::size_t kStride = 2;
constexpr std::size_t kClose = 400;
constexpr std::size_t kFinalists = 100;
// Weight of a difference in direction against one in place: lines at right
// angles are as far apart as points 0.14 of the box apart.
constexpr float kDirectionWeight = 0.02F;
// Weight of each stroke more or fewer than the character has: a little, as
// strokes are joined and miscounted.
constexpr double kStrokeWeight = 0.0015;
// Stroke by stroke, how far apart two strokes' centres may be against how
// their shapes differ (a stroke drawn aside is still the stroke), what a
// stroke without a partner costs, and the comparison's share in the end.
constexpr double kCentreWeight = 0.3;
constexpr double kUnmatched = 0.05;
constexpr double kStrokeShare = 0.3;

struct Box {
    double left = 0, top = 0, size = 1;
};

Box BoxOf(std::span<const std::vector<DrawnPoint>> strokes)
{
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (const std::vector<DrawnPoint> &stroke : strokes) {
        for (const DrawnPoint point : stroke) {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
    }
    const double size = std::max(right - left, bottom - top);
    // The longer side spans the box; the shorter is centred in it.
    Box box;
    box.size = size > 1e-9 ? size : 1.0;
    box.left = (left + right) / 2.0 - box.size / 2.0;
    box.top = (top + bottom) / 2.0 - box.size / 2.0;
    return box;
}

void AddToGrid(HandwritingRecogniser::GridFeatures &grid, float x, float y, float c, float s)
{
    constexpr int n = HandwritingRecogniser::kGrid;
    const std::array<float, 4> weights { std::max(0.0F, c), std::max(0.0F, s), std::max(0.0F, -c), std::max(0.0F, -s) };
    // Spread over the four cells around the point, by its distance from
    // their centres.
    const float gx = std::clamp(x * n - 0.5F, 0.0F, static_cast<float>(n - 1));
    const float gy = std::clamp(y * n - 0.5F, 0.0F, static_cast<float>(n - 1));
    const int x0 = static_cast<int>(gx), y0 = static_cast<int>(gy);
    const int x1 = std::min(x0 + 1, n - 1), y1 = std::min(y0 + 1, n - 1);
    const float fx = gx - static_cast<float>(x0), fy = gy - static_cast<float>(y0);
    const std::array<std::pair<int, float>, 4> cells { { { y0 * n + x0, (1 - fx) * (1 - fy) },
        { y0 * n + x1, fx * (1 - fy) }, { y1 * n + x0, (1 - fx) * fy }, { y1 * n + x1, fx * fy } } };
    for (const auto &[cell, share] : cells) {
        for (std::size_t d = 0; d < weights.size(); ++d)
            grid[static_cast<std::size_t>(cell) * HandwritingRecogniser::kDirections + d] += share * weights[d];
    }
}

// Each direction's plane of the grid blurred by [1 2 1] / 4 both ways, so
// that a stroke drawn a little aside still meets its cell.
void Blur(HandwritingRecogniser::GridFeatures &grid)
{
    constexpr int n = HandwritingRecogniser::kGrid;
    constexpr std::size_t d = HandwritingRecogniser::kDirections;
    HandwritingRecogniser::GridFeatures blurred {};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = std::clamp(x + dx, 0, n - 1), sy = std::clamp(y + dy, 0, n - 1);
                    const float w = (dx == 0 ? 0.5F : 0.25F) * (dy == 0 ? 0.5F : 0.25F);
                    const auto to = static_cast<std::size_t>(y * n + x) * d;
                    const auto from = static_cast<std::size_t>(sy * n + sx) * d;
                    for (std::size_t k = 0; k < d; ++k)
                        blurred[to + k] += w * grid[from + k];
                }
            }
        }
    }
    grid = blurred;
}

float GridDistance(const HandwritingRecogniser::GridFeatures &a, const HandwritingRecogniser::GridFeatures &b)
{
    float sum = 0.0F;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum;
}

// The mean, over the points of `a`, of the distance to the nearest point of
// `b`, place and direction together; every `stride`th point of each only,
// for a quicker, rougher figure.
double OneWay(const HandwritingRecogniser::Shape &a, const HandwritingRecogniser::Shape &b, std::size_t stride = 1)
{
    double sum = 0.0;
    std::size_t counted = 0;
    const std::size_t m = b.x.size();
    for (std::size_t i = 0; i < a.x.size(); i += stride) {
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t j = 0; j < m; j += stride) {
            const float dx = a.x[i] - b.x[j], dy = a.y[i] - b.y[j];
            const float turn = 1.0F - (a.dx[i] * b.dx[j] + a.dy[i] * b.dy[j]);
            nearest = std::min(nearest, dx * dx + dy * dy + kDirectionWeight * turn);
        }
        sum += nearest;
        ++counted;
    }
    return counted == 0 ? 0.0 : sum / static_cast<double>(counted);
}

// `points` resampled into `n` points spaced evenly along them.
std::vector<DrawnPoint> Resampled(const std::vector<DrawnPoint> &points, std::size_t n)
{
    std::vector<double> along { 0.0 };
    for (std::size_t i = 1; i < points.size(); ++i)
        along.push_back(along.back() + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
    std::vector<DrawnPoint> out;
    std::size_t at = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double wanted = n == 1 ? 0.0 : along.back() * static_cast<double>(k) / static_cast<double>(n - 1);
        while (at + 1 < along.size() && along[at + 1] < wanted)
            ++at;
        if (at + 1 >= points.size()) {
            out.push_back(points.back());
            continue;
        }
        const double piece = along[at + 1] - along[at];
        const double t = piece > 0.0 ? (wanted - along[at]) / piece : 0.0;
        out.push_back({ points[at].x + (points[at + 1].x - points[at].x) * t,
            points[at].y + (points[at + 1].y - points[at].y) * t });
    }
    return out;
}

} // namespace

double HandwritingRecogniser::StrokeDistance(const Shape &a, const Shape &b)
{
    // Every pair's cost: their shapes about their centres, either way
    // round, and how far apart the centres are.
    struct Pair {
        float cost;
        std::uint16_t i, j;
    };
    std::vector<Pair> pairs;
    pairs.reserve(a.strokeShapes.size() * b.strokeShapes.size());
    for (std::size_t i = 0; i < a.strokeShapes.size(); ++i) {
        for (std::size_t j = 0; j < b.strokeShapes.size(); ++j) {
            const auto &p = a.strokeShapes[i];
            const auto &q = b.strokeShapes[j];
            float forwards = 0.0F, backwards = 0.0F;
            for (std::size_t k = 0; k < kStrokePoints; ++k) {
                const std::size_t r = kStrokePoints - 1 - k;
                const float fx = p[2 * k] - q[2 * k], fy = p[2 * k + 1] - q[2 * k + 1];
                const float bx = p[2 * k] - q[2 * r], by = p[2 * k + 1] - q[2 * r + 1];
                forwards += fx * fx + fy * fy;
                backwards += bx * bx + by * by;
            }
            const float cx = a.centreX[i] - b.centreX[j], cy = a.centreY[i] - b.centreY[j];
            const float shape = std::min(forwards, backwards) / static_cast<float>(kStrokePoints);
            pairs.push_back({ shape + static_cast<float>(kCentreWeight) * (cx * cx + cy * cy),
                static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j) });
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair &x, const Pair &y) { return x.cost < y.cost; });
    std::vector<bool> usedA(a.strokeShapes.size()), usedB(b.strokeShapes.size());
    double sum = 0.0;
    std::size_t matched = 0;
    for (const Pair &pair : pairs) {
        if (usedA[pair.i] || usedB[pair.j])
            continue;
        usedA[pair.i] = usedB[pair.j] = true;
        sum += pair.cost;
        ++matched;
    }
    const std::size_t most = std::max(a.strokeShapes.size(), b.strokeShapes.size());
    sum += kUnmatched * static_cast<double>(most - matched);
    return most == 0 ? 0.0 : sum / static_cast<double>(most);
}

HandwritingRecogniser::Shape HandwritingRecogniser::ShapeOf(std::span<const std::vector<DrawnPoint>> strokes)
{
    Shape shape;
    const Box box = BoxOf(strokes);
    std::vector<std::vector<DrawnPoint>> inBox;
    double ink = 0.0;
    for (const std::vector<DrawnPoint> &stroke : strokes) {
        if (stroke.empty())
            continue;
        std::vector<DrawnPoint> &points = inBox.emplace_back();
        for (const DrawnPoint point : stroke)
            points.push_back({ (point.x - box.left) / box.size, (point.y - box.top) / box.size });
        for (std::size_t i = 1; i < points.size(); ++i)
            ink += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    shape.strokes = static_cast<int>(inBox.size());
    const double step = ink > 0.0 ? ink / static_cast<double>(kPoints) : 1.0;
    const auto add = [&](double x, double y, double ux, double uy) {
        shape.x.push_back(static_cast<float>(x));
        shape.y.push_back(static_cast<float>(y));
        // The direction doubled: a line and the same line drawn backwards
        // are alike.
        shape.dx.push_back(static_cast<float>(ux * ux - uy * uy));
        shape.dy.push_back(static_cast<float>(2.0 * ux * uy));
    };
    for (const std::vector<DrawnPoint> &points : inBox) {
        double carried = step; // a point at the stroke's start
        for (std::size_t i = 1; i < points.size(); ++i) {
            const DrawnPoint a = points[i - 1], b = points[i];
            const double piece = std::hypot(b.x - a.x, b.y - a.y);
            if (piece <= 0.0)
                continue;
            const double ux = (b.x - a.x) / piece, uy = (b.y - a.y) / piece;
            double at = step - carried;
            for (; at <= piece; at += step)
                add(a.x + ux * at, a.y + uy * at, ux, uy);
            carried = piece - (at - step);
        }
        if (points.size() == 1 || ink <= 0.0)
            add(points.front().x, points.front().y, 0.0, 0.0); // a dot: a place, no direction
    }
    for (std::size_t i = 0; i < shape.x.size(); ++i)
        AddToGrid(shape.grid, shape.x[i], shape.y[i], shape.dx[i], shape.dy[i]);
    for (const std::vector<DrawnPoint> &points : inBox) {
        const std::vector<DrawnPoint> even = Resampled(points, kStrokePoints);
        double cx = 0.0, cy = 0.0;
        for (const DrawnPoint point : even) {
            cx += point.x / static_cast<double>(kStrokePoints);
            cy += point.y / static_cast<double>(kStrokePoints);
        }
        std::array<float, 2 * kStrokePoints> about {};
        for (std::size_t k = 0; k < kStrokePoints; ++k) {
            about[2 * k] = static_cast<float>(even[k].x - cx);
            about[2 * k + 1] = static_cast<float>(even[k].y - cy);
        }
        shape.centreX.push_back(static_cast<float>(cx));
        shape.centreY.push_back(static_cast<float>(cy));
        shape.strokeShapes.push_back(about);
    }
    const float points = std::max<float>(1.0F, static_cast<float>(shape.x.size()));
    for (float &value : shape.grid)
        value /= points;
    Blur(shape.grid);
    return shape;
}

HandwritingRecogniser::HandwritingRecogniser(const StrokeOrderData &data)
{
    characters_.reserve(data.Count());
    shapes_.reserve(data.Count());
    CharacterStrokes strokes;
    std::vector<std::vector<DrawnPoint>> medians;
    for (std::size_t i = 0; i < data.Count(); ++i) {
        if (data.Find(data.Character(i), strokes) != StrokeOrderData::Lookup::Found)
            continue;
        // The medians as a drawing: y down.
        medians.assign(strokes.size(), {});
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            for (const GridPoint point : strokes[s].median)
                medians[s].push_back(
                    { static_cast<double>(point.x), static_cast<double>(StrokeOrderGrid::Top - point.y) });
        }
        characters_.push_back(data.Character(i));
        shapes_.push_back(ShapeOf(medians));
    }
}

double HandwritingRecogniser::PointDistance(const Shape &a, const Shape &b, std::size_t stride)
{
    return (OneWay(a, b, stride) + OneWay(b, a, stride)) / 2.0;
}

std::vector<RecognisedCharacter> HandwritingRecogniser::Recognise(
    std::span<const std::vector<DrawnPoint>> strokes, std::size_t count) const
{
    const Shape drawn = ShapeOf(strokes);
    if (drawn.x.empty() || shapes_.empty())
        return {};
    // The shortlist, by the grids of directions.
    std::vector<std::pair<float, std::uint32_t>> byGrid(shapes_.size());
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        byGrid[i] = { GridDistance(drawn.grid, shapes_[i].grid), static_cast<std::uint32_t>(i) };
    const std::size_t shortlist = std::min(kShortlist, byGrid.size());
    std::partial_sort(byGrid.begin(), byGrid.begin() + static_cast<std::ptrdiff_t>(shortlist), byGrid.end());
    // Then point by point: roughly (every third point), then in full.
    std::vector<std::pair<double, std::uint32_t>> ranked;
    ranked.reserve(shortlist);
    for (std::size_t k = 0; k < shortlist; ++k) {
        const Shape &shape = shapes_[byGrid[k].second];
        const double strokesApart = std::abs(shape.strokes - drawn.strokes);
        ranked.emplace_back(PointDistance(drawn, shape, kStride) + kStrokeWeight * strokesApart, byGrid[k].second);
    }
    const std::size_t close = std::min(kClose, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(close), ranked.end());
    ranked.resize(close);
    for (auto &[distance, index] : ranked) {
        const Shape &shape = shapes_[index];
        distance = PointDistance(drawn, shape) + kStrokeWeight * std::abs(shape.strokes - drawn.strokes);
    }
    // And the best of those stroke by stroke too.
    const std::size_t finalists = std::min(kFinalists, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(finalists), ranked.end());
    ranked.resize(finalists);
    for (auto &[distance, index] : ranked)
        distance += kStrokeShare * StrokeDistance(drawn, shapes_[index]);
    const std::size_t wanted = std::min(count, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(wanted), ranked.end());
    std::vector<RecognisedCharacter> best;
    for (std::size_t k = 0; k < wanted; ++k)
        best.push_back({ characters_[ranked[k].second], 1.0 / (1.0 + 50.0 * ranked[k].first) });
    return best;
}

} // namespace travennic
