// The browser build: Qt for WebAssembly has no print support.
#include "window/printing.h"

namespace window {

PrintCommand printCommand()
{
    return nullptr;
}

WorksheetPrintCommand worksheetPrintCommand()
{
    return nullptr;
}

} // namespace window
