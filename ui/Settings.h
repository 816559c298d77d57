// The choices the windows keep from one session to the next: 拼音 or
// 注音符号, the tone colours, 按姓名读, 描红 or 默写, and the practice sheet
// dialog's last layout. They live in QSettings: on Linux the user's config
// folder (travennic/travennic.conf), on Windows the registry
// (HKEY_CURRENT_USER\Software\travennic). A value that is missing, damaged
// or written by something else reads as the default, so a bad settings
// file never stops the program from starting.
#pragma once

#include "SheetCharacters.h"
#include "ToneColours.h"

#include <QString>

namespace Settings {

bool Zhuyin();
void SetZhuyin(bool zhuyin);

travennic::ToneColourScheme ToneColours();
void SetToneColours(travennic::ToneColourScheme scheme);

bool ReadAsNames();
void SetReadAsNames(bool asNames);

// 默写 (true) or 描红 (false, the default) in the 笔顺 window's 练习.
bool Recall();
void SetRecall(bool recall);

// The 笔顺 window's speed: 0 slow, 1 the learner's pace (the default), 2
// fast.
int StrokeOrderSpeed();
void SetStrokeOrderSpeed(int speed);

travennic::PracticeSheetOptions SheetOptions();
void SetSheetOptions(const travennic::PracticeSheetOptions &options);

// Keeps the settings in the INI file at `path` instead (tests use a file
// of their own); an empty path goes back to the user's settings.
void UseFile(const QString &path);

} // namespace Settings
