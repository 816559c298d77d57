// Readings in context: which of a character's readings applies where it
// stands in a text (银行 háng, 行走 xíng), from the data file that ships
// beside the programs (context-readings.dat, made by
// tools/make_context_readings.py from two word lists).
//
// Each run of characters is split into the words of the file's dictionary,
// the split whose words are together the most frequent (Viterbi over the
// words' costs), and each word gives its characters their readings. A
// character the split leaves standing alone takes the reading the words
// around it argue for: how many of the dictionary's words read it which way
// after the same character, before the same character, and between the
// same two, on top of its own, most common reading.
//
// Readings are numbers into the file's list of syllables, written with tone
// marks as the character table writes them; 0 is "no reading" (a character
// that is not Chinese, or that the file does not know).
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

using SyllableId = std::uint16_t;

using ContextDataError = DataFileError;

class ContextReadingData
{
public:
    static constexpr char FileName[] = "context-readings.dat";

    // Where a program in `programDirectory` looks for the file: beside it,
    // then in ../share/travennic.
    static std::vector<std::string> Candidates(const std::string &programDirectory);

    // Opens the file from the first of Candidates(programDirectory) where
    // there is one. When none is usable, nothing, and `error` says why:
    // missing (naming every place looked in) or damaged.
    static std::optional<ContextReadingData> OpenForProgram(
        const std::string &programDirectory, ContextDataError &error);

    // Maps the file (UTF-8 path) and checks its header, its sections'
    // sizes, its syllables and its character records; every other index
    // and range is checked where it is read. On failure, nothing, and
    // `error` says why.
    static std::optional<ContextReadingData> Open(const std::string &path, ContextDataError &error);
    // The same for bytes in memory; `error` does not name a file.
    static std::optional<ContextReadingData> FromBytes(std::vector<std::uint8_t> bytes, std::string &error);

    // A syllable in UTF-8 with tone marks ("háng"); empty for 0.
    std::string_view Syllable(SyllableId id) const;
    // The number of a syllable written with tone marks, or 0.
    SyllableId FindSyllable(std::string_view marked) const;
    std::size_t SyllableCount() const { return tones_.size(); }
    // 1 to 4, or 5 for the neutral tone; 0 for syllable 0.
    int Tone(SyllableId id) const { return tones_[id]; }
    // The header's notes: sources, licence, how and when converted.
    std::string_view Notes() const { return notes_; }

    // The surname `name` starts with, two characters (a compound surname,
    // 欧阳) before one (单): its length, 0 where it starts with none the
    // file knows, and how each of its characters reads as a surname
    // (单 shàn, 尉迟 yù chí) in `readings`. Simplified characters only.
    std::size_t SurnameAt(std::u32string_view name, SyllableId readings[2]) const;

private:
    friend class ContextReader;

    // A character, its record numbered by its label in the trie (the
    // record's index + 1).
    // Where its patterns lie are part of it, so that choosing a reading
    // for a character alone reads one record.
    struct Character {
        std::uint32_t codePoint;
        SyllableId own; // its own, most common reading
        std::uint8_t candidateCount;
        std::uint8_t ruleCount;
        std::uint16_t firstCandidate;
        std::uint16_t firstRule;
        std::uint32_t firstPattern[3]; // of each PatternKind
        std::uint16_t patternCount[3];
        std::uint16_t unused;
    };
    // A slot of the double array that holds the trie of the words: from
    // the prefix in slot s, a character with label l leads to slot
    // base(s) + l, if the unit there has label l (no two prefixes with
    // children share a base, so the label tells whose child it is).
    struct Unit {
        std::uint32_t base;
        std::uint16_t label; // 0 for a free slot; kListed set where the word's readings are listed
        std::uint16_t cost; // of the word that ends here, or 0xFFFF
    };
    // The readings of a word that its characters' own readings do not give.
    struct WordReadings {
        std::uint32_t slot;
        std::uint32_t firstItem;
    };
    // Words that hold a character beside a neighbour (or two): the
    // neighbours' labels, and where the counts of their readings lie.
    struct Pattern {
        std::uint32_t key;
        std::uint32_t evidence; // first item << 8 | items
    };
    struct Evidence {
        SyllableId syllable;
        std::uint16_t words;
    };
    // How a character standing alone reads, by the words around it.
    struct Rule {
        std::uint16_t kind;
        SyllableId reading;
        std::uint32_t argument; // classes, or a character's label
    };
    struct Surname {
        std::uint32_t first;
        std::uint32_t second; // 0 for a surname of one character
        SyllableId firstReading;
        SyllableId secondReading;
    };
    struct BeyondBmp {
        std::uint32_t codePoint;
        std::uint32_t record;
    };
    enum PatternKind { After, Before, Between, PatternKinds };
    static_assert(
        sizeof(Character) == 32 && sizeof(Unit) == 8 && sizeof(Surname) == 12, "records as the file lays them out");

    ContextReadingData() = default;
    bool Check(std::string &error);
    bool CheckCharacters(std::string &error) const;
    bool CheckRules(std::string &error) const;
    bool CheckSurnames(std::string &error) const;

    // The character record of `c`, or nothing for a character the file
    // does not know.
    const Character *FindCharacter(char32_t c) const;
    std::uint32_t Label(const Character &character) const
    {
        return static_cast<std::uint32_t>(&character - characters_.data()) + 1;
    }
    // The slot reached from `slot` by the character labelled `label`, or
    // kNoSlot.
    std::uint32_t Child(std::uint32_t slot, std::uint32_t label) const;
    // The evidence of a pattern of `character`, found among its own.
    std::span<const Evidence> FindPattern(PatternKind kind, const Character &character, std::uint32_t key) const;
    // The readings the file lists for the word in `slot`, `length`
    // characters long; empty where it lists none (or says otherwise).
    std::span<const SyllableId> WordReadingsAt(std::uint32_t slot, std::size_t length) const;
    // A cost as summed: none stays none, and no cost is larger than any
    // word's may be.
    std::uint32_t Cost(std::uint16_t cost) const;

