// The stroke-order file reader on arbitrary bytes: a file it accepts gives,
// for every character it lists, either strokes that hold together or
// "damaged"; never a crash, a read out of bounds or an overflow.
//
// Input: the file's bytes (the corpus starts from the tests' small file).

#include "StrokeOrder.h"
#include "StrokeOrderSvg.h"

#include <cstdlib>

using namespace travennic;

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string error;
    const auto file = StrokeOrderData::FromBytes(std::vector<std::uint8_t>(data, data + size), error);
    if (!file) {
        Require(!error.empty());
        return 0;
    }
    CharacterStrokes strokes;
    for (std::size_t i = 0; i < file->Count() && i < 64; ++i) {
        if (file->Find(file->Character(i), strokes) != StrokeOrderData::Lookup::Found) {
            Require(strokes.empty());
            continue;
        }
        Require(!strokes.empty());
        for (const Stroke &stroke : strokes) {
            Require(!stroke.outline.empty() && !stroke.median.empty());
            Require(stroke.outline.back().End() == stroke.start);
        }
        Require(!StrokeOrderSvg(file->Character(i), strokes).empty());
    }
    return 0;
}
