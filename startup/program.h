#pragma once

// The program's window set, created in the order the program relies on: the main
// window first (it becomes the application's main window), then the about box and
// the information pages window. All three live until the program ends.

#include "startup/commandline.h"
#include "window/mainwindow.h"
#include "window/aboutdialog.h"
#include "window/infowindow.h"

class QApplication;

namespace startup {

// Application-wide set-up before the first window: the embedded fonts, the font
// and the title that message boxes carry.
void configureApplication(QApplication &application);
// The names under which window::Preferences keeps the preferences;
// configureApplication sets them too.
void setApplicationNames();

struct Program {
    // The start takes `options`' settings, then opens its lesson file, if any.
    explicit Program(const Options &options = {});

    // The task the window starts with (--task), normalised; empty for none. The
    // scene already has its settings and scales (applyOptions).
    const QString startTaskCode;

    MainWindow mainWindow;
    AboutDialog aboutDialog;
    // A dialog of the main window. Members go in reverse order, so it is destroyed
    // first and leaves its parent's children: the main window never deletes it.
    InfoWindow infoWindow{[] { return window::languageCode(window::currentLanguage()); }, &mainWindow};

private:
    // The lesson file of the command line, once the start-up routine has run: on
    // the screen as "Stunde öffnen …" puts it, or its one sentence in the error box.
    void openStartLesson(const Options &options);
};

} // namespace startup
