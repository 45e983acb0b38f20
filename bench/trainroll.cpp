// How long "Zug fahren lassen" takes at each speed against the waits it asks for,
// on the real clock: the train rolled across the finished arch, one position per
// load spacing, with the load case drawn afresh at each. The animation rule: the
// whole roll at most 5 % over its requested waits.
//
//   woelbkraft_bench_trainroll [--loads 7|9|11] [--runs N]
//
// Run it on the offscreen platform (the default here) and under a real X server.
// The exit status is 1 when a roll took more than 5 % over its waits, or when
// the arch could not be finished.

#include "benchcommon.h"

#include "startup/program.h"
#include "scene/scene.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::FreshPreferences preferences;
    int loads = 7;
    int runs = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--loads" && i + 1 < argc)
            loads = std::atoi(argv[++i]);
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--loads 7|9|11] [--runs N]\n", argv[0]);
            return 2;
        }
    }

    QApplication application(argc, argv);
    startup::configureApplication(application);
    startup::Program program;
    if (!bench::startUp(program))
        return 1;

    scene::Scene &scene = program.mainWindow.scene();
    scene.setLoadCount(loads);
    scene.setSpeed(scene::Speed::Fast);
    scene.demonstrateArch();
    bench::finishAnimations(scene);
    if (!scene.loadCaseAvailable()) {
        std::printf("the demonstration did not finish the arch\n");
        return 1;
    }
    const int positions = 2 * scene.loadCount() - 1;
    std::printf("Zug fahren lassen: %d loads, %d positions, platform %s, %d runs each, ms\n", scene.loadCount(), positions,
                qPrintable(QGuiApplication::platformName()), runs);
    std::printf("machine load at start: %s\n", qPrintable(bench::loadAverage(QStringLiteral("n/a"))));
    std::printf("%-9s %10s %10s %10s %8s\n", "speed", "total", "requested", "extra", "extra %");
    bool withinRule = true;
    for (const bench::Speed &speed : bench::kSpeeds) {
        // A new speed ends the case: the roll starts from the arch's own loads.
        scene.setSpeed(speed.speed);
        const double requested = static_cast<double>(positions) * scene.trainStepUs() / 1000.0;
        std::vector<double> worst;
        for (int r = 0; r < runs; ++r) {
            scene.showLoadCase(statics::designCase(scene.construction().weights(), scene.loadCount()));
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            scene.rollTrain();
            bench::finishAnimations(scene);
            const double total = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            const double extra = total - requested;
            withinRule = withinRule && extra <= 0.05 * requested;
            std::printf("%-9s %10.1f %10.1f %10.1f %8.2f\n", speed.name, total, requested, extra, extra / requested * 100.0);
        }
        scene.endLoadCase();
    }
    std::printf("machine load at the end: %s\n", qPrintable(bench::loadAverage(QStringLiteral("n/a"))));
    if (!withinRule) {
        std::printf("a roll took more than 5 %% over its requested waits\n");
        return 1;
    }
    return 0;
}
