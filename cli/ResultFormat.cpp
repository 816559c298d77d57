/*
 * Turns rows of the built-in character table, and characters without a row, into text in the
 * chosen output format. Each method appends to the caller's string and keeps nothing between
 * calls, so the caller holds the order. For JSON that order is BeginInput, InputText for each
 * piece, BeginCharacters, the characters' objects with separators between them, then EndInput; the
 * pieces form one valid line only together. A row is parsed into its fields, its readings are put
 * in the chosen tone style, and the fields are then quoted or escaped as the format asks.
 */
#include "ResultFormat.h"

#include "CharacterLookup.h"
#include "Radicals.h"
#include "ReverseLookup.h"
#include "RowFields.h"
#include "TextFields.h"
#include "Utf8.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace travennic {

namespace {

const CharacterTable &Table()
{
    return CharacterIndex::BuiltIn().Table();
}

void AppendJsonString(std::string &out, std::u16string_view text)
{
    std::string utf8;
    AppendUtf8(utf8, text); // a lone surrogate becomes U+FFFD
    out.push_back('"');
    AppendJsonEscaped(out, utf8);
    out.push_back('"');
}

// ,"name":["發","髮"]
void AppendJsonForms(std::string &out, std::string_view name, const std::vector<char32_t> &forms)
{
    // The comma comes first because this follows other fields in an open object. An empty list is
    // written as [].
    out += ",\"";
    out += name;
    out += "\":[";
    for (std::size_t i = 0; i < forms.size(); ++i) {
        out += i > 0 ? ",\"" : "\"";
        AppendUtf8(out, forms[i]); // a Chinese character: nothing to escape
        out.push_back('"');
    }
    out.push_back(']');
}

void AppendTsvField(std::string &out, std::u16string_view text)
{
    std::string utf8;
    AppendUtf8(utf8, text);
    // Named in full because the plain name would find only the UTF-16 function around it, which
    // hides the one for bytes.
    travennic::AppendTsvField(out, std::string_view(utf8));
}

// A row's readings in `tones`. Without tones, readings that differ only in
// their tone read alike: each is written once, where it first comes.
std::vector<std::u16string> ShownReadings(const RowFields &fields, ToneStyle tones)
{
    std::vector<std::u16string> shown;
    for (const std::u16string_view reading : fields.readings) {
        std::u16string formatted = FormatReading(reading, tones);
        // Only ToneStyle::None searches for duplicates: fā and fà both become fa, and the second
        // is dropped. Other styles keep the row's readings as they are, in order.
        if (tones != ToneStyle::None || std::find(shown.begin(), shown.end(), formatted) == shown.end())
            shown.push_back(std::move(formatted));
    }
    return shown;
}

// No space follows the comma, and a row without readings gives an empty string.
std::string JoinReadings(const RowFields &fields, ToneStyle tones)
{
    const std::vector<std::u16string> readings = ShownReadings(fields, tones);
    std::string joined;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (i > 0)
            joined.push_back(',');
        AppendUtf8(joined, readings[i]);
    }
    return joined;
}

