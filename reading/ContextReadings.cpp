#include "ContextReadings.h"

#include "DataFilePaths.h"
#include "DataSections.h"
#include "Pinyin.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace travennic {

static_assert(std::endian::native == std::endian::little, "the data file is read in place, little-endian");

namespace {

constexpr std::string_view kMagic = "TRVCTXRD";
constexpr std::uint32_t kFormatVersion = 3;
constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr std::uint16_t kNoCost = 0xFFFF;
// A unit's flag: the file lists the word's readings (WordReadingsAt).
constexpr std::uint16_t kOwnReadingsDiffer = 1;
// The same, as the top bit of the unit's label, where the split finds it
// without reading the flags.
constexpr std::uint16_t kListed = 0x8000;
// The rules' conditions (tools/make_context_readings.py, RULE_KINDS).
enum RuleKind : std::uint16_t {
    Always,
    AfterCharacter,
    BeforeCharacter,
    AfterClass,
    BeforeClass,
    AfterRepeated,
    AtEnd
};
// The file's sections, in order.
enum Section {
    SyllableOffsets,
    SyllableText,
    BmpIndex,
    BeyondBmpIndex,
    CharacterRecords,
    CandidateItems,
    Units,
    UnitFlags,
    ListedWordReadings,
    ReadingItems,
    AfterPatterns,
    BeforePatterns,
    BetweenPatterns,
    EvidenceItems,
    Rules,
    Surnames,
    SectionCount
};
constexpr std::size_t kBmpSize = 0x10000;
// No word costs this much (1,000 nats); a run's sum then stays far from
// overflowing.
constexpr std::uint32_t kMostCost = 1'000'000;
// The evidence for a character alone: each candidate's count is smoothed by
// this many words, and the character's own reading starts this far ahead.
constexpr double kSmoothing = 0.5;
constexpr double kOwnReadingBonus = 0.5;
// log(n + kSmoothing), from a table for the small counts nearly all are.
double SmoothedLog(std::uint32_t n)
{
    static const auto table = [] {
        std::array<double, 1024> logs {};
        for (std::size_t i = 0; i < logs.size(); ++i)
            logs[i] = std::log(static_cast<double>(i) + kSmoothing);
        return logs;
    }();
    return n < table.size() ? table[n] : std::log(static_cast<double>(n) + kSmoothing);
}

// After 一 these keep its own tone: counting (一二三) and 十.
constexpr std::u32string_view kNumerals = U"〇零一二三四五六七八九十";

template<typename Items> bool AllBelow(Items items, std::size_t limit)
{
    return std::all_of(items.begin(), items.end(), [limit](auto item) { return item < limit; });
}

class Collector : public ContextReader::Receiver
{
public:
    void Decided(std::u32string_view, std::span<const SyllableId> readings, std::span<const std::uint8_t>) override
    {
        all.insert(all.end(), readings.begin(), readings.end());
    }
    std::vector<SyllableId> all;
};

} // namespace

std::vector<std::string> ContextReadingData::Candidates(const std::string &programDirectory)
{
    return DataFileCandidates(programDirectory, FileName);
}

std::optional<ContextReadingData> ContextReadingData::OpenForProgram(
    const std::string &programDirectory, ContextDataError &error)
{
    return OpenFirstDataFile(
        Candidates(programDirectory), [](const std::string &path, ContextDataError &why) { return Open(path, why); },
        error,
        std::string("readings in context need the data file ") + FileName + ", which was not found; looked for ");
}

std::optional<ContextReadingData> ContextReadingData::Open(const std::string &path, ContextDataError &error)
{
    ContextReadingData data;
    if (!MapDataFile(data.mapped_, path, "data file for readings in context", error))
        return std::nullopt;
    data.bytes_ = data.mapped_.Bytes();
    std::string why;
    if (!data.Check(why)) {
        error = DamagedDataFile(path, "data file for readings in context", why);
        return std::nullopt;
    }
    return data;
}

std::optional<ContextReadingData> ContextReadingData::FromBytes(std::vector<std::uint8_t> bytes, std::string &error)
{
    ContextReadingData data;
    data.held_ = std::move(bytes);
    data.bytes_ = data.held_;
    if (!data.Check(error))
        return std::nullopt;
    return data;
}

