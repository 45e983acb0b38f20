// The benchmark. Runs the two animations of the construction at the three speeds,
// headless, and prints plain-text tables: what one 1-pixel step costs beside the
// same repaints on a bare widget (the toolkit's floor), with the waits and back to
// back, how far the wait overshoots, how long each animation takes against the waits
// it asks for, and the start-up time and peak memory beside a minimal Qt window, each
// started as a child process. Every figure is printed beside its target.
//
//   woelbkraft_bench [--loads 7|9|11] [--zoom 100|150|200] [--startup-runs N] [--no-startup] [--no-animations]
//   woelbkraft_bench --startup program|minimal    (one child run; prints one line)
//
// Times are read from the monotonic clock, which is one clock for all processes, so a
// child's timestamps can be set against the moment the parent started it.

#include "benchcommon.h"

#include "window/language.h"
#include "startup/program.h"
#include "window/magnifier.h"
#include "window/drawingarea.h"
#include "animation/clock.h"
#include "drawing/picture.h"
#include "drawing/stage.h"
#include "scene/scene.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace bench;

double toMicroseconds(Nanoseconds ns) { return static_cast<double>(ns) / 1e3; }
double toMilliseconds(Nanoseconds ns) { return static_cast<double>(ns) / 1e6; }

double median(const std::vector<double> &values) { return percentile(values, 50); }

// Pads on the right to `width` characters (not bytes), for the German names.
std::string pad(const QString &text, int width)
{
    return text.leftJustified(width).toStdString();
}

std::string number(double value, int decimals = 1)
{
    if (std::isnan(value))
        return "n/a";
    return QString::number(value, 'f', decimals).toStdString();
}

const char *verdict(bool met) { return met ? "met" : "NOT MET"; }

// ---------------------------------------------------------------------------------
// Step recording through the clock.
//
// The wait reads the clock's rate once, then the clock: first its start value,
// then once per turn of its loop until the requested time has passed. So the time
// from the last reading of one wait to the rate reading of the next is
// exactly one animation step without its wait (move, repaint, event processing), and
// the last reading minus (start + requested) is how far the wait overshot.

class StepRecorder : public QObject {
public:
    struct Wait {
        Nanoseconds rateAt = 0;      // the wait's first clock access
        Nanoseconds startAt = 0;     // its start reading
        Nanoseconds lastAt = 0;      // its last reading, where it ended
        bool pausedBefore = false;   // a pause ran between the previous wait and this one
        std::vector<QRect> places;   // the watched pictures' rectangles when it began
        QRegion painted;             // what the stage painted since the previous wait
    };

    // `backToBack`: every wait ends at its first reading after the start and pauses
    // are skipped, so the steps follow each other with warm caches.
    void start(drawing::Stage &stage, std::vector<drawing::Picture *> watched, bool backToBack)
    {
        m_backToBack = backToBack;
        m_stage = &stage;
        stage.installEventFilter(this);
        m_watched = std::move(watched);
        m_painted = QRegion();
        m_waits.clear();
        m_waits.reserve(8192);
        m_initial = places();
        m_paused = false;
        m_expectStart = false;
        animation::Clock::setSource({[this] { return ticks(); }, [this] { return ticksPerSecond(); }});
        animation::Clock::setSleep([this](int ms) {
            m_paused = true;
            if (!m_backToBack)
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        });
    }

    void stop()
    {
        if (m_stage)
            m_stage->removeEventFilter(this);
        m_stage = nullptr;
        animation::Clock::setSource({});
        animation::Clock::setSleep({});
    }

