/*
 * Makes an export run's files from a Program whose windows are never shown. The clock and the
 * sleep are replaced first, because building a step goes through the scene's animations. The scene
 * then gets its figures, its settings and either a lesson or a step, and only after that do the
 * writers read it. The reasons for failed files are gathered, and main prints them and ends with
 * the returned status.
 */
#include "startup/stepexport.h"

#include "startup/commandline.h"
#include "startup/program.h"
#include "output/pictureexport.h"
#include "output/valuesexport.h"
#include "output/worksheet.h"
#include "output/lessonfile.h"
#include "window/history.h"
#include "window/drawingarea.h"
#include "animation/clock.h"
#include "statics/task.h"
#include "statics/translation.h"

#include <QPageLayout>

#include <memory>

namespace startup {

namespace {

// In the learner's language.
constexpr statics::Translation text{"PictureExport"};

// Brings the scene, started with the run's settings, to `step` at once.
void showStep(scene::Scene &scene, ExportStep step)
{
    scene.showInitialScene();
    switch (step) {
    case ExportStep::Initial:
        break;
    case ExportStep::Moved:
    case ExportStep::Case:
        scene.demonstrateArch(); // runs the steps before it too
        scene.scheduler().finish();
        break;
    case ExportStep::Parallelograms:
    case ExportStep::Components:
    case ExportStep::TotalForce:
        scene.animateTotalForce();
        scene.scheduler().finish();
        // The three cases build on one another: TotalForce stops after its animation, Components
        // adds the drawn components, and Parallelograms adds those and then its own animation.
        if (step != ExportStep::TotalForce)
            scene.drawComponents();
        if (step == ExportStep::Parallelograms) {
            scene.animateParallelograms();
            scene.scheduler().finish();
        }
        break;
    }
}

} // namespace

int exportStepPicture(const Options &options, QString *errorLine)
{
    // Every wait of an animation ends at its first look at the clock.
    auto now = std::make_shared<std::int64_t>(0);
    // Each reading moves the counter on by one second's worth of ticks: the first gives 1 s, the
    // second 2 s. The lambda shares ownership of the counter, so it lives as long as the source
    // does.
    animation::Clock::setSource({[now] { return *now += animation::Clock::kSteadyTicksPerSecond; },
                                [] { return animation::Clock::kSteadyTicksPerSecond; }});
    animation::Clock::setSleep([](int) {});

    Program program(options);
    scene::Scene &scene = program.mainWindow.scene();
    scene.setLoadCount(scene.loadCount()); // builds the figures, as the first start does
    applyOptions(options, scene);
    if (options.lesson)
        // As "Stunde öffnen …" puts it on the screen.
        program.mainWindow.history().openLesson(*options.lesson);
    else
        showStep(scene, options.exportStep);
    // The load case on the finished arch, which the demonstration has built.
    if (options.exportStep == ExportStep::Case && options.caseWeights && !scene.showLoadCase(*options.caseWeights)) {
        // Refused before any writer runs, so a run that also names other files writes none of
        // them. The caller may pass no errorLine.
        if (errorLine)
            *errorLine = text(QT_TRANSLATE_NOOP("PictureExport", "Der Lastfall braucht den fertigen Bogen."));
        return 1;
    }

    // A file that fails adds its line here and the next one is still tried, so one run can report
    // several failures.
    QStringList errors;
    int status = 0;
    if (!options.exportFile.isEmpty()) {
        // Dividing by 100.0 keeps the fraction: a zoom of 150 gives the factor 1.5, and no zoom
        // gives 1.0. The writer answers with a reason, empty when the file was written.
        const QString reason =
            output::writePicture(*program.mainWindow.stage(), program.mainWindow.drawingArea().pictureArea(),
                         options.zoomPercent.value_or(100) / 100.0, options.exportFile);
        if (!reason.isEmpty())
            errors << text(QT_TRANSLATE_NOOP("PictureExport", "'%1' konnte nicht geschrieben werden: %2")).arg(options.exportFile, reason);
    }
    if (!options.valuesFile.isEmpty()) {
        // Stays empty when the scene has no load case values; the step's own values are written
        // either way.
        QList<statics::ValueRow> caseRows;
        if (const std::optional<statics::LoadCaseValues> loadCase = scene.loadCaseValues())
            caseRows = statics::loadCaseRows(*loadCase);
        const QString reason = output::writeValuesCsv(scene.values(), options.valuesFile, caseRows);
        if (!reason.isEmpty())
            errors << text(QT_TRANSLATE_NOOP("PictureExport", "'%1' konnte nicht geschrieben werden: %2")).arg(options.valuesFile, reason);
    }
    // A task's sheets ask its questions and carry its code; its settings are the scene's already.
    const output::WorksheetContent worksheet =
        options.taskCode.isEmpty()
            ? output::WorksheetContent{.construction = scene.construction(), .scales = scene.scales(), .locale = QLocale()}
            : output::worksheetOfTask(statics::taskFromCode(options.taskCode));
    const QPageLayout::Orientation orientation = options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Each named file becomes a PDF of its own with one sheet; both share the content and the
    // orientation.
    for (const auto &[file, sheet] : {std::pair{options.worksheetFile, output::Sheet::Task}, std::pair{options.solutionFile, output::Sheet::Solution}}) {
        if (file.isEmpty())
            continue;
        const QString reason = output::writeWorksheetPdf(file, {sheet}, orientation, worksheet);
        if (!reason.isEmpty())
            errors << text(QT_TRANSLATE_NOOP("PictureExport", "'%1' konnte nicht geschrieben werden: %2")).arg(file, reason);
    }
    // Set before the lesson is tried, so that the lesson's 2 replaces this 1: if the picture and
    // the lesson both fail, the status is 2 and the text has both lines.
    if (!errors.isEmpty())
        status = 1;
    if (!options.saveLessonFile.isEmpty()) {
        const QString reason = output::writeLessonFile(scene.takeLesson(), options.saveLessonFile);
        if (!reason.isEmpty()) {
            errors << text(QT_TRANSLATE_NOOP("PictureExport", "'%1' konnte nicht geschrieben werden: %2")).arg(options.saveLessonFile, reason);
            status = 2;
        }
    }
    animation::Clock::setSource({});
    animation::Clock::setSleep({});
    if (errorLine && !errors.isEmpty())
        *errorLine = errors.join(QLatin1Char('\n'));
    return status;
}

} // namespace startup
