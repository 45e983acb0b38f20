#include "startup/checkresults.h"
#include "startup/commandline.h"
#include "window/language.h"
#include "window/magnifier.h"
#include "window/preferences.h"
#include "startup/pageaddress.h"
#include "startup/pagelink.h"
#include "startup/stepexport.h"
#include "startup/program.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Read before the application exists, so --help and a bad option need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // In the browser, the options of the page's address follow.
    arguments << startup::pageArguments();
    // The scales "Lasten und Pol …" remembered: the run starts from them.
    startup::setApplicationNames();
    const statics::Scales remembered = window::Preferences().scales();
    startup::ParsedCommandLine commandLine = startup::parseCommandLine(arguments, remembered);
    if (commandLine.exitCode) {
        // Read once more in the run's language (--lang, else the saved choice, else
        // the desktop's). A core application carries the translation and needs no
        // display.
        QCoreApplication core(argc, argv);
        startup::setApplicationNames();
        window::applyLanguage(window::startLanguage(startup::languageOfArguments(arguments)));
        commandLine = startup::parseCommandLine(arguments, remembered);
        std::FILE *stream = *commandLine.exitCode == 0 ? stdout : stderr;
        std::fputs((commandLine.output.trimmed() + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
        return *commandLine.exitCode;
    }

    const startup::Options &options = commandLine.options;
    // The teacher's check of result files: standard output and error only.
    if (options.check) {
        QCoreApplication core(argc, argv);
        startup::setApplicationNames();
        window::applyLanguage(window::startLanguage(options.language));
        const startup::CheckedResults checked = startup::checkResultFiles(options.checkFiles);
        std::fwrite(checked.csv.constData(), 1, std::size_t(checked.csv.size()), stdout);
        for (const QString &problem : checked.problems)
            std::fputs((problem + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        return checked.exitStatus;
    }
    // The picture, the values, the worksheets and the lesson are made without a window: no display needed.
    const bool exporting = options.withoutWindow();
    if (exporting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    startup::configureApplication(application);
    window::applyLanguage(window::startLanguage(options.language));
    if (exporting) {
        QString error;
        const int status = exportStepPicture(options, &error);
        if (status != 0)
            std::fputs((error + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        return status;
    }
    startup::Program program(options);
    if (options.zoomPercent)
        program.mainWindow.magnifier().setPercent(*options.zoomPercent, false);
    startup::linkToPage(program.mainWindow);
    program.mainWindow.show();
    if (options.fullScreen)
        program.mainWindow.magnifier().setFullScreen(true);
    return QApplication::exec();
}
