#include "ContextReadings.h"

#include "DataFilePaths.h"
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

constexpr char kMagic[] = "TRVCTXRD";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::uint32_t kNone = 0xFFFFFFFF;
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

// Takes the file's sections in order, each checked against its end.
class SectionReader
{
public:
    explicit SectionReader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    {
    }

    template<typename T> bool Take(std::size_t count, std::span<const T> &out)
    {
        if (count > (bytes_.size() - at_) / sizeof(T))
            return false;
        out = { reinterpret_cast<const T *>(bytes_.data() + at_), count };
        at_ += count * sizeof(T);
        return true;
    }

    bool Align()
    {
        const std::size_t padded = (at_ + 7) / 8 * 8;
        if (padded > bytes_.size())
            return false;
        at_ = padded;
        return true;
    }

    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

bool PowerOfTwo(std::size_t n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

template<typename Items> bool AllBelow(Items items, std::size_t limit)
{
    return std::all_of(items.begin(), items.end(), [limit](auto item) { return item < limit; });
}

// A step's slot, and its two bits in the filter of steps, as
// tools/make_context_readings.py hashes them.
constexpr std::size_t kHotSlots = std::size_t { 1 } << 18;
constexpr int kFilterBits = 23;
constexpr std::size_t kFilterBytes = std::size_t { 1 } << (kFilterBits - 3);
constexpr std::uint64_t kFilterMask = (std::uint64_t { 1 } << kFilterBits) - 1;
std::uint64_t TransitionHash(std::uint32_t node, char32_t c)
{
    std::uint64_t h = (node * 0x9E3779B97F4A7C15ull) ^ (c * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

// The step from `node` by `c` in a table of steps (a power of two of slots,
// at least one free), or nullptr.
template<typename Step>
const Step *FindStep(std::span<const Step> steps, std::uint64_t hash, std::uint32_t node, char32_t c)
{
    const std::size_t mask = steps.size() - 1;
    std::size_t slot = hash & mask;
    for (std::size_t probes = 0; probes < steps.size(); ++probes, slot = (slot + 1) & mask) {
        const Step &step = steps[slot];
        if (step.parent == node && step.codePoint == c)
            return &step;
        if (step.parent == kNone)
            return nullptr;
    }
    return nullptr; // a damaged table without a free slot
}

std::uint64_t PatternKey(std::initializer_list<char32_t> characters)
{
    std::uint64_t key = 0;
    for (const char32_t c : characters)
        key = key << 21 | c;
    return key;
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
    std::string looked;
    for (const std::string &path : Candidates(programDirectory)) {
        auto data = Open(path, error);
        if (data || !error.missing)
            return data;
        looked += (looked.empty() ? "" : ", ") + path;
    }
    error = { true,
        std::string("readings in context need the data file ") + FileName + ", which was not found; looked for "
            + looked };
    return std::nullopt;
}

std::optional<ContextReadingData> ContextReadingData::Open(const std::string &path, ContextDataError &error)
{
    ContextReadingData data;
    std::string why;
    switch (data.mapped_.Map(path, why)) {
    case MappedFile::Outcome::Missing:
        error = { true, "there is no data file for readings in context at " + path };
        return std::nullopt;
    case MappedFile::Outcome::Failed:
        error = { false, "cannot read the data file for readings in context " + path + ": " + why };
        return std::nullopt;
    case MappedFile::Outcome::Mapped:
        break;
    }
    data.bytes_ = data.mapped_.Bytes();
    if (!data.Check(why)) {
        error = { false, "the data file for readings in context " + path + " is damaged: " + why };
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
    SectionReader reader(bytes_);
    std::span<const char> magic;
    std::span<const std::uint32_t> head;
    if (!reader.Take(kMagicSize, magic) || std::memcmp(magic.data(), kMagic, kMagicSize) != 0
        || !reader.Take(2, head)) {
        error = "it does not start as a data file for readings in context";
        return false;
    }
    if (head[0] != kFormatVersion) {
        error = "it is of format " + std::to_string(head[0]) + ", this program reads format "
            + std::to_string(kFormatVersion);
        return false;
    }
    std::span<const char> notes;
    std::span<const std::uint32_t> counts;
    if (!reader.Take(head[1], notes) || !reader.Align() || !reader.Take(11, counts)) {
        error = "its header is cut short";
        return false;
    }
    notes_ = { notes.data(), notes.size() };
    const std::uint32_t syllables = counts[0], characters = counts[1], nodes = counts[2], transitions = counts[3],
                        readings = counts[4], candidates = counts[5], evidence = counts[9];
    unknownCost_ = counts[10];
    std::span<const char> syllableText;
    std::span<const std::uint16_t> bmp;
    const auto takePatterns = [&](PatternKind kind, std::size_t count) {
        return reader.Take(count, patternKeys_[kind]) && reader.Take(count, patternEvidence_[kind]);
    };
    const bool sized = syllables >= 1 && syllables <= 0x10000 && reader.Align()
        && reader.Take(std::size_t { syllables } + 1, syllableOffsets_)
        && reader.Take(syllableOffsets_.back(), syllableText) && reader.Align() && reader.Take(kBmpSize, bmp)
        && reader.Align() && reader.Take(characters, characters_) && reader.Take(nodes, nodes_)
        && reader.Take(readings, readings_) && reader.Align() && reader.Take(candidates, candidates_) && reader.Align()
        && takePatterns(After, counts[6]) && takePatterns(Before, counts[7]) && takePatterns(Between, counts[8])
        && reader.Take(evidence, evidence_) && reader.Align() && reader.Take(characters, patternRanges_)
        && transitions > kHotSlots && reader.Take(kHotSlots, hotSteps_) && reader.Take(transitions - kHotSlots, steps_)
        && reader.Take(kFilterBytes, stepFilter_) && reader.AtEnd();
    if (!sized) {
        error = "its sections do not fit its size";
        return false;
    }
    syllableText_ = { syllableText.data(), syllableText.size() };
    bmpIndex_ = bmp;
    if (syllableOffsets_[0] != 0 || !std::is_sorted(syllableOffsets_.begin(), syllableOffsets_.end())
        || !Syllable(0).empty()) {
        error = "its syllables are out of order";
        return false;
    }
    tones_.assign(syllables, 0);
    for (SyllableId id = 1; id < syllables; ++id) {
        bool ok = false;
        tones_[id] = static_cast<std::uint8_t>(TableSyllable(Utf8ToUtf16(Syllable(id), &ok)).tone);
        if (!ok || tones_[id] < 1 || tones_[id] > 5) {
            error = "syllable " + std::to_string(id) + " is not pinyin";
            return false;
        }
    }
    if (unknownCost_ > kMostCost || nodes_.empty() || !PowerOfTwo(hotSteps_.size()) || !PowerOfTwo(steps_.size())) {
        error = "its trie is out of shape";
        return false;
    }
    return CheckCharacters(error);
}

// The character records and their index, a few hundred kilobytes, are
// checked whole. The rest of the file (30 MB) is not read through here:
// each look-up checks what it reads (an index against its table, a range
// against its section) as it goes, which costs a compare or two, so that
// opening the file costs a millisecond and touches none of it.
bool ContextReadingData::CheckCharacters(std::string &error) const
{
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        const Character &c = characters_[i];
        const bool inOrder = i == 0 || characters_[i - 1].codePoint < c.codePoint;
        const bool indexed = c.codePoint >= kBmpSize || bmpIndex_[c.codePoint] == i + 1;
        if (!inOrder || !indexed || c.own >= tones_.size() || c.firstCandidate > candidates_.size()
            || c.candidateCount > candidates_.size() - c.firstCandidate) {
            error = "character record " + std::to_string(i) + " is out of range";
            return false;
        }
    }
    if (!AllBelow(bmpIndex_, characters_.size() + 1)) {
        error = "its index of characters is out of range";
        return false;
    }
    return true;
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
    const auto found = std::lower_bound(characters_.begin(), characters_.end(), c,
        [](const Character &record, char32_t wanted) { return record.codePoint < wanted; });
    return found != characters_.end() && found->codePoint == c ? &*found : nullptr;
}

// Each step is found where its hash points, or a few slots after: a
// look-up reads one or two cache lines, and the steps' costs come with them.
const ContextReadingData::Step *ContextReadingData::Child(std::uint32_t node, char32_t c) const
{
    const std::uint64_t hash = TransitionHash(node, c);
    const std::uint64_t bit1 = hash >> 41 & kFilterMask;
    const std::uint64_t bit2 = hash >> 18 & kFilterMask;
    if (!(stepFilter_[bit1 >> 3] >> (bit1 & 7) & 1) || !(stepFilter_[bit2 >> 3] >> (bit2 & 7) & 1))
        return nullptr; // most steps that are not there end here, in a small table that stays in cache
    const Step *step = FindStep(hotSteps_, hash, node, c);
    if (!step)
        step = FindStep(steps_, hash, node, c);
    return step && step->child < nodes_.size() ? step : nullptr;
}

std::span<const SyllableId> ContextReadingData::WordReadings(std::uint32_t node, std::size_t length) const
{
    const std::uint32_t first = nodes_[node].firstReading;
    if (first > readings_.size() || length > readings_.size() - first)
        return {};
    return readings_.subspan(first, length);
}

std::uint32_t ContextReadingData::Cost(std::uint32_t cost)
{
    return cost == kNone ? kNone : std::min(cost, kMostCost);
}

std::span<const ContextReadingData::Evidence> ContextReadingData::FindPattern(
    PatternKind kind, const Character &character, std::uint64_t key) const
{
    const PatternRanges &ranges = patternRanges_[static_cast<std::size_t>(&character - characters_.data())];
    const std::size_t first = ranges.first[kind];
    if (first > patternKeys_[kind].size() || ranges.count[kind] > patternKeys_[kind].size() - first)
        return {};
    const auto keys = patternKeys_[kind].subspan(first, ranges.count[kind]);
    const auto found = std::lower_bound(keys.begin(), keys.end(), key);
    if (found == keys.end() || *found != key)
        return {};
    const EvidenceRange &range = patternEvidence_[kind][first + static_cast<std::size_t>(found - keys.begin())];
    if (range.firstItem > evidence_.size() || range.itemCount > evidence_.size() - range.firstItem)
        return {};
    return evidence_.subspan(range.firstItem, range.itemCount);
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
    // The words, last first: each gives its characters their readings, a
    // character alone is chosen for.
    for (std::size_t at = end - begin; at > 0; at = from_[at]) {
        const std::size_t first = begin + from_[at];
        const std::size_t last = begin + at;
        if (last - first == 1) {
            readings_[first] = ChooseAlone(first, *records_[first]);
            continue;
        }
        const std::span<const SyllableId> word = data_.WordReadings(fromNode_[at], last - first);
        const std::size_t syllables = data_.SyllableCount();
        for (std::size_t i = first; i < last; ++i) {
            const SyllableId reading = word.empty() ? 0 : word[i - first];
            readings_[i] = reading < syllables ? reading : 0;
            starts_[i] = i == first;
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
    const auto &nodes = data_.nodes_;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint64_t base = best_[i];
        const ContextReadingData::Character &character = *records_[begin + i];
        std::uint32_t node = character.rootNode;
        if (node >= nodes.size() || nodes[node].cost == kNone) {
            relax(i + 1, base + data_.unknownCost_, i, kNone);
            if (node >= nodes.size())
                continue;
        } else {
            relax(i + 1, base + ContextReadingData::Cost(nodes[node].cost), i, node);
        }
        for (std::size_t j = i + 1; j < length; ++j) {
            const ContextReadingData::Step *step = data_.Child(node, read_[begin + j]);
            if (!step)
                break;
            node = step->child;
            if (step->cost != kNone)
                relax(j + 1, base + ContextReadingData::Cost(step->cost), i, node);
        }
    }
}

// A character the split left alone: its candidates scored by the words
// that hold it beside the same neighbours, relative to no evidence at all.
SyllableId ContextReader::ChooseAlone(std::size_t at, const ContextReadingData::Character &character) const
{
    const std::size_t count = character.candidateCount;
    if (count <= 1) {
        const SyllableId only = count == 1 ? data_.candidates_[character.firstCandidate] : 0;
        return character.own == 0 && only < data_.SyllableCount() ? only : character.own;
    }
    const char32_t c = read_[at];
    const char32_t before = Before(at);
    const char32_t after = After(at);
    std::span<const ContextReadingData::Evidence> evidence[3];
    if (before)
        evidence[0] = data_.FindPattern(ContextReadingData::After, character, PatternKey({ c, before }));
    if (after)
        evidence[1] = data_.FindPattern(ContextReadingData::Before, character, PatternKey({ c, after }));
    if (before && after)
        evidence[2] = data_.FindPattern(ContextReadingData::Between, character, PatternKey({ c, before, after }));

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

} // namespace travennic