bool ContextReadingData::Check(std::string &error)
{
    DataFileHeader header;
    if (!ReadDataFileHeader(
            bytes_, kMagic, kFormatVersion, 2, SectionCount, "a data file for readings in context", header, error))
        return false;
    notes_ = header.notes;
    unknownCost_ = header.counts[0];
    const std::span<const std::uint32_t> directory = header.directory;
    SectionDirectory sections(bytes_);
    std::span<const char> syllableText;
    const bool sized = sections.Take(directory, SyllableOffsets, syllableOffsets_)
        && sections.Take(directory, SyllableText, syllableText) && sections.Take(directory, BmpIndex, bmpIndex_)
        && sections.Take(directory, BeyondBmpIndex, beyondBmp_)
        && sections.Take(directory, CharacterRecords, characters_)
        && sections.Take(directory, CandidateItems, candidates_) && sections.Take(directory, Units, units_)
        && sections.Take(directory, UnitFlags, unitFlags_)
        && sections.Take(directory, ListedWordReadings, wordReadings_)
        && sections.Take(directory, ReadingItems, readings_)
        && sections.Take(directory, AfterPatterns, patterns_[After])
        && sections.Take(directory, BeforePatterns, patterns_[Before])
        && sections.Take(directory, BetweenPatterns, patterns_[Between])
        && sections.Take(directory, EvidenceItems, evidence_) && sections.Take(directory, Rules, rules_)
        && sections.Take(directory, Surnames, surnames_) && bmpIndex_.size() == kBmpSize && syllableOffsets_.size() >= 2
        && syllableOffsets_.size() <= 0x10001 && syllableOffsets_.back() == syllableText.size()
        && bytes_.size()
            == (std::size_t { directory[2 * std::size_t { Surnames }] } + directory[2 * std::size_t { Surnames } + 1]
                   + 7)
                / 8 * 8;
    if (!sized) {
        error = "its sections do not fit its size";
        return false;
    }
    syllableText_ = { syllableText.data(), syllableText.size() };
    if (syllableOffsets_[0] != 0 || !std::is_sorted(syllableOffsets_.begin(), syllableOffsets_.end())
        || !Syllable(0).empty()) {
        error = "its syllables are out of order";
        return false;
    }
    const std::size_t syllables = syllableOffsets_.size() - 1;
    tones_.assign(syllables, 0);
    for (SyllableId id = 1; id < syllables; ++id) {
        bool ok = false;
        tones_[id] = static_cast<std::uint8_t>(TableSyllable(Utf8ToUtf16(Syllable(id), &ok)).tone);
        if (!ok || tones_[id] < 1 || tones_[id] > 5) {
            error = "syllable " + std::to_string(id) + " is not pinyin";
            return false;
        }
    }
    if (unknownCost_ > kMostCost || units_.size() <= characters_.size() || unitFlags_.size() != units_.size()) {
        error = "its trie is out of shape";
        return false;
    }
    return CheckCharacters(error) && CheckRules(error) && CheckSurnames(error);
}

// The character records and their index, a few hundred kilobytes, are
// checked whole, and so are the rules. The rest of the file (10 MB) is not
// read through here: each look-up checks what it reads (an index against
// its table, a range against its section) as it goes, which costs a
// compare or two, so that opening the file costs a millisecond and touches
// none of it.
bool ContextReadingData::CheckCharacters(std::string &error) const
{
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        const Character &c = characters_[i];
        const bool indexed
            = c.codePoint < kBmpSize ? bmpIndex_[c.codePoint] == i + 1 : FindCharacter(c.codePoint) == &c;
        if (!indexed || c.own >= tones_.size() || c.firstCandidate > candidates_.size()
            || c.candidateCount > candidates_.size() - c.firstCandidate || c.firstRule > rules_.size()
            || c.ruleCount > rules_.size() - c.firstRule) {
            error = "character record " + std::to_string(i) + " is out of range";
            return false;
        }
    }
    const bool beyondInOrder = std::is_sorted(beyondBmp_.begin(), beyondBmp_.end(),
        [](const BeyondBmp &a, const BeyondBmp &b) { return a.codePoint < b.codePoint; });
    if (!AllBelow(bmpIndex_, characters_.size() + 1) || !beyondInOrder
        || !std::all_of(beyondBmp_.begin(), beyondBmp_.end(),
            [this](const BeyondBmp &b) { return b.record < characters_.size(); })) {
        error = "its index of characters is out of range";
        return false;
    }
    return true;
}

bool ContextReadingData::CheckRules(std::string &error) const
{
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        if (rules_[i].kind > AtEnd || rules_[i].reading >= tones_.size()) {
            error = "rule " + std::to_string(i) + " is out of range";
            return false;
        }
    }
    return true;
}

