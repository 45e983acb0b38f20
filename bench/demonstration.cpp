// How long "Bogen vorführen" takes at each speed, on the real clock: once from
// "Ausgangszustand" (the three construction steps, then the figures' ways) and once
// from the finished parallelograms (the ways alone). Each run is checked to end with
// the arch closed.
//
//   woelbkraft_bench_demonstration [--loads 7|9|11] [--runs N] [--cable]
//
// With --cable it builds the hanging cable of a suspension bridge instead.
//
// Run it on the offscreen platform (the default here) and under a real X server.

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

namespace {

// The waits that the figures' ways ask for, in ms: one step pause per pixel along
// the longer axis of each way from home.
double requestedMoveWaits(const scene::Scene &scene)
{
    long long steps = 0;
    for (int n = 1; n <= scene.loadCount(); ++n) {
        const QPoint way = scene.figurePlace(n) - QPoint(statics::geometry::homeLeft, statics::geometry::homeTop);
        steps += std::max(std::abs(way.x()), std::abs(way.y()));
    }
    return static_cast<double>(steps) * scene.stepPauseUs() / 1000.0;
}

// Milliseconds for one demonstration; negative when the arch did not close.
double timeDemonstration(scene::Scene &scene, bool fromInitialScene)
{
    scene.showInitialScene();
    if (!fromInitialScene) {
        scene.animateTotalForce();
        bench::finishAnimations(scene);
        scene.drawComponents();
        scene.animateParallelograms();
        bench::finishAnimations(scene);
    }
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    scene.demonstrateArch();
    bench::finishAnimations(scene);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return scene.fittingPieces() == scene.loadCount() - 1 ? ms : -ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::FreshPreferences preferences;
    int loads = 7;
    int runs = 3;
    bool cable = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--loads" && i + 1 < argc)
            loads = std::atoi(argv[++i]);
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--cable")
            cable = true;
        else {
            std::fprintf(stderr, "usage: %s [--loads 7|9|11] [--runs N] [--cable]\n", argv[0]);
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
    if (cable) {
        statics::LoadsAndPole settings = scene.loadsAndPole();
        settings.cable = true;
        scene.setLoadsAndPole(settings);
    }
    std::printf("Bogen vorführen: %d loads, pole distance %d%s, platform %s, %d runs each (median; min ... max), ms\n",
                scene.loadCount(), scene.poleDistance(), scene.construction().cable() ? ", the cable" : "",
                qPrintable(QGuiApplication::platformName()), runs);
    std::printf("machine load at start: %s\n", qPrintable(bench::loadAverage(QStringLiteral("n/a"))));
    std::printf("%-9s %28s %28s %14s\n", "speed", "from Ausgangszustand", "after the parallelograms", "ways' waits");
    bool closed = true;
    for (const bench::Speed &speed : bench::kSpeeds) {
        scene.setSpeed(speed.speed);
        std::string cells;
        for (const bool fromInitialScene : {true, false}) {
            std::vector<double> times;
            for (int r = 0; r < runs; ++r) {
                const double ms = timeDemonstration(scene, fromInitialScene);
                closed = closed && ms >= 0;
                times.push_back(std::abs(ms));
            }
            std::sort(times.begin(), times.end());
            char cell[64];
            std::snprintf(cell, sizeof cell, "%8.0f (%6.0f ... %6.0f)", times[times.size() / 2], times.front(), times.back());
            cells += std::string(" ") + cell;
        }
        std::printf("%-9s%s %14.0f\n", speed.name, cells.c_str(), requestedMoveWaits(scene));
    }
    std::printf("machine load at the end: %s\n", qPrintable(bench::loadAverage(QStringLiteral("n/a"))));
    if (!closed) {
        std::printf("a demonstration did not close the arch\n");
        return 1;
    }
    return 0;
}
