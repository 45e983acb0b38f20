// The command line: --help, the settings, language, magnification and full
// screen for one run, the picture export, and what is refused (with status 2 and
// one line that names the problem) before any window exists.

#include "startup/commandline.h"
#include "output/lessonfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Passes argument lists to startup::parseCommandLine and checks the result: either an empty exit
// code with the options filled in, or status 0 or 2 with the text to print. A slot ending in _data
// builds a table, and Qt Test runs the slot of the same name once per row, which fetches its
// columns by name. The tests share one piece of state, the installed language, and many expected
// texts are German, so German is set before the first test and again after each row. Values are
// refused in two stages: first each option's own range, then whether loads and pole together give
// an arch that fits the drawing area.
class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void noOptionsStartsAsUsual();
    void helpListsOptions();
    void versionNamesTheProgram();
    void languageForOneRun_data();
    void languageForOneRun();
    void settingsForOneRun_data();
    void settingsForOneRun();
    void accepted_data();
    void accepted();
    void caseWeights_data();
    void caseWeights();
    void refused_data();
    void refused();
    void inTheRunsLanguage_data();
    void inTheRunsLanguage();
    void languageOfArguments_data();
    void languageOfArguments();
    void cleanup();
    void lessonFile_data();
    void lessonFile();
    void archMustFit_data();
    void archMustFit();
    void thrustAtTheRememberedScale_data();
    void thrustAtTheRememberedScale();
    void thrustAndLevelSupports_data();
    void thrustAndLevelSupports();
};

// Runs once before the first test. Without it the German texts expected in refused,
// helpListsOptions and archMustFit would depend on the language the process happens to start with.
void TestCommandLine::initTestCase()
{
    window::applyLanguage(window::Language::German);
}

// Qt Test calls this after each test function and after each data row, even a failed one.
// inTheRunsLanguage switches to English for half its purpose, and the German comparisons in the
// tests that follow would fail if that language stayed installed.
void TestCommandLine::cleanup()
{
    window::applyLanguage(window::Language::German);
}

// The language column is applied by the test itself and not through --lang, so these rows check
// only which translation the texts are drawn from. The expected pieces are substrings, so wording
// around them may change without breaking a row.
void TestCommandLine::inTheRunsLanguage_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines"); // each must be in the output
    const window::Language de = window::Language::German;
    const window::Language en = window::Language::English;
    QTest::newRow("help, Deutsch") << de << QStringList{"--help"} << 0
                                   << QStringList{"Aufruf: woelbkraft [Optionen] [STUNDE.woelbkraft]\n", "\nOptionen:\n",
                                                  "Höhe des Zentralpunkts", "(tiefer) bis +100 (höher).",
                                                  "--pole-height <Pixel>", "Wölbkraft: die grafische Konstruktion"};
    QTest::newRow("help, English") << en << QStringList{"--help"} << 0
                                   << QStringList{"Usage: woelbkraft [options] [LESSON.woelbkraft]\n", "\nOptions:\n",
                                                  "Height of the pole", "(lower) to +100 (higher).",
                                                  "--pole-height <pixels>", "Wölbkraft: the graphical construction"};
    // The option and value are the same in the German and the English row; only the sentence
    // around them is translated. Option names and the quoted value stay as typed.
    QTest::newRow("bad loads, Deutsch") << de << QStringList{"--loads", "8"} << 2
                                        << QStringList{"Ungültiger Wert '8' für --loads: erwartet wird 7, 9 oder 11."};
    QTest::newRow("bad loads, English") << en << QStringList{"--loads", "8"} << 2
                                        << QStringList{"Bad value '8' for --loads: expected 7, 9 or 11."};
    // The weight 3 is above the upper limit of 2.0. The limits keep a decimal point in the German
    // sentence too, because that is how the value has to be typed.
    QTest::newRow("bad weight, Deutsch") << de << QStringList{"--weights", "1,1,1,3,1,1,1"} << 2
                                         << QStringList{"erwartet wird 0.5 bis 2.0 in Schritten von 0.1."};
    QTest::newRow("bad weight, English") << en << QStringList{"--weights", "1,1,1,3,1,1,1"} << 2
                                         << QStringList{"expected 0.5 to 2.0 in steps of 0.1."};
    QTest::newRow("unknown option, Deutsch") << de << QStringList{"--bogus"} << 2 << QStringList{"Unbekannte Option 'bogus'."};
    QTest::newRow("unknown option, English") << en << QStringList{"--bogus"} << 2 << QStringList{"Unknown option 'bogus'."};
    QTest::newRow("step alone, Deutsch") << de << QStringList{"--step", "total"} << 2 << QStringList{"--step braucht --export, --values oder --save-lesson."};
    QTest::newRow("step alone, English") << en << QStringList{"--step", "total"} << 2 << QStringList{"--step needs --export, --values or --save-lesson."};
    QTest::newRow("pole height, English") << en << QStringList{"--pole-height", "120"} << 2
                                          << QStringList{"Bad value '120' for --pole-height: expected a number from -100 to 100."};
    QTest::newRow("thrust and pole distance, Deutsch")
        << de << QStringList{"--thrust", "146.5", "--pole-distance", "60"} << 2
        << QStringList{"--thrust und --pole-distance schließen einander aus: bitte nur eine der beiden."};
    // The options come in the reverse order of the German row and in the form with an equals sign,
    // yet the message still names --thrust first. The order in the sentence is fixed and does not
    // follow the arguments.
    QTest::newRow("thrust and pole distance, English")
        << en << QStringList{"--pole-distance=60", "--thrust=146.5"} << 2
        << QStringList{"--thrust and --pole-distance exclude each other: please give only one of them."};
    QTest::newRow("level supports and pole height, Deutsch")
        << de << QStringList{"--level-supports", "--pole-height", "10"} << 2
        << QStringList{"--level-supports und --pole-height schließen einander aus: bitte nur eine der beiden."};
    // A height of 0 still conflicts with --level-supports: what counts is that the option was
    // given, not that its value differs from a default.
    QTest::newRow("level supports and pole height, English")
        << en << QStringList{"--pole-height", "0", "--level-supports"} << 2
        << QStringList{"--level-supports and --pole-height exclude each other: please give only one of them."};
    // The scale follows the thrust on the command line, yet the range is worked out with it, so
    // the check has to wait until the arguments are read. With 7 loads of 200 kN on 287 pixels, 30
    // × 1400 / 287 = 146.34 and 127 × 1400 / 287 = 619.51, written as 146.4 and 619.5.
    QTest::newRow("thrust out of range, English")
        << en << QStringList{"--thrust", "1000", "--kn-per-load", "200"} << 2
        << QStringList{"Bad value '1000' for --thrust: expected a number from 146.4 to 619.5."};
    QTest::newRow("lesson and loads, Deutsch")
        << de << QStringList{"stunde.woelbkraft", "--loads", "9"} << 2
        << QStringList{"--loads geht nicht zusammen mit der Stunde 'stunde.woelbkraft': die Stunde legt Lasten, Pol und Schritt fest."};
    // One message collects the conflicting options in a fixed order: --step was typed first but is
    // named last. --export is left out of the list because it may stand beside a lesson.
    QTest::newRow("lesson, step and pole, English")
        << en << QStringList{"--export", "a.png", "--step", "moved", "--pole-height", "10", "stunde.woelbkraft"} << 2
        << QStringList{"--pole-height, --step cannot go with the lesson 'stunde.woelbkraft': the lesson sets the loads, the pole and the step."};
    // The name is relative, so the row relies on no such file lying in the working directory. Only
    // the file name is checked here, not the wording around it.
    QTest::newRow("missing lesson without window, English")
        << en << QStringList{"--export", "a.png", "nowhere.woelbkraft"} << 2 << QStringList{"nowhere.woelbkraft"};
    QTest::newRow("lesson help, English") << en << QStringList{"--help"} << 0
                                          << QStringList{"--save-lesson <FILE>", "LESSON.woelbkraft: a saved lesson"};
    QTest::newRow("thrust help, Deutsch") << de << QStringList{"--help"} << 0
                                          << QStringList{"--thrust <kN>", "Horizontalschub H in kN", "--level-supports",
                                                         "Den Zentralpunkt (Pol) so hoch"};
    QTest::newRow("thrust help, English") << en << QStringList{"--help"} << 0
                                          << QStringList{"--thrust <kN>", "Horizontal thrust H in kN", "--level-supports",
                                                         "Place the pole at"};
}

