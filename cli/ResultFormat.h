// How travennic-query writes its answers: the table's own rows, TSV, CSV or
// JSON Lines, with the readings in one of three tone styles. Everything is
// appended to a string of UTF-8.
#pragma once

#include "Pinyin.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

enum class OutputFormat { Row, Tsv, Csv, Json };

std::optional<OutputFormat> ParseOutputFormat(std::string_view name);
std::optional<ToneStyle> ParseToneStyle(std::string_view name);

// The order of the characters a look-up by reading or stroke count lists.
enum class ListOrder { Common, Table };

std::optional<ListOrder> ParseListOrder(std::string_view name);

class ResultFormat
{
public:
    ResultFormat(OutputFormat format = OutputFormat::Row, ToneStyle tones = ToneStyle::Marks);

    OutputFormat Format() const { return format_; }

    // What comes before any answer: the CSV header line.
    void Header(std::string &out) const;

    // An input (an argument, or a line of standard input) is answered as
    // BeginInput, its text in pieces through InputText, BeginCharacters,
    // its characters through Hit and Miss, then EndInput. Only JSON writes
    // the input's text and marks where an input begins and ends; as it
    // writes the text before the characters, it answers an input only once
    // the input is whole (AnswersWholeInputs), the others piece by piece.
    bool AnswersWholeInputs() const { return format_ == OutputFormat::Json; }
    void BeginInput(std::string &out);
    void InputText(std::string &out, std::u16string_view piece);
    void BeginCharacters(std::string &out);
    void EndInput(std::string &out);

    // A character of the input that is table row `row`.
    void Hit(std::string &out, std::size_t row);
    // Appends what Hit writes for row `row` after the first character of an
    // input (in JSON, the comma and the object), made anew: for a caller
    // that keeps such texts itself.
    void MakeFollowingHitText(std::string &out, std::size_t row) const;
    // True from BeginInput until a character is written.
    bool AtFirstCharacter() const { return firstCharacter_; }
    // A character that matches no row; `missLine` is its line in the table's
    // own format.
    void Miss(std::string &out, std::u16string_view character, std::u16string_view missLine);

    // One character of a reverse look-up: a record of its own in every
    // format (JSON: one object per character).
    void Record(std::string &out, std::size_t row);

private:
    std::string_view FollowingHitText(std::size_t row);
    std::string_view RowText(std::size_t row);
    void Fields(std::string &out, std::size_t row) const;
    void MakeJsonCharacter(std::string &out, std::size_t row) const;
    void BeginCharacter(std::string &out);

    OutputFormat format_;
    ToneStyle tones_;
    bool firstCharacter_ = true; // no character of the input written yet
    // Each row's text in this format, made on first use: rowTexts_ holds
    // them end to end, rowSpans_ where each lies (length 0: not made yet).
    struct RowSpan {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
    };
    std::string rowTexts_;
    std::vector<RowSpan> rowSpans_;
};

} // namespace travennic
