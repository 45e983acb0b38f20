/*
 * Builds the message box on the heap and magnifies it before it opens; the box deletes itself on
 * closing, because this function has returned by then.
 */
#include "window/errorbox.h"

#include "window/magnifier.h"
#include "programinfo.h"
#include "window/modalwindow.h"

#include <QMessageBox>

namespace window {

void showErrorBox(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Critical, woelbkraft::programName(), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("errorBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    Magnifier::magnifyDialog(box);
    window::openModal(box);
}

} // namespace window