    const std::vector<Wait> &waits() const { return m_waits; }
    const std::vector<QRect> &initialPlaces() const { return m_initial; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    std::vector<QRect> places() const
    {
        std::vector<QRect> result;
        result.reserve(m_watched.size());
        for (const drawing::Picture *picture : m_watched)
            result.push_back(picture->geometry());
        return result;
    }

    std::int64_t ticks()
    {
        const Nanoseconds t = now();
        if (m_waits.empty())
            return t;
        m_waits.back().lastAt = t;
        if (m_expectStart) {
            m_waits.back().startAt = t;
            m_expectStart = false;
            return t;
        }
        return m_backToBack ? t + 1'000'000'000 : t;
    }

    std::int64_t ticksPerSecond()
    {
        Wait wait;
        wait.rateAt = now();
        // Everything below runs after the timestamp and before the start reading, so
        // it is part of neither the step nor the wait.
        wait.pausedBefore = m_paused;
        m_paused = false;
        wait.places = places();
        wait.painted = m_painted;
        m_painted = QRegion();
        m_waits.push_back(std::move(wait));
        m_expectStart = true;
        return 1'000'000'000;
    }

    drawing::Stage *m_stage = nullptr;
    std::vector<drawing::Picture *> m_watched;
    QRegion m_painted;
    std::vector<Wait> m_waits;
    std::vector<QRect> m_initial;
    bool m_paused = false;
    bool m_expectStart = false;
    bool m_backToBack = false;
};

struct Step {
    double costUs;
    QRegion painted; // what the stage painted in the step
};

struct AnimationRun {
    QString name;
    QString speed;
    int stepPauseUs = 0;
    bool repaintsAtOnce = false; // the step repaints the picture at once (else: invalidate only)
    std::vector<Step> steps;     // the 1-pixel steps, each measured between two waits
    std::vector<double> overshootUs;
    std::vector<double> floorUs;
    long long requestedUs = 0; // all waits and pauses the animation asked for
    Nanoseconds total = 0;
};

// Splits the recording into steps and waits. A step is a 1-pixel step when exactly
// one watched picture moved by exactly one pixel; steps across a pause are left out.
// `everyWaitIsAStep`: every wait of the animation waits `stepPauseUs` (else only the
// waits after 1-pixel steps do, and the others wait 1 microsecond).
void analyse(const StepRecorder &recorder, bool everyWaitIsAStep, AnimationRun &run)
{
    const auto &waits = recorder.waits();
    const std::vector<QRect> *previous = &recorder.initialPlaces();
    for (std::size_t i = 0; i < waits.size(); ++i) {
        const StepRecorder::Wait &wait = waits[i];
        int moved = -1;
        int movedCount = 0;
        for (std::size_t j = 0; j < wait.places.size(); ++j) {
            if (wait.places[j] != (*previous)[j]) {
                moved = static_cast<int>(j);
                ++movedCount;
            }
        }
        bool onePixel = false;
        if (movedCount == 1) {
            const QRect &a = (*previous)[moved];
            const QRect &b = wait.places[moved];
            onePixel = a.size() == b.size() && (b.topLeft() - a.topLeft()).manhattanLength() == 1;
        }
        const bool stepWait = everyWaitIsAStep || onePixel;
        const int requested = stepWait ? run.stepPauseUs : 1;
        run.requestedUs += requested;
        if (stepWait)
            run.overshootUs.push_back(toMicroseconds(wait.lastAt - wait.startAt) - requested);
        if (onePixel && i > 0 && !wait.pausedBefore)
            run.steps.push_back({toMicroseconds(wait.rateAt - waits[i - 1].lastAt), wait.painted});
        previous = &wait.places;
    }
}

// ---------------------------------------------------------------------------------
// The toolkit's floor: a bare opaque widget of the drawing area's size that fills
// what it is asked to paint, in a main window with a menu bar and a status bar at the
// drawing area's places, made to paint the same regions as the stage painted.

class BareWidget : public QWidget {
public:
    explicit BareWidget(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QColor fill = palette().color(QPalette::Window);
        for (const QRect &rect : event->region())
            painter.fillRect(rect, fill);
    }
};

class FloorWindow : public QMainWindow {
public:
    FloorWindow()
    {
        menuBar()->addMenu(QStringLiteral("Informationen"));
        menuBar()->addAction(QStringLiteral("Ende"));
        bare = new BareWidget(this);
        bare->setFixedSize(window::DrawingArea::kWidth, window::DrawingArea::kHeight);
        setCentralWidget(bare);
    }

