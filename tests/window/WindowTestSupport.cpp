#include "WindowTestSupport.h"

#include "Settings.h"

#include <QTemporaryDir>

double Luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter: black against
    // white gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int PixelsChangedByContrast(const QImage &before, const QImage &after, const QRect &rect)
{
    int changed = 0;
    // Clipped to `before` alone, so `after` must be at least as large.
    const QRect area = rect.adjusted(-2, -2, 2, 2).intersected(before.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0)
                ++changed;
        }
    }
    return changed;
}

double DarkestIn(const QImage &image, const QRect &rect)
{
    // Starts at white's luminance, which is also the result when `rect` lies wholly outside the
    // image.
    double darkest = 1.0;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, Luminance(image.pixel(x, y)));
    }
    return darkest;
}

bool ShowWithTheQueryBoxFocused(TForm1 &window)
{
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    window.ComboBox1->setFocus();
    return true;
}

QWidget *FocusWidget()
{
    if (QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000))
        return QApplication::focusWidget();
    QTest::qFail("no widget got the keyboard focus within 5 s", __FILE__, __LINE__);
    // The keys then go nowhere: the test has failed, and goes on to its end
    // without crashing.
    static auto *nowhere = new QWidget;
    return nowhere;
}

void QueryAsTyped(TForm1 &window, const QString &text)
{
    window.ComboBox1->setFocus();
    // The window system gives the focus once the window is active, which
    // under load comes late.
    if (!QTest::qWaitFor([&] { return window.ComboBox1->hasFocus(); }, 5000))
        QTest::qFail("the query box did not get the keyboard focus within 5 s", __FILE__, __LINE__);
    window.ComboBox1->setEditText(QString());
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(FocusWidget(), &commit);
    QTest::keyClick(FocusWidget(), Qt::Key_Return);
}

bool UseContextMenu(QWidget *widget, const std::function<void(QMenu *)> &use)
{
    // Some widgets run their menu in a loop of its own (exec), others show
    // it and return (popup): the menu is used whenever it is up.
    bool used = false;
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before `use` runs, so that events processed inside it cannot hand the menu over
        // a second time.
        user.stop();
        used = true;
        use(menu);
    });
    // Started before the event is sent: a menu run by exec() keeps sendEvent from returning, but
    // the timer still fires inside that loop.
    user.start();
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // Returns at once if the menu was used during sendEvent; otherwise a popup has three seconds
    // to appear.
    if (!QTest::qWaitFor([&] { return used; }, 3000))
        user.stop();
    return used;
}

QStringList ContextMenuTexts(QWidget *widget)
{
    QStringList texts;
    UseContextMenu(widget, [&texts](QMenu *menu) {
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        menu->close();
    });
    return texts;
}

bool ChooseFromContextMenu(QWidget *widget, const QString &title)
{
    bool chosen = false;
    const QStringList path = title.split(QLatin1Char('/'));
    UseContextMenu(widget, [&](QMenu *menu) {
        QMenu *at = menu;
        for (qsizetype step = 0; step < path.size() && at; ++step) {
            const QList<QAction *> actions = at->actions();
            const auto found = std::find_if(actions.begin(), actions.end(),
                [&](QAction *action) { return action->text() == path[step] && action->isEnabled(); });
            if (found == actions.end())
                break;
            // Chosen as a user chooses it: a submenu opened by the right
            // arrow; the item by Return, which closes the menus, then
            // triggers the action.
            at->setActiveAction(*found);
            if (step + 1 < path.size()) {
                QTest::keyClick(at, Qt::Key_Right);
                at = (*found)->menu();
                continue;
            }
            QTest::keyClick(at, Qt::Key_Return);
            chosen = true;
            return;
        }
        menu->close();
    });
    return chosen;
}

void PrepareWindowTests()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpApplication(); // as the program entry does
    UseFreshSettings();
}

QString UseFreshSettings()
{
    // The user's own choices are neither read nor changed by the tests:
    // each test program keeps its settings in a file of its own, which
    // goes with it.
    static QTemporaryDir folder;
    QFile::remove(folder.filePath(QStringLiteral("settings.ini")));
    Settings::UseFile(folder.filePath(QStringLiteral("settings.ini")));
    return folder.filePath(QStringLiteral("settings.ini"));
}
