// Quitting in the middle of an animation. The whole program runs as a user starts
// it (its own event loop, the about box closed with its OK button); then an
// animation starts and, from inside it, where a user's click would be delivered,
// the user chooses "Ende" or closes the main window. The program must end cleanly:
// the animation's handler runs to its end, the event loop ends after it, exec()
// and main() return 0, and nothing is left for the sanitizers to report.
//
// Usage: quit_midway <animation> <how>
//   animation  totalforce  "Gesamtkraft" at slow speed, after "Ausgangszustand"
//              parallelograms      "Kräfteparallelogramme" after "Teilkräfte"
//              nested       "Kräfteparallelogramme" chosen inside a fast
//                           "Gesamtkraft", the quit chosen inside the inner one
//              demonstration  "Bogen vorführen" at fast speed, after "Ausgangszustand"
//   how        ende         the menu command "Ende"
//              close        closing the main window
//              ende-dragging, close-dragging
//                           the same while the left button holds a force image
//                           (pressed during the animation and never released)
// Prints what happened and the times; exits with 0 only when main() reaches its
// end with every check met (an exit from anywhere else exits with 3).

#include "../runroutines.h"

#include "startup/program.h"
#include "drawing/stage.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool g_reachedEnd = false;

// Any exit that does not come through the end of main() is a failure.
void exitGuard()
{
    if (!g_reachedEnd) {
        std::fprintf(stderr, "FAIL: the process ended before main() returned\n");
        std::_Exit(3);
    }
}

const QString kAfterTotalForce = QStringLiteral("nächster Schritt:  Teilkräfte darstellen");
const QString kAfterParallelograms = QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben");
const QString kArchClosed = QStringLiteral("Der Bogen ist geschlossen: alle 6 Bogenstücke passen.");

struct Run {
    startup::Program *program = nullptr;
    bool closeWindow = false;
    bool dragging = false;
    bool heldAtQuit = false;
    int running = 0; // animations on the stack
    bool quitInside = false;
    int depthAtQuit = 0;
    QElapsedTimer clock;
    qint64 quitAt = -1;
    qint64 handlerReturnedAt = -1;
    QString outerStatus;
    QString innerStatus;

    void trigger(const char *name) { program->mainWindow.findChild<QAction *>(QString::fromLatin1(name))->trigger(); }
    QString status() const { return program->mainWindow.findChild<QStatusBar *>(QStringLiteral("statusBar"))->currentMessage(); }

    // Runs an animation command until its animation has ended, counting it as
    // running meanwhile.
    void animate(const char *name)
    {
        animation::Scheduler &scheduler = program->mainWindow.scene().scheduler();
        const int depth = scheduler.depth();
        ++running;
        trigger(name);
        runRoutines(scheduler, depth);
        --running;
    }

    void quitAfter(int ms)
    {
        QTimer::singleShot(ms, [this] {
            if (dragging) {
                // A left press on a force image at home (forceImage3, clear of the moving
                // arrows, of the moving ray copy and of forceImage8 ... forceImage11) that is never
                // released.
                drawing::Stage &stage = *program->mainWindow.stage();
                const QPoint at(720, 420);
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(stage.mapToGlobal(at)), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&stage, &press);
                heldAtQuit = stage.capturedPicture() != nullptr
                    && stage.capturedPicture()->objectName().startsWith(QLatin1String("forceImage"));
            }
            quitInside = running > 0;
            depthAtQuit = running;
            quitAt = clock.elapsed();
            if (closeWindow)
                program->mainWindow.close();
            else
                trigger("quitAction");
        });
    }
};

} // namespace

