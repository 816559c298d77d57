// Which of each result line's readings applies where its character stands
// in the query, for the result view to mark: decided from the data file
// beside the program (opened on the first query; without it nothing is
// marked) on a thread of its own, which keeps ahead of the run's lines, so
// that the window answers while a long query is read.
#pragma once

#include "BackgroundContextReader.h"
#include "ContextReadings.h"
#include "Pinyin.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ReadingsInContext
{
public:
    // How a line is marked: `length` units from `start` within the line.
    struct Mark {
        enum class Kind {
            Emphasis, // the reading that applies, among several of its row
            Unlisted, // the row does not list it: the row's readings, with a note
        };
        Kind kind = Kind::Emphasis;
        int start = 0;
        int length = 0;
        QString note; // Unlisted: which reading applies
    };

    ReadingsInContext();
    ~ReadingsInContext();

    // Starts reading the query's characters in context, abandoning the
    // reading of an earlier query: character i is the query's i-th
    // character as the run counts them (a surrogate pair is one).
    void Decide(std::u16string_view query);

    // The mark for the result line of character `index`, `line` being its
    // table row or miss line; waits for the reading where it is not decided
    // yet (the thread reads far faster than lines are shown).
    std::optional<Mark> MarkFor(std::size_t index, std::u16string_view line);

    // How the note of an unlisted reading writes it: as the lines do.
    void SetNoteStyle(travennic::ToneStyle style) { noteStyle_ = style; }

    // Queries decided from now on are read as people's names (按姓名读).
    void SetReadAsNames(bool asNames) { asNames_ = asNames; }
    bool ReadAsNames() const { return asNames_; }

    // Where the data file is looked for: beside the program and in
    // ../share/travennic, unless a test names other places.
    static QStringList DataFiles();
    static void SetDataFiles(const QStringList &paths);

private:
    const travennic::ContextReadingData *Data();
    const std::u16string &Marked(travennic::SyllableId id);

    bool opened_ = false;
    bool asNames_ = false;
    travennic::ToneStyle noteStyle_ = travennic::ToneStyle::Marks;
    std::optional<travennic::ContextReadingData> data_;
    // The reading thread's own: OpenCC's converter is not shared with the
    // window's other uses of it.
    std::unique_ptr<travennic::RunSimplifier> simplifier_;
    std::unique_ptr<travennic::BackgroundContextReader> reader_;
    std::vector<std::u16string> marked_; // each syllable in UTF-16, made on first use
};