// The help and the refusals speak the language whose translation is installed.
void TestCommandLine::inTheRunsLanguage()
{
    QFETCH(window::Language, language);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    // Has to come before parsing: the parser returns finished text, so a language installed
    // afterwards would not change parsed.output.
    window::applyLanguage(language);
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments);
    QCOMPARE(parsed.exitCode, std::optional<int>(status));
    for (const QString &line : lines)
        QVERIFY2(parsed.output.contains(line), qPrintable(parsed.output));
    // Within 79 columns, as a terminal shows it.
    for (const QString &line : parsed.output.split(QLatin1Char('\n')))
        QVERIFY2(status != 0 || line.size() <= 79, qPrintable(line));
}

// The run starts from the scales that "Lasten und Pol …" remembered; --thrust is
// checked at them unless --kn-per-load gives another. 7 equal loads on 287
// pixels, pole distances 30 … 150: H from 30/287 to 150/287 of the loads' sum.
void TestCommandLine::thrustAtTheRememberedScale_data()
{
    // The columns are the scale the program remembered, the arguments and whether they pass. The
    // same thrust appears at both scales, so a row can only come out right if the scale in force
    // is the one used for the limits.
    QTest::addColumn<int>("rememberedKilonewtons");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    // Each accepted one fits: pole distance 53.3 and 123.0.
    QTest::newRow("130 kN at 100 kN a load") << 100 << QStringList{"--thrust", "130"} << true;
    // 130 × 287 / 1400 gives a pole distance of 26.7 pixels, below the least of 30. At 100 kN a
    // load the same thrust needs 53.3 pixels and passes.
    QTest::newRow("130 kN at a remembered 200 kN") << 200 << QStringList{"--thrust", "130"} << false; // from 146.4
    QTest::newRow("600 kN at a remembered 200 kN") << 200 << QStringList{"--thrust", "600"} << true; // up to 619.5
    // 600 × 287 / 700 would need a pole distance of 246 pixels, far beyond 127.
    QTest::newRow("600 kN at 100 kN a load") << 100 << QStringList{"--thrust", "600"} << false;     // up to 309.7
    QTest::newRow("--kn-per-load before the remembered")
        << 200 << QStringList{"--thrust", "130", "--kn-per-load", "100"} << true;
}

// Hands the remembered scales to the parser as its second argument, which the other tests leave at
// its default. Only the kilonewtons per load are changed; the rest of the scales keep their
// defaults.
void TestCommandLine::thrustAtTheRememberedScale()
{
    QFETCH(int, rememberedKilonewtons);
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    statics::Scales remembered;
    remembered.kilonewtonsPerLoad = rememberedKilonewtons;
    const startup::ParsedCommandLine parsed
        = startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments, remembered);
    // Compares whether an exit code is present, not its value: an empty one means the run goes on.
    // The refusal's status is checked separately below.
    QCOMPARE(!parsed.exitCode, accepted);
    if (!accepted) {
        QCOMPARE(parsed.exitCode, std::optional<int>(2));
        QVERIFY2(parsed.output.contains(QStringLiteral("--thrust")), qPrintable(parsed.output));
    }
}

// The language is looked up leniently, apart from the full parse: an unknown or missing value
// yields no language and no error. That way a language can be chosen before any message has to be
// written.
void TestCommandLine::languageOfArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("language"); // -1: none
    QTest::newRow("none") << QStringList{"--help"} << -1;
    QTest::newRow("--lang en") << QStringList{"--lang", "en", "--help"} << int(window::Language::English);
    // The load count 8 is refused by the full parse, but the language after it is still found, so
    // the refusal can be given in German.
    QTest::newRow("--lang=de") << QStringList{"--loads", "8", "--lang=de"} << int(window::Language::German);
    QTest::newRow("-lang en") << QStringList{"-lang", "en"} << int(window::Language::English);
    QTest::newRow("--lang fr") << QStringList{"--lang", "fr"} << -1;
    // --lang is the last argument, so there is no element after it to read; the lookup has to
    // check for that before taking the next one.
    QTest::newRow("--lang last, no value") << QStringList{"--help", "--lang"} << -1;
}

// Maps a missing language to -1, so that an empty result and a found enum value can share one int
// column.
void TestCommandLine::languageOfArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, language);
    const std::optional<window::Language> found = startup::languageOfArguments(QStringList{QStringLiteral("woelbkraft")} + arguments);
    QCOMPARE(found ? int(*found) : -1, language);
}

