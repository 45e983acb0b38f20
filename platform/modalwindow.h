#pragma once

// Modal windows without an event loop of their own.

#include <QDialog>

namespace platform {

// Shows `dialog` modal to the whole program, as QDialog::exec() would (every other
// window waits for it), and returns at once; the answer comes by the dialog's
// signals. Meanwhile the animations stand still (platform::Scheduler).
inline void openModal(QDialog *dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setResult(0);
    dialog->show();
}

} // namespace platform
