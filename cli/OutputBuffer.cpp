/*
 * Collects bytes in one fixed block and writes it out whenever it fills; Flush also sends a partly
 * filled block.
 */
#include "OutputBuffer.h"

#include <algorithm>

namespace travennic {

OutputBuffer::OutputBuffer(Write write)
    : write_(std::move(write))
    , buffer_(std::make_unique_for_overwrite<char[]>(kBytes + kPaddedBytes))
{
}

void OutputBuffer::Put(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t taken = std::min(bytes.size(), kBytes - buffered_);
        std::memcpy(buffer_.get() + buffered_, bytes.data(), taken);
        buffered_ += taken;
        bytes.remove_prefix(taken);
        if (buffered_ >= kBytes)
            Flush();
    }
}

void OutputBuffer::Flush()
{
    if (buffered_ > 0 && !closed_)
        closed_ = !write_(std::string_view(buffer_.get(), buffered_));
    // Reset even when closed, so later bytes are dropped and the buffer never overruns.
    buffered_ = 0;
}

} // namespace travennic
