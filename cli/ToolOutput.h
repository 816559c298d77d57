// What every mode of travennic-query shares: standard output and input, the
// messages, and the data files beside the program.
#pragma once

#include "ContextReadings.h"
#include "GlossData.h"
#include "ScriptConversion.h"
#include "StandardStreams.h"
#include "StrokeOrder.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

// Writes to standard output; false once it is closed or broken. A write
// that fails says so on standard error and is remembered.
bool WriteOut(std::string_view bytes);
// True once a write has failed (not for a reader that went away).
bool OutputFailed();

// A message about the input, on standard error.
void ReportBadInput(const std::string &message);

// Hands standard input to `stream` as it comes, until it ends or no one
// reads the output any more; 1 when it cannot be read.
template<typename Stream> int ReadStandardInput(Stream &stream)
{
    std::vector<char> buffer(1 << 16);
    while (!stream.OutputClosed()) {
        std::size_t got = 0;
        std::string error;
        const travennic::io::Outcome outcome = travennic::io::ReadInput(buffer, got, error);
        if (outcome == travennic::io::Outcome::End)
            break;
        if (outcome == travennic::io::Outcome::Failed) {
            std::cerr << "travennic-query: cannot read the input: " << error << "\n";
            return 1;
        }
        stream.Feed(std::string_view(buffer.data(), got));
        if constexpr (requires { stream.Flush(); })
            stream.Flush(); // someone typing sees each answer at once
    }
    return 0;
}

// The stroke-order data from the first place a program looks for it, and
// that place; nothing, with `problem` saying why, when it is missing or
// damaged.
std::optional<travennic::StrokeOrderData> OpenStrokeOrder(std::string &path, std::string &problem);
// The same for a mode that cannot go on without it: the problem is said on
// standard error.
std::optional<travennic::StrokeOrderData> OpenStrokeOrderOrSay(std::string &path);

// The data for readings in context; nothing, with a message, when it is
// missing or damaged.
std::optional<travennic::ContextReadingData> OpenContextData();

// The dictionary; nothing, with a message, when it is missing or damaged.
std::optional<travennic::GlossData> OpenGlosses();

// Traditional text is read in context as its simplified form, where
// OpenCC's data is there; `forms` keeps the character tables it reads.
std::unique_ptr<travennic::TraditionalSimplifier> Simplifier(std::unique_ptr<travennic::CharacterForms> &forms);

} // namespace tool
