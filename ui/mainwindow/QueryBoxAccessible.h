// The query box as assistive technology sees it. On Linux Qt names an
// editable combo box by its text, so a box holding a pasted page announced
// itself with the whole page; here the box keeps the name the window gives
// it (its label's text), and its text is its value, as for any entry.
#pragma once

#include <QAccessibleWidget>

class QComboBox;

class QueryBoxAccessible : public QAccessibleWidget
{
public:
    explicit QueryBoxAccessible(QComboBox *box);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    // The list and the line edit, as Qt's own interface gives them.
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // For QAccessible::installFactory: the interface for an editable QComboBox.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

private:
    QComboBox *box() const;
};
