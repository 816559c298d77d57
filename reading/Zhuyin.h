// Zhuyin (注音符号, bopomofo), the phonetic script Taiwan's schools teach
// before pinyin, written from and read back into pinyin syllables.
//
// A syllable is written initial, medial and final (中 ㄓㄨㄥ), the tone mark
// after it (ˊ ˇ ˋ; the first tone has none) and the neutral tone's ˙ before
// it (˙ㄉㄜ). zhi chi shi ri zi ci si are their initial alone (ㄓ), ü after
// j q x y is ㄩ (jun ㄐㄩㄣ), the erhua r is ㄦ, and the syllabic nasals m, n
// and ng are ㄇ, ㄋ and ㄫ (hm ㄏㄇ, hng ㄏㄫ).
#pragma once

#include "Pinyin.h"

#include <optional>
#include <string>
#include <string_view>

namespace travennic {

// `syllable` in zhuyin; empty when its letters are not a pinyin syllable.
std::u16string ZhuyinSyllable(const Syllable &syllable);

// A syllable written in zhuyin, with or without its tone mark (none is the
// first tone; ˉ is taken for it too). Nothing when it is not zhuyin of a
// pinyin syllable.
std::optional<Syllable> ParseZhuyinSyllable(std::u16string_view zhuyin);

// True when `text` begins with a zhuyin letter or the neutral tone's dot,
// so that it is to be read as zhuyin rather than pinyin.
bool LooksLikeZhuyin(std::u16string_view text);

} // namespace travennic