// The value an option's word names, from a list of (word, value) pairs.
template<typename Value, std::size_t N>
std::optional<Value> Named(std::string_view name, const std::pair<std::string_view, Value> (&names)[N])
{
    // Option values are words, taken in any case (JSON, Json, json).
    const auto sameWord = [name](std::string_view word) {
        // Both ends are passed, so lengths must match and "js" does not name "json". Only the
        // user's letters are lowered (J becomes j), so the words in the lists must be in lower
        // case.
        return std::equal(word.begin(), word.end(), name.begin(), name.end(),
            [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b); });
    };
    for (const auto &[word, value] : names) {
        if (sameWord(word))
            return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<OutputFormat> ParseOutputFormat(std::string_view name)
{
    static constexpr std::pair<std::string_view, OutputFormat> kNames[]
        = { { "row", OutputFormat::Row }, { "tsv", OutputFormat::Tsv }, { "csv", OutputFormat::Csv },
              { "json", OutputFormat::Json }, { "pinyin", OutputFormat::Pinyin }, { "ruby", OutputFormat::Ruby } };
    return Named(name, kNames);
}

std::optional<ToneStyle> ParseToneStyle(std::string_view name)
{
    static constexpr std::pair<std::string_view, ToneStyle> kNames[] = { { "marks", ToneStyle::Marks },
        { "numbers", ToneStyle::Numbers }, { "none", ToneStyle::None }, { "zhuyin", ToneStyle::Zhuyin } };
    return Named(name, kNames);
}

std::optional<ListOrder> ParseListOrder(std::string_view name)
{
    static constexpr std::pair<std::string_view, ListOrder> kNames[]
        = { { "common", ListOrder::Common }, { "table", ListOrder::Table } };
    return Named(name, kNames);
}

ResultFormat::ResultFormat(OutputFormat format, ToneStyle tones)
    : format_(format)
    , tones_(tones)
{
}

void ResultFormat::Header(std::string &out) const
{
    // CSV lines end in CR LF, here and in each record.
    if (format_ == OutputFormat::Csv)
        out += "character,strokes,readings\r\n";
    if (format_ == OutputFormat::Ruby && toneColours_ != ToneColourScheme::None) {
        out += "<style>";
        // Each += returns `out`, so the nested parentheses append from left to right:
        // rt.tone1{color: then the colour, then the closing brace, for tones 1 to 5.
        for (int tone = 1; tone <= 5; ++tone)
            (((out += "rt.tone") += std::to_string(tone)) += "{color:") += std::string(ToneColour(toneColours_, tone))
                += "}";
        out += "</style>\n";
    }
}

// Leaves the JSON string open after its quote: InputText fills it and BeginCharacters closes it.
void ResultFormat::BeginInput(std::string &out) const
{
    if (format_ == OutputFormat::Json)
        out += R"({"input":")";
}

// May be called many times for one input. A piece must not end between the halves of a surrogate
// pair, since each piece is converted on its own and a lone half becomes U+FFFD.
void ResultFormat::InputText(std::string &out, std::u16string_view piece) const
{
    if (format_ != OutputFormat::Json)
        return;
    // Nearly every input needs no escape: it is written as it is.
    const auto needsEscape = [](char16_t unit) { return unit < 0x20 || unit == u'"' || unit == u'\\'; };
    // Testing UTF-16 units is enough: surrogate halves lie far above these values, so they never
    // match. Without a match the text goes straight into `out`, with no temporary string.
    if (std::none_of(piece.begin(), piece.end(), needsEscape)) {
        AppendUtf8(out, piece); // U+FFFD stands for what was not valid
        return;
    }
    std::string utf8;
    AppendUtf8(utf8, piece);
    AppendJsonEscaped(out, utf8);
}

// Closes the input's string and opens the array; an input without characters ends as
// "characters":[].
void ResultFormat::BeginCharacters(std::string &out) const
{
    if (format_ == OutputFormat::Json)
        out += R"(","characters":[)";
}

void ResultFormat::EndInput(std::string &out) const
{
    if (format_ == OutputFormat::Json)
        out += "]}\n";
}

// A JSON object gets neither comma nor line break here, because it stands in the input's array;
// rows in the other formats bring their own line end.
void ResultFormat::Hit(std::string &out, std::size_t row) const
{
    if (format_ == OutputFormat::Row && tones_ == ToneStyle::Marks) {
        AppendUtf8(out, Table().RowView(row)); // the table's own row
        out.push_back('\n');
    } else if (format_ == OutputFormat::Json) {
        JsonCharacter(out, row);
    } else {
        Fields(out, row);
    }
}

// `missLine` serves the row format alone; the others build their answer from `character`.
void ResultFormat::Miss(std::string &out, std::u16string_view character, std::u16string_view missLine) const
{
    switch (format_) {
    case OutputFormat::Row:
        AppendUtf8(out, missLine);
        out.push_back('\n');
        return;
    case OutputFormat::Tsv:
        AppendTsvField(out, character);
        // Two empty fields keep the three columns of a found row.
        out += "\t\t\n";
        return;
    case OutputFormat::Csv: {
        std::string utf8;
        AppendUtf8(utf8, character);
        AppendCsvField(out, utf8);
        out += ",,\r\n";
        return;
    }
    case OutputFormat::Json:
        out += "{\"character\":";
        AppendJsonString(out, character);
        // The object must end in its brace: QueryStream removes that last byte to add the reading
        // in context, then puts it back.
        out += ",\"found\":false}";
        return;
    case OutputFormat::Pinyin:
    case OutputFormat::Ruby:
        return; // they write no rows
    }
}

