#include "QueryBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

QueryBoxAccessible::QueryBoxAccessible(QComboBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QAccessibleInterface *QueryBoxAccessible::Create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QComboBox") || !object->isWidgetType())
        return nullptr;
    auto *box = static_cast<QComboBox *>(object);
    return box->isEditable() ? new QueryBoxAccessible(box) : nullptr;
}

QComboBox *QueryBoxAccessible::box() const
{
    return static_cast<QComboBox *>(widget());
}

QString QueryBoxAccessible::text(QAccessible::Text kind) const
{
    // The name (and with it the labelled-by relation and the description)
    // is the widget's; only the value is the text typed into the box.
    if (kind == QAccessible::Value && box()->lineEdit())
        return box()->lineEdit()->text();
    return QAccessibleWidget::text(kind);
}

QAccessible::State QueryBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.expandable = true;
    state.expanded = box()->view()->isVisible();
    return state;
}

int QueryBoxAccessible::childCount() const
{
    return box()->lineEdit() ? 2 : 1;
}

QAccessibleInterface *QueryBoxAccessible::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->lineEdit())
        return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
}

int QueryBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child->object() == box()->view())
        return 0;
    if (box()->lineEdit() && child->object() == box()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface *QueryBoxAccessible::focusChild() const
{
    // The box is its line edit's focus proxy, so the line edit never has
    // the focus itself; it is what a screen reader should follow.
    return child(1);
}

QStringList QueryBoxAccessible::actionNames() const
{
    return { showMenuAction(), pressAction() };
}

void QueryBoxAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}
