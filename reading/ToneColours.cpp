/*
 * Maps a scheme's name to its enumerator, and a scheme and tone to a colour from
 * kToneColourSchemes. The tone numbering agrees with Pinyin.h, 5 being neutral.
 */
#include "ToneColours.h"

#include "Pinyin.h"

#include <algorithm>
#include <cctype>

namespace travennic {

std::optional<ToneColourScheme> ParseToneColourScheme(std::string_view name)
{
    for (const ToneColours &scheme : kToneColourSchemes) {
        // Only the given name is lowered, so names in kToneColourSchemes must be lower case. Both
        // ends are passed, so a mere prefix such as "ple" does not match.
        if (std::equal(name.begin(), name.end(), scheme.name.begin(), scheme.name.end(),
                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return scheme.scheme;
    }
    return std::nullopt;
}

std::string_view ToneColour(ToneColourScheme scheme, int tone)
{
    // None has no colours, and the range check keeps tone - 1 within the five entries: tone 5
    // reads index 4.
    if (scheme == ToneColourScheme::None || tone < 1 || tone > 5)
        return {};
    return ToneColoursOf(scheme).colours[static_cast<std::size_t>(tone - 1)];
}

int ToneOfShownSyllable(std::u16string_view syllable)
{
    // Zhuyin: the tone's mark after the syllable, the neutral tone's before
    // it, none for the first tone.
    static constexpr std::u16string_view kZhuyinMarks = u"ˉˊˇˋ˙";
    const bool zhuyin = !syllable.empty() && syllable[0] >= 0x3100 && syllable[0] <= 0x312F;
    if (zhuyin || (!syllable.empty() && syllable[0] == u'˙')) {
        if (syllable[0] == u'˙')
            return 5;
        const std::size_t mark = kZhuyinMarks.find(syllable.back());
        return mark == std::u16string_view::npos || mark == 0 ? 1 : static_cast<int>(mark) + 1;
    }
    if (!syllable.empty() && syllable.back() >= u'1' && syllable.back() <= u'5')
        return syllable.back() - u'0';
    const int tone = TableSyllable(syllable).tone;
    return tone >= 1 && tone <= 5 ? tone : 5;
}

} // namespace travennic
