// Helpers that make UTF-16 text readable in test failure messages.
#pragma once

#include "Utf8.h"

#include <string>
#include <string_view>

namespace travennic::testing {

inline std::string Utf8(std::u16string_view text)
{
    std::string out;
    travennic::AppendUtf8(out, text);
    return out;
}

} // namespace travennic::testing
