/*
 * Answers a unit's first request by making its text through the index and format, then storing it
 * so that later requests need only its span.
 */
#include "CharacterAnswers.h"

#include "OutputBuffer.h"
#include "Unit_Zelvor_Function.h"

namespace travennic {

CharacterAnswers::CharacterAnswers(const CharacterIndex &index, ResultFormat format)
    : index_(index)
    , format_(format)
    , bytes_(OutputBuffer::kPaddedBytes, '\0')
{
}

void CharacterAnswers::Make(std::string &out, std::u16string_view character, bool first)
{
    if (!first)
        out += format_.Separator();
    std::size_t row = CharacterIndex::NoRow;
    const std::u16string_view line = index_.Line(character, missScratch_, row);
    if (row == CharacterIndex::NoRow)
        format_.Miss(out, character, line);
    else
        format_.Hit(out, row);
}

CharacterAnswers::Span CharacterAnswers::Learn(char16_t unit)
{
    // Unit 0x4E2D, for example, has slot 0x2D of page 0x4E.
    std::unique_ptr<Span[]> &page = pages_[unit / kPageUnits];
    if (!page)
        page = std::make_unique<Span[]>(kPageUnits);
    Span &span = page[unit % kPageUnits];
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
        // Being nonzero, this mark keeps ForUnit from coming here again for the unit.
        span.length = kNotKept;
        return span;
    }
    // The padding makes way so that texts stay adjacent, the first starting at 0. Growth may move
    // the string: spans stay valid, earlier Bytes() pointers may not.
    bytes_.resize(bytes_.size() - OutputBuffer::kPaddedBytes);
    const std::size_t start = bytes_.size();
    Make(bytes_, std::u16string_view(&unit, 1), false);
    span = { static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(bytes_.size() - start) };
    bytes_.append(OutputBuffer::kPaddedBytes, '\0');
    return span;
}

} // namespace travennic
