#include "app/commandline.h"

#include <QCommandLineParser>

namespace app {

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    ParsedCommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Wölbkraft: the graphical construction of a shear-free arch."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    parser.addOption(help);

    if (!parser.parse(arguments)) {
        result.exitCode = 2;
        result.output = parser.errorText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.exitCode = 2;
        result.output = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
        return result;
    }
    if (parser.isSet(help)) {
        result.exitCode = 0;
        result.output = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("woelbkraft"));
        return result;
    }
    return result;
}

} // namespace app
