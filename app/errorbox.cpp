/*
 * Builds a critical message box titled with the program's name and opens it modally.
 */
#include "app/errorbox.h"

#include "app/magnifier.h"
#include "app/programinfo.h"
#include "platform/modalwindow.h"

#include <QMessageBox>

namespace app {

void showErrorBox(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Critical, programName(), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("errorBox"));
    // Closing the box deletes it, so no pointer to it is kept.
    box->setAttribute(Qt::WA_DeleteOnClose);
    Magnifier::magnifyDialog(box);
    platform::openModal(box);
}

} // namespace app
