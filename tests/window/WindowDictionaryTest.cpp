// What the query means: the 释义 window following the result view's cursor,
// the lines' tooltips, and 生成词汇表, on the dictionary the build made.

#include "DefinitionWindow.h"
#include "QueryGlosses.h"
#include "ReadingsInContext.h"
#include "Settings.h"
#include "StrokeOrderWindow.h"
#include "VocabularyExport.h"
#include "WindowTestSupport.h"

#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolTip>

namespace {

const QString kPhrase = QStringLiteral("银行行长还没来");

bool ShowPhrase(TForm1 &window, const QString &phrase = kPhrase)
{
    if (!ShowWithTheQueryBoxFocused(window))
        return false;
    QueryAsTyped(window, phrase);
    return QTest::qWaitFor([&] { return window.Memo_Info->blockCount() == phrase.size() + 1; });
}

// Puts the result view's cursor on line `line`, as the arrow keys do.
void MoveToLine(TForm1 &window, int line)
{
    QTextCursor cursor(window.Memo_Info->document()->findBlockByNumber(line));
    window.Memo_Info->setTextCursor(cursor);
}

QString Shown(TForm1 &window)
{
    return window.Definition() ? window.Definition()->SensesView->toPlainText() : QString();
}

} // namespace

class WindowDictionaryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PrepareWindowTests();
        if (QLatin1String(TRAVENNIC_GLOSSES_FILE).isEmpty() || QLatin1String(TRAVENNIC_CONTEXT_READINGS_FILE).isEmpty())
            QSKIP("built without the dictionary or the data for readings in context");
    }

    void init()
    {
        ReadingsInContext::SetDataFiles({ QStringLiteral(TRAVENNIC_CONTEXT_READINGS_FILE) });
        QueryGlosses::SetDataFiles({ QStringLiteral(TRAVENNIC_GLOSSES_FILE) });
    }
    void cleanup()
    {
        UseFreshSettings();
        VocabularyExport::SetFileChooser({});
    }

    // 行 in 银行行长 is glossed by the word it stands in: the first by 银行,
    // the second by 行长; the window follows the cursor there.
    void followsTheCursorThroughTheResults()
    {
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        MoveToLine(window, 1);
        window.ShowDefinition();
        QVERIFY(window.Definition());
        QVERIFY(QTest::qWaitForWindowExposed(window.Definition()));
        QCOMPARE(window.Definition()->CharacterLabel->text(), QStringLiteral("行"));
        QVERIFY2(Shown(window).startsWith(QStringLiteral("在查询中：银行 yín háng")), qPrintable(Shown(window)));
        QVERIFY(Shown(window).contains(QStringLiteral("bank; CL:")));
        QVERIFY(Shown(window).contains(QStringLiteral("（“银行行长”的一部分）")));
        // Every reading of the character, with its senses.
        QVERIFY(Shown(window).contains(QStringLiteral("“行”的读音和释义")));
        QVERIFY(Shown(window).contains(QStringLiteral("xíng 1. (bound form) to walk")));
        QVERIFY(
            window.Definition()->FactsLabel->text().startsWith(QStringLiteral("6 画；读音：háng，hàng，héng，xíng")));

        MoveToLine(window, 2);
        QVERIFY2(Shown(window).startsWith(QStringLiteral("在查询中：行长 háng zhǎng")), qPrintable(Shown(window)));
        QVERIFY(Shown(window).contains(QStringLiteral("bank president")));
        MoveToLine(window, 4);
        QCOMPARE(window.Definition()->CharacterLabel->text(), QStringLiteral("还"));
        QVERIFY2(Shown(window).startsWith(QStringLiteral("在查询中：还 hái\nstill;")), qPrintable(Shown(window)));
        QVERIFY(window.Definition()->FactsLabel->text().contains(QStringLiteral("繁体：還")));
        // What a screen reader is told follows what is shown.
        QVERIFY(window.Definition()->SensesView->accessibleDescription().contains(QStringLiteral("still")));

        // A new query's run: the window shows the cursor's line once it is over.
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        QueryAsTyped(window, QStringLiteral("还书"));
        QTRY_COMPARE(window.Memo_Info->blockCount(), 3);
        QTRY_COMPARE(window.Definition()->CharacterLabel->text(), QStringLiteral("书"));
        QVERIFY2(Shown(window).startsWith(QStringLiteral("在查询中：书 shū")), qPrintable(Shown(window)));

        // Once closed, it is not kept up to date.
        window.Definition()->close();
        MoveToLine(window, 1);
        QVERIFY(!Shown(window).contains(QStringLiteral("银行")));
    }

    // Zhuyin when the lines are in zhuyin, and the tone colours of the lines.
    void showsReadingsAsTheLinesDo()
    {
        Settings::SetZhuyin(true);
        Settings::SetToneColours(travennic::ToneColourScheme::Pleco);
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        MoveToLine(window, 2);
        window.ShowDefinition();
        QVERIFY(window.Definition());
        QVERIFY2(Shown(window).startsWith(QStringLiteral("在查询中：行长 ㄏㄤˊ ㄓㄤˇ")), qPrintable(Shown(window)));
        const QString html = window.Definition()->SensesView->toHtml();
        // Pleco's second and third tones.
        QVERIFY(html.contains(QStringLiteral("color:#02b31c;\">ㄏㄤˊ")));
        QVERIFY(html.contains(QStringLiteral("color:#1510f0;\">ㄓㄤˇ")));
    }

    // The keyboard alone: the shortcut from the result view, Tab through
    // the window, the next character by its key, 笔顺 by its, Esc.
    void worksFromTheKeyboard()
    {
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        window.Memo_Info->setFocus();
        QTRY_VERIFY(window.Memo_Info->hasFocus());
        QTest::keyClick(FocusWidget(), Qt::Key_Up); // from below the last line to 来
        QTest::keyClick(FocusWidget(), Qt::Key_Up);
        QTest::keyClick(FocusWidget(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(window.Definition() && window.Definition()->isActiveWindow());
        QCOMPARE(window.Definition()->CharacterLabel->text(), QStringLiteral("没"));
        QTRY_COMPARE(QApplication::focusWidget(), window.Definition()->SensesView);
        // A button's key clicks it a moment later, as a click shows.
        QTest::keyClick(FocusWidget(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(window.Definition()->CharacterLabel->text(), QStringLiteral("来"));
        QCOMPARE(window.Memo_Info->textCursor().blockNumber(), 6);
        QTest::keyClick(FocusWidget(), Qt::Key_N, Qt::AltModifier); // nothing below the last line
        QTest::qWait(300);
        QCOMPARE(window.Definition()->CharacterLabel->text(), QStringLiteral("来"));
        QTest::keyClick(FocusWidget(), Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(window.Definition()->CharacterLabel->text(), QStringLiteral("没"));
        QTest::keyClick(FocusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.Definition()->PreviousButton);
        QTest::keyClick(FocusWidget(), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(window.StrokeOrder() && window.StrokeOrder()->isVisible());
        QCOMPARE(window.StrokeOrder()->windowTitle(), QStringLiteral("笔顺 — 没"));
        window.StrokeOrder()->close();
        window.Definition()->activateWindow();
        QTRY_VERIFY(window.Definition()->isActiveWindow());
        QTest::keyClick(FocusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!window.Definition()->isVisible());
    }

    // Hovering a line shows the word its character stands in, its reading
    // and its first senses, above the view's own tooltip.
    void aLinesTooltipGlossesItsWord()
    {
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        QPlainTextEdit *view = window.Memo_Info;
        const QTextBlock line = view->document()->findBlockByNumber(2);
        const QPoint at = view->viewport()->mapTo(view, view->cursorRect(QTextCursor(line)).center() + QPoint(4, 0));
        QHelpEvent hover(QEvent::ToolTip, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("行长  háng zhǎng\nbank president\n")),
            qPrintable(QToolTip::text()));
        QVERIFY(QToolTip::text().endsWith(view->toolTip()));
        QToolTip::hideText();
    }

    // 生成词汇表 writes the query's vocabulary as the query tool does, TSV
    // or CSV by the name chosen; cancelling writes nothing.
    void savesTheVocabulary_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tsv") << QStringLiteral("生词.tsv")
                             << QStringLiteral(
                                    "银行行长\tyín háng háng zhǎng\t1\t银行: bank; CL:家[jia1],個|个[ge4] | 行长: "
                                    "bank president\n还\thái\t1\tstill; ");
        QTest::newRow("csv") << QStringLiteral(
            "生词.CSV") << QStringLiteral("word,reading,count,gloss\n银行行长,yín háng háng zhǎng,1,\"银行: bank; ");
    }
    void savesTheVocabulary()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QString path;
        VocabularyExport::SetFileChooser([&](QWidget *, const QString &suggested) {
            return suggested.endsWith(QStringLiteral(".tsv")) ? path = folder.filePath(name) : QString();
        });
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("生成词汇表(&V)…")));
        QTRY_VERIFY(!path.isEmpty() && QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(file.readAll());
        QVERIFY2(saved.startsWith(expected), qPrintable(saved));
        QCOMPARE(saved.count(QLatin1Char('\n')), name.endsWith(QStringLiteral("tsv")) ? 4 : 5);
        // No part file is left beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);

        // Cancelled: nothing is written.
        file.remove();
        VocabularyExport::SetFileChooser([](QWidget *, const QString &) { return QString(); });
        QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("生成词汇表(&V)…")));
        QTest::qWait(100);
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // Without the dictionary the window says so, and nothing else changes.
    void saysSoWithoutTheDictionary()
    {
        QueryGlosses::SetDataFiles({ QStringLiteral("no/such/glosses.dat") });
        TForm1 window;
        QVERIFY(ShowPhrase(window));
        MoveToLine(window, 1);
        window.ShowDefinition();
        QVERIFY(window.Definition());
        QVERIFY2(Shown(window).contains(QStringLiteral("没有找到词典文件 glosses.dat（找过：no/such/glosses.dat）")),
            qPrintable(Shown(window)));
        QVERIFY(window.Definition()->FactsLabel->text().startsWith(QStringLiteral("6 画")));
    }
};

QTEST_MAIN(WindowDictionaryTest)
#include "WindowDictionaryTest.moc"