// Surnames are found by a binary search, so they must be in order; their
// readings are syllables of the file.
bool ContextReadingData::CheckSurnames(std::string &error) const
{
    const auto before = [](const Surname &a, const Surname &b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    };
    if (!std::is_sorted(surnames_.begin(), surnames_.end(), before)
        || std::any_of(surnames_.begin(), surnames_.end(), [this](const Surname &s) {
               return s.firstReading == 0 || s.firstReading >= tones_.size() || s.secondReading >= tones_.size()
                   || (s.second == 0) != (s.secondReading == 0);
           })) {
        error = "its surnames are out of order or out of range";
        return false;
    }
    return true;
}

std::size_t ContextReadingData::SurnameAt(std::u32string_view name, SyllableId readings[2]) const
{
    const auto find = [this](char32_t first, char32_t second) -> const Surname * {
        const auto found = std::lower_bound(surnames_.begin(), surnames_.end(), std::pair { first, second },
            [](const Surname &s, std::pair<char32_t, char32_t> wanted) {
                return s.first != wanted.first ? s.first < wanted.first : s.second < wanted.second;
            });
        return found != surnames_.end() && found->first == first && found->second == second ? &*found : nullptr;
    };
    if (name.empty())
        return 0;
    if (name.size() >= 2) {
        if (const Surname *compound = find(name[0], name[1])) {
            readings[0] = compound->firstReading;
            readings[1] = compound->secondReading;
            return 2;
        }
    }
    if (const Surname *single = find(name[0], 0)) {
        readings[0] = single->firstReading;
        return 1;
    }
    return 0;
}

std::string_view ContextReadingData::Syllable(SyllableId id) const
{
    return syllableText_.substr(syllableOffsets_[id], syllableOffsets_[id + 1] - syllableOffsets_[id]);
}

SyllableId ContextReadingData::FindSyllable(std::string_view marked) const
{
    for (std::size_t id = 1; id + 1 < syllableOffsets_.size(); ++id) {
        if (Syllable(static_cast<SyllableId>(id)) == marked)
            return static_cast<SyllableId>(id);
    }
    return 0;
}

const ContextReadingData::Character *ContextReadingData::FindCharacter(char32_t c) const
{
    if (c < kBmpSize) {
        const std::uint16_t index = bmpIndex_[c];
        return index == 0 || index > characters_.size() ? nullptr : &characters_[index - 1u];
    }
    const auto found = std::lower_bound(beyondBmp_.begin(), beyondBmp_.end(), c,
        [](const BeyondBmp &entry, char32_t wanted) { return entry.codePoint < wanted; });
    if (found == beyondBmp_.end() || found->codePoint != c || found->record >= characters_.size())
        return nullptr;
    return &characters_[found->record];
}

// One step is one unit read: the child's slot is its parent's base plus
// the character's label, and the unit there holds that label if it is the
// child.
std::uint32_t ContextReadingData::Child(std::uint32_t slot, std::uint32_t label) const
{
    const std::uint32_t child = units_[slot].base + label;
    return child < units_.size() && (units_[child].label & ~kListed) == label ? child : kNone;
}

std::span<const SyllableId> ContextReadingData::WordReadingsAt(std::uint32_t slot, std::size_t length) const
{
    const auto found = std::lower_bound(wordReadings_.begin(), wordReadings_.end(), slot,
        [](const WordReadings &entry, std::uint32_t wanted) { return entry.slot < wanted; });
    if (found == wordReadings_.end() || found->slot != slot)
        return {};
    const std::uint32_t first = found->firstItem;
    if (first > readings_.size() || length > readings_.size() - first)
        return {};
    return readings_.subspan(first, length);
}

std::uint32_t ContextReadingData::Cost(std::uint16_t cost) const
{
    return cost == kNoCost ? kNone : std::min<std::uint32_t>(cost, kMostCost);
}

