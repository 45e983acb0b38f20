#include "startup/program.h"

#include "programinfo.h"
#include "drawing/programfont.h"
#include "drawing/vectorpicture.h"
#include "output/lessonfile.h"
#include "output/lessonlink.h"
#include "window/errorbox.h"
#include "window/history.h"

#include <QApplication>
#include <QIcon>

namespace startup {

void setApplicationNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("woelbkraft"));
    QCoreApplication::setApplicationVersion(woelbkraft::programVersion());
    // window::Preferences keeps the preferences under this name.
    QCoreApplication::setOrganizationName(QStringLiteral("woelbkraft"));
}

void configureApplication(QApplication &application)
{
    setApplicationNames();
    // Window titles show exactly their own captions: Qt appends the display name to
    // every title that differs from it, so the display name stays empty.
    QApplication::setApplicationDisplayName(QString());
    // Desktops match the window to its installed entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.woelbkraft.Woelbkraft"));
    QApplication::setWindowIcon(drawing::VectorPicture::icon(QStringLiteral(":/icons/woelbkraft")));
    drawing::installProgramFonts();
    application.setFont(drawing::programFont());
}

Program::Program(const Options &options, const QString &pageFragment)
    : startTaskCode(options.taskCode)
{
    mainWindow.setWindows(&aboutDialog, &infoWindow);
    // The window starts the task once the start-up routine and these settings are done.
    mainWindow.setStartTask(startTaskCode);
    mainWindow.setStartSettings([this, options, pageFragment](scene::Scene &scene) {
        applyOptions(options, scene);
        // Read now, so that a refusal speaks the run's language; a bad lesson leaves
        // the start as it would be without one.
        if (!options.lessonFile.isEmpty())
            openStartLesson(options, output::readLessonFile(options.lessonFile));
        else if (!pageFragment.isEmpty())
            openStartLesson(options, output::readLessonFragment(pageFragment));
    });
    // "Ende" leaves the windows as they are until the event loop has ended; then
    // they close, before they are destroyed with the program.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &mainWindow, [this] {
        infoWindow.hide();
        aboutDialog.hide();
        mainWindow.hide();
    });
}

void Program::openStartLesson(const Options &options, const output::LessonReading &reading)
{
    QString problem;
    if (const auto *reason = std::get_if<QString>(&reading)) {
        problem = *reason;
    } else {
        const statics::Lesson lesson = lessonForRun(options, std::get<statics::Lesson>(reading));
        problem = statics::lessonProblem(lesson);
        if (problem.isEmpty())
            mainWindow.history().openLesson(lesson);
    }
    if (!problem.isEmpty())
        window::showErrorBox(&mainWindow, problem);
}

} // namespace startup
