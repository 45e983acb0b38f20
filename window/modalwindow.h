#pragma once

// Modal windows without an event loop of their own.

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <functional>

namespace window {

// Shows `dialog` modal to the whole program, as QDialog::exec() would (every other
// window waits for it), and returns at once; the answer comes by the dialog's
// signals. Meanwhile the animations stand still (animation::Scheduler).
inline void openModal(QDialog *dialog)
{
    // The window below takes the keyboard back once the dialog has gone, as after
    // exec(): a window system that does not hand it back by itself (a browser's
    // page) would leave the keys unheard until a click.
    const QPointer<QWidget> below = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    if (below && below != dialog)
        QObject::connect(dialog, &QDialog::finished, below, [below] {
            if (below->isVisible() && !QApplication::activeModalWidget())
                below->activateWindow();
        }, Qt::SingleShotConnection);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setResult(0);
    dialog->show();
}

// Takes up a dialog's answer once the event that gave it has been handled and the
// dialog has gone, as a dialog with a loop of its own would return first: `work`
// runs from the event loop, unless `context` is gone by then.
inline void afterAnswer(QObject *context, std::function<void()> work)
{
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

} // namespace window
