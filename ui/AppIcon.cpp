#include "AppIcon.h"

#include "IconSizes.h"

QIcon AppIcon()
{
    // One PNG per size under :/icons, rendered from icons/travennic.svg;
    // QIcon decodes a size only when it is asked for.
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/travennic-%1.png").arg(size), QSize(size, size));
    return icon;
}
