// What "Rückgängig" costs: the memory of a full history of 100 steps, and the time
// of one undo and one redo with 11 loads at 200 %, the scene put back and painted.
//
//   woelbkraft_bench_undo [--steps N] [--no-memory]
//   woelbkraft_bench_undo --memory with|without [--steps N]   (one child run; prints one line)
//
// The memory is the peak resident size (VmHWM) of two child processes that run the
// same N steps, one keeping each in the history and one not. Each step is a
// construction command, "Bogen vorführen" with the feedback's ticks, the measuring
// lines at another spacing, or a figure dragged, so every drawing surface changes
// again and again. Animations run without their waits.
//
// Run it on the offscreen platform (the default here) and under a real X server.

#include "benchcommon.h"

#include "window/history.h"
#include "startup/program.h"
#include "animation/clock.h"
#include "drawing/picture.h"
#include "drawing/stage.h"
#include "scene/scene.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every wait ends at its first reading; pauses are skipped.
void fastClock()
{
    static std::atomic<std::int64_t> ticks{0};
    animation::Clock::setSource({[] { return ticks.fetch_add(1'000'000) + 1'000'000; }, [] { return std::int64_t{1'000'000'000}; }});
    animation::Clock::setSleep([](int) {});
}

// Step k of the run: kept in `history` first when there is one.
void step(startup::Program &program, window::History *history, int k)
{
    scene::Scene &s = program.mainWindow.scene();
    auto run = [&](const char *label, auto command) {
        if (history)
            history->record([label] { return QString::fromUtf8(label); });
        command();
        bench::finishAnimations(s);
    };
    switch (k % 9) {
    case 0:
        run("Ausgangszustand", [&] { s.showInitialScene(); });
        break;
    case 1:
        run("Gesamtkraft", [&] { s.animateTotalForce(); });
        break;
    case 2:
        run("Teilkräfte", [&] { s.drawComponents(); });
        break;
    case 3:
        run("Kräfteparallelogramme", [&] { s.animateParallelograms(); });
        break;
    case 4:
        run("Kräfte verschieben", [&] { s.startMovingForces(); });
        break;
    case 5:
    case 6: {
        // A figure dragged by its load, as the mouse would.
        const int i = 1 + (k / 9) % s.loadCount();
        s.bringForceToFront(i);
        const statics::ForceFigure &f = s.construction().figure(i);
        const QPoint at(f.loadTop.x(), (f.loadTop.y() + f.loadTip.y()) / 2);
        if (history)
            history->record([] { return QStringLiteral("Kraft verschieben"); });
        s.figurePressed(i, {Qt::LeftButton, at});
        s.figureMoved(i, {Qt::NoButton, at + QPoint(-200 - 5 * (k % 7), 40 + k % 11)});
        s.figureReleased(i, {Qt::LeftButton, at + QPoint(-200 - 5 * (k % 7), 40 + k % 11)});
        break;
    }
    case 7:
        run("Bogen vorführen", [&] { s.demonstrateArch(); });
        break;
    case 8:
        s.controls().spacingEdit->setText(QString::number(5 + k % 23));
        run("Messlinien", [&] { s.drawMeasuringLines(); });
        break;
    }
    QCoreApplication::processEvents();
}

void prepare(startup::Program &program)
{
    scene::Scene &s = program.mainWindow.scene();
    s.setLoadCount(11);
    s.setFeedback(true);
    program.mainWindow.stage()->setMagnification(2.0);
    QCoreApplication::processEvents();
}

int memoryChild(bool withHistory, int steps)
{
    startup::Program program;
    if (!bench::startUp(program))
        return 1;
    fastClock();
    prepare(program);
    window::History *history = withHistory ? &program.mainWindow.history() : nullptr;
    for (int k = 0; k < steps; ++k)
        step(program, history, k);
    std::printf("hwm=%lld kept=%d surfaces=%lld\n", bench::peakMemoryKb(), history ? history->undoCount() : 0,
                history ? static_cast<long long>(history->surfaceBytes()) : 0LL);
    return 0;
}

struct MemoryRun {
    long long hwmKb = -1;
    int kept = 0;
    long long surfaceBytes = 0;
};

MemoryRun runChild(bool withHistory, int steps)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--memory"), withHistory ? QStringLiteral("with") : QStringLiteral("without"),
                   QStringLiteral("--steps"), QString::number(steps)});
    MemoryRun run;
    if (!process.waitForFinished(300000))
        return run;
    const QByteArray out = process.readAllStandardOutput();
    std::sscanf(out.constData(), "hwm=%lld kept=%d surfaces=%lld", &run.hwmKb, &run.kept, &run.surfaceBytes);
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int steps = 100;
    QString memory;
    bool memoryRuns = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--steps" && i + 1 < argc)
            steps = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--no-memory")
            memoryRuns = false;
        else if (arg == "--memory" && i + 1 < argc)
            memory = QString::fromLatin1(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--steps N] [--no-memory] [--memory with|without]\n", argv[0]);
            return 2;
        }
    }

    QApplication application(argc, argv);
    startup::configureApplication(application);
    // Undoing a change of the feedback writes the preference: never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    if (!memory.isEmpty())
        return memoryChild(memory == QLatin1String("with"), steps);

    std::printf("Undo: %d steps, 11 loads, feedback on, 200 %%, platform %s\n", steps, qPrintable(QGuiApplication::platformName()));
    std::printf("load average %s\n\n", qPrintable(bench::loadAverage(QStringLiteral("unknown"))));

    if (memoryRuns) {
    const MemoryRun without = runChild(false, steps);
    const MemoryRun with = runChild(true, steps);
    const double extraMb = static_cast<double>(with.hwmKb - without.hwmKb) / 1024.0;
    std::printf("peak memory without history %.1f MB, with %d steps kept %.1f MB: +%.1f MB (target <= +10 MB: %s); "
                "packed surfaces %.2f MB\n\n",
                static_cast<double>(without.hwmKb) / 1024.0, with.kept, static_cast<double>(with.hwmKb) / 1024.0, extraMb,
                extraMb <= 10.0 ? "met" : "NOT MET", static_cast<double>(with.surfaceBytes) / (1024.0 * 1024.0));
    }

    startup::Program program;
    if (!bench::startUp(program))
        return 1;
    fastClock();
    prepare(program);
    window::History &history = program.mainWindow.history();
    std::vector<double> recordMs;
    for (int k = 0; k < steps; ++k) {
        QElapsedTimer timer;
        timer.start();
        history.record([] { return QString(); });
        recordMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        history.undo(); // the step is put back at once: only the time of recording counts here
        step(program, &history, k);
    }
    drawing::Stage &stage = *program.mainWindow.stage();
    auto timeAll = [&](bool undo) {
        std::vector<double> restoreMs, paintedMs;
        while (undo ? history.canUndo() : history.canRedo()) {
            QElapsedTimer timer;
            timer.start();
            undo ? history.undo() : history.redo();
            restoreMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            stage.repaint();
            paintedMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("%-5s x %3zu: put back median %.2f ms, p99 %.2f ms, max %.2f ms; with the paint median %.2f ms, "
                    "p99 %.2f ms, max %.2f ms (target < 16 ms: median %s, p99 %s)\n",
                    undo ? "undo" : "redo", restoreMs.size(), bench::percentile(restoreMs, 50), bench::percentile(restoreMs, 99),
                    bench::percentile(restoreMs, 100), bench::percentile(paintedMs, 50), bench::percentile(paintedMs, 99),
                    bench::percentile(paintedMs, 100), bench::percentile(paintedMs, 50) < 16.0 ? "met" : "NOT MET",
                    bench::percentile(paintedMs, 99) < 16.0 ? "met" : "NOT MET");
    };
    std::printf("recording one step: median %.2f ms, max %.2f ms\n", bench::percentile(recordMs, 50), bench::percentile(recordMs, 100));
    timeAll(true);
    timeAll(false);
    return 0;
}
