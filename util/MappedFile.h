// A file's bytes, mapped into memory read-only: reading a few records of a
// large data file touches only their pages, and the system shares them
// between programs and gives them back under pressure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace travennic {

class MappedFile
{
public:
    enum class Outcome { Mapped, Missing, Failed };

    MappedFile() = default;
    MappedFile(MappedFile &&other) noexcept;
    MappedFile &operator=(MappedFile &&other) noexcept;
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    ~MappedFile();

    // Maps the file at `path` (UTF-8). Missing when there is no file there;
    // Failed, with `error` saying why, when it cannot be opened or mapped.
    Outcome Map(const std::string &path, std::string &error);

    std::span<const std::uint8_t> Bytes() const { return { data_, size_ }; }

private:
    void Release();

    const std::uint8_t *data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace travennic
