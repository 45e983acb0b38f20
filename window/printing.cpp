#include "window/printing.h"

#include "window/errorbox.h"
#include "window/magnifier.h"
#include "output/pictureexport.h"
#include "output/worksheet.h"
#include "window/modalwindow.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace window {

namespace {

// Prints the picture on `printer`, as answered in the print dialog.
void printOn(QPrinter &printer, QWidget *parent, drawing::Stage &stage, const QRect &area,
             const QList<const drawing::Picture *> &leftOut)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        showErrorBox(parent, QCoreApplication::translate("PictureExport", "Das Bild konnte nicht gedruckt werden."));
        return;
    }
    drawing::Stage::RenderOptions options;
    options.leftOut = leftOut;
    output::paintOnPage(painter, QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()),
                stage, area, options);
    painter.end();
}

void printPictureWithDialog(QWidget *parent, drawing::Stage &stage, const QRect &area,
                            const QList<const drawing::Picture *> &leftOut)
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
        window::afterAnswer(parent, [parent, printer, stage, area, leftOut] { printOn(*printer, parent, *stage, area, leftOut); });
    });
    window::openModal(dialog);
}

void printWorksheets(QWidget *parent, const QList<output::Sheet> &sheets, QPageLayout::Orientation orientation,
                     std::function<output::WorksheetContent()> content)
{
    // The dialog works on the printer until it is gone; the connection below holds
    // it until then, and the answer prints on it.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageOrientation(orientation);
    auto *dialog = new QPrintDialog(printer.get(), parent);
    dialog->setObjectName(QStringLiteral("worksheetPrintDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Magnifier::magnifyDialog(dialog);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    QObject::connect(dialog, &QDialog::accepted, parent, [parent, printer, sheets, orientation, content] {
        if (!output::paintWorksheets(*printer, sheets, orientation, content()))
            showErrorBox(parent, QCoreApplication::translate("window::WorksheetDialog", "Das Arbeitsblatt konnte nicht gedruckt werden."));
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

} // namespace window
