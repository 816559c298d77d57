// What the main window lets go of: the query box's and the result view's
// edit histories, which a long paste or run would otherwise keep.

#include "WindowTestSupport.h"

class WindowMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the default choices, whatever the one before chose.
    void cleanup() { UseFreshSettings(); }

    void initTestCase() { PrepareWindowTests(); }

    void undoDoesNotTakeBackPartOfARun()
    {
        TForm1 window;
        window.show();
        window.ComboBox1->setEditText(QString(50000, QChar(0x4E00)));
        QString linesOfTheSecondRun;
        QTimer::singleShot(0, &window, [&] {
            window.ComboBox1->setEditText(QStringLiteral("中国"));
            window.Button_Search->click(); // supersedes the first run
        });
        window.Button_Search->click();
        const QString lines = window.Memo_Info->toPlainText();
        QCOMPARE(lines, QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n"));
        QVERIFY2(!window.Memo_Info->document()->isUndoAvailable(), "a run left steps to undo");
        window.Memo_Info->setFocus();
        QTest::keyClick(window.Memo_Info, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), lines);
        // What the user types into the view afterwards is undone as usual.
        QTest::keyClicks(window.Memo_Info, QStringLiteral("ab"));
        QTest::keyClick(window.Memo_Info, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), lines);
    }

    void doubleClickForgetsWhatTheBoxHeld()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::clipboard()->setText(QStringLiteral("中国"));
        window.ComboBox1->lineEdit()->paste();
        QTest::mouseDClick(window.ComboBox1->lineEdit(), Qt::LeftButton);
        QCOMPARE(window.ComboBox1->currentText(), QString());
        // An emptied box holds no history of the texts pasted into it (over a
        // day of pastes, that history is what would fill the memory).
        QVERIFY(!window.ComboBox1->lineEdit()->isUndoAvailable());
    }

    void emptiedBoxLetsGoOfItsHistoryAndWorksAsBefore()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        const QString longerThanADefaultBoxTakes(40000, QChar(0x4E2D));
        QApplication::clipboard()->setText(longerThanADefaultBoxTakes);
        const QPointer<QLineEdit> held = window.ComboBox1->lineEdit();
        held->paste();
        QTest::mouseDClick(held, Qt::LeftButton);
        // The storage of a line edit's undo history goes only with the line
        // edit: the one that held the pasted text is gone.
        QTRY_VERIFY2(held.isNull(), "the line edit that held the pasted text lives on");

        // The box works as it did: it keeps the focus, takes a long paste,
        // runs on Enter after a key, empties on a double-click.
        QLineEdit *edit = window.ComboBox1->lineEdit();
        QVERIFY(edit->hasFocus());
        QVERIFY2(!edit->completer(), "the new line edit completes from every text typed");
        edit->paste();
        QCOMPARE(window.ComboBox1->currentText(), longerThanADefaultBoxTakes);
        window.ComboBox1->setEditText(QString());
        QTest::sendKeyEvent(QTest::Click, FocusWidget(), Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
        QTest::keyClick(FocusWidget(), Qt::Key_Return);
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n"));
        QTest::mouseDClick(edit, Qt::LeftButton);
        QCOMPARE(window.ComboBox1->currentText(), QString());
    }

    void aRunLetsGoOfTheViewsEditHistory()
    {
        TForm1 window;
        window.show();
        const QTextOption layout = window.Memo_Info->document()->defaultTextOption();
        const QFont font = window.Memo_Info->document()->defaultFont();
        window.Button_Search->click();
        // The user deletes the list, an edit that Ctrl+Z takes back.
        window.Memo_Info->selectAll();
        window.Memo_Info->textCursor().removeSelectedText();
        QVERIFY(window.Memo_Info->document()->isUndoAvailable());
        const QPointer<QTextDocument> edited = window.Memo_Info->document();
        window.Button_Search->click();
        // The storage of a document's undo history goes only with the
        // document: the one the user edited is gone.
        QVERIFY2(edited.isNull(), "the document the user edited lives on");

        // The new list looks as the first did, and the user's own edits of
        // it can be undone.
        QCOMPARE(window.Memo_Info->toPlainText(), kDefaultLines);
        QCOMPARE(window.Memo_Info->document()->defaultFont(), font);
        QCOMPARE(window.Memo_Info->document()->defaultTextOption().tabStopDistance(), layout.tabStopDistance());
        QCOMPARE(window.Memo_Info->document()->defaultTextOption().wrapMode(), layout.wrapMode());
        window.Memo_Info->setFocus();
        QTest::keyClicks(window.Memo_Info, QStringLiteral("ab"));
        QTest::keyClick(window.Memo_Info, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), kDefaultLines);
    }

    // Deleting the whole of a long list takes it away in one step, with
    // all it held; what the user types then is undone as usual.
    void deletingALongListTakesItAwayWhole()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QueryAsTyped(window, QString(12000, QChar(0x4E2D)));
        QTRY_COMPARE(window.Memo_Info->blockCount(), 12001);
        window.Memo_Info->setFocus();
        QWidget *view = FocusWidget();
        QCOMPARE(view, window.Memo_Info);
        const QPointer<QTextDocument> shown = window.Memo_Info->document();
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(window.Memo_Info->toPlainText(), QString());
        QVERIFY2(shown.isNull(), "the list deleted lives on");
        QVERIFY(!window.Memo_Info->document()->isUndoAvailable());
        QTest::keyClicks(view, QStringLiteral("x"));
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), QString());

        // A short list is deleted as Qt deletes text, and comes back with Ctrl+Z.
        QueryAsTyped(window, QStringLiteral("中国"));
        window.Memo_Info->setFocus();
        QTest::keyClick(FocusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(FocusWidget(), Qt::Key_Delete);
        QTest::keyClick(FocusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n"));
    }
};

QTEST_MAIN(WindowMemoryTest)
#include "WindowMemoryTest.moc"
