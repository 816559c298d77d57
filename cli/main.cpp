// travennic-query: the character table on the command line.
//
//   travennic-query [OPTION...] [QUERY...]
//
// Answers each QUERY, or, without one, each line of standard input, one
// character at a time, in the format and tone style asked for; or lists the
// characters with a reading or a stroke count; or draws a character's stroke
// order as SVG; or writes a practice sheet (PDF) for a text.

#include "BuildSettings.h"
#include "CharacterTable.h"
#include "ContextReadings.h"
#include "ConvertStream.h"
#include "QueryStream.h"
#include "ReadingSearch.h"
#include "ResultFormat.h"
#include "ReverseLookup.h"
#include "ScriptConversion.h"
#include "SheetCharacters.h"
#include "StandardStreams.h"
#include "StrokeOrder.h"
#include "StrokeOrderSvg.h"
#include "Utf8.h"
#ifdef TRAVENNIC_PRACTICE_SHEET
#include "PracticeSheet.h"
#ifndef TRAVENNIC_SHEET_LINKED
#include <dlfcn.h>
#endif
#endif

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

#ifdef TRAVENNIC_PRACTICE_SHEET
#define TRAVENNIC_SHEET_IN_BUILD ""
#else
#define TRAVENNIC_SHEET_IN_BUILD "                     (not in this build of the tool, which is made without Qt)\n"
#endif