void TestCommandLine::noOptionsStartsAsUsual()
{
    const startup::ParsedCommandLine parsed = startup::parseCommandLine({QStringLiteral("woelbkraft")});
    // An empty exit code means the program goes on to start. It is not the same as status 0, which
    // --help and --version return to end the run.
    QVERIFY(!parsed.exitCode);
    QVERIFY(parsed.output.isEmpty());
    QVERIFY(!parsed.options.language);
    const startup::Options &o = parsed.options;
    // The settings are optionals and stay empty when not given, so that later code can tell a
    // value meant for this run from none at all. Filling in defaults here would lose that
    // difference.
    QVERIFY(!o.loads && !o.weights && !o.poleDistance && !o.poleHeight && !o.speed);
    QVERIFY(!o.thrust && !o.levelSupports);
    QCOMPARE(o.zoomPercent, std::optional<int>());
    QVERIFY(!o.fullScreen);
    QVERIFY(o.exportFile.isEmpty());
}

// Unset options are written as values that a valid option cannot have. The pole height uses 1000
// and not 0, because 0 is a valid height and the range ends at ±100; the speed uses -1, because
// the enum may start at 0.
void TestCommandLine::settingsForOneRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("loads");        // 0: unset
    QTest::addColumn<QList<int>>("weights"); // tenths, F1 first; empty: unset
    QTest::addColumn<double>("poleDistance"); // 0: unset
    QTest::addColumn<double>("poleHeight");   // 1000: unset
    QTest::addColumn<int>("speed");        // -1: unset, else scene::Speed

    QTest::newRow("loads") << QStringList{"--loads", "11"} << 11 << QList<int>{} << 0.0 << 1000.0 << -1;
    // No --loads is given, so seven weights must match the default count, while the loads option
    // itself stays unset. The forms 1 and 1.0 both become 10 tenths, and 0.5 and 2.0 are the two
    // limits, both included.
    QTest::newRow("weights for 7") << QStringList{"--weights", "1.6,1.2,1,1.0,0.5,2,2.0"} << 0
                                   << QList<int>{16, 12, 10, 10, 5, 20, 20} << 0.0 << 1000.0 << -1;
    // The weights come before the load count they depend on. Nine weights would be too many for
    // the default of 7, so the count has to be checked after the whole line is read.
    QTest::newRow("weights for 9, loads after") << QStringList{"--weights=1,1,1,1,1,1,1,1,0.9", "--loads=9"} << 9
                                                << QList<int>{10, 10, 10, 10, 10, 10, 10, 10, 9} << 0.0 << 1000.0 << -1;
    // The pole's farthest places whose arch stands above the deck and inside the area.
    QTest::newRow("smallest pole distance that fits") << QStringList{"--pole-distance", "48"} << 0 << QList<int>{} << 48.0 << 1000.0 << -1;
    // The negative value stands as an argument of its own and must be taken as the height, not as
    // another option beginning with a dash. At this height only the pole distance 127 fits, as the
    // row "pole 30, highest" in archMustFit shows.
    QTest::newRow("highest pole that fits") << QStringList{"--pole-distance", "127", "--pole-height", "-81"} << 0 << QList<int>{} << 127.0 << -81.0 << -1;
    QTest::newRow("lowest pole that fits") << QStringList{"--pole-distance", "127", "--pole-height", "81"} << 0 << QList<int>{} << 127.0 << 81.0 << -1;
    // Pole values may have decimals and are kept unrounded: 72.5 and -12.25 come back as given.
    // The equals sign ties the negative number to its option.
    QTest::newRow("pole with decimal points") << QStringList{"--pole-distance", "72.5", "--pole-height=-12.25"} << 0 << QList<int>{}
                                              << 72.5 << -12.25 << -1;
    QTest::newRow("pole's farthest with decimals") << QStringList{"--pole-distance", "127.0", "--pole-height", "81.00"} << 0
                                                   << QList<int>{} << 127.0 << 81.0 << -1;
    QTest::newRow("slow") << QStringList{"--speed", "slow"} << 0 << QList<int>{} << 0.0 << 1000.0 << int(scene::Speed::Slow);
    QTest::newRow("fast") << QStringList{"--speed", "fast"} << 0 << QList<int>{} << 0.0 << 1000.0 << int(scene::Speed::Fast);
}

void TestCommandLine::settingsForOneRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, loads);
    QFETCH(QList<int>, weights);
    QFETCH(double, poleDistance);
    QFETCH(double, poleHeight);
    QFETCH(int, speed);
    arguments.prepend(QStringLiteral("woelbkraft"));
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(arguments);
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    const startup::Options &o = parsed.options;
    QCOMPARE(o.loads.value_or(0), loads);
    QCOMPARE(bool(o.weights), !weights.isEmpty());
    if (o.weights) {
        // The weights start at index 1 so that the index is the load's number; element 0 is
        // skipped. For seven loads the elements 1 to 7 are compared with the row, and the rest are
        // checked below.
        QCOMPARE(QList<int>(o.weights->begin() + 1, o.weights->begin() + 1 + weights.size()), weights);
        // Loads beyond the count weigh 1.0.
        QVERIFY(std::all_of(o.weights->begin() + 1 + weights.size(), o.weights->end(), [](int w) { return w == 10; }));
    }
    QCOMPARE(o.poleDistance.value_or(0), poleDistance);
    QCOMPARE(o.poleHeight.value_or(1000), poleHeight);
    // None of the rows gives these two options, and a pole distance or height must not set them on
    // the side: together the pairs are refused as contradictory.
    QVERIFY(!o.thrust && !o.levelSupports);
    QCOMPARE(o.speed ? int(*o.speed) : -1, speed);
}

void TestCommandLine::languageForOneRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<window::Language>("language");
    QTest::newRow("de") << QStringList{QStringLiteral("--lang"), QStringLiteral("de")} << window::Language::German;
    QTest::newRow("en") << QStringList{QStringLiteral("--lang"), QStringLiteral("en")} << window::Language::English;
    QTest::newRow("en with =") << QStringList{QStringLiteral("--lang=en")} << window::Language::English;
    QTest::newRow("single dash") << QStringList{QStringLiteral("-lang"), QStringLiteral("en")} << window::Language::English;
    // A repeated option is not an error; the later value replaces the earlier one.
    QTest::newRow("last one counts") << QStringList{QStringLiteral("--lang=en"), QStringLiteral("--lang=de")}
                                     << window::Language::German;
}