    BareWidget *bare = nullptr;
};

void spin(int us)
{
    const Nanoseconds end = now() + Nanoseconds{us} * 1000;
    while (now() < end) {
    }
}

// Replays the steps' paints on the bare widget, invalidated the same way (invalidated
// and repainted at once, or invalidated and left to the event processing), with the
// same wait between them (none back to back) so that caches are in the same state.
void measureFloor(FloorWindow &window, AnimationRun &run, bool backToBack)
{
    for (const Step &step : run.steps) {
        if (!backToBack)
            spin(run.stepPauseUs);
        const Nanoseconds t0 = now();
        window.bare->update(step.painted);
        if (run.repaintsAtOnce)
            window.bare->repaint(step.painted);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        run.floorUs.push_back(toMicroseconds(now() - t0));
    }
}

struct Measurements {
    std::vector<AnimationRun> withWaits;  // per speed: "Gesamtkraft", then "Kräfteparallelogramme"
    std::vector<AnimationRun> backToBack; // the same two, once, without waits
};

// Runs "Gesamtkraft" from the initial state, then "Teilkräfte" and
// "Kräfteparallelogramme", recording both animations.
void runConstruction(scene::Scene &scene, drawing::Stage &stage, const QString &speed, bool backToBack,
                     std::vector<AnimationRun> &runs)
{
    std::vector<drawing::Picture *> arrows;
    for (int n = 1; n <= statics::kMaxLoads; ++n)
        arrows.push_back(stage.picture(QStringLiteral("loadArrow%1").arg(n)));
    StepRecorder recorder;

    scene.showInitialScene();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    AnimationRun total;
    total.name = QStringLiteral("Gesamtkraft");
    total.speed = speed;
    total.stepPauseUs = scene.stepPauseUs();
    recorder.start(stage, arrows, backToBack);
    Nanoseconds t0 = now();
    scene.animateTotalForce();
    finishAnimations(scene);
    total.total = now() - t0;
    recorder.stop();
    analyse(recorder, false, total);

    scene.drawComponents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    AnimationRun parallelograms;
    parallelograms.name = QStringLiteral("Kräfteparallelogramme");
    parallelograms.speed = speed;
    parallelograms.stepPauseUs = scene.stepPauseUs();
    parallelograms.repaintsAtOnce = true;
    recorder.start(stage, {stage.picture(QStringLiteral("rayCopy"))}, backToBack);
    t0 = now();
    scene.animateParallelograms();
    finishAnimations(scene);
    parallelograms.total = now() - t0;
    recorder.stop();
    analyse(recorder, true, parallelograms);
    parallelograms.requestedUs += 400'000LL * scene.loadCount();

    runs.push_back(std::move(total));
    runs.push_back(std::move(parallelograms));
}

Measurements runAnimations(int loads, int zoom)
{
    startup::Program program;
    if (!startUp(program))
        std::exit(1);
    // The window magnified for this run ("Vergrößerung"), as far as the screen allows.
    program.mainWindow.magnifier().setPercent(zoom, false);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::printf("magnification: %d %%\n", program.mainWindow.magnifier().percent());

    scene::Scene &scene = program.mainWindow.scene();
    drawing::Stage &stage = *program.mainWindow.stage();
    if (loads == 9)
        scene.setLoadCount(9);
    else if (loads == 11)
        scene.setLoadCount(11);

    FloorWindow floor;
    floor.show();
    processEventsUntil([&] { return floor.bare->isVisible(); }, 5000);
    QCoreApplication::processEvents(QEventLoop::AllEvents);

    // Each floor right after its animation, so that both meet the machine in the same state.
    Measurements result;
    for (const Speed &speed : kSpeeds) {
        scene.setSpeed(speed.speed);
        runConstruction(scene, stage, QString::fromLatin1(speed.name), false, result.withWaits);
        for (auto run = result.withWaits.end() - 2; run != result.withWaits.end(); ++run)
            measureFloor(floor, *run, false);
    }
    scene.setSpeed(scene::Speed::Medium);
    runConstruction(scene, stage, QStringLiteral("-"), true, result.backToBack);
    for (AnimationRun &run : result.backToBack)
        measureFloor(floor, run, true);
    floor.hide();
    program.mainWindow.hide();
    return result;
}

// ---------------------------------------------------------------------------------
// Start-up, one child process per run.

// Times the first paint of a widget: the filter delivers that paint event itself,
// so that the time after it is the end of the paint.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget &widget)
    {
        widget.installEventFilter(this);
    }

