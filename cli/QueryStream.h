// Answers queries given as UTF-8 bytes: command-line arguments, or lines of a
// stream of any length, read piece by piece in constant memory.
#pragma once

#include "QueryRun.h"
#include "ResultFormat.h"
#include "Utf8.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

class QueryStream : private QuerySink
{
public:
    // Takes result bytes; returns false once the output is closed.
    using Write = std::function<bool(std::string_view bytes)>;
    // Takes one message about bad input.
    using Report = std::function<void(const std::string &message)>;

    QueryStream(Write write, Report report, ResultFormat format = {});

    // Answers one whole query, named in messages as `name`.
    void AnswerQuery(std::string_view utf8, const std::string &name);

    // Answers each line of streamed input; LF or CR LF ends a line.
    void Feed(std::string_view bytes);
    // Ends the input: answers a last line that has no line break.
    void Finish();

    // Hands buffered result lines to the output.
    void Flush();

    bool HadBadInput() const { return badInput_; }
    bool OutputClosed() const { return outputClosed_; }

private:
    // QuerySink: the "view" is the output; a run appends to it.
    std::u16string QueryText() override { return pending_; }
    void ClearResults() override { }
    void AppendLine(std::u16string_view line) override;
    void AppendRow(std::size_t row, std::u16string_view line) override;
    void ProcessPendingEvents() override { }
    bool StopRequested() const override { return outputClosed_; }

    // Where a unit's text lies in unitBytes_, or that it has none.
    struct UnitText {
        std::uint32_t start = 0;
        std::uint32_t length = 0; // 0: not learnt yet
    };
    static constexpr std::uint32_t kNotARow = static_cast<std::uint32_t>(-1);
    // Texts up to this long are copied as a block of this size.
    static constexpr std::size_t kCopyBytes = 96;

    void FeedByte(unsigned char byte);
    bool FeedFast(std::string_view bytes, std::size_t &i);
    bool FeedRows(std::string_view bytes, std::size_t &i);
    void HoldPlainUnits(std::string_view bytes, std::size_t &i);
    std::size_t AnswerRows(std::u16string_view text, std::size_t i);
    void PrepareUnitTexts();
    UnitText KnownUnit(char16_t unit)
    {
        const UnitText known = unitTexts_[unit];
        return known.length != 0 ? known : LearnUnit(unit);
    }
    UnitText LearnUnit(char16_t unit);
    void PutUnitText(UnitText text);
    void AddUnit(char16_t unit);
    void DecodeByte(unsigned char byte);
    void AddBad(std::uint64_t lineOffset);
    void ReportBadLine(const std::string &name, std::uint64_t offset);
    void OpenInput();
    void AnswerPending();
    void EndPiece();
    void AnswerWholeInput();
    void AnswerCharacters(std::u16string_view input);
    static std::size_t PieceEnd(const std::u16string &text, std::size_t start);
    void EndLine();
    void EndInput();
    void AfterOutput();
    void Put(std::string_view bytes);
    void WriteBuffer();
    std::u16string_view NextCharacter();

    Write write_;
    Report report_;
    const CharacterIndex &index_;
    QueryRunner runner_;
    ResultFormat format_;
    Utf8Decoder decoder_;
    std::u16string pending_; // decoded text not yet answered
    std::vector<std::u16string> heldPieces_; // JSON: the input so far, before pending_
    std::size_t answered_ = 0; // units of pending_ the run has answered
    bool inputOpen_ = false; // an input has begun and not yet ended
    bool lineStarted_ = false; // a byte of the current line has been fed
    std::string output_; // what the format has just written; AfterOutput moves it on
    std::unique_ptr<char[]> buffer_; // result bytes not yet written
    std::size_t buffered_ = 0; // always under the buffer's size less kCopyBytes

    // What the shortcut writes for each unit it has met, made once.
    std::vector<UnitText> unitTexts_; // by unit
    std::string unitBytes_; // the texts end to end, then kCopyBytes of padding

    std::string lineName_ = "line 1";
    std::uint64_t lineNumber_ = 1;
    std::uint64_t lineOffset_ = 0; // of the byte being fed, within its line
    std::uint64_t sequenceStart_ = 0; // line offset where the current UTF-8 sequence began
    bool pendingCarriageReturn_ = false;
    bool lineReported_ = false;
    bool badInput_ = false;
    std::uint64_t badLines_ = 0;
    bool outputClosed_ = false;
};

} // namespace travennic
