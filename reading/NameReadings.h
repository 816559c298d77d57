// Text read as people's names: each run of Chinese characters is a name,
// its surname read as a surname (单 Shàn, 曾 Zēng, 尉迟 Yùchí) and its given
// name read in context on its own, where today's reading of the whole text
// would take the surname for part of a word (曾经纬 would be céngjīng wěi).
//
// A name starts with a compound surname (复姓) where the data file knows
// one, else with a surname of one character. A name whose first character
// the file knows no surname reading of reads as the whole text does; its
// first character is still taken for its surname.
#pragma once

#include "ContextReadings.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace travennic {

struct NameReadings {
    std::vector<SyllableId> readings; // one per code point, 0 for none
    std::vector<std::uint8_t> partStarts; // 1 where a surname or a given name begins
    std::vector<std::uint8_t> inSurname; // 1 for each character of a surname
};

NameReadings ReadAsNames(const ContextReadingData &data, std::u32string_view text, ContextOptions options = {});

} // namespace travennic
