// The main window from the keyboard: where the focus starts and goes, how it
// shows, and when Enter runs a query.

#include "WindowTestSupport.h"

// Drives a TForm1 with synthetic key, mouse and input method events and reads the outcome from its
// widgets: lines in Memo_Info mean that a query ran, an empty Memo_Info that none did. Each test
// builds its own window; a widget has the keyboard focus only in an active window, hence the waits
// before keys are sent. Several tests turn on one rule: plain Enter in ComboBox1 runs a query only
// after text was typed or committed there. QtTest takes the rows for a test from the slot of the
// same name ending in _data and runs cleanup() after each row.
class WindowKeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the default choices, whatever the one before chose.
    void cleanup() { UseFreshSettings(); }

    // QtTest calls this once, before the first test, wherever it stands among the slots.
    void initTestCase() { PrepareWindowTests(); }

    // Grabs the whole window twice for each control, with the focus elsewhere and then on the
    // control, and counts the pixels within the control's rectangle that changed enough.
    void keyboardFocusIsPlainToSee()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus arriving by Tab selects a line edit's text. With the box empty there is no
        // selection highlight to pass for a focus mark.
        window.ComboBox1->setEditText(QString());
        QApplication::setCursorFlashTime(0); // a blinking caret must not count
        // Each control that takes the focus, against its look without it:
        // the change must cover at least a 2-pixel ring around it, in a
        // contrast of 3:1 or more.
        for (QWidget *control : QList<QWidget *> { window.Button1, window.Button2, window.Button4, window.Button_Search,
                 window.ComboBox1, window.Memo_Info, window.PageControl1->tabBar() }) {
            // The focus has to rest on some other control for the first picture: Button1 serves,
            // except when Button1 is itself the one under test.
            QWidget *elsewhere = control == window.Button1 ? window.Button2 : window.Button1;
            elsewhere->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage unfocused = window.grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage focused = window.grab().toImage();
            // The pictures are of the whole window, so the control's rectangle is mapped into
            // window coordinates.
            QRect rect(control->mapTo(&window, QPoint(0, 0)), control->size());
            if (control == window.PageControl1->tabBar()) // the current tab shows it
                rect = window.PageControl1->tabBar()->tabRect(0).translated(rect.topLeft());
            // A 2-pixel ring is about 2 times the perimeter, and nine tenths of that is asked for.
            // A 75 by 25 button gives 2 * 2 * 100 * 9 / 10 = 360, while a ring just inside its
            // edge has 384 pixels, the corners counting once.
            const int ring = 2 * 2 * (rect.width() + rect.height()) * 9 / 10;
            const int changed = PixelsChangedByContrast(unfocused, focused, rect);
            QVERIFY2(changed >= ring,
                qPrintable(QStringLiteral("%1: focus changes %2 pixels, a ring is %3")
                               .arg(control->objectName(), QString::number(changed), QString::number(ring))));
        }
        // The flash time belongs to the application, not to this window, so it would otherwise
        // stay at 0 for the tests that follow.
        QApplication::setCursorFlashTime(1000);
    }

    // Nothing sets the focus here: Button1 must have it from the window's start, so that Enter
    // alone closes the window.
    void focusStartsOnExitAndEnterCloses()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.Button1);
        QTest::keyClick(window.Button1, Qt::Key_Return);
        QVERIFY2(!window.isVisible(), "Enter on the focused exit button did not close the window");
    }

    // Walks one window through the states of Enter: not armed at first, armed by typed text,
    // ignored with Shift, then run from the keypad and from the main key.
    void enterInTheQueryBoxWaitsForAKey()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit *edit = window.ComboBox1->lineEdit();
        window.ComboBox1->setFocus();
        // Keys go where the platform sends them: to the focus widget.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus == window.ComboBox1 || focus == edit);
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY2(window.Memo_Info->toPlainText().isEmpty(), "Enter ran a query before any key was typed");
        QVERIFY(!window.Button_Search->isDefault());

        // Removes the text the box opened with, so that the two characters sent next are all it
        // holds.
        edit->clear();
        for (const QString &character : { QStringLiteral("中"), QStringLiteral("国") })
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, character, Qt::NoModifier);
        QCOMPARE(edit->text(), QStringLiteral("中国"));
        // The query button becoming the default one is the visible sign that Enter is armed;
        // before the typing it was not.
        QVERIFY(window.Button_Search->isDefault());
        QTest::keyClick(focus, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY2(window.Memo_Info->toPlainText().isEmpty(), "Shift+Enter ran a query");
        // The keypad's Enter is a key of its own, Key_Enter, and arrives with KeypadModifier. That
        // modifier must not block the query as Shift does.
        QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        // One line for each character: the character in quotes, its stroke count and its quoted
        // readings, separated by TABs.
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n"));
        // Emptied so that the lines counted below can only come from the second Enter.
        window.Memo_Info->clear();
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(window.Memo_Info->blockCount(), 3); // two lines and the empty one after the last break
        // An editable QComboBox by default inserts its text into the list on Enter, so the count
        // of 0 shows that this does not happen here.
        QCOMPARE(window.ComboBox1->count(), 0); // Enter adds nothing to the list
        QCOMPARE(edit->text(), QStringLiteral("中国"));
    }

    // The rows that carry text arm Enter; those that only move the cursor or press a modifier
    // carry none and do not. Keys and modifiers are stored as ints and cast back in the test.
    void onlyATypedCharacterArmsEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("arms");
        QTest::newRow("a Chinese character") << int(Qt::Key_unknown) << 0 << QStringLiteral("中") << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << 0 << QStringLiteral("a") << true;
        QTest::newRow("a digit") << int(Qt::Key_1) << 0 << QStringLiteral("1") << true;
        QTest::newRow("Shift+a") << int(Qt::Key_A) << int(Qt::ShiftModifier) << QStringLiteral("A") << true;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << QString() << false;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << QString() << false;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << QString() << false;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << QString() << false;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << QString() << false;
        QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << QString() << false;
    }

    void onlyATypedCharacterArmsEnter()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, arms);
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QWidget *focus = QApplication::focusWidget();
        // sendKeyEvent lets the row give the event's text itself; keyClick would derive it from
        // the key, which cannot yield 中.
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(!window.Memo_Info->toPlainText().isEmpty(), arms);
    }

    void theQueryBoxCompletesNothing()
    {
        // The box shows what is typed, nothing more: no completion from the
        // list (Qt's completer would also compare the whole text with every
        // text it had seen, on every key). window_probe keystroke measures
        // what a key costs.
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // An entry beginning with the character typed below: inline completion would turn 中 into
        // 中国人.
        window.ComboBox1->addItem(QStringLiteral("中国人"));
        // The first item added to an empty list becomes the current one and fills the box, so the
        // box is emptied again.
        window.ComboBox1->setEditText(QString());
        window.ComboBox1->setFocus();
        QTest::sendKeyEvent(QTest::Click, FocusWidget(), Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
        QCOMPARE(window.ComboBox1->currentText(), QStringLiteral("中"));
    }

    void anInputMethodCommitArmsEnter()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        // What a pinyin input method sends when the user picks 中国: no key
        // press, a committed string.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("中国"));
        QApplication::sendEvent(FocusWidget(), &commit);
        // A commit is inserted at the cursor, so the text is looked for within the box's content.
        QVERIFY(window.ComboBox1->currentText().contains(QStringLiteral("中国")));
        QTest::keyClick(FocusWidget(), Qt::Key_Return);
        QVERIFY2(!window.Memo_Info->toPlainText().isEmpty(), "Enter after an input method's text ran nothing");
    }

    void enterWithAModifierRunsNothing_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::newRow("Shift") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
        QTest::newRow("Alt") << int(Qt::AltModifier);
        QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier);
    }

    // The box is armed first, so that the modifier alone can be what holds the query back. The
    // plain Enter at the end proves that it was armed, and that the modified ones did not disarm
    // it.
    void enterWithAModifierRunsNothing()
    {
        QFETCH(int, modifier);
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QWidget *focus = QApplication::focusWidget();
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
        for (const Qt::Key enter : { Qt::Key_Return, Qt::Key_Enter })
            QTest::keyClick(focus, enter, Qt::KeyboardModifiers(modifier));
        QVERIFY2(window.Memo_Info->toPlainText().isEmpty(), "Enter with a modifier ran a query");
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(!window.Memo_Info->toPlainText().isEmpty()); // and without one it does
    }

    void tabVisitsTheControlsInOrder()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The bottom buttons right to left, the pages, then on the query page
        // the result view before the query box and its button, and back to
        // the start; Shift+Tab goes the same way backwards.
        const QList<QWidget *> order = { window.Button1, window.Button2, window.PageControl1->tabBar(),
            window.Memo_Info, window.ComboBox1, window.Button_Search, window.Button4 };
        const auto focused = [] {
            QWidget *focus = QApplication::focusWidget();
            // The box's line edit has the focus on the box's behalf.
            if (focus && qobject_cast<QComboBox *>(focus->parentWidget()))
                return focus->parentWidget();
            return focus;
        };
        window.Button1->setFocus(Qt::TabFocusReason);
        // The index wraps round: with seven controls, i = 7 gives order[0], so the last Tab must
        // return to Button1.
        for (qsizetype i = 1; i <= order.size(); ++i) {
            QTest::keyClick(FocusWidget(), Qt::Key_Tab);
            QCOMPARE(focused(), order[i % order.size()]);
        }
        // Starts from Button1, where the loop above ended: the first step back must reach
        // order[6], Button4, and the last one Button1 again.
        for (qsizetype i = order.size() - 1; i >= 0; --i) {
            QTest::keyClick(FocusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focused(), order[i]);
        }
    }

    // Qt reports Shift+Tab as Key_Backtab with Shift still set, while Ctrl+PgUp needs no Shift.
    // That is why the way back has a modifiers column of its own.
    void ctrlTabSwitchesPagesFromAnywhere_data()
    {
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("previousModifiers");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::Key_Backtab)
                                  << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << int(Qt::Key_PageUp) << int(Qt::ControlModifier);
    }

    void ctrlTabSwitchesPagesFromAnywhere()
    {
        QFETCH(int, next);
        QFETCH(int, previous);
        QFETCH(int, previousModifiers);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (QWidget *start : QList<QWidget *> { window.Button1, window.Memo_Info, window.ComboBox1 }) {
            // Memo_Info and ComboBox1 lie on the first page and can take the focus only while it
            // shows.
            window.PageControl1->setCurrentIndex(0);
            start->setFocus();
            QTest::keyClick(FocusWidget(), Qt::Key(next), Qt::ControlModifier);
            QVERIFY2(window.PageControl1->currentIndex() == 1, qPrintable(start->objectName()));
            // Switching pages hides the controls of the first one and may move the focus, so the
            // receiver is asked for again instead of reusing start.
            QTest::keyClick(FocusWidget(), Qt::Key(previous), Qt::KeyboardModifiers(previousModifiers));
            QVERIFY2(window.PageControl1->currentIndex() == 0, qPrintable(start->objectName()));
        }
        QVERIFY(window.Memo_Info->toPlainText().isEmpty()); // nothing typed, nothing run
    }

    void enterStaysArmedAfterTheFocusVisitsTheQueryButton()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QTest::sendKeyEvent(QTest::Click, FocusWidget(), Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
        // The user clicks the query button (it takes the focus), then goes
        // back to the box: Enter there still runs the query.
        QTest::mouseClick(window.Button_Search, Qt::LeftButton);
        // Sets the focus explicitly, so that the visit does not depend on whether a click alone
        // moves it.
        window.Button_Search->setFocus(Qt::MouseFocusReason);
        window.Memo_Info->setFocus(Qt::MouseFocusReason);
        // The click ran a query of its own; without this its lines would satisfy the last check
        // even if Enter did nothing.
        window.Memo_Info->clear();
        window.ComboBox1->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(FocusWidget(), Qt::Key_Return);
        QVERIFY2(!window.Memo_Info->toPlainText().isEmpty(), "Enter after a visit to the query button ran nothing");
    }

    // Nothing is typed first: arming concerns Enter in the box, while the focused button queries
    // the text the box opened with.
    void enterOnTheFocusedQueryButtonClicksIt()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.Button_Search->setFocus(Qt::TabFocusReason);
        QTest::keyClick(FocusWidget(), Qt::Key_Return);
        QCOMPARE(window.Memo_Info->toPlainText(), kDefaultLines);
    }

    void doubleClickEmptiesTheQueryBox()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ComboBox1->addItem(QStringLiteral("中国")); // the list empties too
        QTest::mouseDClick(window.ComboBox1->lineEdit(), Qt::LeftButton);
        QCOMPARE(window.ComboBox1->currentText(), QString());
        QCOMPARE(window.ComboBox1->count(), 0);
        // A query on the emptied box must clear the view, so there have to be lines in it to
        // clear.
        window.Memo_Info->setPlainText(QStringLiteral("earlier lines"));
        window.Button_Search->click();
        QVERIFY(window.Memo_Info->toPlainText().isEmpty());
    }

    // An editable QPlainTextEdit by default takes Tab as a character to insert; here it has to
    // pass the focus on, while the view stays editable.
    void tabMovesThroughTheResultView()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.Memo_Info->setFocus();
        QTest::keyClick(FocusWidget(), Qt::Key_Tab);
        QVERIFY2(window.ComboBox1->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == window.ComboBox1,
            "Tab in the result view did not move on to the query box");
        QTest::keyClick(FocusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), window.Memo_Info);
        QVERIFY(window.Memo_Info->toPlainText().isEmpty()); // no TAB was typed
        QVERIFY(!window.Memo_Info->isReadOnly());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it for
// its meta-object code to be built.
QTEST_MAIN(WindowKeyboardTest)
#include "WindowKeyboardTest.moc"
