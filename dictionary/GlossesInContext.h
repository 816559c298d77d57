// What a word means where it stands in a text: of its entries, those whose
// reading is the one it is read with there (还书 huán "to return", 还没 hái
// "still"), and a text's vocabulary, each word of its split once with its
// reading and gloss in context.
#pragma once

#include "ContextReadings.h"
#include "GlossData.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

enum class GlossMatch {
    Reading, // entries with the reading in context
    Closest, // none had it; those nearest to it (the neutral tone, 一 and 不's tone changes)
    AnyReading, // a character none of whose entries is near its reading: all of them
    Parts, // a word with no entry near its reading: the words of the dictionary it is made of, or its characters
    None, // nothing in the dictionary
};

struct WordGloss {
    std::u32string word;
    GlossMatch match = GlossMatch::None;
    bool inDictionary = false; // the word is a headword of its own
    // The entries chosen, everyday senses before variants' and names'.
    std::vector<GlossEntry> entries;
    // GlossMatch::Parts: the longest headwords it is made of, from the
    // left, each glossed in context (银行行长: 银行 and 行长); a character
    // where none begins.
    std::vector<WordGloss> parts;
    // Where each part begins within the word.
    std::vector<std::size_t> partStarts;

    // The gloss of the character at `at` of the word: the part it is in,
    // else the word's own.
    const WordGloss &At(std::size_t at) const;

    // The senses in order, at most `most` of them, joined by "; "; each
    // part's as "银行: bank; …", separated by " | ".
    std::string Joined(std::size_t most = SIZE_MAX) const;
};

// The gloss of `word` read as `readings` (one a character, with tone marks
// as the data for readings in context writes them; empty for none).
// Traditional text keeps its own headwords: `readAs`, where given, is the
// simplified form the word was read as, looked up where the word itself is
// not a headword.
WordGloss GlossInContext(const GlossData &data, std::u32string_view word, std::span<const std::string_view> readings,
    std::u32string_view readAs = {});

// A word of a text's split that holds Chinese characters: where it stands
// (in code points) and how its characters are read there.
struct WordInContext {
    std::size_t begin = 0;
    std::size_t length = 0;
    std::vector<SyllableId> readings;
};

// The words of `text` as the reader splits it, in order.
std::vector<WordInContext> WordsInContext(
    const ContextReadingData &context, std::u32string_view text, ContextOptions options = {});

// The gloss of `word`, one of WordsInContext(…, text, …); `simplifier`
// as the reader was given it.
WordGloss GlossOfWord(const GlossData &data, const ContextReadingData &context, std::u32string_view text,
    const WordInContext &word, const RunSimplifier *simplifier = nullptr);

// Collects a text's vocabulary as a ContextReader decides it: every word of
// the split that holds a Chinese character, once for each reading it is read
// with, in the order first met, with how often it occurs.
class VocabularyCollector : public ContextReader::Receiver
{
public:
    struct Word {
        std::u32string text;
        std::u32string readAs; // as it was read (its simplified form), where that differs
        std::vector<SyllableId> readings;
        std::size_t count = 0;
        std::uint64_t hash = 0; // of the text and its readings, as the collector finds words by
    };

    // With `simplifier`, as the reader was given it, so that each word is
    // also known by the form it was read as.
    explicit VocabularyCollector(const RunSimplifier *simplifier = nullptr)
        : simplifier_(simplifier)
    {
    }

    void Decided(std::u32string_view characters, std::span<const SyllableId> readings,
        std::span<const std::uint8_t> wordStarts) override;
    // The text has ended (after the reader's Finish): the last word counts.
    void Finish();

    const std::vector<Word> &Words() const { return words_; }

private:
    void CloseWord();

    const RunSimplifier *simplifier_;
    std::u32string text_;
    std::vector<SyllableId> readings_;
    std::vector<Word> words_;
    // Open addressing over words_ by the hash of a word and its readings:
    // each slot its place in words_ + 1, or 0. A text of millions of words
    // has tens of thousands of different ones; this finds each in a probe
    // or two, without making a key.
    std::vector<std::uint32_t> slots_;
    std::size_t FindOrAdd(std::uint64_t hash);
};

} // namespace travennic
