// The rows of lookup/data/characters.tsv, compiled in by the build.
#pragma once

#include <span>
#include <string_view>

namespace travennic::data {

std::span<const std::u16string_view> CharacterRows();

} // namespace travennic::data
