/*
 * Works on single UTF-16 units; only CharacterLength looks at pairs, so LeftPart can cut one in
 * half.
 */
#include "Unit_Zelvor_Function.h"

namespace travennic {

std::u16string LeftPart(std::u16string_view text, std::uint16_t count)
{
    return std::u16string(text.substr(0, count));
}

char16_t AsciiUpper(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
}

void AsciiUpperInPlace(std::u16string &text)
{
    for (char16_t &unit : text)
        unit = AsciiUpper(unit);
}

std::size_t CharacterLength(std::u16string_view text, std::size_t pos)
{
    // The bound is tested first, so a high surrogate in last place counts as 1.
    if (pos + 1 < text.size() && IsHighSurrogate(text[pos]) && IsLowSurrogate(text[pos + 1]))
        return 2;
    return 1;
}

} // namespace travennic
