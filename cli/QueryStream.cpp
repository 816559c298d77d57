#include "QueryStream.h"

#include "Unit_Zelvor_Function.h"
#include "Utf8.h"

#include <algorithm>
#include <utility>

namespace travennic {

namespace {

// JSON holds an input's text in pieces of this many units, so that a long
// line is never copied to grow.
constexpr std::size_t kPieceUnits = 1 << 16;

} // namespace

QueryStream::QueryStream(Write write, Report report, ResultFormat format, const ContextReadingData *context,
    ContextOptions contextOptions, bool asNames)
    : badBytes_(std::move(report), "answered as U+FFFD")
    , format_(format)
    , output_(std::move(write))
    , answers_(CharacterIndex::BuiltIn(), format_)
    , lines_(*this)
{
    if (context)
        context_ = std::make_unique<ContextAnswers>(*context, format_, contextOptions, asNames);
    Put([this](std::string &out) { format_.Header(out); });
}

// Appends what `writer` writes to the output.
template<typename Writer> void QueryStream::Put(Writer writer)
{
    scratch_.clear();
    writer(scratch_);
    output_.Put(scratch_);
}

void QueryStream::Feed(std::string_view bytes)
{
    lines_.Feed(bytes);
}

void QueryStream::Finish()
{
    lines_.Finish();
    Flush();
    badBytes_.Finish();
}

void QueryStream::AnswerQuery(std::string_view utf8, const std::string &name)
{
    lines_.Finish(); // a last line of standard input without a break is an input of its own
    bool ok = true;
    std::size_t errorOffset = 0;
    const std::u16string text = Utf8ToUtf16(utf8, &ok, &errorOffset);
    if (!ok)
        ReportBad(name, errorOffset);
    Text(text);
    EndInput();
}

void QueryStream::BadBytes(std::uint64_t line, std::uint64_t offset)
{
    ReportBad("line " + std::to_string(line), offset);
}

void QueryStream::ReportBad(const std::string &name, std::uint64_t offset)
{
    badBytes_.Bad(name, offset);
}

void QueryStream::BeginInput()
{
    if (inputOpen_)
        return;
    inputOpen_ = true;
    firstCharacter_ = true;
    Put([this](std::string &out) { format_.BeginInput(out); });
}

void QueryStream::Text(std::u16string_view block)
{
    if (output_.Closed())
        return;
    BeginInput();
    if (context_)
        Put([this, block](std::string &out) { context_->Text(block, out); });
    if (format_.AnswersWholeInputs()) {
        Put([this, block](std::string &out) { format_.InputText(out, block); });
        Hold(block);
    } else if (!context_) {
        AnswerCharacters(block);
    }
}

// JSON: keeps the input's text for its characters, written after it.
void QueryStream::Hold(std::u16string_view text)
{
    while (!text.empty()) {
        if (held_.empty() || kPieceUnits - held_.back().size() < 2) {
            held_.emplace_back();
            held_.back().reserve(kPieceUnits);
        }
        std::u16string &piece = held_.back();
        std::size_t taken = std::min(text.size(), kPieceUnits - piece.size());
        if (taken < text.size() && IsHighSurrogate(text[taken - 1]))
            --taken; // a surrogate pair stays in one piece
        piece.append(text.substr(0, taken));
        text.remove_prefix(taken);
    }
}

void QueryStream::EndInput()
{
    if (output_.Closed())
        return;
    BeginInput();
    if (context_)
        Put([this](std::string &out) { context_->EndInput(out); });
    if (format_.AnswersWholeInputs()) {
        Put([this](std::string &out) { format_.BeginCharacters(out); });
        for (const std::u16string &piece : held_) {
            if (context_)
                AnswerInContext(piece);
            else
                AnswerCharacters(piece);
        }
        held_.clear();
        if (context_)
            context_->ForgetInput();
        contextIndex_ = 0;
    }
    Put([this](std::string &out) { format_.EndInput(out); });
    inputOpen_ = false;
}

// Answers the characters of `text`: the shortcut takes what it can, the
// rest is answered one character at a time.
void QueryStream::AnswerCharacters(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && !output_.Closed()) {
        i = firstCharacter_ ? i : AnswerKept(text, i);
        if (i < text.size())
            i += AnswerCharacter(text, i);
    }
}

// The shortcut: from `i` on, each unit's kept text, copied in a few moves,
// up to a unit that has none; returns where it stopped.
std::size_t QueryStream::AnswerKept(std::u16string_view text, std::size_t i)
{
    for (; i < text.size(); ++i) {
        const CharacterAnswers::Span span = answers_.ForUnit(text[i]);
        if (span.length == CharacterAnswers::kNotKept)
            break;
        output_.PutPadded(answers_.Bytes() + span.start, span.length);
    }
    return i;
}

// Answers the character at `i` on its own: the first of an input (its kept
// text without the separator), or one that has no kept text. Returns its
// length.
std::size_t QueryStream::AnswerCharacter(std::u16string_view text, std::size_t i)
{
    const std::size_t length = CharacterLength(text, i);
    const CharacterAnswers::Span span
        = length == 1 ? answers_.ForUnit(text[i]) : CharacterAnswers::Span { 0, CharacterAnswers::kNotKept };
    if (span.length != CharacterAnswers::kNotKept) {
        const std::size_t skipped = firstCharacter_ ? format_.Separator().size() : 0;
        output_.Put(std::string_view(answers_.Bytes() + span.start + skipped, span.length - skipped));
    } else {
        Put([&](std::string &out) { answers_.Make(out, text.substr(i, length), firstCharacter_); });
    }
    firstCharacter_ = false;
    return length;
}

// JSON in context: each character's answer made anew, with its reading.
void QueryStream::AnswerInContext(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size() && !output_.Closed();) {
        const std::u16string_view character = text.substr(i, CharacterLength(text, i));
        Put([&](std::string &out) {
            answers_.Make(out, character, firstCharacter_);
            out.pop_back(); // the object's closing brace, after its new fields
            context_->AppendJsonReading(out, contextIndex_++, character);
            out.push_back('}');
        });
        firstCharacter_ = false;
        i += character.size();
    }
}

} // namespace travennic
