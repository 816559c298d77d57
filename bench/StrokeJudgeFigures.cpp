// How well the stroke judge tells a learner's strokes from mistakes, over
// every GB2312 character the stroke-order data has, with a fixed seed:
//
//   stroke_judge_figures DATA_FILE [--every N] [--seed S] [--leniency L]
//                        [--at-least ACCEPTED REVERSED OTHER] [--slowest-us US]
//
// A learner-like stroke is made from a median: points every 20 grid units
// along it, each moved by Gaussian noise (sigma 15 units) and smoothed over
// three points, then scaled by 0.85-1.15 about its centre and shifted by
// up to 40 units on each axis. Printed, as percentages:
//   accepted   such a rendition of the expected stroke;
//   reversed   the same drawn backwards rejected, for medians longer than
//              100 units;
//   other      a rendition of another stroke of the character rejected,
//              where its median's start or end lies more than 150 units
//              from the expected one's;
// and the mean time to judge one stroke, at the judge's default leniency
// or at --leniency L. --every N takes every Nth
// character only (a quick sample); --at-least and --slowest-us make the
// program exit 1 when a figure falls short.

#include "StrokeJudge.h"
#include "StrokeOrder.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using travennic::CharacterStrokes;
using travennic::DrawnPoint;
using travennic::StrokeJudge;

namespace {

std::vector<char32_t> Gb2312Characters()
{
    std::vector<char32_t> characters;
    iconv_t convert = iconv_open("UTF-32LE", "GB2312");
    // iconv_open's failure value is (iconv_t) -1.
    if (convert == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr)
        return characters;
    // The hanzi rows: lead bytes B0-F7, trail bytes A1-FE.
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            std::array<char, 2> in { static_cast<char>(lead), static_cast<char>(trail) };
            std::array<char, 4> out {};
            char *inAt = in.data();
            char *outAt = out.data();
            std::size_t inLeft = in.size();
            std::size_t outLeft = out.size();
            if (iconv(convert, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1))
                continue;
            std::uint32_t code = 0;
            std::memcpy(&code, out.data(), sizeof code);
            characters.push_back(static_cast<char32_t>(code));
        }
    }
    iconv_close(convert);
    return characters;
}

std::vector<DrawnPoint> Median(const travennic::Stroke &stroke)
{
    std::vector<DrawnPoint> points;
    for (const travennic::GridPoint point : stroke.median)
        points.push_back({ static_cast<double>(point.x), static_cast<double>(point.y) });
    return points;
}

double Length(const std::vector<DrawnPoint> &line)
{
    double length = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    return length;
}

// Points every `step` units along `line`, both ends included.
std::vector<DrawnPoint> Every(const std::vector<DrawnPoint> &line, double step)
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

struct Tally {
    long long right = 0;
    long long all = 0;
    void Count(bool isRight)
    {
        right += isRight ? 1 : 0;
        ++all;
    }
    double Percent() const { return all == 0 ? 0.0 : 100.0 * static_cast<double>(right) / static_cast<double>(all); }
};

