// How often readings in context agree with people's: scores the data file
// on the CPP benchmark (sentences with one polyphonic character each, its
// reading annotated by hand), the whole sentence read, the one character
// scored.
//
//   context_accuracy DATA_FILE CPP_FOLDER [--at-least DEV_PERCENT]
//
// Prints, for the dev and test splits, the share right overall and on the
// hard sentences: those whose reading is not the character's most frequent
// reading in dev (ties go to the reading the table lists first). With
// --at-least, exits 1 when dev falls below DEV_PERCENT.

#include "CharacterLookup.h"
#include "ContextReadings.h"
#include "Pinyin.h"
#include "RowFields.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdio>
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

Score Measure(const travennic::ContextReadingData &data, const std::vector<Sentence> &sentences,
    const std::map<char32_t, std::string> &most, const char *name)
{
    std::size_t right = 0, hard = 0, hardRight = 0;
    for (const Sentence &s : sentences) {
        const std::vector<travennic::SyllableId> readings = travennic::ReadInContext(data, s.text);
        const std::string_view marked = data.Syllable(readings.at(s.index));
        const std::string got = Numbered(travennic::Utf8ToUtf16(marked));
        const bool ok = got == s.gold;
        right += ok;
        const auto frequent = most.find(s.character);
        if (frequent == most.end() || frequent->second != s.gold) {
            ++hard;
            hardRight += ok;
        }
    }
    const Score score { 100.0 * static_cast<double>(right) / static_cast<double>(sentences.size()),
        100.0 * static_cast<double>(hardRight) / static_cast<double>(std::max<std::size_t>(hard, 1)) };
    std::printf("%-5s %6.2f%% (%zu/%zu)  hard %6.2f%% (%zu/%zu)\n", name, score.all, right, sentences.size(),
        score.hard, hardRight, hard);
    return score;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--at-least")) {
        std::cerr << "usage: context_accuracy DATA_FILE CPP_FOLDER [--at-least DEV_PERCENT]\n";
        return 2;
    }
    travennic::ContextDataError error;
    const auto data = travennic::ContextReadingData::Open(argv[1], error);
    if (!data) {
        std::cerr << "context_accuracy: " << error.message << "\n";
        return 2;
    }
    const std::string folder = argv[2];
    const std::vector<Sentence> dev = ReadSplit(folder + "/cpp_dev.tsv");
    const std::vector<Sentence> test = ReadSplit(folder + "/cpp_test.tsv");
    if (dev.empty() || test.empty()) {
        std::cerr << "context_accuracy: cannot read cpp_dev.tsv and cpp_test.tsv in " << folder << "\n";
        return 2;
    }
    const auto most = MostFrequent(dev);
    const Score onDev = Measure(*data, dev, most, "dev");
    Measure(*data, test, most, "test");
    if (argc == 5 && onDev.all < std::stod(argv[4])) {
        std::cerr << "context_accuracy: dev accuracy " << onDev.all << "% is below " << argv[4] << "%\n";
        return 1;
    }
    return 0;
}
