/*
 * Decide turns the whole query into one syllable id per character, and MarkFor then looks up the
 * id for a line's index and finds that reading within the line's text. Decide has to run first for
 * each query, since it replaces the previous query's ids. The data file is opened on first need
 * and kept for the object's lifetime.
 */
#include "ReadingsInContext.h"

#include "ChineseScripts.h"
#include "Pinyin.h"
#include "RowFields.h"
#include "Utf8.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Replaces the usual places when not empty; setting an empty list restores them.
QStringList dataFiles;

} // namespace

QStringList ReadingsInContext::DataFiles()
{
    if (!dataFiles.isEmpty())
        return dataFiles;
    QStringList paths;
    const std::string programDirectory = QCoreApplication::applicationDirPath().toStdString();
    for (const std::string &path : travennic::ContextReadingData::Candidates(programDirectory))
        paths << QDir::toNativeSeparators(QDir::cleanPath(QString::fromStdString(path)));
    return paths;
}

void ReadingsInContext::SetDataFiles(const QStringList &paths)
{
    dataFiles = paths;
}

const travennic::ContextReadingData *ReadingsInContext::Data()
{
    // Set before the attempt, so a failed opening is not repeated for each query. Paths set after
    // this point do not affect this object.
    if (!opened_) {
        opened_ = true;
        for (const QString &path : DataFiles()) {
            travennic::ContextDataError error;
            data_ = travennic::ContextReadingData::Open(path.toStdString(), error);
            if (data_ || !error.missing)
                break;
        }
    }
    return data_ ? &*data_ : nullptr;
}

void ReadingsInContext::Decide(std::u16string_view query)
{
    // Cleared before the data is checked: without data every index is then out of range and
    // MarkFor marks nothing.
    readings_.clear();
    const travennic::ContextReadingData *data = Data();
    if (!data)
        return;
    std::u32string characters;
    travennic::AppendUtf32(characters, query);
    travennic::ContextOptions options;
    // Traditional text is read as its simplified form (OpenCC, loaded for
    // the first query).
    options.simplifier = ChineseScripts::Instance().Simplifier();
    readings_ = travennic::ReadInContext(*data, characters, options);
}

// Needs opened data, which MarkFor ensures by coming here only with an id that Decide stored. The
// table is sized once for all syllables, so returned references stay valid; an empty entry is one
// not converted yet.
const std::u16string &ReadingsInContext::Marked(travennic::SyllableId id)
{
    if (marked_.empty())
        marked_.resize(data_->SyllableCount());
    std::u16string &marked = marked_[id];
    if (marked.empty())
        marked = travennic::Utf8ToUtf16(data_->Syllable(id));
    return marked;
}

std::optional<ReadingsInContext::Mark> ReadingsInContext::MarkFor(std::size_t index, std::u16string_view line)
{
    // Id 0 stands for a character with no reading decided.
    if (index >= readings_.size() || readings_[index] == 0)
        return std::nullopt;
    const std::u16string_view readings = travennic::RowReadings(line);
    if (readings.data() == nullptr)
        return std::nullopt;
    const std::u16string &reading = Marked(readings_[index]);
    const std::u16string_view item = travennic::FindReading(readings, reading);
    if (item.data() != nullptr) {
        if (item.size() == readings.size())
            return std::nullopt; // the row's only reading: nothing to choose between
        // The item is a view into `line`, so subtracting the pointers gives its offset there.
        return Mark { Mark::Kind::Emphasis, static_cast<int>(item.data() - line.data()), static_cast<int>(item.size()),
            {} };
    }
    // The row's readings with their quotation marks.
    return Mark { Mark::Kind::Unlisted, static_cast<int>(readings.data() - line.data()) - 1,
        static_cast<int>(readings.size()) + 2,
        QStringLiteral("此处读 %1：本行未列出这个读音")
            .arg(QString::fromStdU16String(travennic::FormatReading(reading, noteStyle_))) };
}
