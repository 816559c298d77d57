// The 6,763 hanzi of GB2312, the set every everyday Chinese text is held
// to, in GB2312's order (by iconv; empty where the C library has none, as
// on Windows).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#if __has_include(<iconv.h>)
#include <iconv.h>
#endif

namespace travennic::testing {

#if __has_include(<iconv.h>)
inline std::vector<char32_t> Gb2312Characters()
{
    std::vector<char32_t> characters;
    iconv_t convert = iconv_open("UTF-32LE", "GB2312");
    // iconv_open's failure value is (iconv_t) -1.
    if (convert == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr)
        return characters;
    // The hanzi rows: lead bytes B0-F7, trail bytes A1-FE.
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            std::array<char, 2> in { static_cast<char>(lead), static_cast<char>(trail) };
            std::array<char, 4> out {};
            char *inAt = in.data();
            char *outAt = out.data();
            std::size_t inLeft = in.size();
            std::size_t outLeft = out.size();
            if (iconv(convert, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1))
                continue;
            std::uint32_t code = 0;
            std::memcpy(&code, out.data(), sizeof code);
            characters.push_back(static_cast<char32_t>(code));
        }
    }
    iconv_close(convert);
    return characters;
}
#else
inline std::vector<char32_t> Gb2312Characters()
{
    return {};
}
#endif

} // namespace travennic::testing
