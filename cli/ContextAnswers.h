// What travennic-query writes with readings in context: the text as pinyin
// is written (words joined, punctuation kept), the text as HTML ruby, or,
// for JSON, each character's reading there beside its row.
//
// An input (an argument, or a line of standard input) is one text: its
// characters are handed over as they come, and written as soon as no word
// can reach across them; the rest is decided when the input ends.
#pragma once

#include "ContextReadings.h"
#include "ResultFormat.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

class ContextAnswers : private ContextReader::Receiver
{
public:
    // With `asNames`, each input is read as people's names (NameReadings.h),
    // which are decided when it ends; pinyin writes each surname and each
    // given name as one capitalised word (Shàn Tiánfāng), and JSON marks the
    // surnames' characters.
    ContextAnswers(const ContextReadingData &data, ResultFormat format, ContextOptions options, bool asNames = false);

    // Units of the current input, a surrogate pair never cut in two; what
    // can be written already is appended to `out`.
    void Text(std::u16string_view block, std::string &out);
    // The input has ended: the rest of it is written (pinyin and ruby end
    // their line; JSON's readings are then ready for AppendJsonReading).
    void EndInput(std::string &out);

    // JSON: the fields the answer for the input's `index`-th character
    // gains, the character being `character`.
    void AppendJsonReading(std::string &out, std::size_t index, std::u16string_view character);
    // JSON: the input's readings have all been written.
    void ForgetInput()
    {
        jsonReadings_.clear();
        jsonSurnames_.clear();
    }

private:
    // What a line of pinyin ends with so far, which decides the space
    // before what comes next.
    enum class LineEnd { Nothing, Space, Opening, Word, Other, Closing, Inside };

    void Decided(std::u32string_view characters, std::span<const SyllableId> readings,
        std::span<const std::uint8_t> wordStarts) override;
    void WriteNames(std::u32string_view text);
    // Names capitalise each word's first syllable.
    void WritePinyin(std::u32string_view characters, std::span<const SyllableId> readings,
        std::span<const std::uint8_t> wordStarts, bool capitalise = false);
    void WriteRuby(
        std::u32string_view characters, std::span<const SyllableId> readings, std::span<const std::uint8_t> wordStarts);
    void CloseRuby();
    // A syllable as written: in the chosen tone style, in UTF-8, and
    // whether it begins with a, o or e.
    struct Written {
        std::string text;
        std::string capitalised; // as a name's first syllable writes it
        bool vowelFirst = false;
    };
    const Written &Styled(SyllableId id) { return styled_[id]; }

    const ContextReadingData &data_;
    ResultFormat format_;
    ContextOptions options_;
    ContextReader reader_;
    bool asNames_;
    std::u32string nameText_; // names: the input so far
    std::vector<std::uint8_t> jsonSurnames_; // names, JSON: which of the input's characters are a surname's
    std::vector<Written> styled_; // by syllable
    std::u32string characters_; // the block handed over, as code points
    std::string *out_ = nullptr; // where Decided writes
    LineEnd last_ = LineEnd::Nothing;
    bool inRuby_ = false; // ruby: a <ruby> element is open
    std::vector<SyllableId> jsonReadings_; // JSON: the input's readings so far
};

} // namespace travennic
