#include "QueryStream.h"

#include "Unit_Zelvor_Function.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace travennic {

namespace {

// Text is answered in pieces of about this many units, so that one line of
// any length needs no more memory than that. Each character is answered on
// its own, so where the pieces are cut does not change the answer.
constexpr std::size_t kPieceUnits = 1 << 16;
constexpr std::size_t kOutputBytes = 1 << 16;
constexpr std::uint64_t kNamedBadLines = 10;

// Decodes the plain cases in one step: ASCII other than CR and LF, and a
// complete three-byte sequence that cannot be overlong or a surrogate (lead
// bytes E1..EC, EE, EF), which is what Chinese text is made of. Returns the
// bytes taken, or 0 for everything else, which goes through the decoder byte
// by byte.
inline std::size_t DecodePlain(std::string_view bytes, std::size_t i, char16_t &unit)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
        unit = lead;
        return lead == '\n' || lead == '\r' ? 0 : 1;
    }
    const bool plainLead = (lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF;
    if (!plainLead || bytes.size() - i < 3)
        return 0;
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    const auto third = static_cast<unsigned char>(bytes[i + 2]);
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80)
        return 0;
    unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (third & 0x3F));
    return 3;
}

} // namespace

QueryStream::QueryStream(Write write, Report report, ResultFormat format)
    : write_(std::move(write))
    , report_(std::move(report))
    , index_(CharacterIndex::BuiltIn())
    , runner_(index_, std::chrono::hours(1))
    , format_(std::move(format))
    , buffer_(std::make_unique_for_overwrite<char[]>(kOutputBytes + kCopyBytes))
{
    format_.Header(output_);
    AfterOutput();
}

// The run answers the characters of pending_ in order, one call each.
std::u16string_view QueryStream::NextCharacter()
{
    const std::size_t length = CharacterLength(pending_, answered_);
    const std::u16string_view character = std::u16string_view(pending_).substr(answered_, length);
    answered_ += length;
    return character;
}

void QueryStream::AppendLine(std::u16string_view line)
{
    format_.Miss(output_, NextCharacter(), line);
    AfterOutput();
}

void QueryStream::AppendRow(std::size_t row, std::u16string_view /*line*/)
{
    answered_ += CharacterLength(pending_, answered_);
    format_.Hit(output_, row);
    AfterOutput();
}

// Moves what the format has just written into the buffer.
void QueryStream::AfterOutput()
{
    if (output_.empty())
        return;
    Put(output_);
    output_.clear();
}

void QueryStream::Put(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t taken = std::min(bytes.size(), kOutputBytes - buffered_);
        std::memcpy(buffer_.get() + buffered_, bytes.data(), taken);
        buffered_ += taken;
        bytes.remove_prefix(taken);
        if (buffered_ >= kOutputBytes)
            WriteBuffer();
    }
}

void QueryStream::WriteBuffer()
{
    if (buffered_ > 0 && !outputClosed_)
        outputClosed_ = !write_(std::string_view(buffer_.get(), buffered_));
    buffered_ = 0;
}

void QueryStream::Flush()
{
    AfterOutput();
    WriteBuffer();
}

void QueryStream::OpenInput()
{
    if (inputOpen_)
        return;
    inputOpen_ = true;
    format_.BeginInput(output_);
    if (!format_.AnswersWholeInputs())
        format_.BeginCharacters(output_);
    AfterOutput();
}

void QueryStream::AnswerPending()
{
    if (outputClosed_)
        return;
    OpenInput();
    // A format that writes the input before its characters keeps it whole.
    if (pending_.empty() || format_.AnswersWholeInputs())
        return;
    answered_ = 0;
    runner_.Run(*this);
    pending_.clear();
}

// Feed's pending_ has grown to a piece. A format that writes the input
// before its characters holds it in pieces, so that a long line is never
// copied to grow; the others answer it.
void QueryStream::EndPiece()
{
    if (!format_.AnswersWholeInputs() || outputClosed_) {
        AnswerPending();
        return;
    }
    OpenInput();
    heldPieces_.push_back(std::move(pending_));
    pending_.clear();
    pending_.reserve(kPieceUnits + 4); // Feed ends a piece within a few units past this
}

std::size_t QueryStream::PieceEnd(const std::u16string &text, std::size_t start)
{
    std::size_t end = std::min(text.size(), start + kPieceUnits);
    if (end < text.size() && IsHighSurrogate(text[end - 1]))
        --end; // a surrogate pair stays in one piece
    return end;
}

// The whole input, for a format that writes its text first: the text, then
// its characters, each in pieces, so that besides the input itself only a
// piece and the output buffer are held.
void QueryStream::AnswerWholeInput()
{
    if (!pending_.empty())
        heldPieces_.push_back(std::move(pending_));
    pending_.clear();
    for (const std::u16string &piece : heldPieces_) {
        for (std::size_t start = 0; start < piece.size() && !outputClosed_;) {
            const std::size_t end = PieceEnd(piece, start);
            format_.InputText(output_, std::u16string_view(piece).substr(start, end - start));
            AfterOutput();
            start = end;
        }
    }
    format_.BeginCharacters(output_);
    AfterOutput();
    PrepareUnitTexts();
    for (const std::u16string &piece : heldPieces_)
        AnswerCharacters(piece);
    heldPieces_.clear();
}

