// Measures the window as a person meets it, on a real display (Xvfb):
//
//   window_probe startup        start-up of the program's window
//   bare_window_probe startup   the same for an empty QWidget of that size
//   bare_window_probe startup-label   the empty QWidget with one CJK label
//   window_probe paste N        a query run over an N-character paste;
//                               with PROBE_START_WHEN set, once the file it
//                               names exists (a client is ready)
//   window_probe keystroke N [KEYS]  KEYS keys (10 unless given) typed
//                               into the middle of a query box holding N
//                               characters, each timed to its repaint
//   window_probe idle N         the window left alone with the focus in a
//                               query box holding N characters
//   window_probe definition     the 释义 window, opened the first time for
//                               the second 行 of 银行行长: the time from its
//                               shortcut's slot to its first paint
//   window_probe floor N        the lines of a query run over N characters,
//                               made by the core and put into a plain text
//                               view in one call, the query box left empty
//
// Start-up prints the wall clock (ms) at the window's first paint, so
// the caller that took the clock before starting the process gets the time
// from process start to first paint; and the peak memory (KiB) then.
// A paste prints the time from the click to the last line shown, the
// longest gap between two rounds of event handling and the peak memory
// then; and the floor for the time, the same lines put into a plain text
// view in one call, with the ratio of the two; and the resident memory
// before the click. The floor mode prints that time on its own, with the
// resident memory before and after (the lines' text freed), and the peak.
// Idle prints the share
// of a core the process used, read from /proc, over the five seconds after
// the focus arrived and over five seconds once the cursor has stopped
// blinking.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#ifdef PROBE_TRAVENNIC
#include "Application.h"
#include "DefinitionWindow.h"
#include "FreedMemory.h"
#include "QueryRun.h"
#include "Unit1.h"
#endif

namespace {

double WallClockMs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long PeakKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Calls back once, after the first paint of `widget` has been handled.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *widget, std::function<void()> then)
        : then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, this, then_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
    bool done_ = false;
};

#ifdef PROBE_TRAVENNIC
// User and system time this process has used so far, in seconds, as
// /proc/self/stat gives them (fields 14 and 15, in clock ticks).
double CpuSeconds()
{
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name (field 2) may hold spaces; the fields after it do not.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i)
        fields >> field;
    long userTicks = 0;
    long systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Resident memory now (KiB), as /proc/self/status gives it.
