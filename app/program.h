#pragma once

// The program's window set, created in the order the program relies on: the main
// window first (it becomes the application's main window), then the about box and
// the information pages window. All three live until the program ends.

#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/aboutdialog.h"
#include "infopages/infowindow.h"

class QApplication;

namespace app {

// Application-wide set-up before the first window: the embedded fonts, the font
// and the title that message boxes carry.
void configureApplication(QApplication &application);

struct Program {
    explicit Program(const Options &options = {});

    MainWindow mainWindow;
    AboutDialog aboutDialog;
    // A dialog of the main window. Members go in reverse order, so it is destroyed
    // first and leaves its parent's children: the main window never deletes it.
    InfoWindow infoWindow{[] { return languageCode(currentLanguage()); }, &mainWindow};
};

} // namespace app