// Continues an open object, hence the leading comma. A null pointer writes "reading":null and
// leaves in_row out.
void ResultFormat::JsonReading(std::string &out, const std::u16string *reading, bool inRow) const
{
    out += ",\"reading\":";
    if (!reading) {
        out += "null";
        return;
    }
    AppendJsonString(out, *reading);
    out += inRow ? ",\"in_row\":true" : ",\"in_row\":false";
}

// For a row written outside an input's array: JSON needs a line break added, while the other
// formats have already ended their line.
void ResultFormat::Record(std::string &out, std::size_t row) const
{
    Hit(out, row);
    if (format_ == OutputFormat::Json)
        out.push_back('\n');
}

// A row in TSV, CSV, or the row format with other tones.
void ResultFormat::Fields(std::string &out, std::size_t row) const
{
    const RowFields fields = ParseRow(Table().RowView(row));
    const std::string readings = JoinReadings(fields, tones_);
    switch (format_) {
    case OutputFormat::Row:
        // Rebuilds the quoted, tabbed row because its readings change: 江 without tones gives "江",
        // 6 and "jiang". Rows with tone marks do not come here from Hit, which copies them whole.
        out.push_back('"');
        AppendUtf8(out, fields.key);
        out += "\"\t";
        out += std::to_string(fields.strokes);
        out += "\t\"";
        out += readings;
        out += "\"\n";
        return;
    case OutputFormat::Tsv:
        AppendTsvField(out, fields.key);
        out.push_back('\t');
        out += std::to_string(fields.strokes);
        out.push_back('\t');
        out += readings;
        out.push_back('\n');
        return;
    case OutputFormat::Csv: {
        std::string key;
        AppendUtf8(key, fields.key);
        AppendCsvField(out, key);
        out.push_back(',');
        out += std::to_string(fields.strokes);
        out.push_back(',');
        // Several readings are joined by commas, so they need CSV quoting to stay in one column.
        AppendCsvField(out, readings);
        out += "\r\n";
        return;
    }
    case OutputFormat::Json:
        JsonCharacter(out, row);
        return;
    case OutputFormat::Pinyin:
    case OutputFormat::Ruby:
        return; // they write no rows
    }
}

void ResultFormat::JsonCharacter(std::string &out, std::size_t row) const
{
    const RowFields fields = ParseRow(Table().RowView(row));
    out += "{\"character\":";
    AppendJsonString(out, fields.key);
    out += R"(,"found":true,"strokes":)";
    out += std::to_string(fields.strokes);
    // The count name books use, beside the table's (null where none).
    const int kangxi = KangxiStrokes(row);
    out += R"(,"kangxi_strokes":)";
    out += kangxi > 0 ? std::to_string(kangxi) : std::string("null");
    // The radical as the character writes it (氵 in 江), its number and the
    // strokes beside it; null where Unihan gives none.
    if (const std::optional<CharacterRadical> radical = RadicalOfRow(row)) {
        out += R"(,"radical":")";
        AppendUtf8(out, radical->form);
        out += R"(","radical_number":)" + std::to_string(radical->number) + R"(,"residual_strokes":)"
            + std::to_string(radical->residual);
    } else {
        // All three keys are written as null, so each found character has the same radical fields.
        out += R"(,"radical":null,"radical_number":null,"residual_strokes":null)";
    }
    out += ",\"readings\":[";
    const std::vector<std::u16string> readings = ShownReadings(fields, tones_);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        AppendJsonString(out, readings[i]);
    }
    out.push_back(']');
    // Without forms both keys are left out, not written as null or empty.
    if (forms_) {
        std::u32string key;
        AppendUtf32(key, fields.key);
        // Counted in UTF-32 because a character beyond U+FFFF is two UTF-16 units: U+20000 has
        // size 2 in fields.key but 1 here. The lookups take a single code point.
        if (key.size() == 1) {
            AppendJsonForms(out, "traditional", forms_->Traditional(key[0]));
            AppendJsonForms(out, "simplified", forms_->Simplified(key[0]));
        }
    }
    out.push_back('}');
}

} // namespace travennic
