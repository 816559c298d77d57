/*
 * Settles from the arguments and environment alone, before a QApplication exists, whether to print
 * and leave or go on to a window. The first two checks only compute an answer, and the caller does
 * the printing and exiting. The last step installs a Qt message handler, which shares the saved
 * program name and the earlier handler through two file-level variables, so it has to run before
 * Qt starts its platform.
 */
#include "CommandLine.h"

#include "BuildSettings.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr char kUsage[] = "Usage: travennic [--help | --version]\n"
                          "Opens a window with a query box: type or paste a phrase and press the query\n"
                          "button (or Enter once a key has been typed in the box). The window lists, one\n"
                          "line per character, the character, its total stroke count and its pinyin\n"
                          "readings, from a table of 20,823 characters built into the program.\n"
                          "\n"
                          "  -h, --help     show this help and exit\n"
                          "  --version      show the version and exit\n"
                          "\n"
                          "Other arguments are ignored. The window needs a display; without one, run\n"
                          "it under xvfb-run, or use travennic-query on the command line.\n";

std::string_view EnvironmentValue(const char *name)
{
    // An unset variable and an empty one both come back as an empty view, so callers need only
    // test empty().
    const char *value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// The platform Qt is asked for: -platform NAME, else QT_QPA_PLATFORM, else
// the build's default (X11 or Wayland on Linux). Options after the name
// (xcb:option=...) do not matter here.
std::string_view RequestedPlatform(int argc, char *argv[])
{
    std::string_view platform = EnvironmentValue("QT_QPA_PLATFORM");
    // Runs after the environment is read so that an argument overrides it, and the last one given
    // wins. A trailing -platform with no name is passed over.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform")
            platform = argv[i + 1];
    }
    // Without a colon, find gives npos and the whole name is kept; "xcb:option=1" becomes "xcb".
    return platform.substr(0, platform.find(':'));
}

QtMessageHandler previousHandler = nullptr;
const char *programName = "travennic";

void BriefFatalHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fputs(NoDisplayMessage(programName).c_str(), stderr);
        std::fflush(stderr);
        // Ends the process here without running destructors or exit handlers, hence the explicit
        // flush before it.
        std::_Exit(1);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

std::optional<std::string> InformationAnswer(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h")
            return kUsage;
        if (argument == "--version")
            return std::string("travennic ") + travennic::settings::VersionText + "\n";
    }
    return std::nullopt;
}

bool DisplayNamed(int argc, char *argv[])
{
    const std::string_view platform = RequestedPlatform(argc, argv);
    // The prefix test also accepts names such as "wayland-egl"; "offscreen" is no window system,
    // so it passes without a display.
    const bool windowSystem = platform.empty() || platform == "xcb" || platform.rfind("wayland", 0) == 0;
    return !windowSystem || !EnvironmentValue("DISPLAY").empty() || !EnvironmentValue("WAYLAND_DISPLAY").empty();
}

std::string NoDisplayMessage(const char *program)
{
    return std::string(program) + ": no display to open the window on; run it on a desktop, or as 'xvfb-run -a "
        + program + "' (travennic-query works without one)\n";
}

void ReportMissingDisplayBriefly(const char *program)
{
    // Only the pointer is kept, so the string must outlive the handler; argv[0] does.
    programName = program;
    previousHandler = qInstallMessageHandler(BriefFatalHandler);
}
