// Build-time tool: turns lookup/data/characters.tsv into a C++ source file
// that holds the rows as numbers: every UTF-16 unit of every row, one row
// after another, and where each row ends. The program needs no data file at
// run time, no compiler meets one huge string literal, and the table holds
// no pointers, so loading the program relocates nothing in it and the rows
// stay on disk until a lookup reads them.
//
// It also compiles in lookup/data/common_characters.txt, the order in which
// the look-ups by reading and by stroke count list characters: its keys one
// after another, each followed by a line feed; and lookup/data/
// kangxi_strokes.tsv, each row's stroke count by the Kangxi dictionary's
// convention (0 where it has none); lookup/data/radicals.tsv, each row's
// radical, and radical_forms.tsv, the radicals' forms; and
// lookup/data/components.tsv, what each row's character is built of.
//
// Usage: embed_table TABLE.tsv COMMON.txt KANGXI.tsv RADICALS.tsv RADICAL_FORMS.tsv COMPONENTS.tsv OUTPUT.cpp

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Utf8.h"

namespace {

// One line of the array: the row's units in hex.
std::string Units(std::u16string_view row)
{
    std::string text = "   ";
    char buffer[16];
    for (const char16_t unit : row) {
        std::snprintf(buffer, sizeof buffer, " 0x%04X,", static_cast<unsigned>(unit));
        text += buffer;
    }
    return text + "\n";
}

// The lines of `path` as UTF-16, each checked to be non-empty UTF-8 with an
// LF line end; an empty list where the file cannot be read or a line is bad
// (said on standard error).
std::vector<std::u16string> ReadLines(const char *path)
{
    std::ifstream input(path, std::ios::binary);
    if (!input) {
        std::cerr << path << ": cannot open\n";
        return {};
    }
    std::vector<std::u16string> lines;
    std::string line;
    while (std::getline(input, line)) {
        bool utf8 = false;
        std::u16string text = travennic::Utf8ToUtf16(line, &utf8);
        if (line.empty() || line.back() == '\r' || !utf8) {
            std::cerr << path << ":" << lines.size() + 1 << ": not a row (empty, CR LF or not UTF-8)\n";
            return {};
        }
        lines.push_back(std::move(text));
    }
    // C++ has no empty arrays (and the program no use for an empty table).
    if (lines.empty())
        std::cerr << path << ": no rows\n";
    return lines;
}

// KEY<TAB>COUNT lines by key; false (said on standard error) for a line
// of any other form.
bool ReadCounts(const char *path, const std::vector<std::u16string> &lines, std::map<std::u16string, int> &counts)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t tab = lines[i].find(u'\t');
        const std::u16string count = tab == std::u16string::npos ? u"" : lines[i].substr(tab + 1);
        if (count.empty() || count.size() > 2 || count.find_first_not_of(u"0123456789") != std::u16string::npos) {
            std::cerr << path << ":" << i + 1 << ": not KEY<TAB>COUNT\n";
            return false;
        }
        counts[lines[i].substr(0, tab)] = std::stoi(std::string(count.begin(), count.end()));
    }
    return true;
}

// The fields of a TAB-separated line.
std::vector<std::u16string> Fields(const std::u16string &line)
{
    std::vector<std::u16string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find(u'\t', at);
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::u16string::npos)
            return fields;
        at = tab + 1;
    }
}

bool IsNumber(const std::u16string &text, bool negative = false)
{
    const std::size_t digits = negative && !text.empty() && text[0] == u'-' ? 1 : 0;
    return text.size() > digits && text.size() <= digits + 3
        && text.find_first_not_of(u"0123456789", digits) == std::u16string::npos;
}

int Number(const std::u16string &text)
{
    return std::stoi(std::string(text.begin(), text.end()));
}

// KEY<TAB>NUMBER<TAB>S<TAB>RESIDUAL<TAB>FORM lines by key, as the
// initializer of a RowRadical; false (said on standard error) for a line of
// any other form.
bool ReadRadicals(
    const char *path, const std::vector<std::u16string> &lines, std::map<std::u16string, std::string> &radicals)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::u16string> fields = Fields(lines[i]);
        std::u32string form;
        if (fields.size() == 5)
            travennic::AppendUtf32(form, fields[4]);
        if (fields.size() != 5 || !IsNumber(fields[1]) || Number(fields[1]) < 1 || Number(fields[1]) > 214
            || (fields[2] != u"0" && fields[2] != u"1") || !IsNumber(fields[3], true) || form.size() != 1) {
            std::cerr << path << ":" << i + 1 << ": not KEY<TAB>NUMBER<TAB>S<TAB>RESIDUAL<TAB>FORM\n";
            return false;
        }
        radicals[fields[0]] = "{ " + std::to_string(Number(fields[1])) + ", " + std::to_string(Number(fields[2])) + ", "
            + std::to_string(Number(fields[3])) + ", " + std::to_string(static_cast<unsigned long>(form[0])) + " }";
    }
    return true;
}

