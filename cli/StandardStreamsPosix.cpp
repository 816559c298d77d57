/*
 * Gives the tool unbuffered byte access to standard input and output through POSIX read and write.
 * PrepareStandardStreams must run before the first write, so that WriteOutput can tell a closed
 * pipe from a failure. Both loops repeat a call that a signal interrupted, and the arguments pass
 * through as the bytes they are.
 */
#include "StandardStreams.h"

#include <filesystem>
#include <system_error>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace travennic::io {

void PrepareStandardStreams()
{
    // A closed pipe shows as EPIPE from write(), not as a signal.
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> Arguments(int argc, char **argv)
{
    // With an argc of 0 there is no program name to skip; the list is then empty.
    return { argv + (argc > 0 ? 1 : 0), argv + argc };
}

Outcome WriteOutput(std::string_view bytes, std::string &error)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (errno == EPIPE)
                return Outcome::End;
            error = std::strerror(errno);
            return Outcome::Failed;
        }
        // One write may take only part of the bytes.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return Outcome::Done;
}

Outcome ReadInput(std::vector<char> &buffer, std::size_t &got, std::string &error)
{
    for (;;) {
        const ssize_t read = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            error = std::strerror(errno);
            return Outcome::Failed;
        }
        got = static_cast<std::size_t>(read);
        return got == 0 ? Outcome::End : Outcome::Done;
    }
}

std::string ProgramDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

} // namespace travennic::io
