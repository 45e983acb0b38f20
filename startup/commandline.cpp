/*
 * Turns the program's arguments into Options, or into a text and an exit code that end the run,
 * and puts those options onto a scene or a lesson. parseCommandLine cuts off the names after
 * --check, gives the rest to QCommandLineParser and then checks values and combinations, stopping
 * at the first refusal. The order of the checks matters: the weight lists need the number of
 * loads, and the range of the thrust needs the loads and the scales. loadsAndPoleOf serves both
 * the trial fit while parsing and the setting of the scene in applyOptions. languageOfArguments
 * looks for the language by itself, without the parser.
 */
#include "startup/commandline.h"

#include "window/magnifier.h"
#include "statics/fitreason.h"
#include "statics/poleunits.h"
#include "programinfo.h"
#include "statics/translation.h"
#include "output/lessonfile.h"
#include "statics/task.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cmath>
#include <vector>

namespace startup {

namespace {

// In the run's language: the messages of the command line are printed before any
// window exists, but after the language of the run is installed.
constexpr statics::Translation say{"CommandLine"};

QString badValue(const QString &option, const QString &value, const QString &expected)
{
    // The three texts go in with one arg call, which replaces the places in a single pass. With
    // chained calls a value typed as "%2" would itself be replaced by the option's name.
    return say(QT_TRANSLATE_NOOP("CommandLine", "Ungültiger Wert '%1' für --%2: erwartet wird %3.")).arg(value, option, expected);
}

std::optional<int> integerIn(const QString &text, int low, int high)
{
    // Takes whole numbers only as digits: "7.0" fails here, while integerReader accepts it.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// A number with a decimal point (in every language, as the shell gives it), or a
// whole one, within low ... high.
std::optional<double> numberIn(const QString &text, double low, double high)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

// "7, 9 or 11" for the choices {7, 9, 11}.
QString listOfChoices(const std::vector<int> &choices)
{
    QString list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The first choice gets nothing before it, so a single choice stands alone. The last one
        // gets the word, the others a comma: for two choices i = 1 is already the last, and the
        // list has no comma.
        if (i > 0)
            list += i + 1 == choices.size() ? say(QT_TRANSLATE_NOOP("CommandLine", " oder ")) : QStringLiteral(", ");
        list += QString::number(choices[i]);
    }
    return list;
}

// The load counts the scene offers: those it has a setting of its own for.
std::vector<int> loadCounts()
{
    // The counts come out in ascending order. parseCommandLine relies on this when it takes
    // front() and back() as the smallest and the largest, and the list must not be empty there.
    std::vector<int> counts;
    for (int n = 1; n <= statics::kMaxLoads; ++n)
        if (statics::loadSetting(n).count == n)
            counts.push_back(n);
    return counts;
}

std::vector<int> zoomPercents()
{
    return std::vector<int>(std::begin(window::Magnifier::kPercents), std::end(window::Magnifier::kPercents));
}

// "0.5 bis 2.0 in Schritten von 0.1"
QString weightRange()
{
    return say(QT_TRANSLATE_NOOP("CommandLine", "%1 bis %2 in Schritten von 0.1"))
        .arg(statics::tenthsText(statics::limits::minWeight), statics::tenthsText(statics::limits::maxWeight));
}

// "0.0 bis 2.0 in Schritten von 0.1": a load case's weights.
QString caseWeightRange()
{
    return say(QT_TRANSLATE_NOOP("CommandLine", "%1 bis %2 in Schritten von 0.1"))
        .arg(statics::tenthsText(statics::limits::minCaseWeight), statics::tenthsText(statics::limits::maxCaseWeight));
}

QString integerRange(int low, int high)
{
    return say(QT_TRANSLATE_NOOP("CommandLine", "eine ganze Zahl von %1 bis %2")).arg(low).arg(high);
}

// "eine Zahl von 73.2 bis 365.9": with a decimal point, as the command line reads it.
QString numberRange(double low, double high, int decimals = 0)
{
    // QString::number writes a decimal point whatever the language, so a bound shown in the
    // message can be typed back as it stands. `decimals` must be large enough for the bounds: at 0
    // they are shown as whole numbers.
    return say(QT_TRANSLATE_NOOP("CommandLine", "eine Zahl von %1 bis %2"))
        .arg(QString::number(low, 'f', decimals), QString::number(high, 'f', decimals));
}

// Reads the options' values one after the other: the first that is set and
// cannot be read makes the refusal, and nothing after it is read.
class ValueReader {
public:
    // Keeps only a reference: the parser must outlive the reader, and it must have parsed the
    // arguments before the first read.
    explicit ValueReader(const QCommandLineParser &parser)
        : m_parser(parser)
    {
    }

    // `option`'s value into `target` by `read` (text to a value, or none when it
    // is bad); a bad one is refused as "expected `expected`".
    template <typename T, typename Read>
    void read(const QCommandLineOption &option, std::optional<T> &target, Read read, const QString &expected)
    {
        // An option that is not set leaves its target as it was, so an empty target goes on
        // meaning "not given" to the code that uses the options.
        if (m_refusal || !m_parser.isSet(option))
            return;
        const QString text = m_parser.value(option);
        target = read(text);
        // A bad value has emptied the target, which then looks like an option not given. The
        // refusal is what tells the two apart, so the caller must ask for it before relying on the
        // targets.
        if (!target)
            m_refusal = badValue(option.names().constLast(), text, expected);
    }

