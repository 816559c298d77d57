// Shared by the fuzz targets: turning bytes into UTF-16 and the expected
// answer for a text, computed the plain way.
#pragma once

#include "CharacterLookup.h"
#include "Unit_Zelvor_Function.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzing {

// Pairs of bytes, little-endian, as UTF-16 units: any unit can appear.
inline std::u16string Units(const std::uint8_t *data, std::size_t size)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

inline bool HasLoneSurrogate(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (travennic::CharacterLength(text, i) == 2)
            ++i;
        else if (travennic::IsHighSurrogate(text[i]) || travennic::IsLowSurrogate(text[i]))
            return true;
    }
    return false;
}

// The lines a run over `text` must give: one per character, a lone
// surrogate standing as U+FFFD.
inline std::vector<std::u16string> ExpectedLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = travennic::CharacterLength(text, i);
        std::u16string character(text.substr(i, length));
        if (length == 1 && (travennic::IsHighSurrogate(character[0]) || travennic::IsLowSurrogate(character[0])))
            character = u"\uFFFD";
        lines.push_back(travennic::LookupCharacter(character));
        i += length;
    }
    return lines;
}

[[noreturn]] inline void Fail(const char *what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char *what)
{
    if (!holds)
        Fail(what);
}

} // namespace fuzzing
