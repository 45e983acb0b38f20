// What a dragged figure costs: the time from a move of the mouse (or a finger on
// the board) to the drawing area painted again, per move, for a figure dragged by
// its load with 11 loads after "Kräfte verschieben". One frame at 60 Hz is 16 ms.
//
//   woelbkraft_bench_drag [--zoom 100|150|200] [--moves N]
//
// Each move is a mouse event sent to the drawing area, as the window system
// delivers it, followed by a synchronous repaint; with "Tafel" on it goes through
// the board's pointer handler, off through the figure's own mouse handling. Run it
// on the offscreen platform (the default here) and under a real X server.

#include "benchcommon.h"

#include "animation/clock.h"
#include "drawing/picture.h"
#include "drawing/stage.h"
#include "scene/scene.h"
#include "startup/program.h"
#include "window/magnifier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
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

void send(drawing::Stage &stage, QEvent::Type type, QPointF drawingPoint, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF local = drawingPoint * stage.magnification();
    QMouseEvent event(type, local, stage.mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&stage, &event);
}

// Drags each of a few figures by its load `moves` steps of 3 pixels left and down
// and back; returns the time of each move with its repaint, in ms.
std::vector<double> dragFigures(startup::Program &program, int moves, int &farthest)
{
    scene::Scene &s = program.mainWindow.scene();
    drawing::Stage &stage = *program.mainWindow.stage();
    std::vector<double> ms;
    for (const int i : {1, 6, 11}) {
        s.bringForceToFront(i);
        QCoreApplication::processEvents();
        const drawing::Picture *image = s.controls().forceImages[i];
        const statics::ForceFigure &f = s.construction().figure(i);
        const QPointF at = QPointF(image->geometry().topLeft()) + QPointF(f.loadTop.x(), (f.loadTop.y() + f.loadTip.y()) / 2.0);
        const QPoint start = image->geometry().topLeft();
        send(stage, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        stage.repaint();
        for (int k = 1; k <= moves; ++k) {
            const int leg = k <= moves / 2 ? k : moves - k;
            const QPointF to = at + QPointF(-3.0 * leg, 1.0 * leg);
            QElapsedTimer timer;
            timer.start();
            send(stage, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            stage.repaint();
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            farthest = std::max(farthest, (image->geometry().topLeft() - start).manhattanLength());
        }
        send(stage, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int zoom = 200;
    int moves = 120;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--zoom" && i + 1 < argc)
            zoom = std::atoi(argv[++i]);
        else if (arg == "--moves" && i + 1 < argc)
            moves = std::max(2, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--zoom 100|150|200] [--moves N]\n", argv[0]);
            return 2;
        }
    }

    QApplication application(argc, argv);
    startup::configureApplication(application);
    QStandardPaths::setTestModeEnabled(true); // never the user's own preferences
    startup::Program program;
    if (!bench::startUp(program))
        return 1;
    fastClock();
    program.mainWindow.magnifier().setPercent(zoom, false);
    QCoreApplication::processEvents();
    scene::Scene &s = program.mainWindow.scene();
    std::printf("Drag: 11 loads, platform %s, magnification %d %% (asked %d %%), device pixel ratio %.2f\n",
                qPrintable(QGuiApplication::platformName()), program.mainWindow.magnifier().percent(), zoom,
                program.mainWindow.stage()->devicePixelRatioF());
    std::printf("load average %s\n\n", qPrintable(bench::loadAverage(QStringLiteral("unknown"))));

    for (const bool board : {true, false}) {
        s.setBoard(board);
        s.setLoadCount(11);
        s.showInitialScene();
        s.drawComponents();
        s.startMovingForces();
        bench::finishAnimations(s);
        QCoreApplication::processEvents();
        int farthest = 0;
        const std::vector<double> ms = dragFigures(program, moves, farthest);
        std::printf("Tafel %-3s: %3zu moves (figures carried up to %d pixels), per move with the repaint median %.2f ms, "
                    "p99 %.2f ms, max %.2f ms (target <= 16 ms: p99 %s)\n",
                    board ? "on" : "off", ms.size(), farthest, bench::percentile(ms, 50), bench::percentile(ms, 99), bench::percentile(ms, 100),
                    bench::percentile(ms, 99) <= 16.0 ? "met" : "NOT MET");
    }
    return 0;
}
