#pragma once

// Holds the animations still while a modal window stands (a dialog or a message
// box over the main window), so that what the user sees below it does not move.

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace animation {

class ModalHold : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether it holds: a modal window stands that it waits for.
    bool holding() const { return m_holding; }

    // Holds for `modal`, or when that is null, for the application's modal window
    // if one stands; returns whether it holds now. A program without windows (a
    // core application) has no modal windows.
    bool holdFor(QWindow *modal = nullptr);

    // While it watches (the scheduler's stack is not empty), a modal window holds
    // from the moment it shows: a step already posted must not run if the window
    // has gone again before the step came up.
    void watch(bool watch);

Q_SIGNALS:
    // It has begun to hold: no step may run until released().
    void held();
    // The window it held for has gone; holding() is false again.
    void released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowGone();

    QPointer<QWindow> m_modal; // the modal window held for
    bool m_holding = false;
    bool m_watching = false;
};

} // namespace animation
