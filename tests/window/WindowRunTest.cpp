// The main window's query runs and links: what a run lists, long and odd
// pastes, a newer run, closing during a run, and the two link buttons.

#include "WindowTestSupport.h"

// Each test builds its own TForm1, puts text in the query box, clicks a button and compares what
// the window then holds. The checks follow click() directly, so they rely on a run being finished,
// replaced or stopped by the time the click returns. To act in the middle of a run, a test queues
// a zero-delay timer before clicking; it fires when the run handles events.
class WindowRunTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the default choices, whatever the one before chose.
    void cleanup() { UseFreshSettings(); }

    void initTestCase() { PrepareWindowTests(); }

    void queryButtonListsTheDefaultText()
    {
        // The query box is left alone, so the run lists the text a new window starts with. The
        // exact comparison also fails if the earlier lines stay in the view.
        TForm1 window;
        window.show();
        window.Memo_Info->setPlainText(QStringLiteral("earlier lines"));
        QTest::mouseClick(window.Button_Search, Qt::LeftButton);
        QCOMPARE(window.Memo_Info->toPlainText(), kDefaultLines);
    }

    void queryBoxTakesALongPaste()
    {
        TForm1 window;
        // QLineEdit cuts text at 32767 characters by default, so this length fails unless the
        // box's limit was raised.
        const QString text(100000, QChar(0x4E2D));
        QApplication::clipboard()->setText(text);
        window.ComboBox1->lineEdit()->clear();
        window.ComboBox1->lineEdit()->paste();
        QCOMPARE(window.ComboBox1->currentText().size(), 100000);
    }

    // The count is in code points, not UTF-16 units: the emoji row is 7 units but 4 characters,
    // the skin tone counting as its own. A carriage return and a line feed count as two.
    void oddPastesGiveOneLinePerCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("characters");
        QTest::newRow("NUL") << QString(QStringLiteral("中%1国")).arg(QChar(0)) << 3;
        QTest::newRow("line breaks") << QStringLiteral("中\n国\r\n\u2028\u2029") << 7;
        QTest::newRow("right to left") << QStringLiteral("中שלום") << 5;
        QTest::newRow("combining marks") << QStringLiteral("e\u0301\u0302中") << 4;
        QTest::newRow("emoji") << QStringLiteral("😀中👍🏽") << 4;
        // The 中 keeps the two halves apart; side by side they would form one valid pair.
        QTest::newRow("lone surrogates") << (QString(QChar(0xD800)) + QStringLiteral("中") + QChar(0xDC00)) << 3;
    }

    void oddPastesGiveOneLinePerCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, characters);
        TForm1 window;
        window.ComboBox1->lineEdit()->setText(text);
        window.Button_Search->click();
        // The last break opens an empty block, so 3 characters give 4 blocks.
        QCOMPARE(window.Memo_Info->blockCount(), characters + 1); // each line ends with a break
        const QString shown = window.Memo_Info->toPlainText();
        // A high surrogate must have its low one next, and the extra step skips that partner, so
        // the else branch meets only unpaired low ones.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown[i].isHighSurrogate()) {
                QVERIFY(i + 1 < shown.size() && shown[i + 1].isLowSurrogate());
                ++i;
            } else {
                QVERIFY2(!shown[i].isLowSurrogate(), "a lone surrogate reached the view");
            }
        }
        QVERIFY(shown.contains(QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"")));
    }

    void newerRunLeavesOnlyItsLines()
    {
        TForm1 window;
        window.show();
        window.ComboBox1->setEditText(QString(200000, QChar(0x4E00)));
        // Stays -1 if the timer never fires during the run. A finished first run would show 200001
        // blocks, which the check below also rejects.
        int linesWhenClickedAgain = -1;
        QTimer::singleShot(0, &window, [&] {
            // Runs from inside the first run's event handling.
            linesWhenClickedAgain = window.Memo_Info->blockCount();
            window.ComboBox1->setEditText(QStringLiteral("中国"));
            window.Button_Search->click();
        });
        window.Button_Search->click();
        QVERIFY2(linesWhenClickedAgain >= 0 && linesWhenClickedAgain < 200000, "the second click came too late");
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n"));
    }

    void closingStopsALongRun()
    {
        TForm1 window;
        window.show();
        window.ComboBox1->setEditText(QString(2000000, QChar(0x4E00)));
        QTimer::singleShot(0, &window, [&] { window.Button1->click(); });
        QElapsedTimer timer;
        timer.start();
        window.Button_Search->click();
        // Still visible here would mean that the click on Button1 never came during the run.
        QVERIFY(!window.isVisible());
        QVERIFY2(window.Memo_Info->blockCount() < 2000000, "the run went on after the window closed");
        QVERIFY2(timer.elapsed() < 5000, "closing took long to stop the run");

        // The window can run queries again when it is shown anew.
        window.show();
        window.ComboBox1->setEditText(QStringLiteral("中"));
        window.Button_Search->click();
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n"));
    }

    void linkButtonsOpenThePublishersPages()
    {
        LinkCatcher catcher;
        // The handler is process-wide and points at a local object. It is removed before the first
        // check, because a failing check returns from the test at once.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        TForm1 window;
        MessageBoxAnswerer answerer([](QMessageBox *box) { box->accept(); }, 500);
        window.Button2->click();
        window.Button4->click();
        QTest::qWait(600);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QVERIFY2(!answerer.Seen(), "a message came with a link the browser took");
        const QString root = QString::fromUtf8(travennic::settings::SiteRoot);
        QCOMPARE(catcher.opened.size(), 2);
        QCOMPARE(catcher.opened[0].toString(), root + QStringLiteral("/?qq=Travennic1.01.20160108"));
        QCOMPARE(catcher.opened[1].toString(), root + QStringLiteral("/data/?qq=Travennic1.01.20160108"));
        // The catcher is registered for http alone, so a link with another scheme would pass it
        // by.
        QVERIFY(root.startsWith(QStringLiteral("http://")));
    }

    void aLinkThatCannotBeOpenedIsShown()
    {
        if (QGuiApplication::platformName() == QLatin1String("windows"))
            QSKIP("Windows' shell reports a link it cannot open itself");
        // No browser to be found: no handler, no xdg-open on an empty PATH,
        // no BROWSER.
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        qputenv("PATH", "");
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        TForm1 window;
        window.show();
        QString shown;
        Qt::TextInteractionFlags selectable;
        MessageBoxAnswerer answerer([&](QMessageBox *box) {
            // Text and flags are copied before accept(), as the checks run after the box is
            // dismissed.
            shown = box->text() + box->informativeText();
            selectable = box->textInteractionFlags();
            box->accept();
        });
        window.Button4->click();
        // The environment is put back before the checks, which may return early.
        qputenv("PATH", path);
        // Null means the variable was not set, so it stays unset instead of becoming empty.
        if (!browser.isNull())
            qputenv("BROWSER", browser);
        QVERIFY2(answerer.Seen(), "a link that could not be opened was not reported");
        QVERIFY2(shown.contains(window.MoreQueriesLink()), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("无法打开")));
        QVERIFY(selectable.testFlag(Qt::TextSelectableByMouse));
        QVERIFY(selectable.testFlag(Qt::TextSelectableByKeyboard));
    }
};

QTEST_MAIN(WindowRunTest)
#include "WindowRunTest.moc"