    MappedFile mapped_;
    std::vector<std::uint8_t> held_;
    std::span<const std::uint8_t> bytes_;
    std::string_view notes_;

    std::span<const std::uint32_t> syllableOffsets_;
    std::string_view syllableText_;
    std::vector<std::uint8_t> tones_;
    std::span<const std::uint16_t> bmpIndex_;
    std::span<const BeyondBmp> beyondBmp_;
    std::span<const Character> characters_;
    std::span<const SyllableId> candidates_;
    std::span<const Unit> units_;
    std::span<const std::uint16_t> unitFlags_; // kOwnReadingsDiffer, and the word's classes
    std::span<const WordReadings> wordReadings_; // by slot
    std::span<const SyllableId> readings_;
    std::span<const Pattern> patterns_[PatternKinds];
    std::span<const Evidence> evidence_;
    std::span<const Rule> rules_;
    std::span<const Surname> surnames_;
    std::uint32_t unknownCost_ = 0;
};

// Gives, for a stretch of text, the characters whose readings are to be
// looked up in its place, one for one: traditional text read as its
// simplified form, which the dictionary knows best.
class RunSimplifier
{
public:
    virtual ~RunSimplifier() = default;
    // False where `run` is read as it is; else `simplified` holds as many
    // characters as `run`.
    virtual bool Simplify(std::u32string_view run, std::u32string &simplified) const = 0;
};

struct ContextOptions {
    // 一 and 不 as they are said before other syllables (一个 yí, 一起 yì,
    // 不是 bú), rather than with their own tones.
    bool toneChanges = false;
    // Where set, what is read in place of the text (the receiver still gets
    // the text's own characters). Must outlive the reader.
    const RunSimplifier *simplifier = nullptr;
};

// Decides the readings of a text given in pieces of any size, in linear
// time and in memory bounded by the longest run of characters it must see
// whole (kLongestRun).
class ContextReader
{
public:
    // Receives the text back in order, with each character's reading and 1
    // where a word begins (each character that is not part of a longer word
    // begins one of its own).
    class Receiver
    {
    public:
        virtual ~Receiver() = default;
        virtual void Decided(std::u32string_view characters, std::span<const SyllableId> readings,
            std::span<const std::uint8_t> wordStarts)
            = 0;
    };

    // A run of Chinese characters longer than this, with no other character
    // in it, is split here whatever its words.
    static constexpr std::size_t kLongestRun = 4096;

    ContextReader(const ContextReadingData &data, ContextOptions options = {});

    void Feed(std::u32string_view text, Receiver &receiver);
    // The end of the text: decides what is still held.
    void Finish(Receiver &receiver);

private:
    void DecideHeld(std::size_t count, Receiver &receiver);
    void DecideRun(std::size_t begin, std::size_t end);
    void SplitIntoWords(std::size_t begin, std::size_t end);
    // The reading of the character at held_[words_[word].first], which
    // stands alone: by its rules, else by the evidence of its neighbours.
    SyllableId ChooseAlone(std::size_t word) const;
    SyllableId ByRules(std::size_t word, const ContextReadingData::Character &character) const;
    SyllableId ByEvidence(std::size_t at, const ContextReadingData::Character &character) const;
    // The classes of words_[word] (flags of its unit), 0 for none.
    std::uint16_t Classes(std::size_t word) const;
    std::uint16_t WordsFrom(std::size_t at) const;
    bool Repeated(std::size_t word) const;
    void ChangeTones(std::size_t begin, std::size_t end);
    // The characters read, which are held_'s own or their simplified forms.
    void ChooseCharactersRead(std::size_t count);
    char32_t Before(std::size_t at) const { return at > 0 ? read_[at - 1] : previous_; }
    char32_t After(std::size_t at) const { return at + 1 < read_.size() ? read_[at + 1] : 0; }

    const ContextReadingData &data_;
    ContextOptions options_;
    std::u32string held_; // characters not yet decided
    std::u32string_view read_; // held_, or simplified_ where the simplifier gave one
    std::u32string simplified_;
    char32_t previous_ = 0; // the last character decided, as read
    std::vector<const ContextReadingData::Character *> records_; // of the characters being decided
    std::vector<SyllableId> readings_; // and their readings
    std::vector<std::uint8_t> starts_; // and where their words start
    // The split of the run being decided: the cheapest way to each
    // position, where the last word before it starts, and the trie node of
    // that word.
    std::vector<std::uint64_t> best_;
    std::vector<std::uint32_t> from_;
    std::vector<std::uint32_t> fromNode_;
    // The words of that split, in order.
    struct Word {
        std::uint32_t first, last, slot;
    };
    std::vector<Word> words_;
    std::size_t runEnd_ = 0;
    // The syllables the tone changes of 一 and 不 turn into one another.
    SyllableId yi1_, yi2_, yi4_, bu4_, bu2_;
};

// The readings of a whole text, one per code point.
std::vector<SyllableId> ReadInContext(
    const ContextReadingData &data, std::u32string_view text, ContextOptions options = {});

// The same as syllables with tone marks ("háng"; empty for none), which
// live as long as `data`.
std::vector<std::string_view> SyllablesInContext(
    const ContextReadingData &data, std::u32string_view text, ContextOptions options = {});

} // namespace travennic