constexpr char kUsage[]
    = "Usage: travennic-query [OPTION...] [QUERY...]\n"
      "       travennic-query [OPTION...] --reading=SYLLABLE | --strokes=N[-M]\n"
      "       travennic-query --stroke-order=CHARACTER > CHARACTER.svg\n"
      "       travennic-query --context --format=pinyin|ruby|json [QUERY...]\n"
      "       travennic-query --convert=CONFIG [TEXT...]\n"
      "       travennic-query --practice-sheet=FILE.pdf [SHEET OPTION...] [TEXT...]\n"
      "Prints, for every character of each QUERY, its row of the character table:\n"
      "the character, its total stroke count and its pinyin readings. Without a\n"
      "QUERY, or for a QUERY of \"-\", answers each line of standard input (UTF-8);\n"
      "a \"-\" after \"--\" is the character itself. A character that is not\n"
      "in the table is printed followed by five spaces (in the other formats: with\n"
      "empty fields, or \"found\":false).\n"
      "\n"
      "  --format=FORMAT    row (the default): the table's rows, TAB-separated;\n"
      "                     tsv: character, strokes, readings without quotation marks;\n"
      "                     csv: the same as RFC 4180 CSV with a header line;\n"
      "                     json: one JSON object per QUERY or input line;\n"
      "                     pinyin: the text written in pinyin, a word's syllables\n"
      "                     together, punctuation kept (yínháng hángzhǎng);\n"
      "                     ruby: the text as HTML ruby, for teaching materials\n"
      "                     (<ruby>银<rt>yín</rt>行<rt>háng</rt></ruby>)\n"
      "                     pinyin and ruby read each character in context\n"
      "  --context          read each character in context: which of its readings\n"
      "                     applies where it stands (银行 háng, 行走 xíng), from the\n"
      "                     words around it; JSON then gives it as \"reading\", with\n"
      "                     \"in_row\":false where the row does not list it. Needs\n"
      "                     the data file context-readings.dat beside the program\n"
      "  --tone-changes     with --context: 一 and 不 as they are said before other\n"
      "                     syllables (一个 yí gè, 不是 bú shì), not their own tones\n"
      "  --tones=STYLE      marks (the default): zhōng; numbers: zhong1, with 5 for\n"
      "                     the neutral tone (de5) and v for ü (lv4); none: zhong, lv;\n"
      "                     zhuyin: 注音符号, ㄓㄨㄥ (the tone after the syllable,\n"
      "                     the neutral tone's ˙ before it: ˙ㄉㄜ)\n"
      "  --reading=SYLLABLE every character with this reading; without a tone (zhong)\n"
      "                     any tone, with one (zhōng, zhong1) only it; ü may be\n"
      "                     typed as ü, v or u:; or in zhuyin (ㄓㄨㄥ is zhōng)\n"
      "  --strokes=N[-M]    every character with N (to M) strokes\n"
      "  --order=ORDER      how --reading and --strokes list characters: common (the\n"
      "                     default): most common first, by the level of the 2013\n"
      "                     standard list, then by use in running text, then in table\n"
      "                     order; table: in the table's own order\n"
      "  --stroke-order=CHARACTER\n"
      "                     write how CHARACTER is written as an SVG picture: its\n"
      "                     strokes in order, each numbered where the pen starts;\n"
      "                     from the stroke-order data file beside the program\n"
      "  --convert=CONFIG   convert each TEXT, or standard input line by line,\n"
      "                     between simplified and traditional Chinese with OpenCC's\n"
      "                     configuration CONFIG: s2t, t2s, s2tw, tw2s, s2twp, tw2sp\n"
      "                     (Taiwan's words too), s2hk, hk2s, t2tw, tw2t, t2hk, hk2t;\n"
      "                     the same bytes as OpenCC's own command writes\n"
      "  --practice-sheet=FILE.pdf\n"
      "                     write a practice sheet (字帖) for the TEXT, or standard\n"
      "                     input: each character once, with its readings in this\n"
      "                     text, its strokes in sequence and a row of practice cells\n" TRAVENNIC_SHEET_IN_BUILD
      "  --grid=GRID        the practice cells' grid: tian (田字格, the default), mi\n"
      "                     (米字格) or fang (plain squares)\n"
      "  --trace=K          grey copies to trace at the start of each row (0 to 10;\n"
      "                     3 by default)\n"
      "  --paper=PAPER      a4 (the default) or letter\n"
      "  --no-pinyin        no readings in the headings\n"
      "  -h, --help         show this help and exit\n"
      "  --version          show the version and the size of the character table\n"
      "  --                 treat every following argument as a query\n"
      "\n"
      "Examples:\n"
      "  travennic-query 中国\n"
      "  travennic-query --format=json --tones=numbers 中国\n"
      "  travennic-query --reading=zhong1 --strokes=4-8 --format=tsv\n"
      "  travennic-query --stroke-order=中 > 中.svg\n"
      "  travennic-query --format=pinyin 银行行长还是重庆人。\n"
      "  travennic-query --format=ruby --tones=numbers 银行 > 银行.html\n"
      "  travennic-query --context --format=json 银行\n"
      "  travennic-query --convert=s2twp < 简体.txt > 正體.txt\n"
      "  travennic-query --practice-sheet=字帖.pdf --grid=mi 银行行长\n"
      "\n"
      "Option values may be written in any case (--format=JSON).\n"
      "\n"
      "Exit status: 0 when all went well, 1 for invalid UTF-8 in the input or an\n"
      "input or output error, 2 for a wrong command line. A look-up by --reading\n"
      "or --strokes exits 1 when it finds no character, as grep does, and 2 for an\n"
      "output error.\n"
      "--stroke-order exits 1 for a character the data does not have, or without\n"
      "the data file.\n"
      "Readings in context (--context, --format=pinyin or ruby) exit 1 without\n"
      "their data file; --convert without OpenCC's data. --practice-sheet exits 1\n"
      "when the file cannot be written (leaving none) or the text has no character\n"
      "of the table; without the stroke-order data it warns and draws the sheet\n"
      "from a Kai font.\n";

bool outputError = false;

// Writes to standard output; false once it is closed or broken.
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

void ReportBadInput(const std::string &message)
{
    std::cerr << "travennic-query: " << message << "\n";
}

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

// A QUERY argument: its text, or "-", which stands for standard input.
struct Query {
    std::string text;
    bool standardInput = false;
};

