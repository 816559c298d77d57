// A character's stroke order as an SVG picture: every stroke filled, in
// writing order, each numbered in a small circle where the pen starts it.
#pragma once

#include "StrokeOrder.h"

#include <string>

namespace travennic {

// The point, on screen (y down, in the character's 1024-unit box), where a
// stroke's number goes: where the pen starts it.
GridPoint StrokeNumberPosition(const Stroke &stroke);

// The outline of `stroke` as SVG path data, on screen (y down).
std::string StrokeOutlinePath(const Stroke &stroke);

// A complete SVG document for `character`'s `strokes`.
std::string StrokeOrderSvg(char32_t character, const CharacterStrokes &strokes);

} // namespace travennic
