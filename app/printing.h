#pragma once

// "Drucken …": the drawing as it is now on a printed page, where the build can
// print. The browser build cannot (there is no print support in Qt for
// WebAssembly); there the menu leaves the command out. printing.cpp or
// printing_unavailable.cpp is built, and this is the only place that knows which.

#include <QRect>

class QWidget;

namespace platform {
class Stage;
}

namespace app {

// Shows the print dialog and prints `area` of the stage (drawing pixels) on one
// landscape page, as large as fits; a message box says when printing failed.
// Cancelling prints nothing.
using PrintCommand = void (*)(QWidget *parent, platform::Stage &stage, const QRect &area);

// The print command, or null where the build cannot print.
PrintCommand printCommand();

} // namespace app
