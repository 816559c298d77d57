// The program entry: the application object, its names, font and visual
// style, the main window, then the event loop until the window is closed.

#include "Application.h"
#include "CommandLine.h"
#include "FreedMemory.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
#ifndef Q_OS_WIN
    if (const auto answer = InformationAnswer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (!DisplayNamed(argc, argv)) {
        std::fputs(NoDisplayMessage(argv[0]).c_str(), stderr);
        return 1;
    }
    ReportMissingDisplayBriefly(argv[0]);
#endif
    travennic::MapLargeBlocksApart();
    QApplication application(argc, argv);
    // The main window owns the taskbar entry on its own here: a top-level
    // Qt window is what the desktop lists.
    SetUpApplication();
    TForm1 window;
    window.show();
    return QApplication::exec();
}
