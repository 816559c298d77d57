// travennic-query's command line: every option of every mode declared in
// one table, the rules of which option goes with which in another, and the
// mode the options choose.
#pragma once

#include "ContextReadings.h"
#include "Radicals.h"
#include "ReadingSearch.h"
#include "ResultFormat.h"
#include "SheetCharacters.h"
#include "ToneColours.h"

#include <optional>
#include <string>
#include <vector>

namespace tool {

// A QUERY argument: its text, or "-", which stands for standard input.
struct Query {
    std::string text;
    bool standardInput = false;
};

struct Options {
    travennic::OutputFormat format = travennic::OutputFormat::Row;
    travennic::ToneStyle tones = travennic::ToneStyle::Marks;
    travennic::ReverseQuery reverse;
    // --radical: the radicals it names; --strokes then counts the strokes
    // beside the radical.
    std::optional<std::vector<travennic::NamedRadical>> radical;
    // --component: the characters must be built of all of these.
    std::u32string components;
    bool recognize = false; // --recognize: characters written by hand
    bool define = false; // --define: each WORD's entries in the dictionary
    bool vocabulary = false; // --vocabulary: the text's words with their glosses
    std::size_t candidates = 10;
    bool candidatesGiven = false;
    travennic::ListOrder order = travennic::ListOrder::Common;
    std::optional<char32_t> strokeOrder;
    std::optional<std::string> conversion; // an OpenCC configuration's name
    std::optional<std::string> practiceSheet; // the PDF's path
    bool sheetOptionGiven = false;
    travennic::PracticeSheetOptions sheet;
    bool context = false; // also for the pinyin and ruby formats
    bool names = false; // each input read as people's names (pinyin unless --format says otherwise)
    bool formatGiven = false;
    std::optional<travennic::ToneColourScheme> toneColours; // --tone-colors
    travennic::ContextOptions contextOptions;
    std::vector<Query> queries;
};

// What the tool does, chosen by the options.
enum class Mode {
    Rows, // each character's row
    InContext, // the same, each character read where it stands
    Reverse, // the characters with a reading or a stroke count
    StrokeOrder, // one character's strokes as SVG
    Conversion, // the text in the other script
    PracticeSheet, // a PDF to practise the text's characters on
    Recognize, // characters written by hand, each as its candidates
    Define, // each word's entries in the dictionary
    Vocabulary, // the text's words, each once, with readings and glosses in context
};

// Thrown for a command line that cannot be followed; exit status 2.
struct UsageError {
    std::string message;
};

// Thrown for a look-up by reading that no row can match; exit status 1.
struct NothingFound {
    std::string message;
};

// Reads the command line and checks it against the rules; true when the
// program should go on to answer (false once --help or --version has).
bool ParseOptions(const std::vector<std::string> &arguments, Options &options);

Mode ChooseMode(const Options &options);

} // namespace tool
