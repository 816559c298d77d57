// The program entry: the application object, its names, font and visual
// style, the main window, then the event loop until the window is closed.

#include "Application.h"
#include "FreedMemory.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    travennic::MapLargeBlocksApart();
    QApplication application(argc, argv);
    // The main window owns the taskbar entry on its own here: a top-level
    // Qt window is what the desktop lists.
    SetUpApplication();
    TForm1 window;
    window.show();
    return QApplication::exec();
}
