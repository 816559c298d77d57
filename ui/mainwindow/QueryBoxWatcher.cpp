#include "QueryBoxWatcher.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

QueryBoxWatcher::QueryBoxWatcher(QComboBox *box, QPushButton *searchButton)
    : QObject(box)
    , box_(box)
    , searchButton_(searchButton)
{
    box->installEventFilter(this);
    searchButton->installEventFilter(this);
    watchLineEdit();
}

void QueryBoxWatcher::watchLineEdit()
{
    box_->lineEdit()->installEventFilter(this);
}

namespace {

bool IsEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

bool QueryBoxWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == searchButton_) {
        // Enter on the focused button clicks it, as on the other buttons.
        if (IsEnter(event))
            searchButton_->click();
        return IsEnter(event);
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == box_->lineEdit()) {
        emit doubleClicked();
        return true;
    }
    // Text an input method commits (a pinyin input method's 中国) is typed
    // as surely as a key's character is.
    if (event->type() == QEvent::InputMethod) {
        if (!static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
            emit keyTyped();
        return false;
    }
    // Keys are handled where they arrive first: at the box when it has the
    // focus, at the line edit when something sends them straight there.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (IsEnter(event)) {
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
