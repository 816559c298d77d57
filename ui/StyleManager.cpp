#include "StyleManager.h"

#include "BuildSettings.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>

namespace {

struct BuiltInStyle {
    const char *name;
    const char *resource; // style sheet compiled into the program
};

// Each style is a Fusion base with a palette and a style sheet on top, so it
// looks the same on every desktop.
constexpr BuiltInStyle kStyles[] = {
    { "Windows10 Blue", ":/styles/WINDOWSBLUE" },
};

QPalette BluePalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xE8, 0xF0, 0xFA));
    palette.setColor(QPalette::WindowText, QColor(0x10, 0x24, 0x3E));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF2, 0xF7, 0xFD));
    palette.setColor(QPalette::Text, QColor(0x10, 0x24, 0x3E));
    palette.setColor(QPalette::Button, QColor(0xD6, 0xE6, 0xF8));
    palette.setColor(QPalette::ButtonText, QColor(0x10, 0x24, 0x3E));
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    // Disabled controls and menu items in Windows' grey text (the colours
    // above are set for every state; without this a disabled Copy in a
    // context menu looks as available as an enabled one).
    const QColor grey(0x6D, 0x6D, 0x6D);
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, grey);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0xE5, 0xE5, 0xE5));
    return palette;
}

} // namespace

namespace StyleManager {

bool TrySetStyle(const QString &name, bool showErrorDialog)
{
    for (const BuiltInStyle &style : kStyles) {
        if (name != QString::fromUtf8(style.name))
            continue;
        QFile sheet(QString::fromUtf8(style.resource));
        if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text))
            break;
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(BluePalette());
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        return true;
    }
    if (showErrorDialog) {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(travennic::settings::SoftTitle),
            QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close);
        box.exec();
    }
    return false;
}

} // namespace StyleManager