struct Options {
    travennic::OutputFormat format = travennic::OutputFormat::Row;
    travennic::ToneStyle tones = travennic::ToneStyle::Marks;
    travennic::ReverseQuery reverse;
    travennic::ListOrder order = travennic::ListOrder::Common;
    std::optional<char32_t> strokeOrder;
    std::optional<std::string> conversion; // an OpenCC configuration's name
    std::optional<std::string> practiceSheet; // the PDF's path
    bool sheetOptionGiven = false;
    travennic::PracticeSheetOptions sheet;
    bool context = false;
    travennic::ContextOptions contextOptions;
    std::vector<Query> queries;
};

// Thrown for a command line that cannot be followed; exit status 2.
struct UsageError {
    std::string message;
};

// Thrown for a look-up by reading that no row can match; exit status 1.
struct NothingFound {
    std::string message;
};

// The value of `--name=VALUE` or of `--name VALUE` (which takes the next
// argument); nothing when `argument` is not that option.
std::optional<std::string> OptionValue(const std::vector<std::string> &arguments, std::string_view name, std::size_t &i)
{
    const std::string &argument = arguments[i];
    if (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 && argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    if (argument != name)
        return std::nullopt;
    if (i + 1 >= arguments.size())
        throw UsageError { std::string(name) + " needs a value" };
    return arguments[++i];
}

travennic::Syllable ReadingOption(const std::string &value)
{
    const std::optional<travennic::Syllable> syllable = travennic::ParseTypedSyllable(value);
    if (!syllable)
        throw UsageError { "--reading: '" + value
            + "' is not a pinyin syllable (zhong, zhōng or zhong1) or zhuyin (ㄓㄨㄥ)" };
    if (!travennic::TableHasSyllable(travennic::CharacterTable::BuiltIn(), syllable->letters))
        throw NothingFound { "--reading: no character of the table reads '" + value + "'" };
    return *syllable;
}

travennic::StrokeRange StrokesOption(const std::string &value)
{
    const std::optional<travennic::StrokeRange> range = travennic::ParseStrokeRange(value);
    if (!range)
        throw UsageError { "--strokes: '" + value + "' is not a count N or a range N-M with N <= M" };
    const travennic::StrokeRange table = travennic::TableStrokeRange(travennic::CharacterTable::BuiltIn());
    if (range->min < table.min || range->max > table.max)
        throw UsageError { "--strokes: '" + value + "' is outside the table's stroke counts, "
            + std::to_string(table.min) + " to " + std::to_string(table.max) };
    return *range;
}

char32_t StrokeOrderOption(const std::string &value)
{
    bool ok = false;
    const std::u16string text = travennic::Utf8ToUtf16(value, &ok);
    const std::size_t units = !text.empty() && text[0] >= 0xD800 && text[0] <= 0xDBFF ? 2 : 1;
    if (!ok || text.size() != units)
        throw UsageError { "--stroke-order: '" + value + "' is not one character" };
    if (units == 1)
        return text[0];
    return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) + (static_cast<char32_t>(text[1]) - 0xDC00);
}

std::string ConversionOption(const std::string &value)
{
    if (travennic::IsConversionName(value))
        return value;
    std::string known;
    for (const std::string_view name : travennic::kConversionNames)
        known += (known.empty() ? "" : ", ") + std::string(name);
    throw UsageError { "--convert: '" + value + "' is not one of OpenCC's configurations: " + known };
}

