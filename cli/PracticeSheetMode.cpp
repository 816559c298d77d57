// A practice sheet (字帖) for a text, as PDF (--practice-sheet): drawn by Qt
// Gui, which on Linux the tool loads from its module only for this mode.

#include "Modes.h"
#include "PracticeSheet.h"
#include "ToolOutput.h"
#include "Utf8.h"
#ifndef TRAVENNIC_SHEET_LINKED
#include <dlfcn.h>
#endif

#include <algorithm>

namespace tool {

namespace {

// Standard input, kept whole.
struct WholeInput {
    std::string bytes;
    void Feed(std::string_view more) { bytes.append(more); }
    static bool OutputClosed() { return false; }
};

// The TEXT arguments, or all of standard input.
bool SheetText(const Options &options, std::u32string &text)
{
    WholeInput input;
    for (const Query &query : options.queries)
        input.bytes += (input.bytes.empty() ? "" : "\n") + query.text;
    const bool fromInput = options.queries.empty()
        || std::any_of(options.queries.begin(), options.queries.end(), [](const Query &q) { return q.standardInput; });
    if (fromInput && ReadStandardInput(input) != 0)
        return false;
    bool ok = true;
    travennic::AppendUtf32(text, travennic::Utf8ToUtf16(input.bytes, &ok));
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

// Each character's readings where it stands in the text, where the data
// file is there; none else (the sheet then takes the rows' readings).
std::vector<std::string_view> ReadingsInContext(
    const std::optional<travennic::ContextReadingData> &context, std::u32string_view text)
{
    if (!context)
        return {};
    std::unique_ptr<travennic::CharacterForms> forms;
    const auto simplifier = Simplifier(forms);
    travennic::ContextOptions contextOptions;
    contextOptions.simplifier = simplifier.get();
    return travennic::SyllablesInContext(*context, text, contextOptions);
}

} // namespace

// 1 when the text has no character of the table or the file cannot be
// written.
int RunPracticeSheet(const Options &options)
{
    std::u32string text;
    if (!SheetText(options, text))
        return 1;
    travennic::ContextDataError ignored;
    const auto context = travennic::ContextReadingData::OpenForProgram(travennic::io::ProgramDirectory(), ignored);
    const std::vector<travennic::SheetCharacter> characters
        = travennic::SheetCharacters(text, ReadingsInContext(context, text));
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

} // namespace tool