// A row's key: the text between its first two quotation marks.
std::u16string KeyOf(const std::u16string &row)
{
    const std::size_t end = row.find(u'"', 1);
    return end == std::u16string::npos ? std::u16string() : row.substr(1, end - 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 8) {
        std::cerr << "usage: embed_table TABLE.tsv COMMON.txt KANGXI.tsv RADICALS.tsv RADICAL_FORMS.tsv COMPONENTS.tsv "
                     "OUTPUT.cpp\n";
        return 2;
    }
    std::map<std::u16string, std::u16string> components;
    for (const std::u16string &line : ReadLines(argv[6])) {
        const std::vector<std::u16string> fields = Fields(line);
        if (fields.size() != 2 || fields[1].empty()) {
            std::cerr << argv[6] << ": not KEY<TAB>COMPONENTS\n";
            return 1;
        }
        components[fields[0]] = fields[1];
    }
    const std::vector<std::u16string> rows = ReadLines(argv[1]);
    const std::vector<std::u16string> common = ReadLines(argv[2]);
    std::map<std::u16string, int> kangxi;
    if (rows.empty() || common.empty() || !ReadCounts(argv[3], ReadLines(argv[3]), kangxi))
        return 1;
    std::map<std::u16string, std::string> radicals;
    const std::vector<std::u16string> formLines = ReadLines(argv[5]);
    if (!ReadRadicals(argv[4], ReadLines(argv[4]), radicals) || formLines.size() != 214)
        return 1;
    std::ostringstream kangxiCounts;
    std::ostringstream rowRadicals;
    for (const std::u16string &row : rows) {
        const auto found = kangxi.find(KeyOf(row));
        kangxiCounts << "    " << (found == kangxi.end() ? 0 : found->second) << ",\n";
        const auto radical = radicals.find(KeyOf(row));
        rowRadicals << "    " << (radical == radicals.end() ? std::string("{ 0, 0, 0, 0 }") : radical->second) << ",\n";
    }
    std::ostringstream componentUnits;
    std::ostringstream componentEnds;
    std::size_t componentEnd = 0;
    for (const std::u16string &row : rows) {
        const auto found = components.find(KeyOf(row));
        if (found != components.end()) {
            componentUnits << Units(found->second);
            componentEnd += found->second.size();
        }
        componentEnds << "    " << componentEnd << ",\n";
    }
    std::ostringstream formUnits;
    std::ostringstream radicalStrokes;
    for (std::size_t i = 0; i < formLines.size(); ++i) {
        const std::vector<std::u16string> fields = Fields(formLines[i]);
        if (fields.size() != 4 || fields[0] != travennic::Utf8ToUtf16(std::to_string(i + 1)) || !IsNumber(fields[1])) {
            std::cerr << argv[5] << ":" << i + 1 << ": not NUMBER<TAB>STROKES<TAB>FORMS<TAB>RADICALS\n";
            return 1;
        }
        formUnits << Units(fields[2] + u'\t' + fields[3] + u'\n');
        radicalStrokes << "    " << Number(fields[1]) << ",\n";
    }
    std::ostringstream units;
    std::ostringstream ends;
    std::size_t end = 0;
    for (const std::u16string &row : rows) {
        if (end + row.size() > UINT32_MAX) {
            std::cerr << argv[1] << ": the table is too large\n";
            return 1;
        }
        end += row.size();
        units << Units(row);
        ends << "    " << end << ",\n";
    }
    std::ostringstream commonUnits;
    for (const std::u16string &key : common)
        commonUnits << Units(key + u'\n');

    std::ofstream output(argv[7], std::ios::binary | std::ios::trunc);
    output << "// Generated by tools/embed_table from lookup/data/characters.tsv,\n"
              "// common_characters.txt, kangxi_strokes.tsv, radicals.tsv,\n"
              "// radical_forms.tsv and components.tsv; do not edit.\n"
              "#include \"CharacterRows.h\"\n\n"
              "namespace travennic::data {\n\n"
              "namespace {\n"
              "constexpr char16_t kText[] = {\n"
           << units.str()
           << "};\n\n"
              "constexpr std::uint32_t kRowEnds[] = {\n"
           << ends.str()
           << "};\n\n"
              "constexpr char16_t kCommon[] = {\n"
           << commonUnits.str()
           << "};\n\n"
              "constexpr std::uint8_t kKangxiStrokes[] = {\n"
           << kangxiCounts.str()
           << "};\n\n"
              "constexpr RowRadical kRowRadicals[] = {\n"
           << rowRadicals.str()
           << "};\n\n"
              "constexpr char16_t kRadicalForms[] = {\n"
           << formUnits.str()
           << "};\n\n"
              "constexpr std::uint8_t kRadicalStrokes[] = {\n"
           << radicalStrokes.str()
           << "};\n\n"
              "constexpr char16_t kComponents[] = {\n"
           << componentUnits.str()
           << "};\n\n"
              "constexpr std::uint32_t kComponentEnds[] = {\n"
           << componentEnds.str()
           << "};\n"
              "} // namespace\n\n"
              "std::u16string_view TableText()\n"
              "{\n"
              "    return { kText, std::size(kText) };\n"
              "}\n\n"
              "std::span<const std::uint32_t> RowEnds()\n"
              "{\n"
              "    return kRowEnds;\n"
              "}\n\n"
              "std::u16string_view CommonCharacters()\n"
              "{\n"
              "    return { kCommon, std::size(kCommon) };\n"
              "}\n\n"
              "std::span<const std::uint8_t> KangxiStrokes()\n"
              "{\n"
              "    return kKangxiStrokes;\n"
              "}\n\n"
              "std::span<const RowRadical> RowRadicals()\n"
              "{\n"
              "    return kRowRadicals;\n"
              "}\n\n"
              "std::u16string_view RadicalForms()\n"
              "{\n"
              "    return { kRadicalForms, std::size(kRadicalForms) };\n"
              "}\n\n"
              "std::span<const std::uint8_t> RadicalStrokes()\n"
              "{\n"
              "    return kRadicalStrokes;\n"
              "}\n\n"
              "std::u16string_view Components()\n"
              "{\n"
              "    return { kComponents, std::size(kComponents) };\n"
              "}\n\n"
              "std::span<const std::uint32_t> ComponentEnds()\n"
              "{\n"
              "    return kComponentEnds;\n"
              "}\n\n"
              "} // namespace travennic::data\n";
    if (!output) {
        std::cerr << argv[7] << ": cannot write\n";
        return 1;
    }
    return 0;
}
