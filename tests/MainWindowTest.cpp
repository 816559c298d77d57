// The main window, driven as a user would drive it, on the offscreen platform.

#include "Application.h"
#include "BuildSettings.h"
#include "CursorBlinkTimeout.h"
#include "StyleManager.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGlyphRun>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

// What a query of the box's starting text lists: one line for each of its twelve characters, in
// the text's order. A line holds the quoted character, its stroke count and its quoted readings,
// separated by tabs and ended by a line feed.
const QString kDefaultLines = QStringLiteral("\"钓\"\t8\t\"diào\"\n\"鱼\"\t8\t\"yú\"\n\"岛\"\t7\t\"dǎo\"\n"
                                             "\"是\"\t9\t\"shì\"\n\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n"
                                             "\"的\"\t8\t\"de,dí,dì\"\n\"领\"\t11\t\"lǐng\"\n\"土\"\t3\t\"tǔ\"\n"
                                             "\"和\"\t8\t\"hé,hè,hú,huo,huó,huò\"\n\"主\"\t5\t\"zhù,zhǔ\"\n"
                                             "\"权\"\t6\t\"quán\"\n");

// Watches, from the event loop, for a message box to be shown and hands it to
// `answer`. A box still open after `timeoutMs` (the answer did not close it,
// or it came late) is rejected, so that a modal loop never waits forever.
class MessageBoxAnswerer : public QObject
{
public:
    // Must be built before the call that opens the box: that call does not return while a modal
    // box is open, and the timer goes on firing inside the box's own event loop. The clock starts
    // here too, so the time limit counts from construction and not from when the box appears.
    MessageBoxAnswerer(std::function<void(QMessageBox *)> answer, int timeoutMs = 5000)
        : answer_(std::move(answer))
        , timeoutMs_(timeoutMs)
    {
        clock_.start();
        connect(&poll_, &QTimer::timeout, this, &MessageBoxAnswerer::Poll);
        poll_.start(10);
    }

    bool Seen() const { return seen_; }
    bool LeftOpen() const { return leftOpen_; }

private:
    // Runs every 10 ms. The first visible box is handed to the answer, once; a box still there on
    // a later poll is rejected when time is up. Polling ends when the answered box has gone, or
    // when none came in time.
    void Poll()
    {
        QMessageBox *box = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QMessageBox *>(widget); candidate && candidate->isVisible())
                box = candidate;
        }
        if (box && !seen_) {
            // Set before the answer is called, so that an answer which lets events run is not
            // called a second time for the same box.
            seen_ = true;
            answer_(box);
        } else if (box && clock_.elapsed() > timeoutMs_) {
            // Remembered for the test, which could not otherwise tell a box closed by its answer
            // from one closed here.
            leftOpen_ = true;
            box->reject();
        } else if (!box && (seen_ || clock_.elapsed() > timeoutMs_)) {
            poll_.stop();
        }
    }

    std::function<void(QMessageBox *)> answer_;
    int timeoutMs_;
    QTimer poll_;
    QElapsedTimer clock_;
    bool seen_ = false;
    bool leftOpen_ = false;
};

// WCAG's relative luminance of a colour, and the contrast of two colours.
double Luminance(QRgb rgb)
{
    // Undoes the sRGB curve, so that the weighted sum below is made of linear light. Black comes
    // out as 0 and white as 1.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The lighter colour goes on top, so the order of the arguments does not matter. White against
// black gives 1.05 / 0.05 = 21, equal colours give 1.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of `rect` (with a margin) that differ between two pictures by
// at least the 3:1 contrast a focus indicator needs.
int PixelsChangedByContrast(const QImage &before, const QImage &after, const QRect &rect)
{
    int changed = 0;
    // The margin takes in a focus frame drawn just outside the control, and the intersection keeps
    // the reads inside the picture. Both pictures are read at the same coordinates, so they must
    // be of the same size.
    const QRect area = rect.adjusted(-2, -2, 2, 2).intersected(before.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0)
                ++changed;
        }
    }
    return changed;
}

// The darkest pixel of `rect` in `image`, as luminance.
double DarkestIn(const QImage &image, const QRect &rect)
{
    // Starts at white's luminance, which is also the answer for a rectangle that lies outside the
    // picture.
    double darkest = 1.0;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, Luminance(image.pixel(x, y)));
    }
    return darkest;
}

// Shows the window and puts the focus in its query box, where keys then go;
// false when the window never became active.
bool ShowWithTheQueryBoxFocused(TForm1 &window)
{
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    // Moved only once the window is active: it opens with the focus on its exit button, and the
    // application reports a focus widget only for an active window.
    window.ComboBox1->setFocus();
    return true;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Watches as an event filter, so the widget itself needs no change. Events are counted and
    // passed on, and the widget still paints as it would.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Receives the links the window hands to the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Called by its name, which the test gives to QDesktopServices as "open"; it therefore has to
    // stay a slot of a class with Q_OBJECT.
    void open(const QUrl &url) { opened << url; }
};

