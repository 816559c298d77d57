#include "Zhuyin.h"

#include <algorithm>
#include <array>

namespace travennic {

namespace {

struct Initial {
    std::u16string_view pinyin;
    char16_t zhuyin;
};

// Two-letter initials first, so that zh is not read as z and h.
constexpr std::array<Initial, 21> kInitials { {
    { u"zh", u'ㄓ' },
    { u"ch", u'ㄔ' },
    { u"sh", u'ㄕ' },
    { u"b", u'ㄅ' },
    { u"p", u'ㄆ' },
    { u"m", u'ㄇ' },
    { u"f", u'ㄈ' },
    { u"d", u'ㄉ' },
    { u"t", u'ㄊ' },
    { u"n", u'ㄋ' },
    { u"l", u'ㄌ' },
    { u"g", u'ㄍ' },
    { u"k", u'ㄎ' },
    { u"h", u'ㄏ' },
    { u"j", u'ㄐ' },
    { u"q", u'ㄑ' },
    { u"x", u'ㄒ' },
    { u"r", u'ㄖ' },
    { u"z", u'ㄗ' },
    { u"c", u'ㄘ' },
    { u"s", u'ㄙ' },
} };

// A final in zhuyin, as pinyin spells it after an initial and as a
// syllable of its own (where y and w stand for the medial).
struct Final {
    std::u16string_view zhuyin;
    std::u16string_view afterInitial;
    std::u16string_view alone;
};

constexpr std::array<Final, 38> kFinals { {
    { u"ㄚ", u"a", u"a" },
    { u"ㄛ", u"o", u"o" },
    { u"ㄜ", u"e", u"e" },
    { u"ㄝ", u"ê", u"ê" },
    { u"ㄞ", u"ai", u"ai" },
    { u"ㄟ", u"ei", u"ei" },
    { u"ㄠ", u"ao", u"ao" },
    { u"ㄡ", u"ou", u"ou" },
    { u"ㄢ", u"an", u"an" },
    { u"ㄣ", u"en", u"en" },
    { u"ㄤ", u"ang", u"ang" },
    { u"ㄥ", u"eng", u"eng" },
    { u"ㄦ", u"er", u"er" },
    { u"ㄧ", u"i", u"yi" },
    { u"ㄧㄚ", u"ia", u"ya" },
    { u"ㄧㄛ", u"io", u"yo" },
    { u"ㄧㄝ", u"ie", u"ye" },
    { u"ㄧㄞ", u"iai", u"yai" },
    { u"ㄧㄠ", u"iao", u"yao" },
    { u"ㄧㄡ", u"iu", u"you" },
    { u"ㄧㄢ", u"ian", u"yan" },
    { u"ㄧㄣ", u"in", u"yin" },
    { u"ㄧㄤ", u"iang", u"yang" },
    { u"ㄧㄥ", u"ing", u"ying" },
    { u"ㄨ", u"u", u"wu" },
    { u"ㄨㄚ", u"ua", u"wa" },
    { u"ㄨㄛ", u"uo", u"wo" },
    { u"ㄨㄞ", u"uai", u"wai" },
    { u"ㄨㄟ", u"ui", u"wei" },
    { u"ㄨㄢ", u"uan", u"wan" },
    { u"ㄨㄣ", u"un", u"wen" },
    { u"ㄨㄤ", u"uang", u"wang" },
    { u"ㄨㄥ", u"ong", u"weng" },
    { u"ㄩ", u"ü", u"yu" },
    { u"ㄩㄝ", u"üe", u"yue" },
    { u"ㄩㄢ", u"üan", u"yuan" },
    { u"ㄩㄣ", u"ün", u"yun" },
    { u"ㄩㄥ", u"iong", u"yong" },
} };

// Syllables outside the initial-and-final scheme: the syllabic nasals and
// the erhua r, which is written as the ㄦ it stands for.
struct Whole {
    std::u16string_view pinyin;
    std::u16string_view zhuyin;
};

constexpr std::array<Whole, 6> kWholes { {
    { u"m", u"ㄇ" },
    { u"n", u"ㄋ" },
    { u"ng", u"ㄫ" },
    { u"hm", u"ㄏㄇ" },
    { u"hng", u"ㄏㄫ" },
    { u"r", u"ㄦ" },
} };

// The initials whose syllable with -i is written with the initial alone.
bool StandsAlone(char16_t initial)
{
    return std::u16string_view(u"ㄓㄔㄕㄖㄗㄘㄙ").find(initial) != std::u16string_view::npos;
}

bool IsPalatal(char16_t initial)
{
    return initial == u'ㄐ' || initial == u'ㄑ' || initial == u'ㄒ';
}

// After j, q and x, pinyin writes ü as u (ju, jue, juan, jun).
std::u16string UmlautSpelled(std::u16string_view final, bool palatal)
{
    std::u16string spelled(final);
    if (palatal && !spelled.empty() && spelled[0] == u'u')
        spelled[0] = u'ü';
    return spelled;
}

std::u16string_view ToneMark(int tone)
{
    switch (tone) {
    case 2:
        return u"ˊ";
    case 3:
        return u"ˇ";
    case 4:
        return u"ˋ";
    default:
        return {};
    }
}

// The zhuyin of the letters alone, without the tone; empty when they are
// not a syllable.
std::u16string ZhuyinLetters(std::u16string_view letters)
{
    for (const Whole &whole : kWholes) {
        if (whole.pinyin == letters)
            return std::u16string(whole.zhuyin);
    }
    for (const Initial &initial : kInitials) {
        if (!letters.starts_with(initial.pinyin) || letters.size() == initial.pinyin.size())
            continue;
        const std::u16string_view rest = letters.substr(initial.pinyin.size());
        if (rest == u"i" && StandsAlone(initial.zhuyin))
            return { initial.zhuyin };
        const std::u16string spelled = UmlautSpelled(rest, IsPalatal(initial.zhuyin));
        for (const Final &final : kFinals) {
            if (final.afterInitial == spelled)
                return initial.zhuyin + std::u16string(final.zhuyin);
        }
        return {};
    }
    for (const Final &final : kFinals) {
        if (final.alone == letters)
            return std::u16string(final.zhuyin);
    }
    return {};
}

// The pinyin letters of a zhuyin syllable without its tone.
std::optional<std::u16string> PinyinLetters(std::u16string_view zhuyin)
{
    for (const Whole &whole : kWholes) {
        // ㄦ alone is the syllable er; the erhua r is only written as it.
        if (whole.zhuyin == zhuyin && whole.pinyin != u"r")
            return std::u16string(whole.pinyin);
    }
    if (zhuyin.empty())
        return std::nullopt;
    const auto initial = std::find_if(
        kInitials.begin(), kInitials.end(), [&](const Initial &candidate) { return candidate.zhuyin == zhuyin[0]; });
    if (initial == kInitials.end()) {
        for (const Final &final : kFinals) {
            if (final.zhuyin == zhuyin)
                return std::u16string(final.alone);
        }
        return std::nullopt;
    }
    const std::u16string_view rest = zhuyin.substr(1);
    if (rest.empty())
        return StandsAlone(initial->zhuyin) ? std::optional(std::u16string(initial->pinyin) + u'i') : std::nullopt;
    for (const Final &final : kFinals) {
        if (final.zhuyin != rest)
            continue;
        std::u16string spelled(final.afterInitial);
        if (IsPalatal(initial->zhuyin) && spelled[0] == u'ü')
            spelled[0] = u'u';
        return std::u16string(initial->pinyin) + spelled;
    }
    return std::nullopt;
}

bool IsZhuyinLetter(char16_t unit)
{
    return (unit >= u'ㄅ' && unit <= u'ㄯ') || (unit >= u'ㆠ' && unit <= u'ㆿ');
}

} // namespace

std::u16string ZhuyinSyllable(const Syllable &syllable)
{
    std::u16string letters = ZhuyinLetters(syllable.letters);
    if (letters.empty())
        return {};
    // The erhua r is a suffix, not a syllable of its own: ㄦ, without the
    // neutral tone's dot.
    if (syllable.tone == 5 && syllable.letters != u"r")
        return u"˙" + letters;
    return letters.append(ToneMark(syllable.tone));
}

std::optional<Syllable> ParseZhuyinSyllable(std::u16string_view zhuyin)
{
    int tone = 1;
    if (zhuyin.starts_with(u'˙')) {
        tone = 5;
        zhuyin.remove_prefix(1);
    } else if (!zhuyin.empty()) {
        static constexpr std::u16string_view kMarks = u"ˉˊˇˋ";
        const std::size_t mark = kMarks.find(zhuyin.back());
        if (mark != std::u16string_view::npos) {
            tone = static_cast<int>(mark) + 1;
            zhuyin.remove_suffix(1);
        }
    }
    std::optional<std::u16string> letters = PinyinLetters(zhuyin);
    if (!letters)
        return std::nullopt;
    return Syllable { std::move(*letters), tone };
}

bool LooksLikeZhuyin(std::u16string_view text)
{
    return !text.empty() && (IsZhuyinLetter(text[0]) || text[0] == u'˙');
}

} // namespace travennic