void TestCommandLine::languageForOneRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(window::Language, language);
    arguments.prepend(QStringLiteral("woelbkraft"));
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(arguments);
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    QCOMPARE(parsed.options.language, std::optional<window::Language>(language));
}
// A zoom of 0 stands for an option not given. The expected step is Initial in the rows without
// --step, with or without an export.
void TestCommandLine::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("zoom"); // 0: not given
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("exportFile");
    QTest::addColumn<int>("step"); // startup::ExportStep
    const int initial = int(startup::ExportStep::Initial);
    QTest::newRow("zoom 150") << QStringList{"--zoom", "150"} << 150 << false << QString() << initial;
    QTest::newRow("zoom=200, full screen") << QStringList{"--zoom=200", "--fullscreen"} << 200 << true << QString() << initial;
    // 100 given explicitly is stored as 100 and not treated as if the option were absent, so a run
    // can ask for normal size.
    QTest::newRow("zoom 100") << QStringList{"--zoom", "100"} << 100 << false << QString() << initial;
    QTest::newRow("export") << QStringList{"--export", "a.png"} << 0 << false << "a.png" << initial;
    // The ending is recognised in capitals too, and the file name keeps its spelling. Language and
    // speed words, by contrast, are refused in capitals.
    QTest::newRow("export PDF, components") << QStringList{"--export", "Blatt.PDF", "--step", "components"} << 0 << false
                                            << "Blatt.PDF" << int(startup::ExportStep::Components);
    // --step may come before the --export it depends on, so whether it has one is decided only
    // after the whole line is read.
    QTest::newRow("step first, total") << QStringList{"--step", "total", "--export", "b.png", "--zoom", "200"} << 200
                                       << false << "b.png" << int(startup::ExportStep::TotalForce);
    QTest::newRow("parallelograms") << QStringList{"--export", "c.pdf", "--step", "parallelograms"} << 0 << false
                                    << "c.pdf" << int(startup::ExportStep::Parallelograms);
    QTest::newRow("initial") << QStringList{"--export", "d.png", "--step", "initial"} << 0 << false << "d.png" << initial;
    QTest::newRow("the finished arch") << QStringList{"--export", "e.png", "--step", "moved"} << 0 << false << "e.png"
                                       << int(startup::ExportStep::Moved);
    // --step case needs its weights beside it. A case weight may be 0, an unloaded point, whereas
    // --weights starts at 0.5.
    QTest::newRow("a load case") << QStringList{"--export", "f.png", "--step", "case", "--case-weights", "0,0,1,1,1,1,1"}
                                 << 0 << false << "f.png" << int(startup::ExportStep::Case);
}

void TestCommandLine::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, zoom);
    QFETCH(bool, fullScreen);
    QFETCH(QString, exportFile);
    QFETCH(int, step);
    arguments.prepend(QStringLiteral("woelbkraft"));
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(arguments);
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    // Turns the table's 0 back into an empty optional, so the comparison also fails if the parser
    // stores a zoom that was never given.
    QCOMPARE(parsed.options.zoomPercent, zoom ? std::optional<int>(zoom) : std::optional<int>());
    QCOMPARE(parsed.options.fullScreen, fullScreen);
    QCOMPARE(parsed.options.exportFile, exportFile);
    QCOMPARE(int(parsed.options.exportStep), step);
}

// The short and the long form must give the same kind of result: status 0 and the help as text to
// print. The placeholders such as <Anzahl> are German, so this test relies on the language set in
// initTestCase.
void TestCommandLine::helpListsOptions()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const startup::ParsedCommandLine parsed = startup::parseCommandLine({QStringLiteral("woelbkraft"), option});
        QCOMPARE(parsed.exitCode, std::optional<int>(0));
        QVERIFY(parsed.output.startsWith(QStringLiteral("Aufruf: woelbkraft [Optionen]")));
        for (const char *listed : {"--help", "--lang <de|en>", "--loads <Anzahl>", "--speed <Tempo>", "--zoom <Prozent>",
                                   "--fullscreen", "--export <DATEI>", "--step <Schritt>"})
            QVERIFY2(parsed.output.contains(QLatin1String(listed)), listed);
    }
}

// --version prints the name and the project's version, and nothing else runs.
void TestCommandLine::versionNamesTheProgram()
{
    // The third list puts a valid option in front: --version still ends the run instead of
    // starting it with nine loads.
    for (const QStringList &arguments : {QStringList{QStringLiteral("--version")}, QStringList{QStringLiteral("-v")},
                                         QStringList{QStringLiteral("--loads"), QStringLiteral("9"), QStringLiteral("--version")}}) {
        const startup::ParsedCommandLine parsed = startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments);
        QCOMPARE(parsed.exitCode, std::optional<int>(0));
        // The version macro has to expand to a string literal, because it is joined to the text at
        // compile time. The comparison is exact, so the output carries no trailing line break.
        QCOMPARE(parsed.output, QStringLiteral("Wölbkraft " WOELBKRAFT_PROJECT_VERSION));
    }
    // A bad option still wins: nothing is printed but the refusal.
    const startup::ParsedCommandLine bad =
        startup::parseCommandLine({QStringLiteral("woelbkraft"), QStringLiteral("--version"), QStringLiteral("--bogus")});
    QCOMPARE(bad.exitCode, std::optional<int>(2));
    QVERIFY(bad.output.contains(QLatin1String("bogus")));
}

// Case weights are in tenths and start at index 1, with a 0 in front: the argument 0,0,1,1,1,1,1
// becomes {0, 0, 0, 10, 10, 10, 10, 10}.
void TestCommandLine::caseWeights_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<statics::CaseWeights>("weights");
    QTest::newRow("7, the train two spacings right")
        << QStringList{"--case-weights", "0,0,1,1,1,1,1"} << statics::CaseWeights{0, 0, 0, 10, 10, 10, 10, 10};
    // Covers both limits, 2 as 20 and 0 as 0, the smallest step 0.1 as 1, and spaces around a
    // number, which are dropped. The --weights of the same line do not scale the case weights; the
    // two lists stay separate.
    QTest::newRow("9, heavy and empty, on unequal loads")
        << QStringList{"--loads", "9", "--weights", "1,1,1,1,1,1,1,1,2", "--case-weights", "2,0,0.1,1.6, 1.2 ,0,0,0,0.0"}
        << statics::CaseWeights{0, 20, 0, 1, 16, 12, 0, 0, 0, 0};
}

