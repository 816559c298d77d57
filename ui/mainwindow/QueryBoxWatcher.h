// Watches the query box where the platform delivers its events: a key press
// arrives at the box itself (the focus widget; the box passes it on to its
// line edit directly, past any filter there), a double-click at the line edit
// under the pointer.
#pragma once

#include <QObject>

class QComboBox;
class QPushButton;

class QueryBoxWatcher : public QObject
{
    Q_OBJECT

public:
    // Enter in `box` clicks `searchButton` once that is the default button,
    // with no Shift, Ctrl or Alt held and the list closed; before that it
    // does nothing. Enter never reaches the box, so its list stays empty.
    // Enter on `searchButton` itself clicks it.
    QueryBoxWatcher(QComboBox *box, QPushButton *searchButton);

    // Watches the box's line edit again, after the box was given a new one.
    void watchLineEdit();

signals:
    // A key that types something was pressed in the box, or an input
    // method committed text there.
    void keyTyped();
    // The box was double-clicked.
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *box_;
    QPushButton *searchButton_;
};
