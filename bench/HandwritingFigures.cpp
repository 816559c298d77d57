// How well the handwriting recogniser finds the character written, over
// every GB2312 character the stroke-order data has and 1,000 of its other
// characters (traditional ones, picked with the seed), each written by the
// learner model of the stroke judge's figures (LearnerModel.h), and in
// three harder ways:
//   joined    two adjacent strokes drawn as one;
//   shuffled  the strokes in another order;
//   sloppy    each stroke moved by Gaussian noise of sigma 30 units and
//             scaled by 0.8-1.2 on its own, x and y apart.
// Printed: how often the character is the first candidate and among the
// first ten, and the time one recognition takes (median and slowest).
//
//   handwriting_figures DATA_FILE [--every N] [--seed S]
//                       [--at-least LEARNER1 JOINED10 SHUFFLED10 SLOPPY1 SLOPPY10] [--slowest-ms MS]
//
// --every N takes every Nth character only; --at-least and --slowest-ms
// make the program exit 1 when a figure falls short.

#include "HandwritingRecogniser.h"
#include "LearnerModel.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

using learner::DrawnPoint;
using Drawing = std::vector<std::vector<DrawnPoint>>;

namespace {

// Counts for one way of writing, kept as whole numbers and turned into percentages only when
// asked. A drawing recognised as the first candidate counts in both first and topTen, so first
// never exceeds topTen.
struct Tally {
    long long first = 0;
    long long topTen = 0;
    long long all = 0;
    double FirstPercent() const
    {
        // Zero drawings give 0.0 rather than 0/0. A NaN compares false with everything, so the
        // floor check at the end of main would let an empty run pass.
        return all == 0 ? 0.0 : 100.0 * static_cast<double>(first) / static_cast<double>(all);
    }
    double TopTenPercent() const
    {
        return all == 0 ? 0.0 : 100.0 * static_cast<double>(topTen) / static_cast<double>(all);
    }
};

// The characters measured: GB2312's that the data has, then `others` of the
// data's other characters, picked with `seed`.
std::vector<char32_t> Characters(const travennic::StrokeOrderData &data, std::size_t others, unsigned seed)
{
    const std::vector<char32_t> gb2312 = learner::Gb2312Characters();
    const std::set<char32_t> inGb2312(gb2312.begin(), gb2312.end());
    std::vector<char32_t> chosen, rest;
    // Both lists keep the data's own order, and a GB2312 character the data lacks is simply not
    // there to be chosen.
    for (std::size_t i = 0; i < data.Count(); ++i)
        (inGb2312.count(data.Character(i)) != 0 ? chosen : rest).push_back(data.Character(i));
    std::mt19937 random(seed);
    // Shuffling and keeping the front picks without repeats. When the data has fewer than `others`
    // left over, all of them are taken.
    std::shuffle(rest.begin(), rest.end(), random);
    rest.resize(std::min(others, rest.size()));
    // Sorted again so that the shuffle decides which characters are taken but not the order they
    // are measured in.
    std::sort(rest.begin(), rest.end());
    chosen.insert(chosen.end(), rest.begin(), rest.end());
    return chosen;
}

// The grid's y grows upwards; a drawing's downwards.
Drawing YDown(Drawing drawing)
{
    // Main applies this last, after any joining, shuffling or noise, so those steps work in grid
    // coordinates. Only y changes, and each point is subtracted from Top exactly once; a second
    // pass would turn the drawing back over.
    for (auto &stroke : drawing) {
        for (DrawnPoint &point : stroke)
            point.y = travennic::StrokeOrderGrid::Top - point.y;
    }
    return drawing;
}

// Appends one stroke's points to the stroke before it and drops the later one, so the pen seems
// never to have lifted between them.
Drawing Joined(Drawing drawing, std::mt19937 &random)
{
    // With fewer than two strokes, size() - 2 would wrap or leave nothing to join. A one-stroke
    // character comes back unchanged, uses no random number, and still counts in the joined
    // figures.
    if (drawing.size() < 2)
        return drawing;
    // The bounds are inclusive and name the earlier stroke of the pair: five strokes give 0 to 3,
    // and 3 joins the last two, leaving four.
    std::uniform_int_distribution<std::size_t> pick(0, drawing.size() - 2);
    const std::size_t at = pick(random);
    drawing[at].insert(drawing[at].end(), drawing[at + 1].begin(), drawing[at + 1].end());
    drawing.erase(drawing.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    return drawing;
}

// Only the order of strokes changes; the points within each keep their direction. The shuffle may
// return the original order, as it must for a single stroke.
Drawing Shuffled(Drawing drawing, std::mt19937 &random)
{
    std::shuffle(drawing.begin(), drawing.end(), random);
    return drawing;
}

Drawing Sloppy(Drawing drawing, std::mt19937 &random)
{
    std::normal_distribution<double> shift(0.0, 30.0);
    std::uniform_real_distribution<double> scale(0.8, 1.2);
    for (auto &stroke : drawing) {
        // The centre is the mean of the stroke's points, not the middle of its bounding box, so
        // closely spaced points pull it towards them.
        DrawnPoint centre;
        for (const DrawnPoint point : stroke) {
            centre.x += point.x / static_cast<double>(stroke.size());
            centre.y += point.y / static_cast<double>(stroke.size());
        }
        // Drawn once per stroke, so the stroke keeps its shape apart from the stretch and moves as
        // a whole. With centre x 500, sx 1.2 and bx -30, a point at x 600 goes to 500 + 120 - 30 =
        // 590.
        const double sx = scale(random), sy = scale(random), bx = shift(random), by = shift(random);
        for (DrawnPoint &point : stroke)
            point = { centre.x + (point.x - centre.x) * sx + bx, centre.y + (point.y - centre.y) * sy + by };
    }
    return drawing;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
            "usage: %s DATA_FILE [--every N] [--seed S] [--at-least L1 J10 SH10 SL1 SL10] "
            "[--slowest-ms MS]\n",
            argv[0]);
        return 2;
    }
    std::size_t every = 1;
    unsigned seed = 2026;
    // The floors stand in the order of `figures` below. Left at zero they never fail, since no
    // percentage is below zero.
    std::array<double, 5> atLeast {};
    double slowestMs = 0.0;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        // An option without its full count of values falls through to the unknown-option error. A
        // step of 0, which strtoul also gives for text that is no number, is raised to 1, because
        // the measuring loop would otherwise never advance.
        if (option == "--every" && i + 1 < argc)
            every = std::max(1UL, std::strtoul(argv[++i], nullptr, 10));
        else if (option == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (option == "--at-least" && i + 5 < argc)
            for (double &figure : atLeast)
                figure = std::strtod(argv[++i], nullptr);
        else if (option == "--slowest-ms" && i + 1 < argc)
            slowestMs = std::strtod(argv[++i], nullptr);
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
    // Only the recogniser's construction is timed here; opening the data file is already done.
    const auto loading = std::chrono::steady_clock::now();
    const travennic::HandwritingRecogniser recogniser(*data);
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loading).count();