// --grid, --trace, --paper and --no-pinyin; false for any other argument.
bool ParseSheetOption(const std::vector<std::string> &arguments, std::size_t &i, Options &options)
{
    travennic::PracticeSheetOptions &sheet = options.sheet;
    if (arguments[i] == "--no-pinyin") {
        sheet.pinyin = false;
        return true;
    }
    if (const auto grid = OptionValue(arguments, "--grid", i)) {
        const auto parsed = travennic::ParseSheetGrid(*grid);
        if (!parsed)
            throw UsageError { "--grid: '" + *grid + "' is not tian, mi or fang" };
        sheet.grid = *parsed;
        return true;
    }
    if (const auto trace = OptionValue(arguments, "--trace", i)) {
        const bool digits = !trace->empty() && trace->size() <= 2
            && std::all_of(trace->begin(), trace->end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(*trace) > 10)
            throw UsageError { "--trace: '" + *trace + "' is not a number from 0 to 10" };
        sheet.trace = std::stoi(*trace);
        return true;
    }
    if (const auto paper = OptionValue(arguments, "--paper", i)) {
        const auto parsed = travennic::ParseSheetPaper(*paper);
        if (!parsed)
            throw UsageError { "--paper: '" + *paper + "' is not a4 or letter" };
        sheet.paper = *parsed;
        return true;
    }
    return false;
}

// Reads the command line; true when the program should go on to answer.
bool ParseOptions(const std::vector<std::string> &arguments, Options &options)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "-" && !optionsEnded) {
            options.queries.push_back({ {}, true });
        } else if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            options.queries.push_back({ argument });
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            WriteOut(kUsage);
            return false;
        } else if (argument == "--version") {
            WriteOut(std::string("travennic-query ") + travennic::settings::VersionText
                + "\ncharacter table: " + std::to_string(travennic::CharacterTable::BuiltIn().Count()) + " rows\n");
            return false;
        } else if (argument == "--context") {
            options.context = true;
        } else if (argument == "--tone-changes") {
            options.contextOptions.toneChanges = true;
        } else if (const auto format = OptionValue(arguments, "--format", i)) {
            const auto parsed = travennic::ParseOutputFormat(*format);
            if (!parsed)
                throw UsageError { "--format: '" + *format + "' is not row, tsv, csv, json, pinyin or ruby" };
            options.format = *parsed;
        } else if (const auto tones = OptionValue(arguments, "--tones", i)) {
            const auto parsed = travennic::ParseToneStyle(*tones);
            if (!parsed)
                throw UsageError { "--tones: '" + *tones + "' is not marks, numbers, none or zhuyin" };
            options.tones = *parsed;
        } else if (const auto order = OptionValue(arguments, "--order", i)) {
            const auto parsed = travennic::ParseListOrder(*order);
            if (!parsed)
                throw UsageError { "--order: '" + *order + "' is not common or table" };
            options.order = *parsed;
        } else if (const auto reading = OptionValue(arguments, "--reading", i)) {
            options.reverse.reading = ReadingOption(*reading);
        } else if (const auto strokes = OptionValue(arguments, "--strokes", i)) {
            options.reverse.strokes = StrokesOption(*strokes);
        } else if (const auto character = OptionValue(arguments, "--stroke-order", i)) {
            options.strokeOrder = StrokeOrderOption(*character);
        } else if (const auto conversion = OptionValue(arguments, "--convert", i)) {
            options.conversion = ConversionOption(*conversion);
        } else if (const auto sheet = OptionValue(arguments, "--practice-sheet", i)) {
            if (sheet->empty())
                throw UsageError { "--practice-sheet needs a file name" };
            options.practiceSheet = *sheet;
        } else if (ParseSheetOption(arguments, i, options)) {
            options.sheetOptionGiven = true;
        } else {
            throw UsageError { "unknown option " + argument };
        }
    }
    if ((options.reverse.reading || options.reverse.strokes) && !options.queries.empty())
        throw UsageError { "--reading and --strokes take no QUERY" };
    if (options.strokeOrder && (options.reverse.reading || options.reverse.strokes || !options.queries.empty()))
        throw UsageError { "--stroke-order takes no QUERY, --reading or --strokes" };
    using travennic::OutputFormat;
    if (options.sheetOptionGiven && !options.practiceSheet)
        throw UsageError { "--grid, --trace, --paper and --no-pinyin go with --practice-sheet" };
    if (options.practiceSheet) {
#ifndef TRAVENNIC_PRACTICE_SHEET
        throw UsageError { "--practice-sheet: this build of travennic-query is made without Qt and draws no sheets" };
#endif
        if (options.conversion || options.reverse.reading || options.reverse.strokes || options.strokeOrder
            || options.context || options.contextOptions.toneChanges || options.format != OutputFormat::Row
            || options.tones != travennic::ToneStyle::Marks)
            throw UsageError { "--practice-sheet takes the sheet's options only (--grid, --trace, --paper, "
                               "--no-pinyin)" };
    }
    if (options.conversion
        && (options.reverse.reading || options.reverse.strokes || options.strokeOrder || options.context
            || options.contextOptions.toneChanges || options.format != OutputFormat::Row
            || options.tones != travennic::ToneStyle::Marks))
        throw UsageError { "--convert writes the text converted: it takes no other option" };
    if (options.format == OutputFormat::Pinyin || options.format == OutputFormat::Ruby)
        options.context = true;
    if (options.contextOptions.toneChanges && !options.context)
        throw UsageError { "--tone-changes goes with --context (or --format=pinyin or ruby)" };
    if (options.context && options.format != OutputFormat::Json && options.format != OutputFormat::Pinyin
        && options.format != OutputFormat::Ruby)
        throw UsageError { "--context goes with --format=json, pinyin or ruby" };
    if (options.context && (options.reverse.reading || options.reverse.strokes || options.strokeOrder))
        throw UsageError { "--context and the pinyin and ruby formats take no --reading, --strokes or --stroke-order" };
    if ((options.format == OutputFormat::Pinyin || options.format == OutputFormat::Ruby)
        && (options.reverse.reading || options.reverse.strokes))
        throw UsageError { "--reading and --strokes list rows: use --format=row, tsv, csv or json" };
    return true;
}