// Qt Test runs each private slot as a test, once for each row of the `_data` slot of the same name
// where there is one. A test that needs the window builds its own, so queries and typed text do
// not carry over. The clipboard, the cursor's flash time, the URL handlers and the environment
// belong to the whole process, and what one test leaves there the next one finds.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Tests close their windows again and again; the last window to close must not ask the
        // application to quit in the middle of the run.
        QApplication::setQuitOnLastWindowClosed(false);
        SetUpApplication(); // as the program entry does
    }

    void showsItsTexts()
    {
        TForm1 window;
        // Building the window also sets the global pointer to it.
        QCOMPARE(Form1, &window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Travennic1.01.20160108"));
        QCOMPARE(window.PageControl1->tabText(0), QStringLiteral("Travennic"));
        QCOMPARE(window.PageControl1->tabText(1), QStringLiteral("关于"));
        QCOMPARE(window.StatusPanel0->text(), QStringLiteral("当前数据库版本:1.01.20160108.20823"));
        QCOMPARE(window.GroupBox1->title(), QStringLiteral("汉字           笔画           读音"));
        QCOMPARE(window.GroupBox2->title(), QString());
        QCOMPARE(window.Button1->text(), QStringLiteral("退出"));
        QCOMPARE(window.Button2->text(), QStringLiteral("软件更新"));
        QCOMPARE(window.Button4->text(), QStringLiteral("更多查询"));
        QCOMPARE(window.Button_Search->text(), QStringLiteral("查询"));
        QCOMPARE(window.Label2->text(), QStringLiteral("如：“中国”"));
        QVERIFY(window.Label1->text().endsWith(QStringLiteral("      我为人人 人人为我")));
        QVERIFY(window.Label1->text().startsWith(QString::fromUtf8(travennic::settings::PublisherName)
            + QLatin1Char(' ') + QString::fromUtf8(travennic::settings::PublisherAddress)));
        QCOMPARE(window.Edit_SoftVer->text(), QStringLiteral("1.01.20160108"));
        QCOMPARE(window.ComboBox1->currentText(), QStringLiteral("钓鱼岛是中国的领土和主权"));
        // The starting text is in the edit field only; the drop-down list has no entry for it.
        QCOMPARE(window.ComboBox1->count(), 0);
        QVERIFY(window.Memo_Info->toPlainText().isEmpty());
        QCOMPARE(SoftId, QStringLiteral("Travennic"));
        QCOMPARE(SoftTitle, QStringLiteral("Travennic"));
    }

    void laysOutEveryControl()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Geometry is relative to the parent in the second column, so a control moved to another
        // parent fails even if it looks the same on screen. The numbers fit together: Button4 ends
        // at 146 + 75 = 221, 15 short of Button2, which ends at 311, 15 short of Button1; the
        // status bar ends at 489 + 19 = 508, the window's height.
        struct Expected {
            QWidget *control;
            QWidget *parent;
            QRect geometry;
            bool hidden;
        } const controls[] = {
            { window.StatusBar1, &window, { 0, 489, 409, 19 }, false },
            { window.Button1, &window, { 326, 458, 75, 25 }, false },
            { window.Edit_SoftVer, &window, { 8, 462, 121, 27 }, true },
            { window.Button2, &window, { 236, 458, 75, 25 }, false },
            { window.PageControl1, &window, { 0, 0, 409, 452 }, false },
            { window.GroupBox1, window.TabSheet1, { 0, 51, 401, 364 }, false },
            { window.Memo_Info, window.GroupBox1, { 2, 21, 397, 341 }, false },
            { window.Memo_DB, window.GroupBox1, { 160, 40, 185, 305 }, true },
            { window.GroupBox2, window.TabSheet1, { 0, 0, 401, 51 }, false },
            { window.Label2, window.GroupBox2, { 30, 20, 78, 19 }, false },
            { window.ComboBox1, window.GroupBox2, { 111, 16, 199, 27 }, false },
            { window.Button_Search, window.GroupBox2, { 316, 16, 75, 25 }, false },
            { window.Button4, &window, { 146, 458, 75, 25 }, false },
        };
        for (const Expected &e : controls) {
            const QString name = e.control->objectName();
            QVERIFY2(e.control->parentWidget() == e.parent, qPrintable(name));
            QVERIFY2(e.control->geometry() == e.geometry, qPrintable(name));
            // isHidden asks whether the control itself was hidden, which is what the two hidden
            // fields need; isVisible would also turn false for a control whose parent is not
            // shown.
            QVERIFY2(e.control->isHidden() == e.hidden, qPrintable(name));
        }
        QCOMPARE(window.PageControl1->currentWidget(), window.TabSheet1);

        // The About label wraps, and grows downwards until its text fits.
        QCOMPARE(window.Label1->parentWidget(), window.TabSheet2);
        QCOMPARE(window.Label1->pos(), QPoint(48, 128));
        QCOMPARE(window.Label1->width(), 296);
        QVERIFY(window.Label1->height() >= 19);
        // The label's text depends on the build settings, so its height is compared with what the
        // text needs at this width and not with a fixed number.
        QVERIFY(window.Label1->height() >= window.Label1->heightForWidth(296));
        QVERIFY(window.Label1->wordWrap());
        QCOMPARE(window.Memo_Info->font().pixelSize(), 15);
        QCOMPARE(window.font().pixelSize(), 13);
        // families() is the list that was asked for, not the font found for it, so this holds on a
        // machine without that font as well.
        QCOMPARE(window.font().families().constFirst(), QStringLiteral("微软雅黑"));
        // A sample of controls that should take the window's font over unchanged; the result view
        // has its own size, checked above.
        for (QWidget *control : { static_cast<QWidget *>(window.Button1), static_cast<QWidget *>(window.Label1),
                 static_cast<QWidget *>(window.ComboBox1), static_cast<QWidget *>(window.GroupBox1) }) {
            QVERIFY2(control->font().pixelSize() == 13, qPrintable(control->objectName()));
            QCOMPARE(control->font().families().constFirst(), QStringLiteral("微软雅黑"));
        }
        QCOMPARE(window.Memo_Info->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(window.Memo_Info->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!window.Memo_Info->isReadOnly());
        QCOMPARE(window.Memo_DB->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    void keyboardFocusIsPlainToSee()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A line edit that gets the focus by Tab selects its text, and the selection's colours
        // would count as a change. With no text, what changes is the focus indicator.
        window.ComboBox1->setEditText(QString());
        QApplication::setCursorFlashTime(0); // a blinking caret must not count
        // Each control that takes the focus, against its look without it:
        // the change must cover at least a 2-pixel ring around it, in a
        // contrast of 3:1 or more.
        for (QWidget *control : QList<QWidget *> { window.Button1, window.Button2, window.Button4, window.Button_Search,
                 window.ComboBox1, window.Memo_Info, window.PageControl1->tabBar() }) {
            // The focus has to rest on another control for the first picture; Button1 is that
            // place, except when it is the one under test.
            QWidget *elsewhere = control == window.Button1 ? window.Button2 : window.Button1;
            // The reason matters: controls may draw their focus differently when it came by
            // keyboard, and that look is the one measured here.
            elsewhere->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage unfocused = window.grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage focused = window.grab().toImage();
            // Grabbed pictures show the whole window, so the control's rectangle is moved into the
            // window's coordinates. Changes elsewhere, such as the ring leaving the other control,
            // fall outside it.
            QRect rect(control->mapTo(&window, QPoint(0, 0)), control->size());
            if (control == window.PageControl1->tabBar()) // the current tab shows it
                rect = window.PageControl1->tabBar()->tabRect(0).translated(rect.topLeft());
            // The perimeter 2 * (w + h), two pixels thick, less a tenth for rounded or broken
            // corners. A button of 75 by 25 needs 2 * 2 * 100 * 9 / 10 = 360 pixels.
            const int ring = 2 * 2 * (rect.width() + rect.height()) * 9 / 10;
            const int changed = PixelsChangedByContrast(unfocused, focused, rect);
            QVERIFY2(changed >= ring,
                qPrintable(QStringLiteral("%1: focus changes %2 pixels, a ring is %3")
                               .arg(control->objectName(), QString::number(changed), QString::number(ring))));
        }
        // The flash time is the application's, so it would otherwise stay off for the tests that
        // follow.
        QApplication::setCursorFlashTime(1000);
    }

    // Each blink repaints the focused query box, which measures its whole
    // text on every paint. Left alone, the cursor stays still; the next key,
    // click or wheel turn sets it blinking again at its own pace.
    void cursorStopsBlinkingWhenLeftAlone()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QLineEdit *edit = window.ComboBox1->lineEdit();
        QTest::keyClick(window.ComboBox1, Qt::Key_End); // wakes the program's own watch
        // A period of 100 ms changes the cursor every 50 ms, and the timeout below ends the
        // blinking after 300 ms. With such short times the test can watch both states in well
        // under a second for each touch.
        QApplication::setCursorFlashTime(100);
        CursorBlinkTimeout blinkTimeout(std::chrono::milliseconds(300));
        PaintCounter counter(edit);
        // A key, a click and a wheel turn. Each is tried by itself on a cursor that has come to
        // rest, so one that fails to wake it is not hidden by the others. The wheel event is built
        // by hand and sent straight to the line edit.
        const std::function<void()> touches[] = {
            [&] { QTest::keyClick(window.ComboBox1, Qt::Key_Home); },
            [&] { QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center()); },
            [&] {
                QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(edit, &wheel);
            },
        };
        // One round: wait until the flash time falls to 0, see that the box still has the focus,
        // let the last paint pass, then count. A cursor that still blinked would repaint about
        // five times in the 250 ms of waiting, so a count of 0 shows it is still.
        for (const auto &touch : touches) {
            QTRY_COMPARE(QApplication::cursorFlashTime(), 0);
            QVERIFY(edit->hasFocus());
            QApplication::processEvents(); // the cursor shown for good
            counter.paints = 0;
            QTest::qWait(250);
            QCOMPARE(counter.paints, 0);
            touch();
            QCOMPARE(QApplication::cursorFlashTime(), 100);
            // The touch itself may cause a repaint; three or more show that the blinking goes on.
            QTRY_VERIFY(counter.paints >= 3);
        }
        // A platform whose cursor does not blink keeps it so.
        QApplication::setCursorFlashTime(0);
        // A flash time of 0 set from outside must stay 0 after a key, and not be taken for a
        // cursor that the timeout put to rest.
        touches[0]();
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        // A negative value gives the choice back to the platform.
        QApplication::setCursorFlashTime(-1);
    }

    void disabledMenuItemsAreGreyed()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Paste is enabled only when the clipboard has text, and the test needs enabled items to
        // compare with.
        QApplication::clipboard()->setText(QStringLiteral("国"));
        window.ComboBox1->setEditText(QStringLiteral("中"));
        // Nothing selected: Cut, Copy and Delete are disabled, Paste and
        // Select All are not.
        std::unique_ptr<QMenu> menu(window.ComboBox1->lineEdit()->createStandardContextMenu());
        // popup returns at once, where exec would wait for the menu to close, so the test can take
        // its picture while it is open.
        menu->popup(window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        const QImage image = menu->grab().toImage();
        // The darkest ink of each item: its text.
        double enabledInk = 0.0; // the lightest text among enabled items
        // The two start at opposite ends and move towards each other: the lightest enabled text is
        // set against the darkest disabled one, the pair that is hardest to tell apart.
        double disabledInk = 1.0; // the darkest text among disabled ones
        int enabled = 0;
        int disabled = 0;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // The menu's background is light, so the darkest pixel in an item's rectangle belongs
            // to its text.
            const double ink = DarkestIn(image, menu->actionGeometry(action));
            if (action->isEnabled()) {
                enabledInk = std::max(enabledInk, ink);
                ++enabled;
            } else {
                disabledInk = std::min(disabledInk, ink);
                ++disabled;
            }
        }
        // Needed for the ratio below to mean something: with no items of either kind the starting
        // values would give 1.05 / 0.05 = 21 and pass.
        QVERIFY(enabled >= 2 && disabled >= 3);
        // Greyed: every disabled item's text clearly lighter than any
        // enabled item's.
        QVERIFY2((disabledInk + 0.05) / (enabledInk + 0.05) >= 2.0,
            qPrintable(QStringLiteral("text luminance: enabled %1, disabled %2").arg(enabledInk).arg(disabledInk)));
        menu->close();
    }

    void drawsCharactersBeyondTheBmp()
    {
        // Extension B characters of the table, in the result view's font:
        // each must come out as a real glyph, not the empty box of a font
        // that lacks it.
        for (const QString &character : { QStringLiteral("𪚥"), QStringLiteral("𠀀") }) {
            // Each character is a surrogate pair, two UTF-16 units. The layout is made without a
            // widget, and it has glyph runs only once a line has been created between beginLayout
            // and endLayout.
            QTextLayout layout(character, WindowFont(15));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            QVERIFY(!runs.isEmpty());
            // Exactly one glyph shows that the pair was read as one character and not as two
            // halves; index 0 is the glyph a font shows for what it lacks.
            const QList<quint32> glyphs = runs.first().glyphIndexes();
            QVERIFY2(glyphs.size() == 1 && glyphs.first() != 0,
                qPrintable(character + QStringLiteral(" has no glyph in ") + runs.first().rawFont().familyName()));
        }
    }

    void glyphsSitOnWholePixels()
    {
        // Text starting a fraction of a pixel further along comes out the
        // same: a font engine that drew it at that fraction would keep a
        // copy of every glyph at every fraction, growing for as long as the
        // window shows new characters.
        const auto render = [](qreal x) {
            // Filled before painting, since a new QImage starts with undefined pixels and the
            // pictures are compared whole.
            QImage image(48, 24, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(WindowFont(13));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(4 + x, 18), QStringLiteral("中a国"));
            return image;
        };
        const QImage whole = render(0);
        // Both fractions are below one half, so 4.3 and 4.45 round to the same pixel as 4. The
        // comparison is exact: a single pixel of different smoothing fails it.
        for (const qreal fraction : { 0.3, 0.45 })
            QVERIFY2(render(fraction) == whole,
                qPrintable(QStringLiteral("drawn %1 px along, the text differs").arg(fraction)));
    }

    void staysReachableOnAnyScreen()
    {
        // Run also with QT_SCALE_FACTOR=2, where the window is larger than
        // the screen.
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        // The frame includes the title bar and borders. Its top left corner has to be on the
        // screen, or the user could not take hold of the window to move it.
        const QRect frame = window.frameGeometry();
        QVERIFY2(frame.top() >= available.top() && frame.left() >= available.left(),
            qPrintable(QStringLiteral("the window's top left at %1,%2 is off the screen %3x%4")
                           .arg(frame.left())
                           .arg(frame.top())
                           .arg(available.width())
                           .arg(available.height())));
        // Two cases are looked at further: a frame that fits is centred, and one that is too tall
        // starts at the top edge. The centring may be off by as much as the borders add to the
        // window's size; without borders it has to be exact.
        if (available.contains(frame)) {
            // Centred, to within the frame, whose size is not known before
            // the window is placed.
            QVERIFY(qAbs(frame.center().x() - available.center().x()) <= frame.width() - window.width());
            QVERIFY(qAbs(frame.center().y() - available.center().y()) <= frame.height() - window.height());
        } else if (frame.height() > available.height()) {
            QCOMPARE(frame.top(), available.top()); // the title bar as high as it can go
        }
        QCOMPARE(window.size(), QSize(409, 508)); // and it keeps its size
    }

    void cannotBeResized()
    {
        TForm1 window;
        // Equal minimum and maximum sizes are what fixes the window; with no other size to take,
        // it offers no maximize button but can still be minimized.
        QCOMPARE(window.size(), QSize(409, 508));
        QCOMPARE(window.minimumSize(), QSize(409, 508));
        QCOMPARE(window.maximumSize(), QSize(409, 508));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void focusStartsOnExitAndEnterCloses()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The test sets no focus before this, so it is the window's own choice. The key that
        // follows goes to that button, and a click on it closes the window.
        QCOMPARE(QApplication::focusWidget(), window.Button1);
        QTest::keyClick(window.Button1, Qt::Key_Return);
        QVERIFY2(!window.isVisible(), "Enter on the focused exit button did not close the window");
    }

    void enterInTheQueryBoxWaitsForAKey()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit *edit = window.ComboBox1->lineEdit();
        window.ComboBox1->setFocus();
        // Keys go where the platform sends them: to the focus widget.
        QWidget *focus = QApplication::focusWidget();
        // The combo box hands its focus to its line edit, so either may be reported; the keys
        // below go to whichever it is.
        QVERIFY(focus == window.ComboBox1 || focus == edit);
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY2(window.Memo_Info->toPlainText().isEmpty(), "Enter ran a query before any key was typed");
        QVERIFY(!window.Button_Search->isDefault());

        // Emptying the box from code is not typing: only the keys sent next arm Enter, which shows
        // in the query button becoming the default one.
        edit->clear();
        // No key code stands for a Chinese character, so the event carries Key_unknown and the
        // character as its text, and a check for typed input has to look at the text.
        for (const QString &character : { QStringLiteral("中"), QStringLiteral("国") })
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, character, Qt::NoModifier);
        QCOMPARE(edit->text(), QStringLiteral("中国"));
        QVERIFY(window.Button_Search->isDefault());
        QTest::keyClick(focus, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY2(window.Memo_Info->toPlainText().isEmpty(), "Shift+Enter ran a query");
        // The keypad's Enter comes with KeypadModifier set. It has to run the query although
        // Shift+Enter, also an Enter with a modifier, does not.
        QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n"));
        // Emptied so that the lines counted below can only come from Return, not from the keypad's
        // Enter before it.
        window.Memo_Info->clear();
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(window.Memo_Info->blockCount(), 3); // two lines and the empty one after the last break
        QCOMPARE(window.ComboBox1->count(), 0); // Enter adds nothing to the list
        QCOMPARE(edit->text(), QStringLiteral("中国"));
    }

    void onlyATypedCharacterArmsEnter_data()
    {
        // A key arms Enter when it brings text: letters, digits and Chinese characters do, while
        // keys that move the cursor and modifiers pressed alone do not. Shift+a arms it too, so a
        // modifier held while typing does not matter; one held with Enter does.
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
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        // The box holds its starting text in all rows, so a query that ran would list lines; an
        // empty view therefore means that Enter was not armed.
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
        // An entry that begins with the character typed below: a completer working from the list
        // would extend 中 to 中国人.
        window.ComboBox1->addItem(QStringLiteral("中国人"));
        window.ComboBox1->setEditText(QString());
        window.ComboBox1->setFocus();
        QTest::sendKeyEvent(
            QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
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
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        // The commit goes in at the cursor and the starting text stays, so the box is asked only
        // whether it contains the committed string.
        QVERIFY(window.ComboBox1->currentText().contains(QStringLiteral("中国")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(!window.Memo_Info->toPlainText().isEmpty(), "Enter after an input method's text ran nothing");
    }

    void enterWithAModifierRunsNothing_data()
    {
        // Three modifiers alone and one pair. They are kept as int in the table and turned back
        // into Qt's flags by the test.
        QTest::addColumn<int>("modifier");
        QTest::newRow("Shift") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
        QTest::newRow("Alt") << int(Qt::AltModifier);
        QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier);
    }

    void enterWithAModifierRunsNothing()
    {
        QFETCH(int, modifier);
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QWidget *focus = QApplication::focusWidget();
        // Arms Enter first; otherwise the view would stay empty for lack of a typed character and
        // not because of the modifier.
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
        for (const Qt::Key enter : { Qt::Key_Return, Qt::Key_Enter })
            QTest::keyClick(focus, enter, Qt::KeyboardModifiers(modifier));
        QVERIFY2(window.Memo_Info->toPlainText().isEmpty(), "Enter with a modifier ran a query");
        // The same box, now without the modifier: a query here shows that it was armed all along.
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
        // The combo box's line edit is reported as the focus widget, while the list above names
        // the box; this maps the one to the other and leaves other controls as they are.
        const auto focused = [] {
            QWidget *focus = QApplication::focusWidget();
            // The box's line edit has the focus on the box's behalf.
            if (focus && qobject_cast<QComboBox *>(focus->parentWidget()))
                return focus->parentWidget();
            return focus;
        };
        window.Button1->setFocus(Qt::TabFocusReason);
        // Starts at 1, since the focus is already on the first control, and runs through size() so
        // that the last step wraps round: with seven controls, i = 7 expects order[0].
        for (qsizetype i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focused(), order[i % order.size()]);
        }
        // The focus is back on the first control, so the first step backwards wraps to the last
        // one, index 6, and the seventh ends at Button1 again.
        for (qsizetype i = order.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focused(), order[i]);
        }
    }

    void ctrlTabSwitchesPagesFromAnywhere_data()
    {
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("previousModifiers");
        // Qt delivers Shift+Tab as Key_Backtab, so the way back has a key and modifiers of its
        // own; PgUp needs Ctrl only.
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
        // Three kinds of start: a button outside the pages, the text view, which has uses of its
        // own for Tab and PgDown, and the query box. A control that kept the key for itself would
        // leave the page as it was.
        for (QWidget *start : QList<QWidget *> { window.Button1, window.Memo_Info, window.ComboBox1 }) {
            // The first page has to be showing before the focus is set, since the view and the
            // query box lie on it and a hidden control cannot take the focus.
            window.PageControl1->setCurrentIndex(0);
            start->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(next), Qt::ControlModifier);
            QVERIFY2(window.PageControl1->currentIndex() == 1, qPrintable(start->objectName()));
            // Asks for the focus widget again: turning to the other page may have hidden the one
            // that had it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(previous), Qt::KeyboardModifiers(previousModifiers));
            QVERIFY2(window.PageControl1->currentIndex() == 0, qPrintable(start->objectName()));
        }
        QVERIFY(window.Memo_Info->toPlainText().isEmpty()); // nothing typed, nothing run
    }

    void enterStaysArmedAfterTheFocusVisitsTheQueryButton()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QTest::sendKeyEvent(
            QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
        // The user clicks the query button (it takes the focus), then goes
        // back to the box: Enter there still runs the query.
        QTest::mouseClick(window.Button_Search, Qt::LeftButton);
        // Sets the focus outright, so that the test does not depend on whether a click moves it on
        // this platform.
        window.Button_Search->setFocus(Qt::MouseFocusReason);
        window.Memo_Info->setFocus(Qt::MouseFocusReason);
        // The click has already listed its results; they are cleared so that new lines can only
        // come from the Enter below.
        window.Memo_Info->clear();
        window.ComboBox1->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(!window.Memo_Info->toPlainText().isEmpty(), "Enter after a visit to the query button ran nothing");
    }

    void enterOnTheFocusedQueryButtonClicksIt()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Nothing has been typed into the box, so Enter is not armed there; the lines come from
        // the focused button answering the key as a click.
        window.Button_Search->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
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
        // Lines put there beforehand show that querying an empty box still replaces the view's
        // content, here with nothing.
        window.Memo_Info->setPlainText(QStringLiteral("earlier lines"));
        window.Button_Search->click();
        QVERIFY(window.Memo_Info->toPlainText().isEmpty());
    }

    void queryButtonListsTheDefaultText()
    {
        TForm1 window;
        window.show();
        // A run replaces what the view held: the exact comparison would fail if the earlier lines
        // stayed in front of the new ones.
        window.Memo_Info->setPlainText(QStringLiteral("earlier lines"));
        QTest::mouseClick(window.Button_Search, Qt::LeftButton);
        QCOMPARE(window.Memo_Info->toPlainText(), kDefaultLines);
    }

    void queryBoxTakesALongPaste()
    {
        TForm1 window;
        // Well past the 32767 characters at which a QLineEdit stops by default, so the box must
        // have a higher limit. It is emptied before the paste, and the size counts only what was
        // pasted.
        const QString text(100000, QChar(0x4E2D));
        QApplication::clipboard()->setText(text);
        window.ComboBox1->lineEdit()->clear();
        window.ComboBox1->lineEdit()->paste();
        QCOMPARE(window.ComboBox1->currentText().size(), 100000);
    }

    void oddPastesGiveOneLinePerCharacter_data()
    {
        // Counts are of code points, not of UTF-16 units or of what looks like one character. The
        // emoji row has 4, the skin tone counting apart from its thumb; each combining mark
        // counts, as do the two halves of a line break; and a lone surrogate counts as one.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("characters");
        QTest::newRow("NUL") << QString(QStringLiteral("中%1国")).arg(QChar(0)) << 3;
        QTest::newRow("line breaks") << QStringLiteral("中\n国\r\n\u2028\u2029") << 7;
        QTest::newRow("right to left") << QStringLiteral("中שלום") << 5;
        QTest::newRow("combining marks") << QStringLiteral("e\u0301\u0302中") << 4;
        QTest::newRow("emoji") << QStringLiteral("😀中👍🏽") << 4;
        QTest::newRow("lone surrogates") << (QString(QChar(0xD800)) + QStringLiteral("中") + QChar(0xDC00)) << 3;
    }

    void oddPastesGiveOneLinePerCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, characters);
        TForm1 window;
        window.ComboBox1->lineEdit()->setText(text);
        window.Button_Search->click();
        // The view's blocks are the lines plus the empty one after the last break, so 3 characters
        // give 4 blocks. A line separator that got into the view as it is could break a line and
        // upset this count.
        QCOMPARE(window.Memo_Info->blockCount(), characters + 1); // each line ends with a break
        const QString shown = window.Memo_Info->toPlainText();
        // Walks the UTF-16 units. A high surrogate must have its low one behind it, and both are
        // then stepped over, so a low one met by itself has no partner.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown[i].isHighSurrogate()) {
                QVERIFY(i + 1 < shown.size() && shown[i + 1].isLowSurrogate());
                ++i;
            } else {
                QVERIFY2(!shown[i].isLowSurrogate(), "a lone surrogate reached the view");
            }
        }
        // Each row's text holds 中, so its line must be there whatever odd characters stand around
        // it.
        QVERIFY(shown.contains(QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"")));
    }

    void newerRunLeavesOnlyItsLines()
    {
        TForm1 window;
        window.show();
        window.ComboBox1->setEditText(QString(200000, QChar(0x4E00)));
        // -1 stands for a timer that never fired, which the check below tells from one that fired
        // when the view was still empty.
        int linesWhenClickedAgain = -1;
        // click() returns only when the run is over, so this can fire only if the run lets events
        // through while it works. The second run then starts and ends inside the first.
        QTimer::singleShot(0, &window, [&] {
            // Runs from inside the first run's event handling.
            linesWhenClickedAgain = window.Memo_Info->blockCount();
            window.ComboBox1->setEditText(QStringLiteral("中国"));
            window.Button_Search->click();
        });
        window.Button_Search->click();
        // Proves that the second click fell within the first run: with all 200000 lines already
        // there, the test would show nothing about interrupted runs.
        QVERIFY2(linesWhenClickedAgain >= 0 && linesWhenClickedAgain < 200000, "the second click came too late");
        // After the inner click returns, the outer run gets control back and must add no more
        // lines.
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n"));
    }

    void undoDoesNotTakeBackPartOfARun()
    {
        TForm1 window;
        window.show();
        window.ComboBox1->setEditText(QString(50000, QChar(0x4E00)));
        QString linesOfTheSecondRun;
        // As in the test above, the second query starts inside the first one's event handling, so
        // that undo would have the remains of two runs to bring back.
        QTimer::singleShot(0, &window, [&] {
            window.ComboBox1->setEditText(QStringLiteral("中国"));
            window.Button_Search->click(); // supersedes the first run
        });
        window.Button_Search->click();
        const QString lines = window.Memo_Info->toPlainText();
        QCOMPARE(lines, QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n\"国\"\t8\t\"guó\"\n"));
        QVERIFY2(!window.Memo_Info->document()->isUndoAvailable(), "a run left steps to undo");
        window.Memo_Info->setFocus();
        // The view is a plain editable field, so the key reaches its undo; with no steps left by
        // the runs it has nothing to change.
        QTest::keyClick(window.Memo_Info, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), lines);
        // What the user types into the view afterwards is undone as usual.
        QTest::keyClicks(window.Memo_Info, QStringLiteral("ab"));
        // One Ctrl+Z takes back both letters, as the editor joins letters typed one after another
        // into one step.
        QTest::keyClick(window.Memo_Info, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), lines);
    }

    void copyingResultsGivesPlainTextAlone()
    {
        TForm1 window;
        window.show();
        // A character with a row, a no-break space and a small letter. In the copy the no-break
        // space has become six plain spaces, and the letter is A with five spaces after it.
        window.ComboBox1->setEditText(QStringLiteral("中\u00a0a"));
        window.Button_Search->click();
        window.Memo_Info->selectAll();
        window.Memo_Info->copy();
        // A plain list copies as plain text: no HTML or ODF rendering of
        // what may be millions of lines.
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        // Compares the whole list of formats, so a further one next to the plain text fails the
        // test.
        QCOMPARE(copied->formats(), QStringList { QStringLiteral("text/plain") });
        QCOMPARE(copied->text(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n      \nA     \n"));
    }

    void copiesAreWhatQtsOwnPlainTextCopyGives_data()
    {
        // Positions in the view's document; a `to` of -1 means its end. In the test's text, 3 is
        // the first tab and 17 lies two spaces past the A, so that row crosses the separators and
        // an empty line.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("everything") << 0 << -1;
        QTest::newRow("across lines") << 3 << 17;
        QTest::newRow("within a line") << 1 << 4;
    }

    void copiesAreWhatQtsOwnPlainTextCopyGives()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        TForm1 window;
        // Holds the characters that Qt changes in a plain-text copy, a no-break space and the line
        // and paragraph separators, next to an empty line and trailing spaces.
        window.Memo_Info->setPlainText(QStringLiteral("\"中\"\t4\u00a0x\n\u2028a\u2029b\n\nA     \n"));
        QTextCursor selection(window.Memo_Info->document());
        selection.setPosition(from);
        if (to < 0)
            selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        else
            selection.setPosition(to, QTextCursor::KeepAnchor);
        window.Memo_Info->setTextCursor(selection);
        window.Memo_Info->copy();
        // The expected text comes from Qt itself, through a fragment of the same selection, so the
        // test follows Qt's rules without writing them down.
        QCOMPARE(QApplication::clipboard()->text(), selection.selection().toPlainText());
    }

    void pastesAreWhatQtsOwnPasteGives_data()
    {
        // -1 means the end of the text; equal positions are a cursor without a selection.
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
        // Mixes the ways a line can end with a no-break space, a tab and an empty line at the end,
        // the places where a paste of the view's own could differ from Qt's.
        QApplication::clipboard()->setText(QStringLiteral("a\r\nb\u2028c\u2029\u00a0d\te\n\n"));
        TForm1 window;
        // An ordinary editor serves as the measure: it gets the same text, the same cursor and the
        // same key, and the two results are compared.
        QPlainTextEdit qtsOwn;
        for (QPlainTextEdit *view : { static_cast<QPlainTextEdit *>(window.Memo_Info), &qtsOwn }) {
            view->setPlainText(lines);
            QTextCursor cursor(view->document());
            cursor.movePosition(QTextCursor::End);
            // The first position becomes the anchor and the second the cursor, which is also where
            // a selection's active end lies.
            if (from >= 0) {
                cursor.setPosition(from);
                cursor.setPosition(to, QTextCursor::KeepAnchor);
            }
            view->setTextCursor(cursor);
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(window.Memo_Info->toPlainText(), qtsOwn.toPlainText());
        QCOMPARE(window.Memo_Info->blockCount(), qtsOwn.blockCount());
        // The cursor's place counts too, as typing goes on from there.
        QCOMPARE(window.Memo_Info->textCursor().position(), qtsOwn.textCursor().position());
        // One undo takes back the whole paste.
        QTest::keyClick(window.Memo_Info, Qt::Key_Z, Qt::ControlModifier);
        // The starting lines are back whole, including a selected part that the paste had
        // replaced.
        QCOMPARE(window.Memo_Info->toPlainText(), lines);
    }

    void doubleClickForgetsWhatTheBoxHeld()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::clipboard()->setText(QStringLiteral("中国"));
        // The paste gives the line edit a step to undo, so that there is history to lose in the
        // double-click.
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
        // A QPointer turns null when its object is destroyed, which is how the test sees that the
        // line edit is really gone. The wait that follows allows for a deletion that happens a
        // little later, from the event loop.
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
        // The new line edit has Qt's default limit of 32767 characters unless the window raises it
        // again; 40000 would then come out cut short.
        edit->paste();
        QCOMPARE(window.ComboBox1->currentText(), longerThanADefaultBoxTakes);
        // Text set from code does not arm Enter. The key and the Return after it show that typing
        // in the new line edit is still noticed.
        window.ComboBox1->setEditText(QString());
        QTest::sendKeyEvent(
            QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n"));
        // The new line edit has to answer a double-click as the old one did, or the box could be
        // emptied only once.
        QTest::mouseDClick(edit, Qt::LeftButton);
        QCOMPARE(window.ComboBox1->currentText(), QString());
    }

    void aRunLetsGoOfTheViewsEditHistory()
    {
        TForm1 window;
        window.show();
        // Taken before the first run, so that they show the view as it was built; a new document
        // starts with Qt's defaults and has to be given these again.
        const QTextOption layout = window.Memo_Info->document()->defaultTextOption();
        const QFont font = window.Memo_Info->document()->defaultFont();
        window.Button_Search->click();
        // The user deletes the list, an edit that Ctrl+Z takes back.
        window.Memo_Info->selectAll();
        window.Memo_Info->textCursor().removeSelectedText();
        QVERIFY(window.Memo_Info->document()->isUndoAvailable());
        // Follows the edited document by a QPointer, which turns null once the next run has put
        // another one in its place and the old one is destroyed.
        const QPointer<QTextDocument> edited = window.Memo_Info->document();
        window.Button_Search->click();
        // The storage of a document's undo history goes only with the
        // document: the one the user edited is gone.
        QVERIFY2(edited.isNull(), "the document the user edited lives on");

        // The new list looks as the first did, and the user's own edits of
        // it can be undone.
        QCOMPARE(window.Memo_Info->toPlainText(), kDefaultLines);
        QCOMPARE(window.Memo_Info->document()->defaultFont(), font);
        // The tab stops keep the columns of the tab-separated lines where they were, and the wrap
        // mode decides how long lines break.
        QCOMPARE(window.Memo_Info->document()->defaultTextOption().tabStopDistance(), layout.tabStopDistance());
        QCOMPARE(window.Memo_Info->document()->defaultTextOption().wrapMode(), layout.wrapMode());
        window.Memo_Info->setFocus();
        // Recording of undo steps must be on in the new document: one Ctrl+Z takes the typed
        // letters back and leaves the list.
        QTest::keyClicks(window.Memo_Info, QStringLiteral("ab"));
        QTest::keyClick(window.Memo_Info, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Memo_Info->toPlainText(), kDefaultLines);
    }

    void closingStopsALongRun()
    {
        TForm1 window;
        window.show();
        window.ComboBox1->setEditText(QString(2000000, QChar(0x4E00)));
        // Fires inside the run, which handles events as it goes, and closes the window by its exit
        // button. The click that started the run has not returned at that moment.
        QTimer::singleShot(0, &window, [&] { window.Button1->click(); });
        QElapsedTimer timer;
        timer.start();
        window.Button_Search->click();
        QVERIFY(!window.isVisible());
        // Fewer lines than characters shows that the run broke off; the time limit after it
        // catches one that stops but takes long over it.
        QVERIFY2(window.Memo_Info->blockCount() < 2000000, "the run went on after the window closed");
        QVERIFY2(timer.elapsed() < 5000, "closing took long to stop the run");

        // The window can run queries again when it is shown anew.
        window.show();
        // Whatever told the run to stop must not outlast the closing, or this query would end
        // before its first line.
        window.ComboBox1->setEditText(QStringLiteral("中"));
        window.Button_Search->click();
        QCOMPARE(window.Memo_Info->toPlainText(), QStringLiteral("\"中\"\t4\t\"zhòng,zhōng\"\n"));
    }

    void linkButtonsOpenThePublishersPages()
    {
        LinkCatcher catcher;
        // From here on http links go to the catcher's slot, so no browser is started.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        TForm1 window;
        MessageBoxAnswerer answerer([](QMessageBox *box) { box->accept(); }, 500);
        window.Button2->click();
        window.Button4->click();
        // Longer than the answerer's 500 ms, so a message that comes late is still seen before the
        // check.
        QTest::qWait(600);
        // Taken off before the checks: a failed check leaves the function at once, and the handler
        // would go on pointing at a catcher that no longer exists.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QVERIFY2(!answerer.Seen(), "a message came with a link the browser took");
        const QString root = QString::fromUtf8(travennic::settings::SiteRoot);
        QCOMPARE(catcher.opened.size(), 2);
        QCOMPARE(catcher.opened[0].toString(), root + QStringLiteral("/?qq=Travennic1.01.20160108"));
        QCOMPARE(catcher.opened[1].toString(), root + QStringLiteral("/data/?qq=Travennic1.01.20160108"));
        QVERIFY(root.startsWith(QStringLiteral("http://")));
    }

    void aLinkThatCannotBeOpenedIsShown()
    {
        if (QGuiApplication::platformName() == QLatin1String("windows"))
            QSKIP("Windows' shell reports a link it cannot open itself");
        // No browser to be found: no handler, no xdg-open on an empty PATH,
        // no BROWSER.
        const QByteArray path = qgetenv("PATH");
        // qgetenv gives a null array for a variable that is not set, which is how the end of the
        // test knows whether to put it back.
        const QByteArray browser = qgetenv("BROWSER");
        qputenv("PATH", "");
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        TForm1 window;
        window.show();
        QString shown;
        Qt::TextInteractionFlags selectable;
        // The box's text is copied here, while the box is open; after the click has returned it
        // may be gone.
        MessageBoxAnswerer answerer([&](QMessageBox *box) {
            shown = box->text() + box->informativeText();
            selectable = box->textInteractionFlags();
            box->accept();
        });
        // The answer is checked without a further wait, so the message has to be shown and
        // answered within this click.
        window.Button4->click();
        // The environment is restored before the checks, as a failed one returns at once and would
        // leave the later tests with an empty PATH.
        qputenv("PATH", path);
        if (!browser.isNull())
            qputenv("BROWSER", browser);
        QVERIFY2(answerer.Seen(), "a link that could not be opened was not reported");
        QVERIFY2(shown.contains(window.MoreQueriesLink()), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("无法打开")));
        QVERIFY(selectable.testFlag(Qt::TextSelectableByMouse));
        QVERIFY(selectable.testFlag(Qt::TextSelectableByKeyboard));
    }

    void tabMovesThroughTheResultView()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.Memo_Info->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Accepts the box itself or a part of it, since the box's line edit usually takes the
        // focus on its behalf.
        QVERIFY2(window.ComboBox1->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == window.ComboBox1,
            "Tab in the result view did not move on to the query box");
        // A text view that keeps Tab for itself would insert it; here both directions move the
        // focus, though the view stays editable.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), window.Memo_Info);
        QVERIFY(window.Memo_Info->toPlainText().isEmpty()); // no TAB was typed
        QVERIFY(!window.Memo_Info->isReadOnly());
    }

    void speaksChineseToAssistiveTechnology()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.ComboBox1->accessibleName(), window.Label2->text());
        QCOMPARE(window.Label2->buddy(), window.ComboBox1);
        QCOMPARE(window.Memo_Info->accessibleName(), QStringLiteral("查询结果"));
        QVERIFY(window.Memo_DB->accessibleName() != window.Memo_Info->accessibleName());
        // The two tool buttons are the tab bar's own, which scroll its tabs. They carry arrows and
        // no text, so a screen reader depends on their names.
        const auto buttons = window.PageControl1->tabBar()->findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 2);
        for (const QToolButton *button : buttons)
            QVERIFY2(button->accessibleName().startsWith(QStringLiteral("向")), qPrintable(button->accessibleName()));
        // Qt's own texts come in Chinese where the translations are
        // installed. The Windows program builds in none of Qt's
        // translations, which are under the GPL.
        QVERIFY2(QDir(QStringLiteral(":/translations")).isEmpty(), "Qt's translations are built in");
        // translate returns its source text when no translation is loaded, so a result that
        // differs from it shows that Qt's texts are translated.
        const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
        if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm")))
            QVERIFY2(undo != QStringLiteral("&Undo"), "Qt's translations were not loaded");
    }

    void queryBoxKeepsItsNameWhateverItHolds()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Long enough to show that the text is reported whole as the box's value and does not find
        // its way into its name.
        const QString longText(100000, QChar(0x4E2D));
        window.ComboBox1->setEditText(longText);
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(window.ComboBox1);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), window.Label2->text());
        QCOMPARE(box->text(QAccessible::Value), longText);
        // The label relation is what lets a screen reader go from the box to the text that names
        // it; some other relation may stand beside it.
        const auto labels = box->relations(QAccessible::Label);
        QVERIFY(std::any_of(labels.begin(), labels.end(),
            [&](const auto &relation) { return relation.first->object() == window.Label2; }));
        // What a screen reader follows inside the box, a new line edit after
        // the box is emptied included.
        for (int round = 0; round < 2; ++round) {
            // The first round looks at the line edit the window started with, the second at what
            // the box has after being emptied; both must carry the label's name.
            QAccessibleInterface *edit = box->focusChild();
            QVERIFY(edit && edit->object() == window.ComboBox1->lineEdit());
            QCOMPARE(edit->text(QAccessible::Name), window.Label2->text());
            window.ComboBox1DblClick();
            // Lets whatever the emptying left in the event queue be dealt with before the box is
            // looked at again.
            QCoreApplication::processEvents();
        }
        QCOMPARE(box->text(QAccessible::Name), window.Label2->text());
    }

    void linkButtonsSayWhereTheyGo()
    {
        TForm1 window;
        for (const auto &[button, link] :
            { std::pair { window.Button2, window.UpdateLink() }, { window.Button4, window.MoreQueriesLink() } }) {
            QVERIFY2(button->toolTip().endsWith(link), qPrintable(button->toolTip()));
            QVERIFY(button->toolTip().contains(QStringLiteral("浏览器")));
            // The tip shown to the mouse is also what a screen reader reads out as the button's
            // description, so the two must not drift apart.
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description), button->toolTip());
        }
        QVERIFY(window.Button2->toolTip().endsWith(QStringLiteral("/?qq=Travennic1.01.20160108")));
        QVERIFY(window.Button4->toolTip().endsWith(QStringLiteral("/data/?qq=Travennic1.01.20160108")));
    }

    void onlyTheFocusedControlSaysItIsFocused()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The controls whose interfaces say they are focused. A control's
        // own parts that Qt gives the focus on its behalf (a view's
        // viewport, the box's line edit) count as the control.
        const auto focusedInterfaces = [&] {
            QList<QAccessibleInterface *> focused;
            // Walks the tree of accessible objects from the window down, with a list as its stack;
            // children that come back null are passed over.
            QList<QAccessibleInterface *> pending { QAccessible::queryAccessibleInterface(&window) };
            while (!pending.isEmpty()) {
                QAccessibleInterface *node = pending.takeLast();
                if (node->state().focused)
                    focused << node;
                for (int i = 0; i < node->childCount(); ++i) {
                    if (QAccessibleInterface *child = node->child(i))
                        pending << child;
                }
            }
            // A page tab has no widget of its own: it is part of its tab bar.
            const auto widgetOf = [](QAccessibleInterface *node) {
                // An interface without an object of its own is looked up through its parent, so a
                // page tab stands for the tab bar's widget.
                return qobject_cast<QWidget *>(node->object() ? node->object() : node->parent()->object());
            };
            QStringList controls;
            for (QAccessibleInterface *node : focused) {
                // A focused node is a part when another focused one has the same widget or
                // contains it. With the tab bar focused, the page tab maps to the bar's widget and
                // is dropped; the bar stays, because the tab has no object to be a whole.
                const bool part = std::any_of(focused.begin(), focused.end(), [&](QAccessibleInterface *other) {
                    QWidget *widget = widgetOf(node);
                    auto *whole = qobject_cast<QWidget *>(other->object());
                    return other != node && widget && whole && (whole == widget || whole->isAncestorOf(widget));
                });
                // The role's number is joined to the name, so that a failure message tells apart
                // controls that share a name.
                if (!part)
                    controls << node->text(QAccessible::Name) + QLatin1Char('/') + QString::number(node->role());
            }
            return controls;
        };
        QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(window.PageControl1->tabBar());
        QCOMPARE(tabs->role(), QAccessible::PageTabList);
        QCOMPARE(tabs->child(0)->role(), QAccessible::PageTab);
        QCOMPARE(tabs->child(1)->text(QAccessible::Name), QStringLiteral("关于"));
        for (QWidget *control : QList<QWidget *> { window.Memo_Info, window.Button1, window.PageControl1->tabBar() }) {
            control->setFocus(Qt::TabFocusReason);
            const QStringList focused = focusedInterfaces();
            // More than one entry would have a screen reader announce a control that the keys do
            // not go to; none would leave it silent.
            QVERIFY2(
                focused.size() == 1, qPrintable(control->objectName() + QStringLiteral(": ") + focused.join(u',')));
        }
        // With the focus on the tab bar, its current tab is the focused one.
        QVERIFY(tabs->child(0)->state().focused && tabs->child(0)->state().selected);
        QVERIFY(!tabs->child(1)->state().focused && !tabs->child(1)->state().selected);
        // Presses the second tab as assistive technology does, with neither mouse nor key, and the
        // page has to change with it.
        tabs->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window.PageControl1->currentIndex(), 1);
    }

    void titleIsTheCaptionAlone()
    {
        // Qt appends an application display name to every window title once
        // one is set: the program sets none.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Asks the platform's window and not the widget: an appended name would show up here,
        // while windowTitle would still give the caption alone.
        QCOMPARE(window.windowHandle()->title(), QStringLiteral("Travennic1.01.20160108"));
    }

    void queryBoxDrawsItsArrow()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage box = window.ComboBox1->grab().toImage();
        int dark = 0;
        for (int y = 0; y < box.height(); ++y) {
            // Looks only at the rightmost 16 columns, where the arrow is, so the box's text cannot
            // supply the dark pixels.
            for (int x = box.width() - 16; x < box.width(); ++x)
                dark += qGray(box.pixel(x, y)) < 100 ? 1 : 0;
        }
        QVERIFY2(dark >= 5, "the drop-down part of the query box shows no arrow");
    }

    // The result view's scroll bar is flat, with a thumb only while there is
    // something to scroll.
    void resultScrollBarShowsAThumbOnlyWhenScrollable()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar *bar = window.Memo_Info->verticalScrollBar();
        // Counts pixels of exactly the thumb's colour, so a change of that colour in the style has
        // to be made here as well.
        const auto thumbPixels = [bar] {
            const QImage image = bar->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixelColor(x, y) == QColor(0xCD, 0xCD, 0xCD) ? 1 : 0;
            }
            return count;
        };
        // The bar is there even with nothing to scroll, which is why the test counts pixels and
        // does not ask whether it is visible.
        QVERIFY(bar->isVisible());
        QCOMPARE(thumbPixels(), 0);

        // 200 lines are more than the view can show. The count is then tried repeatedly, as the
        // bar may be redrawn a little after the click has returned.
        window.ComboBox1->setEditText(QString(200, QChar(0x4E2D)));
        QTest::mouseClick(window.Button_Search, Qt::LeftButton);
        QVERIFY(bar->maximum() > 0);
        QTRY_VERIFY(thumbPixels() > 0);

        // Back to a single line: the thumb has to go again, not just be absent at the start.
        window.ComboBox1->setEditText(QStringLiteral("中"));
        QTest::mouseClick(window.Button_Search, Qt::LeftButton);
        QTRY_COMPARE(thumbPixels(), 0);
    }

    void unknownStyleIsReported()
    {
        QString shown;
        bool hadClose = false;
        MessageBoxAnswerer answerer([&](QMessageBox *box) {
            shown = box->text();
            QAbstractButton *close = box->button(QMessageBox::Close);
            // Close must be the only button, since the message leaves nothing to decide.
            hadClose = close != nullptr && box->buttons().size() == 1;
            // Without a Close button the box is left open here, and the answerer rejects it when
            // its time is up, so the test fails and does not hang.
            if (close)
                close->click();
        });
        // Returns false only after the box has been answered, so the checks below need no waiting.
        QVERIFY(!StyleManager::TrySetStyle(QStringLiteral("Windows10 Purple"), true));
        QVERIFY2(answerer.Seen(), "no message box was shown");
        QVERIFY2(!answerer.LeftOpen(), "the message box did not close when answered");
        QCOMPARE(shown, QStringLiteral("Style 'Windows10 Purple' not found"));
        QVERIFY(hadClose);
        // The built-in style is still there to apply.
        QVERIFY(StyleManager::TrySetStyle(QStringLiteral("Windows10 Blue"), false));
    }
};

// Makes the main function, which builds the application object and runs the slots of
// MainWindowTest. The moc output is included below it because the Q_OBJECT classes are declared in
// this source and not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
