#include "app/printing.h"

#include "app/errorbox.h"
#include "app/magnifier.h"
#include "app/pictureexport.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace app {

namespace {

void printPictureWithDialog(QWidget *parent, platform::Stage &stage, const QRect &area)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFromTo(1, 1);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    Magnifier::magnifyDialog(&dialog);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        showErrorBox(parent, QCoreApplication::translate("PictureExport", "Das Bild konnte nicht gedruckt werden."));
        return;
    }
    paintOnPage(painter, QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()), stage,
                area);
    painter.end();
}

} // namespace

PrintCommand printCommand()
{
    return &printPictureWithDialog;
}

} // namespace app
