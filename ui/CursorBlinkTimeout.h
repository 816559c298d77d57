// Stops the text cursor blinking once keyboard and mouse have been left
// alone for a while, and starts it again at their next touch, as GTK
// desktops do (their cursor-blink-timeout, 10 seconds by default).
//
// A blink is not free: each one repaints the control with the cursor, and
// Qt's line edit lays out and draws its whole text on every paint. With a
// long paste in the query box, the blinking cursor alone kept a third of a
// core busy for as long as the window stood open; with a million and a half
// characters, all of one, and a key typed waited behind the blinks. So the
// cursor of a line edit that holds a long text stays still from the start.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class CursorBlinkTimeout : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application's input from now on.
    explicit CursorBlinkTimeout(std::chrono::milliseconds timeout, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StopBlinking();
    void StartBlinking();
    // Blinks while the user is about, unless the field with the focus holds
    // a long text.
    void Reconsider();

    QTimer idle_;
    // The flash time the blinking had when it was stopped, to put back; 0
    // while it blinks, or when the platform's own setting has it still.
    int stoppedFlashTime_ = 0;
};
