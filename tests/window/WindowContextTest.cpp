// Readings in context in the result view: the reading that applies marked
// within its line, a note for a reading the row does not list, and the
// lines' text, copies and what a screen reader reads left as they were.

#include "CharacterLookup.h"
#include "QueryGlosses.h"
#include "ReadingsInContext.h"
#include "WindowTestSupport.h"

#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QHelpEvent>
#include <QTextBlock>
#include <QToolTip>

namespace {

// The table's lines for `text`, as the view shows them without marks.
QString TableLines(const QString &text)
{
    QString lines;
    for (const QChar unit : text)
        lines += QString::fromStdU16String(travennic::LookupCharacter(std::u16string(1, unit.unicode()))) + u'\n';
    return lines;
}

struct MarkedText {
    QString text;
    QTextCharFormat format;
};

// The parts of line `line` whose format differs from plain text.
QList<MarkedText> MarkedParts(QPlainTextEdit *view, int line)
{
    QList<MarkedText> parts;
    const QTextBlock block = view->document()->findBlockByNumber(line);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.fontWeight() > QFont::Normal || format.underlineStyle() != QTextCharFormat::NoUnderline)
            parts.append({ fragment.text(), format });
    }
    return parts;
}

const QString kPhrase = QStringLiteral("银行行长在乐亭长大");

// Shows the window, queries the phrase as a user types it, and waits for its
// lines.
bool ShowPhrase(TForm1 &window)
{
    if (!ShowWithTheQueryBoxFocused(window))
        return false;
    QueryAsTyped(window, kPhrase);
    return QTest::qWaitFor([&window] { return window.Memo_Info->blockCount() == kPhrase.size() + 1; });
}

} // namespace

class WindowContextTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the default choices, whatever the one before chose.
    void cleanup() { UseFreshSettings(); }

    void initTestCase()
    {
        PrepareWindowTests();
        if (QString(TRAVENNIC_CONTEXT_READINGS_FILE).isEmpty())
            QSKIP("built without the data for readings in context (TRAVENNIC_CONTEXT_READINGS off)");
    }

    void init()
    {
        ReadingsInContext::SetDataFiles({ QStringLiteral(TRAVENNIC_CONTEXT_READINGS_FILE) });
        // The lines' tooltips here are the notes alone: the glosses are
        // WindowDictionaryTest's.
        QueryGlosses::SetDataFiles({ QStringLiteral("no/such/glosses.dat") });
    }

    void marksTheReadingThatAppliesInItsLine()
    {
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        QPlainTextEdit *view = window.Memo_Info;

        // 银 has one reading: nothing to mark. 行 háng twice, 长 zhǎng, 大 dà.
        QVERIFY(MarkedParts(view, 0).isEmpty());
        const struct {
            int line;
            QString reading;
        } emphasised[] = { { 1, QStringLiteral("háng") }, { 2, QStringLiteral("háng") }, { 3, QStringLiteral("zhǎng") },
            { 7, QStringLiteral("zhǎng") }, { 8, QStringLiteral("dà") } };
        for (const auto &expected : emphasised) {
            const QList<MarkedText> parts = MarkedParts(view, expected.line);
            QCOMPARE(parts.size(), 1);
            QCOMPARE(parts[0].text, expected.reading);
            QVERIFY(parts[0].format.fontWeight() == QFont::Bold && parts[0].format.fontUnderline());
        }
        // The text is the table's rows, unchanged, and a copy of it is too.
        QCOMPARE(view->toPlainText(), TableLines(kPhrase));
        view->selectAll();
        view->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), TableLines(kPhrase));
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList { QStringLiteral("text/plain") });
    }

    // 乐亭 is read Làotíng; the row of 乐 lists lè and yuè only.
    void notesAReadingTheRowDoesNotList()
    {
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        QPlainTextEdit *view = window.Memo_Info;
        const QList<MarkedText> parts = MarkedParts(view, 5);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts[0].text, QStringLiteral("\"lè,yuè\""));
        QCOMPARE(parts[0].format.underlineStyle(), QTextCharFormat::DotLine);

        // Hovering anywhere on the line shows the note, then the view's own tooltip.
        const QTextBlock line = view->document()->findBlockByNumber(5);
        QTextCursor start(line);
        const QPoint at = view->viewport()->mapTo(view, view->cursorRect(start).center() + QPoint(4, 0));
        QHelpEvent hover(QEvent::ToolTip, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("此处读 lào")), qPrintable(QToolTip::text()));
        QVERIFY(QToolTip::text().contains(view->toolTip()));
        QToolTip::hideText();

        // A line without a note keeps the view's tooltip alone.
        const QPoint other
            = view->viewport()->mapTo(view, view->cursorRect(QTextCursor(line.previous())).center() + QPoint(4, 0));
        QHelpEvent plain(QEvent::ToolTip, other, view->mapToGlobal(other));
        QApplication::sendEvent(view, &plain);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), view->toolTip());
        QToolTip::hideText();
    }

    // A screen reader asks for the text's attributes: the emphasis is there,
    // and the text it reads is the row's.
    void theEmphasisIsATextAttribute()
    {
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        QPlainTextEdit *view = window.Memo_Info;
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(view)->textInterface();
        QVERIFY(text != nullptr);
        const QTextBlock line = view->document()->findBlockByNumber(1);
        const int reading = line.position() + static_cast<int>(line.text().indexOf(QStringLiteral("háng")));
        int start = 0;
        int end = 0;
        const QString marked = text->attributes(reading, &start, &end);
        QVERIFY2(marked.contains(QStringLiteral("font-weight:bold")), qPrintable(marked));
        QVERIFY2(marked.contains(QStringLiteral("text-underline-style:solid")), qPrintable(marked));
        QCOMPARE(text->text(start, end), QStringLiteral("háng"));
        const QString plain = text->attributes(reading + 5, &start, &end);
        QVERIFY2(plain.contains(QStringLiteral("font-weight:normal")), qPrintable(plain));
        QCOMPARE(text->text(line.position(), line.position() + line.length() - 1), line.text());
    }

    void marksNothingWithoutTheDataFile()
    {
        ReadingsInContext::SetDataFiles({ QStringLiteral("no/such/context-readings.dat") });
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        QPlainTextEdit *view = window.Memo_Info;
        for (int line = 0; line < kPhrase.size(); ++line)
            QVERIFY(MarkedParts(view, line).isEmpty());
        QCOMPARE(view->toPlainText(), TableLines(kPhrase));
    }
};

QTEST_MAIN(WindowContextTest)
#include "WindowContextTest.moc"
