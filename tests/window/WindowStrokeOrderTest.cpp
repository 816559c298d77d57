// The 笔顺 window: opened from the keyboard and from the result view's
// context menu for the line's character, drawing and numbering its strokes,
// and saying plainly when it has nothing to draw.

#include "HandwritingPad.h"
#include "PracticeSheetDialog.h"
#include "RadicalIndexWindow.h"
#include "StrokeOrderView.h"
#include "StrokeOrderWindow.h"
#include "StrokeQuiz.h"
#include "WindowTestSupport.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineF>
#include <QListView>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTreeView>

namespace {

// Drives the 笔顺 window as a user does, with keys, mouse, touch and menus, and checks its labels,
// its drawn pixels and what a screen reader is told. The helpers here open the window from a
// query, read strokes straight from the data file and turn a stroke's median into the path of a
// hand. Practice tests replay such paths and read the quiz's counts after each. The data files and
// the file chooser are set through static functions and so outlive a window, which is why init()
// sets the files anew before each test.
StrokeOrderWindow *OpenedStrokeOrder(TForm1 &window)
{
    StrokeOrderWindow *strokes = window.StrokeOrder();
    // Null stands for both a window never made and one that did not appear in time, so callers
    // check the result before using it.
    if (strokes == nullptr || !QTest::qWaitForWindowExposed(strokes))
        return nullptr;
    return strokes;
}

// Whether the red of a stroke number is drawn within a few pixels of `at`.
bool RedNear(const QImage &image, QPointF at)
{
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            const QColor colour = image.pixelColor(at.toPoint() + QPoint(dx, dy));
            // White fails on its green and blue, black on its red, so paper and ink do not pass
            // for a number.
            if (colour.red() > 150 && colour.green() < 110 && colour.blue() < 110)
                return true;
        }
    }
    return false;
}

// Reads the file apart from the window, so the tests have strokes to draw and to compare with. A
// file that cannot be opened gives an empty result.
travennic::CharacterStrokes StrokesOf(char32_t character)
{
    travennic::StrokeOrderError error;
    const auto data = travennic::StrokeOrderData::Open(TRAVENNIC_STROKE_ORDER_FILE, error);
    travennic::CharacterStrokes strokes;
    if (data)
        data->Find(character, strokes);
    return strokes;
}

// A stroke's median as a hand would follow it on the view: a point every
// few pixels, in the view's window.
QList<QPoint> HandPath(const StrokeOrderView *view, const travennic::Stroke &stroke, bool backwards = false)
{
    QList<QPointF> corners;
    for (const travennic::GridPoint point : stroke.median)
        corners << view->FromGrid(QPointF(point.x, point.y));
    // Turned round before the points are filled in, so a backwards path has the same spacing as a
    // forward one.
    if (backwards)
        std::reverse(corners.begin(), corners.end());
    QList<QPoint> path { view->mapTo(view->window(), corners.front().toPoint()) };
    for (qsizetype i = 1; i < corners.size(); ++i) {
        const QLineF piece(corners[i - 1], corners[i]);
        // A piece of 10 pixels gets 2 steps, 5 pixels apart. A piece shorter than 4 pixels would
        // get none, and its end corner would be lost, hence at least 1.
        const int steps = std::max(1, static_cast<int>(piece.length() / 4));
        // Begins at 1 because the corner at the start is already on the path; the last step lands
        // on the next corner.
        for (int step = 1; step <= steps; ++step)
            path << view->mapTo(view->window(), piece.pointAt(double(step) / steps).toPoint());
    }
    return path;
}

// Pressed, moved and released through the window system, as a mouse does.
void DrawWithMouse(StrokeOrderView *view, const QList<QPoint> &path)
{
    // The events go to the native window, so the path must be in that window's coordinates, as
    // HandPath gives it. The handle is there only once the window has been shown.
    QWindow *window = view->window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, path.front());
    for (const QPoint at : path.mid(1))
        QTest::mouseMove(window, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, path.back());
}