    Nanoseconds paintAt = -1; // the first paint event reaches the widget
    Nanoseconds frameAt = -1; // the widget has painted it
    std::function<void()> onFrame;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || paintAt >= 0)
            return false;
        paintAt = now();
        static_cast<QObject *>(watched)->event(event);
        frameAt = now();
        if (onFrame)
            onFrame();
        return true;
    }
};

// Where a start-up's time goes, in the order it passes: the phases' ends.
struct StartupPhases {
    Nanoseconds application = -1; // the QApplication exists (platform plugin, screen)
    Nanoseconds configured = -1;   // names, icon and the program's fonts
    Nanoseconds language = -1;     // the language chosen and its translators loaded
    Nanoseconds built = -1;        // the windows built (main window, about box, information pages)
    Nanoseconds shown = -1;        // show() has returned
};

int runStartupChild(int &argc, char **argv, bool programWindow)
{
    const Nanoseconds mainAt = now();
    QApplication application(argc, argv);
    StartupPhases phases;
    phases.application = now();
    Nanoseconds aboutAt = -1;
    Nanoseconds frameAt = -1;
    Nanoseconds paintAt = -1;
    if (programWindow) {
        // As main() starts the program.
        startup::configureApplication(application);
        phases.configured = now();
        window::applyLanguage(window::startLanguage(std::nullopt));
        phases.language = now();
        startup::Program program;
        phases.built = now();
        AboutBoxCloser closer(program.aboutDialog);
        FirstFrame frame(*program.mainWindow.stage());
        // The about box of the first activation closes as soon as it shows; the run
        // ends when both have happened.
        auto quitWhenDone = [&] {
            if (frame.frameAt >= 0 && closer.closed)
                QTimer::singleShot(0, &application, &QCoreApplication::quit);
        };
        frame.onFrame = quitWhenDone;
        QObject::connect(&program.aboutDialog, &QDialog::finished, &application, quitWhenDone, Qt::QueuedConnection);
        QTimer::singleShot(20000, &application, &QCoreApplication::quit);
        program.mainWindow.show();
        phases.shown = now();
        QApplication::exec();
        aboutAt = closer.shownAt;
        frameAt = frame.frameAt;
        paintAt = frame.paintAt;
    } else {
        phases.configured = phases.language = now();
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Datei"));
        auto *central = new QWidget(&window);
        central->setFixedSize(window::DrawingArea::kWidth, window::DrawingArea::kHeight);
        window.setCentralWidget(central);
        FirstFrame frame(*central);
        frame.onFrame = [&] { QTimer::singleShot(0, &application, &QCoreApplication::quit); };
        QTimer::singleShot(20000, &application, &QCoreApplication::quit);
        phases.built = now();
        window.show();
        phases.shown = now();
        QApplication::exec();
        frameAt = frame.frameAt;
        paintAt = frame.paintAt;
    }
    std::printf("main=%lld paint=%lld frame=%lld about=%lld hwm=%lld application=%lld configured=%lld language=%lld "
                "built=%lld shown=%lld\n",
                static_cast<long long>(mainAt), static_cast<long long>(paintAt), static_cast<long long>(frameAt),
                static_cast<long long>(aboutAt), peakMemoryKb(), static_cast<long long>(phases.application),
                static_cast<long long>(phases.configured), static_cast<long long>(phases.language),
                static_cast<long long>(phases.built), static_cast<long long>(phases.shown));
    return frameAt >= 0 ? 0 : 1;
}

struct StartupRun {
    double toPaintMs = 0;     // from starting the process to the first paint event
    double toFrameMs = 0;     // to the end of that paint
    double mainToFrameMs = 0; // from entering main() to the end of that paint
    // Milliseconds of each phase: spawn to main(), then StartupPhases' steps, then
    // shown to the end of the first paint.
    std::vector<double> phaseMs;
    double peakMb = 0;
    bool aboutBeforeFrame = false;
    bool ok = false;
};

