/*
 * Builds a complete SVG picture of a character's strokes: filled outlines, with a numbered circle
 * on each stroke. The data's y axis points up and SVG's points down, so each point goes through
 * OnScreen exactly once, in AppendPoint for outlines and in StrokeNumberPosition for numbers.
 */
#include "StrokeOrderSvg.h"

#include "Utf8.h"

namespace travennic {

namespace {

GridPoint OnScreen(GridPoint point)
{
    // A point at height Top lands on y 0, and one at height 0 lands on Top.
    return { point.x, StrokeOrderGrid::Top - point.y };
}

void AppendPoint(std::string &out, GridPoint point)
{
    const GridPoint screen = OnScreen(point);
    out += ' ';
    out += std::to_string(screen.x);
    out += ' ';
    out += std::to_string(screen.y);
}

} // namespace

GridPoint StrokeNumberPosition(const Stroke &stroke)
{
    // A stroke without a median is numbered at the start of its outline. The result is already in
    // screen coordinates and must not be flipped again.
    return OnScreen(stroke.median.empty() ? stroke.start : stroke.median.front());
}

std::string StrokeOutlinePath(const Stroke &stroke)
{
    // Indexed by the numeric value of the segment's kind, so the order here must match that
    // enumeration. In SVG, L takes one point, Q two and C three.
    static constexpr char kCommands[] = { 'L', 'Q', 'C' };
    std::string path = "M";
    AppendPoint(path, stroke.start);
    for (const OutlineSegment &segment : stroke.outline) {
        path += ' ';
        path += kCommands[static_cast<int>(segment.kind)];
        for (std::size_t i = 0; i < segment.PointCount(); ++i)
            AppendPoint(path, segment.points[i]);
    }
    path += " Z";
    return path;
}

std::string StrokeOrderSvg(char32_t character, const CharacterStrokes &strokes)
{
    // Only the data's characters come here, none of which XML escapes.
    std::string name;
    std::u16string utf16;
    AppendUtf16(utf16, character);
    AppendUtf8(name, utf16);

    const std::string count = std::to_string(strokes.size());
    // The viewBox spans 1024 units but is shown 512 pixels wide, so one unit is half a pixel.
    std::string svg
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1024 1024\" width=\"512\" height=\"512\">\n";
    svg += "<title>" + name + "的笔顺，共 " + count + " 画</title>\n";
    svg += "<rect width=\"1024\" height=\"1024\" fill=\"#ffffff\"/>\n<g fill=\"#202020\">\n";
    for (std::size_t i = 0; i < strokes.size(); ++i)
        svg += "<path id=\"stroke-" + std::to_string(i + 1) + "\" d=\"" + StrokeOutlinePath(strokes[i]) + "\"/>\n";
    svg += "</g>\n<g font-family=\"sans-serif\" font-size=\"44\" text-anchor=\"middle\">\n";
    // SVG paints in document order, so a second loop keeps the numbers on top; in a single loop a
    // later stroke could cover an earlier number.
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const GridPoint at = StrokeNumberPosition(strokes[i]);
        const std::string x = std::to_string(at.x);
        const std::string y = std::to_string(at.y);
        svg += "<circle cx=\"" + x + "\" cy=\"" + y
            + "\" r=\"30\" fill=\"#ffffff\" stroke=\"#c0392b\" stroke-width=\"4\"/>";
        // A text's y is its baseline, so it goes 15 units below the circle's centre to bring the
        // digits near the middle: 215 for a circle at 200.
        svg += "<text x=\"" + x + "\" y=\"" + std::to_string(at.y + 15) + "\" fill=\"#c0392b\">" + std::to_string(i + 1)
            + "</text>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace travennic
