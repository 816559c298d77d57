// The query run: turns the query text into one result line per character.
//
// The run talks to its surroundings (the window, the command-line tool, a
// test) only through a QuerySink, so the same code serves all of them.
#pragma once

#include "CharacterLookup.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace travennic {

class QuerySink
{
public:
    virtual ~QuerySink() = default;

    // The whole query text; read once, when the run starts.
    virtual std::u16string QueryText() = 0;
    // Empties the result view; the first thing a run does.
    virtual void ClearResults() = 0;
    // Adds a line at the end of the result view.
    virtual void AppendLine(std::u16string_view line) = 0;
    // Lets the surroundings handle what is waiting (repaint, clicks). A new
    // run may start from in here; it supersedes the one that called.
    virtual void ProcessPendingEvents() = 0;
    // True when the surroundings are going away and the run should stop.
    virtual bool StopRequested() const { return false; }
};

class QueryRunner
{
public:
    // How much work may pass between two calls of ProcessPendingEvents:
    // about one frame. Zero hands events over before every character.
    static constexpr std::chrono::milliseconds DefaultEventInterval { 16 };

    // Where the run reads the time; the steady clock unless a test stands in.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // A runner over the built-in table; its index is built at the first run,
    // not when the runner is made (a window makes its runner at start-up).
    QueryRunner();
    explicit QueryRunner(const CharacterIndex &index, std::chrono::nanoseconds eventInterval = DefaultEventInterval,
        Clock clock = std::chrono::steady_clock::now);

    // Runs one query into `sink`. A character is one UTF-16 unit, or two for
    // a surrogate pair; a lone surrogate gives a line with U+FFFD. Returns true
    // when the run got to the end, false when a newer run superseded it or
    // the sink asked it to stop.
    bool Run(QuerySink &sink);

    bool IsRunning() const { return depth_ > 0; }

private:
    bool TimeForEvents(std::uint32_t &charactersSinceCheck);

    const CharacterIndex *index_; // null: the built-in index, on first use
    std::chrono::nanoseconds eventInterval_;
    Clock clock_;
    std::chrono::steady_clock::time_point lastEvents_;
    std::uint64_t latestRun_ = 0;
    int depth_ = 0;
};

} // namespace travennic