void TestCommandLine::caseWeights()
{
    QFETCH(QStringList, arguments);
    QFETCH(statics::CaseWeights, weights);
    // --values is there because --step is refused without an output that uses it. The row's own
    // arguments come last, so --case-weights and --loads follow the step they belong to.
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(
        QStringList{"woelbkraft", "--values", "a.csv", "--step", "case"} + arguments);
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    QCOMPARE(parsed.options.caseWeights, std::optional<statics::CaseWeights>(weights));
    QCOMPARE(parsed.options.exportStep, startup::ExportStep::Case);
}

// Each row should have just one reason for refusal; otherwise the test could pass on the wrong
// one. This is why many rows carry extra valid options or sit just outside a limit.
void TestCommandLine::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named"); // what the error line must mention
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << QStringLiteral("bogus");
    // One lesson file is allowed. The second name is the one reported, whatever its ending.
    QTest::newRow("second lesson") << QStringList{QStringLiteral("a.woelbkraft"), QStringLiteral("picture.png")} << QStringLiteral("picture.png");
    // Beside a lesson file, the options that set the construction; the file need not exist.
    for (const QStringList &option : {QStringList{"--loads", "9"}, QStringList{"--weights", "1,1,1,2,1,1,1"},
                                      QStringList{"--pole-distance", "80"}, QStringList{"--pole-height", "-10"},
                                      QStringList{"--thrust", "146.5"}, QStringList{"--level-supports"},
                                      QStringList{"--step", "total", "--export", "a.png"}})
        for (const bool lessonFirst : {true, false}) {
            // Puts the lesson before and after the option, so a conflict is found in either order.
            // The last list adds --export because --step alone would be refused for another
            // reason; its first element, --step, is still the one that must be named.
            const QStringList lesson{QStringLiteral("stunde.woelbkraft")};
            QTest::addRow("lesson %s %s", lessonFirst ? "before" : "after", qPrintable(option.constFirst()))
                << (lessonFirst ? lesson + option : option + lesson) << option.constFirst();
        }
    // --save-lesson may stand beside a lesson and gives --step an output to belong to, so the
    // conflict between lesson and step is the only reason left.
    QTest::newRow("lesson, save-lesson and step")
        << QStringList{"stunde.woelbkraft", "--save-lesson", "b.woelbkraft", "--step", "moved"} << QStringLiteral("--step");
    // Without a window a lesson that cannot be read ends the run at once.
    for (const char *option : {"--export", "--values", "--worksheet", "--solution", "--save-lesson"}) {
        // Picks a file name with the ending that suits the option. A wrong ending could be refused
        // by itself, and the row would no longer show that the missing lesson is what ends the
        // run.
        const QString file = QString::fromLatin1(option) == QLatin1String("--export") ? QStringLiteral("a.png")
                             : QString::fromLatin1(option) == QLatin1String("--values") ? QStringLiteral("a.csv")
                             : QString::fromLatin1(option) == QLatin1String("--save-lesson") ? QStringLiteral("b.woelbkraft")
                                                                                          : QStringLiteral("a.pdf");
        QTest::addRow("missing lesson, %s", option) << QStringList{"nowhere.woelbkraft", option, file} << QStringLiteral("nowhere.woelbkraft");
    }
    QTest::newRow("save-lesson without name") << QStringList{"--save-lesson="} << QStringLiteral("--save-lesson");
    QTest::newRow("unknown language") << QStringList{QStringLiteral("--lang"), QStringLiteral("fr")} << QStringLiteral("--lang");
    QTest::newRow("language in capitals") << QStringList{QStringLiteral("--lang=EN")} << QStringLiteral("--lang");
    QTest::newRow("empty language") << QStringList{QStringLiteral("--lang=")} << QStringLiteral("--lang");
    // Looks for the name without its dashes, since the message for a missing value need not write
    // the option with them. The rows with a wrong value expect the dashes.
    QTest::newRow("language without value") << QStringList{QStringLiteral("--lang")} << QStringLiteral("lang");
    QTest::newRow("loads 8") << QStringList{"--loads", "8"} << QStringLiteral("--loads");
    QTest::newRow("loads 13") << QStringList{"--loads", "13"} << QStringLiteral("--loads");
    QTest::newRow("loads text") << QStringList{"--loads", "seven"} << QStringLiteral("--loads");
    QTest::newRow("loads without value") << QStringList{"--loads"} << QStringLiteral("loads");
    QTest::newRow("too few weights") << QStringList{"--weights", "1,1,1,1,1,1"} << QStringLiteral("--weights");
    QTest::newRow("too many weights") << QStringList{"--weights", "1,1,1,1,1,1,1,1"} << QStringLiteral("--weights");
    // Seven weights would be right for the default count, but --loads raises it to nine. The error
    // is laid to --weights, not to --loads.
    QTest::newRow("weights for 7, loads 9") << QStringList{"--loads", "9", "--weights", "1,1,1,1,1,1,1"} << QStringLiteral("--weights");
    QTest::newRow("weight 0.4") << QStringList{"--weights", "1,1,1,0.4,1,1,1"} << QStringLiteral("--weights");
    QTest::newRow("weight 2.1") << QStringList{"--weights", "2.1,1,1,1,1,1,1"} << QStringLiteral("--weights");
    // 1.25 lies between 0.5 and 2.0 but not on a tenth. It has to be refused and not rounded to
    // 1.2 or 1.3.
    QTest::newRow("weight 1.25") << QStringList{"--weights", "1,1,1.25,1,1,1,1"} << QStringLiteral("--weights");
    QTest::newRow("weight empty") << QStringList{"--weights", "1,1,,1,1,1,1"} << QStringLiteral("--weights");
    // Split at the commas this still gives seven pieces, so the count is right and the refusal
    // must come from the last piece, 1;5, which is not a number.
    QTest::newRow("weight comma decimal") << QStringList{"--weights", "1,1,1,1,1,1,1;5"} << QStringLiteral("--weights");
    QTest::newRow("pole distance 29") << QStringList{"--pole-distance", "29"} << QStringLiteral("--pole-distance");
    // Beyond 127 the pole at home (x 535 + 2 × distance) would leave the drawing area.
    for (const char *distance : {"128", "150"})
        QTest::addRow("pole distance %s", distance)
            << QStringList{"--pole-distance", distance}
            << QStringLiteral("Ungültiger Wert '%1' für --pole-distance: erwartet wird eine Zahl von 30 bis 127.").arg(QLatin1String(distance));
    QTest::newRow("pole distance 151") << QStringList{"--pole-distance", "151"} << QStringLiteral("--pole-distance");
    // Just above the limit: a check that rounded to whole pixels first would let it pass as 127.
    QTest::newRow("pole distance 127.01") << QStringList{"--pole-distance", "127.01"} << QStringLiteral("--pole-distance");
    QTest::newRow("pole distance decimal comma") << QStringList{"--pole-distance", "60,5"} << QStringLiteral("60,5");
    QTest::newRow("pole distance text") << QStringList{"--pole-distance", "far"} << QStringLiteral("far");
    // Qt converts the text nan to a double without an error, and NaN compares false with both
    // limits. A check written as "below the least or above the most" would therefore accept it, so
    // it must be ruled out explicitly.
    QTest::newRow("pole distance nan") << QStringList{"--pole-distance", "nan"} << QStringLiteral("nan");
    QTest::newRow("pole height -100.5") << QStringList{"--pole-height", "-100.5"} << QStringLiteral("--pole-height");
    QTest::newRow("pole height inf") << QStringList{"--pole-height", "inf"} << QStringLiteral("--pole-height");
    QTest::newRow("thrust text") << QStringList{"--thrust", "viel"} << QStringLiteral("--thrust");
    QTest::newRow("thrust empty") << QStringList{"--thrust="} << QStringLiteral("--thrust");
    QTest::newRow("thrust decimal comma") << QStringList{"--thrust", "146,5"} << QStringLiteral("146,5");
    QTest::newRow("thrust negative") << QStringList{"--thrust", "-146.5"} << QStringLiteral("--thrust");
    // 7 equal loads of 100 kN on 287 pixels: H from 73.2 to 309.7 kN (pole distances 30 ... 127).
    QTest::newRow("thrust below") << QStringList{"--thrust", "73.1"} << QStringLiteral("73.2");
    // The limits in the message are rounded inwards, 73.17 to 73.2 and 309.76 to 309.7, so that a
    // limit typed as shown is within the range. 309.8 kN would need 127.02 pixels.
    QTest::newRow("thrust above") << QStringList{"--thrust", "309.8"} << QStringLiteral("309.7");
    // 365.8 × 287 / 700 is a pole distance of 150 pixels, the same place that --pole-distance 150
    // is refused for. Both ways of giving the pole keep the same limit of 127.
    QTest::newRow("thrust of pole distance 150") << QStringList{"--thrust", "365.8"}
                                                 << QStringLiteral("Ungültiger Wert '365.8' für --thrust: erwartet wird eine Zahl von 73.2 bis 309.7.");
    QTest::newRow("thrust without value") << QStringList{"--thrust"} << QStringLiteral("thrust");
    QTest::newRow("level supports with a value") << QStringList{"--level-supports=1"} << QStringLiteral("level-supports");
    // The scale must be a whole number. What counts is the value, not the spelling:
    // thrustAndLevelSupports accepts 200.0.
    QTest::newRow("kN per load 160.5") << QStringList{"--kn-per-load", "160.5"} << QStringLiteral("--kn-per-load");
    QTest::newRow("kN per load 1000.1") << QStringList{"--kn-per-load", "1000.1"} << QStringLiteral("--kn-per-load");
    QTest::newRow("span text") << QStringList{"--span", "weit"} << QStringLiteral("--span");
    QTest::newRow("span 9") << QStringList{"--span", "9"} << QStringLiteral("--span");
    QTest::newRow("pole height -101") << QStringList{"--pole-height", "-101"} << QStringLiteral("--pole-height");
    QTest::newRow("pole height 101") << QStringList{"--pole-height", "101"} << QStringLiteral("--pole-height");
    QTest::newRow("speed") << QStringList{"--speed", "quick"} << QStringLiteral("--speed");
    QTest::newRow("speed upper case") << QStringList{"--speed", "Fast"} << QStringLiteral("--speed");
    QTest::newRow("zoom 120") << QStringList{"--zoom", "120"} << QStringLiteral("120");
    QTest::newRow("zoom text") << QStringList{"--zoom", "big"} << QStringLiteral("big");
    QTest::newRow("zoom 150 %") << QStringList{"--zoom", "150%"} << QStringLiteral("150%");
    QTest::newRow("zoom without value") << QStringList{"--zoom"} << QStringLiteral("zoom");
    QTest::newRow("export JPEG") << QStringList{"--export", "a.jpg"} << QStringLiteral("a.jpg");
    QTest::newRow("export without ending") << QStringList{"--export", "bild"} << QStringLiteral("bild");
    QTest::newRow("export without name") << QStringList{"--export"} << QStringLiteral("export");
    // The message has to name what is lacking, not just the option that was given, so the row
    // looks for --export.
    QTest::newRow("step without export") << QStringList{"--step", "total"} << QStringLiteral("--export");
    QTest::newRow("unknown step") << QStringList{"--export", "a.png", "--step", "arch"} << QStringLiteral("arch");
    QTest::newRow("bad zoom with export") << QStringList{"--export", "a.png", "--zoom", "50"} << QStringLiteral("50");
    // A load case: --step case and --case-weights need each other, one weight per
    // load, each 0 ... 2.0 in tenths.
    QTest::newRow("step case without weights") << QStringList{"--values", "a.csv", "--step", "case"} << QStringLiteral("--case-weights");
    QTest::newRow("case weights without step case")
        << QStringList{"--values", "a.csv", "--step", "moved", "--case-weights", "1,1,1,1,1,1,1"} << QStringLiteral("--step case");
    QTest::newRow("case weights in a window run") << QStringList{"--case-weights", "1,1,1,1,1,1,1"} << QStringLiteral("--step case");
    // The row looks for the number of weights found, 6, in the message; the next row pins the full
    // sentence with both counts.
    QTest::newRow("too few case weights")
        << QStringList{"--values", "a.csv", "--step", "case", "--case-weights", "1,1,1,1,1,1"} << QStringLiteral("6");
    QTest::newRow("case weights for 7, loads 9")
        << QStringList{"--loads", "9", "--values", "a.csv", "--step", "case", "--case-weights", "1,1,1,1,1,1,1"}
        << QStringLiteral("--case-weights hat 7 Werte, aber es gibt 9 Lasten.");
    // The bad weight is put in fourth place among seven, so the count stays right even for the
    // empty text, which gives 1,1,1,,1,1,1. The values are just above the range, just below it,
    // between two tenths, not a number and empty.
    for (const char *weight : {"2.1", "-0.1", "0.05", "x", ""})
        QTest::addRow("case weight '%s'", weight)
            << QStringList{"--export", "a.png", "--step", "case", "--case-weights", QStringLiteral("1,1,1,%1,1,1,1").arg(QLatin1String(weight))}
            << QStringLiteral("erwartet wird 0.0 bis 2.0 in Schritten von 0.1");
}

