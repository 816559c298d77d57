#include "AppIcon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A blue tile with the character 字 ("character") and a stroke-count tick
// line, drawn rather than stored so it is sharp at every size.
QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF tile(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
    QLinearGradient gradient(tile.topLeft(), tile.bottomRight());
    gradient.setColorAt(0, QColor(0x2B, 0x8F, 0xE8));
    gradient.setColorAt(1, QColor(0x00, 0x5A, 0x9E));
    QPainterPath path;
    path.addRoundedRect(tile, size * 0.18, size * 0.18);
    painter.fillPath(path, gradient);

    QFont font;
    font.setFamilies({ QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Microsoft YaHei") });
    font.setPixelSize(qMax(8, static_cast<int>(size * 0.62)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(
        QRectF(tile.x(), tile.y() - size * 0.04, tile.width(), tile.height()), Qt::AlignCenter, QStringLiteral("字"));

    // Four short ticks along the bottom: strokes being counted.
    painter.setPen(QPen(QColor(0xFF, 0xD3, 0x4E), qMax(1.0, size * 0.045), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal x = size * (0.30 + 0.13 * i);
        painter.drawLine(QPointF(x, size * 0.80), QPointF(x, size * 0.88));
    }
    return pixmap;
}

} // namespace

QIcon AppIcon()
{
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addPixmap(DrawIcon(size));
    return icon;
}
