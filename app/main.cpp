#include "app/commandline.h"
#include "app/language.h"
#include "app/magnifier.h"
#include "app/pageaddress.h"
#include "app/pagelink.h"
#include "app/pictureexport.h"
#include "app/program.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Read before the application exists, so --help and a bad option need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // In the browser, the options of the page's address follow.
    arguments << app::pageArguments();
    app::ParsedCommandLine commandLine = app::parseCommandLine(arguments);
    if (commandLine.exitCode) {
        // Read once more in the run's language (--lang, else the saved choice, else
        // the desktop's). A core application carries the translation and needs no
        // display.
        QCoreApplication core(argc, argv);
        app::setApplicationNames();
        app::applyLanguage(app::startLanguage(app::languageOfArguments(arguments)));
        commandLine = app::parseCommandLine(arguments);
        std::FILE *stream = *commandLine.exitCode == 0 ? stdout : stderr;
        std::fputs((commandLine.output.trimmed() + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
        return *commandLine.exitCode;
    }

    const app::Options &options = commandLine.options;
    // The picture, the values and the worksheets are made without a window: no display needed.
    const bool exporting = !options.exportFile.isEmpty() || !options.valuesFile.isEmpty() || !options.worksheetFile.isEmpty()
                           || !options.solutionFile.isEmpty();
    if (exporting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    app::configureApplication(application);
    app::applyLanguage(app::startLanguage(options.language));
    if (exporting) {
        QString error;
        const int status = app::exportStepPicture(options, &error);
        if (status != 0)
            std::fputs((error + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        return status;
    }
    app::Program program(options);
    if (options.zoomPercent)
        program.mainWindow.magnifier().setPercent(*options.zoomPercent, false);
    app::linkToPage(program.mainWindow);
    program.mainWindow.show();
    if (options.fullScreen)
        program.mainWindow.magnifier().setFullScreen(true);
    return QApplication::exec();
}
