#include "CursorBlinkTimeout.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace {

// From this length (UTF-16 units) a blink of the line edit is a tenth of a
// second of work or more.
constexpr qsizetype kStillFrom = 100000;

bool IsUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

bool FocusHoldsLongText()
{
    QWidget *focus = QApplication::focusWidget();
    auto *edit = qobject_cast<QLineEdit *>(focus);
    // An editable combo box is its line edit's focus proxy.
    if (auto *box = qobject_cast<QComboBox *>(focus); box && !edit)
        edit = box->lineEdit();
    return edit != nullptr && edit->text().size() >= kStillFrom;
}

} // namespace

CursorBlinkTimeout::CursorBlinkTimeout(std::chrono::milliseconds timeout, QObject *parent)
    : QObject(parent)
{
    idle_.setSingleShot(true);
    idle_.setInterval(timeout);
    connect(&idle_, &QTimer::timeout, this, &CursorBlinkTimeout::StopBlinking);
    qApp->installEventFilter(this);
    idle_.start();
}

void CursorBlinkTimeout::StopBlinking()
{
    // A flash time of 0 leaves every text cursor shown and still; Qt's text
    // controls follow a change of it at once.
    const int flashTime = QApplication::cursorFlashTime();
    // With the flash time already 0 nothing is saved, so later input does not switch blinking on.
    if (flashTime > 0) {
        stoppedFlashTime_ = flashTime;
        QApplication::setCursorFlashTime(0);
    }
}

void CursorBlinkTimeout::StartBlinking()
{
    if (stoppedFlashTime_ > 0) {
        QApplication::setCursorFlashTime(stoppedFlashTime_);
        stoppedFlashTime_ = 0;
    }
}

void CursorBlinkTimeout::Reconsider()
{
    if (idle_.isActive() && !FocusHoldsLongText())
        StartBlinking();
    else
        StopBlinking();
}

bool CursorBlinkTimeout::eventFilter(QObject *watched, QEvent *event)
{
    if (IsUserInput(event)) {
        idle_.start();
        Reconsider();
        // The input may bring a long text in (a paste) or take the focus
        // elsewhere: looked at again once it has been handled.
        QMetaObject::invokeMethod(this, &CursorBlinkTimeout::Reconsider, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