StartupRun startChild(const QString &kind)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const Nanoseconds spawnAt = now();
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup"), kind});
    StartupRun run;
    if (!process.waitForFinished(30000))
        return run;
    long long mainAt = -1, paintAt = -1, frameAt = -1, aboutAt = -1, hwm = -1;
    long long applicationAt = -1, configuredAt = -1, languageAt = -1, builtAt = -1, shownAt = -1;
    const QByteArray out = process.readAllStandardOutput();
    if (std::sscanf(out.constData(),
                    "main=%lld paint=%lld frame=%lld about=%lld hwm=%lld application=%lld configured=%lld "
                    "language=%lld built=%lld shown=%lld",
                    &mainAt, &paintAt, &frameAt, &aboutAt, &hwm, &applicationAt, &configuredAt, &languageAt, &builtAt,
                    &shownAt) != 10 || frameAt < 0)
        return run;
    Nanoseconds previous = spawnAt;
    for (const long long at : {mainAt, applicationAt, configuredAt, languageAt, builtAt, shownAt, frameAt}) {
        run.phaseMs.push_back(toMilliseconds(at - previous));
        previous = at;
    }
    run.toPaintMs = toMilliseconds(paintAt - spawnAt);
    run.toFrameMs = toMilliseconds(frameAt - spawnAt);
    run.mainToFrameMs = toMilliseconds(frameAt - mainAt);
    run.peakMb = static_cast<double>(hwm) / 1024.0;
    run.aboutBeforeFrame = aboutAt >= 0 && aboutAt < paintAt;
    run.ok = true;
    return run;
}

// ---------------------------------------------------------------------------------
// The table.

constexpr double kStepTargetUs = 15.0;
constexpr double kFloorRatioTarget = 1.5;
constexpr double kOvershootTargetUs = 2.0;
constexpr double kStartupRatioTarget = 1.3;
constexpr double kMemoryTargetMb = 20.0;

void printStepTable(const std::vector<AnimationRun> &runs, bool withTargets)
{
    std::printf("%s %s %5s %6s %8s %8s %8s %8s %8s %6s", pad(QStringLiteral("animation"), 22).c_str(),
                pad(QStringLiteral("speed"), 8).c_str(), "wait", "steps", "median", "p99", "mean", "floor",
                "floor99", "ratio");
    std::printf(withTargets ? "  %-8s %-8s\n" : "\n", "<=15us", "<=1.5x");
    for (const AnimationRun &run : runs) {
        std::vector<double> costs;
        for (const Step &s : run.steps)
            costs.push_back(s.costUs);
        const double m = median(costs);
        const double floorMedian = median(run.floorUs);
        const double ratio = m / floorMedian;
        double mean = 0;
        for (double c : costs)
            mean += c / static_cast<double>(costs.size());
        std::printf("%s %s %5d %6zu %8s %8s %8s %8s %8s %6s", pad(run.name, 22).c_str(), pad(run.speed, 8).c_str(),
                    run.stepPauseUs, run.steps.size(), number(m).c_str(), number(percentile(costs, 99)).c_str(),
                    number(mean).c_str(), number(floorMedian).c_str(), number(percentile(run.floorUs, 99)).c_str(),
                    number(ratio, 2).c_str());
        if (withTargets)
            std::printf("  %-8s %-8s", verdict(m <= kStepTargetUs), verdict(ratio <= kFloorRatioTarget));
        std::printf("\n");
    }
}

