#include "BackgroundContextReader.h"

#include "NameReadings.h"
#include "Utf8.h"

#include <algorithm>
#include <utility>

namespace travennic {

namespace {

// Where a piece of `text` from `at` ends that was to end at `end`: a
// surrogate pair stays in one piece.
std::size_t WithPairsWhole(std::u16string_view text, std::size_t at, std::size_t end)
{
    if (end < text.size() && end > at + 1 && (text[end - 1] & 0xFC00) == 0xD800 && (text[end] & 0xFC00) == 0xDC00)
        return end - 1;
    return end;
}

} // namespace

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
    const ContextReadingData &data, ContextOptions options, std::u16string_view text, bool asNames)
    : data_(data)
    // No more characters than UTF-16 units: the array never grows while
    // the window reads it.
    , readings_(text.size())
    , thread_(asNames ? &BackgroundContextReader::ReadNames : &BackgroundContextReader::Read, this,
          std::u16string(text), options)
{
}

BackgroundContextReader::~BackgroundContextReader()
{
    abandoned_ = true;
    thread_.join();
}

void BackgroundContextReader::Read(const std::u16string &text, ContextOptions options)
{
    ContextReader reader(data_, options);
    Collector collector(*this);
    std::u32string piece;
    for (std::size_t at = 0; at < text.size() && !abandoned_;) {
        const std::size_t end = WithPairsWhole(text, at, std::min(text.size(), at + kPiece));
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

namespace {

// A name never reaches across a space, a line break or punctuation, so a
// piece of names ends at one (or, in text without any, after four pieces'
// worth).
bool EndsAName(char16_t unit)
{
    return unit < 0x2E80 || (unit >= 0x3000 && unit <= 0x303F) || (unit >= 0xFF00 && unit <= 0xFF65);
}

} // namespace

void BackgroundContextReader::ReadNames(const std::u16string &text, ContextOptions options)
{
    std::size_t count = 0;
    std::u32string piece;
    for (std::size_t at = 0; at < text.size() && !abandoned_;) {
        std::size_t end = std::min(text.size(), at + kPiece);
        const std::size_t farthest = std::min(text.size(), at + 4 * kPiece);
        while (end < farthest && !EndsAName(text[end - 1]))
            ++end;
        end = WithPairsWhole(text, at, end);
        piece.clear();
        AppendUtf32(piece, std::u16string_view(text).substr(at, end - at));
        const NameReadings names = ReadAsNames(data_, piece, options);
        std::copy(names.readings.begin(), names.readings.end(), readings_.begin() + static_cast<std::ptrdiff_t>(count));
        count += names.readings.size();
        Publish(count, false);
        at = end;
    }
    Publish(count, true);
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
