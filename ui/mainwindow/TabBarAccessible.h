// The page tabs as assistive technology sees them. Qt's own interface
// reports the current tab as focused whether or not the tab bar has the
// focus, so a screen reader saw two focused controls at once; here a tab is
// focused only when the tab bar has the focus and the tab is the current one.
#pragma once

#include <QAccessibleWidget>
#include <QList>

class QTabBar;

class TabBarAccessible : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(QTabBar *tabBar);
    ~TabBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

    // For QAccessible::installFactory: the interface for a QTabBar.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    QTabBar *tabBar() const;
    // The tab bar's scroll buttons, which follow the tabs as children.
    QList<QWidget *> scrollButtons() const;

    mutable QList<QAccessible::Id> tabIds_;
};
