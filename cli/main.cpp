// travennic-query: the character table on the command line.
//
//   travennic-query [OPTION...] [QUERY...]
//
// Answers each QUERY, or, without one, each line of standard input, one
// character at a time, in the format and tone style asked for; or lists the
// characters with a reading or a stroke count; or draws a character's stroke
// order as SVG; or converts text between the scripts; or writes a practice
// sheet (PDF) for a text. The options are read in ToolOptions, each mode
// runs in a file of its own (Modes.h).

#include "Modes.h"
#include "ToolOutput.h"

#include <iostream>

int main(int argc, char **argv)
{
    travennic::io::PrepareStandardStreams();
    tool::Options options;
    try {
        if (!tool::ParseOptions(travennic::io::Arguments(argc, argv), options))
            return tool::OutputFailed() ? 1 : 0;
    } catch (const tool::UsageError &error) {
        std::cerr << "travennic-query: " << error.message << "\n"
                  << "Try 'travennic-query --help' for more.\n";
        return 2;
    } catch (const tool::NothingFound &nothing) {
        std::cerr << "travennic-query: " << nothing.message << "\n";
        return 1;
    }

    switch (tool::ChooseMode(options)) {
    case tool::Mode::Conversion:
        return tool::RunConversion(options);
    case tool::Mode::PracticeSheet:
#ifdef TRAVENNIC_PRACTICE_SHEET
        return tool::RunPracticeSheet(options);
#else
        break; // refused with the command line: this build draws no sheets
#endif
    case tool::Mode::StrokeOrder:
        return tool::RunStrokeOrder(options);
    case tool::Mode::Recognize:
        return tool::RunRecognize(options);
    case tool::Mode::Define:
        return tool::RunDefine(options);
    case tool::Mode::Vocabulary:
        return tool::RunVocabulary(options);
    case tool::Mode::Reverse:
        return tool::RunReverse(options);
    case tool::Mode::InContext:
        return tool::RunInContext(options);
    case tool::Mode::Rows:
        return tool::RunRows(options);
    }
    return 2;
}