void printAnimations(const Measurements &measurements)
{
    const std::vector<AnimationRun> &runs = measurements.withWaits;
    std::printf("\nOne 1-pixel step without its wait (move + repaint + event processing), microseconds.\n"
                "Floor: a bare widget painting the same regions, invalidated the same way (update(), and\n"
                "repaint() where the step repaints at once, then the event processing), measured after the\n"
                "step's animation in the same run with the same busy wait before each step.\n"
                "Targets: median <= %.0f us and <= %.1f x the floor's median.\n\n",
                kStepTargetUs, kFloorRatioTarget);
    printStepTable(runs, true);

    std::printf("\nThe same steps back to back (every wait ends at its first reading, no pauses), so caches\n"
                "stay warm: the paint path's own cost, less disturbed by other processes.\n\n");
    printStepTable(measurements.backToBack, false);

    std::printf("\nThe wait's overshoot beyond the requested microseconds (waits after 1-pixel steps), "
                "microseconds.\nTarget: median <= %.0f us.\n\n",
                kOvershootTargetUs);
    std::printf("%s %s %5s %6s %8s %8s %8s  %s\n", pad(QStringLiteral("animation"), 22).c_str(),
                pad(QStringLiteral("speed"), 8).c_str(), "wait", "waits", "median", "p99", "mean", "target");
    for (const AnimationRun &run : runs) {
        const double m = median(run.overshootUs);
        double mean = 0;
        for (double o : run.overshootUs)
            mean += o / static_cast<double>(run.overshootUs.size());
        std::printf("%s %s %5d %6zu %8s %8s %8s  %s\n", pad(run.name, 22).c_str(), pad(run.speed, 8).c_str(),
                    run.stepPauseUs, run.overshootUs.size(), number(m, 2).c_str(),
                    number(percentile(run.overshootUs, 99), 2).c_str(), number(mean, 1).c_str(),
                    verdict(m <= kOvershootTargetUs));
    }

    std::printf("\nWhole animations: measured time against the requested waits (and the 400 ms pauses "
                "after each parallelogram), milliseconds.\n\n");
    std::printf("%s %s %10s %10s %10s %8s\n", pad(QStringLiteral("animation"), 22).c_str(),
                pad(QStringLiteral("speed"), 8).c_str(), "total", "requested", "extra", "extra %");
    for (const AnimationRun &run : runs) {
        const double total = toMilliseconds(run.total);
        const double requested = static_cast<double>(run.requestedUs) / 1e3;
        std::printf("%s %s %10s %10s %10s %8s\n", pad(run.name, 22).c_str(), pad(run.speed, 8).c_str(),
                    number(total).c_str(), number(requested).c_str(), number(total - requested).c_str(),
                    number((total - requested) / requested * 100.0).c_str());
    }
}

