#include "app/printing.h"

#include "app/errorbox.h"
#include "app/magnifier.h"
#include "app/pictureexport.h"
#include "app/worksheet.h"
#include "app/worksheetdialog.h"
#include "platform/modalwindow.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace app {

namespace {

// Prints the picture on `printer`, as answered in the print dialog.
void printOn(QPrinter &printer, QWidget *parent, platform::Stage &stage, const QRect &area,
             const QList<const platform::Picture *> &leftOut)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        showErrorBox(parent, QCoreApplication::translate("PictureExport", "Das Bild konnte nicht gedruckt werden."));
        return;
    }
    platform::Stage::RenderOptions options;
    options.leftOut = leftOut;
    paintOnPage(painter, QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()),
                stage, area, options);
    painter.end();
}

void printPictureWithDialog(QWidget *parent, platform::Stage &stage, const QRect &area,
                            const QList<const platform::Picture *> &leftOut)
{
    // The dialog works on the printer until it is gone; the connection below holds
    // it until then, and the answer prints on it.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setFromTo(1, 1);
    auto *dialog = new QPrintDialog(printer.get(), parent);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Magnifier::magnifyDialog(dialog);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    QObject::connect(dialog, &QDialog::accepted, parent, [parent, printer, stage = &stage, area, leftOut] {
        platform::afterAnswer(parent, [parent, printer, stage, area, leftOut] { printOn(*printer, parent, *stage, area, leftOut); });
    });
    platform::openModal(dialog);
}

void printWorksheets(QWidget *parent, const WorksheetChoice &choice, std::function<WorksheetContent()> content)
{
    // The dialog works on the printer until it is gone; the connection below holds
    // it until then, and the answer prints on it.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageOrientation(choice.orientation());
    auto *dialog = new QPrintDialog(printer.get(), parent);
    dialog->setObjectName(QStringLiteral("worksheetPrintDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Magnifier::magnifyDialog(dialog);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    QObject::connect(dialog, &QDialog::accepted, parent, [parent, printer, choice, content] {
        if (!paintWorksheets(*printer, choice.sheets(), choice.orientation(), content()))
            showErrorBox(parent, QCoreApplication::translate("app::WorksheetDialog", "Das Arbeitsblatt konnte nicht gedruckt werden."));
    });
    dialog->open();
}

} // namespace

PrintCommand printCommand()
{
    return &printPictureWithDialog;
}

WorksheetPrintCommand worksheetPrintCommand()
{
    return &printWorksheets;
}

} // namespace app
