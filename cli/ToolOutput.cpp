/*
 * Sends output and messages to the standard streams and opens the data files looked up from the
 * program's directory. A failed write leaves a flag behind, so a caller that gets false can tell a
 * broken output from a reader that left. The openers give back an empty optional or pointer on
 * failure; OpenStrokeOrder and Simplifier print nothing themselves, the others say why.
 */
#include "ToolOutput.h"

namespace tool {

namespace {

// Nothing here clears it, so one failure still counts after later writes succeed.
bool outputError = false;

} // namespace

bool WriteOut(std::string_view bytes)
{
    std::string error;
    switch (travennic::io::WriteOutput(bytes, error)) {
    case travennic::io::Outcome::Done:
        return true;
    case travennic::io::Outcome::End:
        return false; // a reader that went away ends the program quietly
    case travennic::io::Outcome::Failed:
        break;
    }
    std::cerr << "travennic-query: cannot write the output: " << error << "\n";
    outputError = true;
    return false;
}

bool OutputFailed()
{
    return outputError;
}

void ReportBadInput(const std::string &message)
{
    std::cerr << "travennic-query: " << message << "\n";
}

std::optional<travennic::StrokeOrderData> OpenStrokeOrderOrSay(std::string &path)
{
    std::string problem;
    auto data = OpenStrokeOrder(path, problem);
    if (!data)
        std::cerr << "travennic-query: " << problem << "\n";
    return data;
}

// Only a missing file moves the search on to the next candidate. One that is there but does not
// open ends it, so the damage is reported and not hidden by a later copy.
std::optional<travennic::StrokeOrderData> OpenStrokeOrder(std::string &path, std::string &problem)
{
    std::string looked;
    for (const std::string &candidate : travennic::StrokeOrderData::Candidates(travennic::io::ProgramDirectory())) {
        travennic::StrokeOrderError error;
        auto data = travennic::StrokeOrderData::Open(candidate, error);
        if (!data && error.missing) {
            looked += (looked.empty() ? "" : ", ") + candidate;
            continue;
        }
        // Set even when this file fails to open; when every candidate is missing, the path keeps
        // the value it came with.
        path = candidate;
        if (!data)
            problem = error.message;
        return data;
    }
    problem = std::string("no stroke-order data file (") + travennic::StrokeOrderData::FileName
        + ") was found; looked for " + looked;
    return std::nullopt;
}

std::optional<travennic::ContextReadingData> OpenContextData()
{
    travennic::ContextDataError error;
    auto data = travennic::ContextReadingData::OpenForProgram(travennic::io::ProgramDirectory(), error);
    if (!data)
        std::cerr << "travennic-query: " << error.message << "\n";
    return data;
}

std::optional<travennic::GlossData> OpenGlosses()
{
    travennic::GlossDataError error;
    auto data = travennic::GlossData::OpenForProgram(travennic::io::ProgramDirectory(), error);
    if (!data)
        std::cerr << "travennic-query: " << error.message << "\n";
    return data;
}

// Tables already in `forms` are reused. When they cannot be opened the result is null without a
// message, and `forms` stays null, so the next call tries again.
std::unique_ptr<travennic::TraditionalSimplifier> Simplifier(std::unique_ptr<travennic::CharacterForms> &forms)
{
    travennic::DataFileError ignored;
    if (!forms)
        forms = travennic::CharacterForms::Open(travennic::io::ProgramDirectory(), ignored);
    if (!forms)
        return nullptr;
    return std::make_unique<travennic::TraditionalSimplifier>(*forms, travennic::io::ProgramDirectory());
}

} // namespace tool
