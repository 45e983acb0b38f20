// Animations and modal windows: while a dialog or message box stands, no step of a
// running routine goes on, however long it stands; once it has gone, the next step
// is due one interval later, never at once. The windows open without a loop of
// their own, as the program opens them.

#include "fastclock.h"
#include "runroutines.h"

#include "window/modalwindow.h"
#include "animation/scheduler.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

using animation::Routine;
using animation::Scheduler;
using animation::StepWait;

namespace {

constexpr int kWaitUs = 1000;

// `count` steps waiting `waitUs` each; logs the clock when each step starts and
// runs `during(k)` in step k.
Routine steps(ScriptedClock &clock, std::vector<std::int64_t> &startedAt, int count, std::function<void(int)> during,
              int waitUs = kWaitUs)
{
    for (int k = 0; k < count; ++k) {
        startedAt.push_back(clock->now);
        during(k);
        co_await StepWait{waitUs};
    }
}

// Runs the event loop a few passes.
void passes(int count)
{
    for (int i = 0; i < count; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

class TestModalWait : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noStepWhileAModalWindowStands_data();
    void noStepWhileAModalWindowStands();
    void aWindowAnsweredDuringASleepStillHoldsTheStep();
    void aNonModalWindowHoldsNothing();
};

void TestModalWait::noStepWhileAModalWindowStands_data()
{
    QTest::addColumn<bool>("wholeProgram");
    QTest::newRow("modal to the program") << true;
    QTest::newRow("modal to its window") << false;
}

void TestModalWait::noStepWhileAModalWindowStands()
{
    QFETCH(bool, wholeProgram);
    ScriptedClock clock(1);
    QWidget window;
    window.show();
    QDialog dialog(&window);
    Scheduler scheduler;
    std::vector<std::int64_t> startedAt;
    // Opened from the event loop after step 2, as a command chosen between steps.
    scheduler.start(steps(clock, startedAt, 6, [&](int k) {
        if (k == 2)
            QMetaObject::invokeMethod(&dialog, [&] {
                if (wholeProgram)
                    window::openModal(&dialog);
                else
                    dialog.open();
            }, Qt::QueuedConnection);
    }));

    QTRY_VERIFY(dialog.isVisible());
    const auto stepsWhenShown = startedAt.size();
    QVERIFY(scheduler.heldByModalWindow());
    // A long time passes with the window up.
    for (int i = 0; i < 20; ++i) {
        clock->now += 100'000;
        passes(3);
    }
    QCOMPARE(startedAt.size(), stepsWhenShown);

    dialog.reject();
    const std::int64_t closedAt = clock->now;
    runRoutines(scheduler);
    QCOMPARE(int(startedAt.size()), 6);
    QVERIFY(!scheduler.heldByModalWindow());
    const std::int64_t next = startedAt[stepsWhenShown];
    QVERIFY2(next >= closedAt + kWaitUs && next <= closedAt + kWaitUs + 50,
             qPrintable(QStringLiteral("closed at %1, next step at %2").arg(closedAt).arg(next)));
    // The steps after it keep their interval: no burst to catch up.
    for (auto k = stepsWhenShown + 1; k < startedAt.size(); ++k)
        QVERIFY2(startedAt[k] - startedAt[k - 1] >= kWaitUs, qPrintable(QString::number(k)));
}

// A command chosen while the scheduler sleeps through a wait opens a window that
// stands a long while and is answered before the scheduler's timer comes up (a
// test's answer): that step still waits one interval from the window's end,
// rather than running at once as a step resumed late.
void TestModalWait::aWindowAnsweredDuringASleepStillHoldsTheStep()
{
    // Long enough that the scheduler sleeps on its timer; each reading 100 µs on.
    constexpr int kLongWaitUs = 4000;
    ScriptedClock clock(100);
    QWidget window;
    window.show();
    QDialog dialog(&window);
    Scheduler scheduler;
    std::vector<std::int64_t> startedAt;
    std::int64_t closedAt = -1;
    scheduler.start(steps(clock, startedAt, 5, [&](int k) {
        if (k == 2)
            // Before the scheduler's timer, which sleeps at least 2 ms of the wait.
            QTimer::singleShot(1, &dialog, [&] {
                window::openModal(&dialog);
                clock->now += 50'000;
                dialog.reject();
                closedAt = clock->now;
            });
    }, kLongWaitUs));
    runRoutines(scheduler);

    QCOMPARE(int(startedAt.size()), 5);
    QVERIFY(closedAt > 0);
    QVERIFY2(startedAt[3] >= closedAt + kLongWaitUs && startedAt[3] <= closedAt + kLongWaitUs + 500,
             qPrintable(QStringLiteral("closed at %1, next step at %2").arg(closedAt).arg(startedAt[3])));
}

// A window that is not modal (the values window, say) leaves the steps alone.
void TestModalWait::aNonModalWindowHoldsNothing()
{
    ScriptedClock clock(1);
    QWidget window;
    window.show();
    QWidget other;
    Scheduler scheduler;
    std::vector<std::int64_t> startedAt;
    scheduler.start(steps(clock, startedAt, 5, [&](int k) {
        if (k == 1)
            other.show();
    }));
    runRoutines(scheduler);
    QCOMPARE(int(startedAt.size()), 5);
    QVERIFY(other.isVisible());
    for (std::size_t k = 1; k < startedAt.size(); ++k)
        QVERIFY2(startedAt[k] - startedAt[k - 1] <= kWaitUs + 50, qPrintable(QString::number(k)));
}

QTEST_MAIN(TestModalWait)
#include "tst_modalwait.moc"
