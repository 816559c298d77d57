/*
 * Presents a QTabBar to assistive technology as a list of page tabs, followed by the bar's tool
 * buttons. A tab is no QObject, so each gets a small interface holding the bar and an index, which
 * reads its answers from the bar when asked. child() makes and registers these on demand, and
 * tabIds_ keeps their ids for later calls and for the destructor.
 */
#include "TabBarAccessible.h"

#include <QPointer>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace {

// One page tab: its name, place and state, and the action that shows its page.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabAccessible(QTabBar *tabBar, int index)
        : tabBar_(tabBar)
        , index_(index)
    {
    }

    bool isValid() const override { return tabBar_ && index_ < tabBar_->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return tabBar_ ? tabBar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(tabBar_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name:
            // Without an accessible name the tab's text serves, less its mnemonic marks: "&List"
            // is read as "List".
            return tabBar_->accessibleTabName(index_).isEmpty() ? QString(tabBar_->tabText(index_)).remove(u'&')
                                                                : tabBar_->accessibleTabName(index_);
        case QAccessible::Description:
            return tabBar_->tabToolTip(index_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool current = tabBar_->currentIndex() == index_;
        state.focusable = tabBar_->focusPolicy() != Qt::NoFocus;
        // The bar holds the keyboard focus, so its current tab reports it.
        state.focused = current && tabBar_->hasFocus();
        state.selectable = true;
        state.selected = current;
        state.disabled = !tabBar_->isTabEnabled(index_);
        // A hidden tab in a visible bar has an empty rectangle.
        state.invisible = !tabBar_->isVisible() || tabBar_->tabRect(index_).isEmpty();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = tabBar_->tabRect(index_);
        return { tabBar_->mapToGlobal(tab.topLeft()), tab.size() };
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base, at another address than the
        // object itself, and a void pointer can't be adjusted later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &name) override
    {
        if (isValid() && name == pressAction())
            tabBar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Becomes null when the bar is destroyed, which makes isValid() false.
    QPointer<QTabBar> tabBar_;
    // A position, not a certain tab: after a move or removal the interface describes whichever tab
    // stands there now.
    int index_;
};

} // namespace

TabBarAccessible::TabBarAccessible(QTabBar *tabBar)
    : QAccessibleWidget(tabBar, QAccessible::PageTabList)
{
}

TabBarAccessible::~TabBarAccessible()
{
    // Interfaces without a QObject are not dropped by Qt when a widget dies, so they are deleted
    // here by id.
    for (const QAccessible::Id id : std::as_const(tabIds_))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *TabBarAccessible::Create(const QString &className, QObject *object)
{
    // For a subclass Qt tries the base class names in turn, so its bars get here too.
    if (className == QLatin1String("QTabBar") && object->isWidgetType())
        return new TabBarAccessible(static_cast<QTabBar *>(object));
    return nullptr;
}

QTabBar *TabBarAccessible::tabBar() const
{
    return static_cast<QTabBar *>(widget());
}

QList<QWidget *> TabBarAccessible::scrollButtons() const
{
    QList<QWidget *> buttons;
    // Direct children only, hidden ones included.
    for (QToolButton *button : tabBar()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        buttons << button;
    return buttons;
}

int TabBarAccessible::childCount() const
{
    return tabBar()->count() + static_cast<int>(scrollButtons().size());
}

// With 3 tabs and 2 buttons, 0 to 2 are tabs, 4 is buttons[1] and 5 gives null. Asking for tab 2
// first registers 0 and 1 as well, so that a place in tabIds_ equals the tab's index.
QAccessibleInterface *TabBarAccessible::child(int index) const
{
    const int tabs = tabBar()->count();
    if (index < 0)
        return nullptr;
    if (index >= tabs) {
        const QList<QWidget *> buttons = scrollButtons();
        return index - tabs < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[index - tabs]) : nullptr;
    }
    // Each tab keeps one interface, and so one identity on the bus.
    while (tabIds_.size() <= index)
        tabIds_ << QAccessible::registerAccessibleInterface(
            new TabAccessible(tabBar(), static_cast<int>(tabIds_.size())));
    return QAccessible::accessibleInterface(tabIds_[index]);
}

int TabBarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < childCount(); ++i) {
        // Comparing pointers works because child() returns the same registered interface each
        // time; tabs have no object() to compare.
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *TabBarAccessible::focusChild() const
{
    // The current index is -1 when the bar has no tabs.
    return tabBar()->hasFocus() && tabBar()->currentIndex() >= 0 ? child(tabBar()->currentIndex()) : nullptr;
}
