// The dictionary the programs give meanings from: CC-CEDICT's entries, and
// Unihan's definitions of the characters it has no entry of their own for,
// in the data file that ships beside the programs (glosses.dat, made by
// tools/make_glosses.py).
//
// The file is mapped and used as it lies: a look-up reads the few blocks of
// entries its headword is in, so opening it costs nothing but the checks of
// its header.
#pragma once

#include "DataFilePaths.h"
#include "MappedFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

enum class GlossSource { CcCedict, Unihan };

struct GlossSyllable {
    std::string_view text; // with tone marks, in lower case ("běi"); a sign such as "·" as it stands
    bool capitalised = false; // as a name's syllables are written ("Běi")
};

// One entry: CC-CEDICT gives each reading of a headword an entry of its own
// (还 huán "to return", hái "still").
struct GlossEntry {
    std::u32string simplified;
    std::u32string traditional;
    std::vector<GlossSyllable> syllables;
    std::vector<std::string> senses;
    GlossSource source = GlossSource::CcCedict;
    bool name = false; // a person's or a place's (its pinyin is capitalised)
    bool variant = false; // its senses only point to another headword ("variant of 們|们[men5]")

    // A syllable as the entry writes it, capitalised where it is.
    std::string WrittenSyllable(std::size_t index) const;
    // The syllables as written, separated by spaces ("Běi jīng").
    std::string Reading() const;
};

using GlossDataError = DataFileError;

class GlossData
{
public:
    static constexpr char FileName[] = "glosses.dat";

    // Where a program in `programDirectory` looks for the file.
    static std::vector<std::string> Candidates(const std::string &programDirectory);
    // Opens the file from the first of Candidates(programDirectory) where
    // there is one; when none is usable, nothing, and `error` says why.
    static std::optional<GlossData> OpenForProgram(const std::string &programDirectory, GlossDataError &error);
    // Maps the file (UTF-8 path) and checks its header, sections and text
    // tables; the entries are checked as they are read, and a damaged entry
    // ends its block's look-up.
    static std::optional<GlossData> Open(const std::string &path, GlossDataError &error);
    static std::optional<GlossData> FromBytes(std::vector<std::uint8_t> bytes, std::string &error);

    // The entries whose simplified or traditional headword is `headword`:
    // those by simplified headword first, in CC-CEDICT's order.
    std::vector<GlossEntry> Entries(std::u32string_view headword) const;

    std::size_t EntryCount() const { return entryCount_; }
    // The header's notes: sources, licence, when converted.
    std::string_view Notes() const { return notes_; }

private:
    GlossData() = default;
    bool Check(std::string &error);

    // Reads entry after entry of a block, each one's headword first, its
    // syllables and senses only when asked for.
    class Cursor;
    // The block where the entries of simplified headword `key` (UTF-8)
    // may begin.
    std::size_t FirstBlockFor(std::string_view key) const;
    std::string_view BlockFirstKey(std::size_t block) const;
    // The traditional headword of the `index`-th entry of byTraditional_.
    std::string_view TraditionalKey(std::size_t index) const;
    bool ReadEntry(std::size_t number, GlossEntry &entry) const;
    std::string_view Syllable(std::uint32_t id) const;
    std::string_view Token(std::uint32_t id) const;

    MappedFile mapped_;
    std::vector<std::uint8_t> held_;
    std::span<const std::uint8_t> bytes_;
    std::string_view notes_;
    std::size_t entryCount_ = 0;
    std::size_t blockSize_ = 0;
    std::span<const std::uint32_t> syllableOffsets_;
    std::string_view syllableText_;
    std::span<const std::uint32_t> tokenOffsets_;
    std::string_view tokenText_;
    std::span<const std::uint32_t> blockOffsets_;
    std::span<const std::uint8_t> entries_;
    std::span<const std::uint32_t> byTraditional_;
    std::span<const std::uint32_t> traditionalOffsets_;
    std::string_view traditionalText_;
};

} // namespace travennic
