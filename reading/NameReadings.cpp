#include "NameReadings.h"

#include <algorithm>
#include <span>

namespace travennic {

namespace {

// Today's reading of the whole text: each character's reading and where
// its words start.
class WholeText : public ContextReader::Receiver
{
public:
    void Decided(
        std::u32string_view, std::span<const SyllableId> decided, std::span<const std::uint8_t> wordStarts) override
    {
        readings.insert(readings.end(), decided.begin(), decided.end());
        starts.insert(starts.end(), wordStarts.begin(), wordStarts.end());
    }

    std::vector<SyllableId> readings;
    std::vector<std::uint8_t> starts;
};

// The surname the name in `name` starts with, looked up by its simplified
// form where the options give one (單 as 单): its length, 0 for none.
std::size_t FindSurname(
    const ContextReadingData &data, std::u32string_view name, const ContextOptions &options, SyllableId readings[2])
{
    const std::u32string_view start = name.substr(0, 2);
    std::u32string simplified;
    if (options.simplifier && options.simplifier->Simplify(start, simplified) && simplified.size() == start.size())
        return data.SurnameAt(simplified, readings);
    return data.SurnameAt(start, readings);
}

// True where the dictionary reads the name from `begin` to `end` as one
// word, and reads its surname as a surname: a famous name (曾参 Zēng Shēn,
// 贾平凹 Jiǎ Píngwā) is read as the dictionary has it.
bool DictionaryHasName(
    const WholeText &today, std::size_t begin, std::size_t end, const SyllableId surname[2], std::size_t surnameLength)
{
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (today.starts[i])
            return false;
    }
    return end - begin > surnameLength
        && std::equal(surname, surname + surnameLength, today.readings.begin() + static_cast<std::ptrdiff_t>(begin));
}

void ReadName(const ContextReadingData &data, std::u32string_view text, const WholeText &today, std::size_t begin,
    std::size_t end, const ContextOptions &options, NameReadings &names)
{
    names.partStarts[begin] = 1;
    SyllableId surname[2] = {};
    const std::size_t length = FindSurname(data, text.substr(begin, end - begin), options, surname);
    if (length == 0) {
        names.inSurname[begin] = 1;
        if (begin + 1 < end)
            names.partStarts[begin + 1] = 1;
        return;
    }
    for (std::size_t k = 0; k < length; ++k) {
        names.readings[begin + k] = surname[k];
        names.inSurname[begin + k] = 1;
    }
    const std::size_t given = begin + length;
    if (given == end)
        return;
    names.partStarts[given] = 1;
    if (DictionaryHasName(today, begin, end, surname, length))
        return;
    const std::vector<SyllableId> readings = ReadInContext(data, text.substr(given, end - given), options);
    std::copy(readings.begin(), readings.end(), names.readings.begin() + static_cast<std::ptrdiff_t>(given));
}

} // namespace

NameReadings ReadAsNames(const ContextReadingData &data, std::u32string_view text, ContextOptions options)
{
    WholeText today;
    ContextReader reader(data, options);
    reader.Feed(text, today);
    reader.Finish(today);
    NameReadings names;
    names.readings = today.readings;
    names.partStarts.assign(text.size(), 0);
    names.inSurname.assign(text.size(), 0);
    for (std::size_t at = 0; at < text.size();) {
        if (names.readings[at] == 0) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && names.readings[end] != 0)
            ++end;
        ReadName(data, text, today, at, end, options, names);
        at = end;
    }
    return names;
}

} // namespace travennic
