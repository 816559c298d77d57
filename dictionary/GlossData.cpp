/*
 * Serves dictionary entries from one contiguous run of bytes, mapped or held in memory, which
 * Check cuts into typed sections before anything indexes them. A look-up encodes the headword as
 * UTF-8, searches the blocks' first headwords and walks a Cursor forward from there; it then
 * searches a second index, by traditional headword, whose numbers lead back into the same blocks.
 * Each stored headword reuses the start of the one before it, so a block can only be read in order
 * from its beginning. Syllables and senses are ids into shared text tables, turned into text only
 * for entries that a look-up has settled on.
 */
#include "GlossData.h"

#include "DataSections.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace travennic {

namespace {

constexpr std::string_view kMagic = "TRVGLOSS";
constexpr std::uint32_t kFormatVersion = 1;

// The values index the header's section directory, so their order is part of the file format.
// SectionCount has to stay last.
enum Section {
    SyllableOffsets,
    SyllableText,
    TokenOffsets,
    TokenText,
    BlockOffsets,
    EntryStream,
    ByTraditional,
    TraditionalOffsets,
    TraditionalText,
    SectionCount
};

// Bits of an entry's flag byte, which combine: 6 is a name that is also a variant, from CC-CEDICT
// since bit 1 is clear.
enum Flag : std::uint8_t { FromUnihan = 1, Name = 2, Variant = 4 };
// Stands where a difference's first character position would, and says that the whole traditional
// headword follows instead.
constexpr std::uint8_t kWholeTraditional = 0xFF;
constexpr std::uint32_t kSenseSeparator = '/';

// The lengths of a UTF-8 sequence by its lead byte's top bits (0 where it
// cannot lead one).
std::size_t SequenceLength(std::uint8_t lead)
{
    // A lead of 0xE5 gives 3. Continuation bytes, 0x80 to 0xBF, pass every test and end as 0 in
    // the last line.
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0)
        return lead < 0xF8 ? 4 : 0;
    if (lead >= 0xE0)
        return 3;
    return lead >= 0xC0 ? 2 : 0;
}

std::u32string Utf32Of(std::string_view utf8)
{
    std::u32string out;
    AppendUtf32(out, Utf8ToUtf16(utf8));
    return out;
}

// A table of n texts has n + 1 offsets, text i lying between offsets i and i + 1. With these
// conditions met no slice leaves the text and no length goes below zero: 0, 3, 3, 7 over 7 bytes
// is three texts, the second empty.
bool SortedOffsets(std::span<const std::uint32_t> offsets, std::size_t textSize)
{
    return !offsets.empty() && offsets.front() == 0 && offsets.back() == textSize
        && std::is_sorted(offsets.begin(), offsets.end());
}

// A name's syllable written with its first letter in capitals; the tone
// marks the vowels a, e and o may carry keep theirs (ā → Ā).
std::string Capitalised(std::string_view syllable)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kMarked { { { "ā", "Ā" },
        { "á", "Á" }, { "ǎ", "Ǎ" }, { "à", "À" }, { "ē", "Ē" }, { "é", "É" }, { "ě", "Ě" }, { "è", "È" }, { "ō", "Ō" },
        { "ó", "Ó" }, { "ǒ", "Ǒ" }, { "ò", "Ò" }, { "ḿ", "Ḿ" }, { "ń", "Ń" }, { "ň", "Ň" } } };
    std::string out(syllable);
    // Plain ASCII letters are one byte and changed in place ("běi" to "Běi"). The marked letters
    // take several bytes, so below they are matched as prefixes and replaced whole ("ān" to "Ān");
    // a sign such as "·" matches neither and comes back as it was.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') {
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
        return out;
    }
    for (const auto &[lower, upper] : kMarked) {
        if (syllable.starts_with(lower))
            return std::string(upper) + std::string(syllable.substr(lower.size()));
    }
    return out;
}

} // namespace

// The index must be below syllables.size(); it is not checked here.
std::string GlossEntry::WrittenSyllable(std::size_t index) const
{
    const GlossSyllable &syllable = syllables[index];
    return syllable.capitalised ? Capitalised(syllable.text) : std::string(syllable.text);
}

