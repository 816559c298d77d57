/*
 * Opens a file, maps all of it read-only and closes the file again, since the view outlives the
 * handle. Windows and POSIX have their own Map and Release, while the moves and the destructor are
 * shared and rest on Release. A null data_ means there is nothing to unmap, so Release may run at
 * any time and Map may be called again on the same object. A span taken from Bytes() is valid only
 * until the next Map, move assignment or destruction.
 */
#include "MappedFile.h"

#include <utility>

#ifdef _WIN32
#include "Utf8.h"

#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace travennic {

// The source is left null and zero, so its destructor unmaps nothing and the view keeps a single
// owner.
MappedFile::MappedFile(MappedFile &&other) noexcept
    : data_(std::exchange(other.data_, nullptr))
    , size_(std::exchange(other.size_, 0))
{
}

MappedFile &MappedFile::operator=(MappedFile &&other) noexcept
{
    // Without this test, assigning an object to itself would unmap its own view.
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile()
{
    Release();
}

#ifdef _WIN32

namespace {

std::string LastError()
{
    return "Windows error " + std::to_string(GetLastError());
}

} // namespace

MappedFile::Outcome MappedFile::Map(const std::string &path, std::string &error)
{
    // The old view goes first, so a Missing or Failed result leaves the object empty.
    Release();
    const std::u16string wide = Utf8ToUtf16(path);
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(wide.c_str()), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return Outcome::Missing;
        error = "Windows error " + std::to_string(code);
        return Outcome::Failed;
    }
    LARGE_INTEGER size {};
    // An empty file stays Mapped with no data and size zero, because neither system can map zero
    // bytes.
    Outcome outcome = Outcome::Mapped;
    if (!GetFileSizeEx(file, &size)) {
        error = LastError();
        outcome = Outcome::Failed;
    } else if (size.QuadPart > 0) {
        HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        const void *view = mapping != nullptr ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
        if (view == nullptr) {
            // Read before the CloseHandle calls below, which could replace the error code.
            error = LastError();
            outcome = Outcome::Failed;
        } else {
            data_ = static_cast<const std::uint8_t *>(view);
            size_ = static_cast<std::size_t>(size.QuadPart);
        }
        // The view keeps the mapping, and the mapping the file.
        if (mapping != nullptr)
            CloseHandle(mapping);
    }
    CloseHandle(file);
    return outcome;
}

void MappedFile::Release()
{
    if (data_ != nullptr)
        UnmapViewOfFile(data_);
    data_ = nullptr;
    size_ = 0;
}

#else

MappedFile::Outcome MappedFile::Map(const std::string &path, std::string &error)
{
    Release();
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR)
            return Outcome::Missing;
        error = std::strerror(errno);
        return Outcome::Failed;
    }
    struct stat status {
    };
    Outcome outcome = Outcome::Mapped;
    if (::fstat(file, &status) != 0) {
        error = std::strerror(errno);
        outcome = Outcome::Failed;
    } else if (!S_ISREG(status.st_mode)) {
        // Opening a directory for reading succeeds, so it is turned away only here.
        error = "it is not a regular file";
        outcome = Outcome::Failed;
    } else if (status.st_size > 0) {
        void *view = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
        // mmap reports failure with MAP_FAILED, which is not null.
        if (view == MAP_FAILED) {
            error = std::strerror(errno);
            outcome = Outcome::Failed;
        } else {
            data_ = static_cast<const std::uint8_t *>(view);
            size_ = static_cast<std::size_t>(status.st_size);
        }
    }
    ::close(file);
    return outcome;
}

void MappedFile::Release()
{
    if (data_ != nullptr)
        ::munmap(const_cast<std::uint8_t *>(data_), size_);
    // Cleared only now, as munmap needs the length.
    data_ = nullptr;
    size_ = 0;
}

#endif

} // namespace travennic