void TestCommandLine::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    arguments.prepend(QStringLiteral("woelbkraft"));
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(arguments);
    QCOMPARE(parsed.exitCode, std::optional<int>(2));
    QVERIFY2(parsed.output.contains(named), qPrintable(parsed.output));
    // Trimming allows a line break at the end; one inside the text would make the refusal more
    // than one line.
    QVERIFY2(!parsed.output.trimmed().contains(QLatin1Char('\n')), qPrintable(parsed.output));
}

// LESSON is a placeholder, because the real path is known only once the test has its temporary
// directory. Each row must contain it, since the test replaces it by the index it finds.
void TestCommandLine::lessonFile_data()
{
    QTest::addColumn<QStringList>("arguments"); // LESSON: the lesson file written by the test
    QTest::addColumn<bool>("read");             // whether the command line read the lesson
    QTest::addColumn<bool>("withoutWindow");
    QTest::newRow("alone: the window opens it") << QStringList{"LESSON"} << false << false;
    QTest::newRow("with the user's settings for the run") << QStringList{"--zoom", "150", "LESSON", "--board", "--fullscreen"} << false << false;
    QTest::newRow("export") << QStringList{"LESSON", "--export", "a.png"} << true << true;
    QTest::newRow("values, scales and speed of the run") << QStringList{"--values", "a.csv", "LESSON", "--kn-per-load", "250", "--span", "60", "--speed", "slow"} << true << true;
    QTest::newRow("worksheet, values shown") << QStringList{"LESSON", "--worksheet", "a.pdf", "--show-values"} << true << true;
    QTest::newRow("copied") << QStringList{"LESSON", "--save-lesson", "b.woelbkraft"} << true << true;
}

