#include "QueryBoxWatcher.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

QueryBoxWatcher::QueryBoxWatcher(QComboBox *box, QPushButton *searchButton)
    : QObject(box)
    , box_(box)
    , searchButton_(searchButton)
{
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
}

bool QueryBoxWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == box_->lineEdit()) {
        emit doubleClicked();
        return true;
    }
    // Keys are handled where they arrive first: at the box when it has the
    // focus, at the line edit when something sends them straight there.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const Qt::KeyboardModifiers held
            = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (searchButton_->isDefault() && held == Qt::NoModifier && !box_->view()->isVisible())
            searchButton_->click();
        return true;
    }
    if (!key->text().isEmpty())
        emit keyTyped(); // making the button the default twice does no harm
    return false;
}
