// Practice sheets (字帖) as PDF: for each character of a text, a heading
// (the character, its readings in this text, its stroke count), the
// strokes in sequence (those so far in ink, the new one in red) and a row
// of practice cells on a 田, 米 or plain grid, the first few holding the
// character in light grey to trace.
//
// Drawn with Qt (QPdfWriter: the strokes as vector paths, the headings as
// text with the fonts' glyphs embedded), but called through this plain C++
// interface by the window and the query tool alike.
#pragma once

#include "SheetCharacters.h"
#include "StrokeOrder.h"

#include <string>
#include <vector>

namespace travennic {

// Writes the sheet of `characters` (not empty) to `path` (UTF-8): into a
// file beside it, renamed over it once complete. `strokes` may be null, and
// a character may have no strokes in it: its grey copies are then drawn
// from a Kai font, and it has no sequence row. False, with `error` naming
// the file, when it cannot be written; nothing is left behind then. Makes
// the Qt application it needs to draw when there is none (for the query
// tool, without a display).
bool WritePracticeSheet(const std::string &path, const std::vector<SheetCharacter> &characters,
    const StrokeOrderData *strokes, const PracticeSheetOptions &options, std::string &error);

} // namespace travennic
