#include "AppIcon.h"

QIcon AppIcon()
{
    // Rendered from icons/travennic.svg by tools/render_icons.sh; QIcon
    // decodes a size only when it is asked for.
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/travennic-%1.png").arg(size), QSize(size, size));
    return icon;
}
