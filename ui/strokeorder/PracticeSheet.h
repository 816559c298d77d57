// Practice sheets (字帖) as PDF: for each character of a text, a heading
// (the character, its readings in this text, its stroke count), the
// strokes in sequence (those so far in ink, the new one in red) and a row
// of practice cells on a 田, 米 or plain grid, the first few holding the
// character in light grey to trace.
//
// Drawn with Qt (QPdfWriter: the strokes as vector paths, the headings as
// text with the fonts' glyphs embedded), but called through this plain C++
// interface by the window and the query tool alike. On Linux the query
// tool loads it from a module of its own (travennic-sheet.so) when it is
// asked for a sheet, so that its other answers start without Qt.
#pragma once

#include "SheetCharacters.h"
#include "StrokeOrder.h"

#include <string>
#include <vector>

namespace travennic {

// Writes the sheet of `entries` (not empty) to `path` (UTF-8): into a file
// beside it, renamed over it once complete. False, with `error` naming the
// file, when it cannot be written; nothing is left behind then. Makes the
// Qt application it needs to draw when there is none (for the query tool,
// without a display).
bool WritePracticeSheet(const std::string &path, const std::vector<SheetEntry> &entries,
    const PracticeSheetOptions &options, std::string &error);

// The name the sheet module exports WritePracticeSheet by, and its type.
inline constexpr char kWritePracticeSheetSymbol[] = "travennic_write_practice_sheet";
using WritePracticeSheetFunction
    = bool (*)(const std::string &, const std::vector<SheetEntry> &, const PracticeSheetOptions &, std::string &);

} // namespace travennic
