// What a practice sheet holds for a text: each distinct character of the
// table in the order the text first uses it, with its stroke count and the
// readings it takes in this text; and how it is laid out. (The sheet itself
// is drawn by ui/strokeorder/PracticeSheet.)
#pragma once

#include "StrokeOrder.h"
#include "ToneColours.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

struct SheetCharacter {
    char32_t character = 0;
    int strokes = 0; // the table's count
    // Pinyin with tone marks: read in context, in the order the text first
    // gives each one; else the table row's readings.
    std::vector<std::string> readings;
};

struct PracticeSheetOptions {
    enum class Grid { Tian, Mi, Fang };
    enum class Paper { A4, Letter };
    // Practice cells in a row, and so the most copies to trace.
    static constexpr int CellsInRow = 10;

    Grid grid = Grid::Tian;
    int trace = 3; // grey copies at the start of each practice row
    bool pinyin = true; // the readings in each heading
    Paper paper = Paper::A4;
    // The headings' pinyin coloured by its tones.
    ToneColourScheme toneColours = ToneColourScheme::None;
};

// "tian", "mi", "fang"; "a4", "letter" (any case).
std::optional<PracticeSheetOptions::Grid> ParseSheetGrid(std::string_view name);
std::optional<PracticeSheetOptions::Paper> ParseSheetPaper(std::string_view name);

// `inContext` holds the reading of each character of `text` where it
// stands (reading/ContextReadings.h: SyllablesInContext), or nothing: then,
// as for a character read as none, the row's readings.
std::vector<SheetCharacter> SheetCharacters(std::u32string_view text, std::span<const std::string_view> inContext = {});

// A character of the sheet and its strokes; without strokes, its grey
// copies are drawn from a Kai font, and it has no sequence row.
struct SheetEntry {
    SheetCharacter character;
    CharacterStrokes strokes;
};

// The entries of `characters`, with their strokes where `strokes` (which
// may be null) has them.
std::vector<SheetEntry> SheetEntries(std::vector<SheetCharacter> characters, const StrokeOrderData *strokes);

} // namespace travennic
