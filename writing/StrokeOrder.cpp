/*
 * Reads a binary file made of a header, notes, a sorted array of code points, an array of record
 * offsets and the packed records. Open maps a file and FromBytes takes a buffer; both set bytes_
 * and then run Check, which works out the positions that later lookups rely on. Find searches the
 * code points and decodes one record through a RecordReader. Records are decoded only there, so a
 * file can pass Check and still give Damaged for a character.
 */
#include "StrokeOrder.h"

#include "DataFilePaths.h"

#include <cstring>
#include <span>

namespace travennic {

namespace {

constexpr char kMagic[] = "TRVSTROK";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;
constexpr std::uint32_t kFormatVersion = 1;
// The magic, then three words: format version, character count and length of the notes, 8 + 12 =
// 20 bytes.
constexpr std::size_t kHeaderSize = kMagicSize + std::size_t { 3 } * 4;
// No point of a stroke lies this far outside the grid; a record that puts
// one there is damaged (and its sums could otherwise overflow).
constexpr std::int64_t kFarthest = std::int64_t { 4 } * StrokeOrderGrid::Size;

// Least significant byte first, put together by shifts, so neither alignment nor the host's byte
// order matters. The caller must make sure that four bytes are there.
std::uint32_t ReadWord(const std::uint8_t *at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8
        | static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Reads one record, every read checked against its end.
class RecordReader
{
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    {
    }

    // Seven bits a byte, lowest first; a set high bit means that more follow. The bytes AC 02 give
    // 44 + (2 << 7) = 300. A fifth byte that still asks for more is refused, and `value` is
    // written only on success.
    bool Number(std::size_t &value)
    {
        std::uint64_t result = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (next_ >= bytes_.size())
                return false;
            const std::uint8_t byte = bytes_[next_++];
            result |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                value = static_cast<std::size_t>(result);
                return true;
            }
        }
        return false;
    }

    // A count of things that each take at least `bytesEach` of what is left.
    bool Count(std::size_t &value, std::size_t bytesEach) { return Number(value) && value <= Left() / bytesEach; }

    bool Byte(std::uint8_t &value)
    {
        if (next_ >= bytes_.size())
            return false;
        value = bytes_[next_++];
        return true;
    }

    // Points are stored as differences from the point before: after (100, 200), the deltas 5 and
    // -3 give (105, 197). The sum is made and checked in 64 bits before it is narrowed to int.
    bool Point(GridPoint &point)
    {
        std::int64_t x = 0;
        std::int64_t y = 0;
        if (!Delta(x) || !Delta(y))
            return false;
        x += last_.x;
        y += last_.y;
        if (x < -kFarthest || x > kFarthest || y < -kFarthest || y > kFarthest)
            return false;
        last_ = point = { static_cast<int>(x), static_cast<int>(y) };
        return true;
    }

