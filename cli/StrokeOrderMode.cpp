// How one character is written, as SVG (--stroke-order).

#include "Modes.h"
#include "StrokeOrderSvg.h"
#include "ToolOutput.h"
#include "Utf8.h"

namespace tool {

// 1 where the data has no strokes for the character, or there is no data.
int RunStrokeOrder(const Options &options)
{
    const char32_t character = *options.strokeOrder;
    std::string name;
    travennic::AppendUtf8(name, character);
    std::string path;
    const auto data = OpenStrokeOrderOrSay(path);
    if (!data)
        return 1;
    travennic::CharacterStrokes strokes;
    switch (data->Find(character, strokes)) {
    case travennic::StrokeOrderData::Lookup::Found:
        WriteOut(travennic::StrokeOrderSvg(character, strokes));
        return OutputFailed() ? 1 : 0;
    case travennic::StrokeOrderData::Lookup::NoData:
        std::cerr << "travennic-query: the stroke-order data has no '" << name << "'\n";
        return 1;
    case travennic::StrokeOrderData::Lookup::Damaged:
        std::cerr << "travennic-query: the stroke-order data of '" << name << "' in " << path << " is damaged\n";
        return 1;
    }
    return 1;
}

} // namespace tool