    // Empty while no bad value has been met. It has to be asked for after the reads it is to
    // cover: parseCommandLine does so once after the loads and once after the last read.
    const std::optional<QString> &refusal() const { return m_refusal; }

private:
    const QCommandLineParser &m_parser;
    // Set at most once, since read does nothing more as soon as it holds a text.
    std::optional<QString> m_refusal;
};

// A whole number within low ... high, also written with a decimal point ("160.0").
auto integerReader(int low, int high)
{
    return [low, high](const QString &text) -> std::optional<int> {
        // The range is checked before the conversion to int below, so the number surely fits one.
        // "160.0" equals its floor and gives 160; "160.5" has the floor 160 and is refused.
        const std::optional<double> value = numberIn(text, low, high);
        if (!value || *value != std::floor(*value))
            return std::nullopt;
        return int(*value);
    };
}

auto numberReader(double low, double high)
{
    // The bounds are copied into the function returned, so it can be used after this call has
    // ended.
    return [low, high](const QString &text) { return numberIn(text, low, high); };
}

// An option whose help names the range of its value: %1 and %2 in `description`.
QCommandLineOption rangeOption(const QString &name, const QString &description, int low, int high, const QString &valueName)
{
    return QCommandLineOption(name, description.arg(low).arg(high), valueName);
}

// An option whose value names a file, shown as DATEI in the help.
QCommandLineOption fileOption(const QString &name, const QString &description)
{
    return QCommandLineOption(name, description, say(QT_TRANSLATE_NOOP("CommandLine", "DATEI")));
}

// The help: the usage line, the description and every option with its text,
// laid out as QCommandLineParser does, but with our own headings, which follow
// the run's language.
QString helpText(const QString &description, const QList<QCommandLineOption> &options)
{
    // The widest a help line may become, in characters, its indentation included.
    constexpr int kWidth = 79;
    QStringList names;
    int column = 0;
    // First pass: the names are put together and the widest is measured, because the descriptions
    // can only be lined up once its width is known.
    for (const QCommandLineOption &option : options) {
        QStringList dashed;
        for (const QString &name : option.names())
            dashed << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        // Gives "-h, --help" for an option with two names; one that takes a value has the value's
        // name added in angle brackets.
        QString text = dashed.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            text += QStringLiteral(" <%1>").arg(option.valueName());
        names << text;
        column = std::max(column, int(text.size()));
    }
    column += 4; // two spaces before the names, two after
    QString help = say(QT_TRANSLATE_NOOP("CommandLine", "Aufruf: %1 [Optionen] [STUNDE.woelbkraft]")).arg(QStringLiteral("woelbkraft"))
                   + QLatin1Char('\n') + description + QStringLiteral("\n\n")
                   + say(QT_TRANSLATE_NOOP("CommandLine", "Optionen:")) + QLatin1Char('\n');
    for (int i = 0; i < options.size(); ++i) {
        // Two spaces and the names padded to column - 2 make exactly `column` characters. If the
        // widest names take 20, column is 24 and the padding goes to 22, which leaves at least two
        // spaces before the description. names[i] belongs to options[i], as the first pass
        // appended them in the same order.
        QString line = QStringLiteral("  ") + names[i].leftJustified(column - 2);
        // The description's words wrapped to the width, continued under its start.
        for (const QString &word : options[i].description().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The length of the last line only, as `line` may already hold several. Without a line
            // break lastIndexOf gives -1, and the sum is the whole size.
            const int lineLength = int(line.size() - line.lastIndexOf(QLatin1Char('\n')) - 1);
            // A line longer than `column` already has a word on it. The first word of a line is
            // therefore put down without a space and without a break, even when it is too long for
            // the width; otherwise it would leave an empty line above it. With 70 characters on
            // the line a word of 8 still fits (70 + 1 + 8 = 79), and one of 9 goes to the next
            // line.
            if (lineLength > column && lineLength + 1 + word.size() > kWidth)
                line += QLatin1Char('\n') + QString(column, QLatin1Char(' '));
            else if (lineLength > column)
                line += QLatin1Char(' ');
            line += word;
        }
        help += line + QLatin1Char('\n');
    }
    return help;
}

// A weight in steps of 0.1 within low ... high tenths, in tenths.
std::optional<int> weightOf(const QString &text, int low = statics::limits::minWeight, int high = statics::limits::maxWeight)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // From here on the weight is counted in whole tenths, so "0.7" becomes 7 and the limits are
    // compared without rounding errors. A value that exactTenths gives no tenths for is refused.
    const std::optional<long> tenths = statics::exactTenths(value);
    if (!tenths || *tenths < low || *tenths > high)
        return std::nullopt;
    // The limits were tested on the long, so narrowing it to int loses nothing.
    return int(*tenths);
}

} // namespace

