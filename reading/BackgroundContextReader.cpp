#include "BackgroundContextReader.h"

#include "Utf8.h"

#include <algorithm>
#include <utility>

namespace travennic {

// Writes each decided reading into the reader's array.
class BackgroundContextReader::Collector : public ContextReader::Receiver
{
public:
    explicit Collector(BackgroundContextReader &owner)
        : owner_(owner)
    {
    }

    void Decided(std::u32string_view, std::span<const SyllableId> readings, std::span<const std::uint8_t>) override
    {
        std::copy(readings.begin(), readings.end(), owner_.readings_.begin() + static_cast<std::ptrdiff_t>(count_));
        count_ += readings.size();
    }

    std::size_t Count() const { return count_; }

private:
    BackgroundContextReader &owner_;
    std::size_t count_ = 0;
};

BackgroundContextReader::BackgroundContextReader(
    const ContextReadingData &data, ContextOptions options, std::u16string_view text)
    : data_(data)
    // No more characters than UTF-16 units: the array never grows while
    // the window reads it.
    , readings_(text.size())
    , thread_(&BackgroundContextReader::Read, this, std::u16string(text), options)
{
}

BackgroundContextReader::~BackgroundContextReader()
{
    abandoned_ = true;
    thread_.join();
}

void BackgroundContextReader::Read(std::u16string text, ContextOptions options)
{
    ContextReader reader(data_, options);
    Collector collector(*this);
    std::u32string piece;
    for (std::size_t at = 0; at < text.size() && !abandoned_;) {
        std::size_t end = std::min(text.size(), at + kPiece);
        // A surrogate pair stays in one piece.
        if (end < text.size() && end > at + 1 && (text[end - 1] & 0xFC00) == 0xD800 && (text[end] & 0xFC00) == 0xDC00)
            --end;
        piece.clear();
        AppendUtf32(piece, std::u16string_view(text).substr(at, end - at));
        reader.Feed(piece, collector);
        Publish(collector.Count(), false);
        at = end;
    }
    if (!abandoned_)
        reader.Finish(collector);
    Publish(collector.Count(), true);
}

void BackgroundContextReader::Publish(std::size_t decided, bool finished)
{
    {
        const std::lock_guard lock(mutex_);
        decided_.store(decided, std::memory_order_release);
        finished_ = finished;
    }
    progress_.notify_all();
}

SyllableId BackgroundContextReader::Reading(std::size_t index)
{
    // Most calls find the reading decided long since: no lock for them.
    if (index < decided_.load(std::memory_order_acquire))
        return readings_[index];
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [&] { return finished_ || index < decided_.load(std::memory_order_relaxed); });
    return index < decided_.load(std::memory_order_relaxed) ? readings_[index] : 0;
}

} // namespace travennic