std::string GlossEntry::Reading() const
{
    std::string out;
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        if (i)
            out += ' ';
        out += WrittenSyllable(i);
    }
    return out;
}

// One block's entries in turn. Every read is checked against the block's
// end; a damaged entry stops the cursor, as if the block ended there.
class GlossData::Cursor
{
public:
    Cursor(const GlossData &data, std::size_t block)
        : data_(data)
    {
        // For a block past the last, all positions stay 0 and the first Next returns false. The
        // minimum cuts the last block short: with 100 entries at 64 a block, block 1 runs from
        // number 64 up to, not including, 100.
        if (block + 1 < data.blockOffsets_.size()) {
            at_ = data.blockOffsets_[block];
            end_ = data.blockOffsets_[block + 1];
            number_ = block * data.blockSize_;
            last_ = std::min(number_ + data.blockSize_, data.entryCount_);
        }
    }

    // Reads the next entry's headword and where its other parts lie; false
    // at the block's end or at damage.
    bool Next()
    {
        // number_ already names the block's first entry before anything is read, so the first call
        // must not advance it.
        if (started_)
            ++number_;
        started_ = true;
        if (number_ >= last_ || at_ >= end_)
            return false;
        std::uint8_t shared = 0, added = 0, difference = 0, count = 0;
        // The lengths count bytes, so a shared prefix may end inside a character: 丰 (E4 B8 B0)
        // after 中 (E4 B8 AD) shares 2 bytes and adds 1. The test against key_.size() keeps resize
        // from padding the key with zero bytes, and forces a block's first entry to share nothing.
        if (!Byte(shared) || !Byte(added) || shared > key_.size() || !Skip(added, keyAdded_))
            return Fail();
        key_.resize(shared);
        key_ += keyAdded_;
        if (!Byte(difference) || !Skip(difference, difference_) || !Byte(flags_) || !Byte(count))
            return Fail();
        // The syllables are checked and skipped here, read by Fill alone.
        syllablesAt_ = at_;
        syllableCount_ = count;
        for (std::uint8_t i = 0; i < count; ++i) {
            std::uint32_t value = 0;
            // The low bit is the capital flag and the rest the syllable's id, so 7 is syllable 3,
            // capitalised. An id needs the offset after it too, hence the + 1.
            if (!Varint(value) || (value >> 1) + 1 >= data_.syllableOffsets_.size())
                return Fail();
        }
        // The senses are taken as one slice by their byte length, which lets Next reach the
        // following entry without decoding a token.
        std::uint32_t senseBytes = 0;
        if (!Varint(senseBytes) || !Skip(senseBytes, senses_))
            return Fail();
        return true;
    }

    std::size_t Number() const { return number_; }
    const std::string &Key() const { return key_; }

    // The traditional headword in UTF-8; false where its difference is
    // damaged.
    bool Traditional(std::string &out) const
    {
        // No difference means that both headwords are written alike.
        if (difference_.empty()) {
            out = key_;
            return true;
        }
        if (static_cast<std::uint8_t>(difference_[0]) == kWholeTraditional) {
            out = difference_.substr(1);
            return true;
        }
        std::u32string characters = Utf32Of(key_);
        // The rest is a list of pairs, a position counted in characters and the UTF-8 character to
        // put there. For 头发, the pairs 0 頭 and 1 髮 give 頭髮, i going 0, 4, 8. The length is checked
        // before the character is cut out, so a pair broken off at the end is refused.
        for (std::size_t i = 0; i < difference_.size();) {
            const std::size_t position = static_cast<std::uint8_t>(difference_[i]);
            const std::size_t length
                = i + 1 < difference_.size() ? SequenceLength(static_cast<std::uint8_t>(difference_[i + 1])) : 0;
            if (position >= characters.size() || length == 0 || i + 1 + length > difference_.size())
                return false;
            const std::u32string replaced = Utf32Of(difference_.substr(i + 1, length));
            if (replaced.size() != 1)
                return false;
            characters[position] = replaced[0];
            i += 1 + length;
        }
        out.clear();
        AppendUtf8(out, characters);
        return true;
    }

