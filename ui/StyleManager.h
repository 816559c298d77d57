// The program's built-in visual styles, applied by name.
#pragma once

#include <QString>
#include <QStringList>

class StyleManager
{
public:
    // The name of the style the program starts with.
    static const QString DefaultStyleName;

    // Names of the styles built into the program.
    static QStringList StyleNames();

    // Applies the named style to the whole application. When no style has
    // that name, shows "Style '<name>' not found" if `showErrorDialog` is set
    // and leaves the look as it is. Returns whether the style was applied.
    static bool TrySetStyle(const QString &name, bool showErrorDialog = true);
};