// Answers the 生成字帖 dialog from the keyboard once it shows: the next grid
// (米字格), then Enter, to the widget with the dialog's focus. A dialog still
// open after ten seconds is cancelled, so that the test fails rather than
// waits.
void AnswerSheetDialogWithMiGrid(QObject *context)
{
    // The caller reads the outcome straight after opening the dialog, so the answer has to come
    // from a timer started beforehand.
    auto *poll = new QTimer(context);
    // Shared with the lambda, which goes on running after this function has returned.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, context, [poll, clock] {
        PracticeSheetDialog *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<PracticeSheetDialog *>(widget); candidate && candidate->isVisible())
                dialog = candidate;
        }
        if (dialog == nullptr)
            return;
        // The time counts from the call, not from the dialog's appearance, and is looked at only
        // while a dialog is visible.
        if (clock->elapsed() > 10000) {
            poll->stop();
            dialog->reject();
            return;
        }
        // Windows (Wine) activates a new window a moment after showing it.
        if (!dialog->isActiveWindow() || dialog->focusWidget() == nullptr)
            return;
        // Stopped before the keys are sent: events handled while the dialog answers them could
        // otherwise fire the timer again and press the keys twice.
        poll->stop();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    poll->start(20);
}

StrokeOrderWindow *PracticeOn(TForm1 &window, const QString &character)
{
    QueryAsTyped(window, character);
    QTest::keyClick(window.Memo_Info, Qt::Key_B, Qt::ControlModifier);
    StrokeOrderWindow *strokes = OpenedStrokeOrder(window);
    if (strokes == nullptr || !QTest::qWaitForWindowActive(strokes))
        return nullptr;
    // L, as a learner presses it, wherever the focus is in the window.
    QTest::keyClick(FocusWidget(), Qt::Key_L);
    return strokes;
}

} // namespace

class WindowStrokeOrderTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the default choices, whatever the one before chose.
    void cleanup() { UseFreshSettings(); }

    void initTestCase()
    {
        PrepareWindowTests();
        // A skip in initTestCase() skips all the tests of the class, so none of them has to ask
        // for the data file itself.
        if (QString(TRAVENNIC_STROKE_ORDER_FILE).isEmpty())
            QSKIP("built without the stroke-order data (TRAVENNIC_STROKE_ORDER off)");
    }

    // Also runs before each data row, which undoes the files that
    // saysPlainlyWhenThereIsNothingToDraw sets.
    void init() { StrokeOrderWindow::SetDataFiles({ QStringLiteral(TRAVENNIC_STROKE_ORDER_FILE) }); }

    void opensFromTheKeyboardWithNumberedStrokes()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY2(window.StrokeOrder() == nullptr, "the 笔顺 window, and its data, wait until asked for");
        QueryAsTyped(window, QStringLiteral("国中"));
        // Back into the result view, down to the second line, then Ctrl+B.
        QTest::keyClick(FocusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), window.Memo_Info);
        QTest::keyClick(FocusWidget(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(FocusWidget(), Qt::Key_Down);
        QTest::keyClick(FocusWidget(), Qt::Key_B, Qt::ControlModifier);

        StrokeOrderWindow *strokes = OpenedStrokeOrder(window);
        QVERIFY2(strokes != nullptr, "Ctrl+B in the result view opened no 笔顺 window");
        QVERIFY(QTest::qWaitForWindowActive(strokes));
        QCOMPARE(strokes->windowTitle(), QStringLiteral("笔顺 — 中"));
        QCOMPARE(strokes->CountLabel->text(), QStringLiteral("共 4 画"));
        QCOMPARE(strokes->View->StrokeCount(), 4);
        QVERIFY(strokes->View->isVisible() && !strokes->MessageLabel->isVisible());
        QCOMPARE(QApplication::focusWidget(), strokes->PlayButton);
        QCOMPARE(strokes->PlayButton->text(), QStringLiteral("暂停")); // it plays at once

        // Space pauses; → draws the strokes one by one, each numbered.
        QTest::keyClick(FocusWidget(), Qt::Key_Space);
        QCOMPARE(strokes->PlayButton->text(), QStringLiteral("播放"));
        QTest::keyClick(FocusWidget(), Qt::Key_Home, Qt::ControlModifier); // not a step
        for (int stroke = 0; stroke < 6; ++stroke)
            QTest::keyClick(FocusWidget(), Qt::Key_Right);
        const auto numbers = strokes->View->VisibleNumbers();
        QCOMPARE(numbers.size(), std::size_t { 4 });
        const QImage picture = strokes->View->grab().toImage();
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            QCOMPARE(numbers[i].number, static_cast<int>(i) + 1);
            QVERIFY(strokes->View->rect().contains(numbers[i].at.toPoint()));
            QVERIFY2(RedNear(picture, numbers[i].at), qPrintable(QStringLiteral("no number %1 drawn").arg(i + 1)));
        }
        QCOMPARE(strokes->ProgressLabel->text(), QStringLiteral("第 4 画"));
        QTest::keyClick(FocusWidget(), Qt::Key_Left);
        QCOMPARE(strokes->View->VisibleNumbers().size(), std::size_t { 3 });

        // A screen reader hears what the window shows.
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(strokes->View);
        QCOMPARE(view->text(QAccessible::Name), QStringLiteral("中的笔顺"));
        QCOMPARE(view->text(QAccessible::Description), QStringLiteral("共 4 画，第 3 画"));

        // Closed while it plays, it stops drawing.
        QTest::keyClick(FocusWidget(), Qt::Key_Space);
        QCOMPARE(strokes->PlayButton->text(), QStringLiteral("暂停"));
        QTest::keyClick(FocusWidget(), Qt::Key_Escape);
        QVERIFY(!strokes->isVisible());
        QCOMPARE(strokes->PlayButton->text(), QStringLiteral("播放"));
        QVERIFY(window.isVisible());
    }

    void showsTheOtherFormsEachWithItsStrokes()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QueryAsTyped(window, QStringLiteral("发"));
        QTest::keyClick(window.Memo_Info, Qt::Key_B, Qt::ControlModifier);
        StrokeOrderWindow *strokes = OpenedStrokeOrder(window);
        QVERIFY(strokes != nullptr);
        // Reads the buttons afresh at each call, since another character brings other buttons.
        const auto texts = [strokes] {
            QStringList shown;
            for (const QPushButton *button : std::as_const(strokes->FormButtons))
                shown << button->accessibleName();
            return shown;
        };
        // 发 is the simplified form of two characters, and both are offered, 發 first; the click
        // below relies on that order.
        QCOMPARE(texts(), (QStringList { QStringLiteral("繁体 發"), QStringLiteral("繁体 髮") }));
        QCOMPARE(strokes->FormsLabel->text(), QStringLiteral("繁体字形："));
        QVERIFY(strokes->FormsLabel->isVisible());

        // A form opens its own strokes, and offers its way back.
        QTest::mouseClick(strokes->FormButtons.at(0), Qt::LeftButton);
        QCOMPARE(strokes->windowTitle(), QStringLiteral("笔顺 — 發"));
        QCOMPARE(strokes->CountLabel->text(), QStringLiteral("共 12 画"));
        // The way back is the one form offered: 髮 belongs to 发, not to 發.
        QCOMPARE(texts(), (QStringList { QStringLiteral("简体 发") }));
        QTest::mouseClick(strokes->FormButtons.at(0), Qt::LeftButton);
        QCOMPARE(strokes->windowTitle(), QStringLiteral("笔顺 — 发"));

        // A character written alike in both scripts has none.
        strokes->ShowCharacter(U'中');
        QVERIFY(strokes->FormButtons.isEmpty());
        QVERIFY(!strokes->FormsLabel->isVisible());
    }

    void contextMenuOffersTheLineUnderThePointer()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QueryAsTyped(window, QStringLiteral("中夢"));
        // A right click on the second line, as the pointer gives it.
        QWidget *viewport = window.Memo_Info->viewport();
        const QTextCursor second(window.Memo_Info->document()->findBlockByNumber(1));
        // cursorRect() gives viewport coordinates, the same as the event needs. The 20 pixels to
        // the right move the point off the line's left edge and onto its text.
        const QPoint onSecond = window.Memo_Info->cursorRect(second).center() + QPoint(20, 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, onSecond, viewport->mapToGlobal(onSecond));
        QApplication::sendEvent(viewport, &event);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
        // value() gives null for an empty menu, where at() would stop the whole program.
        QAction *first = menu->actions().value(0);
        QVERIFY(first != nullptr);
        QCOMPARE(first->text(), QStringLiteral("笔顺(&B)"));
        QCOMPARE(first->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        first->trigger();
        menu->close();

        StrokeOrderWindow *strokes = OpenedStrokeOrder(window);
        QVERIFY(strokes != nullptr);
        QCOMPARE(strokes->windowTitle(), QStringLiteral("笔顺 — 夢"));
        // The data draws 艹 in four strokes: both counts are given.
        QCOMPARE(strokes->CountLabel->text(), QStringLiteral("共 13 画（笔顺数据 14 画）"));
        QCOMPARE(strokes->View->StrokeCount(), 14);
    }

    void practiceTakesEachStrokeOfZhongInTurn()
    {
        const travennic::CharacterStrokes zhong = StrokesOf(U'中');
        QCOMPARE(zhong.size(), std::size_t(4));
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        StrokeOrderWindow *strokes = PracticeOn(window, QStringLiteral("中"));
        QVERIFY(strokes != nullptr);
        QVERIFY(strokes->IsPracticing() && strokes->PracticeButton->isChecked());
        QVERIFY(strokes->QuizLabel->isVisible() && strokes->TraceButton->isChecked());
        QVERIFY(!strokes->PlayButton->isEnabled() && !strokes->NextButton->isEnabled());
        QCOMPARE(strokes->View->accessibleDescription(), QStringLiteral("练习：第 1 画，共 4 画，错 0 次"));

        for (std::size_t i = 0; i < zhong.size(); ++i) {
            DrawWithMouse(strokes->View, HandPath(strokes->View, zhong[i]));
            QCOMPARE(strokes->Quiz()->Written(), int(i) + 1);
        }
        QCOMPARE(strokes->Quiz()->Misses(), 0);
        QCOMPARE(strokes->QuizLabel->text(), QStringLiteral("写完了：共 4 画，错 0 次"));
        QCOMPARE(strokes->View->accessibleDescription(), strokes->QuizLabel->text());
        // Written in ink: the middle of the long stroke is dark now.
        const travennic::GridPoint middle = zhong[3].median[zhong[3].median.size() / 2];
        const QImage drawn = strokes->View->grab().toImage();
        QVERIFY(drawn.pixelColor(strokes->View->FromGrid(QPointF(middle.x, middle.y)).toPoint()).lightness() < 80);

        // 再写一遍 has the focus; Space starts again.
        QCOMPARE(QApplication::focusWidget(), strokes->AgainButton);
        QTest::keyClick(FocusWidget(), Qt::Key_Space);
        QCOMPARE(strokes->Quiz()->Written(), 0);
        QCOMPARE(strokes->View->accessibleDescription(), QStringLiteral("练习：第 1 画，共 4 画，错 0 次"));

        // Esc leaves practice and the animation works as before; Esc again
        // closes the window.
        QTest::keyClick(FocusWidget(), Qt::Key_Escape);
        QVERIFY(!strokes->IsPracticing() && strokes->isVisible() && !strokes->QuizLabel->isVisible());
        QVERIFY(strokes->PlayButton->isEnabled());
        QTest::keyClick(FocusWidget(), Qt::Key_Right);
        QCOMPARE(strokes->View->VisibleNumbers().size(), std::size_t(1));
        QTest::keyClick(FocusWidget(), Qt::Key_Escape);
        QVERIFY(!strokes->isVisible());
    }

    void practiceRefusesAStrokeAndHintsAfterThreeMisses()
    {
        const travennic::CharacterStrokes zhong = StrokesOf(U'中');
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        StrokeOrderWindow *strokes = PracticeOn(window, QStringLiteral("中"));
        QVERIFY(strokes != nullptr);

        // The hint must be absent before each of the misses and present after the last. The counts
        // written out below, 3 and then 4, hold only while MissesBeforeHint is 3.
        for (int miss = 1; miss <= StrokeQuiz::MissesBeforeHint; ++miss) {
            QVERIFY(!strokes->Quiz()->ShowsHint());
            // The right stroke from its end to its start: the shape fits, and only the direction
            // is wrong.
            DrawWithMouse(strokes->View, HandPath(strokes->View, zhong[0], true));
            QCOMPARE(strokes->Quiz()->Written(), 0);
            QCOMPARE(strokes->Quiz()->Misses(), miss);
            QVERIFY(strokes->View->ShowsRejected());
            // Only the beginning is compared, because the last miss adds the hint to the same
            // label.
            QVERIFY2(strokes->QuizLabel->text().startsWith(QStringLiteral("第 1 画：笔画方向反了")),
                qPrintable(strokes->QuizLabel->text()));
        }
        QVERIFY(strokes->Quiz()->ShowsHint());
        QVERIFY(strokes->QuizLabel->text().contains(QStringLiteral("提示")));
        QCOMPARE(strokes->View->accessibleDescription(), QStringLiteral("练习：第 1 画，共 4 画，错 3 次"));
        // The hint: a red dot where the stroke starts.
        const travennic::GridPoint start = zhong[0].median.front();
        const QImage hinted = strokes->View->grab().toImage();
        QVERIFY(RedNear(hinted, strokes->View->FromGrid(QPointF(start.x, start.y))));

        // The long middle stroke drawn first is named.
        DrawWithMouse(strokes->View, HandPath(strokes->View, zhong[3]));
        // A stroke out of order is named by its place, index 3 being the fourth, and the hint
        // stays. It counts as a miss like the others: 3 + 1 = 4.
        QCOMPARE(
            strokes->QuizLabel->text(), QStringLiteral("第 1 画：笔顺不对：这是第 4 画。提示：从红点起笔，沿虚线写"));
        QCOMPARE(strokes->Quiz()->Misses(), 4);
        // The right stroke is taken, and the hint goes with it.
        DrawWithMouse(strokes->View, HandPath(strokes->View, zhong[0]));
        QCOMPARE(strokes->Quiz()->Written(), 1);
        QVERIFY(!strokes->Quiz()->ShowsHint());
        // The misses belong to the whole character, so the count stays at 4 when the next stroke
        // begins.
        QCOMPARE(strokes->View->accessibleDescription(), QStringLiteral("练习：第 2 画，共 4 画，错 4 次"));

        // 默写 starts the character again, on the empty grid.
        QTest::mouseClick(strokes->RecallButton, Qt::LeftButton);
        QCOMPARE(strokes->View->CurrentPractice(), StrokeOrderView::Practice::Recall);
        QCOMPARE(strokes->Quiz()->Written(), 0);
        // Starting again clears the misses as well as the strokes.
        QCOMPARE(strokes->Quiz()->Misses(), 0);
    }

    void practiceTakesAFingersStroke()
    {
        const travennic::CharacterStrokes zhong = StrokesOf(U'中');
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        StrokeOrderWindow *strokes = PracticeOn(window, QStringLiteral("中"));
        QVERIFY(strokes != nullptr);
        // Ours to delete, which also takes it off the system's devices.
        const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
        QWindow *handle = strokes->windowHandle();
        const QList<QPoint> path = HandPath(strokes->View, zhong[0]);
        // The sequence that touchEvent() returns sends its events when it is destroyed at the end
        // of the statement, so press, moves and release arrive one by one. The same id, 0, makes
        // them one finger.
        QTest::touchEvent(handle, finger.get()).press(0, path.front());
        for (const QPoint at : path.mid(1))
            QTest::touchEvent(handle, finger.get()).move(0, at);
        QTest::touchEvent(handle, finger.get()).release(0, path.back());
        QCOMPARE(strokes->Quiz()->Written(), 1);
        QCOMPARE(strokes->Quiz()->Misses(), 0); // taken once: no mouse press made of it
    }

    void sheetDialogWritesAndOpensASheet()
    {
        QTemporaryDir folder;
        QString suggested;
        PracticeSheetDialog::SetFileChooser([&](QWidget *, const QString &offered) {
            suggested = offered;
            return folder.filePath(QStringLiteral("字帖.pdf"));
        });
        LinkCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QueryAsTyped(window, QStringLiteral("银行行长"));

        // From the result view's context menu.
        QWidget *viewport = window.Memo_Info->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 5), viewport->mapToGlobal(QPoint(20, 5)));
        QApplication::sendEvent(viewport, &event);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
        QAction *sheet = menu->actions().value(2);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->text(), QStringLiteral("生成字帖(&T)…"));
        menu->close();
        AnswerSheetDialogWithMiGrid(this);
        sheet->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        PracticeSheetDialog::SetFileChooser({});

        QVERIFY2(suggested.endsWith(QStringLiteral("字帖-银行长.pdf")), qPrintable(suggested));
        QFile written(folder.filePath(QStringLiteral("字帖.pdf")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(5) == "%PDF-");
        QVERIFY(written.size() > 10000);
        QCOMPARE(catcher.opened, QList<QUrl> { QUrl::fromLocalFile(written.fileName()) });
    }

    void saysPlainlyWhenThereIsNothingToDraw_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("message");
        const QStringList real { QStringLiteral(TRAVENNIC_STROKE_ORDER_FILE) };
        QTest::newRow("no data file") << QStringList { QStringLiteral("no/such/stroke-order.dat") }
                                      << QStringLiteral("中")
                                      << QStringLiteral("找不到笔顺数据文件 stroke-order.dat，无法显示笔顺。");
        // The table file exists but holds no stroke data, so it serves as the damaged one, and the
        // message has to give its path.
        QTest::newRow("a damaged file") << QStringList { QStringLiteral(TRAVENNIC_TABLE_FILE) } << QStringLiteral("中")
                                        << QStringLiteral("笔顺数据文件已损坏，无法显示笔顺：\n")
                + QStringLiteral(TRAVENNIC_TABLE_FILE);
        QTest::newRow("a character without data")
            << real << QStringLiteral("丮") << QStringLiteral("笔顺数据中没有“丮”的笔顺。");
        // The query is a small a, but the message names the capital, the form in which the result
        // line shows it.
        QTest::newRow("not in the table") << real << QStringLiteral("a") << QStringLiteral("笔顺数据中没有“A”的笔顺。");
    }

    void saysPlainlyWhenThereIsNothingToDraw()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, query);
        QFETCH(QString, message);
        StrokeOrderWindow::SetDataFiles(files);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QueryAsTyped(window, query);
        window.Memo_Info->setFocus();
        QTest::keyClick(FocusWidget(), Qt::Key_B, Qt::ControlModifier);
        StrokeOrderWindow *strokes = OpenedStrokeOrder(window);
        QVERIFY(strokes != nullptr);
        QCOMPARE(strokes->MessageLabel->text(), message);
        QVERIFY(strokes->MessageLabel->isVisible() && !strokes->View->isVisible());
        QVERIFY(!strokes->PlayButton->isEnabled() && !strokes->NextButton->isEnabled());
        QVERIFY(!strokes->PracticeButton->isEnabled());
        QCOMPARE(strokes->accessibleDescription(), message);
        // The main window goes on as before.
        strokes->close();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QueryAsTyped(window, QStringLiteral("中"));
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n"));
    }

    void writesACharacterOnThePadAndPicksIt()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QLineEdit *box = window.ComboBox1->lineEdit();
        box->setText(QStringLiteral("国家"));
        box->setCursorPosition(1);
        // Ctrl+Shift+H in the query box opens the pad beside it.
        QTest::keyClick(FocusWidget(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        HandwritingPad *pad = window.Handwriting();
        QVERIFY(pad != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(pad));
        // 中 written with the mouse, a candidate list after every stroke.
        const travennic::CharacterStrokes strokes = StrokesOf(U'中');
        QCOMPARE(strokes.size(), std::size_t { 4 });
        for (const travennic::Stroke &stroke : strokes) {
            DrawWithMouse(pad->View, HandPath(pad->View, stroke));
            QTRY_COMPARE(pad->CandidateModel->rowCount(), 10);
        }
        QVERIFY2(pad->CandidateModel->item(0)->text().contains(QStringLiteral("中 zh")),
            qPrintable(pad->CandidateModel->item(0)->text()));
        // 撤销一笔 takes the last stroke back; it is written again.
        pad->UndoButton->click();
        QCOMPARE(pad->CandidateModel->rowCount(), 10);
        DrawWithMouse(pad->View, HandPath(pad->View, strokes.back()));
        QTRY_VERIFY(pad->CandidateModel->item(0)->text().contains(QStringLiteral("中")));
        // Its number key puts it at the box's cursor; the pad stays open,
        // empty, for the next character.
        QVERIFY(QTest::qWaitForWindowActive(pad));
        QTest::keyClick(pad, Qt::Key_1);
        QCOMPARE(box->text(), QStringLiteral("国中家"));
        // Enter on a candidate of the list chooses it too, and the pad stays.
        for (const travennic::Stroke &stroke : strokes)
            DrawWithMouse(pad->View, HandPath(pad->View, stroke));
        QTRY_COMPARE(pad->CandidateModel->rowCount(), 10);
        pad->Candidates->setFocus();
        pad->Candidates->setCurrentIndex(pad->CandidateModel->index(0, 0));
        QTest::keyClick(pad->Candidates, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("国中中家"));
        QCOMPARE(pad->CandidateModel->rowCount(), 0);
        QVERIFY(pad->isVisible());
        QCOMPARE(pad->Candidates->accessibleName(), QStringLiteral("候选字"));
        pad->ClearButton->click();
        QCOMPARE(pad->CandidateModel->rowCount(), 0);
    }

    void findsACharacterByItsRadicalFromTheKeyboard()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QLineEdit *box = window.ComboBox1->lineEdit();
        box->clear();
        QTest::keyClick(FocusWidget(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        RadicalIndexWindow *index = window.RadicalIndex();
        QVERIFY(index != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(index));
        // 部首 → 氵 (filed with 水, four strokes) → 江, by keys alone.
        const QList<QStandardItem *> water
            = index->RadicalModel->findItems(QStringLiteral("水 氵"), Qt::MatchStartsWith | Qt::MatchRecursive);
        QCOMPARE(water.size(), 1);
        QCOMPARE(water[0]->parent()->text(), QStringLiteral("4 画"));
        // The window system may hand the activation back to the main window
        // a moment after the new one took it: asked for again, and waited.
        index->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(index));
        index->Radicals->setFocus();
        index->Radicals->setCurrentIndex(water[0]->index());
        QTest::keyClick(index->Radicals, Qt::Key_Return);
        QCOMPARE(index->focusWidget(), index->Characters);
        const QList<QStandardItem *> jiang
            = index->CharacterModel->findItems(QStringLiteral("江 jiāng"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(jiang.size(), 1);
        QCOMPARE(jiang[0]->parent()->text(), QStringLiteral("3 画（部首外）"));
        index->Characters->setCurrentIndex(jiang[0]->index());
        QTest::keyClick(index->Characters, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("江"));
        QVERIFY(index->isVisible());
        // Components narrow the list: 工 leaves 江 and 汞 among water's.
        index->ComponentsBox->setText(QStringLiteral("工"));
        QVERIFY(!index->CharacterModel->findItems(QStringLiteral("江 "), Qt::MatchStartsWith | Qt::MatchRecursive)
                     .isEmpty());
        QVERIFY(index->CharacterModel->findItems(QStringLiteral("海 "), Qt::MatchStartsWith | Qt::MatchRecursive)
                    .isEmpty());
    }
};

// The tests run as a program of their own, so the static settings made here reach no other test
// class.
QTEST_MAIN(WindowStrokeOrderTest)
#include "WindowStrokeOrderTest.moc"
