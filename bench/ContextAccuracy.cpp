// How often readings in context agree with people's: scores the data file
// on the CPP benchmark (sentences with one polyphonic character each, its
// reading annotated by hand), the whole sentence read, the one character
// scored.
//
//   context_accuracy DATA_FILE CPP_FOLDER [--at-least DEV_PERCENT]
//                    [--traditional-within POINTS] [--by-character CHARACTERS]
//                    [--everyday SET.tsv]
//   context_accuracy DATA_FILE --everyday SET.tsv [--at-least PERCENT]
//
// Prints, for the dev and test splits, the share right overall and on the
// hard sentences: those whose reading is not the character's most frequent
// reading in dev (ties go to the reading the table lists first); then the
// same for the sentences converted to traditional characters by OpenCC's
// s2t (as `opencc -c s2t.json` converts them), read as the programs read
// traditional text. With --at-least, exits 1 when dev falls below
// DEV_PERCENT; with --traditional-within, when traditional dev is more than
// POINTS below simplified dev. --by-character prints dev's share right for
// the first 30 of CHARACTERS that dev judges. --everyday scores the project's own set of everyday
// sentences (bench/everyday.tsv, in the same columns) and names each one
// it gets wrong; alone, --at-least applies to it.

#include "CharacterLookup.h"
#include "ContextReadings.h"
#include "Pinyin.h"
#include "RowFields.h"
#include "ScriptConversion.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Sentence {
    std::u32string text;
    std::size_t index = 0;
    char32_t character = 0;
    std::string gold; // tone numbers, v for ü: "hang2", "le5"
};

std::u32string ToUtf32(const std::string &utf8)
{
    std::u32string out;
    travennic::AppendUtf32(out, travennic::Utf8ToUtf16(utf8));
    return out;
}

std::string Numbered(std::u16string_view marked)
{
    std::string out;
    travennic::AppendUtf8(out, travennic::FormatReading(marked, travennic::ToneStyle::Numbers));
    return out;
}

std::string NumberedGold(std::string_view gold)
{
    std::string out;
    for (std::size_t i = 0; i < gold.size(); ++i) {
        if (gold.substr(i, 2) == "u:") {
            out += 'v';
            ++i;
        } else {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(gold[i])));
        }
    }
    return out;
}

std::vector<Sentence> ReadSplit(const std::string &path)
{
    std::ifstream in(path);
    std::vector<Sentence> sentences;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        if (fields.size() < 4)
            continue;
        Sentence s { ToUtf32(fields[0]), std::stoul(fields[1]), ToUtf32(fields[2]).at(0), NumberedGold(fields[3]) };
        sentences.push_back(std::move(s));
    }
    return sentences;
}

// The table's readings of a character, in its order, as tone numbers.
std::vector<std::string> RowReadings(char32_t c)
{
    std::u16string key;
    travennic::AppendUtf16(key, c);
    const std::u16string row = travennic::LookupCharacter(key);
    std::vector<std::string> out;
    std::u16string_view readings = travennic::RowReadings(row);
    while (!readings.empty()) {
        const std::size_t comma = std::min(readings.find(u','), readings.size());
        out.push_back(Numbered(readings.substr(0, comma)));
        readings.remove_prefix(std::min(comma + 1, readings.size()));
    }
    return out;
}

// Each character's most frequent reading in dev.
std::map<char32_t, std::string> MostFrequent(const std::vector<Sentence> &dev)
{
    std::map<char32_t, std::map<std::string, int>> counts;
    for (const Sentence &s : dev)
        ++counts[s.character][s.gold];
    std::map<char32_t, std::string> most;
    for (const auto &[c, readings] : counts) {
        const std::vector<std::string> row = RowReadings(c);
        const auto rank = [&](const std::string &r) { return std::find(row.begin(), row.end(), r) - row.begin(); };
        const auto best = std::min_element(readings.begin(), readings.end(), [&](const auto &a, const auto &b) {
            if (a.second != b.second)
                return a.second > b.second;
            if (rank(a.first) != rank(b.first))
                return rank(a.first) < rank(b.first);
            return a.first < b.first;
        });
        most[c] = best->first;
    }
    return most;
}

