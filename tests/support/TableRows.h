// The row of the built-in table whose key is `key`, for tests that look at
// what the table holds about a character.
#pragma once

#include "CharacterTable.h"
#include "RowFields.h"

#include <gtest/gtest.h>

#include <string_view>

namespace travennic::testing {

// The row's index; where there is none, the test fails and the table's size
// comes back.
inline std::size_t RowOf(std::u16string_view key)
{
    const CharacterTable &table = CharacterTable::BuiltIn();
    for (std::size_t i = 0; i < table.Count(); ++i) {
        if (RowKey(table.RowView(i)) == key)
            return i;
    }
    ADD_FAILURE() << "no row for the key";
    return table.Count();
}

} // namespace travennic::testing
