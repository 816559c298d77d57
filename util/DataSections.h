// Reading the data files the programs map: each starts with a header and a
// directory of sections, {offset, size in bytes} each, that must be checked
// against the file's size before anything in them is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace travennic {

// The file's header and its directory of sections, each {offset, size in
// bytes}, checked against the file's size.
class SectionDirectory
{
public:
    explicit SectionDirectory(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    {
    }

    // The section `index` as items of T: nothing where it lies outside the
    // file, is not aligned or is not a whole number of items.
    template<typename T> bool Take(std::span<const std::uint32_t> directory, std::size_t index, std::span<const T> &out)
    {
        const std::size_t offset = directory[2 * index], size = directory[2 * index + 1];
        if (offset % 8 != 0 || offset > bytes_.size() || size > bytes_.size() - offset || size % sizeof(T) != 0)
            return false;
        out = { reinterpret_cast<const T *>(bytes_.data() + offset), size / sizeof(T) };
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

template<typename T>
bool TakeAt(std::span<const std::uint8_t> bytes, std::size_t &at, std::size_t count, std::span<const T> &out)
{
    if (at > bytes.size() || count > (bytes.size() - at) / sizeof(T))
        return false;
    out = { reinterpret_cast<const T *>(bytes.data() + at), count };
    at += count * sizeof(T);
    return true;
}

} // namespace travennic