struct Score {
    double all = 0;
    double hard = 0;
};

// The reading given to the sentence's judged character, as tone numbers.
std::string Reading(
    const travennic::ContextReadingData &data, const Sentence &s, travennic::ContextOptions options = {})
{
    const std::vector<travennic::SyllableId> readings = travennic::ReadInContext(data, s.text, options);
    return Numbered(travennic::Utf8ToUtf16(data.Syllable(readings.at(s.index))));
}

Score Measure(const travennic::ContextReadingData &data, const std::vector<Sentence> &sentences,
    const std::map<char32_t, std::string> &most, const char *name, travennic::ContextOptions options = {})
{
    std::size_t right = 0, hard = 0, hardRight = 0;
    for (const Sentence &s : sentences) {
        const bool ok = Reading(data, s, options) == s.gold;
        right += ok;
        const auto frequent = most.find(s.character);
        if (frequent == most.end() || frequent->second != s.gold) {
            ++hard;
            hardRight += ok;
        }
    }
    const Score score { 100.0 * static_cast<double>(right) / static_cast<double>(sentences.size()),
        100.0 * static_cast<double>(hardRight) / static_cast<double>(std::max<std::size_t>(hard, 1)) };
    std::printf("%-17s %6.2f%% (%zu/%zu)  hard %6.2f%% (%zu/%zu)\n", name, score.all, right, sentences.size(),
        score.hard, hardRight, hard);
    return score;
}

// The sentences in traditional characters; nothing where a conversion
// changed a sentence's length (the judged character would move).
std::vector<Sentence> Traditional(const travennic::ScriptConverter &s2t, std::vector<Sentence> sentences)
{
    for (Sentence &s : sentences) {
        std::string utf8;
        travennic::AppendUtf8(utf8, s.text);
        std::u32string converted = ToUtf32(s2t.Convert(utf8));
        if (converted.size() != s.text.size()) {
            std::cerr << "context_accuracy: s2t changed the length of " << utf8 << "\n";
            return {};
        }
        s.text = std::move(converted);
    }
    return sentences;
}

// The share right of each of `characters` in `sentences`.
void PrintByCharacter(
    const travennic::ContextReadingData &data, const std::vector<Sentence> &sentences, const std::u32string &characters)
{
    std::printf("dev, by character (the most frequent polyphones of running text that it judges, first 30):\n");
    int printed = 0;
    for (const char32_t c : characters) {
        if (printed == 30)
            break;
        std::size_t right = 0, all = 0;
        for (const Sentence &s : sentences) {
            if (s.character != c)
                continue;
            ++all;
            right += Reading(data, s) == s.gold;
        }
        std::string name;
        travennic::AppendUtf8(name, std::u32string(1, c));
        if (all == 0)
            continue;
        std::printf("  %s %6.1f%% (%zu/%zu)\n", name.c_str(), 100.0 * double(right) / double(all), right, all);
        ++printed;
    }
}

// The everyday set: its figure, and each sentence it gets wrong.
double MeasureEveryday(const travennic::ContextReadingData &data, const std::string &path)
{
    const std::vector<Sentence> sentences = ReadSplit(path);
    std::size_t right = 0;
    for (const Sentence &s : sentences) {
        const std::string got = Reading(data, s);
        if (got == s.gold) {
            ++right;
            continue;
        }
        std::string text;
        travennic::AppendUtf8(text, s.text);
        std::printf("  wrong: %s  %zu: %s, not %s\n", text.c_str(), s.index, got.c_str(), s.gold.c_str());
    }
    const double share = sentences.empty() ? 0 : 100.0 * double(right) / double(sentences.size());
    std::printf("everyday          %6.2f%% (%zu/%zu)\n", share, right, sentences.size());
    return share;
}

struct Arguments {
    std::string data;
    std::string cpp;
    std::string everyday;
    std::u32string byCharacter;
    double atLeast = 0;
    double within = 100;
};