long ResidentKiB()
{
    std::ifstream file("/proc/self/status");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// `characters` CJK characters, spread over the whole unified block.
QString ProbeText(int characters)
{
    QString text;
    for (int i = 0; i < characters; ++i)
        text += QChar(0x4E00 + (i * 7919) % 0x51A6);
    return text;
}

// The lines a query run over `query` shows, each ending in a line break,
// made by the core alone.
QString ResultLines(const QString &query)
{
    class Lines : public travennic::QuerySink
    {
    public:
        explicit Lines(const QString &query)
            : query_(query.toStdU16String())
        {
        }
        std::u16string QueryText() override { return query_; }
        void ClearResults() override { text.clear(); }
        void AppendLine(std::u16string_view line) override
        {
            text.append(QStringView(line.data(), static_cast<qsizetype>(line.size())));
            text += QLatin1Char('\n');
        }
        void ProcessPendingEvents() override { }
        QString text;

    private:
        std::u16string query_;
    };
    Lines lines(query);
    travennic::QueryRunner().Run(lines);
    return lines.text;
}

// The floor of a run: `lines` put into a plain text view of the same size
// and font as `view` in one call, scrolled to the end and painted. Returns
// the time that took (ms); the new view stays until `floorView` goes.
double PutIntoPlainView(const QString &lines, const QPlainTextEdit *view, QPlainTextEdit &floorView)
{
    floorView.setFont(view->font());
    floorView.resize(view->size());
    floorView.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    floorView.setPlainText(lines);
    floorView.moveCursor(QTextCursor::End);
    floorView.viewport()->repaint();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
#ifdef PROBE_TRAVENNIC
    // As the program's own main does, so that large texts are allocated as
    // they are there.
    travennic::MapLargeBlocksApart();
#endif
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("startup");

#ifdef PROBE_TRAVENNIC
    SetUpApplication();
    TForm1 window;
    QWidget *painted = &window;
#else
    QWidget window;
    window.setFixedSize(409, 508);
    QWidget *painted = &window;
    if (mode == QLatin1String("startup-label")) {
        // The least a window that shows Chinese text pays: a font and a label.
        QFont font;
        font.setFamilies({ QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans") });
        font.setPixelSize(13);
        QApplication::setFont(font);
        auto *label = new QLabel(QStringLiteral("汉字 zhòng"), &window);
        label->move(10, 10);
    }
#endif

    FirstPaint startup(painted, [&] {
        if (mode.startsWith(QLatin1String("startup"))) {
            std::printf("first_paint_ms %.3f\npeak_kib %ld\n", WallClockMs(), PeakKiB());
            QApplication::quit();
        }
    });

#ifdef PROBE_TRAVENNIC
    // A zero-interval timer fires on every round of event handling.
    QElapsedTimer clock;
    double lastRound = -1;
    double longestGap = 0;
    QTimer rounds;
    QTimer waiting;
    std::function<void()> run;
    if (mode == QLatin1String("paste")) {
        const int characters = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
        window.ComboBox1->setEditText(ProbeText(characters));
        rounds.setInterval(0);
        QObject::connect(&rounds, &QTimer::timeout, [&] {
            const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            if (lastRound >= 0)
                longestGap = std::max(longestGap, now - lastRound);
            lastRound = now;
        });
        run = [&] {
            std::printf("resident_before_click_kib %ld\n", ResidentKiB());
            clock.start();
            rounds.start();
            // The first gap runs from the click: what the run does before
            // it first hands events over counts too.
            lastRound = 0;
            window.Button_Search->click();
            // The last lines are on screen once the view has painted them.
            window.Memo_Info->viewport()->repaint();
            const double shown = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            rounds.stop();
            std::printf("lines %d\nclick_to_last_line_ms %.1f\nlongest_gap_ms %.1f\npeak_kib %ld\n",
                window.Memo_Info->blockCount(), shown, longestGap, PeakKiB());
            const QString lines = window.Memo_Info->toPlainText();
            window.Memo_Info->document()->clear();
            QPlainTextEdit floorView;
            const double floor = PutIntoPlainView(lines, window.Memo_Info, floorView);
            std::printf("floor_ms %.1f\nagainst_floor %.2f\n", floor, shown / floor);
            QApplication::quit();
        };
        const QString startWhen = qEnvironmentVariable("PROBE_START_WHEN");
        if (startWhen.isEmpty()) {
            QTimer::singleShot(500, run);
        } else {
            QObject::connect(&waiting, &QTimer::timeout, [&, startWhen] {
                if (QFile::exists(startWhen)) {
                    waiting.stop();
                    run();
                }
            });
            waiting.start(20);
        }
    }

    std::unique_ptr<FirstPaint> definitionPainted;
    if (mode == QLatin1String("definition")) {
        window.ComboBox1->setEditText(QStringLiteral("银行行长还没来"));
        QTimer::singleShot(500, [&] {
            window.Button_Search->click();
            window.Memo_Info->setTextCursor(QTextCursor(window.Memo_Info->document()->findBlockByNumber(2)));
            QApplication::processEvents();
            clock.start();
            window.ShowDefinition();
            definitionPainted = std::make_unique<FirstPaint>(window.Definition(), [&] {
                std::printf("definition_shown_ms %.1f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
                QApplication::quit();
            });
        });
    }

    if (mode == QLatin1String("floor")) {
        const int characters = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
        QTimer::singleShot(500, [&, characters] {
            const long before = ResidentKiB();
            QPlainTextEdit floorView;
            const double floor = PutIntoPlainView(ResultLines(ProbeText(characters)), window.Memo_Info, floorView);
            travennic::ReturnFreedMemory();
            std::printf("floor_ms %.1f\nresident_before_kib %ld\nresident_after_kib %ld\npeak_kib %ld\n", floor, before,
                ResidentKiB(), PeakKiB());
            QApplication::quit();
        });
    }

    if (mode == QLatin1String("keystroke")) {
        const int characters = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
        window.ComboBox1->setEditText(ProbeText(characters));
        QTimer::singleShot(500, [&] {
            window.ComboBox1->setFocus();
            QLineEdit *edit = window.ComboBox1->lineEdit();
            edit->setCursorPosition(characters / 2);
            QApplication::processEvents();
            const int keys = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 10;
            for (int k = 0; k < keys; ++k) {
                clock.start();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("中"));
                QApplication::sendEvent(window.ComboBox1, &press);
                edit->repaint();
                std::printf("keystroke_ms %.1f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
            }
            QApplication::quit();
        });
    }

    if (mode == QLatin1String("idle")) {
        const int characters = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 350000;
        window.ComboBox1->setEditText(ProbeText(characters));
        // The share of a core used from now for `seconds`, then `then`.
        const auto measure = [](const char *name, int seconds, const std::function<void()> &then) {
            const double start = CpuSeconds();
            QTimer::singleShot(seconds * 1000, [=] {
                std::printf("%s %.1f\n", name, (CpuSeconds() - start) * 100.0 / seconds);
                then();
            });
        };
        QTimer::singleShot(500, [&] {
            window.activateWindow();
            window.ComboBox1->setFocus();
            QApplication::processEvents();
            if (!window.ComboBox1->lineEdit()->hasFocus()) {
                std::printf("the query box did not get the focus\n");
                QApplication::exit(1);
                return;
            }
            measure("idle_cpu_percent_first_5s", 5, [&] {
                // The cursor stops blinking 10 s after the last input.
                QTimer::singleShot(
                    6000, [&] { measure("idle_cpu_percent_from_11s", 5, [] { QApplication::quit(); }); });
            });
        });
    }
#endif

    window.show();
    return QApplication::exec();
}
