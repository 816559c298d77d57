// The 笔顺 window: opened from the keyboard and from the result view's
// context menu for the line's character, drawing and numbering its strokes,
// and saying plainly when it has nothing to draw.

#include "StrokeOrderView.h"
#include "StrokeOrderWindow.h"
#include "WindowTestSupport.h"

#include <QTextBlock>

namespace {

StrokeOrderWindow *OpenedStrokeOrder(TForm1 &window)
{
    StrokeOrderWindow *strokes = window.StrokeOrder();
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
            if (colour.red() > 150 && colour.green() < 110 && colour.blue() < 110)
                return true;
        }
    }
    return false;
}

} // namespace

class WindowStrokeOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PrepareWindowTests();
        if (QString(TRAVENNIC_STROKE_ORDER_FILE).isEmpty())
            QSKIP("built without the stroke-order data (TRAVENNIC_STROKE_ORDER off)");
    }

    void init() { StrokeOrderWindow::SetDataFiles({ QStringLiteral(TRAVENNIC_STROKE_ORDER_FILE) }); }

    void opensFromTheKeyboardWithNumberedStrokes()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY2(window.StrokeOrder() == nullptr, "the 笔顺 window, and its data, wait until asked for");
        QueryAsTyped(window, QStringLiteral("国中"));
        // Back into the result view, down to the second line, then Ctrl+B.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), window.Memo_Info);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);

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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(strokes->PlayButton->text(), QStringLiteral("播放"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier); // not a step
        for (int stroke = 0; stroke < 6; ++stroke)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        const auto numbers = strokes->View->VisibleNumbers();
        QCOMPARE(numbers.size(), std::size_t { 4 });
        const QImage picture = strokes->View->grab().toImage();
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            QCOMPARE(numbers[i].number, static_cast<int>(i) + 1);
            QVERIFY(strokes->View->rect().contains(numbers[i].at.toPoint()));
            QVERIFY2(RedNear(picture, numbers[i].at), qPrintable(QStringLiteral("no number %1 drawn").arg(i + 1)));
        }
        QCOMPARE(strokes->ProgressLabel->text(), QStringLiteral("第 4 画"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(strokes->View->VisibleNumbers().size(), std::size_t { 3 });

        // A screen reader hears what the window shows.
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(strokes->View);
        QCOMPARE(view->text(QAccessible::Name), QStringLiteral("中的笔顺"));
        QCOMPARE(view->text(QAccessible::Description), QStringLiteral("共 4 画，第 3 画"));

        // Closed while it plays, it stops drawing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(strokes->PlayButton->text(), QStringLiteral("暂停"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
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
        const auto texts = [strokes] {
            QStringList shown;
            for (const QPushButton *button : std::as_const(strokes->FormButtons))
                shown << button->accessibleName();
            return shown;
        };
        QCOMPARE(texts(), (QStringList { QStringLiteral("繁体 發"), QStringLiteral("繁体 髮") }));
        QCOMPARE(strokes->FormsLabel->text(), QStringLiteral("繁体字形："));
        QVERIFY(strokes->FormsLabel->isVisible());

        // A form opens its own strokes, and offers its way back.
        QTest::mouseClick(strokes->FormButtons.at(0), Qt::LeftButton);
        QCOMPARE(strokes->windowTitle(), QStringLiteral("笔顺 — 發"));
        QCOMPARE(strokes->CountLabel->text(), QStringLiteral("共 12 画"));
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
        const QPoint onSecond = window.Memo_Info->cursorRect(second).center() + QPoint(20, 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, onSecond, viewport->mapToGlobal(onSecond));
        QApplication::sendEvent(viewport, &event);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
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

    void saysPlainlyWhenThereIsNothingToDraw_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("message");
        const QStringList real { QStringLiteral(TRAVENNIC_STROKE_ORDER_FILE) };
        QTest::newRow("no data file") << QStringList { QStringLiteral("no/such/stroke-order.dat") }
                                      << QStringLiteral("中")
                                      << QStringLiteral("找不到笔顺数据文件 stroke-order.dat，无法显示笔顺。");
        QTest::newRow("a damaged file") << QStringList { QStringLiteral(TRAVENNIC_TABLE_FILE) } << QStringLiteral("中")
                                        << QStringLiteral("笔顺数据文件已损坏，无法显示笔顺：\n")
                + QStringLiteral(TRAVENNIC_TABLE_FILE);
        QTest::newRow("a character without data")
            << real << QStringLiteral("丮") << QStringLiteral("笔顺数据中没有“丮”的笔顺。");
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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
        StrokeOrderWindow *strokes = OpenedStrokeOrder(window);
        QVERIFY(strokes != nullptr);
        QCOMPARE(strokes->MessageLabel->text(), message);
        QVERIFY(strokes->MessageLabel->isVisible() && !strokes->View->isVisible());
        QVERIFY(!strokes->PlayButton->isEnabled() && !strokes->NextButton->isEnabled());
        QCOMPARE(strokes->accessibleDescription(), message);
        // The main window goes on as before.
        strokes->close();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QueryAsTyped(window, QStringLiteral("中"));
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n"));
    }
};

QTEST_MAIN(WindowStrokeOrderTest)
#include "WindowStrokeOrderTest.moc"
