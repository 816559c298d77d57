// The main window and the clipboard: what a copy of the results holds, and
// that copies and pastes are what Qt's own give.

#include "WindowTestSupport.h"

// Checks the clipboard traffic of the result view, Memo_Info, in both directions. One test runs a
// real query and compares the copy with literal text; the other two are run once per data row and
// take what Qt itself produces as the expected value, so no result is spelled out there. The
// clipboard is shared by the whole process, so each test fills it before reading it.
class WindowClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the default choices, whatever the one before chose.
    void cleanup() { UseFreshSettings(); }

    void initTestCase() { PrepareWindowTests(); }

    void copyingResultsGivesPlainTextAlone()
    {
        TForm1 window;
        window.show();
        window.ComboBox1->setEditText(QStringLiteral("中\u00a0a"));
        window.Button_Search->click();
        window.Memo_Info->selectAll();
        window.Memo_Info->copy();
        // A plain list copies as plain text: no HTML or ODF rendering of
        // what may be millions of lines.
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        QCOMPARE(copied->formats(), QStringList { QStringLiteral("text/plain") });
        // Three characters give three lines, each closed by a newline; the lowercase a comes back
        // as A, padded to six columns.
        QCOMPARE(copied->text(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n      \nA     \n"));
    }

    void copiesAreWhatQtsOwnPlainTextCopyGives_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("everything") << 0 << -1;
        // Position 3 is the tab in the first line and 17 lies among the spaces after A, so the
        // selection takes in U+2028, U+2029 and an empty line.
        QTest::newRow("across lines") << 3 << 17;
        QTest::newRow("within a line") << 1 << 4;
    }

    void copiesAreWhatQtsOwnPlainTextCopyGives()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        TForm1 window;
        window.Memo_Info->setPlainText(QStringLiteral("\"中\"\t4\u00a0x\n\u2028a\u2029b\n\nA     \n"));
        QTextCursor selection(window.Memo_Info->document());
        selection.setPosition(from);
        // A negative end means the document's end; either way the anchor stays at from.
        if (to < 0)
            selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        else
            selection.setPosition(to, QTextCursor::KeepAnchor);
        window.Memo_Info->setTextCursor(selection);
        window.Memo_Info->copy();
        QCOMPARE(QApplication::clipboard()->text(), selection.selection().toPlainText());
    }

    void pastesAreWhatQtsOwnPasteGives_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("at the end") << -1 << -1;
        QTest::newRow("within a line") << 2 << 2;
        QTest::newRow("over a selection across lines") << 3 << 17;
    }

    void pastesAreWhatQtsOwnPasteGives()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        const QString lines = QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n");
        QApplication::clipboard()->setText(QStringLiteral("a\r\nb\u2028c\u2029\u00a0d\te\n\n"));
        TForm1 window;
        QPlainTextEdit qtsOwn;
        for (QPlainTextEdit *view : { static_cast<QPlainTextEdit *>(window.Memo_Info), &qtsOwn }) {
            // Setting the text also clears the undo history, leaving the paste as the only step to
            // undo.
            view->setPlainText(lines);
            QTextCursor cursor(view->document());
            cursor.movePosition(QTextCursor::End);
            // With from at -1 the cursor stays at the end; equal positions select nothing and only
            // place it.
            if (from >= 0) {
                cursor.setPosition(from);
                cursor.setPosition(to, QTextCursor::KeepAnchor);
            }
            view->setTextCursor(cursor);
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(window.Memo_Info->toPlainText(), qtsOwn.toPlainText());
        // Plain text shows U+2028 and a block break alike as a newline, so equal texts could still
        // hide different blocks.
        QCOMPARE(window.Memo_Info->blockCount(), qtsOwn.blockCount());
        QCOMPARE(window.Memo_Info->textCursor().position(), qtsOwn.textCursor().position());
        // One undo takes back the whole paste.
        QTest::keyClick(window.Memo_Info, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), lines);
    }
};

QTEST_MAIN(WindowClipboardTest)
#include "WindowClipboardTest.moc"
