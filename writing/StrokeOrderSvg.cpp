/*
 * Builds an SVG document as one string from a character's strokes: a title, a group of filled
 * outlines, then a group of numbered circles. The numbers have a loop of their own because SVG
 * paints later elements on top, so no outline covers them. Points are flipped to screen
 * coordinates inside StrokeOutlinePath and StrokeNumberPosition, so callers must not flip them
 * again.
 */
#include "StrokeOrderSvg.h"

#include "Utf8.h"

namespace travennic {

namespace {

// Turns y 900 into 0 and y -124 into 1024, so the box fills the viewBox exactly.
GridPoint OnScreen(GridPoint point)
{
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

// Appends ` name="value"`; the values here need no escaping.
void AppendAttribute(std::string &out, std::string_view name, const std::string &value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

} // namespace

GridPoint StrokeNumberPosition(const Stroke &stroke)
{
    // Calling front() on an empty median would be undefined, so the outline's start stands in.
    return OnScreen(stroke.median.empty() ? stroke.start : stroke.median.front());
}

std::string StrokeOutlinePath(const Stroke &stroke)
{
    // Indexed by OutlineSegment::Kind, so the order must match that enum. A start at (100, 700)
    // with one line to (300, 700) gives "M 100 200 L 300 200 Z".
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
    AppendUtf8(name, character);

    std::string svg = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 1024" width="512" height="512">
<title>)";
    svg += name;
    svg += "的笔顺，共 ";
    svg += std::to_string(strokes.size());
    svg += R"( 画</title>
<rect width="1024" height="1024" fill="#ffffff"/>
<g fill="#202020">
)";
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        svg += "<path";
        AppendAttribute(svg, "id", "stroke-" + std::to_string(i + 1));
        AppendAttribute(svg, "d", StrokeOutlinePath(strokes[i]));
        svg += "/>\n";
    }
    svg += R"(</g>
<g font-family="sans-serif" font-size="44" text-anchor="middle">
)";
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const GridPoint at = StrokeNumberPosition(strokes[i]);
        svg += "<circle";
        AppendAttribute(svg, "cx", std::to_string(at.x));
        AppendAttribute(svg, "cy", std::to_string(at.y));
        svg += R"( r="30" fill="#ffffff" stroke="#c0392b" stroke-width="4"/><text)";
        AppendAttribute(svg, "x", std::to_string(at.x));
        // SVG places text by its baseline, so 15 units lower brings the digits to about the middle
        // of the circle.
        AppendAttribute(svg, "y", std::to_string(at.y + 15));
        svg += R"( fill="#c0392b">)";
        svg += std::to_string(i + 1);
        svg += "</text>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace travennic
