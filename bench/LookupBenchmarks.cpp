// Speed of the lookup core and of travennic-query.
//
// Run: build/bench/lookup_benchmarks --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "CharacterLookup.h"
#include "QueryRun.h"
#include "QueryStream.h"
#include "ReadingSearch.h"
#include "StrokeOrder.h"
#include "Utf8.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace travennic;

namespace {

void LookupOne(benchmark::State &state, std::u16string_view query)
{
    (void)CharacterIndex::BuiltIn(); // built once, outside the timing
    for (auto _ : state) {
        std::u16string line = LookupCharacter(query);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK_CAPTURE(LookupOne, hit, u"中");
BENCHMARK_CAPTURE(LookupOne, miss, u"a");
BENCHMARK_CAPTURE(LookupOne, two_unit, u"牙合");

void BuildIndex(benchmark::State &state)
{
    for (auto _ : state) {
        CharacterIndex index(CharacterTable::BuiltIn());
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond);

// One reverse answer as `--reading=SYLLABLE` or `--strokes=N` gives it: a
// scan of the whole table, and the check that the syllable is known.
void ReverseByReading(benchmark::State &state)
{
    const auto zhong = travennic::ParseTypedSyllable("zhong1");
    for (auto _ : state) {
        benchmark::DoNotOptimize(travennic::TableHasSyllable(travennic::CharacterTable::BuiltIn(), zhong->letters));
        benchmark::DoNotOptimize(travennic::FindRows(travennic::CharacterTable::BuiltIn(), { zhong, std::nullopt }));
    }
}
BENCHMARK(ReverseByReading)->Unit(benchmark::kMicrosecond);

void ReverseByStrokes(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(travennic::TableStrokeRange(travennic::CharacterTable::BuiltIn()));
        benchmark::DoNotOptimize(travennic::FindRows(
            travennic::CharacterTable::BuiltIn(), { std::nullopt, travennic::StrokeRange { 4, 4 } }));
    }
}
BENCHMARK(ReverseByStrokes)->Unit(benchmark::kMicrosecond);

// Text made of the table's own keys, a few misses mixed in, as pasted text is.
std::u16string SampleText(std::size_t characters)
{
    const CharacterTable &table = CharacterTable::BuiltIn();
    std::u16string text;
    std::uint32_t seed = 12345;
    while (text.size() < characters) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t row = (seed >> 8) % table.Count();
        text.push_back(seed % 50 == 0 ? u'，' : table.RowView(row)[1]);
    }
    return text;
}

class DiscardingSink : public QuerySink
{
public:
    explicit DiscardingSink(std::u16string text)
        : text_(std::move(text))
    {
    }
    std::u16string QueryText() override { return text_; }
    void ClearResults() override { lines_ = 0; }
    void AppendLine(std::u16string_view line) override { lines_ += !line.empty(); }
    void ProcessPendingEvents() override { }
    std::size_t lines_ = 0;

private:
    std::u16string text_;
};

void QueryRun100k(benchmark::State &state)
{
    DiscardingSink sink(SampleText(100000));
    QueryRunner runner;
    for (auto _ : state) {
        runner.Run(sink);
        benchmark::DoNotOptimize(sink.lines_);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100000);
}
BENCHMARK(QueryRun100k)->Unit(benchmark::kMillisecond);

// Lookups one character at a time over pasted text, as a query run makes
// them: a view of the row, or a miss line written into a reused string.
// Items per second give the time of one lookup.
void LookupEachCharacter(benchmark::State &state)
{
    const CharacterIndex &index = CharacterIndex::BuiltIn();
    const std::u16string text = SampleText(100000);
    std::u16string scratch;
    for (auto _ : state) {
        for (const char16_t unit : text)
            benchmark::DoNotOptimize(index.Line(std::u16string_view(&unit, 1), scratch));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(LookupEachCharacter)->Unit(benchmark::kMicrosecond);

std::string SampleUtf8File(std::size_t bytes)
{
    const std::u16string text = SampleText(bytes / 3);
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); i += 60) {
        AppendUtf8(utf8, std::u16string_view(text).substr(i, 60));
        utf8.push_back('\n');
    }
    return utf8;
}

void QueryStream10MB(benchmark::State &state)
{
    const std::string input = SampleUtf8File(10'000'000);
    for (auto _ : state) {
        std::size_t written = 0;
        QueryStream stream(
            [&](std::string_view bytes) { return (written += bytes.size()) > 0; }, [](const std::string &) {});
        for (std::size_t i = 0; i < input.size(); i += 65536)
            stream.Feed(std::string_view(input).substr(i, 65536));
        stream.Finish();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
}
BENCHMARK(QueryStream10MB)->Unit(benchmark::kMillisecond);

// Runs `argv` with standard input from `input` and standard output thrown
// away; true when it exits with status 0.
bool RunWithInput(const std::vector<std::string> &argv, const std::string &input)
{
    std::vector<char *> args;
    args.reserve(argv.size() + 1);
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return !failed && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The whole program, as a user runs it: a 10 MB file on standard input.
// Peak memory comes from GNU time in one more run after the timed ones:
// measured from here, it would count this process's pages, which the child
// shares until it executes the tool.
void QueryTool10MB(benchmark::State &state)
{
    const std::string path = "travennic-bench-10mb.txt";
    const std::string peakPath = "travennic-bench-peak.txt";
    const std::string input = SampleUtf8File(10'000'000);
    std::ofstream(path, std::ios::binary) << input;
    for (auto _ : state) {
        if (!RunWithInput({ TRAVENNIC_QUERY_TOOL }, path)) {
            state.SkipWithError("travennic-query failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));

    long peakKiB = 0;
    if (RunWithInput({ "/usr/bin/time", "-f", "%M", "-o", peakPath, TRAVENNIC_QUERY_TOOL }, path))
        std::ifstream(peakPath) >> peakKiB;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    std::remove(path.c_str());
    std::remove(peakPath.c_str());
    if (peakKiB == 0)
        state.SkipWithError("no peak memory figure (is GNU time installed?)");
    else if (peakKiB > 20L * 1024)
        state.SkipWithError("travennic-query used more than 20 MB");
}
BENCHMARK(QueryTool10MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stroke-order data file as the 笔顺 window opens it (mapped and checked),
// or nothing with a skip that says why.
std::optional<StrokeOrderData> OpenStrokeOrder(benchmark::State &state)
{
    StrokeOrderError error;
    auto data = StrokeOrderData::Open(TRAVENNIC_STROKE_ORDER_FILE, error);
    if (!data)
        state.SkipWithError(error.message.c_str());
    return data;
}

// One character's strokes decoded from the open file: 鬱, 29 strokes, among
// the longest records (goal: under 1 ms).
void StrokeOrderOneCharacter(benchmark::State &state)
{
    const auto data = OpenStrokeOrder(state);
    if (!data)
        return;
    CharacterStrokes strokes;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (data->Find(U'鬱', strokes) != StrokeOrderData::Lookup::Found) {
            state.SkipWithError("no strokes for 鬱");
            break;
        }
        benchmark::DoNotOptimize(strokes.data());
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0 && took.count() / static_cast<double>(state.iterations()) > 1.0)
        state.SkipWithError("one character took more than 1 ms");
}
BENCHMARK(StrokeOrderOneCharacter)->Unit(benchmark::kMicrosecond);

// The first character the window shows: the file mapped, its header and
// index checked, then one character decoded.
void StrokeOrderFirstCharacter(benchmark::State &state)
{
    for (auto _ : state) {
        const auto data = OpenStrokeOrder(state);
        if (!data)
            break;
        CharacterStrokes strokes;
        benchmark::DoNotOptimize(data->Find(U'鬱', strokes));
    }
}
BENCHMARK(StrokeOrderFirstCharacter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
