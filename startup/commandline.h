#pragma once

// The command line: options that set a preference or a setting for one run.
// Every option is optional; with none the program starts as it always does.

#include "window/language.h"
#include "scene/scene.h"
#include "statics/lesson.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace startup {

// The construction step whose picture --export, and whose values --values, writes.
enum class ExportStep { Initial, TotalForce, Components, Parallelograms, Moved, Case };

struct Options {
    std::optional<window::Language> language; // --lang de|en: the language of this run, not remembered
    // The construction's settings for this run; unset ones keep their defaults.
    std::optional<int> loads;               // 7, 9 or 11
    std::optional<statics::LoadWeights> weights; // tenths, one per load; the others 1.0
    std::optional<double> poleDistance;     // pixels
    // --pole-height: pixels, positive is higher, as the learner reads it. The scene's
    // LoadsAndPole::poleHeight counts downwards; applyOptions turns the sign.
    std::optional<double> poleHeight;
    // --thrust: H in kN, in place of --pole-distance. applyOptions turns it into the
    // pole distance at the run's scales (those of --kn-per-load, else the remembered).
    std::optional<double> thrust;
    bool levelSupports = false; // --level-supports: the pole at the height that puts both supports level
    bool cable = false;         // --cable: the hanging cable instead of the arch (LoadsAndPole::cable), this run
    std::optional<scene::Speed> speed;
    std::optional<int> zoomPercent; // --zoom: 100, 150 or 200 for this run
    bool fullScreen = false;        // --fullscreen
    QString exportFile;             // --export: write the picture here and end; ends in .png or .pdf
    ExportStep exportStep = ExportStep::Initial; // --step
    QString valuesFile;             // --values: write the values of --step here as CSV and end
    bool showValues = false;        // --show-values: "Kräfte und Maße" on for this run, not remembered
    std::optional<int> kilonewtonsPerLoad; // --kn-per-load: kN for a load of weight 1.0, this run
    std::optional<int> spanMetres;         // --span: m from the first to the last line of action, this run
    QString worksheetFile;          // --worksheet: write the task sheet here as PDF and end
    QString solutionFile;           // --solution: write the solution sheet here as PDF and end
    bool landscape = false;         // --page landscape: the sheets on A4 landscape, else portrait
    bool showArch = false;          // --show-arch: "Bogen zeigen" on for this run, not remembered
    bool board = false;             // --board: "Tafel" on for this run, not remembered
    // --case-weights: a load case's loads in tenths (0 ... 20) by hanger, on the
    // arch built for the loads; shown by --step case, which needs it.
    std::optional<statics::CaseWeights> caseWeights;
    // The one argument that is no option: a lesson file to open. Its lesson sets
    // the construction, so the options that set it are refused beside it.
    QString lessonFile;
    // The lesson of `lessonFile`, read by parseCommandLine when the run makes its
    // files without a window (a bad one is refused there); the window reads the
    // file itself when it starts (Program), in the run's language.
    std::optional<statics::Lesson> lesson;
    QString saveLessonFile;         // --save-lesson: write the lesson of --step here and end
    // --task CODE: the task of this code (normalised, statics/task.h). It sets the
    // loads, the pole and the scales, so the options that set them are refused
    // beside it, as beside a lesson file; the window starts the task with it.
    QString taskCode;
    // --check FILE…: every argument after it names a result file to check; the run
    // prints their CSV (startup/checkresults.h) and ends, without a window.
    bool check = false;
    QStringList checkFiles;

    // Whether the run writes its files and ends without a window.
    bool withoutWindow() const
    {
        return !exportFile.isEmpty() || !valuesFile.isEmpty() || !worksheetFile.isEmpty() || !solutionFile.isEmpty()
               || !saveLessonFile.isEmpty();
    }
};

// `lesson` with what `options` set for this run beside a lesson file: the scales
// (--kn-per-load, --span), the speed and "Kräfte und Maße" (--show-values).
statics::Lesson lessonForRun(const Options &options, statics::Lesson lesson);

// Gives the scene the settings that `options` set; the others stay as they are.
void applyOptions(const Options &options, scene::Scene &scene);

struct ParsedCommandLine {
    // Set when the program should end at once with this status: 0 after --help
    // (the text went to standard output), 2 after a bad option or value (one line
    // went to standard error, naming the option).
    std::optional<int> exitCode;
    QString output; // what to print before exiting: the help, or the one error line
    Options options;
};

// Reads `arguments` (the program name first, as QCoreApplication::arguments()
// gives them). Prints nothing itself. The help and the refusals speak the
// language whose translation is installed (QCoreApplication::translate, context
// "CommandLine"); without an application object they are German. `remembered`
// are the scales the run starts from unless --kn-per-load or --span say otherwise:
// --thrust is checked at them.
ParsedCommandLine parseCommandLine(const QStringList &arguments, const statics::Scales &remembered = {});

// The language that a valid --lang among `arguments` names, else none: what the
// messages of a run that ends at once (help, refusal) speak, with the saved
// choice and the desktop's language after it (startLanguage).
std::optional<window::Language> languageOfArguments(const QStringList &arguments);

} // namespace startup
