// The scripts in the window: the result lines in zhuyin and back, the
// reading in context marked where it stands in zhuyin too, and the query
// box's text converted between simplified and traditional by OpenCC, each
// as one edit that Ctrl+Z takes back.

#include "ReadingsInContext.h"
#include "WindowTestSupport.h"

#include <QClipboard>
#include <QTextBlock>

namespace {

// The text of line `line` that is set in bold.
QString BoldIn(QPlainTextEdit *view, int line)
{
    QString bold;
    const QTextBlock block = view->document()->findBlockByNumber(line);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().fontWeight() > QFont::Normal)
            bold += it.fragment().text();
    }
    return bold;
}

// The colour of each stretch of a result line's text that has one, as
// "text=#rrggbb" items; none where the line is not coloured.
QStringList ColoursIn(QPlainTextEdit *view, int line)
{
    QStringList colours;
    const QTextBlock block = view->document()->findBlockByNumber(line);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            colours << it.fragment().text() + QLatin1Char('=') + format.foreground().color().name().toUpper();
    }
    return colours;
}

} // namespace

class WindowScriptsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the default choices, whatever the one before chose.
    void cleanup() { UseFreshSettings(); }

    void initTestCase() { PrepareWindowTests(); }
    void init() { ReadingsInContext::SetDataFiles({ QStringLiteral(TRAVENNIC_CONTEXT_READINGS_FILE) }); }

    void showsTheLinesInZhuyinAndBack()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QueryAsTyped(window, QStringLiteral("银行中a"));
        const QString pinyin = QStringLiteral("\"银\"\t11\t\"yín\"\n\"行\"\t6\t\"háng,hàng,héng,xíng\"\n"
                                              "\"中\"\t4\t\"zhòng,zhōng\"\nA     \n");
        QTRY_COMPARE(window.Memo_Info->toPlainText(), pinyin);

        QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("注音符号(&Z)")));
        const QString zhuyin = QStringLiteral("\"银\"\t11\t\"ㄧㄣˊ\"\n\"行\"\t6\t\"ㄏㄤˊ,ㄏㄤˋ,ㄏㄥˊ,ㄒㄧㄥˊ\"\n"
                                              "\"中\"\t4\t\"ㄓㄨㄥˋ,ㄓㄨㄥ\"\nA     \n");
        QTRY_COMPARE(window.Memo_Info->toPlainText(), zhuyin);
        if (!QLatin1String(TRAVENNIC_CONTEXT_READINGS_FILE).isEmpty())
            QCOMPARE(BoldIn(window.Memo_Info, 1), QStringLiteral("ㄏㄤˊ")); // 银行: háng, where it stands
        // A copy gives what is shown; the choice holds for the next query.
        window.Memo_Info->selectAll();
        window.Memo_Info->copy();
        QCOMPARE(QApplication::clipboard()->text(), zhuyin);
        QueryAsTyped(window, QStringLiteral("的"));
        QTRY_COMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"的\"\t8\t\"˙ㄉㄜ,ㄉㄧˊ,ㄉㄧˋ\"\n"));

        QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("拼音(&Y)")));
        QTRY_COMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"的\"\t8\t\"de,dí,dì\"\n"));
    }

    void coloursEachSyllableByItsTone()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QueryAsTyped(window, QStringLiteral("中的"));
        QTRY_COMPARE(window.Memo_Info->blockCount(), 3);
        QCOMPARE(ColoursIn(window.Memo_Info, 0), QStringList()); // 无: as the window always was

        QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("声调颜色(&S)/Pleco")));
        QTRY_COMPARE(ColoursIn(window.Memo_Info, 0), QStringList({ "zhòng=#8900BF", "zhōng=#E30000" }));
        QCOMPARE(ColoursIn(window.Memo_Info, 1), QStringList({ "de=#777777", "dí=#02B31C", "dì=#8900BF" }));
        if (!QLatin1String(TRAVENNIC_CONTEXT_READINGS_FILE).isEmpty())
            QCOMPARE(BoldIn(window.Memo_Info, 1), QStringLiteral("de")); // the mark in context stays
        // In zhuyin, by zhuyin's marks; a copy is the plain text.
        QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("注音符号(&Z)")));
        QTRY_COMPARE(
            ColoursIn(window.Memo_Info, 1), QStringList({ "˙ㄉㄜ=#777777", "ㄉㄧˊ=#02B31C", "ㄉㄧˋ=#8900BF" }));
        window.Memo_Info->selectAll();
        window.Memo_Info->copy();
        QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList({ "text/plain" }));

        QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("声调颜色(&S)/无")));
        QTRY_COMPARE(ColoursIn(window.Memo_Info, 1), QStringList());
    }

    void readsTheQueryAsNames()
    {
        if (QLatin1String(TRAVENNIC_CONTEXT_READINGS_FILE).isEmpty())
            QSKIP("the build made no data file for readings in context");
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QueryAsTyped(window, QStringLiteral("查小明 曾经纬"));
        QTRY_COMPARE(window.Memo_Info->blockCount(), 8);
        QCOMPARE(BoldIn(window.Memo_Info, 0), QStringLiteral("chá"));
        QCOMPARE(BoldIn(window.Memo_Info, 4), QStringLiteral("céng"));
        QVERIFY(ChooseFromContextMenu(window.ComboBox1->lineEdit(), QStringLiteral("按姓名读(&N)")));
        QTRY_COMPARE(BoldIn(window.Memo_Info, 0), QStringLiteral("zhā"));
        QCOMPARE(BoldIn(window.Memo_Info, 4), QStringLiteral("zēng"));
        QVERIFY(UseContextMenu(window.ComboBox1->lineEdit(), [](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                if (action->text() == QStringLiteral("按姓名读(&N)"))
                    QVERIFY(action->isChecked());
            }
            menu->close();
        }));
    }

    void marksTraditionalTextAsSimplified()
    {
        if (QLatin1String(TRAVENNIC_CONTEXT_READINGS_FILE).isEmpty())
            QSKIP("the build made no data file for readings in context");
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        // 於 yú as in 乐队于, where read as it is written it would be wū.
        QueryAsTyped(window, QStringLiteral("樂隊於白宮演出"));
        QTRY_COMPARE(window.Memo_Info->blockCount(), 8);
        QCOMPARE(BoldIn(window.Memo_Info, 0), QStringLiteral("yuè"));
        QCOMPARE(BoldIn(window.Memo_Info, 2), QStringLiteral("yú"));
    }

    void convertsTheQueryAsOneEdit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("after");
        QTest::newRow("to traditional") << QStringLiteral("头发和后来") << QStringLiteral("转为繁体(&F)")
                                        << QStringLiteral("頭髮和後來");
        QTest::newRow("to simplified") << QStringLiteral("頭髮和後來") << QStringLiteral("转为简体(&J)")
                                       << QStringLiteral("头发和后来");
        QTest::newRow("to Taiwan's standard")
            << QStringLiteral("软件和鼠标") << QStringLiteral("转为台湾正体(&W)") << QStringLiteral("軟體和滑鼠");
    }

    void convertsTheQueryAsOneEdit()
    {
        QFETCH(QString, before);
        QFETCH(QString, action);
        QFETCH(QString, after);
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QLineEdit *box = window.ComboBox1->lineEdit();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        box->insert(before);
        QVERIFY(ChooseFromContextMenu(box, action));
        // OpenCC converts beside the window.
        QTRY_COMPARE(box->text(), after);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), before);
    }
};

QTEST_MAIN(WindowScriptsTest)
#include "WindowScriptsTest.moc"
