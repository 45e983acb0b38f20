#include "app/errorbox.h"

#include "app/programinfo.h"

#include <QMessageBox>

namespace app {

void showErrorBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, programName(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

} // namespace app
