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

#include "LearnerModel.h"
#include "StrokeJudge.h"
#include "StrokeOrder.h"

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

using learner::Gb2312Characters;
using learner::Learner;
using learner::Length;
using learner::Median;
using travennic::CharacterStrokes;
using travennic::DrawnPoint;
using travennic::StrokeJudge;

namespace {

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
