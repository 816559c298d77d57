// Reading the data files the programs map: each starts with a header and a
// directory of sections, {offset, size in bytes} each, that must be checked
// against the file's size before anything in them is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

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

// The header both the dictionary and the data for readings in context begin
// with: an 8-byte magic, u32 format version, u32 length of the notes, the
// notes, padding to a multiple of 8, then `countCount` u32 counts, the last
// of them the number of sections, and the directory of the sections.
struct DataFileHeader {
    std::string_view notes;
    std::span<const std::uint32_t> counts;
    std::span<const std::uint32_t> directory;
};

// Reads that header from `bytes`: the magic must be `magic`, the version
// `version` and the number of sections `sections`. False, with `error`
// saying why, where it is not; `kind` names the file ("a dictionary of this
// program") where its start is not one.
inline bool ReadDataFileHeader(std::span<const std::uint8_t> bytes, std::string_view magic, std::uint32_t version,
    std::size_t countCount, std::uint32_t sections, std::string_view kind, DataFileHeader &header, std::string &error)
{
    std::size_t at = 0;
    std::span<const char> start;
    std::span<const std::uint32_t> head;
    if (!TakeAt(bytes, at, magic.size(), start) || std::memcmp(start.data(), magic.data(), magic.size()) != 0
        || !TakeAt(bytes, at, 2, head)) {
        error = "it does not start as " + std::string(kind);
        return false;
    }
    if (head[0] != version) {
        error = "it is of format " + std::to_string(head[0]) + ", this program reads format " + std::to_string(version);
        return false;
    }
    std::span<const char> notes;
    if (!TakeAt(bytes, at, head[1], notes) || !TakeAt(bytes, at = (at + 7) / 8 * 8, countCount, header.counts)
        || header.counts.back() != sections || !TakeAt(bytes, at, 2 * std::size_t { sections }, header.directory)) {
        error = "its header is cut short";
        return false;
    }
    header.notes = { notes.data(), notes.size() };
    return true;
}

} // namespace travennic