// Lists the rows the look-up finds; 1 when it finds none, as grep does.
int AnswerReverse(const Options &options, const travennic::ResultFormat &format)
{
    std::string out;
    format.Header(out);
    const travennic::CharacterTable &table = travennic::CharacterTable::BuiltIn();
    auto rows = travennic::FindRows(table, options.reverse);
    if (options.order == travennic::ListOrder::Common)
        travennic::SortMostCommonFirst(table, rows, travennic::BuiltInCommonCharacters());
    for (const std::size_t row : rows)
        format.Record(out, row);
    WriteOut(out);
    if (outputError)
        return 2;
    return rows.empty() ? 1 : 0;
}

// The stroke-order data from the first place a program looks for it, and
// that place; nothing, with `problem` saying why, when it is missing or
// damaged.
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
        path = candidate;
        if (!data)
            problem = error.message;
        return data;
    }
    problem = std::string("no stroke-order data file (") + travennic::StrokeOrderData::FileName
        + ") was found; looked for " + looked;
    return std::nullopt;
}

// Writes the stroke order of one character as SVG; 1 when there is none.
int AnswerStrokeOrder(char32_t character, const std::string &name)
{
    std::string path;
    std::string problem;
    const auto data = OpenStrokeOrder(path, problem);
    if (!data) {
        std::cerr << "travennic-query: " << problem << "\n";
        return 1;
    }
    travennic::CharacterStrokes strokes;
    switch (data->Find(character, strokes)) {
    case travennic::StrokeOrderData::Lookup::Found:
        WriteOut(travennic::StrokeOrderSvg(character, strokes));
        return outputError ? 1 : 0;
    case travennic::StrokeOrderData::Lookup::NoData:
        std::cerr << "travennic-query: the stroke-order data has no '" << name << "'\n";
        return 1;
    case travennic::StrokeOrderData::Lookup::Damaged:
        std::cerr << "travennic-query: the stroke-order data of '" << name << "' in " << path << " is damaged\n";
        return 1;
    }
    return 1;
}

