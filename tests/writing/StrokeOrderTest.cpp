// The stroke-order file reader, on a small file the generator made from the
// real package (一 and 中 alone) and on damaged copies of it; and the SVG
// made from what it reads.

#include "StrokeOrder.h"
#include "StrokeOrderSvg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace travennic {

// Lets gtest show a point as coordinates when a comparison fails. It finds this function through
// the namespace of GridPoint, so it has to stay outside the unnamed namespace below.
void PrintTo(const GridPoint &point, std::ostream *out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

// Binary mode keeps Windows from translating line ends inside the data. A file that cannot be
// opened gives an empty vector.
std::vector<std::uint8_t> FixtureBytes()
{
    std::ifstream in(TRAVENNIC_STROKE_FIXTURE, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

StrokeOrderData Fixture()
{
    std::string error;
    auto data = StrokeOrderData::FromBytes(FixtureBytes(), error);
    EXPECT_TRUE(data) << error;
    return std::move(*data);
}

// Overwrites four bytes in place, lowest byte first: 0x4E2E becomes 2E 4E 00 00. The vector does
// not grow, so at + 4 must not exceed its size.
void PutWord(std::vector<std::uint8_t> &bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(StrokeOrder, ReadsStrokesAsThePackageGivesThem)
{
    const StrokeOrderData data = Fixture();
    EXPECT_EQ(data.Count(), 2U);
    EXPECT_NE(data.Notes().find("hanzi-writer-data 2.0.1"), std::string_view::npos);
    EXPECT_NE(data.Notes().find("Arphic Public License"), std::string_view::npos);

    CharacterStrokes strokes;
    ASSERT_EQ(data.Find(U'中', strokes), StrokeOrderData::Lookup::Found);
    ASSERT_EQ(strokes.size(), 4U);
    // Stroke 1 of 中.json: "M 254 596 Q 244 603 202 608 ... C 261 585 259 594 254 596 Z",
    // its median [[194, 598], [229, 572], [236, 553], [295, 323]].
    const Stroke &first = strokes[0];
    EXPECT_EQ(first.start, (GridPoint { 254, 596 }));
    ASSERT_EQ(first.outline.size(), 11U);
    // The start point is kept apart from the segments, so the first segment is the Q and not the
    // M. Its points[0] is the control point and End() the point where the curve arrives.
    EXPECT_EQ(first.outline[0].kind, OutlineSegment::Kind::Quadratic);
    EXPECT_EQ(first.outline[0].points[0], (GridPoint { 244, 603 }));
    EXPECT_EQ(first.outline[0].End(), (GridPoint { 202, 608 }));
    EXPECT_EQ(first.outline.back().kind, OutlineSegment::Kind::Cubic);
    EXPECT_EQ(first.outline.back().points[0], (GridPoint { 261, 585 }));
    // The outline is closed: its last curve returns to the start point.
    EXPECT_EQ(first.outline.back().End(), first.start);
    EXPECT_EQ(first.median, (std::vector<GridPoint> { { 194, 598 }, { 229, 572 }, { 236, 553 }, { 295, 323 } }));
    // Stroke 4, the long vertical, from the top: its median ends at y -10.
    EXPECT_EQ(strokes[3].median.front(), (GridPoint { 449, 823 }));
    EXPECT_EQ(strokes[3].median.back(), (GridPoint { 499, -10 }));

    ASSERT_EQ(data.Find(U'一', strokes), StrokeOrderData::Lookup::Found);
    // The list still held the four strokes of 中, so a size of 1 shows that Find replaces what is
    // there and does not append.
    ASSERT_EQ(strokes.size(), 1U);
    EXPECT_EQ(strokes[0].median.back(), (GridPoint { 920, 401 }));

    // The file holds U+4E00 and U+4E2D. 丁, U+4E01, falls between them, the letter and the zero lie
    // below both, and the last code point above, so a search is tried at each side and in the gap.
    for (const char32_t absent : { U'丁', U'a', U'\0', U'\U0010FFFF' })
        EXPECT_EQ(data.Find(absent, strokes), StrokeOrderData::Lookup::NoData);
    // The strokes of 一 were in the list before the loop: a look-up without data must clear them.
    EXPECT_TRUE(strokes.empty());
}

TEST(StrokeOrder, RefusesDamagedFilesWithAReason)
{
    const std::vector<std::uint8_t> good = FixtureBytes();
    ASSERT_GT(good.size(), 100U);
    // Where the index starts: after the 20-byte header and its notes, padded.
    std::size_t notes = 0;
    // Only four of the variable's bytes are filled, so it has to start at zero, and the copy gives
    // the right number on a little-endian machine.
    std::memcpy(&notes, good.data() + 16, 4);
    // Rounds up to a multiple of 4: with notes of 101 bytes, 121 becomes 124.
    const std::size_t codes = (20 + notes + 3) / 4 * 4;
    // The index has one four-byte code for each of the two characters, then the offsets.
    const std::size_t offsets = codes + std::size_t { 2 } * 4;

    struct Damage {
        const char *name;
        // A plain function pointer, so the lambdas below cannot capture anything and are handed
        // both positions instead.
        void (*apply)(std::vector<std::uint8_t> &, std::size_t codes, std::size_t offsets);
        // A part of the message expected, which ties each damage to the check meant to catch it.
        const char *why;
    };
    // The header words patched here are the version at 8, the character count at 12 and the length
    // of the notes at 16. The two huge values would wrap in 32-bit sums: 0xFFFFFFF0 + 20 gives 4.
    // Code 0x4E2E put first is greater than 0x4E2D after it. The last offset, at o + 8, must match
    // the end of the records exactly, so one byte less and one byte more are both refused.
    const Damage damages[] = {
        { "wrong magic", [](auto &b, auto, auto) { b[0] = 'X'; }, "does not start as" },
        { "empty", [](auto &b, auto, auto) { b.clear(); }, "does not start as" },
        { "newer format", [](auto &b, auto, auto) { PutWord(b, 8, 2); }, "format version is 2" },
        { "notes too long", [](auto &b, auto, auto) { PutWord(b, 16, 0xFFFFFFF0); }, "within its header" },
        { "too many characters", [](auto &b, auto, auto) { PutWord(b, 12, 0x7FFFFFFF); }, "within its index" },
        { "characters out of order", [](auto &b, std::size_t c, auto) { PutWord(b, c, 0x4E2E); }, "not in order" },
        { "offsets backwards", [](auto &b, auto, std::size_t o) { PutWord(b, o + 4, 0xFFFF); }, "go backwards" },
        { "offsets past the end", [](auto &b, auto, std::size_t o) { PutWord(b, o + 8, 0xFFFF); }, "do not fill" },
        { "cut short", [](auto &b, auto, auto) { b.pop_back(); }, "do not fill" },
        { "bytes after the records", [](auto &b, auto, auto) { b.push_back(0); }, "do not fill" },
    };
    for (const Damage &damage : damages) {
        // A fresh copy each time, so that one damage does not hide the next.
        std::vector<std::uint8_t> bytes = good;
        damage.apply(bytes, codes, offsets);
        std::string error;
        EXPECT_FALSE(StrokeOrderData::FromBytes(bytes, error)) << damage.name;
        EXPECT_NE(error.find(damage.why), std::string::npos) << damage.name << ": " << error;
    }
}

TEST(StrokeOrder, DamagedRecordsAreReportedNotRead)
{
    const std::vector<std::uint8_t> good = FixtureBytes();
    const std::size_t end = good.size();
    // Every byte of the records changed in turn gives strokes, or Damaged:
    // never a crash (the sanitizer build runs this too).
    std::size_t damaged = 0;
    // Goes through the last 300 bytes of the file. They must all belong to records, because a
    // change in the header or index could make FromBytes refuse the file and end the test at the
    // ASSERT below.
    for (std::size_t at = end - 300; at < end; ++at) {
        std::vector<std::uint8_t> bytes = good;
        // Flips all eight bits, so the byte differs whatever it was: 0x00 becomes 0xFF.
        bytes[at] ^= 0xFF;
        std::string error;
        auto data = StrokeOrderData::FromBytes(bytes, error);
        // Opening succeeds despite the change: damage inside a record comes to light only when
        // Find decodes it.
        ASSERT_TRUE(data) << error;
        CharacterStrokes strokes;
        // Other results are allowed, since a changed byte can still decode, for instance as
        // another coordinate. What matters is that a damaged record leaves no half-read strokes
        // behind.
        if (data->Find(U'中', strokes) == StrokeOrderData::Lookup::Damaged) {
            EXPECT_TRUE(strokes.empty());
            ++damaged;
        }
    }
    // Without this the test would also pass if no damage were ever noticed.
    EXPECT_GT(damaged, 0U);

    // The file as the programs open it, mapped: the same strokes.
    StrokeOrderError error;
    const auto mapped = StrokeOrderData::Open(TRAVENNIC_STROKE_FIXTURE, error);
    ASSERT_TRUE(mapped) << error.message;
    CharacterStrokes fromFile;
    CharacterStrokes fromBytes;
    ASSERT_EQ(mapped->Find(U'中', fromFile), StrokeOrderData::Lookup::Found);
    ASSERT_EQ(Fixture().Find(U'中', fromBytes), StrokeOrderData::Lookup::Found);
    EXPECT_EQ(fromFile.back().median, fromBytes.back().median);

    EXPECT_FALSE(StrokeOrderData::Open("no/such/stroke-order.dat", error));
    EXPECT_TRUE(error.missing);
    EXPECT_NE(error.message.find("no/such/stroke-order.dat"), std::string::npos);
    EXPECT_FALSE(StrokeOrderData::Open(TRAVENNIC_TABLE_FILE, error));
    // The same error object was marked missing by the call before, so Open has to set the flag
    // anew. This file exists but has another format.
    EXPECT_FALSE(error.missing);
    EXPECT_NE(error.message.find("is damaged: it does not start as"), std::string::npos) << error.message;
    EXPECT_FALSE(StrokeOrderData::Open(".", error)); // a folder
    // A folder is there but cannot be read as a file, which is reported apart from a missing one.
    EXPECT_FALSE(error.missing);
    EXPECT_NE(error.message.find("cannot read"), std::string::npos) << error.message;
}

TEST(StrokeOrder, SvgNumbersEachStrokeWhereThePenStarts)
{
    const StrokeOrderData data = Fixture();
    CharacterStrokes strokes;
    ASSERT_EQ(data.Find(U'中', strokes), StrokeOrderData::Lookup::Found);
    const std::string svg = StrokeOrderSvg(U'中', strokes);
    EXPECT_NE(svg.find("<title>中的笔顺，共 4 画</title>"), std::string::npos);
    // On screen y runs down from the grid's top, 900: the first stroke
    // starts at 254, 900 - 596.
    EXPECT_NE(svg.find("<path id=\"stroke-1\" d=\"M 254 304 Q 244 297 202 292 "), std::string::npos);
    // Only y is turned over, for control points too: 900 - 585 = 315 and 900 - 594 = 306, while x
    // stays.
    EXPECT_NE(svg.find("C 261 315 259 306 254 304 Z\"/>"), std::string::npos);
    EXPECT_NE(svg.find("<path id=\"stroke-4\""), std::string::npos);
    // The ids count from 1, so four strokes end at stroke-4.
    EXPECT_EQ(svg.find("<path id=\"stroke-5\""), std::string::npos);
    // Number 1 where stroke 1's median starts (194, 900 - 598).
    EXPECT_NE(svg.find("<circle cx=\"194\" cy=\"302\""), std::string::npos);
    EXPECT_NE(svg.find(">4</text>"), std::string::npos);
}

TEST(StrokeOrder, ProgramsLookBesideThemselvesThenInShare)
{
#ifdef _WIN32
    EXPECT_EQ(StrokeOrderData::Candidates("C:\\Travennic"),
        (std::vector<std::string> {
            "C:\\Travennic\\stroke-order.dat", "C:\\Travennic\\..\\share\\travennic\\stroke-order.dat" }));
    EXPECT_EQ(StrokeOrderData::Candidates("").front(), ".\\stroke-order.dat");
#else
    // The list is in order of preference. The paths are only joined as text, with the \"..\" left
    // in, so the folders need not exist for this test.
    EXPECT_EQ(StrokeOrderData::Candidates("/usr/bin"),
        (std::vector<std::string> { "/usr/bin/stroke-order.dat", "/usr/bin/../share/travennic/stroke-order.dat" }));
    EXPECT_EQ(StrokeOrderData::Candidates("").front(), "./stroke-order.dat");
#endif
}

} // namespace
} // namespace travennic
