/*
 * Converts Chinese text between scripts with OpenCC, and looks up single characters in OpenCC's
 * own dictionaries. Data files are searched for folder by folder; the Open functions return null
 * and fill a DataFileError that tells a missing file from an unreadable one. CharacterForms loads
 * two dictionaries into sorted tables and derives from one of them a flag for each character that
 * simplifying must change. TraditionalSimplifier tests a run against those flags first, then
 * converts it as a phrase, and falls back to the character table when that does not keep the
 * length.
 */
#include "ScriptConversion.h"

#include "Utf8.h"

#include <Lexicon.hpp>
#include <MarisaDict.hpp>
#include <SimpleConverter.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace travennic {

namespace {

std::string Joined(const std::vector<std::string> &paths)
{
    std::string joined;
    for (const std::string &path : paths)
        joined += (joined.empty() ? "" : ", ") + path;
    return joined;
}

// The first data folder that holds `fileName`, or empty.
std::string FindDataFile(const std::string &programDirectory, const std::string &fileName)
{
    for (const std::string &folder : OpenccDataCandidates(programDirectory)) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::u8path(folder) / std::filesystem::u8path(fileName);
        // With the error_code overload, a folder that cannot be examined counts as not holding the
        // file, and the search goes on instead of throwing.
        if (std::filesystem::is_regular_file(path, error)) {
            const std::u8string utf8 = path.u8string();
            return { utf8.begin(), utf8.end() };
        }
    }
    return {};
}

// The leading true marks the file as missing, as opposed to present but unreadable.
DataFileError NotFound(const std::string &programDirectory, const std::string &fileName)
{
    return { true,
        "converting between simplified and traditional Chinese needs OpenCC's " + fileName
            + ", which was not found; looked in " + Joined(OpenccDataCandidates(programDirectory)) };
}

// Callers compare the result's size with 1 or with another text's length, so it has to hold one
// element for each character, which UTF-8 bytes would not give.
std::u32string CodePoints(std::string_view utf8)
{
    std::u32string out;
    AppendUtf32(out, Utf8ToUtf16(utf8));
    return out;
}

// OpenCC opens its files with the narrow fopen, which on Windows reads the
// path in the ANSI code page: a folder with Chinese characters in its name
// (a user's own install folder) is then "not found". The program opens the
// character tables itself, and OpenCC reads a configuration from the
// working folder, which it looks in first (for the configuration and its
// dictionaries alike), by names that are plain ASCII.
std::FILE *OpenForReading(const std::string &utf8Path)
{
#ifdef _WIN32
    return _wfopen(std::filesystem::u8path(utf8Path).c_str(), L"rb");
#else
    return std::fopen(utf8Path.c_str(), "rb");
#endif
}

std::unique_ptr<opencc::SimpleConverter> NewConverter(const std::string &configPath)
{
#ifdef _WIN32
    const std::filesystem::path path = std::filesystem::u8path(configPath);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working folder belongs to the whole process, so relative paths used elsewhere resolve
    // against the data folder until it is restored. A failure here throws, and
    // ScriptConverter::Open reports it.
    std::filesystem::current_path(path.parent_path());
    // The destructor puts the old folder back both on return and when the converter's constructor
    // throws. It uses the error_code overload because an exception leaving a destructor during
    // unwinding would end the program.
    struct Restore {
        const std::filesystem::path &folder;
        ~Restore()
        {
            std::error_code ignored;
            std::filesystem::current_path(folder, ignored);
        }
    } restore { previous };
    const std::u8string name = path.filename().u8string();
    return std::make_unique<opencc::SimpleConverter>(std::string(name.begin(), name.end()));
#else
    // The configuration's whole path: OpenCC then reads its dictionaries
    // from the same folder, not from the folder it was built for.
    return std::make_unique<opencc::SimpleConverter>(configPath);
#endif
}

} // namespace

bool IsConversionName(std::string_view name)
{
    return std::find(kConversionNames.begin(), kConversionNames.end(), name) != kConversionNames.end();
}

// The order is the priority: FindDataFile takes the first folder that has the file, so the
// system's folder serves only when the earlier ones lack it.
std::vector<std::string> OpenccDataCandidates(const std::string &programDirectory)
{
    std::vector<std::string> candidates = DataFileCandidates(programDirectory, "opencc");
#ifndef _WIN32
    candidates.emplace_back("/usr/share/opencc"); // Debian's libopencc-data
#endif
    return candidates;
}

ScriptConverter::ScriptConverter(std::unique_ptr<opencc::SimpleConverter> converter)
    : converter_(std::move(converter))
{
}

// Defined here, where SimpleConverter is a complete type, which unique_ptr needs to delete it.
ScriptConverter::~ScriptConverter() = default;

// The name becomes a file name, "t2s" giving "t2s.json", and is not checked against
// kConversionNames here. Exceptions from OpenCC end here as a message with `missing` false.
std::unique_ptr<ScriptConverter> ScriptConverter::Open(
    const std::string &programDirectory, std::string_view name, DataFileError &error)
{
    const std::string fileName = std::string(name) + ".json";
    const std::string path = FindDataFile(programDirectory, fileName);
    if (path.empty()) {
        error = NotFound(programDirectory, fileName);
        return nullptr;
    }
    try {
        return std::unique_ptr<ScriptConverter>(new ScriptConverter(NewConverter(path)));
    } catch (const std::exception &exception) {
        error = { false, "OpenCC cannot read " + path + ": " + exception.what() };
        return nullptr;
    }
}