// The data for readings in context; nothing, with a message, when it is
// missing or damaged.
std::optional<travennic::ContextReadingData> OpenContextData()
{
    travennic::ContextDataError error;
    auto data = travennic::ContextReadingData::OpenForProgram(travennic::io::ProgramDirectory(), error);
    if (!data)
        std::cerr << "travennic-query: " << error.message << "\n";
    return data;
}

// Converts each QUERY, or standard input, by OpenCC's configuration.
int AnswerConversion(const Options &options)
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
    const auto convertStandardInput = [&stream] {
        const int read = ReadStandardInput(stream);
        stream.Finish();
        return read;
    };
    if (options.queries.empty())
        status = convertStandardInput();
    for (std::size_t i = 0; i < options.queries.size() && !stream.OutputClosed(); ++i) {
        if (options.queries[i].standardInput)
            status = std::max(status, convertStandardInput());
        else
            stream.ConvertArgument(options.queries[i].text, i + 1);
    }
    if (outputError || stream.HadBadInput())
        status = 1;
    return status;
}

// Traditional text is read in context as its simplified form, where
// OpenCC's data is there.
std::unique_ptr<travennic::TraditionalSimplifier> Simplifier(std::unique_ptr<travennic::CharacterForms> &forms)
{
    travennic::DataFileError ignored;
    if (!forms)
        forms = travennic::CharacterForms::Open(travennic::io::ProgramDirectory(), ignored);
    if (!forms)
        return nullptr;
    return std::make_unique<travennic::TraditionalSimplifier>(*forms, travennic::io::ProgramDirectory());
}

#ifdef TRAVENNIC_PRACTICE_SHEET
// The TEXT arguments, or all of standard input.
bool SheetText(const Options &options, std::u32string &text)
{
    std::string bytes;
    for (const Query &query : options.queries)
        bytes += (bytes.empty() ? "" : "\n") + query.text;
    const bool fromInput = options.queries.empty()
        || std::any_of(options.queries.begin(), options.queries.end(), [](const Query &q) { return q.standardInput; });
    std::vector<char> buffer(1 << 16);
    while (fromInput) {
        std::size_t got = 0;
        std::string error;
        const travennic::io::Outcome outcome = travennic::io::ReadInput(buffer, got, error);
        if (outcome == travennic::io::Outcome::End)
            break;
        if (outcome == travennic::io::Outcome::Failed) {
            std::cerr << "travennic-query: cannot read the input: " << error << "\n";
            return false;
        }
        bytes.append(buffer.data(), got);
    }
    bool ok = true;
    travennic::AppendUtf32(text, travennic::Utf8ToUtf16(bytes, &ok));
    if (!ok)
        std::cerr << "travennic-query: the text is not UTF-8\n";
    return ok;
}

// What draws the sheet: linked in, or loaded from its module beside the
// program, else where it is installed; nothing, with `problem` saying why,
// when it cannot be loaded.
travennic::WritePracticeSheetFunction SheetWriter(std::string &problem)
{
#ifdef TRAVENNIC_SHEET_LINKED
    (void)problem;
    return &travennic::WritePracticeSheet;
#else
    const std::string program = travennic::io::ProgramDirectory();
    for (const std::string &folder : { program, program + "/" TRAVENNIC_SHEET_MODULE_DIR }) {
        const std::string path = folder + "/travennic-sheet.so";
        void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            problem += std::string(problem.empty() ? "" : "; ") + dlerror();
            continue;
        }
        if (void *writer = dlsym(module, travennic::kWritePracticeSheetSymbol))
            return reinterpret_cast<travennic::WritePracticeSheetFunction>(writer);
        problem += "; " + path + " has no " + travennic::kWritePracticeSheetSymbol;
    }
    return nullptr;
#endif
}

