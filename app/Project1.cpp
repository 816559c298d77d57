// The program entry: the application object, the visual style, the main
// window, then the event loop until the window is closed.

#include "StyleManager.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("travennic"));
    QApplication::setApplicationDisplayName(QStringLiteral("Travennic"));
    QApplication::setDesktopFileName(QStringLiteral("com.example.Travennic"));

    // The main window owns the taskbar entry on its own here: a top-level
    // Qt window is what the desktop lists.
    StyleManager::TrySetStyle(StyleManager::DefaultStyleName, true);

    TForm1 window;
    window.show();
    return QApplication::exec();
}
