#include "ResultViewSink.h"

#include "FreedMemory.h"
#include "Pinyin.h"
#include "PlainTextView.h"
#include "RowFields.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Adding this many lines at a time keeps each addition short (a few
// milliseconds), so the run can hand events over about once a frame.
constexpr int kLinesPerAddition = 2000;

// A table row with its readings in zhuyin, the row's format kept; a mark
// within the readings is moved to where its reading is now.
std::u16string InZhuyin(std::u16string_view line, std::optional<ReadingsInContext::Mark> &mark)
{
    const std::u16string_view readings = travennic::RowReadings(line);
    if (readings.data() == nullptr)
        return std::u16string(line); // a character that is not in the table
    const auto readingsStart = static_cast<std::size_t>(readings.data() - line.data());
    std::u16string shown(line.substr(0, readingsStart));
    for (std::u16string_view rest = readings;;) {
        const std::size_t comma = std::min(rest.find(u','), rest.size());
        const std::u16string_view item = rest.substr(0, comma);
        const std::u16string zhuyin = travennic::FormatReading(item, travennic::ToneStyle::Zhuyin);
        if (mark && mark->kind == ReadingsInContext::Mark::Kind::Emphasis
            && mark->start == static_cast<int>(item.data() - line.data())) {
            mark->start = static_cast<int>(shown.size());
            mark->length = static_cast<int>(zhuyin.size());
        }
        shown += zhuyin;
        if (comma == rest.size())
            break;
        shown += u',';
        rest.remove_prefix(comma + 1);
    }
    if (mark && mark->kind == ReadingsInContext::Mark::Kind::Unlisted)
        mark->length = static_cast<int>(shown.size() - readingsStart) + 2; // with the quotation marks
    shown += line.substr(readingsStart + readings.size());
    return shown;
}

} // namespace

ResultViewSink::ResultViewSink(QComboBox *queryBox, PlainTextView *resultView)
    : queryBox_(queryBox)
    , resultView_(resultView)
{
}

std::u16string ResultViewSink::QueryText()
{
    const QString query = queryBox_->currentText();
    queryHash_ = qHash(query);
    queryLength_ = query.size();
    std::u16string text = query.toStdU16String();
    // The readings are chosen from the whole query, before any line shows.
    context_.Decide(text);
    linesOfRun_ = 0;
    return text;
}

QString ResultViewSink::ShownQuery() const
{
    QString query = queryBox_->currentText();
    if (query.size() != queryLength_ || qHash(query) != queryHash_)
        return {};
    return query;
}

void ResultViewSink::ClearResults()
{
    pending_.clear();
    pendingLines_ = 0;
    pendingMarks_.clear();
    pendingColours_.clear();
    resultView_->StartNewDocument();
    // A run's lines are not steps to undo: keeping them would cost about as
    // much memory as the lines themselves, and Ctrl+Z would take back a run
    // part by part. The history starts again when the last run ends.
    resultView_->document()->setUndoRedoEnabled(false);
}

void ResultViewSink::EndRuns()
{
    FlushLines();
    resultView_->document()->setUndoRedoEnabled(true);
    // What the runs freed (the query's copy, gathered lines, the last
    // list's blocks) goes back to the system, not into a heap that would
    // keep the largest list ever shown resident all day.
    travennic::ReturnFreedMemory();
}

void ResultViewSink::SetZhuyin(bool zhuyin)
{
    zhuyin_ = zhuyin;
    context_.SetNoteStyle(zhuyin ? travennic::ToneStyle::Zhuyin : travennic::ToneStyle::Marks);
}

void ResultViewSink::AppendLine(std::u16string_view line)
{
    std::optional<ReadingsInContext::Mark> mark = context_.MarkFor(linesOfRun_++, line);
    std::u16string zhuyin;
    if (zhuyin_) {
        zhuyin = InZhuyin(line, mark);
        line = zhuyin;
    }
    if (mark)
        pendingMarks_.push_back({ pending_.size(), std::move(*mark) });
    if (toneColours_ != travennic::ToneColourScheme::None)
        ColourReadings(line);
    // Every line ends with a line break, the last one too: what the user
    // types at the end, or copies out, does not run into it.
    pending_.append(QStringView(line.data(), static_cast<qsizetype>(line.size())));
    pending_ += QLatin1Char('\n');
    if (++pendingLines_ >= kLinesPerAddition)
        FlushLines();
}

void ResultViewSink::FlushLines()
{
    if (pendingLines_ == 0)
        return;
    // A view scrolled to its end follows the new lines, as a log does.
    QScrollBar *scrollBar = resultView_->verticalScrollBar();
    const bool following = scrollBar->value() == scrollBar->maximum();
    QTextCursor end(resultView_->document());
    end.movePosition(QTextCursor::End);
    const int start = end.position();
    // One edit: the view lays the new lines out once, marks and all.
    end.beginEditBlock();
    end.insertText(pending_);
    MarkPending(end, start);
    end.endEditBlock();
    if (following)
        scrollBar->setValue(scrollBar->maximum());
    pending_.clear();
    pendingLines_ = 0;
}

// Each syllable of the line's readings (they are separated by commas, a
// reading's syllables by spaces) coloured by its tone.
void ResultViewSink::ColourReadings(std::u16string_view line)
{
    const std::u16string_view readings = travennic::RowReadings(line);
    if (readings.data() == nullptr)
        return;
    auto at = static_cast<std::size_t>(readings.data() - line.data());
    const std::size_t end = at + readings.size();
    while (at < end) {
        std::size_t next = at;
        while (next < end && line[next] != u',' && line[next] != u' ')
            ++next;
        if (next > at) {
            const int tone = travennic::ToneOfShownSyllable(line.substr(at, next - at));
            pendingColours_.push_back(
                { pending_.size() + static_cast<qsizetype>(at), static_cast<int>(next - at), tone });
        }
        at = next + 1;
    }
}

// The marks are formats of the document's own text, so that a screen reader
// hears of them among the text's attributes; the text stays as it is.
void ResultViewSink::MarkPending(QTextCursor &cursor, int start)
{
    static const QTextCharFormat emphasis = EmphasisFormat();
    if (!pendingColours_.empty()) {
        QTextCharFormat byTone[5];
        for (int tone = 1; tone <= 5; ++tone) {
            const std::string_view colour = travennic::ToneColour(toneColours_, tone);
            byTone[tone - 1].setForeground(
                QColor(QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size()))));
        }
        for (const PendingColour &colour : pendingColours_) {
            const int from = start + static_cast<int>(colour.start);
            cursor.setPosition(from);
            cursor.setPosition(from + colour.length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(byTone[colour.tone - 1]);
        }
        pendingColours_.clear();
    }
    for (const PendingMark &pending : pendingMarks_) {
        const int from = start + static_cast<int>(pending.start) + pending.mark.start;
        cursor.setPosition(from);
        cursor.setPosition(from + pending.mark.length, QTextCursor::KeepAnchor);
        if (pending.mark.kind == ReadingsInContext::Mark::Kind::Emphasis)
            cursor.mergeCharFormat(emphasis);
        else
            cursor.mergeCharFormat(UnlistedFormat(pending.mark.note));
    }
    pendingMarks_.clear();
}

QTextCharFormat ResultViewSink::EmphasisFormat()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontUnderline(true);
    return format;
}

QTextCharFormat ResultViewSink::UnlistedFormat(const QString &note)
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::DotLine);
    format.setToolTip(note);
    return format;
}

void ResultViewSink::ProcessPendingEvents()
{
    FlushLines();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
