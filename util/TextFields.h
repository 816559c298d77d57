// Text as the fields of the formats the programs write: a JSON string's
// inside, a TSV field and an RFC 4180 CSV field, each in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace travennic {

// The UTF-8 text as the inside of a JSON string (the quotation marks are the
// caller's).
void AppendJsonEscaped(std::string &out, std::string_view utf8);
// The same between quotation marks.
void AppendJsonString(std::string &out, std::string_view utf8);
// A TSV field holds no TAB or line break: those, and the backslash that
// escapes them, are written as \t, \n, \r and \\.
void AppendTsvField(std::string &out, std::string_view utf8);
// A CSV field (RFC 4180) is quoted when it holds a comma, a quotation mark or
// a line break; a quotation mark inside is doubled.
void AppendCsvField(std::string &out, std::string_view utf8);

} // namespace travennic
