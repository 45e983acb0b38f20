#pragma once

// "Drucken …": the drawing as it is now on a printed page, where the build can
// print. The browser build cannot (there is no print support in Qt for
// WebAssembly); there the menu leaves the command out. printing.cpp or
// printing_unavailable.cpp is built, and this is the only place that knows which.

#include "output/worksheet.h"

#include <QList>
#include <QPageLayout>
#include <QRect>

#include <functional>

class QWidget;

namespace drawing {
class Picture;
class Stage;
}

namespace window {

// Opens the print dialog and prints `area` of the stage (drawing pixels) on one
// landscape page, as large as fits, without the pictures in `leftOut`; a message
// box says when printing failed. Cancelling prints nothing.
using PrintCommand = void (*)(QWidget *parent, drawing::Stage &stage, const QRect &area,
                              const QList<const drawing::Picture *> &leftOut);

// The print command, or null where the build cannot print.
PrintCommand printCommand();

// "Arbeitsblatt …" on the printer: opens the print dialog for `sheets` on pages
// of `orientation` and prints them, with the settings that `content` gives once the
// dialog is answered; a message box says when printing failed.
using WorksheetPrintCommand = void (*)(QWidget *parent, const QList<output::Sheet> &sheets, QPageLayout::Orientation orientation,
                                       std::function<output::WorksheetContent()> content);

// The worksheets' print command, or null where the build cannot print: the
// worksheet dialog then offers only the PDF file.
WorksheetPrintCommand worksheetPrintCommand();

} // namespace window
