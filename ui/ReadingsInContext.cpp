/*
 * Decide() opens the data file if need be and starts a background reader on the query; MarkFor()
 * then asks that reader for a character's syllable and looks it up among the readings in the
 * result line. Data(), the simplifier and the UTF-16 syllables are made once and kept across
 * queries, while the reader is replaced by each Decide().
 */
#include "ReadingsInContext.h"

#include "ChineseScripts.h"
#include "DataFileList.h"
#include "Pinyin.h"
#include "RowFields.h"
#include "Utf8.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace {

DataFileList dataFiles(&travennic::ContextReadingData::Candidates);

} // namespace

QStringList ReadingsInContext::DataFiles()
{
    return dataFiles.Paths();
}

void ReadingsInContext::SetDataFiles(const QStringList &paths)
{
    dataFiles.Set(paths);
}

const travennic::ContextReadingData *ReadingsInContext::Data()
{
    if (!opened_) {
        opened_ = true;
        for (const QString &path : DataFiles()) {
            travennic::ContextDataError error;
            data_ = travennic::ContextReadingData::Open(path.toStdString(), error);
            // Only a missing file sends the search on to the next path; one that is there but
            // fails to open ends it, leaving data_ empty.
            if (data_ || !error.missing)
                break;
        }
    }
    return data_ ? &*data_ : nullptr;
}

ReadingsInContext::ReadingsInContext() = default;

// The reading thread stops before its simplifier goes.
ReadingsInContext::~ReadingsInContext()
{
    reader_.reset();
}

void ReadingsInContext::Decide(std::u16string_view query)
{
    // The old reader goes before anything else, so an empty query or absent data leaves none, and
    // MarkFor() then marks nothing.
    reader_.reset();
    const travennic::ContextReadingData *data = Data();
    if (!data || query.empty())
        return;
    // Traditional text is read as its simplified form (OpenCC, whose
    // converter the thread loads at the first traditional text).
    if (!simplifier_)
        simplifier_ = ChineseScripts::Instance().NewSimplifier();
    travennic::ContextOptions options;
    options.simplifier = simplifier_.get();
    reader_ = std::make_unique<travennic::BackgroundContextReader>(*data, options, query, asNames_);
}

const std::u16string &ReadingsInContext::Marked(travennic::SyllableId id)
{
    // data_ is set here, because MarkFor() gets this far only with a reader, which Decide() makes
    // only with data.
    if (marked_.empty())
        marked_.resize(data_->SyllableCount());
    std::u16string &marked = marked_[id];
    if (marked.empty())
        marked = travennic::Utf8ToUtf16(data_->Syllable(id));
    return marked;
}

std::optional<ReadingsInContext::Mark> ReadingsInContext::MarkFor(std::size_t index, std::u16string_view line)
{
    if (!reader_)
        return std::nullopt;
    const std::u16string_view readings = travennic::RowReadings(line);
    if (readings.data() == nullptr)
        return std::nullopt;
    // Asked only after the line proved to have readings, since this call may wait for the thread.
    const travennic::SyllableId id = reader_->Reading(index);
    if (id == 0)
        return std::nullopt;
    const std::u16string &reading = Marked(id);
    const std::u16string_view item = travennic::FindReading(readings, reading);
    // The item found is a view into the line, so subtracting the pointers gives its start: an item
    // 6 units into the line gets start 6. The unlisted case below starts one unit before the
    // readings and adds 2 to their length, so 5 units from 10 become 7 from 9.
    if (item.data() != nullptr) {
        if (item.size() == readings.size())
            return std::nullopt; // the row's only reading: nothing to choose between
        return Mark { Mark::Kind::Emphasis, static_cast<int>(item.data() - line.data()), static_cast<int>(item.size()),
            {} };
    }
    // The row's readings with their quotation marks.
    return Mark { Mark::Kind::Unlisted, static_cast<int>(readings.data() - line.data()) - 1,
        static_cast<int>(readings.size()) + 2,
        QStringLiteral("此处读 %1：本行未列出这个读音")
            .arg(QString::fromStdU16String(travennic::FormatReading(reading, noteStyle_))) };
}