namespace {

// The options that set the loads or the pole, as a refusal names them.
QStringList loadsAndPoleOptions(const Options &options)
{
    // The names come in the order of this table, not as they were typed. The scales are not among
    // them: --kn-per-load or --span alone does not count as setting the loads or the pole. A new
    // option of this kind has to be added here, or setsLoadsOrPole will not notice it.
    QStringList given;
    for (const auto &[set, name] : {std::pair{bool(options.loads), "--loads"}, std::pair{bool(options.weights), "--weights"},
                                    std::pair{bool(options.poleDistance), "--pole-distance"},
                                    std::pair{bool(options.thrust), "--thrust"},
                                    std::pair{bool(options.poleHeight), "--pole-height"},
                                    std::pair{options.levelSupports, "--level-supports"},
                                    std::pair{options.cable, "--cable"}})
        if (set)
            given << QString::fromLatin1(name);
    return given;
}

bool setsLoadsOrPole(const Options &options)
{
    // Asks the same table that names the options in a refusal, so the two cannot disagree.
    return !loadsAndPoleOptions(options).isEmpty();
}

// The loads and pole that `options` set, over `base` for those they leave unset;
// a thrust at `scales`.
statics::LoadsAndPole loadsAndPoleOf(const Options &options, statics::LoadsAndPole base, const statics::Scales &scales)
{
    // `base` is a copy that is filled step by step. The order counts: the thrust is applied to
    // loads that are already set, and the level supports to the loads and the pole distance
    // together.
    base.count = options.loads.value_or(base.count);
    base.weights = options.weights.value_or(statics::equalWeights());
    base.poleDistance = options.poleDistance.value_or(base.poleDistance);
    // Comes after the line for the pole distance, since the thrust fixes that distance itself. The
    // two options never arrive together from parseCommandLine, which refuses the pair.
    if (options.thrust)
        base = statics::withThrust(base, *options.thrust, scales);
    // The option counts upwards, the scene downwards.
    if (options.poleHeight)
        base.poleHeight = -*options.poleHeight;
    // Works the height out from `base` as it stands now, so the loads and the pole distance must
    // have their final values by this point.
    if (options.levelSupports)
        base.poleHeight = statics::levelSupportsPoleHeight(base);
    // The option can only switch the cable on. Without it the base keeps what it had.
    if (options.cable)
        base.cable = true;
    return base;
}

} // namespace

void applyOptions(const Options &options, scene::Scene &scene)
{
    // The task goes in first, because the steps below read the scene's scales, loads and pole back
    // and build on them.
    if (!options.taskCode.isEmpty()) {
        // Only the code is carried in the options; the task is made from it again here.
        const statics::Task task = statics::taskFromCode(options.taskCode);
        scene.setScales(task.scales);
        scene.setLoadsAndPole(task.loadsAndPole);
    }
    // The scales first: a thrust is read at them.
    if (options.kilonewtonsPerLoad || options.spanMetres) {
        // Starts from the scene's scales, so giving only one of the two options leaves the other
        // scale as it was.
        statics::Scales scales = scene.scales();
        scales.kilonewtonsPerLoad = options.kilonewtonsPerLoad.value_or(scales.kilonewtonsPerLoad);
        scales.spanMetres = options.spanMetres.value_or(scales.spanMetres);
        scene.setScales(scales);
    }
    // Skipped when none of these options was given, so the scene's own loads and pole stay
    // untouched. The scales are read from the scene again because the lines above may just have
    // changed them.
    if (setsLoadsOrPole(options))
        scene.setLoadsAndPole(loadsAndPoleOf(options, scene.loadsAndPole(), scene.scales()));
    // This option and the switches below act only when given. A switch can turn its display on but
    // not off, so what the scene already shows stays.
    if (options.speed)
        scene.setSpeed(*options.speed);
    if (options.showValues)
        scene.setValuesShown(true);
    if (options.showArch)
        scene.setArchShown(true);
    if (options.board)
        scene.setBoard(true);
}

statics::Lesson lessonForRun(const Options &options, statics::Lesson lesson)
{
    // Works on its own copy of the lesson and lays the run's scales, speed and values display over
    // it. The loads, the pole and the step are left alone: parseCommandLine refuses the options
    // for them beside a lesson file.
    lesson.scales.kilonewtonsPerLoad = options.kilonewtonsPerLoad.value_or(lesson.scales.kilonewtonsPerLoad);
    lesson.scales.spanMetres = options.spanMetres.value_or(lesson.scales.spanMetres);
    if (options.speed) {
        // The scene and the lesson have separate types for the speed, so the values are matched by
        // hand. A speed added to one of them needs a case here, or the lesson would silently keep
        // its old one.
        switch (*options.speed) {
        case scene::Speed::Slow:
            lesson.speed = statics::Lesson::Speed::Slow;
            break;
        case scene::Speed::Medium:
            lesson.speed = statics::Lesson::Speed::Medium;
            break;
        case scene::Speed::Fast:
            lesson.speed = statics::Lesson::Speed::Fast;
            break;
        }
    }
    // Can only switch the values on; a lesson stored with them shown keeps them without the
    // option.
    if (options.showValues)
        lesson.valuesShown = true;
    return lesson;
}

std::optional<window::Language> languageOfArguments(const QStringList &arguments)
{
    // "--lang X", "--lang=X", and the single-dash forms that the parser takes too.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        for (const QString &prefix : {QStringLiteral("--lang"), QStringLiteral("-lang")}) {
            // Needs a following argument. A "--lang" at the very end gives no language here, and
            // the parser refuses it later for its missing value.
            if (argument == prefix && i + 1 < arguments.size())
                return window::languageFromCode(arguments[i + 1]);
            // The sign is part of the comparison, so a longer option name that begins the same way
            // is not taken for this one. For "--lang=en" the prefix has 6 characters, and the text
            // from position 7 on is "en".
            if (argument.startsWith(prefix + QLatin1Char('=')))
                return window::languageFromCode(argument.mid(prefix.size() + 1));
        }
    }
    return std::nullopt;
}