bool Parse(int argc, char **argv, Arguments &args)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool valued = option.starts_with("--");
        if (valued && i + 1 >= argc)
            return false;
        if (option == "--at-least")
            args.atLeast = std::stod(argv[++i]);
        else if (option == "--traditional-within")
            args.within = std::stod(argv[++i]);
        else if (option == "--everyday")
            args.everyday = argv[++i];
        else if (option == "--by-character")
            args.byCharacter = ToUtf32(argv[++i]);
        else if (valued)
            return false;
        else
            positional.push_back(option);
    }
    if (positional.empty() || positional.size() > 2 || (positional.size() == 1 && args.everyday.empty()))
        return false;
    args.data = positional[0];
    args.cpp = positional.size() > 1 ? positional[1] : "";
    return true;
}

// The CPP figures; 1 where they fall short of what `args` asks.
int MeasureCpp(const travennic::ContextReadingData &data, const Arguments &args, const std::string &programs)
{
    const std::vector<Sentence> dev = ReadSplit(args.cpp + "/cpp_dev.tsv");
    const std::vector<Sentence> test = ReadSplit(args.cpp + "/cpp_test.tsv");
    if (dev.empty() || test.empty()) {
        std::cerr << "context_accuracy: cannot read cpp_dev.tsv and cpp_test.tsv in " << args.cpp << "\n";
        return 2;
    }
    const auto most = MostFrequent(dev);
    const Score onDev = Measure(data, dev, most, "dev");
    Measure(data, test, most, "test");
    if (!args.byCharacter.empty())
        PrintByCharacter(data, dev, args.byCharacter);
    if (onDev.all < args.atLeast) {
        std::cerr << "context_accuracy: dev accuracy " << onDev.all << "% is below " << args.atLeast << "%\n";
        return 1;
    }

    travennic::ContextDataError error;
    const auto s2t = travennic::ScriptConverter::Open(programs, "s2t", error);
    const auto forms = travennic::CharacterForms::Open(programs, error);
    if (!s2t || !forms) {
        std::cerr << "context_accuracy: no traditional figures: " << error.message << "\n";
        return args.within < 100 ? 1 : 0;
    }
    const std::vector<Sentence> traditionalDev = Traditional(*s2t, dev);
    const std::vector<Sentence> traditionalTest = Traditional(*s2t, test);
    if (traditionalDev.empty() || traditionalTest.empty())
        return 1;
    const travennic::TraditionalSimplifier simplifier(*forms, programs);
    travennic::ContextOptions options;
    options.simplifier = &simplifier;
    const Score traditional = Measure(data, traditionalDev, most, "dev, traditional", options);
    Measure(data, traditionalTest, most, "test, traditional", options);
    if (traditional.all < onDev.all - args.within) {
        std::cerr << "context_accuracy: traditional dev " << traditional.all << "% is more than " << args.within
                  << " points below simplified dev " << onDev.all << "%\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::cerr << "usage: context_accuracy DATA_FILE CPP_FOLDER [--at-least DEV_PERCENT] "
                     "[--traditional-within POINTS] [--by-character CHARACTERS]\n"
                     "       context_accuracy DATA_FILE --everyday SET.tsv [--at-least PERCENT]\n";
        return 2;
    }
    travennic::ContextDataError error;
    const auto data = travennic::ContextReadingData::Open(args.data, error);
    if (!data) {
        std::cerr << "context_accuracy: " << error.message << "\n";
        return 2;
    }
    if (args.cpp.empty()) {
        const double share = MeasureEveryday(*data, args.everyday);
        if (share < args.atLeast) {
            std::cerr << "context_accuracy: the everyday set's " << share << "% is below " << args.atLeast << "%\n";
            return 1;
        }
        return 0;
    }
    if (!args.everyday.empty())
        MeasureEveryday(*data, args.everyday);
    return MeasureCpp(*data, args, std::filesystem::path(argv[0]).parent_path().string());
}
