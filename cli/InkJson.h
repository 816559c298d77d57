// A character written by hand, as travennic-query --recognize reads it: one
// JSON object a line, {"strokes": [[[x, y], …], …]}, each stroke the points
// the pen went through, y growing downwards, in any box. Other members of
// the object are passed over.
#pragma once

#include "StrokeJudge.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {

using InkDrawing = std::vector<std::vector<DrawnPoint>>;

// The strokes of `line`; nothing where it is not such an object, with
// `why` saying what is wrong and where.
std::optional<InkDrawing> ParseInkJson(std::string_view line, std::string &why);

} // namespace travennic
