// How travennic-query writes its answers: the table's own rows, TSV, CSV or
// JSON Lines, with the readings in one of three tone styles. Everything is
// appended to a string of UTF-8.
#pragma once

#include "Pinyin.h"
#include "ScriptConversion.h"
#include "ToneColours.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace travennic {

// Pinyin and Ruby write the text with each character's reading in context
// (ContextAnswers), not the table's rows.
enum class OutputFormat { Row, Tsv, Csv, Json, Pinyin, Ruby };

std::optional<OutputFormat> ParseOutputFormat(std::string_view name);
std::optional<ToneStyle> ParseToneStyle(std::string_view name);

// The order of the characters a look-up by reading or stroke count lists.
enum class ListOrder { Common, Table };

std::optional<ListOrder> ParseListOrder(std::string_view name);

// Writes answers; it keeps nothing between calls, so one format can serve
// any number of streams and look-ups.
class ResultFormat
{
public:
    ResultFormat(OutputFormat format = OutputFormat::Row, ToneStyle tones = ToneStyle::Marks);

    OutputFormat Format() const { return format_; }
    ToneStyle Tones() const { return tones_; }

    // JSON: each character found gains its other forms, "traditional" and
    // "simplified", from these tables (which must outlive the format).
    void SetForms(const CharacterForms *forms) { forms_ = forms; }

    // Ruby: each reading's <rt> gets the class of its tone (tone1 … tone5),
    // and the page a style block with the scheme's colours.
    void SetToneColours(ToneColourScheme scheme) { toneColours_ = scheme; }
    ToneColourScheme ToneColours() const { return toneColours_; }

    // What comes before any answer: the CSV header line; ruby's style
    // block of tone colours.
    void Header(std::string &out) const;

    // An input (an argument, or a line of standard input) is answered as
    // BeginInput, its text in pieces through InputText, BeginCharacters,
    // its characters, each after Separator but the first, then EndInput.
    // Only JSON writes the input's text and marks where an input begins and
    // ends; as it writes the text before the characters, its characters can
    // be answered only once the input is whole (AnswersWholeInputs).
    bool AnswersWholeInputs() const { return format_ == OutputFormat::Json; }
    void BeginInput(std::string &out) const;
    void InputText(std::string &out, std::u16string_view piece) const;
    void BeginCharacters(std::string &out) const;
    std::string_view Separator() const { return format_ == OutputFormat::Json ? "," : ""; }
    void EndInput(std::string &out) const;

    // A character of the input that is table row `row`.
    void Hit(std::string &out, std::size_t row) const;
    // A character that matches no row; `missLine` is its line in the table's
    // own format.
    void Miss(std::string &out, std::u16string_view character, std::u16string_view missLine) const;

    // JSON with readings in context: the fields a character's object gains,
    // its reading there (already in the tone style; null when it has none)
    // and whether its row lists that reading.
    void JsonReading(std::string &out, const std::u16string *reading, bool inRow) const;

    // One character of a reverse look-up: a record of its own in every
    // format (JSON: one object per character).
    void Record(std::string &out, std::size_t row) const;

private:
    void Fields(std::string &out, std::size_t row) const;
    void JsonCharacter(std::string &out, std::size_t row) const;

    OutputFormat format_;
    ToneStyle tones_;
    const CharacterForms *forms_ = nullptr;
    ToneColourScheme toneColours_ = ToneColourScheme::None;
};

} // namespace travennic