    const std::vector<char32_t> characters = Characters(*data, 1000, seed);
    // The learner has its own generator, apart from the one for the harder variants, so changing
    // how a variant uses random numbers leaves the learner's drawings as they were.
    learner::Learner learner(seed);
    std::mt19937 random(seed);
    std::array<Tally, 4> tallies;
    const std::array<const char *, 4> names { "learner", "joined", "shuffled", "sloppy" };
    std::vector<double> times;
    std::vector<char32_t> missed;
    std::size_t measured = 0;
    // The step runs over the combined list, GB2312 characters first, so a larger `every` thins out
    // both groups.
    for (std::size_t c = 0; c < characters.size(); c += every) {
        travennic::CharacterStrokes strokes;
        if (data->Find(characters[c], strokes) != travennic::StrokeOrderData::Lookup::Found)
            continue;
        ++measured;
        Drawing written;
        for (const travennic::Stroke &stroke : strokes)
            written.push_back(learner.Draw(learner::Median(stroke)));
        // All four variants start from the same written strokes, so their figures differ by the
        // distortion alone. A braced list is evaluated left to right, which fixes the order in
        // which joined, shuffled and sloppy draw from `random` and keeps a seed repeatable.
        const std::array<Drawing, 4> variants { YDown(written), YDown(Joined(written, random)),
            YDown(Shuffled(written, random)), YDown(Sloppy(written, random)) };
        for (std::size_t v = 0; v < variants.size(); ++v) {
            // The clock covers the Recognise call alone, not the search through its candidates.
            // Each character adds four times, one per variant.
            const auto started = std::chrono::steady_clock::now();
            const auto candidates = recogniser.Recognise(variants[v], 10);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            const auto found = std::find_if(candidates.begin(), candidates.end(),
                [&](const travennic::RecognisedCharacter &candidate) { return candidate.character == characters[c]; });
            Tally &tally = tallies[v];
            ++tally.all;
            // With no candidates begin() equals end(), so the second test keeps an empty answer
            // from counting as a first place.
            tally.first += found == candidates.begin() && found != candidates.end() ? 1 : 0;
            tally.topTen += found != candidates.end() ? 1 : 0;
            if (v == 0 && found != candidates.begin())
                missed.push_back(characters[c]);
        }
    }
    std::sort(times.begin(), times.end());
    // The count of times is a multiple of four, so this takes the upper of the two middle values:
    // of 8 times, the fifth.
    const double medianMs = times.empty() ? 0.0 : times[times.size() / 2];
    const double slowest = times.empty() ? 0.0 : times.back();
    std::printf("characters: %zu (GB2312's and 1,000 others of the data's %zu, every %zu), seed %u; "
                "the recogniser read them in %.0f ms\n",
        measured, recogniser.CharacterCount(), every, seed, loadMs);
    for (std::size_t v = 0; v < tallies.size(); ++v)
        std::printf("%-9s first %.2f%%, in the first ten %.2f%% of %lld\n", names[v], tallies[v].FirstPercent(),
            tallies[v].TopTenPercent(), tallies[v].all);
    std::printf("one recognition: median %.2f ms, slowest %.2f ms\n", medianMs, slowest);
    std::string shown;
    for (std::size_t i = 0; i < missed.size() && i < 40; ++i) {
        const char32_t c = missed[i];
        // Four bytes at most plus the terminating zero fit. U+4E2D, for example, takes the
        // three-byte branch and becomes E4 B8 AD.
        char buffer[8] = {};
        // UTF-8 of a BMP or supplementary character.
        if (c < 0x800)
            std::snprintf(buffer, sizeof buffer, "%c%c", 0xC0 | (c >> 6), 0x80 | (c & 0x3F));
        else if (c < 0x10000)
            std::snprintf(
                buffer, sizeof buffer, "%c%c%c", 0xE0 | (c >> 12), 0x80 | ((c >> 6) & 0x3F), 0x80 | (c & 0x3F));
        else
            std::snprintf(buffer, sizeof buffer, "%c%c%c%c", 0xF0 | (c >> 18), 0x80 | ((c >> 12) & 0x3F),
                0x80 | ((c >> 6) & 0x3F), 0x80 | (c & 0x3F));
        shown += buffer;
    }
    std::printf("learner, not first: %s%s\n", shown.c_str(), missed.size() > 40 ? " …" : "");

    // Status 1 means a figure fell short, while 2 is used above for bad arguments or data that
    // cannot be opened.
    int status = 0;
    const std::array<std::pair<const char *, double>, 5> figures { { { "learner first", tallies[0].FirstPercent() },
        { "joined in the first ten", tallies[1].TopTenPercent() },
        { "shuffled in the first ten", tallies[2].TopTenPercent() }, { "sloppy first", tallies[3].FirstPercent() },
        { "sloppy in the first ten", tallies[3].TopTenPercent() } } };
    // Every shortfall is reported before the program ends, not just the first. A figure exactly
    // equal to its floor passes.
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].second < atLeast[i]) {
            std::fprintf(stderr, "%s: %.2f%% is below %.2f%%\n", figures[i].first, figures[i].second, atLeast[i]);
            status = 1;
        }
    }
    // A limit of zero, the default, turns this check off. It looks at the single slowest call over
    // all variants, so one slow recognition is enough to fail the run.
    if (slowestMs > 0.0 && slowest > slowestMs) {
        std::fprintf(stderr, "the slowest recognition took %.2f ms, above %.2f ms\n", slowest, slowestMs);
        status = 1;
    }
    return status;
}
