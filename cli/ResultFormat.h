// How travennic-query writes its answers: the table's own rows, TSV, CSV or
// JSON Lines, with the readings in one of three tone styles. Everything is
// appended to a string of UTF-8.
#pragma once

#include "Pinyin.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace travennic {

enum class OutputFormat { Row, Tsv, Csv, Json };

std::optional<OutputFormat> ParseOutputFormat(std::string_view name);
std::optional<ToneStyle> ParseToneStyle(std::string_view name);

class ResultFormat
{
public:
    ResultFormat(OutputFormat format = OutputFormat::Row, ToneStyle tones = ToneStyle::Marks);

    OutputFormat Format() const { return format_; }

    // What comes before any answer: the CSV header line.
    void Header(std::string &out) const;

    // An input (an argument, or a line of standard input) is answered as
    // BeginInput, its text in pieces through InputText, its characters
    // through Hit and Miss, then EndInput. Only JSON marks where an input
    // begins and ends; it keeps the input's text until then.
    void BeginInput();
    void InputText(std::u16string_view piece);
    void EndInput(std::string &out);

    // A character of the input that is table row `row`.
    void Hit(std::string &out, std::size_t row);
    // A character that matches no row; `missLine` is its line in the table's
    // own format.
    void Miss(std::string &out, std::u16string_view character, std::u16string_view missLine);

    // One character of a reverse look-up: a record of its own in every
    // format (JSON: one object per character).
    void Record(std::string &out, std::size_t row);

private:
    void Fields(std::string &out, std::size_t row);
    void JsonCharacter(std::string &out, std::size_t row);

    OutputFormat format_;
    ToneStyle tones_;
    std::string inputJson_; // JSON: the input's text, escaped
    std::string charactersJson_; // JSON: the input's characters so far
};

} // namespace travennic
