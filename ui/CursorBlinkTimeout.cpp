/*
 * Runs a single-shot idle timer that user input restarts. When it fires, the application's cursor
 * flash time is saved and set to 0; the next input, seen through an event filter on the
 * application, puts it back. Events are only observed and go on to their receivers.
 */
#include "CursorBlinkTimeout.h"

#include <QApplication>
#include <QEvent>

namespace {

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

bool CursorBlinkTimeout::eventFilter(QObject *watched, QEvent *event)
{
    if (IsUserInput(event)) {
        if (stoppedFlashTime_ > 0) {
            QApplication::setCursorFlashTime(stoppedFlashTime_);
            stoppedFlashTime_ = 0;
        }
        idle_.start();
    }
    return QObject::eventFilter(watched, event);
}
