#include "ResultViewSink.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>

namespace {

// Adding this many lines at a time keeps each addition short (a few
// milliseconds), so the run can hand events over about once a frame.
constexpr int kLinesPerAddition = 2000;

} // namespace

ResultViewSink::ResultViewSink(QComboBox *queryBox, QPlainTextEdit *resultView)
    : queryBox_(queryBox)
    , resultView_(resultView)
{
}

std::u16string ResultViewSink::QueryText()
{
    return queryBox_->currentText().toStdU16String();
}

void ResultViewSink::ClearResults()
{
    pending_.clear();
    pendingLines_ = 0;
    resultView_->clear();
}

void ResultViewSink::AppendLine(std::u16string_view line)
{
    if (pendingLines_ > 0)
        pending_ += QLatin1Char('\n');
    pending_.append(QStringView(line.data(), static_cast<qsizetype>(line.size())));
    if (++pendingLines_ >= kLinesPerAddition)
        FlushLines();
}

void ResultViewSink::FlushLines()
{
    if (pendingLines_ == 0)
        return;
    resultView_->appendPlainText(pending_);
    pending_.clear();
    pendingLines_ = 0;
}

void ResultViewSink::ProcessPendingEvents()
{
    FlushLines();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
