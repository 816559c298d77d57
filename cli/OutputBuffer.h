// Result bytes on their way out: gathered into blocks and handed to the
// writer, until the writer reports that the output has closed.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace travennic {

class OutputBuffer
{
public:
    // Takes result bytes; returns false once the output is closed.
    using Write = std::function<bool(std::string_view bytes)>;

    // PutPadded copies texts up to this long as one block of this size.
    static constexpr std::size_t kPaddedBytes = 96;

    explicit OutputBuffer(Write write);

    void Put(std::string_view bytes);

    // Puts `length` bytes from `from`, where kPaddedBytes can be read
    // whatever the length: a short text is a few moves rather than a call.
    void PutPadded(const char *from, std::size_t length)
    {
        if (length > kPaddedBytes) {
            Put(std::string_view(from, length));
            return;
        }
        std::memcpy(buffer_.get() + buffered_, from, kPaddedBytes); // the buffer has room past kBytes
        buffered_ += length;
        if (buffered_ >= kBytes)
            Flush();
    }

    // Hands what is buffered to the writer.
    void Flush();

    bool Closed() const { return closed_; }

private:
    static constexpr std::size_t kBytes = 1 << 16;

    Write write_;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffered_ = 0; // always under kBytes between calls
    bool closed_ = false;
};

} // namespace travennic