// The characters of a piece of a whole input: the shortcut takes what it
// can, the run the rest.
void QueryStream::AnswerCharacters(std::u16string_view input)
{
    for (std::size_t start = 0; start < input.size() && !outputClosed_;) {
        const std::size_t end = AnswerRows(input, start);
        // The run answers what the shortcut does not take, up to the next
        // unit it would, at least one character and at most about a piece.
        std::size_t stop = end;
        while (stop < input.size() && stop - end < kPieceUnits
            && (stop == end || KnownUnit(input[stop]).length == kNotARow))
            stop += CharacterLength(input, stop);
        if (stop > end) {
            pending_.assign(input, end, stop - end);
            answered_ = 0;
            runner_.Run(*this);
        }
        start = stop;
    }
    pending_.clear();
}

void QueryStream::EndInput()
{
    AnswerPending();
    if (format_.AnswersWholeInputs() && !outputClosed_)
        AnswerWholeInput();
    if (!outputClosed_)
        format_.EndInput(output_);
    inputOpen_ = false;
    AfterOutput();
}

void QueryStream::AddBad(std::uint64_t lineOffset)
{
    badInput_ = true;
    pending_.push_back(u'\uFFFD');
    if (!lineReported_) {
        lineReported_ = true;
        ReportBadLine(lineName_, lineOffset);
    }
}

void QueryStream::ReportBadLine(const std::string &name, std::uint64_t offset)
{
    // A binary file has bad bytes on nearly every line: the first few are
    // named, the rest only counted.
    ++badLines_;
    if (badLines_ <= kNamedBadLines)
        report_(name + ", byte offset " + std::to_string(offset) + ": invalid UTF-8, answered as U+FFFD");
    else if (badLines_ == kNamedBadLines + 1)
        report_("further lines with invalid UTF-8 are counted, not named");
}

void QueryStream::DecodeByte(unsigned char byte)
{
    if (!decoder_.InSequence())
        sequenceStart_ = lineOffset_;
    char32_t codePoint = 0;
    switch (decoder_.Feed(byte, codePoint)) {
    case Utf8Decoder::Result::NeedMore:
        return;
    case Utf8Decoder::Result::Character:
        AppendUtf16(pending_, codePoint);
        return;
    case Utf8Decoder::Result::Invalid:
        AddBad(lineOffset_);
        return;
    case Utf8Decoder::Result::Unfinished:
        AddBad(sequenceStart_);
        FeedByte(byte); // the byte that cut the sequence short starts afresh
        return;
    }
}

void QueryStream::FeedByte(unsigned char byte)
{
    lineStarted_ = true;
    if (pendingCarriageReturn_) {
        pendingCarriageReturn_ = false;
        if (byte == '\n') {
            EndLine(); // CR LF
            return;
        }
        pending_.push_back(u'\r'); // a CR on its own is a character of the line
    }
    if (!decoder_.InSequence() && byte == '\n') {
        EndLine();
        return;
    }
    if (!decoder_.InSequence() && byte == '\r') {
        pendingCarriageReturn_ = true;
        return;
    }
    DecodeByte(byte);
}

bool QueryStream::FeedFast(std::string_view bytes, std::size_t &i)
{
    if (pendingCarriageReturn_ || decoder_.InSequence())
        return false;
    char16_t unit = 0;
    const std::size_t length = DecodePlain(bytes, i, unit);
    if (length == 0)
        return false;
    lineStarted_ = true;
    AddUnit(unit);
    i += length;
    lineOffset_ += length;
    return true;
}

void QueryStream::PrepareUnitTexts()
{
    if (!unitTexts_.empty())
        return;
    unitTexts_.resize(0x10000);
    unitBytes_.assign(kCopyBytes, '\0');
}

// What the shortcut writes for a unit after an input's first character:
// the unit's row as the format writes it, or that it is no row of its own.
// Looked up the first time the unit comes (KnownUnit), then kept.
QueryStream::UnitText QueryStream::LearnUnit(char16_t unit)
{
    UnitText &known = unitTexts_[unit];
    const std::size_t row = index_.SingleUnitRow(unit);
    if (row == CharacterIndex::NoRow) {
        known.length = kNotARow;
        return known;
    }
    unitBytes_.resize(unitBytes_.size() - kCopyBytes); // the padding at the end
    const std::size_t start = unitBytes_.size();
    format_.MakeFollowingHitText(unitBytes_, row);
    known = { static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(unitBytes_.size() - start) };
    unitBytes_.append(kCopyBytes, '\0');
    return known;
}