double Apart(const std::vector<DrawnPoint> &a, const std::vector<DrawnPoint> &b)
{
    const double starts = std::hypot(a.front().x - b.front().x, a.front().y - b.front().y);
    const double ends = std::hypot(a.back().x - b.back().x, a.back().y - b.back().y);
    return std::max(starts, ends);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
            "usage: %s DATA_FILE [--every N] [--seed S] [--leniency L] [--at-least A R O] [--slowest-us US]\n",
            argv[0]);
        return 2;
    }
    std::size_t every = 1;
    unsigned seed = 2026;
    double leniency = 1.0;
    std::array<double, 3> atLeast {};
    double slowestUs = 0.0;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--every" && i + 1 < argc)
            every = std::max(1UL, std::strtoul(argv[++i], nullptr, 10));
        else if (option == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (option == "--leniency" && i + 1 < argc)
            leniency = std::strtod(argv[++i], nullptr);
        else if (option == "--at-least" && i + 3 < argc)
            for (double &figure : atLeast)
                figure = std::strtod(argv[++i], nullptr);
        else if (option == "--slowest-us" && i + 1 < argc)
            slowestUs = std::strtod(argv[++i], nullptr);
        else {
            std::fprintf(stderr, "unknown option: %s\n", option.c_str());
            return 2;
        }
    }

    travennic::StrokeOrderError error;
    const auto data = travennic::StrokeOrderData::Open(argv[1], error);
    if (!data) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.message.c_str());
        return 2;
    }
    const std::vector<char32_t> characters = Gb2312Characters();
    if (characters.size() != 6763) {
        std::fprintf(stderr, "iconv gave %zu GB2312 characters, not 6763\n", characters.size());
        return 2;
    }

    Learner learner(seed);
    Tally accepted;
    Tally reversed;
    Tally other;
    long long judged = 0;
    std::chrono::nanoseconds judging {};
    std::size_t charactersJudged = 0;
    auto judge = [&](const StrokeJudge &judgeOf, std::size_t expected, const std::vector<DrawnPoint> &path) {
        const auto started = std::chrono::steady_clock::now();
        const bool ok = judgeOf.Judge(expected, path).Accepted();
        judging += std::chrono::steady_clock::now() - started;
        ++judged;
        return ok;
    };
    for (std::size_t c = 0; c < characters.size(); c += every) {
        CharacterStrokes strokes;
        if (data->Find(characters[c], strokes) != travennic::StrokeOrderData::Lookup::Found)
            continue;
        ++charactersJudged;
        const StrokeJudge judgeOf(strokes, leniency);
        std::vector<std::vector<DrawnPoint>> medians;
        for (const travennic::Stroke &stroke : strokes)
            medians.push_back(Median(stroke));
        for (std::size_t s = 0; s < medians.size(); ++s) {
            accepted.Count(judge(judgeOf, s, learner.Draw(medians[s])));
            if (Length(medians[s]) > 100.0) {
                std::vector<DrawnPoint> backwards(medians[s].rbegin(), medians[s].rend());
                reversed.Count(!judge(judgeOf, s, learner.Draw(backwards)));
            }
            for (std::size_t o = 0; o < medians.size(); ++o) {
                if (o != s && Apart(medians[s], medians[o]) > 150.0)
                    other.Count(!judge(judgeOf, s, learner.Draw(medians[o])));
            }
        }
    }
    const double meanUs
        = judged == 0 ? 0.0 : static_cast<double>(judging.count()) / 1000.0 / static_cast<double>(judged);
    std::printf("characters: %zu of GB2312's 6763 (every %zu), seed %u, leniency %.2f\n", charactersJudged, every, seed,
        leniency);
    std::printf("accepted (right stroke):      %.2f%% of %lld\n", accepted.Percent(), accepted.all);
    std::printf("rejected (drawn backwards):   %.2f%% of %lld\n", reversed.Percent(), reversed.all);
    std::printf("rejected (another stroke):    %.2f%% of %lld\n", other.Percent(), other.all);
    std::printf("judging one stroke: %.2f us on average (%lld judged)\n", meanUs, judged);

    int status = 0;
    const std::array<const Tally *, 3> tallies { &accepted, &reversed, &other };
    const std::array<const char *, 3> names { "accepted", "reversed", "other" };
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        if (tallies[i]->Percent() < atLeast[i]) {
            std::fprintf(stderr, "%s: %.2f%% is below %.2f%%\n", names[i], tallies[i]->Percent(), atLeast[i]);
            status = 1;
        }
    }
    if (slowestUs > 0.0 && meanUs > slowestUs) {
        std::fprintf(stderr, "judging: %.2f us is above %.2f us\n", meanUs, slowestUs);
        status = 1;
    }
    return status;
}
