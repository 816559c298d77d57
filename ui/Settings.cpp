/*
 * Keeps the user's choices in QSettings as text and checks each one when reading it back, so a
 * missing or unusable value becomes the default given at the call. The getter and setter of a
 * choice must agree on its key and on the names written; changing one alone loses what was saved.
 * No choice is held in memory: each call opens the store through Open(), so a path given to
 * UseFile() counts from the next call.
 */
#include "Settings.h"

#include <QSettings>

#include <memory>

namespace {

QString settingsFile;

// The caller owns the object. Callers that write through a temporary have the change written out
// when it is destroyed at the end of the statement.
std::unique_ptr<QSettings> Open()
{
    if (!settingsFile.isEmpty())
        return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("travennic"), QStringLiteral("travennic"));
}

// A yes or no as it is kept: "true" or "false" (the INI file's text, or the
// registry's string); anything else is the default.
bool ReadBool(const QString &key, bool byDefault)
{
    const QString value = Open()->value(key).toString();
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return byDefault;
}

void WriteBool(const QString &key, bool value)
{
    Open()->setValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// A choice kept by its name, read back by `parse` (which refuses what is
// not one of its names).
template<typename Parse, typename Value> Value ReadChoice(const QString &key, Parse parse, Value byDefault)
{
    // A key that was never saved reaches the parser as empty text.
    const std::optional<Value> parsed = parse(Open()->value(key).toString().toStdString());
    return parsed ? *parsed : byDefault;
}

// A number outside low to high is not clamped but replaced by the default. For the stroke order
// speed (0 to 2, default 1) a stored "3" reads as 1, not 2, and so does text that is no number,
// for which toInt() clears ok.
int ReadInt(const QString &key, int low, int high, int byDefault)
{
    bool ok = false;
    const int value = Open()->value(key).toString().toInt(&ok);
    return ok && value >= low && value <= high ? value : byDefault;
}

} // namespace

namespace Settings {

bool Zhuyin()
{
    return ReadBool(QStringLiteral("readings/zhuyin"), false);
}

void SetZhuyin(bool zhuyin)
{
    WriteBool(QStringLiteral("readings/zhuyin"), zhuyin);
}

travennic::ToneColourScheme ToneColours()
{
    return ReadChoice(
        QStringLiteral("readings/toneColours"), travennic::ParseToneColourScheme, travennic::ToneColourScheme::None);
}

void SetToneColours(travennic::ToneColourScheme scheme)
{
    // The name is passed with its length, so it need not end in a null character.
    // ParseToneColourScheme has to accept this name when ToneColours() reads it back.
    Open()->setValue(QStringLiteral("readings/toneColours"),
        QString::fromUtf8(travennic::ToneColoursOf(scheme).name.data(),
            static_cast<qsizetype>(travennic::ToneColoursOf(scheme).name.size())));
}

bool ReadAsNames()
{
    return ReadBool(QStringLiteral("query/readAsNames"), false);
}

void SetReadAsNames(bool asNames)
{
    WriteBool(QStringLiteral("query/readAsNames"), asNames);
}

bool Recall()
{
    return ReadBool(QStringLiteral("practice/recall"), false);
}

void SetRecall(bool recall)
{
    WriteBool(QStringLiteral("practice/recall"), recall);
}

int StrokeOrderSpeed()
{
    return ReadInt(QStringLiteral("strokeOrder/speed"), 0, 2, 1);
}

void SetStrokeOrderSpeed(int speed)
{
    // The speed is stored unchecked; the range is applied on reading.
    Open()->setValue(QStringLiteral("strokeOrder/speed"), QString::number(speed));
}

travennic::PracticeSheetOptions SheetOptions()
{
    // A new options object supplies the defaults, so each field falls back on its own when its key
    // is missing or refused.
    travennic::PracticeSheetOptions options;
    options.grid = ReadChoice(QStringLiteral("sheet/grid"), travennic::ParseSheetGrid, options.grid);
    options.paper = ReadChoice(QStringLiteral("sheet/paper"), travennic::ParseSheetPaper, options.paper);
    options.trace
        = ReadInt(QStringLiteral("sheet/trace"), 0, travennic::PracticeSheetOptions::CellsInRow, options.trace);
    options.pinyin = ReadBool(QStringLiteral("sheet/pinyin"), options.pinyin);
    return options;
}

void SetSheetOptions(const travennic::PracticeSheetOptions &options)
{
    using Options = travennic::PracticeSheetOptions;
    // One object serves all four writes, where the other setters open one for a single value.
    const std::unique_ptr<QSettings> settings = Open();
    // A grid that is neither Mi nor Fang is written as "tian", just as a paper other than Letter
    // is written as "a4" below.
    const char *grid = options.grid == Options::Grid::Mi ? "mi" : options.grid == Options::Grid::Fang ? "fang" : "tian";
    settings->setValue(QStringLiteral("sheet/grid"), QString::fromLatin1(grid));
    settings->setValue(QStringLiteral("sheet/paper"),
        options.paper == Options::Paper::Letter ? QStringLiteral("letter") : QStringLiteral("a4"));
    settings->setValue(QStringLiteral("sheet/trace"), QString::number(options.trace));
    settings->setValue(
        QStringLiteral("sheet/pinyin"), options.pinyin ? QStringLiteral("true") : QStringLiteral("false"));
}

void UseFile(const QString &path)
{
    // An empty path brings back the user's native settings.
    settingsFile = path;
}

} // namespace Settings
