#include "QueryRun.h"

#include "Unit_Zelvor_Function.h"

#include <utility>

namespace travennic {

namespace {

// Reading the clock costs about as much as looking a character up, so it is
// read only every so many characters.
constexpr std::uint32_t kCharactersPerClockCheck = 64;

} // namespace

QueryRunner::QueryRunner()
    : index_(nullptr)
    , eventInterval_(DefaultEventInterval)
    , clock_(std::chrono::steady_clock::now)
{
}

QueryRunner::QueryRunner(const CharacterIndex &index, std::chrono::nanoseconds eventInterval, Clock clock)
    : index_(&index)
    , eventInterval_(eventInterval)
    , clock_(std::move(clock))
{
}

bool QueryRunner::TimeForEvents(std::uint32_t &charactersSinceCheck)
{
    if (eventInterval_.count() <= 0)
        return true;
    if (++charactersSinceCheck < kCharactersPerClockCheck)
        return false;
    charactersSinceCheck = 0;
    return clock_() - lastEvents_ >= eventInterval_;
}

bool QueryRunner::Run(QuerySink &sink)
{
    const std::uint64_t thisRun = ++latestRun_;
    ++depth_;
    struct DepthGuard {
        int &depth;
        ~DepthGuard() { --depth; }
    } guard { depth_ };

    if (!index_)
        index_ = &CharacterIndex::BuiltIn();
    sink.ClearResults();
    const std::u16string text = sink.QueryText();
    lastEvents_ = clock_();

    std::u16string scratch;
    std::uint32_t sinceCheck = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (TimeForEvents(sinceCheck)) {
            sink.ProcessPendingEvents();
            lastEvents_ = clock_();
            if (latestRun_ != thisRun || sink.StopRequested())
                return false;
        }
        const std::size_t length = CharacterLength(text, pos);
        // A lone surrogate matches no row; its miss line shows it as U+FFFD.
        const std::u16string_view character = std::u16string_view(text).substr(pos, length);
        sink.AppendLine(index_->Line(character, scratch));
        pos += length;
    }
    return true;
}

} // namespace travennic