ParsedCommandLine parseCommandLine(const QStringList &givenArguments, const statics::Scales &remembered)
{
    ParsedCommandLine result;
    // Every name after --check is a result file, whatever it looks like: the
    // options are those before it.
    QStringList arguments = givenArguments;
    QStringList checkFiles;
    bool check = false;
    // Stops at the first --check; a second one is then an ordinary file name. "woelbkraft --lang
    // en --check a --zoom" leaves the first three for the parser and gives "a" and "--zoom" as
    // files.
    for (qsizetype i = 1; i < givenArguments.size() && !check; ++i) {
        const QString &argument = givenArguments[i];
        if (argument == QLatin1String("--check") || argument == QLatin1String("-check")) {
            check = true;
            arguments = givenArguments.mid(0, i);
            checkFiles = givenArguments.mid(i + 1);
        } else if (argument.startsWith(QLatin1String("--check=")) || argument.startsWith(QLatin1String("-check="))) {
            // The form with "=" brings its first file in the same argument, so that one is put
            // before the names that follow. "--check=a b" gives the files a and b.
            check = true;
            arguments = givenArguments.mid(0, i);
            checkFiles = QStringList{argument.mid(argument.indexOf(QLatin1Char('=')) + 1)} + givenArguments.mid(i + 1);
        }
    }
    QCommandLineParser parser;
    // Makes "-lang" mean the same as "--lang" instead of four options of one letter. This is why
    // the code that reads arguments without the parser looks for the forms with one dash too.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  say(QT_TRANSLATE_NOOP("CommandLine", "Diese Hilfe zeigen und beenden.")));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     say(QT_TRANSLATE_NOOP("CommandLine", "Name und Version des Programms zeigen und beenden.")));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  say(QT_TRANSLATE_NOOP("CommandLine", "Sprache dieses Laufs: de (Deutsch) oder en (Englisch).")),
                                  QStringLiteral("de|en"));
    using namespace statics::limits;
    const QCommandLineOption loads(QStringLiteral("loads"),
                                   say(QT_TRANSLATE_NOOP("CommandLine", "Anzahl der Lasten: %1.")).arg(listOfChoices(loadCounts())),
                                   say(QT_TRANSLATE_NOOP("CommandLine", "Anzahl")));
    const QCommandLineOption weights(
        QStringLiteral("weights"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Gewicht jeder Last, F1 zuerst, durch Kommas getrennt, jedes %1.")).arg(weightRange()),
        QStringLiteral("w1,...,wN"));
    const QCommandLineOption poleDistance = rangeOption(
        QStringLiteral("pole-distance"), say(QT_TRANSLATE_NOOP("CommandLine", "Abstand des Zentralpunkts in Pixeln, %1 bis %2.")),
        minPoleDistance, maxPoleDistance, say(QT_TRANSLATE_NOOP("CommandLine", "Pixel")));
    // The bounds are written with their signs, the upper one with an explicit plus, because the
    // value counts upwards from the middle. loadsAndPoleOf turns the sign for the scene.
    const QCommandLineOption poleHeight(
        QStringLiteral("pole-height"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Höhe des Zentralpunkts über der Mitte in Pixeln, %1 (tiefer) bis %2 (höher)."))
            .arg(-maxPoleHeight)
            .arg(QStringLiteral("+%1").arg(maxPoleHeight)),
        say(QT_TRANSLATE_NOOP("CommandLine", "Pixel")));
    const QCommandLineOption thrust(
        QStringLiteral("thrust"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Horizontalschub H in kN (z. B. 146.5): er legt den Abstand des Zentralpunkts "
                                            "(Pol) fest, bei den Lasten und dem Maßstab dieses Laufs. Nicht mit "
                                            "--pole-distance.")),
        QStringLiteral("kN"));
    const QCommandLineOption levelSupports(
        QStringLiteral("level-supports"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Den Zentralpunkt (Pol) so hoch legen, dass beide Auflager des Bogens auf "
                                            "gleicher Höhe liegen. Nicht mit --pole-height.")));
    const QCommandLineOption cable(
        QStringLiteral("cable"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Statt des Bogens das Seil einer Hängebrücke bauen: der Zentralpunkt (Pol) liegt "
                                            "links der Lastlinie, das Seil hängt unter seiner Schlusslinie.")));
    const QCommandLineOption speed(QStringLiteral("speed"),
                                   say(QT_TRANSLATE_NOOP("CommandLine", "Geschwindigkeit der Bewegungen: slow, medium oder fast.")),
                                   say(QT_TRANSLATE_NOOP("CommandLine", "Tempo")));
    const QCommandLineOption zoom(
        QStringLiteral("zoom"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Das Fenster für diesen Lauf auf %1 Prozent vergrößern.")).arg(listOfChoices(zoomPercents())),
        say(QT_TRANSLATE_NOOP("CommandLine", "Prozent")));
    const QCommandLineOption fullScreen(QStringLiteral("fullscreen"), say(QT_TRANSLATE_NOOP("CommandLine", "Im Vollbild starten.")));
    const QCommandLineOption exportFile = fileOption(
        QStringLiteral("export"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Das Bild eines Konstruktionsschritts ohne Fenster in DATEI schreiben (.png in der "
                                            "Größe von --zoom oder .pdf: eine A4-Seite quer) und beenden.")));
    const QCommandLineOption step(
        QStringLiteral("step"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Der Schritt, den --export zeigt und --values schreibt: initial (Vorgabe), "
                                            "total, components, parallelograms, moved (der fertige Bogen) oder case (der Lastfall "
                                            "von --case-weights darauf); auch der, den --save-lesson speichert.")),
        say(QT_TRANSLATE_NOOP("CommandLine", "Schritt")));
    const QCommandLineOption valuesFile = fileOption(
        QStringLiteral("values"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Die Kräfte und Maße eines Konstruktionsschritts ohne Fenster als CSV in DATEI "
                                            "schreiben (UTF-8, name,value,unit; ein Wert, den der Schritt noch nicht "
                                            "bestimmt, bleibt leer) und beenden.")));
    const QCommandLineOption showValues(QStringLiteral("show-values"),
                                        say(QT_TRANSLATE_NOOP("CommandLine", "Kräfte und Maße für diesen Lauf zeigen.")));
    const QCommandLineOption kilonewtons = rangeOption(
        QStringLiteral("kn-per-load"), say(QT_TRANSLATE_NOOP("CommandLine", "Kraft einer Last des Gewichts 1,0 in kN, %1 bis %2.")),
        minKilonewtonsPerLoad, maxKilonewtonsPerLoad, QStringLiteral("kN"));
    const QCommandLineOption span = rangeOption(
        QStringLiteral("span"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Spannweite von der ersten bis zur letzten Wirkungslinie in m, %1 bis %2.")),
        minSpanMetres, maxSpanMetres, QStringLiteral("m"));
    const QCommandLineOption worksheetFile = fileOption(
        QStringLiteral("worksheet"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Das Arbeitsblatt (die Aufgabe) ohne Fenster als PDF in DATEI schreiben (A4, "
                                            "Einstellungen und Maßstäbe dieses Laufs) und beenden.")));
    const QCommandLineOption solutionFile = fileOption(
        QStringLiteral("solution"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Das Lösungsblatt ohne Fenster als PDF in DATEI schreiben und beenden.")));
    const QCommandLineOption page(
        QStringLiteral("page"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Die Seite von --worksheet und --solution: portrait (A4 hoch, Vorgabe) oder "
                                            "landscape (A4 quer).")),
        say(QT_TRANSLATE_NOOP("CommandLine", "Seite")));
    const QCommandLineOption showArch(QStringLiteral("show-arch"),
                                      say(QT_TRANSLATE_NOOP("CommandLine", "Den fertigen Bogen für diesen Lauf zeigen.")));
    const QCommandLineOption board(QStringLiteral("board"),
                                   say(QT_TRANSLATE_NOOP("CommandLine", "Für diesen Lauf mit Finger oder Stift an der Tafel arbeiten (Extras ▸ Tafel).")));
    const QCommandLineOption saveLessonFile = fileOption(
        QStringLiteral("save-lesson"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Die Stunde ohne Fenster in DATEI schreiben: die Einstellungen dieses Laufs und "
                                            "die Konstruktion bis zu --step; dann beenden.")));
    const QCommandLineOption caseWeights(
        QStringLiteral("case-weights"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Lastfall: die Gewichte neuer Lasten auf dem Bogen, der für --weights gebaut ist, "
                                            "F1 zuerst, durch Kommas getrennt, jedes %1; gezeigt von --step case.")).arg(caseWeightRange()),
        QStringLiteral("w1,...,wN"));
    const QCommandLineOption task(
        QStringLiteral("task"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Die Übung zu CODE (1 bis 12 Buchstaben und Ziffern): sie legt Lasten, Pol, "
                                            "Maßstäbe und Fragen fest, auf jedem Rechner dieselben.")),
        QStringLiteral("CODE"));
    // Shown in the help; read above, before the parser.
    const QCommandLineOption checkOption(
        QStringLiteral("check"),
        say(QT_TRANSLATE_NOOP("CommandLine", "Jede DATEI danach ist eine Abgabe: ihre Ergebnisse neu prüfen und als CSV "
                                            "ausgeben (file,code,construction,H,f,S,h,score), ohne Fenster; Status 1, wenn "
                                            "eine fehlt, beschädigt oder verändert ist.")),
        say(QT_TRANSLATE_NOOP("CommandLine", "DATEI …")));
    // One list for three uses: the parser knows only the options in it, the help prints them in
    // this order, and the refusal beside --check goes through it. An option declared above but
    // left out here would be refused as unknown.
    const QList<QCommandLineOption> all{help, version, lang, loads, weights, poleDistance, poleHeight, thrust, levelSupports, cable, speed, zoom,
                                        fullScreen, exportFile, step, valuesFile, showValues, kilonewtons, span,
                                        worksheetFile, solutionFile, page, board, saveLessonFile, showArch, caseWeights, task, checkOption};
    parser.addOptions(all);

    // Ends parsing with exit code 2 and one message. It returns a copy of the result, in which the
    // options read so far remain, so a caller must look at the exit code before using them.
    auto refuse = [&](const QString &line) {
        result.exitCode = 2;
        result.output = line;
        return result;
    };
    // parse, unlike process, neither prints nor ends the program when something is wrong. It
    // returns false, and the message goes back through the result like the others.
    if (!parser.parse(arguments)) {
        // Qt's own text follows Qt's translation, where one is installed; ours the run's.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "Unbekannte Option '%1'.")).arg(unknown.constFirst()));
        // Reached for errors other than an unknown name, such as an option whose value is missing.
        return refuse(parser.errorText());
    }
    // One lesson file at most.
    if (parser.positionalArguments().size() > 1)
        return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "Unerwartetes Argument '%1'.")).arg(parser.positionalArguments().at(1)));
    // Help comes before the version and before the values are looked at: "--help --zoom 5" shows
    // the help instead of refusing the zoom. An unknown option or a second lesson file has already
    // been refused above.
    if (parser.isSet(help)) {
        result.exitCode = 0;
        result.output = helpText(
            say(QT_TRANSLATE_NOOP("CommandLine", "%1: die grafische Konstruktion eines schubfreien Bogens.\n"
                                              "STUNDE.woelbkraft: eine gespeicherte Stunde, die das Programm öffnet;\n"
                                              "--export, --values, --worksheet und --solution zeigen dann ihren Stand.")).arg(woelbkraft::programName()), all);
        return result;
    }
    if (parser.isSet(version)) {
        result.exitCode = 0;
        result.output = woelbkraft::programName() + QLatin1Char(' ') + woelbkraft::programVersion();
        return result;
    }
    if (parser.isSet(lang)) {
        // Read before the branch for --check, so the language is checked in that kind of run as
        // well. An unknown code comes back empty and is refused.
        result.options.language = window::languageFromCode(parser.value(lang));
        if (!result.options.language) {
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--lang muss de oder en sein, nicht '%1'.")).arg(parser.value(lang)));
        }
    }

    Options &options = result.options;
    // The parser saw only the arguments before --check, so the option itself is never set there
    // and does not trip the loop below.
    if (check) {
        // Only the language goes with it.
        for (const QCommandLineOption &option : all)
            if (option.names().constLast() != QLatin1String("lang") && parser.isSet(option))
                return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--%1 geht nicht zusammen mit --check: jeder Name nach "
                                                                  "--check ist eine Abgabe."))
                                  .arg(option.names().constLast()));
        // A name before --check would be a lesson file, which has no use in this kind of run.
        if (!parser.positionalArguments().isEmpty())
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "Unerwartetes Argument '%1'.")).arg(parser.positionalArguments().constFirst()));
        if (checkFiles.isEmpty())
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--check braucht eine oder mehrere Abgaben.")));
        options.check = true;
        options.checkFiles = checkFiles;
        // Returns before the other settings are read: beyond the language, the options carry only
        // the flag and the file names. Whether those files exist is found out when they are
        // checked.
        return result;
    }
    // The options of `set` given on this command line, as "--loads, --weights".
    const auto givenOf = [&parser](std::initializer_list<const QCommandLineOption *> set) {
        // The names come in the order of `set`, not as typed, and the text is empty when none was
        // given. The callers use that as their test.
        QStringList given;
        for (const QCommandLineOption *option : set)
            if (parser.isSet(*option))
                given << QStringLiteral("--") + option->names().constFirst();
        return given.join(QStringLiteral(", "));
    };
    if (parser.isSet(task)) {
        // Normalised first, so the code is judged and kept in its normal form, not as it was
        // typed.
        const statics::TaskCode code = statics::normalisedTaskCode(parser.value(task));
        if (!code.valid())
            return refuse(QStringLiteral("--task: ") + code.problem);
        // The task sets the loads, the pole and the scales.
        const QString given = givenOf({&loads, &weights, &poleDistance, &poleHeight, &thrust, &levelSupports, &kilonewtons, &span});
        if (!given.isEmpty())
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "%1 geht nicht zusammen mit --task: die Übung legt Lasten, Pol "
                                                              "und Maßstäbe fest."))
                              .arg(given));
        // Both a task and a lesson would set the loads, so the file is refused here, before the
        // part below stores its name.
        if (!parser.positionalArguments().isEmpty())
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--task geht nicht zusammen mit der Stunde '%1': die Übung legt "
                                                              "Lasten, Pol und Maßstäbe fest."))
                              .arg(parser.positionalArguments().constFirst()));
        options.taskCode = code.code;
    }
    if (!parser.positionalArguments().isEmpty()) {
        // Only the name is kept for now. The file is read at the very end, and only for a run
        // without a window.
        options.lessonFile = parser.positionalArguments().constFirst();
        // The lesson sets the loads, the pole and the step reached.
        const QString given = givenOf({&loads, &weights, &poleDistance, &poleHeight, &thrust, &levelSupports, &cable, &step});
        if (!given.isEmpty())
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "%1 geht nicht zusammen mit der Stunde '%2': die Stunde legt "
                                                              "Lasten, Pol und Schritt fest."))
                              .arg(given, options.lessonFile));
    }
    // Both switches are set before the values are read, because loadsAndPoleOf and setsLoadsOrPole
    // look at them further down.
    options.levelSupports = parser.isSet(levelSupports);
    options.cable = parser.isSet(cable);
    // Two ways to set one thing.
    for (const auto &[one, other] : {std::pair{&thrust, &poleDistance}, std::pair{&levelSupports, &poleHeight}})
        if (parser.isSet(*one) && parser.isSet(*other))
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--%1 und --%2 schließen einander aus: bitte nur eine der beiden."))
                              .arg(one->names().constFirst(), other->names().constFirst()));

    ValueReader reader(parser);
    const std::vector<int> counts = loadCounts();
    reader.read(loads, options.loads, [&counts](const QString &text) -> std::optional<int> {
        // The range alone is not enough, as the choices may have gaps. If they were 7, 9 and 11,
        // the number 8 would pass integerIn and be refused by the search below.
        const std::optional<int> count = integerIn(text, counts.front(), counts.back());
        if (!count || std::find(counts.begin(), counts.end(), *count) == counts.end())
            return std::nullopt;
        return count;
    }, listOfChoices(counts));
    // Asked already here because the weight lists need the number of loads. After a bad --loads
    // the count would fall back to the default, and the message would complain about the number of
    // weights instead.
    if (reader.refusal())
        return refuse(*reader.refusal());
    // One weight per load, F1 first, in tenths from `low` to `high`, over `base`
    // beyond the count; else why not, in `refusal`.
    const auto weightList = [&](const QCommandLineOption &option, const QString &countMismatch, statics::LoadWeights base, int low,
                                int high, const QString &range, QString &refusal) -> std::optional<statics::LoadWeights> {
        // Empty parts are kept: "1.0,,1.2" has three values, and the empty one is refused as a bad
        // weight, so the later weights do not slide to the wrong loads.
        const QStringList values = parser.value(option).split(QLatin1Char(','));
        // Without --loads the list must match the default number of loads.
        const int count = options.loads.value_or(statics::LoadsAndPole().count);
        if (values.size() != count) {
            refusal = countMismatch.arg(values.size()).arg(count);
            return std::nullopt;
        }
        // Loads count from 1 and the split values from 0, so load n takes values[n - 1]. The
        // entries of `base` beyond the count keep what the caller passed in.
        for (int n = 1; n <= count; ++n) {
            const std::optional<int> weight = weightOf(values[n - 1], low, high);
            if (!weight) {
                // Names the one value that is wrong rather than the whole list.
                refusal = badValue(option.names().constFirst(), values[n - 1], range);
                return std::nullopt;
            }
            base[n] = *weight;
        }
        return base;
    };
    // Read by hand and not through the reader, since the list can fail in two ways, by its length
    // or by a single weight, and each has its own message.
    if (parser.isSet(weights)) {
        QString refusal;
        options.weights = weightList(weights, say(QT_TRANSLATE_NOOP("CommandLine", "--weights hat %1 Werte, aber es gibt %2 Lasten.")),
                                     statics::equalWeights(), statics::limits::minWeight, statics::limits::maxWeight, weightRange(),
                                     refusal);
        if (!options.weights)
            return refuse(refusal);
    }
    if (parser.isSet(caseWeights)) {
        QString refusal;
        // Checked against the limits of a load case, which differ from those of --weights. The
        // number of values must match the same count of loads, because the case stands on the arch
        // built for them.
        options.caseWeights = weightList(caseWeights,
                                         say(QT_TRANSLATE_NOOP("CommandLine", "--case-weights hat %1 Werte, aber es gibt %2 Lasten.")),
                                         statics::CaseWeights{}, minCaseWeight, maxCaseWeight, caseWeightRange(), refusal);
        if (!options.caseWeights)
            return refuse(refusal);
    }
    reader.read(poleDistance, options.poleDistance, numberReader(minPoleDistance, maxPoleDistance),
                numberRange(minPoleDistance, maxPoleDistance));
    // The range is the same on both sides of the middle. The value is stored as typed, counting
    // upwards.
    reader.read(poleHeight, options.poleHeight, numberReader(-maxPoleHeight, maxPoleHeight),
                numberRange(-maxPoleHeight, maxPoleHeight));
    // This scale and the next have to be read before the thrust, whose limits in kN depend on the
    // scales.
    reader.read(kilonewtons, options.kilonewtonsPerLoad, integerReader(minKilonewtonsPerLoad, maxKilonewtonsPerLoad),
                integerRange(minKilonewtonsPerLoad, maxKilonewtonsPerLoad));
    reader.read(span, options.spanMetres, integerReader(minSpanMetres, maxSpanMetres), integerRange(minSpanMetres, maxSpanMetres));
    // H at the scale of this run (its own, else the remembered one): the range of
    // the pole distances within limits.
    statics::Scales scales = remembered;
    // An option given on this command line wins over the remembered scale. If one of the two was
    // bad, its target is empty and the remembered value stands in, but the refusal is already set
    // and ends the run below.
    scales.kilonewtonsPerLoad = options.kilonewtonsPerLoad.value_or(scales.kilonewtonsPerLoad);
    scales.spanMetres = options.spanMetres.value_or(scales.spanMetres);
    // options.thrust is still empty here, so this gives the loads without a thrust; the range must
    // not depend on the value that it is about to judge.
    const statics::LoadsAndPole loadsOnly = loadsAndPoleOf(options, statics::LoadsAndPole{}, scales);
    const statics::KilonewtonRange thrusts = statics::roundedInwards(statics::thrustRange(loadsOnly, scales));
    // The same two bounds check the value and appear in the message. Other loads or another scale
    // move them, so a thrust accepted in one run can be refused in the next.
    reader.read(thrust, options.thrust, numberReader(thrusts.low, thrusts.high),
                numberRange(thrusts.low, thrusts.high, statics::kilonewtonDecimals));
    // The words must match exactly, in small letters: "Slow" is refused.
    reader.read(speed, options.speed, [](const QString &text) -> std::optional<scene::Speed> {
        if (text == QLatin1String("slow"))
            return scene::Speed::Slow;
        if (text == QLatin1String("medium"))
            return scene::Speed::Medium;
        if (text == QLatin1String("fast"))
            return scene::Speed::Fast;
        return std::nullopt;
    }, say(QT_TRANSLATE_NOOP("CommandLine", "slow, medium oder fast")));
    reader.read(zoom, options.zoomPercent, [](const QString &text) -> std::optional<int> {
        bool ok = false;
        const int percent = text.toInt(&ok);
        // Only the steps the magnifier offers are taken, not every percentage between them. The
        // message lists these same steps.
        if (!ok || !window::Magnifier::isChoice(percent))
            return std::nullopt;
        return percent;
    }, listOfChoices(zoomPercents()));
    // Covers the reads since the loads. Of several bad values only the first one read is reported,
    // whatever their order on the command line.
    if (reader.refusal())
        return refuse(*reader.refusal());

    // The run starts from the default settings.
    if (setsLoadsOrPole(options)) {
        const statics::LoadsAndPole wanted = loadsAndPoleOf(options, statics::LoadsAndPole{}, scales);
        // This height is calculated, so no reader has held it against the limit that --pole-height
        // has. The absolute value serves both directions.
        if (options.levelSupports && std::abs(wanted.poleHeight) > maxPoleHeight)
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--level-supports: bei diesen Lasten läge der Zentralpunkt "
                                                              "(Pol) zu weit von der Mitte; bitte gleichmäßigere Lasten.")));
        // Values that are each within their limits may still not fit together, so the construction
        // is built once as a trial.
        const statics::Fit fit = statics::Construction(wanted).fit();
        // The trouble lies in the combination, so the message names the load and pole options
        // given, not a single one.
        if (!fit.fits)
            return refuse(QStringLiteral("%1: %2").arg(loadsAndPoleOptions(options).join(QStringLiteral(", ")),
                                                       statics::fitReason(fit, wanted, scales)));
    }
    options.fullScreen = parser.isSet(fullScreen);
    if (parser.isSet(exportFile)) {
        options.exportFile = parser.value(exportFile);
        // The small letters serve only the comparison: "Bild.PNG" is accepted and the file keeps
        // its spelling. An empty name has neither ending and is refused as well.
        const QString name = options.exportFile.toLower();
        if (!name.endsWith(QLatin1String(".png")) && !name.endsWith(QLatin1String(".pdf")))
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "Ungültiger Dateiname '%1' für --export: er muss auf .png oder .pdf enden."))
                              .arg(options.exportFile));
    }
    if (parser.isSet(valuesFile)) {
        options.valuesFile = parser.value(valuesFile);
        // The ending is free here, so an empty name has to be caught by itself.
        if (options.valuesFile.isEmpty())
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--values braucht einen Dateinamen.")));
    }
    options.showValues = parser.isSet(showValues);
    options.showArch = parser.isSet(showArch);
    options.board = parser.isSet(board);
    // The second of the pair is a pointer into `options`, so the loop writes each name straight to
    // its own field and both sheets follow one rule. Giving both in one run is allowed.
    for (const auto &[option, file] : {std::pair{&worksheetFile, &options.worksheetFile}, std::pair{&solutionFile, &options.solutionFile}}) {
        if (!parser.isSet(*option))
            continue;
        *file = parser.value(*option);
        if (!file->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "Ungültiger Dateiname '%1' für --%2: er muss auf .pdf enden."))
                              .arg(*file, option->names().constFirst()));
    }
    if (parser.isSet(page)) {
        if (!parser.isSet(worksheetFile) && !parser.isSet(solutionFile))
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--page braucht --worksheet oder --solution.")));
        const QString text = parser.value(page);
        if (text != QLatin1String("portrait") && text != QLatin1String("landscape"))
            return refuse(badValue(QStringLiteral("page"), text, say(QT_TRANSLATE_NOOP("CommandLine", "portrait oder landscape"))));
        // Only two words get this far, so whatever is not landscape is portrait.
        options.landscape = text == QLatin1String("landscape");
    }
    if (parser.isSet(saveLessonFile)) {
        options.saveLessonFile = parser.value(saveLessonFile);
        if (options.saveLessonFile.isEmpty())
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--save-lesson braucht einen Dateinamen.")));
    }
    if (parser.isSet(step)) {
        // The step only chooses what one of these three outputs holds; a worksheet alone is not
        // enough.
        if (!parser.isSet(exportFile) && !parser.isSet(valuesFile) && !parser.isSet(saveLessonFile))
            return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--step braucht --export, --values oder --save-lesson.")));
        // The words are compared exactly, in small letters. A new step needs its line here and its
        // word in the message below, which is written out separately.
        static const struct {
            const char *name;
            ExportStep step;
        } steps[] = {
            {"initial", ExportStep::Initial},
            {"total", ExportStep::TotalForce},
            {"components", ExportStep::Components},
            {"parallelograms", ExportStep::Parallelograms},
            {"moved", ExportStep::Moved},
            {"case", ExportStep::Case},
        };
        const QString text = parser.value(step);
        const auto *found = std::find_if(std::begin(steps), std::end(steps),
                                         [&text](const auto &s) { return text == QLatin1String(s.name); });
        if (found == std::end(steps))
            return refuse(badValue(QStringLiteral("step"), text,
                                   say(QT_TRANSLATE_NOOP("CommandLine", "initial, total, components, parallelograms, moved oder case"))));
        options.exportStep = found->step;
    }
    // A load case stands on the finished arch, and only --step case shows one.
    if (options.exportStep == ExportStep::Case && !options.caseWeights)
        return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--step case braucht --case-weights.")));
    // With the test above this ties the two together: neither is accepted without the other. As
    // --step needs an output file, a load case does too.
    if (options.caseWeights && options.exportStep != ExportStep::Case)
        return refuse(say(QT_TRANSLATE_NOOP("CommandLine", "--case-weights braucht --step case.")));

    // Without a window the lesson is read now, and a bad one ends the run here.
    if (!options.lessonFile.isEmpty() && options.withoutWindow()) {
        // Asked only after the file options are set, since withoutWindow is a question to the
        // options. A run with a window leaves options.lesson empty and keeps just the file's name.
        const output::LessonReading reading = output::readLessonFile(options.lessonFile);
        if (const auto *reason = std::get_if<QString>(&reading))
            return refuse(*reason);
        // The run's scales, speed and values display are laid over the lesson first, so the test
        // below judges the lesson that will be used, not the one stored.
        const statics::Lesson lesson = lessonForRun(options, std::get<statics::Lesson>(reading));
        const QString problem = statics::lessonProblem(lesson);
        if (!problem.isEmpty())
            return refuse(problem);
        options.lesson = lesson;
    }
    // Reached only when nothing was refused and neither help, version nor --check ended the
    // parsing earlier. No exit code has been set on this way.
    return result;
}

} // namespace startup