std::span<const ContextReadingData::Evidence> ContextReadingData::FindPattern(
    PatternKind kind, const Character &character, std::uint32_t key) const
{
    const std::size_t first = character.firstPattern[kind];
    if (first > patterns_[kind].size() || character.patternCount[kind] > patterns_[kind].size() - first)
        return {};
    // The keys lie in the order of a binary search's visits: item k's
    // children are 2k+1 and 2k+2.
    const auto mine = patterns_[kind].subspan(first, character.patternCount[kind]);
    std::size_t k = 0;
    while (k < mine.size() && mine[k].key != key) {
        // Four levels down, the sixteen items this search may go on to lie
        // together: they are asked for now, while the levels between are
        // read.
        if (16 * k + 30 < mine.size())
            __builtin_prefetch(&mine[16 * k + 15]), __builtin_prefetch(&mine[16 * k + 23]);
        k = 2 * k + 1 + (mine[k].key < key);
    }
    if (k >= mine.size())
        return {};
    const Pattern *found = &mine[k];
    const std::size_t items = found->evidence & 0xFF, firstItem = found->evidence >> 8;
    if (firstItem > evidence_.size() || items > evidence_.size() - firstItem)
        return {};
    return evidence_.subspan(firstItem, items);
}

ContextReader::ContextReader(const ContextReadingData &data, ContextOptions options)
    : data_(data)
    , options_(options)
    , yi1_(data.FindSyllable("yī"))
    , yi2_(data.FindSyllable("yí"))
    , yi4_(data.FindSyllable("yì"))
    , bu4_(data.FindSyllable("bù"))
    , bu2_(data.FindSyllable("bú"))
{
}

void ContextReader::Feed(std::u32string_view text, Receiver &receiver)
{
    held_.append(text);
    // Everything up to the last character that is not Chinese can be
    // decided: no word reaches across it.
    std::size_t ready = held_.size();
    while (ready > 0 && data_.FindCharacter(held_[ready - 1]))
        --ready;
    if (ready > 0)
        DecideHeld(ready, receiver);
    while (held_.size() > kLongestRun)
        DecideHeld(kLongestRun, receiver);
}

void ContextReader::Finish(Receiver &receiver)
{
    if (!held_.empty())
        DecideHeld(held_.size(), receiver);
}

// Decides the first `count` characters held and hands them on.
void ContextReader::DecideHeld(std::size_t count, Receiver &receiver)
{
    readings_.assign(count, 0);
    starts_.assign(count, 1);
    records_.resize(count);
    ChooseCharactersRead(count);
    std::size_t i = 0;
    while (i < count) {
        if (!records_[i]) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < count && records_[end])
            ++end;
        DecideRun(i, end);
        i = end;
    }
    receiver.Decided(std::u32string_view(held_).substr(0, count), readings_, starts_);
    previous_ = read_[count - 1];
    held_.erase(0, count);
}

void ContextReader::ChooseCharactersRead(std::size_t count)
{
    const std::u32string_view held = std::u32string_view(held_).substr(0, count);
    read_ = held_;
    if (options_.simplifier && options_.simplifier->Simplify(held, simplified_) && simplified_.size() == count) {
        // A simplified form the data does not know leaves the character
        // as it was written.
        for (std::size_t i = 0; i < count; ++i) {
            if (simplified_[i] != held[i] && !data_.FindCharacter(simplified_[i]))
                simplified_[i] = held[i];
        }
        simplified_.append(held_, count);
        read_ = simplified_;
    }
    for (std::size_t i = 0; i < count; ++i)
        records_[i] = data_.FindCharacter(read_[i]);
}

void ContextReader::DecideRun(std::size_t begin, std::size_t end)
{
    SplitIntoWords(begin, end);
    runEnd_ = end;
    words_.clear();
    for (std::size_t at = end - begin; at > 0; at = from_[at])
        words_.push_back(
            { static_cast<std::uint32_t>(begin + from_[at]), static_cast<std::uint32_t>(begin + at), fromNode_[at] });
    std::reverse(words_.begin(), words_.end());
    // Each word gives its characters their readings: those the file lists
    // for it, else their own; a character alone is chosen for.
    const std::size_t syllables = data_.SyllableCount();
    for (std::size_t w = 0; w < words_.size(); ++w) {
        const Word &word = words_[w];
        if (word.last - word.first == 1) {
            readings_[word.first] = ChooseAlone(w);
            continue;
        }
        const bool listed = data_.units_[word.slot].label & kListed;
        const std::span<const SyllableId> readings
            = listed ? data_.WordReadingsAt(word.slot, word.last - word.first) : std::span<const SyllableId> {};
        for (std::size_t i = word.first; i < word.last; ++i) {
            const SyllableId reading = listed ? (readings.empty() ? 0 : readings[i - word.first]) : records_[i]->own;
            readings_[i] = reading < syllables ? reading : 0;
            starts_[i] = i == word.first;
        }
    }
    if (options_.toneChanges)
        ChangeTones(begin, end);
}

