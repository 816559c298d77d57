// What the main window's tests share: the window's headers and Qt's, the
// default text's result lines, and helpers that watch, measure and drive
// the window.
#pragma once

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
#include <QContextMenuEvent>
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
#include <QRegularExpression>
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
#include <QTranslator>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

inline const QString kDefaultLines
    = QStringLiteral("\"钓\"\t8\t\"diào\"\n\"鱼\"\t8\t\"yú\"\n\"岛\"\t7\t\"dǎo\"\n"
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
    void Poll()
    {
        QMessageBox *box = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QMessageBox *>(widget); candidate && candidate->isVisible())
                box = candidate;
        }
        if (box && !seen_) {
            seen_ = true;
            answer_(box);
        } else if (box && clock_.elapsed() > timeoutMs_) {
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
double Luminance(QRgb rgb);
double Contrast(QRgb a, QRgb b);

// The pixels of `rect` (with a margin) that differ between two pictures by
// at least the 3:1 contrast a focus indicator needs.
int PixelsChangedByContrast(const QImage &before, const QImage &after, const QRect &rect);

// The darkest pixel of `rect` in `image`, as luminance.
double DarkestIn(const QImage &image, const QRect &rect);

// Shows the window and puts the focus in its query box, where keys then go;
// false when the window never became active.
bool ShowWithTheQueryBoxFocused(TForm1 &window);

// The widget with the keyboard focus, where keys go: waited for, as the
// window system gives the focus late under load. Where none gets it, the
// test fails with a message and keys go to a widget that is not shown.
QWidget *FocusWidget();

// Runs a query as a user does: `text` committed into the emptied query box
// by an input method, then Enter. Where the box does not get the focus,
// the test fails with a message.
void QueryAsTyped(TForm1 &window, const QString &text);

// Opens the context menu of `widget` as a right click there does and hands
// it to `use` while it is up; false where no menu opened.
bool UseContextMenu(QWidget *widget, const std::function<void(QMenu *)> &use);

// The texts of the actions of that menu (none where no menu opened).
QStringList ContextMenuTexts(QWidget *widget);

// Chooses the enabled action titled `title` from that menu, as a user does
// ("声调颜色(&S)/Pleco": from the submenu that item opens); false where
// there is none.
bool ChooseFromContextMenu(QWidget *widget, const QString &title);

// Settings of the tests' own, empty: the defaults. Returns the file they
// are kept in.
QString UseFreshSettings();

// What every window test starts with: the application set up as the
// program's entry sets it up, kept running when its last window closes,
// with settings of its own.
void PrepareWindowTests();

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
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

// Receives the links the window hands to the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};
