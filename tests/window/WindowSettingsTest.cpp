// The choices the window keeps from one session to the next: chosen in one
// window, they are there in the next; a damaged or foreign settings file
// gives the defaults and never stops the window.

#include "WindowTestSupport.h"

#include "PracticeSheetDialog.h"
#include "Settings.h"
#include "StrokeOrderWindow.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTextBlock>

namespace {

// The title must match the action's text exactly, with its & mnemonic; a title found on no action
// also gives false.
bool MenuItemChecked(QWidget *widget, const QString &title)
{
    bool checked = false;
    UseContextMenu(widget, [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->text() == title)
                checked = action->isChecked();
        }
        // Closed without triggering an action, so reading a choice does not change it.
        menu->close();
    });
    return checked;
}

// Looks at the first line's own character formats. A fragment without a foreground brush is drawn
// in the view's default text colour and does not count.
bool FirstReadingColoured(QPlainTextEdit *view)
{
    const QTextBlock block = view->document()->firstBlock();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush))
            return true;
    }
    return false;
}

} // namespace

// A restart is played within one process: windows are destroyed and built again, and the settings
// store is the link between them.
class WindowSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }
    // Runs after every test function and every data row, so no choice reaches the next one.
    void cleanup() { UseFreshSettings(); }

    void choicesSurviveARestart()
    {
        {
            // The inner scope destroys both windows before the second pair is built, so what that
            // pair shows cannot come from the first.
            TForm1 window;
            QVERIFY(ShowWithTheQueryBoxFocused(window));
            QueryAsTyped(window, QStringLiteral("中"));
            // One result line ends in a newline, which makes two blocks; the menu is used once the
            // result is there.
            QTRY_COMPARE(window.Memo_Info->blockCount(), 2);
            QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("注音符号(&Z)")));
            QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("声调颜色(&S)/Hanping")));
            QVERIFY(ChooseFromContextMenu(window.ComboBox1->lineEdit(), QStringLiteral("按姓名读(&N)")));
            StrokeOrderWindow strokes;
            strokes.RecallButton->click();
            // Index 2 is 快速, not the default 中速, so the check below cannot pass on a default.
            strokes.SpeedBox->setCurrentIndex(2);
        }
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QueryAsTyped(window, QStringLiteral("中"));
        // The same readings appear as zhòng,zhōng under the defaults; ˋ marks the fourth tone and
        // the first has no mark.
        QTRY_COMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"ㄓㄨㄥˋ,ㄓㄨㄥ\"\n"));
        QVERIFY(FirstReadingColoured(window.Memo_Info));
        QVERIFY(MenuItemChecked(window.ComboBox1->lineEdit(), QStringLiteral("按姓名读(&N)")));
        StrokeOrderWindow strokes;
        QVERIFY(strokes.RecallButton->isChecked());
        QCOMPARE(strokes.SpeedBox->currentText(), QStringLiteral("快速"));
    }

    void theSheetDialogStartsWithTheLastLayout()
    {
        travennic::PracticeSheetOptions chosen;
        chosen.grid = travennic::PracticeSheetOptions::Grid::Mi;
        chosen.trace = 7;
        chosen.pinyin = false;
        chosen.paper = travennic::PracticeSheetOptions::Paper::Letter;
        // Stored before the dialog is constructed, because the dialog is asked for its options
        // without being touched.
        Settings::SetSheetOptions(chosen);
        const PracticeSheetDialog dialog;
        const travennic::PracticeSheetOptions shown = dialog.Options();
        QCOMPARE(int(shown.grid), int(chosen.grid));
        QCOMPARE(shown.trace, 7);
        QCOMPARE(shown.pinyin, false);
        QCOMPARE(int(shown.paper), int(chosen.paper));
    }

    // On Windows the choices are kept in the registry, under the key the
    // uninstaller removes.
    void keepsTheChoicesInTheRegistryOnWindows()
    {
#ifndef Q_OS_WIN
        QSKIP("the registry is Windows'");
#else
        // An empty path sends Settings to the registry instead of a file.
        Settings::UseFile(QString());
        const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\travennic\\travennic");
        QSettings registry(key, QSettings::NativeFormat);
        // Cleared first, so that a value left by an earlier run cannot satisfy the check.
        registry.remove(QStringLiteral("readings"));
        {
            TForm1 window;
            QVERIFY(ShowWithTheQueryBoxFocused(window));
            QueryAsTyped(window, QStringLiteral("中"));
            QTRY_COMPARE(window.Memo_Info->blockCount(), 2);
            QVERIFY(ChooseFromContextMenu(window.Memo_Info->viewport(), QStringLiteral("注音符号(&Z)")));
        }
        // Picks up what was written through another QSettings object.
        registry.sync();
        QCOMPARE(registry.value(QStringLiteral("readings/zhuyin")).toString(), QStringLiteral("true"));
        registry.remove(QStringLiteral("readings"));
#endif
    }

    void aDamagedSettingsFileGivesTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Well-formed INI text whose values fall outside the accepted ones, such as trace=99.
        QTest::newRow("foreign values") << QByteArray("[readings]\nzhuyin=maybe\ntoneColours=purple\n"
                                                      "[query]\nreadAsNames=2\n[practice]\nrecall=yes\n"
                                                      "[sheet]\ngrid=hex\ntrace=99\npaper=a3\npinyin=1\n"
                                                      "[strokeOrder]\nspeed=-1\n");
        // The explicit length is needed because the content begins with a NUL, where a plain C
        // string would end. The 24 counts the 23 bytes written here and the literal's closing NUL.
        QTest::newRow("not text") << QByteArray("\x00\xff\xfe[readings\n=\x01\x02zhuyin\n", 24);
        // The doubled backslashes put the escapes into the file as text, for QSettings to decode
        // as a serialized QVariant.
        QTest::newRow("a value of another type") << QByteArray("[readings]\nzhuyin=@Variant(\\0\\0\\0\\x7f)\n");
    }

    void aDamagedSettingsFileGivesTheDefaults()
    {
        QFETCH(QByteArray, content);
        QFile file(UseFreshSettings());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the content to disk before the window reads its settings.
        file.close();
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QueryAsTyped(window, QStringLiteral("中"));
        QTRY_COMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n"));
        QVERIFY(!FirstReadingColoured(window.Memo_Info));
        QVERIFY(!MenuItemChecked(window.ComboBox1->lineEdit(), QStringLiteral("按姓名读(&N)")));
        StrokeOrderWindow strokes;
        QVERIFY(strokes.TraceButton->isChecked());
        QCOMPARE(strokes.SpeedBox->currentText(), QStringLiteral("中速"));
        const travennic::PracticeSheetOptions shown = PracticeSheetDialog().Options();
        // Compared with default-constructed options, not fixed numbers, so the test follows a
        // change of the defaults.
        const travennic::PracticeSheetOptions defaults;
        QCOMPARE(int(shown.grid), int(defaults.grid));
        QCOMPARE(shown.trace, defaults.trace);
        QCOMPARE(shown.pinyin, defaults.pinyin);
        QCOMPARE(int(shown.paper), int(defaults.paper));
    }
};

QTEST_MAIN(WindowSettingsTest)
#include "WindowSettingsTest.moc"
