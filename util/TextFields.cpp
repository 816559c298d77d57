#include "TextFields.h"

namespace travennic {

// The UTF-8 text as the inside of a JSON string. Runs that need no escape
// are copied whole: the input of a long line is nearly all of it.
void AppendJsonEscaped(std::string &out, std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto unit = static_cast<unsigned char>(utf8[i]);
        if (unit >= 0x20 && unit != '"' && unit != '\\')
            continue;
        out.append(utf8, runStart, i - runStart);
        runStart = i + 1;
        if (unit >= 0x20) {
            out.push_back('\\');
            out.push_back(utf8[i]);
        } else {
            out += "\\u00";
            out.push_back(kHex[unit >> 4]);
            out.push_back(kHex[unit & 0xF]);
        }
    }
    out.append(utf8, runStart);
}

void AppendJsonString(std::string &out, std::string_view utf8)
{
    out.push_back('"');
    AppendJsonEscaped(out, utf8);
    out.push_back('"');
}

// A TSV field holds no TAB or line break: those, and the backslash that
// escapes them, are written as \t, \n, \r and \\.
void AppendTsvField(std::string &out, std::string_view utf8)
{
    for (const char byte : utf8) {
        switch (byte) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out.push_back(byte);
        }
    }
}

// A CSV field (RFC 4180) is quoted when it holds a comma, a quotation mark or
// a line break; a quotation mark inside is doubled.
void AppendCsvField(std::string &out, std::string_view utf8)
{
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += utf8;
        return;
    }
    out.push_back('"');
    for (const char byte : utf8) {
        if (byte == '"')
            out.push_back('"');
        out.push_back(byte);
    }
    out.push_back('"');
}

} // namespace travennic
