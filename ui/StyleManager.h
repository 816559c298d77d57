// The program's built-in visual styles, applied by name.
#pragma once

#include <QString>

namespace StyleManager {

// The name of the style the program starts with.
inline const QString DefaultStyleName = QStringLiteral("Windows10 Blue");

// Applies the named style to the whole application. When no style has that
// name, shows "Style '<name>' not found" if `showErrorDialog` is set and
// leaves the look as it is. Returns whether the style was applied.
bool TrySetStyle(const QString &name, bool showErrorDialog = true);

} // namespace StyleManager
