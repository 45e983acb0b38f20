#include "app/program.h"

#include "app/programinfo.h"
#include "platform/programfont.h"

#include <QApplication>
#include <QIcon>

namespace app {

void configureApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("woelbkraft"));
    QApplication::setApplicationVersion(programVersion());
    // Preferences chosen under "Extras" are kept with QSettings under this name.
    QApplication::setOrganizationName(QStringLiteral("woelbkraft"));
    // Window titles show exactly their own captions: Qt appends the display name to
    // every title that differs from it, so the display name stays empty.
    QApplication::setApplicationDisplayName(QString());
    // Desktops match the window to its installed entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.woelbkraft.Woelbkraft"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/woelbkraft.svg")));
    platform::installProgramFonts();
    application.setFont(platform::programFont());
}

Program::Program(const Options &options)
{
    mainWindow.setWindows(&aboutDialog, &infoWindow);
    mainWindow.setStartSettings([options](scene::Scene &scene) { applyOptions(options, scene); });
    // "Ende" leaves the windows as they are until the event loop has ended; then
    // they close, before they are destroyed with the program.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &mainWindow, [this] {
        infoWindow.hide();
        aboutDialog.hide();
        mainWindow.hide();
    });
}

} // namespace app
