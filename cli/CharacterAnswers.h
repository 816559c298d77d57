// What the query tool writes for each character: the format's text for the
// row the character matches, or for its miss line, by the window's own rule
// (CharacterIndex::Line). A long text meets the same few thousand characters
// again and again, so the text of each character of one unit is made once
// and kept; the texts lie end to end in one string, so that the characters a
// text uses share cache lines.
#pragma once

#include "CharacterLookup.h"
#include "ResultFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace travennic {

class CharacterAnswers
{
public:
    // Where a unit's text lies in Bytes(), with the format's separator in
    // front (the text of a character that follows another).
    struct Span {
        std::uint32_t start = 0;
        std::uint32_t length = 0; // 0: not made yet
    };
    // The length of a unit's span when no text is kept for it: the unit is
    // half of a surrogate pair, or a lone surrogate.
    static constexpr std::uint32_t kNotKept = static_cast<std::uint32_t>(-1);

    CharacterAnswers(const CharacterIndex &index, ResultFormat format);

    Span ForUnit(char16_t unit)
    {
        if (const Span *page = pages_[unit / kPageUnits].get()) {
            const Span known = page[unit % kPageUnits];
            if (known.length != 0)
                return known;
        }
        return Learn(unit);
    }
    // The kept texts; OutputBuffer::kPaddedBytes can be read past each.
    const char *Bytes() const { return bytes_.data(); }

    // Appends the text for any character, made anew; `first` leaves the
    // separator out.
    void Make(std::string &out, std::u16string_view character, bool first);

private:
    // The spans by unit, in pages made when a unit of theirs first comes:
    // a text uses few of them, and a stream that answers a few characters
    // should not pay for all.
    static constexpr std::size_t kPageUnits = 256;

    Span Learn(char16_t unit);

    const CharacterIndex &index_;
    ResultFormat format_;
    std::array<std::unique_ptr<Span[]>, 0x10000 / kPageUnits> pages_;
    std::string bytes_; // the texts end to end, then the padding
    std::u16string missScratch_;
};

} // namespace travennic
