// Conversion between simplified and traditional Chinese, by OpenCC with its
// own configurations and dictionaries (Debian's libopencc-data, shipped
// beside the Windows programs), so that both platforms convert alike.
//
// Nothing of OpenCC is loaded before it is first asked for: opening a
// converter reads its configuration and dictionaries then.
#pragma once

#include "ContextReadings.h"
#include "DataFilePaths.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace opencc {
class SimpleConverter;
}

namespace travennic {

// OpenCC's own configuration names, as its command takes them (s2t is
// s2t.json).
inline constexpr std::array<std::string_view, 12> kConversionNames
    = { "s2t", "t2s", "s2tw", "tw2s", "s2twp", "tw2sp", "s2hk", "hk2s", "t2tw", "tw2t", "t2hk", "hk2t" };

bool IsConversionName(std::string_view name);

// The folders looked in for OpenCC's data, in turn: "opencc" beside the
// program (Windows, the build tree), ../share/travennic/opencc, and on Linux
// the system's own.
std::vector<std::string> OpenccDataCandidates(const std::string &programDirectory);

// Converts text by one of OpenCC's configurations.
class ScriptConverter
{
public:
    // The configuration `name` (one of kConversionNames) from the first
    // data folder that has it. Nothing when there is none or OpenCC cannot
    // read it; `error` then says why.
    static std::unique_ptr<ScriptConverter> Open(
        const std::string &programDirectory, std::string_view name, DataFileError &error);
    ~ScriptConverter();

    // UTF-8 in, UTF-8 out, exactly as OpenCC converts it.
    std::string Convert(std::string_view utf8) const;

private:
    explicit ScriptConverter(std::unique_ptr<opencc::SimpleConverter> converter);
    std::unique_ptr<opencc::SimpleConverter> converter_;
};

// A character's other forms, from OpenCC's character tables (STCharacters
// and TSCharacters): 发 is written 發 or 髮 in traditional text, 後 is 后 in
// simplified. Held in memory, a few thousand entries each.
class CharacterForms
{
public:
    static std::unique_ptr<CharacterForms> Open(const std::string &programDirectory, DataFileError &error);

    // The forms the tables list for `character`, the most common first;
    // empty where the character is written the same way.
    const std::vector<char32_t> &Traditional(char32_t character) const;
    const std::vector<char32_t> &Simplified(char32_t character) const;

    // True for a character that only traditional text uses: it has a
    // simplified form and is not one itself (發, 後; not 乾, which
    // simplified text keeps in 乾隆).
    bool OnlyTraditional(char32_t character) const;

private:
    struct Table {
        std::vector<std::pair<char32_t, std::vector<char32_t>>> entries; // sorted by character
        const std::vector<char32_t> &Find(char32_t character) const;
    };

    CharacterForms() = default;
    static bool Read(const std::string &path, Table &table, std::string &error);

    Table traditional_;
    Table simplified_;
    std::vector<std::uint8_t> onlyTraditional_; // by BMP code point
};

// Reads traditional text in context as simplified: a run with a character
// only traditional text uses is converted by OpenCC's t2s, character for
// character where the conversion keeps the run's length, else by the
// character table. Simplified text passes unchanged, at the cost of one
// array look-up a character. Loads t2s at its first traditional run.
class TraditionalSimplifier : public RunSimplifier
{
public:
    TraditionalSimplifier(const CharacterForms &forms, std::string programDirectory);
    ~TraditionalSimplifier() override;
    bool Simplify(std::u32string_view run, std::u32string &simplified) const override;

private:
    const CharacterForms &forms_;
    std::string programDirectory_;
    mutable std::unique_ptr<ScriptConverter> t2s_;
    mutable bool t2sTried_ = false;
};

} // namespace travennic
