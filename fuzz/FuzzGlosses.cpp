// The dictionary's reader on arbitrary bytes: a file it refuses says why; a
// file it accepts answers every look-up, damaged entries left out, and a
// word's gloss in context; never a crash, a read out of bounds or an
// overflow.
//
// Input: the file's bytes (the corpus starts from a small file of a few
// words).

#include "GlossesInContext.h"

#include "FuzzSupport.h"

using namespace travennic;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string error;
    const auto file = GlossData::FromBytes(std::vector<std::uint8_t>(data, data + size), error);
    if (!file) {
        fuzzing::Check(!error.empty(), "!error.empty()");
        return 0;
    }
    for (const std::u32string_view word : { U"银行", U"行", U"還", U"北京", U"乄", U"银行行长" }) {
        for (const GlossEntry &entry : file->Entries(word)) {
            fuzzing::Check(entry.simplified == word || entry.traditional == word,
                "entry.simplified == word || entry.traditional == word");
            (void)entry.Reading();
        }
    }
    const std::string_view readings[] = { "yín", "háng", "háng", "zhǎng" };
    (void)GlossInContext(*file, U"银行行长", readings).Joined();
    return 0;
}
