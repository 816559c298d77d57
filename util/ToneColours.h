// The colour schemes that show a syllable's tone by its colour, as
// learners' dictionaries do: one colour for each of the four tones and one
// for the neutral tone, written as HTML writes colours.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace travennic {

enum class ToneColourScheme { None, Pleco, Hanping, Standard };

struct ToneColours {
    ToneColourScheme scheme;
    std::string_view name; // as options and settings name it
    std::string_view title; // as the window's menu shows it
    std::array<std::string_view, 5> colours; // tones 1 to 4, then the neutral tone
};

inline constexpr ToneColours kToneColourSchemes[] = {
    { ToneColourScheme::None, "none", "无", {} },
    { ToneColourScheme::Pleco, "pleco", "Pleco", { "#E30000", "#02B31C", "#1510F0", "#8900BF", "#777777" } },
    { ToneColourScheme::Hanping, "hanping", "Hanping", { "#64B4FF", "#30B030", "#F08000", "#D00020", "#A0A0A0" } },
    { ToneColourScheme::Standard, "standard", "红橙绿蓝", { "#EE363E", "#F47C36", "#73BB4F", "#649CD3", "#A0A0A0" } },
};

inline const ToneColours &ToneColoursOf(ToneColourScheme scheme)
{
    return kToneColourSchemes[static_cast<int>(scheme)];
}

// The scheme an option or a setting names (in any case), or nothing.
inline std::optional<ToneColourScheme> ParseToneColourScheme(std::string_view name)
{
    for (const ToneColours &scheme : kToneColourSchemes) {
        if (std::equal(name.begin(), name.end(), scheme.name.begin(), scheme.name.end(),
                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return scheme.scheme;
    }
    return std::nullopt;
}

// The colour of tone 1 to 5 (5 the neutral tone) in `scheme`; empty for
// ToneColourScheme::None or a tone out of range. All of this is inline, for
// the practice sheet's module, which links no code of the core.
inline std::string_view ToneColour(ToneColourScheme scheme, int tone)
{
    if (scheme == ToneColourScheme::None || tone < 1 || tone > 5)
        return {};
    return ToneColoursOf(scheme).colours[static_cast<std::size_t>(tone - 1)];
}

// The tone a letter of pinyin marks (ā 1, á 2, ǎ 3, à 4, ǖ…ǜ too), or 0.
inline int ToneMarkedBy(char32_t letter)
{
    constexpr std::u32string_view kMarked[] = { U"āōēīūǖ", U"áóéíúǘ", U"ǎǒěǐǔǚ", U"àòèìùǜ" };
    for (int tone = 1; tone <= 4; ++tone) {
        if (kMarked[tone - 1].find(letter) != std::u32string_view::npos)
            return tone;
    }
    return 0;
}

} // namespace travennic