    void MoveTo(GridPoint point) { last_ = point; }
    bool AtEnd() const { return next_ == bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - next_; }

private:
    bool Delta(std::int64_t &delta)
    {
        std::size_t zigzag = 0;
        if (!Number(zigzag))
            return false;
        // The lowest bit carries the sign, so 0, 1, 2, 3 stand for 0, -1, 1, -2.
        const auto magnitude = static_cast<std::int64_t>(zigzag >> 1);
        delta = (zigzag & 1) != 0 ? -magnitude - 1 : magnitude;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
    GridPoint last_;
};

bool ReadOutline(RecordReader &record, Stroke &stroke)
{
    std::size_t segments = 0;
    // Each segment takes at least two bytes of points (or a quarter of a
    // byte of kind, for the one whose end point is implied).
    if (!record.Count(segments, 1) || segments == 0)
        return false;
    // Two bits a kind, four kinds a byte, rounded up: 5 segments take 2 bytes.
    std::vector<std::uint8_t> kinds((segments + 3) / 4);
    for (std::uint8_t &byte : kinds) {
        if (!record.Byte(byte))
            return false;
    }
    if (!record.Point(stroke.start))
        return false;
    stroke.outline.resize(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        // The lowest bits come first: segment 5 is in bits 2 and 3 of byte 1. Two bits can also
        // hold 3, which is no kind, hence the check below.
        const int kind = (kinds[i / 4] >> (2 * (i % 4))) & 3;
        if (kind > static_cast<int>(OutlineSegment::Kind::Cubic))
            return false;
        OutlineSegment &segment = stroke.outline[i];
        segment.kind = static_cast<OutlineSegment::Kind>(kind);
        const bool last = i + 1 == segments;
        // The last segment's end point is not stored. A closing cubic reads its two control points
        // and a closing line reads nothing; `start` then fills the end.
        const std::size_t read = segment.PointCount() - (last ? 1 : 0);
        for (std::size_t p = 0; p < read; ++p) {
            if (!record.Point(segment.points[p]))
                return false;
        }
        if (last)
            segment.points[read] = stroke.start;
    }
    // The implied end point never passed through the reader, so it is set by hand; the median's
    // first delta counts from it.
    record.MoveTo(stroke.start);
    return true;
}

bool ReadMedian(RecordReader &record, Stroke &stroke)
{
    std::size_t points = 0;
    // A point takes at least one byte for each coordinate, so a count beyond half the bytes left
    // is refused before the resize.
    if (!record.Count(points, 2) || points == 0)
        return false;
    stroke.median.resize(points);
    for (GridPoint &point : stroke.median) {
        if (!record.Point(point))
            return false;
    }
    return true;
}

} // namespace

std::vector<std::string> StrokeOrderData::Candidates(const std::string &programDirectory)
{
    return DataFileCandidates(programDirectory, FileName);
}

std::optional<StrokeOrderData> StrokeOrderData::Open(const std::string &path, StrokeOrderError &error)
{
    StrokeOrderData data;
    if (!MapDataFile(data.mapped_, path, "stroke-order data file", error))
        return std::nullopt;
    data.bytes_ = data.mapped_.Bytes();
    std::string why;
    if (!data.Check(why)) {
        error = DamagedDataFile(path, "stroke-order data file", why);
        return std::nullopt;
    }
    return data;
}

std::optional<StrokeOrderData> StrokeOrderData::FromBytes(std::vector<std::uint8_t> bytes, std::string &error)
{
    StrokeOrderData data;
    data.held_ = std::move(bytes);
    // Taken from held_ after the move, as that vector now owns the bytes.
    data.bytes_ = data.held_;
    if (!data.Check(error))
        return std::nullopt;
    return data;
}

// Has no bounds check of its own: the position must lie within what Check has already verified.
std::uint32_t StrokeOrderData::Word(std::size_t position) const
{
    return ReadWord(bytes_.data() + position);
}

bool StrokeOrderData::Check(std::string &error)
{
    const std::size_t size = bytes_.size();
    // The size test comes first, because the comparison and the three header words need those 20
    // bytes.
    if (size < kHeaderSize || std::memcmp(bytes_.data(), kMagic, kMagicSize) != 0) {
        error = "it does not start as a stroke-order data file";
        return false;
    }
    if (Word(kMagicSize) != kFormatVersion) {
        error = "its format version is " + std::to_string(Word(kMagicSize)) + ", not " + std::to_string(kFormatVersion);
        return false;
    }
    count_ = Word(kMagicSize + 4);
    const std::size_t notesSize = Word(kMagicSize + 8);
    if (notesSize > size - kHeaderSize) {
        error = "it ends within its header";
        return false;
    }
    notes_.assign(reinterpret_cast<const char *>(bytes_.data()) + kHeaderSize, notesSize);
    // Rounds up to a multiple of 4: with 5 bytes of notes, 25 becomes 28. This can pass the end of
    // the file, so it is tested next.
    codes_ = (kHeaderSize + notesSize + 3) / 4 * 4;
    // Compared by what is left, so that no count can overflow the sums.
    if (codes_ > size || count_ > (size - codes_) / 8 || 8 * count_ + 4 > size - codes_) {
        error = "it ends within its index of " + std::to_string(count_) + " characters";
        return false;
    }
    // With 2 characters and codes_ at 28, offsets_ is 36 and records_ is 48, as there is one more
    // offset than there are characters.
    offsets_ = codes_ + 4 * count_;
    records_ = offsets_ + 4 * (count_ + 1);
    // Strictly ascending, so duplicates are refused too; the binary search in Find depends on it.
    for (std::size_t i = 1; i < count_; ++i) {
        if (CodeAt(i - 1) >= CodeAt(i)) {
            error = "its characters are not in order";
            return false;
        }
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (OffsetAt(i) > OffsetAt(i + 1)) {
            error = "the record offsets of its character " + std::to_string(i) + " go backwards";
            return false;
        }
    }
    // With the ascending offsets checked above, this keeps every record inside bytes_, so Find can
    // cut out its span without further tests.
    if (OffsetAt(0) != 0 || OffsetAt(count_) != size - records_) {
        error = "its records do not fill the file (" + std::to_string(size - records_) + " bytes, offsets to "
            + std::to_string(OffsetAt(count_)) + ")";
        return false;
    }
    return true;
}

StrokeOrderData::Lookup StrokeOrderData::Find(char32_t character, CharacterStrokes &strokes) const
{
    strokes.clear();
    std::size_t low = 0;
    std::size_t high = count_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (CodeAt(middle) < character)
            low = middle + 1;
        else
            high = middle;
    }
    // `low` is now the first code not below `character`, or count_ if there is none, which must be
    // ruled out before CodeAt reads.
    if (low == count_ || CodeAt(low) != character)
        return Lookup::NoData;

    RecordReader record(bytes_.subspan(records_ + OffsetAt(low), OffsetAt(low + 1) - OffsetAt(low)));
    std::size_t count = 0;
    // Limits the resize by the record's size: 40 bytes left allow at most 10 strokes.
    if (!record.Count(count, 4) || count == 0)
        return Lookup::Damaged;
    strokes.resize(count);
    // One reader serves the whole record, so a stroke's first delta counts from the last median
    // point of the stroke before it, or from (0, 0) for the first.
    for (Stroke &stroke : strokes) {
        if (!ReadOutline(record, stroke) || !ReadMedian(record, stroke)) {
            strokes.clear();
            return Lookup::Damaged;
        }
    }
    // Bytes left over mean that the record was not what its counts said.
    if (!record.AtEnd()) {
        strokes.clear();
        return Lookup::Damaged;
    }
    return Lookup::Found;
}

} // namespace travennic
