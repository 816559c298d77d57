#include "StandardStreams.h"

#include "Utf8.h"

#include <algorithm>
#include <iterator>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

#include <windows.h>

#include <shellapi.h>

namespace travennic::io {

namespace {

HANDLE Input()
{
    return GetStdHandle(STD_INPUT_HANDLE);
}

HANDLE Output()
{
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

std::string SystemMessage(DWORD code)
{
    char *text = nullptr;
    const DWORD length
        = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, code, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

// Typed text from a console, as UTF-16 and then UTF-8: reading bytes from a
// console gives its code page, and not every Windows gives UTF-8 there.
std::u16string consoleUnits;

Outcome ReadConsoleInput(std::vector<char> &buffer, std::size_t &got, std::string &error)
{
    wchar_t units[4096];
    DWORD read = 0;
    if (!ReadConsoleW(Input(), units, static_cast<DWORD>(std::size(units)), &read, nullptr)) {
        error = SystemMessage(GetLastError());
        return Outcome::Failed;
    }
    if (read == 0)
        return Outcome::End;
    // Ctrl+Z at the start of a line ends typed input, as on any console.
    if (units[0] == 0x1A)
        return Outcome::End;
    std::string utf8;
    consoleUnits.append(reinterpret_cast<const char16_t *>(units), read);
    // A surrogate pair may be cut between two reads: keep its first half.
    std::size_t whole = consoleUnits.size();
    if (whole > 0 && consoleUnits[whole - 1] >= 0xD800 && consoleUnits[whole - 1] <= 0xDBFF)
        --whole;
    AppendUtf8(utf8, std::u16string_view(consoleUnits).substr(0, whole));
    consoleUnits.erase(0, whole);
    got = std::min(utf8.size(), buffer.size());
    std::copy_n(utf8.begin(), got, buffer.begin());
    return Outcome::Done;
}

// The console's code pages before the program set them to UTF-8.
UINT inputCodePage = 0;
UINT outputCodePage = 0;

void RestoreConsole()
{
    if (inputCodePage != 0)
        SetConsoleCP(inputCodePage);
    if (outputCodePage != 0)
        SetConsoleOutputCP(outputCodePage);
}

} // namespace

void PrepareStandardStreams()
{
    // Bytes as they are: no CR before LF, no end of input at a 0x1A byte.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    // Without a console both are 0, and there is nothing to set.
    inputCodePage = GetConsoleCP();
    outputCodePage = GetConsoleOutputCP();
    if (inputCodePage != 0)
        SetConsoleCP(CP_UTF8);
    if (outputCodePage != 0)
        SetConsoleOutputCP(CP_UTF8);
    std::atexit(RestoreConsole);
}

std::vector<std::string> Arguments(int /*argc*/, char ** /*argv*/)
{
    // argv holds the arguments in the ANSI code page, where Chinese text is
    // lost; the command line itself is UTF-16.
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        std::string utf8;
        AppendUtf8(utf8, std::u16string_view(reinterpret_cast<const char16_t *>(wide[i]), wcslen(wide[i])));
        arguments.push_back(std::move(utf8));
    }
    LocalFree(wide);
    return arguments;
}

Outcome WriteOutput(std::string_view bytes, std::string &error)
{
    while (!bytes.empty()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(Output(), bytes.data(), piece, &written, nullptr)) {
            const DWORD code = GetLastError();
            // A reader that went away: a pipe reports it as broken, closing
            // or (a pipe whose other end is gone, as Wine reports it) not
            // connected.
            if (code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA || code == ERROR_PIPE_NOT_CONNECTED)
                return Outcome::End;
            error = SystemMessage(code);
            return Outcome::Failed;
        }
        bytes.remove_prefix(written);
    }
    return Outcome::Done;
}

Outcome ReadInput(std::vector<char> &buffer, std::size_t &got, std::string &error)
{
    if (IsConsole(Input()))
        return ReadConsoleInput(buffer, got, error);
    DWORD read = 0;
    if (!ReadFile(Input(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
        const DWORD code = GetLastError();
        // The writer of a pipe closing it is the end of the input.
        if (code == ERROR_BROKEN_PIPE)
            return Outcome::End;
        error = SystemMessage(code);
        return Outcome::Failed;
    }
    got = read;
    return read == 0 ? Outcome::End : Outcome::Done;
}

std::string ProgramDirectory()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    path.resize(slash == std::wstring::npos ? 0 : slash);
    std::string utf8;
    AppendUtf8(utf8, std::u16string_view(reinterpret_cast<const char16_t *>(path.data()), path.size()));
    return utf8;
}

} // namespace travennic::io