void printStartup(int runs)
{
    std::vector<double> programPaint, programFrame, programMain, programPeak;
    std::vector<double> minimalPaint, minimalFrame, minimalMain, minimalPeak;
    constexpr const char *phaseNames[] = {"exec to main()", "QApplication", "names, icon, fonts", "language",
                                          "windows built", "show()", "to the first frame"};
    constexpr std::size_t phaseCount = std::size(phaseNames);
    std::vector<std::vector<double>> programPhases(phaseCount), minimalPhases(phaseCount);
    int aboutFirst = 0;
    int failures = 0;
    for (int r = 0; r < runs; ++r) {
        const StartupRun minimal = startChild(QStringLiteral("minimal"));
        const StartupRun program = startChild(QStringLiteral("program"));
        if (!minimal.ok || !program.ok) {
            ++failures;
            continue;
        }
        minimalPaint.push_back(minimal.toPaintMs);
        minimalFrame.push_back(minimal.toFrameMs);
        minimalMain.push_back(minimal.mainToFrameMs);
        minimalPeak.push_back(minimal.peakMb);
        programPaint.push_back(program.toPaintMs);
        programFrame.push_back(program.toFrameMs);
        programMain.push_back(program.mainToFrameMs);
        programPeak.push_back(program.peakMb);
        for (std::size_t i = 0; i < phaseCount; ++i) {
            minimalPhases[i].push_back(minimal.phaseMs[i]);
            programPhases[i].push_back(program.phaseMs[i]);
        }
        aboutFirst += program.aboutBeforeFrame ? 1 : 0;
    }
    std::printf("\nStart-up to the first painted frame, each a child process of this program, %d runs, medians.\n"
                "Frame: the first paint event of the drawing area (of the minimal window's central widget), from\n"
                "starting the process to the event and to the end of its paint. The about box of the first\n"
                "activation is closed as soon as it shows; it showed before that paint in %d of %zu runs.\n"
                "Peak memory is read when the frame has been painted and the about box closed.\n"
                "The minimal window: a QMainWindow with a menu bar and a central widget of the same size.\n"
                "Targets: start-up <= %.1f x the minimal window's; peak memory (VmHWM) <= %.0f MB above it.\n\n",
                runs, aboutFirst, programFrame.size(), kStartupRatioTarget, kMemoryTargetMb);
    if (failures)
        std::printf("(%d runs failed and are left out)\n", failures);
    const double pf = median(programFrame), mf = median(minimalFrame);
    const double pp = median(programPeak), mp = median(minimalPeak);
    std::printf("%-16s %12s %12s %16s %10s\n", "", "to paint ms", "to frame ms", "main->frame ms", "peak MB");
    std::printf("%-16s %12s %12s %16s %10s\n", "minimal window", number(median(minimalPaint)).c_str(),
                number(mf).c_str(), number(median(minimalMain)).c_str(), number(mp).c_str());
    std::printf("%-16s %12s %12s %16s %10s\n", "Woelbkraft", number(median(programPaint)).c_str(),
                number(pf).c_str(), number(median(programMain)).c_str(), number(pp).c_str());
    std::printf("%-16s %12s %12s %16s %10s\n", "ratio/difference",
                (number(median(programPaint) / median(minimalPaint), 2) + " x").c_str(),
                (number(pf / mf, 2) + " x").c_str(),
                (number(median(programMain) / median(minimalMain), 2) + " x").c_str(),
                ("+" + number(pp - mp)).c_str());
    std::printf("\nWhere the time goes, phase by phase (medians, ms; the minimal window has no own phases\n"
                "between QApplication and show()):\n");
    std::printf("%-22s %10s %12s\n", "", "minimal", "Woelbkraft");
    for (std::size_t i = 0; i < phaseCount; ++i)
        std::printf("%-22s %10s %12s\n", phaseNames[i], number(median(minimalPhases[i]), 1).c_str(),
                    number(median(programPhases[i]), 1).c_str());
    std::printf("start-up to frame %s (%.2f x, target <= %.1f x); peak memory %s (+%.1f MB, target <= +%.0f MB)\n",
                verdict(pf / mf <= kStartupRatioTarget), pf / mf, kStartupRatioTarget,
                verdict(pp - mp <= kMemoryTargetMb), pp - mp, kMemoryTargetMb);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    if (argc == 3 && std::string(argv[1]) == "--startup")
        return runStartupChild(argc, argv, std::string(argv[2]) == "program");
    const FreshPreferences preferences;

    int loads = 7;
    int zoom = 100;
    int startupRuns = 7;
    bool startup = true;
    bool animations = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--loads" && i + 1 < argc)
            loads = std::atoi(argv[++i]);
        else if (arg == "--zoom" && i + 1 < argc)
            zoom = std::atoi(argv[++i]);
        else if (arg == "--startup-runs" && i + 1 < argc)
            startupRuns = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--no-startup")
            startup = false;
        else if (arg == "--no-animations")
            animations = false;
        else {
            std::fprintf(stderr,
                         "usage: %s [--loads 7|9|11] [--zoom 100|150|200] [--startup-runs N] [--no-startup] [--no-animations]\n",
                         argv[0]);
            return 2;
        }
    }
    if (loads != 9 && loads != 11)
        loads = 7;

    QApplication application(argc, argv);
    startup::configureApplication(application);
    std::printf("Woelbkraft benchmark: Qt %s, platform %s, %d loads, pole distance 60\n", qVersion(),
                qPrintable(QGuiApplication::platformName()), loads);
    std::printf("machine load at start: %s\n", qPrintable(loadAverage(QStringLiteral("unknown"))));
    if (animations)
        printAnimations(runAnimations(loads, zoom));
    if (startup)
        printStartup(startupRuns);
    std::printf("\nmachine load at the end: %s\n", qPrintable(loadAverage(QStringLiteral("unknown"))));
    return 0;
}
