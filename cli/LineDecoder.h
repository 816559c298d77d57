// Turns a stream of UTF-8 bytes, read piece by piece, into lines of UTF-16
// handed on in blocks: LF or CR LF ends a line, a CR on its own is a
// character of the line. What is not valid UTF-8 becomes U+FFFD and is
// reported with the line and the byte offset within it where it began.
#pragma once

#include "Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace travennic {

class LineDecoder
{
public:
    class Receiver
    {
    public:
        virtual ~Receiver() = default;
        // Units of the current line; a surrogate pair is never cut in two.
        virtual void Text(std::u16string_view block) = 0;
        // The current line has ended (the empty line included).
        virtual void LineEnd() = 0;
        // Line `line` (counted from 1) holds bytes that are not UTF-8,
        // starting `offset` bytes into the line.
        virtual void BadBytes(std::uint64_t line, std::uint64_t offset) = 0;
        // True once nothing more is wanted: the decoder stops early.
        virtual bool Stopped() const = 0;
    };

    explicit LineDecoder(Receiver &receiver);

    // Decodes the next bytes of the stream; the text so far is handed on
    // before it returns, so that someone typing sees each answer at once.
    void Feed(std::string_view bytes);
    // Ends the stream: a last line without a line break is a line, the end
    // right after a line break is none.
    void Finish();

private:
    static constexpr std::size_t kBlockUnits = 4096;

    std::size_t FeedPlain(std::string_view bytes, std::size_t i);
    void FeedByte(unsigned char byte, std::uint64_t position);
    void EndSequence(std::uint64_t position);
    void EndLine(std::uint64_t nextLineStart);
    void Bad(std::uint64_t start);
    void Add(char32_t codePoint);
    void HandOn();

    Receiver &receiver_;
    Utf8Decoder decoder_;
    std::array<char16_t, kBlockUnits> block_ {};
    std::size_t used_ = 0; // units of block_ not yet handed on
    std::uint64_t fed_ = 0; // bytes of the stream before the current Feed
    std::uint64_t lineStart_ = 0; // position of the current line's first byte
    std::uint64_t line_ = 1;
    bool lineStarted_ = false; // a byte of the current line has come
    bool lineReported_ = false; // its first bad bytes have been reported
    bool carriageReturn_ = false; // the last byte was a CR
};

// Says which input held bytes that are not UTF-8, and where: the first few
// are named, the rest only counted, as a binary file has bad bytes on nearly
// every line.
class BadBytesReport
{
public:
    using Report = std::function<void(const std::string &message)>;

    // `treatedAs` ends each message: how the bytes were taken ("answered as
    // U+FFFD").
    BadBytesReport(Report report, std::string treatedAs)
        : report_(std::move(report))
        , treatedAs_(std::move(treatedAs))
    {
    }

    // Input `name` ("line 2", "argument 1") held bad bytes from `offset`.
    void Bad(const std::string &name, std::uint64_t offset);
    // The count of them all, where not every one was named.
    void Finish() const;
    bool Any() const { return count_ > 0; }

private:
    static constexpr std::uint64_t kNamed = 10;

    Report report_;
    std::string treatedAs_;
    std::uint64_t count_ = 0;
};

} // namespace travennic
