#include "Application.h"

#include "BuildSettings.h"
#include "StyleManager.h"
#include "Unit1.h"

#include <QApplication>

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("travennic"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(travennic::settings::SoftTitle));
    QApplication::setDesktopFileName(QString::fromUtf8(travennic::settings::AppId));
    // Under a style sheet, a font set on the window alone does not reach its
    // controls: the window's font is the application's.
    QApplication::setFont(WindowFont(13));
    StyleManager::TrySetStyle(StyleManager::DefaultStyleName, true);
}
