#include "app/commandline.h"
#include "app/language.h"
#include "app/program.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Read before the application exists, so --help and a bad option need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::ParsedCommandLine commandLine = app::parseCommandLine(arguments);
    if (commandLine.exitCode) {
        std::FILE *stream = *commandLine.exitCode == 0 ? stdout : stderr;
        std::fputs(qPrintable(commandLine.output.trimmed() + QLatin1Char('\n')), stream);
        return *commandLine.exitCode;
    }

    QApplication application(argc, argv);
    app::configureApplication(application);
    app::applyLanguage(app::startLanguage(commandLine.options.language));
    app::Program program(commandLine.options);
    program.mainWindow.show();
    return QApplication::exec();
}
