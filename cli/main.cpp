// travennic-query: the character table on the command line.
//
//   travennic-query [QUERY...]
//
// Prints one result line per character of each QUERY, or, without one, of
// each line of standard input.

#include "BuildSettings.h"
#include "CharacterTable.h"
#include "QueryStream.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr char kUsage[] = "Usage: travennic-query [QUERY...]\n"
                          "Prints, for every character of each QUERY, its row of the character table:\n"
                          "the character, its total stroke count and its pinyin readings, TAB-separated.\n"
                          "Without a QUERY, answers each line of standard input (UTF-8).\n"
                          "A character that is not in the table is printed followed by five spaces.\n"
                          "\n"
                          "  -h, --help show this help and exit\n"
                          "  --version  show the version and the size of the character table\n"
                          "  --         treat every following argument as a query\n";

bool outputError = false;

// Writes to standard output; false once it is closed or broken.
bool WriteOut(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A reader that went away (EPIPE) ends the program quietly.
            if (errno != EPIPE) {
                std::cerr << "travennic-query: cannot write the output: " << std::strerror(errno) << "\n";
                outputError = true;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void ReportBadInput(const std::string &message)
{
    std::cerr << "travennic-query: " << message << "\n";
}

int AnswerStandardInput(travennic::QueryStream &stream)
{
    std::vector<char> buffer(1 << 16);
    while (!stream.OutputClosed()) {
        const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::cerr << "travennic-query: cannot read the input: " << std::strerror(errno) << "\n";
            stream.Finish();
            return 1;
        }
        if (got == 0)
            break;
        stream.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        stream.Flush(); // someone typing sees each answer at once
    }
    stream.Finish();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<std::string> queries;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            std::cout << kUsage;
            return 0;
        } else if (!optionsEnded && argument == "--version") {
            std::cout << "travennic-query " << travennic::settings::VersionText << "\n"
                      << "character table: " << travennic::CharacterTable::BuiltIn().Count() << " rows\n";
            return 0;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            std::cerr << "travennic-query: unknown option " << argument << "\n" << kUsage;
            return 2;
        } else {
            queries.push_back(argument);
        }
    }

    travennic::QueryStream stream(WriteOut, ReportBadInput);
    int status = 0;
    if (queries.empty()) {
        status = AnswerStandardInput(stream);
    } else {
        for (std::size_t i = 0; i < queries.size() && !stream.OutputClosed(); ++i)
            stream.AnswerQuery(queries[i], "argument " + std::to_string(i + 1));
        stream.Finish();
    }
    if (outputError || stream.HadBadInput())
        status = 1;
    return status;
}
