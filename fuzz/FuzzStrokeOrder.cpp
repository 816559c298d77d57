// The stroke-order file reader on arbitrary bytes: a file it accepts gives,
// for every character it lists, either strokes that hold together or
// "damaged"; never a crash, a read out of bounds or an overflow.
//
// Input: the file's bytes (the corpus starts from the tests' small file).

#include "StrokeOrder.h"
#include "StrokeOrderSvg.h"

#include "FuzzSupport.h"

using namespace travennic;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string error;
    const auto file = StrokeOrderData::FromBytes(std::vector<std::uint8_t>(data, data + size), error);
    if (!file) {
        fuzzing::Check(!error.empty(), "!error.empty()");
        return 0;
    }
    CharacterStrokes strokes;
    for (std::size_t i = 0; i < file->Count() && i < 64; ++i) {
        if (file->Find(file->Character(i), strokes) != StrokeOrderData::Lookup::Found) {
            fuzzing::Check(strokes.empty(), "strokes.empty()");
            continue;
        }
        fuzzing::Check(!strokes.empty(), "!strokes.empty()");
        for (const Stroke &stroke : strokes) {
            fuzzing::Check(
                !stroke.outline.empty() && !stroke.median.empty(), "!stroke.outline.empty() && !stroke.median.empty()");
            fuzzing::Check(stroke.outline.back().End() == stroke.start, "stroke.outline.back().End() == stroke.start");
        }
        fuzzing::Check(!StrokeOrderSvg(file->Character(i), strokes).empty(),
            "!StrokeOrderSvg(file->Character(i), strokes).empty()");
    }
    return 0;
}
