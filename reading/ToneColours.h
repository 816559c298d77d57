// The colour schemes that show a syllable's tone by its colour, as
// learners' dictionaries do: one colour for each of the four tones and one
// for the neutral tone, written as HTML writes colours.
#pragma once

#include <array>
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
std::optional<ToneColourScheme> ParseToneColourScheme(std::string_view name);

// The colour of tone 1 to 5 (5 the neutral tone) in `scheme`; empty for
// ToneColourScheme::None or a tone out of range.
std::string_view ToneColour(ToneColourScheme scheme, int tone);

// The tone of a syllable as a line shows it, with tone marks, tone numbers
// or zhuyin's marks: 1 to 4, or 5 for the neutral tone.
int ToneOfShownSyllable(std::u16string_view syllable);

} // namespace travennic
