#include "app/commandline.h"

#include <QCommandLineParser>

#include <algorithm>

namespace app {

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    ParsedCommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Wölbkraft: the graphical construction of a shear-free arch."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    parser.addOption(help);
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  QStringLiteral("Magnify the window to 100, 150 or 200 percent for this run."),
                                  QStringLiteral("percent"));
    const QCommandLineOption fullScreen(QStringLiteral("fullscreen"), QStringLiteral("Start in full screen."));
    const QCommandLineOption exportFile(
        QStringLiteral("export"),
        QStringLiteral("Write the picture of a construction step to FILE (.png at the --zoom size, or .pdf: "
                       "one A4 landscape page) without showing a window, and exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption step(QStringLiteral("step"),
                                  QStringLiteral("The step that --export shows: initial (default), total, "
                                                 "components or parallelograms."),
                                  QStringLiteral("step"));
    parser.addOptions({zoom, fullScreen, exportFile, step});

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

    const auto refuse = [&result](const QString &line) {
        result.exitCode = 2;
        result.output = line;
        return result;
    };
    Options &options = result.options;
    if (parser.isSet(zoom)) {
        const QString value = parser.value(zoom);
        bool ok = false;
        const int percent = value.toInt(&ok);
        if (!ok || (percent != 100 && percent != 150 && percent != 200))
            return refuse(QStringLiteral("Bad value '%1' for --zoom: use 100, 150 or 200.").arg(value));
        options.zoomPercent = percent;
    }
    options.fullScreen = parser.isSet(fullScreen);
    if (parser.isSet(exportFile)) {
        options.exportFile = parser.value(exportFile);
        const QString name = options.exportFile.toLower();
        if (!name.endsWith(QLatin1String(".png")) && !name.endsWith(QLatin1String(".pdf")))
            return refuse(QStringLiteral("Bad file name '%1' for --export: it must end in .png or .pdf.")
                              .arg(options.exportFile));
    }
    if (parser.isSet(step)) {
        if (!parser.isSet(exportFile))
            return refuse(QStringLiteral("--step needs --export."));
        static const struct {
            const char *name;
            ExportStep step;
        } steps[] = {
            {"initial", ExportStep::Initial},
            {"total", ExportStep::TotalForce},
            {"components", ExportStep::Components},
            {"parallelograms", ExportStep::Parallelograms},
        };
        const QString value = parser.value(step);
        const auto *found = std::find_if(std::begin(steps), std::end(steps),
                                         [&value](const auto &s) { return value == QLatin1String(s.name); });
        if (found == std::end(steps))
            return refuse(QStringLiteral("Bad value '%1' for --step: use initial, total, components or parallelograms.")
                              .arg(value));
        options.exportStep = found->step;
    }
    return result;
}

} // namespace app
