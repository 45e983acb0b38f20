#pragma once

// The program's window set, created in the order the program relies on: the main
// window first (it becomes the application's main window), then the about box and
// the information pages window. All three live until the program ends.

#include "app/tform1.h"
#include "app/tinfobox.h"
#include "infopages/tform3.h"

class QApplication;

namespace app {

// Application-wide set-up before the first window: the embedded fonts, the font
// and the title that message boxes carry.
void configureApplication(QApplication &application);

struct Program {
    Program();

    TForm1 Form1;
    TInfoBox InfoBox;
    TForm3 Form3;
};

} // namespace app