// Puts a unit's text into the buffer: most texts as a block of a fixed
// size, a few moves rather than a call; the buffer has room for one block
// past kOutputBytes.
inline void QueryStream::PutUnitText(UnitText text)
{
    const char *from = unitBytes_.data() + text.start;
    if (text.length > kCopyBytes) {
        Put(std::string_view(from, text.length));
        return;
    }
    std::memcpy(buffer_.get() + buffered_, from, kCopyBytes);
    buffered_ += text.length;
    if (buffered_ >= kOutputBytes)
        WriteBuffer();
}

// The common case of a long text in one loop. For a format that answers as
// it goes, while nothing waits for the run, characters of one unit that are
// a row of their own go straight from input to output; for JSON, which
// answers whole inputs, the plain characters are decoded into pending_.
// Returns false when it took nothing.
bool QueryStream::FeedRows(std::string_view bytes, std::size_t &i)
{
    if (pendingCarriageReturn_ || decoder_.InSequence())
        return false;
    const std::size_t start = i;
    char16_t unit = 0;
    if (format_.AnswersWholeInputs()) {
        HoldPlainUnits(bytes, i);
        lineStarted_ = lineStarted_ || i != start;
    } else if (inputOpen_ && pending_.empty() && !format_.AtFirstCharacter()) {
        PrepareUnitTexts();
        for (std::size_t length = 0; i < bytes.size() && !outputClosed_; i += length) {
            length = DecodePlain(bytes, i, unit);
            const UnitText text = length == 0 ? UnitText { 0, kNotARow } : KnownUnit(unit);
            if (text.length == kNotARow)
                break;
            PutUnitText(text);
        }
    }
    lineOffset_ += i - start;
    return i != start;
}

// For JSON: decodes plain characters into pending_, up to the end of a
// piece, a block at a time (appending unit by unit costs more than decoding).
void QueryStream::HoldPlainUnits(std::string_view bytes, std::size_t &i)
{
    std::array<char16_t, 1024> block {};
    bool plain = true;
    while (plain && i < bytes.size() && pending_.size() < kPieceUnits) {
        const std::size_t room = std::min(block.size(), kPieceUnits - pending_.size());
        std::size_t decoded = 0;
        while (decoded < room && i < bytes.size()) {
            const std::size_t length = DecodePlain(bytes, i, block[decoded]);
            plain = length != 0;
            if (!plain)
                break;
            ++decoded;
            i += length;
        }
        pending_.append(block.data(), decoded);
    }
}

// The shortcut for a whole input held as UTF-16: answers the units from `i`
// on while each is a row of its own; returns where it stopped.
std::size_t QueryStream::AnswerRows(std::u16string_view text, std::size_t i)
{
    if (format_.AtFirstCharacter())
        return i;
    for (; i < text.size() && !outputClosed_; ++i) {
        const UnitText known = KnownUnit(text[i]);
        if (known.length == kNotARow)
            break;
        PutUnitText(known);
    }
    return i;
}

// A character that is a row of its own is answered at once, the way the run
// would answer it, once what came before it is answered, so that the
// shortcut (FeedRows) can take the characters after it. Everything else
// waits in pending_ for the run.
void QueryStream::AddUnit(char16_t unit)
{
    const std::size_t row = format_.AnswersWholeInputs() ? CharacterIndex::NoRow : index_.SingleUnitRow(unit);
    if (row == CharacterIndex::NoRow) {
        pending_.push_back(unit);
        return;
    }
    if (!pending_.empty() || !inputOpen_)
        AnswerPending();
    format_.Hit(output_, row);
    AfterOutput();
}

void QueryStream::Feed(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size() && !outputClosed_) {
        if (FeedRows(bytes, i))
            continue;
        if (!FeedFast(bytes, i)) {
            FeedByte(static_cast<unsigned char>(bytes[i]));
            ++i;
            ++lineOffset_;
        }
        if (pending_.size() >= kPieceUnits && !IsHighSurrogate(pending_.back()))
            EndPiece();
    }
}

void QueryStream::EndLine()
{
    EndInput();
    lineStarted_ = false;
    ++lineNumber_;
    lineName_ = "line " + std::to_string(lineNumber_);
    lineOffset_ = static_cast<std::uint64_t>(-1); // the LF itself; the next byte is offset 0
    lineReported_ = false;
}

void QueryStream::Finish()
{
    if (pendingCarriageReturn_) {
        pendingCarriageReturn_ = false;
        pending_.push_back(u'\r');
    }
    if (decoder_.Finish())
        AddBad(sequenceStart_);
    // A last line without a line break is an input; the end of the input
    // right after a line break is none.
    if (lineStarted_ || inputOpen_ || !pending_.empty())
        EndInput();
    lineStarted_ = false;
    Flush();
    if (badLines_ > kNamedBadLines)
        report_(std::to_string(badLines_) + " lines held invalid UTF-8 in all");
}

void QueryStream::AnswerQuery(std::string_view utf8, const std::string &name)
{
    bool ok = true;
    std::size_t errorOffset = 0;
    pending_ = Utf8ToUtf16(utf8, &ok, &errorOffset);
    if (!ok) {
        badInput_ = true;
        ReportBadLine(name, errorOffset);
    }
    EndInput();
}

} // namespace travennic
