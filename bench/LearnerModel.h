// The learner model the benchmarks of handwriting share: the GB2312
// characters, a character's medians, and strokes drawn from a median as a
// learner with a mouse draws them (points every 20 grid units, each moved
// by Gaussian noise of sigma 15 units and smoothed over three points, then
// scaled by 0.85-1.15 about the stroke's centre and shifted by up to 40
// units on each axis).
#pragma once

#include "Gb2312.h"
#include "StrokeJudge.h"
#include "StrokeOrder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace learner {

using travennic::DrawnPoint;

using travennic::testing::Gb2312Characters;

inline std::vector<DrawnPoint> Median(const travennic::Stroke &stroke)
{
    std::vector<DrawnPoint> points;
    for (const travennic::GridPoint point : stroke.median)
        points.push_back({ static_cast<double>(point.x), static_cast<double>(point.y) });
    return points;
}

inline double Length(const std::vector<DrawnPoint> &line)
{
    double length = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    return length;
}

// Points every `step` units along `line`, both ends included.
inline std::vector<DrawnPoint> Every(const std::vector<DrawnPoint> &line, double step)
{
    std::vector<DrawnPoint> points { line.front() };
    double carried = 0.0; // distance along the line since the last point
    for (std::size_t i = 1; i < line.size(); ++i) {
        const DrawnPoint a = line[i - 1];
        const DrawnPoint b = line[i];
        const double piece = std::hypot(b.x - a.x, b.y - a.y);
        double at = step - carried;
        while (at <= piece) {
            points.push_back({ a.x + (b.x - a.x) * at / piece, a.y + (b.y - a.y) * at / piece });
            at += step;
        }
        carried = piece - (at - step);
    }
    if (carried > 0.0 || points.size() == 1)
        points.push_back(line.back());
    return points;
}

class Learner
{
public:
    explicit Learner(unsigned seed)
        : random_(seed)
    {
    }

    std::vector<DrawnPoint> Draw(const std::vector<DrawnPoint> &median)
    {
        std::normal_distribution<double> noise(0.0, 15.0);
        std::uniform_real_distribution<double> scale(0.85, 1.15);
        std::uniform_real_distribution<double> shift(-40.0, 40.0);
        std::vector<DrawnPoint> points = Every(median, 20.0);
        for (DrawnPoint &point : points) {
            point.x += noise(random_);
            point.y += noise(random_);
        }
        std::vector<DrawnPoint> smooth(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::size_t from = i == 0 ? 0 : i - 1;
            const std::size_t to = std::min(points.size() - 1, i + 1);
            for (std::size_t j = from; j <= to; ++j) {
                smooth[i].x += points[j].x / static_cast<double>(to - from + 1);
                smooth[i].y += points[j].y / static_cast<double>(to - from + 1);
            }
        }
        DrawnPoint centre;
        for (const DrawnPoint point : smooth) {
            centre.x += point.x / static_cast<double>(smooth.size());
            centre.y += point.y / static_cast<double>(smooth.size());
        }
        const double factor = scale(random_);
        const DrawnPoint by { shift(random_), shift(random_) };
        for (DrawnPoint &point : smooth)
            point
                = { centre.x + (point.x - centre.x) * factor + by.x, centre.y + (point.y - centre.y) * factor + by.y };
        return smooth;
    }

private:
    std::mt19937 random_;
};

} // namespace learner
