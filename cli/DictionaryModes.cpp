// What words mean, from the dictionary: each entry of each WORD (--define),
// and the vocabulary of a text, each word once with its reading and gloss in
// context (--vocabulary).

#include "GlossLines.h"
#include "LineDecoder.h"
#include "Modes.h"
#include "ToolOutput.h"
#include "Utf8.h"

#include <functional>

namespace tool {

namespace {

travennic::GlossListFormat ListFormat(const Options &options)
{
    switch (options.format) {
    case travennic::OutputFormat::Json:
        return travennic::GlossListFormat::Json;
    case travennic::OutputFormat::Csv:
        return travennic::GlossListFormat::Csv;
    default:
        return travennic::GlossListFormat::Tsv;
    }
}

// The inputs of the command line in turn, each argument or each line of
// standard input as one text, with what is not UTF-8 named and answered as
// U+FFFD.
class Inputs : private travennic::LineDecoder::Receiver
{
public:
    using Take = std::function<void(const std::u32string &text)>;

    explicit Inputs(Take take)
        : take_(std::move(take))
        , lines_(*this)
        , badBytes_(ReportBadInput, "answered as U+FFFD")
    {
    }

    // Each QUERY, or standard input; 1 when standard input cannot be read.
    int ReadAll(const std::vector<Query> &queries)
    {
        // No QUERY at all counts as one that names standard input, so the loop below has a single
        // path for both.
        std::vector<Query> all = queries;
        if (all.empty())
            all.push_back({ {}, true });
        int status = 0;
        for (std::size_t i = 0; i < all.size() && !closed_; ++i) {
            if (all[i].standardInput) {
                // The bytes come back through Feed, lines_ and LineEnd to take_. Finish then
                // delivers a last line without a break before the next query is looked at.
                status = std::max(status, ReadStandardInput(*this));
                lines_.Finish();
            } else {
                bool ok = true;
                std::size_t offset = 0;
                const std::u16string text = travennic::Utf8ToUtf16(all[i].text, &ok, &offset);
                if (!ok)
                    badBytes_.Bad("argument " + std::to_string(i + 1), offset);
                std::u32string line;
                travennic::AppendUtf32(line, text);
                take_(line);
            }
        }
        // Called once after all inputs, since the count runs across arguments and standard input
        // alike.
        badBytes_.Finish();
        return status;
    }

    bool HadBadInput() const { return badBytes_.Any(); }
    // Take may call this in the middle of a read: ReadAll's loop, OutputClosed and Stopped all
    // look at the same flag, so both the reading and the decoding stop.
    void Close() { closed_ = true; }

    // ReadStandardInput's stream.
    void Feed(std::string_view bytes) { lines_.Feed(bytes); }
    bool OutputClosed() const { return closed_; }

private:
    // A line longer than one block arrives in several calls, so the blocks are gathered until
    // LineEnd.
    void Text(std::u16string_view block) override { travennic::AppendUtf32(line_, block); }
    void LineEnd() override
    {
        take_(line_);
        line_.clear();
    }
    void BadBytes(std::uint64_t line, std::uint64_t offset) override
    {
        badBytes_.Bad("line " + std::to_string(line), offset);
    }
    bool Stopped() const override { return closed_; }

    Take take_;
    travennic::LineDecoder lines_;
    std::u32string line_;
    travennic::BadBytesReport badBytes_;
    bool closed_ = false;
};

// A WORD as typed: the spaces around it are not part of it.
std::u32string Trimmed(const std::u32string &text)
{
    const std::size_t first = text.find_first_not_of(U" \t\r");
    // Without this test a blank text would reach substr with npos as its start, which throws.
    if (first == std::u32string::npos)
        return {};
    // For two spaces, 好 and a tab, first is 2 and the last kept position is 2, so the length is 2
    // - 2 + 1 = 1.
    return text.substr(first, text.find_last_not_of(U" \t\r") - first + 1);
}

} // namespace

int RunDefine(const Options &options)
{
    const std::optional<travennic::GlossData> glosses = OpenGlosses();
    if (!glosses)
        return 1;
    const travennic::GlossListFormat format = ListFormat(options);
    bool unknown = false;
    Inputs inputs([&](const std::u32string &text) {
        const std::u32string word = Trimmed(text);
        if (word.empty())
            return;
        const std::vector<travennic::GlossEntry> entries = glosses->Entries(word);
        std::string out;
        for (const travennic::GlossEntry &entry : entries)
            travennic::AppendEntryLine(out, entry, format, options.tones);
        if (entries.empty()) {
            // A missing word goes to standard error and makes the final status 1, but the words
            // after it are still looked up.
            unknown = true;
            std::string named;
            travennic::AppendUtf8(named, word);
            std::cerr << "travennic-query: " << named << " is not in the dictionary\n";
        }
        if (!WriteOut(out))
            inputs.Close();
    });
    int status = inputs.ReadAll(options.queries);
    if (unknown || inputs.HadBadInput() || OutputFailed())
        status = 1;
    return status;
}

int RunVocabulary(const Options &options)
{
    const std::optional<travennic::GlossData> glosses = OpenGlosses();
    // The second file is opened only when the first one was, so the single test of context covers
    // both.
    const std::optional<travennic::ContextReadingData> context = glosses ? OpenContextData() : std::nullopt;
    if (!context)
        return 1;
    std::unique_ptr<travennic::CharacterForms> forms;
    const std::unique_ptr<travennic::TraditionalSimplifier> simplifier = Simplifier(forms);
    travennic::ContextOptions contextOptions = options.contextOptions;
    // The reader and the collector get a bare pointer; the owner is declared before them and so
    // outlives them.
    contextOptions.simplifier = simplifier.get();
    travennic::ContextReader reader(*context, contextOptions);
    travennic::VocabularyCollector collector(simplifier.get());
    // Every input is part of one text; each ends a line.
    Inputs inputs([&](const std::u32string &text) {
        reader.Feed(text, collector);
        reader.Feed(U"\n", collector);
    });
    int status = inputs.ReadAll(options.queries);
    // The reader goes first, as it may still hold text to pass to the collector; the words are
    // read only after both have finished.
    reader.Finish(collector);
    collector.Finish();
    const travennic::VocabularyList list(*glosses, *context, ListFormat(options), options.tones);
    std::string out;
    list.Header(out);
    for (const travennic::VocabularyCollector::Word &word : collector.Words()) {
        list.Line(out, word);
        // Output leaves in chunks of about 64 KiB (1 << 16 is 65536 bytes) rather than as one
        // string for the whole list.
        if (out.size() >= (1 << 16)) {
            if (!WriteOut(out))
                break;
            out.clear();
        }
    }
    // Writes what the loop left below that size; a short list goes out here whole.
    WriteOut(out);
    if (inputs.HadBadInput() || OutputFailed())
        status = 1;
    return status;
}

} // namespace tool