// The length is passed along, so the view need not end in a null byte. Exceptions from OpenCC are
// not caught here.
std::string ScriptConverter::Convert(std::string_view utf8) const
{
    return converter_->Convert(utf8.data(), utf8.size());
}

// A binary search, so the entries must be sorted by character, as Read leaves them. A character
// without an entry gets the shared empty list, which is static so that the returned reference
// stays valid.
const std::vector<char32_t> &CharacterForms::Table::Find(char32_t character) const
{
    static const std::vector<char32_t> kNone;
    const auto found = std::lower_bound(entries.begin(), entries.end(), character,
        [](const auto &entry, char32_t wanted) { return entry.first < wanted; });
    // lower_bound stops at the first entry not below the wanted one: with entries for 0x4E00 and
    // 0x4E10, looking for 0x4E05 lands on 0x4E10, hence the test for equality.
    return found != entries.end() && found->first == character ? found->second : kNone;
}

bool CharacterForms::Read(const std::string &path, Table &table, std::string &error)
{
    std::FILE *file = OpenForReading(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    try {
        const opencc::MarisaDictPtr dictionary = opencc::MarisaDict::NewFromFile(file);
        std::fclose(file);
        for (const auto &entry : *dictionary->GetLexicon()) {
            const std::u32string key = CodePoints(entry->Key());
            // Phrase keys are left out, since look-ups are by one character.
            if (key.size() != 1)
                continue;
            std::vector<char32_t> forms;
            for (const std::string &value : entry->Values()) {
                const std::u32string form = CodePoints(value);
                // Longer values are dropped too, so an entry can end up with no forms at all;
                // users of the table check for that.
                if (form.size() == 1)
                    forms.push_back(form[0]);
            }
            table.entries.emplace_back(key[0], std::move(forms));
        }
    } catch (const std::exception &exception) {
        std::fclose(file);
        error = "OpenCC cannot read " + path + ": " + exception.what();
        return false;
    }
    // Pairs sort by character first. The forms inside an entry keep the dictionary's order, which
    // Simplify relies on when it takes the first.
    std::sort(table.entries.begin(), table.entries.end());
    return true;
}

// Both dictionaries are needed: if either fails, the half-filled object is discarded and null
// returned.
std::unique_ptr<CharacterForms> CharacterForms::Open(const std::string &programDirectory, DataFileError &error)
{
    std::unique_ptr<CharacterForms> forms(new CharacterForms);
    for (const auto &[fileName, table] : { std::pair { "STCharacters.ocd2", &forms->traditional_ },
             std::pair { "TSCharacters.ocd2", &forms->simplified_ } }) {
        const std::string path = FindDataFile(programDirectory, fileName);
        if (path.empty()) {
            error = NotFound(programDirectory, fileName);
            return nullptr;
        }
        if (!Read(path, *table, error.message)) {
            // Read fills in only the message, so the kind of failure is set here.
            error.missing = false;
            return nullptr;
        }
    }
    // One flag for each code from 0 to 0xFFFF; characters above that are never flagged.
    forms->onlyTraditional_.assign(0x10000, 0);
    for (const auto &[character, simplified] : forms->simplified_.entries) {
        // A character counts only if it has simplified forms and is not one of them. An entry
        // 0x570B with the single form 0x56FD sets the flag; if 0x570B were also listed among its
        // own forms, it would not.
        if (character < 0x10000 && !simplified.empty()
            && std::find(simplified.begin(), simplified.end(), character) == simplified.end())
            forms->onlyTraditional_[character] = 1;
    }
    return forms;
}

const std::vector<char32_t> &CharacterForms::Traditional(char32_t character) const
{
    return traditional_.Find(character);
}

const std::vector<char32_t> &CharacterForms::Simplified(char32_t character) const
{
    return simplified_.Find(character);
}

bool CharacterForms::OnlyTraditional(char32_t character) const
{
    return character < onlyTraditional_.size() && onlyTraditional_[character];
}

TraditionalSimplifier::TraditionalSimplifier(const CharacterForms &forms, std::string programDirectory)
    : forms_(forms)
    , programDirectory_(std::move(programDirectory))
{
}

TraditionalSimplifier::~TraditionalSimplifier() = default;

// Returns false, leaving `simplified` untouched, when no character of the run is flagged, which
// includes an empty run. When it returns true, the result is as long as the run, so a position in
// one is the same position in the other.
bool TraditionalSimplifier::Simplify(std::u32string_view run, std::u32string &simplified) const
{
    if (std::none_of(run.begin(), run.end(), [this](char32_t c) { return forms_.OnlyTraditional(c); }))
        return false;
    if (!t2sTried_) {
        // Set before the attempt, so a failed opening is remembered and the folders are not
        // searched again for each run.
        t2sTried_ = true;
        DataFileError ignored; // without t2s the character table serves
        t2s_ = ScriptConverter::Open(programDirectory_, "t2s", ignored);
    }
    if (t2s_) {
        std::string utf8;
        AppendUtf8(utf8, run);
        simplified = CodePoints(t2s_->Convert(utf8));
        // A phrase conversion that turns four characters into three would shift every later
        // position, so its result is dropped and rebuilt below.
        if (simplified.size() == run.size())
            return true;
    }
    // The phrases changed the length: character by character.
    simplified.assign(run);
    // Each character is replaced by exactly one, its first listed form, or kept when it has none.
    // This also serves when t2s could not be opened.
    for (char32_t &c : simplified) {
        const std::vector<char32_t> &forms = forms_.Simplified(c);
        if (!forms.empty())
            c = forms[0];
    }
    return true;
}

} // namespace travennic
