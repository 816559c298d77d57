// Text converted between simplified and traditional Chinese by OpenCC
// (--convert).

#include "ConvertStream.h"
#include "Modes.h"
#include "ToolOutput.h"

#include <algorithm>

namespace tool {

// Converts each QUERY, or standard input, by OpenCC's configuration.
int RunConversion(const Options &options)
{
    travennic::DataFileError error;
    const auto converter
        = travennic::ScriptConverter::Open(travennic::io::ProgramDirectory(), *options.conversion, error);
    if (!converter) {
        std::cerr << "travennic-query: " << error.message << "\n";
        return 1;
    }
    travennic::ConvertStream stream(*converter, WriteOut, ReportBadInput);
    int status = 0;
    // Finishing after each read converts a last line that has no break, so it is not joined to the
    // start of a later standard input read by the same stream.
    const auto convertStandardInput = [&stream] {
        const int read = ReadStandardInput(stream);
        stream.Finish();
        return read;
    };
    if (options.queries.empty())
        status = convertStandardInput();
    // Stops early once the stream reports its output closed. Arguments are numbered from 1, and
    // std::max keeps an earlier failure when a later read succeeds.
    for (std::size_t i = 0; i < options.queries.size() && !stream.OutputClosed(); ++i) {
        if (options.queries[i].standardInput)
            status = std::max(status, convertStandardInput());
        else
            stream.ConvertArgument(options.queries[i].text, i + 1);
    }
    // Bad bytes are converted all the same, but they still make the status 1.
    if (OutputFailed() || stream.HadBadInput())
        status = 1;
    return status;
}

} // namespace tool
