// LookupCharacter on arbitrary UTF-16: the answer is the row whose key is the
// cleaned query (the last such row), or the miss line built by the rule.

#include "FuzzSupport.h"

#include <map>

using namespace travennic;

namespace {

// Every query a row answers to, by the rule: the row's first eight units,
// upper-cased, begin with a quotation mark, the query and a quotation mark.
// The last row for a query wins.
const std::map<std::u16string, std::size_t> &RowsByKey()
{
    static const std::map<std::u16string, std::size_t> rows = [] {
        std::map<std::u16string, std::size_t> byKey;
        const CharacterTable &table = CharacterTable::BuiltIn();
        for (std::size_t i = 0; i < table.Count(); ++i) {
            std::u16string window = LeftPart(table.Row(i), 8);
            AsciiUpperInPlace(window);
            if (window.empty() || window[0] != u'"')
                continue;
            for (std::size_t close = window.find(u'"', 1); close != std::u16string::npos;
                 close = window.find(u'"', close + 1))
                byKey[window.substr(1, close - 1)] = i;
        }
        return byKey;
    }();
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::u16string query = fuzzing::Units(data, size);
    const std::u16string line = LookupCharacter(query);
    const std::u16string cleaned = CleanQuery(query);

    fuzzing::Check(!fuzzing::HasLoneSurrogate(line), "no lone surrogate in a line");
    const auto found = RowsByKey().find(cleaned);
    if (found != RowsByKey().end() && !cleaned.empty()) {
        fuzzing::Check(line == CharacterTable::BuiltIn().Row(found->second), "a key gets the last row with that key");
    } else {
        fuzzing::Check(line == MissLine(cleaned), "anything else gets its miss line");
        fuzzing::Check(line.size() == cleaned.size() + 5, "a miss line is the cleaned query and five spaces");
        for (const char16_t unit : line)
            fuzzing::Check(unit != u'\n' && unit != u'\r' && unit != u'\u2028' && unit != u'\u2029',
                "a miss line holds no line break");
    }
    return 0;
}
