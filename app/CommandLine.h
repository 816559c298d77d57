// What the window program does with its command line before it opens a
// window: it answers --help and --version on standard output, and says so
// when there is no display to open the window on. Every other argument is
// ignored. (A Windows program has no console to answer on: there the
// window opens whatever the arguments.)
#pragma once

#include <optional>
#include <string>

// The text --help, -h or --version asks for (the first of them given), or
// nothing when none is.
std::optional<std::string> InformationAnswer(int argc, char *argv[]);

// Whether the window system Qt will use has a display to connect to: false
// for X11 or Wayland with neither DISPLAY nor WAYLAND_DISPLAY set.
bool DisplayNamed(int argc, char *argv[]);

// The one line said on standard error when no display can be opened.
std::string NoDisplayMessage(const char *program);

// Replaces Qt's fatal report that no window system could be started (a
// display that is named but does not answer) with NoDisplayMessage and
// exit status 1; Qt's other messages go where they went.
void ReportMissingDisplayBriefly(const char *program);
