// Connects the query run to the window: reads the query box, writes the
// result view and lets the event loop run.
#pragma once

#include "QueryRun.h"
#include "ReadingsInContext.h"
#include "ToneColours.h"

#include <QString>
#include <QStringList>

#include <vector>

class QComboBox;
class PlainTextView;
class QTextCharFormat;
class QTextCursor;

class ResultViewSink : public travennic::QuerySink
{
public:
    ResultViewSink(QComboBox *queryBox, PlainTextView *resultView);

    // Zhuyin in place of pinyin in the lines the next runs write (the same
    // line format; the copy is what is shown).
    void SetZhuyin(bool zhuyin);
    bool Zhuyin() const { return zhuyin_; }

    // Each reading of the lines the next runs write coloured by its tone
    // (ToneColourScheme::None: as the lines always were). Only the view's
    // formats change: a copy is plain text.
    void SetToneColours(travennic::ToneColourScheme scheme) { toneColours_ = scheme; }
    travennic::ToneColourScheme ToneColours() const { return toneColours_; }

    // The next runs read the query as people's names (按姓名读).
    void SetReadAsNames(bool asNames) { context_.SetReadAsNames(asNames); }
    bool ReadAsNames() const { return context_.ReadAsNames(); }

    // Asks a run in progress to stop (the window is closing).
    void RequestStop() { stopRequested_ = true; }
    void ClearStopRequest() { stopRequested_ = false; }

    // Shows the lines made since the last event handling.
    void FlushLines();
    // Shows the last lines once no run is going any more, and lets the
    // user's own edits of the view be undone again.
    void EndRuns();

    // The query the lines shown are of (line i is its i-th character): the
    // query box's text while it is still the text that was run, else empty.
    QString ShownQuery() const;

    std::u16string QueryText() override;
    void ClearResults() override;
    void AppendLine(std::u16string_view line) override;
    void ProcessPendingEvents() override;
    bool StopRequested() const override { return stopRequested_; }

    // The marks of readings in context in the lines shown: the reading that
    // applies in bold and underlined; for a reading the row does not list,
    // its readings underlined with dots and a note that names it.
    static QTextCharFormat EmphasisFormat();
    static QTextCharFormat UnlistedFormat(const QString &note);

private:
    struct PendingMark {
        qsizetype start; // within pending_
        ReadingsInContext::Mark mark;
    };

    // A reading of a pending line, to be coloured by its tone.
    struct PendingColour {
        qsizetype start; // within pending_
        int length;
        int tone;
    };

    void MarkPending(QTextCursor &cursor, int start);
    void ColourReadings(std::u16string_view line);

    QComboBox *queryBox_;
    PlainTextView *resultView_;
    // What the last run's query was, to know it again without keeping a
    // copy of it (a million characters are 2 MB).
    std::size_t queryHash_ = 0;
    qsizetype queryLength_ = -1;
    // Lines are gathered and added to the view together: adding them one by
    // one (with a repaint each) costs far more than making them.
    QString pending_;
    int pendingLines_ = 0;
    ReadingsInContext context_;
    std::size_t linesOfRun_ = 0; // the run's lines so far, gathered or shown
    std::vector<PendingMark> pendingMarks_;
    std::vector<PendingColour> pendingColours_;
    travennic::ToneColourScheme toneColours_ = travennic::ToneColourScheme::None;
    bool stopRequested_ = false;
    bool zhuyin_ = false;
};