int main(int argc, char *argv[])
{
    std::atexit(exitGuard);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s totalforce|parallelograms|nested|demonstration ende|close|ende-dragging|close-dragging\n",
                     argv[0]);
        g_reachedEnd = true;
        return 2;
    }
    const QByteArray animation = argv[1];
    const QByteArray how = argv[2];
    if ((animation != "totalforce" && animation != "parallelograms" && animation != "nested" && animation != "demonstration")
        || (how != "ende" && how != "close" && how != "ende-dragging" && how != "close-dragging")) {
        std::fprintf(stderr, "unknown animation or way of quitting\n");
        g_reachedEnd = true;
        return 2;
    }

    int result = -1;
    Run run;
    {
        QApplication application(argc, argv);
        startup::configureApplication(application);
        startup::Program program;
        run.program = &program;
        run.closeWindow = how.startsWith("close");
        run.dragging = how.endsWith("-dragging");

        // Start-up as the user sees it: close the about box of the first activation
        // with its OK button, then start the scenario from the event loop.
        bool aboutClosed = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!aboutClosed) {
                if (modal == &program.aboutDialog) {
                    program.aboutDialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
                    aboutClosed = true;
                }
                return;
            }
            if (modal)
                return;
            poll.stop();
            run.clock.start();
            if (animation == "totalforce") {
                run.trigger("initialSceneAction");
                run.trigger("speedSlowAction");
                run.quitAfter(300);
                run.animate("totalForceAction");
                run.outerStatus = run.status();
            } else if (animation == "parallelograms") {
                run.trigger("componentsAction");
                run.quitAfter(300);
                run.animate("parallelogramsAction");
                run.outerStatus = run.status();
            } else if (animation == "demonstration") {
                run.trigger("initialSceneAction");
                run.trigger("speedFastAction");
                run.quitAfter(300);
                run.animate("demonstrationAction");
                run.outerStatus = run.status();
            } else {
                run.trigger("initialSceneAction");
                run.trigger("speedFastAction");
                QTimer::singleShot(200, [&run] {
                    run.trigger("componentsAction");
                    run.quitAfter(300);
                    run.animate("parallelogramsAction");
                    run.innerStatus = run.status();
                });
                run.animate("totalForceAction");
                run.outerStatus = run.status();
            }
            run.handlerReturnedAt = run.clock.elapsed();
        });
        poll.start();

        program.mainWindow.show();
        program.mainWindow.activateWindow();
        result = QApplication::exec();
        const qint64 loopEndedAt = run.clock.isValid() ? run.clock.elapsed() : -1;

        std::printf("%s, %s: quit chosen %s at %lld ms (animations running: %d); the handler returned at "
                    "%lld ms; the event loop ended at %lld ms; exec() returned %d\n",
                    animation.constData(), how.constData(), run.quitInside ? "inside the animation" : "outside",
                    static_cast<long long>(run.quitAt), run.depthAtQuit,
                    static_cast<long long>(run.handlerReturnedAt), static_cast<long long>(loopEndedAt), result);

        bool ok = true;
        auto expect = [&ok](bool condition, const char *what) {
            if (!condition) {
                std::fprintf(stderr, "FAIL: %s\n", what);
                ok = false;
            }
        };
        expect(result == 0, "exec() returns 0");
        expect(run.quitInside, "the quit was chosen while the animation ran");
        expect(animation != "nested" || run.depthAtQuit == 2, "the quit was chosen inside the nested animation");
        expect(run.handlerReturnedAt >= run.quitAt, "the animation's handler returned after the quit");
        expect(run.outerStatus == (animation == "parallelograms" ? kAfterParallelograms
                                   : animation == "demonstration" ? kArchClosed
                                                                  : kAfterTotalForce),
               "the animation ran to its end and set its status text");
        expect(animation != "nested" || run.innerStatus == kAfterParallelograms,
               "the nested animation ran to its end and set its status text");
        expect(!run.dragging || run.heldAtQuit, "a force image held the mouse when the quit was chosen");
        expect(!program.mainWindow.isVisible(), "the main window is closed");
        if (!ok)
            result = 1;
    }
    g_reachedEnd = true;
    return result;
}
