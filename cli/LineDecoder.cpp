#include "LineDecoder.h"

namespace travennic {

namespace {

// Decodes the plain cases in one step: ASCII other than CR and LF, and a
// complete three-byte sequence that cannot be overlong or a surrogate (lead
// bytes E1..EC, EE, EF), which is what Chinese text is made of. Returns the
// bytes taken, or 0 for everything else, which goes through the decoder byte
// by byte.
inline std::size_t DecodePlain(std::string_view bytes, std::size_t i, char16_t &unit)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
        unit = lead;
        return lead == '\n' || lead == '\r' ? 0 : 1;
    }
    const bool plainLead = (lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF;
    if (!plainLead || bytes.size() - i < 3)
        return 0;
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    const auto third = static_cast<unsigned char>(bytes[i + 2]);
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80)
        return 0;
    unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (third & 0x3F));
    return 3;
}

} // namespace

LineDecoder::LineDecoder(Receiver &receiver)
    : receiver_(receiver)
{
}

void LineDecoder::Feed(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size() && !receiver_.Stopped()) {
        i = FeedPlain(bytes, i);
        if (i < bytes.size() && !receiver_.Stopped()) {
            FeedByte(static_cast<unsigned char>(bytes[i]), fed_ + i);
            ++i;
        }
    }
    fed_ += bytes.size();
    HandOn();
}

// The plain characters from `i` on, straight into the block; returns where
// they end.
std::size_t LineDecoder::FeedPlain(std::string_view bytes, std::size_t i)
{
    if (carriageReturn_ || decoder_.InSequence())
        return i;
    const std::size_t start = i;
    for (;;) {
        std::size_t length = 0;
        while (used_ < kBlockUnits && i < bytes.size() && (length = DecodePlain(bytes, i, block_[used_])) != 0) {
            ++used_;
            i += length;
        }
        if (used_ < kBlockUnits || receiver_.Stopped())
            break;
        HandOn();
    }
    lineStarted_ = lineStarted_ || i != start;
    return i;
}

void LineDecoder::FeedByte(unsigned char byte, std::uint64_t position)
{
    lineStarted_ = true;
    if (carriageReturn_) {
        carriageReturn_ = false;
        if (byte == '\n') {
            EndLine(position + 1); // CR LF
            return;
        }
        Add(u'\r'); // a CR on its own is a character of the line
    }
    if (byte == '\n' || byte == '\r') {
        EndSequence(position);
        if (byte == '\n')
            EndLine(position + 1);
        else
            carriageReturn_ = true;
        return;
    }
    decoder_.Decode(
        byte, [this](char32_t codePoint) { Add(codePoint); },
        [this, position](std::size_t back) { Bad(position - back); });
}

// A line break cuts short a sequence still open before `position`.
void LineDecoder::EndSequence(std::uint64_t position)
{
    if (const std::size_t held = decoder_.Finish())
        Bad(position - held);
}

void LineDecoder::EndLine(std::uint64_t nextLineStart)
{
    HandOn();
    receiver_.LineEnd();
    ++line_;
    lineStart_ = nextLineStart;
    lineStarted_ = false;
    lineReported_ = false;
}

// A bad sequence that began at stream position `start`. Only the first of a
// line is reported: where one is, the line's answer is in doubt.
void LineDecoder::Bad(std::uint64_t start)
{
    Add(U'\uFFFD');
    if (!lineReported_) {
        lineReported_ = true;
        receiver_.BadBytes(line_, start - lineStart_);
    }
}

void LineDecoder::Add(char32_t codePoint)
{
    if (kBlockUnits - used_ < 2)
        HandOn();
    used_ += PutUtf16(codePoint, block_.data() + used_);
}

void LineDecoder::HandOn()
{
    if (used_ == 0)
        return;
    receiver_.Text(std::u16string_view(block_.data(), used_));
    used_ = 0;
}

void LineDecoder::Finish()
{
    // Once nothing more is wanted the stream is not read to its end: a
    // character cut short there was cut by the reader, not the input.
    if (receiver_.Stopped())
        return;
    if (carriageReturn_) {
        carriageReturn_ = false;
        Add(u'\r');
    }
    EndSequence(fed_);
    if (lineStarted_)
        EndLine(fed_);
    HandOn();
}

void BadBytesReport::Bad(const std::string &name, std::uint64_t offset)
{
    ++count_;
    if (count_ <= kNamed)
        report_(name + ", byte offset " + std::to_string(offset) + ": invalid UTF-8, " + treatedAs_);
    else if (count_ == kNamed + 1)
        report_("further lines with invalid UTF-8 are counted, not named");
}

void BadBytesReport::Finish() const
{
    if (count_ > kNamed)
        report_(std::to_string(count_) + " lines held invalid UTF-8 in all");
}

} // namespace travennic
