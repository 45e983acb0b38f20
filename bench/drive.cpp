// How the animations keep time and what they cost the machine: per animation and
// speed, the whole animation's time on the real clock against the waits that its
// steps ask for, and the processor time the process used meanwhile (all threads).
//
//   woelbkraft_bench_drive [--loads 7|9|11] [--runs N] [--drive timer|frames] [--zoom 100|150|200]
//
// The requested waits are counted from what moves: the clock's every reading looks
// at the moving pictures, and every step moves one of them before it waits. A move
// of one pixel (along the longer axis) asks for the step pause, the fast slide of
// "Gesamtkraft" (3, 9 or 17 pixels) for 1 µs, and each parallelogram adds its
// 400 ms pause. Run it offscreen (the default here) and under a real X server.

#include "benchcommon.h"

#include "startup/program.h"
#include "window/magnifier.h"
#include "animation/clock.h"
#include "drawing/picture.h"
#include "drawing/stage.h"
#include "scene/scene.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::Nanoseconds;

Nanoseconds cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return Nanoseconds{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Counts the waits the animation asks for from the moves seen at the clock's readings.
class MoveCounter {
public:
    MoveCounter(std::vector<drawing::Picture *> watched, int stepPauseUs)
        : m_watched(std::move(watched))
        , m_stepPauseUs(stepPauseUs)
    {
        for (drawing::Picture *picture : m_watched)
            m_last.push_back(picture->geometry().topLeft());
        const animation::Clock::Source steady = animation::Clock::steady();
        animation::Clock::setSource({[this, steady] {
                                        look();
                                        return steady.ticks();
                                    },
                                    steady.ticksPerSecond});
    }
    ~MoveCounter() { animation::Clock::setSource({}); }

    long long requestedUs = 0;

private:
    void look()
    {
        for (std::size_t k = 0; k < m_watched.size(); ++k) {
            const QPoint place = m_watched[k]->geometry().topLeft();
            const QPoint d = place - m_last[k];
            if (d.isNull())
                continue;
            m_last[k] = place;
            requestedUs += std::max(std::abs(d.x()), std::abs(d.y())) == 1 ? m_stepPauseUs : 1;
        }
    }

    std::vector<drawing::Picture *> m_watched;
    std::vector<QPoint> m_last;
    int m_stepPauseUs;
};

struct Result {
    double wallMs = 0;
    double requestedMs = 0;
    double cpuMs = 0;
    bool ended = true;
};

// Runs `command` and, while an animation runs, the event loop until it has ended.
Result measure(scene::Scene &scene, const std::vector<drawing::Picture *> &watched, long long pausesUs,
               const std::function<void()> &command)
{
    QCoreApplication::processEvents();
    MoveCounter counter(watched, scene.stepPauseUs());
    Result result;
    const Nanoseconds cpu0 = cpuNow();
    const Nanoseconds t0 = bench::now();
    command();
    while (scene.animationRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    result.wallMs = static_cast<double>(bench::now() - t0) / 1e6;
    result.cpuMs = static_cast<double>(cpuNow() - cpu0) / 1e6;
    result.requestedMs = static_cast<double>(counter.requestedUs + pausesUs) / 1e3;
    return result;
}

struct Row {
    std::string animation;
    std::string speed;
    std::vector<Result> runs;
};

void print(const std::vector<Row> &rows, const char *drive)
{
    std::printf("%-24s %-8s %-6s %10s %10s %8s %10s %8s\n", "animation", "speed", "drive", "waits ms", "took ms",
                "over %", "cpu ms", "cpu %");
    for (const Row &row : rows) {
        Result med;
        std::vector<Result> sorted = row.runs;
        std::sort(sorted.begin(), sorted.end(), [](const Result &a, const Result &b) { return a.wallMs < b.wallMs; });
        med = sorted[sorted.size() / 2];
        const double overPercent = (med.wallMs / med.requestedMs - 1) * 100;
        std::printf("%-24s %-8s %-6s %10.1f %10.1f %8.1f %10.1f %8.0f\n", row.animation.c_str(), row.speed.c_str(), drive,
                    med.requestedMs, med.wallMs, overPercent, med.cpuMs, med.cpuMs / med.wallMs * 100);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::FreshPreferences preferences;
    int loads = 7;
    int runs = 3;
    std::string drive = "timer";
    int zoom = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--loads" && i + 1 < argc)
            loads = std::atoi(argv[++i]);
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--drive" && i + 1 < argc)
            drive = argv[++i];
        else if (arg == "--zoom" && i + 1 < argc)
            zoom = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--loads 7|9|11] [--runs N] [--drive timer|frames] [--zoom 100|150|200]\n", argv[0]);
            return 2;
        }
    }

    QApplication application(argc, argv);
    startup::configureApplication(application);
    startup::Program program;
    if (!bench::startUp(program))
        return 1;
    // The window magnified for this run ("Vergrößerung"), as far as the screen allows.
    program.mainWindow.magnifier().setPercent(zoom, false);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    scene::Scene &scene = program.mainWindow.scene();
    drawing::Stage &stage = *program.mainWindow.stage();
    scene.setLoadCount(loads);
    scene.scheduler().setDrive(drive == "frames" ? animation::Scheduler::Drive::Frames : animation::Scheduler::Drive::Timer);

    std::vector<drawing::Picture *> arrows, images;
    for (int n = 1; n <= statics::kMaxLoads; ++n) {
        arrows.push_back(stage.picture(QStringLiteral("loadArrow%1").arg(n)));
        images.push_back(stage.picture(QStringLiteral("forceImage%1").arg(n)));
    }
    const std::vector<drawing::Picture *> copy{stage.picture(QStringLiteral("rayCopy"))};

    std::printf("animations: %d loads, platform %s, %d %%, %d runs each (the median run's figures)\n", scene.loadCount(),
                qPrintable(QGuiApplication::platformName()), program.mainWindow.magnifier().percent(), runs);
    std::printf("machine load at start: %s\n", qPrintable(bench::loadAverage(QStringLiteral("n/a"))));
    std::vector<Row> rows;
    for (const bench::Speed &speed : bench::kSpeeds) {
        scene.setSpeed(speed.speed);
        Row total{"Gesamtkraft", speed.name, {}};
        Row parallelograms{"Kräfteparallelogramme", speed.name, {}};
        Row demonstration{"Bogen vorführen (Wege)", speed.name, {}};
        for (int r = 0; r < runs; ++r) {
            scene.showInitialScene();
            total.runs.push_back(measure(scene, arrows, 0, [&] { scene.animateTotalForce(); }));
            scene.drawComponents();
            parallelograms.runs.push_back(
                measure(scene, copy, 400'000LL * scene.loadCount(), [&] { scene.animateParallelograms(); }));
            Result moved = measure(scene, images, 0, [&] { scene.demonstrateArch(); });
            moved.ended = scene.fittingPieces() == scene.loadCount() - 1;
            if (!moved.ended) {
                std::fprintf(stderr, "the demonstration did not close the arch\n");
                return 1;
            }
            demonstration.runs.push_back(moved);
        }
        rows.push_back(std::move(total));
        rows.push_back(std::move(parallelograms));
        rows.push_back(std::move(demonstration));
    }
    print(rows, scene.scheduler().drive() == animation::Scheduler::Drive::Frames ? "frames" : "timer");
    std::printf("machine load at the end: %s\n", qPrintable(bench::loadAverage(QStringLiteral("n/a"))));
    return 0;
}
