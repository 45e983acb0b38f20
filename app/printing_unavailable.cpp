// The browser build: Qt for WebAssembly has no print support.
#include "app/printing.h"

namespace app {

PrintCommand printCommand()
{
    return nullptr;
}

WorksheetPrintCommand worksheetPrintCommand()
{
    return nullptr;
}

} // namespace app