// The most frequent split of held_[begin, end) into the dictionary's words
// (a character that begins no word stands alone at a high cost): from_
// and fromNode_ lead back from the run's end, word by word.
void ContextReader::SplitIntoWords(std::size_t begin, std::size_t end)
{
    const std::size_t length = end - begin;
    constexpr std::uint64_t kUnreached = std::numeric_limits<std::uint64_t>::max();
    best_.assign(length + 1, kUnreached);
    from_.assign(length + 1, 0);
    fromNode_.assign(length + 1, kNone);
    best_[0] = 0;
    const auto relax = [&](std::size_t to, std::uint64_t cost, std::size_t from, std::uint32_t node) {
        if (cost < best_[to]) {
            best_[to] = cost;
            from_[to] = static_cast<std::uint32_t>(from);
            fromNode_[to] = node;
        }
    };
    const auto &units = data_.units_;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint64_t base = best_[i];
        // The first step from a few characters on, which nearly always
        // misses the cache, is asked for ahead (the one-character prefixes
        // the base comes from are few and stay in cache).
        constexpr std::size_t kAhead = 4;
        if (i + kAhead + 1 < length) {
            const std::uint32_t first = data_.Label(*records_[begin + i + kAhead]);
            const std::uint32_t step = units[first].base + data_.Label(*records_[begin + i + kAhead + 1]);
            if (step < units.size())
                __builtin_prefetch(&units[step]);
        }
        std::uint32_t slot = data_.Child(0, data_.Label(*records_[begin + i]));
        if (slot == kNone) {
            relax(i + 1, base + data_.unknownCost_, i, kNone);
            continue;
        }
        const std::uint32_t own = data_.Cost(units[slot].cost);
        relax(i + 1, base + (own == kNone ? data_.unknownCost_ : own), i, slot);
        for (std::size_t j = i + 1; j < length; ++j) {
            slot = data_.Child(slot, data_.Label(*records_[begin + j]));
            if (slot == kNone)
                break;
            const std::uint32_t cost = data_.Cost(units[slot].cost);
            if (cost != kNone)
                relax(j + 1, base + cost, i, slot);
        }
    }
}

std::uint16_t ContextReader::Classes(std::size_t word) const
{
    if (word >= words_.size() || words_[word].slot == kNone)
        return 0;
    return static_cast<std::uint16_t>(data_.unitFlags_[words_[word].slot] & ~kOwnReadingsDiffer);
}

// The classes of every word of the dictionary that starts at `at` and ends
// within the run (老师 in 老师上课, which the split may have taken whole).
std::uint16_t ContextReader::WordsFrom(std::size_t at) const
{
    std::uint16_t classes = 0;
    std::uint32_t slot = 0;
    for (std::size_t i = at; i < runEnd_; ++i) {
        slot = data_.Child(slot, data_.Label(*records_[i]));
        if (slot == kNone)
            break;
        if (data_.units_[slot].cost != kNoCost)
            classes |= data_.unitFlags_[slot];
    }
    return static_cast<std::uint16_t>(classes & ~kOwnReadingsDiffer);
}

// A word said twice (一个一个, 看看), or a doubled one (慢慢, 高高兴兴).
bool ContextReader::Repeated(std::size_t word) const
{
    const Word &w = words_[word];
    const std::u32string_view text = read_.substr(w.first, w.last - w.first);
    if (word > 0) {
        const Word &before = words_[word - 1];
        if (read_.substr(before.first, before.last - before.first) == text)
            return true;
    }
    return (text.size() == 2 && text[0] == text[1]) || (text.size() == 4 && text[0] == text[1] && text[2] == text[3]);
}

SyllableId ContextReader::ChooseAlone(std::size_t word) const
{
    const std::size_t at = words_[word].first;
    const ContextReadingData::Character &character = *records_[at];
    const std::size_t count = character.candidateCount;
    if (count <= 1) {
        const SyllableId only = count == 1 ? data_.candidates_[character.firstCandidate] : 0;
        return character.own == 0 && only < data_.SyllableCount() ? only : character.own;
    }
    const SyllableId ruled = ByRules(word, character);
    return ruled != 0 ? ruled : ByEvidence(at, character);
}

