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
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Language of this run: de (German) or en (English)."),
                                  QStringLiteral("de|en"));
    parser.addOption(lang);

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
    if (parser.isSet(lang)) {
        result.options.language = languageFromCode(parser.value(lang));
        if (!result.options.language) {
            result.exitCode = 2;
            result.output = QStringLiteral("--lang must be de or en, not '%1'.").arg(parser.value(lang));
            return result;
        }
    }
    return result;
}

} // namespace app