    // Describes the entry that Next has just read, so it may be called only after Next returned
    // true. On false the entry may be half filled and callers drop it. The syllables' texts are
    // views into the data's bytes, so a filled entry must not outlive them.
    bool Fill(GlossEntry &entry) const
    {
        std::string traditional;
        if (!Traditional(traditional))
            return false;
        entry.simplified = Utf32Of(key_);
        entry.traditional = Utf32Of(traditional);
        entry.source = flags_ & FromUnihan ? GlossSource::Unihan : GlossSource::CcCedict;
        entry.name = (flags_ & Name) != 0;
        entry.variant = (flags_ & Variant) != 0;
        entry.syllables.clear();
        const std::string_view syllables(
            reinterpret_cast<const char *>(data_.entries_.data()) + syllablesAt_, end_ - syllablesAt_);
        std::size_t at = 0;
        for (std::uint8_t i = 0; i < syllableCount_; ++i) {
            std::uint32_t value = 0;
            VarintIn(syllables, at, value); // checked by Next
            entry.syllables.push_back({ data_.Syllable(value >> 1), (value & 1) != 0 });
        }
        return Senses(entry.senses);
    }

private:
    bool Senses(std::vector<std::string> &senses) const
    {
        // Starts with one empty sense for tokens to be added to, so an entry without sense bytes
        // yields a single empty string, not an empty list.
        senses.assign(1, std::string());
        std::size_t at = 0;
        while (at < senses_.size()) {
            std::uint32_t value = 0;
            if (!VarintIn(senses_, at, value) || (value >> 1) + 1 >= data_.tokenOffsets_.size())
                return false;
            const std::string_view token = data_.Token(value >> 1);
            // Only a token that is exactly the separator opens a new sense; a slash within a
            // longer token is kept as text.
            if (token.size() == 1 && static_cast<unsigned char>(token[0]) == kSenseSeparator)
                senses.emplace_back();
            else
                senses.back() += token;
            // The low bit asks for a space after the token, so "to" with it set and then "return"
            // make "to return".
            if (value & 1)
                senses.back() += ' ';
        }
        return true;
    }

