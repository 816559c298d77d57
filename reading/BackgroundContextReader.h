// Readings in context decided on a thread of their own, for a program that
// shows a long text line by line and must keep answering meanwhile: each
// reading can be used as soon as the reader has got to it, and the reader
// keeps ahead of any list of lines that is drawn on screen.
#pragma once

#include "ContextReadings.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace travennic {

class BackgroundContextReader
{
public:
    // Starts reading `text` (UTF-16; a lone surrogate is one character, as
    // U+FFFD) in context. `data` and the options' simplifier must outlive
    // the reader, and the simplifier must be used by nothing else meanwhile.
    // With `asNames`, the text is read as people's names (NameReadings.h).
    BackgroundContextReader(
        const ContextReadingData &data, ContextOptions options, std::u16string_view text, bool asNames = false);
    // Abandons what is not decided yet and waits for the thread, which
    // stops at the end of the piece it is reading.
    ~BackgroundContextReader();

    BackgroundContextReader(const BackgroundContextReader &) = delete;
    BackgroundContextReader &operator=(const BackgroundContextReader &) = delete;

    // The reading of character `index` (a surrogate pair counts as one, as
    // in ReadInContext), once it is decided; 0 past the end of the text.
    // Waits where the reader has not got that far.
    SyllableId Reading(std::size_t index);

    // How much of the text each step of the thread reads, in UTF-16 units.
    static constexpr std::size_t kPiece = 2048;

private:
    class Collector;

    // The text is the thread's own copy.
    void Read(const std::u16string &text, ContextOptions options);
    void ReadNames(const std::u16string &text, ContextOptions options);
    void Publish(std::size_t decided, bool finished);

    const ContextReadingData &data_;
    std::vector<SyllableId> readings_; // sized once: written by the thread below decided_
    std::atomic<std::size_t> decided_ { 0 };
    std::atomic<bool> abandoned_ { false };
    std::mutex mutex_;
    std::condition_variable progress_;
    bool finished_ = false; // under mutex_
    std::thread thread_;
};

} // namespace travennic