// A lesson file beside options that leave the construction to it: the window reads
// it when it starts, a run without a window at once, with the scales, speed and
// "Kräfte und Maße" of the command line over the lesson's.
void TestCommandLine::lessonFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, read);
    QFETCH(bool, withoutWindow);
    // The directory and the lesson in it are deleted when this object goes out of scope, so it has
    // to live until the parser has read the file.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("stunde.woelbkraft"));
    // Count, fifth weight, step and scales are set to values of the test's own, so the comparison
    // below can tell a lesson that was read from one that was merely created.
    statics::Lesson lesson;
    lesson.count = 9;
    lesson.weights[5] = 15;
    lesson.step = statics::Lesson::Step::Components;
    lesson.scales = {200, 40};
    // An empty string means the file was written; otherwise the returned text shows up in the
    // failure message.
    QCOMPARE(output::writeLessonFile(lesson, fileName), QString());
    arguments.replace(arguments.indexOf(QStringLiteral("LESSON")), fileName);

    const startup::ParsedCommandLine parsed = startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments);
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    QCOMPARE(parsed.options.lessonFile, fileName);
    QCOMPARE(parsed.options.withoutWindow(), withoutWindow);
    QCOMPARE(parsed.options.lesson.has_value(), read);
    // A run with a window leaves the file unread at this point, so there is no lesson to compare.
    // Going on would dereference an empty optional.
    if (!read)
        return;
    statics::Lesson expected = lesson;
    // The one row with --kn-per-load also gives --span 60 and --speed slow, so this single test
    // stands for all three. A new row with only one of them would need its own expectation.
    if (arguments.contains(QStringLiteral("--kn-per-load"))) {
        expected.scales = {250, 60};
        expected.speed = statics::Lesson::Speed::Slow;
    }
    expected.valuesShown = arguments.contains(QStringLiteral("--show-values"));
    QVERIFY(*parsed.options.lesson == expected);
    // Applies the run's options to the unchanged lesson and must arrive at the same result as the
    // parser did. If the two ways differed, a lesson would come out differently depending on which
    // of them handled it.
    QVERIFY(startup::lessonForRun(parsed.options, lesson) == expected);
}

// The values here lie within each option's own range, so the refusal comes from the second stage.
// Upper ends belong to the pole distance 127: 127 × 700 / 287 = 309.76 for seven equal loads and
// 127 × 1100 / 286 = 488.46 for eleven, both rounded down.
void TestCommandLine::archMustFit_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named"); // the options the refusal names; empty: accepted
    QTest::addColumn<QString>("fits");  // what fits, as the refusal writes it
    // H = pole distance × ΣF / (count × equal length): 7 equal loads 700 kN on 287
    // pixels, 11 loads 1100 kN on 286, the heavy locomotive's 7 loads 780 kN.
    // Standing 15 pixels above the deck, the arch's top would leave the area.
    QTest::newRow("pole 30") << QStringList{"--pole-distance", "30"} << "--pole-distance" << "mit H zwischen 117,1 und 309,7 kN";
    QTest::newRow("pole 30, highest") << QStringList{"--pole-distance", "30", "--pole-height", "-81"}
                                      << "--pole-distance, --pole-height" << "mit H = 309,7 kN" /* only 127 fits there */;
    QTest::newRow("11 loads, pole 30") << QStringList{"--loads", "11", "--pole-distance", "30"} << "--loads, --pole-distance"
                                       << "mit H zwischen 203,9 und 488,4 kN";
    // Here the message gives a range for A_v instead of H, so the test stops after comparing the
    // text and does not try the ends as a thrust.
    QTest::newRow("11 loads, pole 99 higher") << QStringList{"--loads", "11", "--pole-height", "-99"}
                                              << "--loads, --pole-height" << "mit A_v zwischen 519,3 und 580,7 kN";
    // The heavier loads raise the sum to 780 kN while the length stays 287 pixels, so the same
    // pole distance means more thrust: 127 × 780 / 287 = 345.16, written as 345,1.
    QTest::newRow("heavy locomotive, pole 30") << QStringList{"--weights", "1.6,1.2,1,1,1,1,1", "--pole-distance", "30"}
                                               << "--weights, --pole-distance" << "mit H zwischen 155,0 und 345,1 kN";
    QTest::newRow("heavy locomotive, pole 60 lower") << QStringList{"--weights", "1.6,1.2,1,1,1,1,1", "--pole-height", "-60"}
                                                     << "--weights, --pole-height" << "mit H zwischen 318,0 und 345,1 kN";
    QTest::newRow("locomotive first, pole 40 higher")
        << QStringList{"--loads", "9", "--weights", "1.6,1.6,1.2,1,1,1,1,1,1", "--pole-height", "40"}
        << "--loads, --weights, --pole-height" << "mit H zwischen 249,2 und 458,6 kN";
    // At the same loads H grows with the pole distance: 80 / 127 of 529.1 is about 333 kN, below
    // the 416.7 needed. The row further down with height -30 and the same loads and distance is
    // accepted, so the sign of the height matters.
    QTest::newRow("heavy right, pole 80, 30 higher")
        << QStringList{"--loads", "9", "--weights", "1,1,1,1,1,1.5,1.5,2,2", "--pole-distance", "80", "--pole-height", "30"}
        << "--loads, --weights, --pole-distance, --pole-height" << "mit H zwischen 416,7 und 529,1 kN";
    // 80 kN is a pole distance of 32.8 pixels, which passes the range of --thrust. Only the fit
    // refuses it, and the message names the options actually given.
    QTest::newRow("thrust too small, pole highest") << QStringList{"--thrust", "80", "--pole-height", "-81"}
                                                    << "--thrust, --pole-height" << "mit H = 309,7 kN";
    QTest::newRow("heavy right, pole 80, 30 lower")
        << QStringList{"--loads", "9", "--weights", "1,1,1,1,1,1.5,1.5,2,2", "--pole-distance", "80", "--pole-height", "-30"}
        << QString() << QString();
    QTest::newRow("pole 127") << QStringList{"--pole-distance", "127"} << QString() << QString();
    QTest::newRow("thrust at twice the load") << QStringList{"--thrust", "300", "--kn-per-load", "200"} << QString() << QString();
    QTest::newRow("heavy locomotive, level supports") << QStringList{"--weights", "1.6,1.2,1,1,1,1,1", "--level-supports"}
                                                      << QString() << QString();
}

