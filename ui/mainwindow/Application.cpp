#include "Application.h"

#include "BuildSettings.h"
#include "CursorBlinkTimeout.h"
#include "QueryBoxAccessible.h"
#include "StyleManager.h"
#include "TabBarAccessible.h"
#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own texts (context menus, standard buttons) in Simplified Chinese,
// like the rest of the window: the program's own translation of those the
// window can show, and before it Qt's installed translation where the system
// has one. The translator installed last is asked first.
void LoadQtTranslations()
{
    const auto install = [](const QString &name, const QString &folder) {
        auto *translator = new QTranslator(qApp);
        if (translator->load(QLocale(QLocale::Chinese, QLocale::China), name, QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    };
    install(QStringLiteral("qt"), QStringLiteral(":/i18n"));
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// The main window is a plain QWidget, which Qt presents to assistive
// technology as a filler; a screen reader looks for a window (a frame).
QAccessibleInterface *MainWindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void SetUpApplication()
{
    // No display name: Qt would append it to every window title, and the
    // window's title is its caption alone.
    QApplication::setApplicationName(QStringLiteral("travennic"));
    QApplication::setDesktopFileName(QString::fromUtf8(travennic::settings::AppId));
    LoadQtTranslations();
    QAccessible::installFactory(MainWindowAccessible);
    QAccessible::installFactory(TabBarAccessible::Create);
    QAccessible::installFactory(QueryBoxAccessible::Create);
    // Under a style sheet, a font set on the window alone does not reach its
    // controls: the window's font is the application's.
    QApplication::setFont(WindowFont(13));
    StyleManager::TrySetStyle(StyleManager::DefaultStyleName, true);
    new CursorBlinkTimeout(std::chrono::seconds(10), qApp);
}
