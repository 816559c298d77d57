/*
 * Writes dictionary entries and a text's counted words as lines of TSV, CSV or JSON, appended to a
 * string that the caller owns. Both kinds of line go through LineWriter, which adds separators,
 * escaping and JSON's names and braces, so the order of its calls is the order of the columns.
 * VocabularyOf runs the whole path: a reader feeds a collector, both are finished, and then the
 * collected words are looked up and written.
 */
#include "GlossLines.h"

#include "TextFields.h"
#include "Utf8.h"

namespace travennic {

namespace {

std::string Styled(std::string_view marked, ToneStyle tones)
{
    std::string out;
    AppendUtf8(out, FormatReading(Utf8ToUtf16(marked), tones));
    return out;
}

std::string Utf8Of(std::u32string_view text)
{
    std::string out;
    AppendUtf8(out, text);
    return out;
}

// The separator depends on the text so far, not on the sense's place: "", "a", "b" give "a; b",
// while "a", "", "b" give "a; ; b".
std::string JoinedSenses(const GlossEntry &entry)
{
    std::string out;
    for (const std::string &sense : entry.senses) {
        if (!out.empty())
            out += "; ";
        out += sense;
    }
    return out;
}

// The fields of one line in the chosen format; JSON's are named.
class LineWriter
{
public:
    // Opens JSON's object at once. End has to be called after the last field, since no destructor
    // closes the line.
    LineWriter(std::string &out, GlossListFormat format)
        : out_(out)
        , format_(format)
    {
        if (format_ == GlossListFormat::Json)
            out_.push_back('{');
    }

    void Text(std::string_view name, std::string_view value)
    {
        Separate(name);
        switch (format_) {
        case GlossListFormat::Tsv:
            AppendTsvField(out_, value);
            break;
        case GlossListFormat::Csv:
            AppendCsvField(out_, value);
            break;
        case GlossListFormat::Json:
            AppendJsonString(out_, value);
            break;
        }
    }
    // JSON only: a value as it stands (a number, true or false, an array).
    void Raw(std::string_view name, std::string_view value)
    {
        Separate(name);
        // Nothing is escaped here, so the value must already be valid JSON.
        out_ += value;
    }
    void End()
    {
        if (format_ == GlossListFormat::Json)
            out_.push_back('}');
        out_.push_back('\n');
    }

private:
    void Separate(std::string_view name)
    {
        // Both branches count the field, and only the first goes without a separator. Outside JSON
        // the name is dropped and the place alone tells what a field is.
        if (format_ == GlossListFormat::Json) {
            if (fields_++ > 0)
                out_.push_back(',');
            AppendJsonString(out_, name);
            out_.push_back(':');
        } else if (fields_++ > 0) {
            out_.push_back(format_ == GlossListFormat::Csv ? ',' : '\t');
        }
    }

    std::string &out_;
    GlossListFormat format_;
    int fields_ = 0;
};

// An empty list gives "[]".
std::string JsonArray(const std::vector<std::string> &items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        AppendJsonString(out, items[i]);
    }
    out.push_back(']');
    return out;
}

} // namespace

void AppendEntryLine(std::string &out, const GlossEntry &entry, GlossListFormat format, ToneStyle tones)
{
    std::vector<std::string> syllables;
    // Each syllable is styled by itself for JSON's array, while the reading below is styled as one
    // text with its spaces.
    for (std::size_t i = 0; i < entry.syllables.size(); ++i)
        syllables.push_back(Styled(entry.WrittenSyllable(i), tones));
    LineWriter line(out, format);
    line.Text("simplified", Utf8Of(entry.simplified));
    line.Text("traditional", Utf8Of(entry.traditional));
    line.Text("reading", Styled(entry.Reading(), tones));
    // Left out of TSV and CSV, whose lines keep to four columns.
    if (format == GlossListFormat::Json)
        line.Raw("syllables", JsonArray(syllables));
    line.Text("gloss", JoinedSenses(entry));
    if (format == GlossListFormat::Json)
        line.Text("source", entry.source == GlossSource::Unihan ? "Unihan" : "CC-CEDICT");
    line.End();
}

// Keeps references to both data sets, which must outlive the list.
VocabularyList::VocabularyList(
    const GlossData &glosses, const ContextReadingData &context, GlossListFormat format, ToneStyle tones)
    : glosses_(glosses)
    , context_(context)
    , format_(format)
    , tones_(tones)
{
}

void VocabularyList::Header(std::string &out) const
{
    // The names must follow the order of the fields in Line.
    if (format_ == GlossListFormat::Csv)
        out += "word,reading,count,gloss\n";
}

void VocabularyList::Line(std::string &out, const VocabularyCollector::Word &word) const
{
    std::vector<std::string_view> readings;
    std::vector<std::string> syllables;
    std::string reading;
    // Two spellings are kept: readings as the context data has them, for the look-up of the gloss,
    // and syllables in the chosen tone style, for output. The look-up thus does not depend on how
    // tones are shown.
    for (const SyllableId id : word.readings) {
        readings.push_back(context_.Syllable(id));
        syllables.push_back(Styled(readings.back(), tones_));
        if (!reading.empty())
            reading.push_back(' ');
        reading += syllables.back();
    }
    const WordGloss gloss = GlossInContext(glosses_, word.text, readings, word.readAs);
    LineWriter line(out, format_);
    line.Text("word", Utf8Of(word.text));
    line.Text("reading", reading);
    if (format_ == GlossListFormat::Json)
        line.Raw("syllables", JsonArray(syllables));
    // Raw leaves the count a JSON number; Text would put it in quotes.
    if (format_ == GlossListFormat::Json)
        line.Raw("count", std::to_string(word.count));
    else
        line.Text("count", std::to_string(word.count));
    line.Text("gloss", gloss.Joined());
    if (format_ == GlossListFormat::Json)
        line.Raw("in_dictionary", gloss.inDictionary ? "true" : "false");
    line.End();
}

std::string VocabularyOf(const GlossData &glosses, const ContextReadingData &context, std::u32string_view text,
    ContextOptions options, GlossListFormat format, ToneStyle tones)
{
    ContextReader reader(context, options);
    VocabularyCollector collector(options.simplifier);
    // The order matters: the reader's Finish still writes to the collector, so the collector is
    // finished after it, and its words are read last.
    reader.Feed(text, collector);
    reader.Finish(collector);
    collector.Finish();
    const VocabularyList list(glosses, context, format, tones);
    std::string out;
    // Written even when the text yields no words, so CSV then consists of the header alone and the
    // other formats of nothing.
    list.Header(out);
    for (const VocabularyCollector::Word &word : collector.Words())
        list.Line(out, word);
    return out;
}

} // namespace travennic