// Loads and pole whose arch does not fit the drawing area are refused with one line
// naming the options given and the least thrust that fits.
void TestCommandLine::archMustFit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QFETCH(QString, fits);
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments);
    if (named.isEmpty()) {
        QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
        return;
    }
    QCOMPARE(parsed.exitCode, std::optional<int>(2));
    // Compares the whole line, so the order of the option names and the decimal commas of the
    // German text count as well.
    QCOMPARE(parsed.output, QStringLiteral("%1: Der Bogen passt nicht in die Zeichenfläche; er passt %2.").arg(named, fits));
    if (!fits.startsWith(QStringLiteral("mit H zwischen ")))
        return;
    // Both ends of the H named fit, as --thrust in place of the pole distance.
    QStringList rest;
    // Copies the arguments without the pole distance or thrust. The extra step skips the option's
    // value, which works because the rows write option and value as two arguments and not with an
    // equals sign.
    for (int k = 0; k < arguments.size(); ++k) {
        if (arguments[k] == QStringLiteral("--pole-distance") || arguments[k] == QStringLiteral("--thrust"))
            ++k;
        else
            rest << arguments[k];
    }
    // Words 3 and 5 of "mit H zwischen 117,1 und 309,7 kN", counted from 0, are the two numbers.
    // Their commas become points because the options refuse a decimal comma. Both ends can pass
    // only if the message rounds them inwards.
    for (int end : {3, 5}) {
        const QString thrust = fits.section(QLatin1Char(' '), end, end).replace(QLatin1Char(','), QLatin1Char('.'));
        const startup::ParsedCommandLine withThrust =
            startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + rest + QStringList{QStringLiteral("--thrust"), thrust});
        QVERIFY2(!withThrust.exitCode, qPrintable(thrust + QLatin1Char(' ') + withThrust.output));
    }
}

void TestCommandLine::thrustAndLevelSupports_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("thrust"); // 0: unset
    QTest::addColumn<bool>("levelSupports");
    QTest::newRow("thrust") << QStringList{"--thrust", "146.5"} << 146.5 << false;
    QTest::newRow("thrust=, whole") << QStringList{"--thrust=200"} << 200.0 << false;
    // The lower end named by archMustFit for seven equal loads: 48 × 700 / 287 = 117.07, rounded
    // up. It matches the smallest accepted pole distance, 48, in settingsForOneRun.
    QTest::newRow("thrust at the least that fits") << QStringList{"--thrust", "117.1"} << 117.1 << false;
    QTest::newRow("thrust at its most") << QStringList{"--thrust", "309.7"} << 309.7 << false;
    // The loads add up to 10.4 times 200 kN. At the default of 100 kN a load the upper end would
    // be 458.6, so 900.5 passes only if the scale and the weights both enter the limits.
    QTest::newRow("thrust, 9 heavy loads, 200 kN")
        << QStringList{"--loads", "9", "--weights", "1.6,1.6,1.2,1,1,1,1,1,1", "--kn-per-load", "200", "--thrust", "900.5"}
        << 900.5 << false;
    QTest::newRow("level supports") << QStringList{"--level-supports"} << 0.0 << true;
    QTest::newRow("thrust at a scale with a decimal point")
        << QStringList{"--kn-per-load", "200.0", "--span", "50.00", "--thrust", "300.5"} << 300.5 << false;
    // These two go together because they settle different things, the thrust the pole's distance
    // and the level supports its height. With eleven loads 250 × 286 / 1100 is a pole distance of
    // 65 pixels.
    QTest::newRow("both, with a pole distance's neighbour")
        << QStringList{"--level-supports", "--thrust", "250", "--loads", "11"} << 250.0 << true;
}

// --thrust and --level-supports are read as given; the scene turns them into the
// pole (tst_loadsandpole).
void TestCommandLine::thrustAndLevelSupports()
{
    QFETCH(QStringList, arguments);
    QFETCH(double, thrust);
    QFETCH(bool, levelSupports);
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments);
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    QCOMPARE(parsed.options.thrust.value_or(0), thrust);
    QCOMPARE(parsed.options.levelSupports, levelSupports);
    // Although the parser works out a pole distance to check the thrust, it must not store it as
    // if the user had given one.
    QVERIFY(!parsed.options.poleDistance && !parsed.options.poleHeight);
    // The rows that give --kn-per-load use 200 or 200.0, so one fixed value is enough. A row with
    // another scale would need a column for it.
    if (arguments.contains(QStringLiteral("--kn-per-load")))
        QCOMPARE(parsed.options.kilonewtonsPerLoad, std::optional<int>(200));
}

// Starts a QCoreApplication only, so the tests run without a display. A test that creates a widget
// or another GUI object cannot be added here without changing this macro.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