// The first of the character's rules whose condition holds, or 0.
SyllableId ContextReader::ByRules(std::size_t word, const ContextReadingData::Character &character) const
{
    const std::size_t at = words_[word].first;
    const auto label = [this](char32_t c) {
        const ContextReadingData::Character *record = data_.FindCharacter(c);
        return record ? data_.Label(*record) : 0;
    };
    for (const auto &rule : data_.rules_.subspan(character.firstRule, character.ruleCount)) {
        bool holds = false;
        switch (rule.kind) {
        case Always:
            holds = true;
            break;
        case AfterCharacter:
            holds = Before(at) && label(Before(at)) == rule.argument;
            break;
        case BeforeCharacter:
            holds = After(at) && label(After(at)) == rule.argument;
            break;
        case AfterClass:
            holds = word > 0 && (Classes(word - 1) & rule.argument);
            break;
        case BeforeClass:
            holds = WordsFrom(words_[word].last) & rule.argument;
            break;
        case AfterRepeated:
            holds = word > 0 && Repeated(word - 1);
            break;
        case AtEnd:
            holds = word + 1 == words_.size() && !data_.FindCharacter(After(at));
            break;
        default:
            break;
        }
        if (holds)
            return rule.reading;
    }
    return 0;
}

// The character's candidates scored by the words that hold it beside the
// same neighbours, relative to no evidence at all.
SyllableId ContextReader::ByEvidence(std::size_t at, const ContextReadingData::Character &character) const
{
    const std::size_t count = character.candidateCount;
    const ContextReadingData::Character *before = Before(at) ? data_.FindCharacter(Before(at)) : nullptr;
    const ContextReadingData::Character *after = After(at) ? data_.FindCharacter(After(at)) : nullptr;
    std::span<const ContextReadingData::Evidence> evidence[3];
    if (before)
        evidence[0] = data_.FindPattern(ContextReadingData::After, character, data_.Label(*before));
    if (after)
        evidence[1] = data_.FindPattern(ContextReadingData::Before, character, data_.Label(*after));
    // A word with both neighbours has each of them too.
    if (!evidence[0].empty() && !evidence[1].empty())
        evidence[2] = data_.FindPattern(
            ContextReadingData::Between, character, data_.Label(*before) << 16 | data_.Label(*after));

    // Each pattern adds log((n + smoothing) / (N + smoothing * count)) - log(1 / count)
    // for a candidate that n of its N words read so: only n differs from one
    // candidate to the next, so only that part is summed.
    SyllableId chosen = character.own;
    double best = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < count; ++k) {
        const SyllableId candidate = data_.candidates_[character.firstCandidate + k];
        if (candidate >= data_.SyllableCount())
            continue;
        double score = candidate == character.own ? kOwnReadingBonus : 0.0;
        for (const auto &items : evidence) {
            if (items.empty())
                continue;
            std::uint32_t mine = 0;
            for (const auto &item : items) {
                if (item.syllable == candidate)
                    mine = item.words;
            }
            score += SmoothedLog(mine);
        }
        if (score > best || (score == best && candidate == character.own)) {
            best = score;
            chosen = candidate;
        }
    }
    return chosen;
}

// 一 and 不 as they are said before the next syllable; 一 keeps its tone at
// the end of a word (统一), before numerals and after 第.
void ContextReader::ChangeTones(std::size_t begin, std::size_t end)
{
    const std::size_t length = end - begin;
    for (std::size_t i = 0; i + 1 < length; ++i) {
        const std::size_t at = begin + i;
        const bool endsWord = starts_[at + 1] && !starts_[at];
        const int nextTone = data_.Tone(readings_[at + 1]);
        if (endsWord || nextTone == 0)
            continue;
        if (read_[at] == U'一' && readings_[at] == yi1_ && yi2_ && yi4_) {
            if (Before(at) == U'第' || kNumerals.find(read_[at + 1]) != std::u32string_view::npos)
                continue;
            readings_[at] = nextTone >= 4 ? yi2_ : yi4_;
        } else if (read_[at] == U'不' && readings_[at] == bu4_ && bu2_ && nextTone == 4) {
            readings_[at] = bu2_;
        }
    }
}

std::vector<SyllableId> ReadInContext(const ContextReadingData &data, std::u32string_view text, ContextOptions options)
{
    ContextReader reader(data, options);
    Collector collector;
    reader.Feed(text, collector);
    reader.Finish(collector);
    return collector.all;
}

std::vector<std::string_view> SyllablesInContext(
    const ContextReadingData &data, std::u32string_view text, ContextOptions options)
{
    std::vector<std::string_view> syllables;
    for (const SyllableId id : ReadInContext(data, text, options))
        syllables.push_back(data.Syllable(id));
    return syllables;
}

} // namespace travennic
