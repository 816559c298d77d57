// The tool's contact with its platform: the command line in UTF-8, and
// standard input and output as raw bytes. The rest of the tool is the same
// everywhere; each platform has its own StandardStreams*.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace travennic::io {

// Called once at the start of main: standard input and output carry bytes
// as they are (no line-end translation, no end-of-file byte), a console
// reads and writes UTF-8 until the program exits (then it is put back), and
// a reader that goes away is reported by WriteOutput rather than ending the
// process.
void PrepareStandardStreams();

// The arguments after the program name, in UTF-8.
std::vector<std::string> Arguments(int argc, char **argv);

enum class Outcome {
    Done, // all written, or some bytes read
    End, // the reader went away (writing), or the input ended (reading)
    Failed, // `error` says why
};

Outcome WriteOutput(std::string_view bytes, std::string &error);

// Reads what is there, up to buffer.size() bytes, into `buffer`.
Outcome ReadInput(std::vector<char> &buffer, std::size_t &got, std::string &error);

// The folder the running program is in, in UTF-8; empty if unknown.
std::string ProgramDirectory();

} // namespace travennic::io