// Writes the practice sheet of the text; 1 when it has no character of the
// table or the file cannot be written.
int AnswerPracticeSheet(const Options &options)
{
    std::u32string text;
    if (!SheetText(options, text))
        return 1;
    travennic::ContextDataError ignored;
    const auto context = travennic::ContextReadingData::OpenForProgram(travennic::io::ProgramDirectory(), ignored);
    std::vector<std::string_view> inContext;
    std::unique_ptr<travennic::CharacterForms> forms;
    if (context) {
        const auto simplifier = Simplifier(forms);
        travennic::ContextOptions contextOptions;
        contextOptions.simplifier = simplifier.get();
        inContext = travennic::SyllablesInContext(*context, text, contextOptions);
    }
    const std::vector<travennic::SheetCharacter> characters = travennic::SheetCharacters(text, inContext);
    if (characters.empty()) {
        std::cerr << "travennic-query: the text has no character of the table; no sheet was written\n";
        return 1;
    }
    std::string path;
    std::string problem;
    const auto strokes = OpenStrokeOrder(path, problem);
    if (!strokes)
        std::cerr << "travennic-query: warning: " << problem
                  << "; the sheet is drawn from the font alone, without stroke sequences\n";
    std::string unloaded;
    const travennic::WritePracticeSheetFunction writeSheet = SheetWriter(unloaded);
    if (writeSheet == nullptr) {
        std::cerr << "travennic-query: the practice sheet module cannot be loaded: " << unloaded << "\n";
        return 1;
    }
    std::string error;
    if (!writeSheet(*options.practiceSheet, travennic::SheetEntries(characters, strokes ? &*strokes : nullptr),
            options.sheet, error)) {
        std::cerr << "travennic-query: cannot write the sheet: " << error << "\n";
        return 1;
    }
    return 0;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    travennic::io::PrepareStandardStreams();
    Options options;
    try {
        if (!ParseOptions(travennic::io::Arguments(argc, argv), options))
            return outputError ? 1 : 0;
    } catch (const UsageError &error) {
        std::cerr << "travennic-query: " << error.message << "\n"
                  << "Try 'travennic-query --help' for more.\n";
        return 2;
    } catch (const NothingFound &nothing) {
        std::cerr << "travennic-query: " << nothing.message << "\n";
        return 1;
    }

    if (options.conversion)
        return AnswerConversion(options);
#ifdef TRAVENNIC_PRACTICE_SHEET
    if (options.practiceSheet)
        return AnswerPracticeSheet(options);
#endif

    if (options.strokeOrder) {
        std::string name;
        travennic::AppendUtf8(name, *options.strokeOrder);
        return AnswerStrokeOrder(*options.strokeOrder, name);
    }

    travennic::ResultFormat format(options.format, options.tones);
    // JSON gives each character's other forms where OpenCC's tables are
    // there; without them it gives what it always gave.
    std::unique_ptr<travennic::CharacterForms> forms;
    if (options.format == travennic::OutputFormat::Json) {
        travennic::DataFileError ignored;
        forms = travennic::CharacterForms::Open(travennic::io::ProgramDirectory(), ignored);
        format.SetForms(forms.get());
    }
    if (options.reverse.reading || options.reverse.strokes)
        return AnswerReverse(options, format);

    std::optional<travennic::ContextReadingData> context;
    if (options.context && !(context = OpenContextData()))
        return 1;
    std::unique_ptr<travennic::TraditionalSimplifier> simplifier;
    if (options.context) {
        simplifier = Simplifier(forms);
        options.contextOptions.simplifier = simplifier.get();
    }
    travennic::QueryStream stream(
        WriteOut, ReportBadInput, format, context ? &*context : nullptr, options.contextOptions);
    if (options.queries.empty())
        options.queries.push_back({ {}, true });
    int status = 0;
    for (std::size_t i = 0; i < options.queries.size() && !stream.OutputClosed(); ++i) {
        if (options.queries[i].standardInput)
            status = std::max(status, ReadStandardInput(stream));
        else
            stream.AnswerQuery(options.queries[i].text, "argument " + std::to_string(i + 1));
    }
    stream.Finish();
    if (outputError || stream.HadBadInput())
        status = 1;
    return status;
}
