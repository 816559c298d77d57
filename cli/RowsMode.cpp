// Each character's row of the table, in the format asked for.

#include "Modes.h"
#include "QueryStream.h"
#include "ToolOutput.h"

#include <algorithm>

namespace tool {

// JSON alone writes a character's other forms, so for the other formats no data is opened and the
// result is null.
std::unique_ptr<travennic::CharacterForms> FormsFor(const Options &options)
{
    if (options.format != travennic::OutputFormat::Json)
        return nullptr;
    // The error is dropped: trouble opening the forms is not reported here.
    travennic::DataFileError ignored;
    return travennic::CharacterForms::Open(travennic::io::ProgramDirectory(), ignored);
}

int AnswerQueries(const Options &options, const travennic::ResultFormat &format,
    const travennic::ContextReadingData *context, travennic::ContextOptions contextOptions)
{
    travennic::QueryStream stream(WriteOut, ReportBadInput, format, context, contextOptions, options.names);
    // A copy, since the options are const and an empty list gains an entry for standard input.
    std::vector<Query> queries = options.queries;
    if (queries.empty())
        queries.push_back({ {}, true });
    int status = 0;
    for (std::size_t i = 0; i < queries.size() && !stream.OutputClosed(); ++i) {
        // The number counts queries, not words of the command line: in "--format=json 中 国" the
        // second query is "argument 2".
        if (queries[i].standardInput)
            status = std::max(status, ReadStandardInput(stream));
        else
            stream.AnswerQuery(queries[i].text, "argument " + std::to_string(i + 1));
    }
    stream.Finish();
    if (OutputFailed() || stream.HadBadInput())
        status = 1;
    return status;
}

int RunRows(const Options &options)
{
    travennic::ResultFormat format(options.format, options.tones);
    const std::unique_ptr<travennic::CharacterForms> forms = FormsFor(options);
    // The format keeps a bare pointer, so forms has to live until AnswerQueries returns.
    format.SetForms(forms.get());
    return AnswerQueries(options, format, nullptr, options.contextOptions);
}

} // namespace tool
