// Answers queries given as UTF-8 bytes: command-line arguments, or lines of a
// stream of any length, read piece by piece in constant memory.
#pragma once

#include "CharacterAnswers.h"
#include "ContextAnswers.h"
#include "LineDecoder.h"
#include "OutputBuffer.h"
#include "ResultFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

class QueryStream : private LineDecoder::Receiver
{
public:
    using Write = OutputBuffer::Write;
    // Takes one message about bad input.
    using Report = std::function<void(const std::string &message)>;

    // With `context`, each input is read in context: the pinyin and ruby
    // formats write it so, and JSON gives each character its reading there;
    // with `asNames` too, each input is read as names (ContextAnswers).
    QueryStream(Write write, Report report, ResultFormat format = {}, const ContextReadingData *context = nullptr,
        ContextOptions contextOptions = {}, bool asNames = false);
    QueryStream(const QueryStream &) = delete;
    QueryStream &operator=(const QueryStream &) = delete;

    // Answers one whole query, named in messages as `name`. A line of
    // streamed input still open is answered first, as an input of its own.
    void AnswerQuery(std::string_view utf8, const std::string &name);

    // Answers each line of streamed input; LF or CR LF ends a line.
    void Feed(std::string_view bytes);
    // Ends the input: answers a last line that has no line break.
    void Finish();

    // Hands buffered result lines to the output.
    void Flush() { output_.Flush(); }

    bool HadBadInput() const { return badBytes_.Any(); }
    bool OutputClosed() const { return output_.Closed(); }

private:
    // LineDecoder::Receiver: each line is an input.
    void Text(std::u16string_view block) override;
    void LineEnd() override { EndInput(); }
    void BadBytes(std::uint64_t line, std::uint64_t offset) override;
    bool Stopped() const override { return output_.Closed(); }

    void BeginInput();
    void Hold(std::u16string_view text);
    void AnswerCharacters(std::u16string_view text);
    std::size_t AnswerKept(std::u16string_view text, std::size_t i);
    std::size_t AnswerCharacter(std::u16string_view text, std::size_t i);
    void AnswerInContext(std::u16string_view text);
    void EndInput();
    void ReportBad(const std::string &name, std::uint64_t offset);
    template<typename Writer> void Put(Writer writer);

    BadBytesReport badBytes_;
    ResultFormat format_;
    OutputBuffer output_;
    CharacterAnswers answers_;
    LineDecoder lines_;
    std::unique_ptr<ContextAnswers> context_;
    std::size_t contextIndex_ = 0; // JSON in context: the input's characters answered
    std::vector<std::u16string> held_; // JSON: the input's text, in pieces
    std::string scratch_;
    bool inputOpen_ = false; // an input has begun and not yet ended
    bool firstCharacter_ = true; // no character of the input answered yet
};

} // namespace travennic
