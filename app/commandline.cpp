/*
 * Turns the argument list into checked options and later hands them to a scene. parseCommandLine()
 * declares the options, deals with syntax errors, help and version, then checks the values one by
 * one and stops at the first bad one. The helpers at the top convert single values and word the
 * error lines. Loads and pole are checked twice: each value alone, then all together in a trial
 * construction. applyOptions() builds the same combination, but over the settings the scene
 * already has.
 */
#include "app/commandline.h"

#include "app/magnifier.h"
#include "app/programinfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {

// The three texts go in with one arg() call, so a "%2" typed by the user is not taken for a
// placeholder. For zoom and 120 the line reads: Bad value '120' for --zoom: expected 100, 150 or
// 200.
QString badValue(const QString &option, const QString &value, const QString &expected)
{
    return QStringLiteral("Bad value '%1' for --%2: expected %3.").arg(value, option, expected);
}

// Both limits are included. Empty text, a fraction, a number too large for int and one out of
// range all give the same empty result, so the caller words the error.
std::optional<int> integerIn(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// "7, 9 or 11" for the choices {7, 9, 11}.
QString listOfChoices(const std::vector<int> &choices)
{
    QString list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The separator goes before an entry: for {7, 9, 11} a comma before 9 and "or" before the
        // last, 11. A single choice gets none.
        if (i > 0)
            list += i + 1 == choices.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        list += QString::number(choices[i]);
    }
    return list;
}

// The load counts the scene offers: those it has a setting of its own for.
std::vector<int> loadCounts()
{
    std::vector<int> counts;
    // Counting upwards leaves the list sorted, which lets the parser take its first and last
    // entries as the range. It also relies on the list not being empty.
    for (int n = 1; n <= scene::kMaxLoads; ++n)
        if (scene::loadSetting(n).count == n)
            counts.push_back(n);
    return counts;
}

std::vector<int> zoomPercents()
{
    return std::vector<int>(std::begin(Magnifier::kPercents), std::end(Magnifier::kPercents));
}

// Weights are kept as whole tenths, and this is the way back to text: 15 becomes "1.5", and one
// decimal is shown even for a whole number.
QString tenths(int value)
{
    return QString::number(value / 10.0, 'f', 1);
}

// "0.5 to 2.0 in steps of 0.1"
QString weightRange()
{
    return QStringLiteral("%1 to %2 in steps of 0.1").arg(tenths(scene::limits::minWeight), tenths(scene::limits::maxWeight));
}

// A weight in steps of 0.1 within the scene's limits, in tenths.
std::optional<int> weightOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Decimal fractions are rarely exact in binary, so the tenths are compared with their nearest
    // whole number within a small tolerance. "1.2" gives 12 and passes; "1.25" gives 12.5, which
    // rounds to 13, is 0.5 away and is refused.
    const double tenths = value * 10;
    const long rounded = std::lround(tenths);
    if (std::abs(tenths - double(rounded)) > 1e-6 || rounded < scene::limits::minWeight || rounded > scene::limits::maxWeight)
        return std::nullopt;
    return int(rounded);
}

} // namespace

namespace {

// Speed is left out because it is not part of LoadsAndPole and needs no check against the
// construction.
bool setsLoadsOrPole(const Options &options)
{
    return options.loads || options.weights || options.poleDistance || options.poleHeight;
}

// The loads and pole that `options` set, over `base` for those they leave unset.
scene::LoadsAndPole loadsAndPoleOf(const Options &options, scene::LoadsAndPole base)
{
    base.count = options.loads.value_or(base.count);
    base.weights = options.weights.value_or(scene::equalWeights());
    base.poleDistance = options.poleDistance.value_or(base.poleDistance);
    base.poleHeight = options.poleHeight.value_or(base.poleHeight);
    return base;
}

} // namespace

