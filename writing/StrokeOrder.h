// Stroke order: how each character is written, stroke by stroke, from the
// data file that ships beside the programs (stroke-order.dat, made by
// tools/make_stroke_order.py). The file is mapped into memory and its
// header and index checked; a character's strokes are decoded in place on
// request, touching only that character's record.
//
// Coordinates are on the data's 1024-unit grid with y pointing up; the
// character's box is x 0..1024, y -124..900 (StrokeOrderGrid).
#pragma once

#include "DataFilePaths.h"
#include "MappedFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

struct StrokeOrderGrid {
    static constexpr int Size = 1024;
    // The top of the box: the screen's y is Top - y.
    static constexpr int Top = 900;
};

struct GridPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GridPoint &, const GridPoint &) = default;
};

// One piece of a stroke's outline, from where the previous one ended.
struct OutlineSegment {
    enum class Kind : std::uint8_t { Line, Quadratic, Cubic };
    Kind kind = Kind::Line;
    // The control points (none, one or two), then the end point.
    std::array<GridPoint, 3> points {};
    std::size_t PointCount() const { return static_cast<std::size_t>(kind) + 1; }
    GridPoint End() const { return points[PointCount() - 1]; }
};

struct Stroke {
    // The outline starts at `start` and closes back to it after the last
    // segment.
    GridPoint start;
    std::vector<OutlineSegment> outline;
    // The pen's path, from where the stroke begins to where it ends.
    std::vector<GridPoint> median;
};

using CharacterStrokes = std::vector<Stroke>;

using StrokeOrderError = DataFileError;

class StrokeOrderData
{
public:
    // The file's name, as installed beside the programs.
    static constexpr char FileName[] = "stroke-order.dat";

    // Where a program in `programDirectory` looks for the file, in turn:
    // beside it (Windows, and the build tree's programs), then in
    // ../share/travennic (an installed program on Linux).
    static std::vector<std::string> Candidates(const std::string &programDirectory);

    // Maps the file (UTF-8 path) and checks its header and every offset. On
    // failure, nothing, and `error` says why.
    static std::optional<StrokeOrderData> Open(const std::string &path, StrokeOrderError &error);
    // The same checks for a file's bytes already in memory; `error` does not
    // name a file.
    static std::optional<StrokeOrderData> FromBytes(std::vector<std::uint8_t> bytes, std::string &error);

    enum class Lookup { Found, NoData, Damaged };
    // The strokes of `character`, in writing order. NoData when the file
    // does not have it; Damaged when its record cannot be read.
    Lookup Find(char32_t character, CharacterStrokes &strokes) const;

    std::size_t Count() const { return count_; }
    // The i-th character the file has (i < Count()), in code-point order.
    char32_t Character(std::size_t i) const { return CodeAt(i); }
    // The header's notes: source, licence, how and when converted.
    std::string_view Notes() const { return notes_; }

private:
    StrokeOrderData() = default;
    bool Check(std::string &error);

    std::uint32_t Word(std::size_t position) const;
    char32_t CodeAt(std::size_t i) const { return Word(codes_ + 4 * i); }
    std::size_t OffsetAt(std::size_t i) const { return Word(offsets_ + 4 * i); }

    // The file's bytes: mapped, or held (FromBytes). Moving the object keeps
    // both where they are; copying it is not possible.
    MappedFile mapped_;
    std::vector<std::uint8_t> held_;
    std::span<const std::uint8_t> bytes_;
    // Positions in bytes_: N code points, N + 1 record offsets, the records.
    std::string notes_;
    std::size_t count_ = 0;
    std::size_t codes_ = 0;
    std::size_t offsets_ = 0;
    std::size_t records_ = 0;
};

} // namespace travennic