    // Seven bits a byte, lowest first, the top bit saying that more follow: AC 02 is 44 + (2 << 7)
    // = 300. False when the bytes run out or a fifth byte still asks for another; `at` has moved
    // by then.
    static bool VarintIn(std::string_view bytes, std::size_t &at, std::uint32_t &value)
    {
        value = 0;
        for (int shift = 0; shift < 35 && at < bytes.size(); shift += 7) {
            const auto byte = static_cast<std::uint8_t>(bytes[at++]);
            value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }
    bool Varint(std::uint32_t &value)
    {
        std::size_t at = 0;
        const std::string_view rest = Rest();
        if (!VarintIn(rest, at, value))
            return false;
        // The block position moves only once the whole number has been read.
        at_ += at;
        return true;
    }
    bool Byte(std::uint8_t &value)
    {
        if (at_ >= end_)
            return false;
        value = data_.entries_[at_++];
        return true;
    }
    bool Skip(std::size_t count, std::string_view &taken)
    {
        // Compares with what is left instead of adding to at_, so a huge count cannot wrap round;
        // at_ never passes end_, which keeps the subtraction sound.
        if (count > end_ - at_)
            return false;
        taken = Rest().substr(0, count);
        at_ += count;
        return true;
    }
    std::string_view Rest() const
    {
        return { reinterpret_cast<const char *>(data_.entries_.data()) + at_, end_ - at_ };
    }
    // Brings both bounds to their end, so later calls of Next also return false, although they
    // still count number_ up.
    bool Fail()
    {
        at_ = end_;
        number_ = last_;
        return false;
    }

    const GlossData &data_;
    std::size_t at_ = 0, end_ = 0;
    std::size_t number_ = 0, last_ = 0;
    bool started_ = false;
    // Owned, unlike the views below, because a headword is pieced together from several entries
    // and lies nowhere whole.
    std::string key_;
    std::string_view keyAdded_, difference_, senses_;
    std::uint8_t flags_ = 0;
    std::size_t syllablesAt_ = 0;
    std::uint8_t syllableCount_ = 0;
};

std::vector<std::string> GlossData::Candidates(const std::string &programDirectory)
{
    return DataFileCandidates(programDirectory, FileName);
}

std::optional<GlossData> GlossData::OpenForProgram(const std::string &programDirectory, GlossDataError &error)
{
    return OpenFirstDataFile(
        Candidates(programDirectory), [](const std::string &path, GlossDataError &why) { return Open(path, why); },
        error, std::string("meanings need the dictionary ") + FileName + ", which was not found; looked for ");
}

std::optional<GlossData> GlossData::Open(const std::string &path, GlossDataError &error)
{
    GlossData data;
    if (!MapDataFile(data.mapped_, path, "dictionary", error))
        return std::nullopt;
    data.bytes_ = data.mapped_.Bytes();
    std::string why;
    if (!data.Check(why)) {
        error = DamagedDataFile(path, "dictionary", why);
        return std::nullopt;
    }
    return data;
}

std::optional<GlossData> GlossData::FromBytes(std::vector<std::uint8_t> bytes, std::string &error)
{
    GlossData data;
    // The bytes are held first and the span taken from there. Moving a vector keeps its buffer, so
    // the spans and views that Check sets still hold when the object is moved into the result.
    data.held_ = std::move(bytes);
    data.bytes_ = data.held_;
    if (!data.Check(error))
        return std::nullopt;
    return data;
}

// Has to succeed before any look-up: Syllable, Token, TraditionalKey and the block searches index
// the sections without checks of their own.
bool GlossData::Check(std::string &error)
{
    DataFileHeader header;
    if (!ReadDataFileHeader(
            bytes_, kMagic, kFormatVersion, 3, SectionCount, "a dictionary of this program", header, error))
        return false;
    notes_ = header.notes;
    entryCount_ = header.counts[0];
    blockSize_ = header.counts[1];
    const std::span<const std::uint32_t> directory = header.directory;
    SectionDirectory sections(bytes_);
    std::span<const char> syllableText, tokenText, traditionalText;
    if (!sections.Take(directory, SyllableOffsets, syllableOffsets_)
        || !sections.Take(directory, SyllableText, syllableText)
        || !sections.Take(directory, TokenOffsets, tokenOffsets_) || !sections.Take(directory, TokenText, tokenText)
        || !sections.Take(directory, BlockOffsets, blockOffsets_) || !sections.Take(directory, EntryStream, entries_)
        || !sections.Take(directory, ByTraditional, byTraditional_)
        || !sections.Take(directory, TraditionalOffsets, traditionalOffsets_)
        || !sections.Take(directory, TraditionalText, traditionalText)) {
        error = "its sections do not fit its size";
        return false;
    }
    syllableText_ = { syllableText.data(), syllableText.size() };
    tokenText_ = { tokenText.data(), tokenText.size() };
    traditionalText_ = { traditionalText.data(), traditionalText.size() };
    // The last condition gives each number in the traditional index exactly one text, so one index
    // serves both tables.
    if (!SortedOffsets(syllableOffsets_, syllableText_.size()) || !SortedOffsets(tokenOffsets_, tokenText_.size())
        || !SortedOffsets(blockOffsets_, entries_.size())
        || !SortedOffsets(traditionalOffsets_, traditionalText_.size())
        || traditionalOffsets_.size() != byTraditional_.size() + 1) {
        error = "its tables are out of order";
        return false;
    }
    // Rounds up: 100 entries at 64 a block need (100 + 63) / 64 = 2 blocks, thus 3 offsets. The
    // test for zero comes first to guard the division, and SortedOffsets has already ruled out an
    // empty table, so size() - 1 cannot wrap.
    if (blockSize_ == 0 || (entryCount_ + blockSize_ - 1) / blockSize_ != blockOffsets_.size() - 1) {
        error = "its blocks do not hold its entries";
        return false;
    }
    // With each number below the entry count, ReadEntry's division names a block that exists.
    if (!std::all_of(byTraditional_.begin(), byTraditional_.end(),
            [this](std::uint32_t number) { return number < entryCount_; })) {
        error = "its index of traditional headwords is out of range";
        return false;
    }
    return true;
}

// The id must have passed the range check in Cursor::Next.
std::string_view GlossData::Syllable(std::uint32_t id) const
{
    return syllableText_.substr(syllableOffsets_[id], syllableOffsets_[id + 1] - syllableOffsets_[id]);
}

// The id must have passed the range check in Cursor::Senses.
std::string_view GlossData::Token(std::uint32_t id) const
{
    return tokenText_.substr(tokenOffsets_[id], tokenOffsets_[id + 1] - tokenOffsets_[id]);
}

std::size_t GlossData::FirstBlockFor(std::string_view key) const
{
    // The first block whose first headword is not below the key; the key's
    // entries may begin at the end of the block before it.
    std::size_t low = 0, high = blockOffsets_.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        // Compares bytes, and for UTF-8 byte order is code point order.
        if (BlockFirstKey(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    // With blocks starting at A, C, C, F and the key C, low ends at 1 and block 0 is returned, as
    // its tail may already hold entries for C. A key above all the first headwords gives the last
    // block.
    return low > 0 ? low - 1 : 0;
}

std::string_view GlossData::BlockFirstKey(std::size_t block) const
{
    // A block's first entry shares nothing with one before it: its
    // headword is the bytes it adds. A damaged one reads as empty.
    const std::size_t at = blockOffsets_[block], end = blockOffsets_[block + 1];
    // The bytes 0, 3, E4 B8 AD read as 中. The size test comes first since the other two read the
    // entry's first two bytes.
    if (end - at < 2 || entries_[at] != 0 || entries_[at + 1] > end - at - 2)
        return {};
    return { reinterpret_cast<const char *>(entries_.data()) + at + 2, entries_[at + 1] };
}

std::string_view GlossData::TraditionalKey(std::size_t index) const
{
    return traditionalText_.substr(
        traditionalOffsets_[index], traditionalOffsets_[index + 1] - traditionalOffsets_[index]);
}

// With 64 entries a block, number 130 lies in block 2, which starts at 128, and the third Next
// reaches it. Damage earlier in the block makes this false, as the entries after it cannot be
// reached.
bool GlossData::ReadEntry(std::size_t number, GlossEntry &entry) const
{
    Cursor cursor(*this, number / blockSize_);
    while (cursor.Next()) {
        if (cursor.Number() == number)
            return cursor.Fill(entry);
    }
    return false;
}

std::vector<GlossEntry> GlossData::Entries(std::u32string_view headword) const
{
    std::vector<GlossEntry> entries;
    if (headword.empty())
        return entries;
    std::string key;
    AppendUtf8(key, headword);
    // Those by simplified headword, read in one pass from the block where
    // they may begin, across blocks while they go on.
    bool beyond = false;
    // Damage ends only its own block's cursor; the walk goes on with the next block.
    for (std::size_t block = FirstBlockFor(key); block + 1 < blockOffsets_.size() && !beyond; ++block) {
        Cursor cursor(*this, block);
        while (cursor.Next()) {
            // Expected at first, because the walk may start a block early.
            if (cursor.Key() < key)
                continue;
            if (cursor.Key() != key) {
                // Headwords are in order, so a greater one ends the search; break leaves only the
                // inner loop, and the flag stops the outer one.
                beyond = true;
                break;
            }
            GlossEntry entry;
            if (cursor.Fill(entry))
                entries.push_back(std::move(entry));
        }
    }
    // Then those whose traditional headword it is, where that differs.
    std::size_t low = 0, high = byTraditional_.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (TraditionalKey(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    for (; low < byTraditional_.size() && TraditionalKey(low) == key; ++low) {
        GlossEntry entry;
        // The entry's own headword is compared again, so an index number that leads to some other
        // entry adds nothing.
        if (ReadEntry(byTraditional_[low], entry) && entry.traditional == headword)
            entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace travennic
