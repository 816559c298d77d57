// Small text helpers shared by the lookup code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace travennic {

// The first `count` UTF-16 units of `text`, or all of it when it is shorter.
std::u16string LeftPart(std::u16string_view text, std::uint16_t count);

// ASCII upper-casing: 'a'..'z' become 'A'..'Z'; every other unit is kept,
// accented letters and CJK characters included.
char16_t AsciiUpper(char16_t unit);
void AsciiUpperInPlace(std::u16string &text);

constexpr bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Length in UTF-16 units of the character that starts at `pos`: 2 for a
// well-formed surrogate pair, otherwise 1 (a lone surrogate counts as one).
std::size_t CharacterLength(std::u16string_view text, std::size_t pos);

} // namespace travennic
