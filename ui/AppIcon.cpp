#include "AppIcon.h"

#include <QDir>

QIcon AppIcon()
{
    // The build puts one PNG per size under :/icons (travennic-SIZE.png);
    // QIcon decodes a size only when it is asked for.
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString &name : icons.entryList({ QStringLiteral("travennic-*.png") }, QDir::Files)) {
        const int size = name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
        icon.addFile(icons.filePath(name), QSize(size, size));
    }
    return icon;
}