void applyOptions(const Options &options, scene::Scene &scene)
{
    // Count, weights and pole go to the scene in one call, so it is not given a half-changed
    // combination. With none of the four set, the scene's own values stay untouched.
    if (setsLoadsOrPole(options))
        scene.setLoadsAndPole(loadsAndPoleOf(options, scene.loadsAndPole()));
    if (options.speed)
        scene.setSpeed(*options.speed);
}

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    ParsedCommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(programName() + QStringLiteral(": the graphical construction of a shear-free arch."));
    // Makes "-lang en" mean the same as "--lang en", where the default mode would read a row of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    parser.addOption(help);
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's name and version and exit."));
    parser.addOption(version);
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Language of this run: de (German) or en (English)."),
                                  QStringLiteral("de|en"));
    parser.addOption(lang);
    using namespace scene::limits;
    // The choices and ranges in the help come from the same helpers and limits that check the
    // values below, so a changed limit shows in both.
    const QCommandLineOption loads(QStringLiteral("loads"), QStringLiteral("Number of loads: %1.").arg(listOfChoices(loadCounts())),
                                   QStringLiteral("count"));
    const QCommandLineOption weights(QStringLiteral("weights"),
                                     QStringLiteral("Weight of every load, F1 first, comma-separated, each %1.").arg(weightRange()),
                                     QStringLiteral("w1,...,wN"));
    const QCommandLineOption poleDistance(
        QStringLiteral("pole-distance"), QStringLiteral("Pole distance in pixels, %1 to %2.").arg(minPoleDistance).arg(maxPoleDistance),
        QStringLiteral("pixels"));
    const QCommandLineOption poleHeight(
        QStringLiteral("pole-height"),
        QStringLiteral("Pole height in pixels from the middle, %1 (higher) to %2 (lower).").arg(-maxPoleHeight).arg(maxPoleHeight),
        QStringLiteral("pixels"));
    const QCommandLineOption speed(QStringLiteral("speed"), QStringLiteral("Speed of the moves: slow, medium or fast."),
                                   QStringLiteral("speed"));
    parser.addOptions({loads, weights, poleDistance, poleHeight, speed});
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  QStringLiteral("Magnify the window to %1 percent for this run.").arg(listOfChoices(zoomPercents())),
                                  QStringLiteral("percent"));
    const QCommandLineOption fullScreen(QStringLiteral("fullscreen"), QStringLiteral("Start in full screen."));
    const QCommandLineOption exportFile(
        QStringLiteral("export"),
        QStringLiteral("Write the picture of a construction step to FILE (.png at the --zoom size, or .pdf: "
                       "one A4 landscape page) without showing a window, and exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption step(QStringLiteral("step"),
                                  QStringLiteral("The step that --export shows: initial (default), total, "
                                                 "components, parallelograms or moved (the finished arch)."),
                                  QStringLiteral("step"));
    parser.addOptions({zoom, fullScreen, exportFile, step});

    // parse() only reports a failure, whereas process() would print and end the program itself.
    // The caller needs the result back, since it reads the arguments again in the run's language
    // before printing.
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
    // Comes before the value checks, so "--help --zoom 5" still shows the help. An unknown option
    // or a stray argument has already been reported by then.
    if (parser.isSet(help)) {
        result.exitCode = 0;
        // Without an application object Qt puts this placeholder where the program's name belongs,
        // and the caller's first parse runs without one.
        result.output = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("woelbkraft"));
        return result;
    }
    if (parser.isSet(version)) {
        result.exitCode = 0;
        result.output = programName() + QLatin1Char(' ') + programVersion();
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

    // Returns a copy of the result with the error filled in, so a check can end with "return
    // refuse(...)". Options accepted earlier stay in it, which is why a caller has to look at
    // exitCode first.
    auto refuse = [&](const QString &line) {
        result.exitCode = 2;
        result.output = line;
        return result;
    };
    Options &options = result.options;
    if (parser.isSet(loads)) {
        const QString text = parser.value(loads);
        const std::vector<int> counts = loadCounts();
        // The range check alone is not enough: with 7, 9 and 11 on offer, 8 lies between the ends
        // and is turned away by the search in the list.
        options.loads = integerIn(text, counts.front(), counts.back());
        if (!options.loads || std::find(counts.begin(), counts.end(), *options.loads) == counts.end())
            return refuse(badValue(QStringLiteral("loads"), text, listOfChoices(counts)));
    }
    if (parser.isSet(weights)) {
        const QString text = parser.value(weights);
        const QStringList values = text.split(QLatin1Char(','));
        // --loads has been read above, so the count is known whatever order the user typed the
        // options in. Without it the default count applies.
        const int count = options.loads.value_or(scene::LoadsAndPole().count);
        if (values.size() != count)
            return refuse(QStringLiteral("--weights has %1 values, but there are %2 loads.").arg(values.size()).arg(count));
        // The weights are indexed from 1 and the typed values from 0, so the first value becomes
        // w[1]. Entries above the count keep what equalWeights() put there.
        scene::LoadWeights w = scene::equalWeights();
        for (int n = 1; n <= count; ++n) {
            const std::optional<int> weight = weightOf(values[n - 1]);
            if (!weight)
                return refuse(badValue(QStringLiteral("weights"), values[n - 1], weightRange()));
            w[n] = *weight;
        }
        options.weights = w;
    }
    if (parser.isSet(poleDistance)) {
        const QString text = parser.value(poleDistance);
        options.poleDistance = integerIn(text, scene::limits::minPoleDistance, scene::limits::maxPoleDistance);
        if (!options.poleDistance)
            return refuse(badValue(QStringLiteral("pole-distance"), text,
                                   QStringLiteral("an integer from %1 to %2").arg(minPoleDistance).arg(maxPoleDistance)));
    }
    if (parser.isSet(poleHeight)) {
        const QString text = parser.value(poleHeight);
        options.poleHeight = integerIn(text, -scene::limits::maxPoleHeight, scene::limits::maxPoleHeight);
        if (!options.poleHeight)
            return refuse(badValue(QStringLiteral("pole-height"), text,
                                   QStringLiteral("an integer from %1 to %2").arg(-maxPoleHeight).arg(maxPoleHeight)));
    }
    // The run starts from the default settings.
    if (setsLoadsOrPole(options)) {
        // Values that are each in range may still not fit together, so this waits until all four
        // options are read. Unset ones take their defaults, as no scene is involved yet.
        const scene::Fit fit = scene::Construction(loadsAndPoleOf(options, scene::LoadsAndPole{})).fit();
        if (!fit.fits)
            return refuse(QCoreApplication::translate("CommandLine", "--loads, --weights, --pole-distance und --pole-height: %1")
                              .arg(fit.reason()));
    }
    if (parser.isSet(speed)) {
        const QString text = parser.value(speed);
        // The words are matched exactly, so "Slow" with a capital is refused.
        if (text == QLatin1String("slow"))
            options.speed = scene::Speed::Slow;
        else if (text == QLatin1String("medium"))
            options.speed = scene::Speed::Medium;
        else if (text == QLatin1String("fast"))
            options.speed = scene::Speed::Fast;
        else
            return refuse(badValue(QStringLiteral("speed"), text, QStringLiteral("slow, medium or fast")));
    }
    if (parser.isSet(zoom)) {
        const QString text = parser.value(zoom);
        bool ok = false;
        const int percent = text.toInt(&ok);
        if (!ok || !Magnifier::isChoice(percent))
            return refuse(badValue(QStringLiteral("zoom"), text, listOfChoices(zoomPercents())));
        options.zoomPercent = percent;
    }
    options.fullScreen = parser.isSet(fullScreen);
    if (parser.isSet(exportFile)) {
        options.exportFile = parser.value(exportFile);
        // The lower-case copy serves only the comparison: "Arch.PDF" is accepted and keeps its
        // spelling. An empty name fails too, which matters because the caller takes an empty
        // exportFile to mean that no picture is wanted.
        const QString name = options.exportFile.toLower();
        if (!name.endsWith(QLatin1String(".png")) && !name.endsWith(QLatin1String(".pdf")))
            return refuse(QStringLiteral("Bad file name '%1' for --export: it must end in .png or .pdf.")
                              .arg(options.exportFile));
    }
    if (parser.isSet(step)) {
        if (!parser.isSet(exportFile))
            return refuse(QStringLiteral("--step needs --export."));
        // A new step needs its word here and also in the help text and the error line, which spell
        // the list out by hand.
        static const struct {
            const char *name;
            ExportStep step;
        } steps[] = {
            {"initial", ExportStep::Initial},
            {"total", ExportStep::TotalForce},
            {"components", ExportStep::Components},
            {"parallelograms", ExportStep::Parallelograms},
            {"moved", ExportStep::Moved},
        };
        const QString text = parser.value(step);
        const auto *found = std::find_if(std::begin(steps), std::end(steps),
                                         [&text](const auto &s) { return text == QLatin1String(s.name); });
        if (found == std::end(steps))
            return refuse(badValue(QStringLiteral("step"), text,
                                   QStringLiteral("initial, total, components, parallelograms or moved")));
        options.exportStep = found->step;
    }
    // exitCode is still unset here, which tells the caller to go on and start.
    return result;
}

} // namespace app
