// The scheduler that runs the animations' routines: when each step runs (one
// interval after the previous one was due, never a burst after a stall), the stack
// of routines started inside each other, the events delivered between steps, the
// frame drive, and running everything to its end at once. The clock is scripted:
// each reading advances it by a few ticks, and a step may add what it costs.

#include "fastclock.h"
#include "runroutines.h"

#include "animation/scheduler.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

using animation::Routine;
using animation::Scheduler;
using animation::StepWait;

namespace {

constexpr qint64 k2to32 = qint64{1} << 32;

// A clock at 10^6 ticks per second (one tick is one microsecond) that advances
// `perRead` ticks at every reading; `now` may be moved on by hand.
struct ManualClock {
    std::int64_t now = 0;
    std::int64_t perRead = 1;
};

class ManualClockGuard : public ClockGuard {
public:
    explicit ManualClockGuard(std::shared_ptr<ManualClock> clock)
        : ClockGuard({[clock] { return clock->now += clock->perRead; }, [] { return std::int64_t{1'000'000}; }})
    {
    }
};

// A routine of `steps` steps, each costing `cost` ticks of the clock and waiting
// `waitUs`; it logs the clock when each step starts.
Routine steps(ManualClock &clock, std::vector<std::int64_t> &startedAt, int count, int waitUs,
              std::function<std::int64_t(int step)> cost)
{
    for (int k = 0; k < count; ++k) {
        startedAt.push_back(clock.now);
        clock.now += cost(k);
        co_await StepWait{waitUs};
    }
}

void driveByFramesOf16ms(Scheduler &scheduler)
{
    scheduler.setFrameMicroseconds(16'000);
    scheduler.setDrive(Scheduler::Drive::Frames);
}

Routine named(QStringList &log, QString name, int count, int waitUs)
{
    for (int k = 1; k <= count; ++k) {
        log << name + QString::number(k);
        co_await StepWait{waitUs};
    }
    log << name + QStringLiteral(" end");
}

Routine parentOfTwo(QStringList &log)
{
    log << QStringLiteral("P1");
    co_await StepWait{10};
    co_await named(log, QStringLiteral("C"), 2, 10);
    log << QStringLiteral("P2");
    co_await StepWait{10};
    log << QStringLiteral("P end");
}

struct Flag {
    bool *gone;
    ~Flag() { *gone = true; }
};

Routine holding(bool &gone)
{
    const Flag flag{&gone};
    for (;;)
        co_await StepWait{1000};
}

} // namespace

class TestScheduler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void stepsAreDueAfterThePreviousDue_data();
    void stepsAreDueAfterThePreviousDue();
    void aDearStepIsMadeUpByTheNext();
    void aSlowStepStartsTheCountAfresh();
    void aLateResumeBringsNoBurst();
    void commandsChosenBetweenStepsRunBeforeTheNext();
    void stepsFasterThanAPaintRunTogetherForAMillisecond();
    void aRoutineStartedInsideRunsOnTop();
    void theRoutineBelowGoesOnOneIntervalAfterTheTopEnded();
    void awaitedRoutineRunsAsPartOfItsParent();
    void aRoutineWithoutWaitsNeverReadsTheClock();
    void dueTimesCrossTheWrapOfTheLowWord();
    void finishRunsEverythingWithoutEvents();
    void framesRunEveryDueStepOncePerFrame();
    void aLateFirstFrameIsNoStall();
    void routinesLeftGoWithTheScheduler();
    void ticksBetween_data();
    void ticksBetween();

private:
    std::shared_ptr<ManualClock> m_clock;
};

void TestScheduler::init()
{
    QCoreApplication::processEvents();
    m_clock = std::make_shared<ManualClock>();
}

void TestScheduler::stepsAreDueAfterThePreviousDue_data()
{
    QTest::addColumn<int>("waitUs");
    QTest::addColumn<int>("costTicks");
    QTest::newRow("fast, cheap paint") << 294 << 80;
    QTest::newRow("fast, dear paint") << 294 << 250;
    QTest::newRow("medium") << 555 << 100;
    QTest::newRow("slow") << 1666 << 100;
}

// Each step starts at the first reading at or after its due time: the start plus
// k intervals. The steps' own cost does not add up.
void TestScheduler::stepsAreDueAfterThePreviousDue()
{
    QFETCH(int, waitUs);
    QFETCH(int, costTicks);
    ManualClockGuard guard(m_clock);
    m_clock->now = 5000;
    Scheduler scheduler;
    std::vector<std::int64_t> startedAt;
    scheduler.start(steps(*m_clock, startedAt, 50, waitUs, [=](int) { return costTicks; }));
    runRoutines(scheduler);

    QCOMPARE(int(startedAt.size()), 50);
    // The first wait counts from the reading right after the first step.
    const std::int64_t first = startedAt[0] + costTicks + m_clock->perRead;
    for (int k = 1; k < 50; ++k) {
        const std::int64_t due = first + std::int64_t{k} * waitUs;
        QVERIFY2(startedAt[k] >= due && startedAt[k] <= due + 2,
                 qPrintable(QStringLiteral("step %1 started at %2, due %3").arg(k).arg(startedAt[k]).arg(due)));
    }
}

// A step that costs more than its wait but less than two (a paint that the window
// system kept a little longer): the next one follows at once, and the steps after it
// are back on their due times, so the whole run does not grow.
void TestScheduler::aDearStepIsMadeUpByTheNext()
{
    ManualClockGuard guard(m_clock);
    Scheduler scheduler;
    std::vector<std::int64_t> startedAt;
    scheduler.start(steps(*m_clock, startedAt, 20, 500, [](int k) { return k % 5 == 2 ? 800 : 10; }));
    runRoutines(scheduler);

    QCOMPARE(int(startedAt.size()), 20);
    const std::int64_t first = startedAt[0] + 10 + m_clock->perRead;
    for (int k = 1; k < 20; ++k) {
        const std::int64_t due = first + std::int64_t{k} * 500;
        const bool afterDear = k % 5 == 3;
        QVERIFY2(startedAt[k] >= due && startedAt[k] <= due + (afterDear ? 320 : 2),
                 qPrintable(QStringLiteral("step %1 started at %2, due %3").arg(k).arg(startedAt[k]).arg(due)));
    }
}

// A step that costs more than twice its wait: the next one is due one interval after
// that step's wait began, and the ones after it keep their interval.
void TestScheduler::aSlowStepStartsTheCountAfresh()
{
    ManualClockGuard guard(m_clock);
    Scheduler scheduler;
    std::vector<std::int64_t> startedAt;
    scheduler.start(steps(*m_clock, startedAt, 10, 500, [](int k) { return k == 4 ? 5000 : 10; }));
    runRoutines(scheduler);

    QCOMPARE(int(startedAt.size()), 10);
    const std::int64_t afterSlow = startedAt[4] + 5000;
    QVERIFY2(startedAt[5] >= afterSlow + 500, "the step after the slow one came before its interval");
    for (int k = 6; k < 10; ++k) {
        const std::int64_t gap = startedAt[k] - startedAt[k - 1];
        QVERIFY2(gap >= 495 && gap <= 505, qPrintable(QStringLiteral("gap %1 before step %2").arg(gap).arg(k)));
    }
}

// Between two steps the event loop stalls for ten intervals: the late step runs at
// once, and the next one follows one interval later, not at once to catch up.
void TestScheduler::aLateResumeBringsNoBurst()
{
    ManualClockGuard guard(m_clock);
    Scheduler scheduler;
    std::vector<std::int64_t> startedAt;
    auto clock = m_clock;
    scheduler.start(steps(*m_clock, startedAt, 8, 500, [clock](int k) {
        if (k == 3) // delivered between this step and the next
            QMetaObject::invokeMethod(QCoreApplication::instance(), [clock] { clock->now += 5000; }, Qt::QueuedConnection);
        return 10;
    }));
    runRoutines(scheduler);

    QCOMPARE(int(startedAt.size()), 8);
    QVERIFY(startedAt[4] - startedAt[3] >= 5000);
    for (int k = 5; k < 8; ++k) {
        const std::int64_t gap = startedAt[k] - startedAt[k - 1];
        QVERIFY2(gap >= 495 && gap <= 505, qPrintable(QStringLiteral("gap %1 before step %2").arg(gap).arg(k)));
    }
}

// An event posted during a step (a user's command) is delivered before the next
// step, however long the wait: zero, short or longer than a millisecond (steps
// faster than a paint are the next test's).
void TestScheduler::commandsChosenBetweenStepsRunBeforeTheNext()
{
    for (const int waitUs : {0, 294, 2500}) {
        ManualClockGuard guard(m_clock);
        m_clock->perRead = 300;
        Scheduler scheduler;
        QStringList log;
        auto routine = [](QStringList &log, int waitUs) -> Routine {
            for (int k = 1; k <= 3; ++k) {
                log << QStringLiteral("step %1").arg(k);
                QMetaObject::invokeMethod(QCoreApplication::instance(), [&log, k] { log << QStringLiteral("event %1").arg(k); },
                                          Qt::QueuedConnection);
                co_await StepWait{waitUs};
            }
        };
        scheduler.start(routine(log, waitUs));
        QCOMPARE(log, QStringList{QStringLiteral("step 1")}); // start returns after the first step
        runRoutines(scheduler);
        QCOMPARE(log, (QStringList{"step 1", "event 1", "step 2", "event 2", "step 3", "event 3"}));
    }
}

// Steps that ask to follow faster than a window paints (1 µs) run back to back, each
// still after its own wait, for a millisecond after the event loop last had its
// turn; then the window paints and the events posted meanwhile are delivered.
void TestScheduler::stepsFasterThanAPaintRunTogetherForAMillisecond()
{
    ManualClockGuard guard(m_clock);
    Scheduler scheduler;
    std::vector<std::int64_t> startedAt;
    std::vector<std::size_t> deliveredBefore; // steps run when each event was delivered
    scheduler.start(steps(*m_clock, startedAt, 200, 1, [&](int) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { deliveredBefore.push_back(startedAt.size()); },
                                  Qt::QueuedConnection);
        return 20;
    }));
    runRoutines(scheduler);
    QCoreApplication::sendPostedEvents(); // those of the last run, which ended the routine

    QCOMPARE(int(startedAt.size()), 200);
    QCOMPARE(int(deliveredBefore.size()), 200); // every event is delivered, in order
    for (int k = 1; k < 200; ++k)
        QVERIFY2(startedAt[k] - startedAt[k - 1] >= 21, qPrintable(QStringLiteral("step %1 came before its wait").arg(k)));
    // Steps of about 23 ticks each: about 43 of them between two turns of the loop.
    std::vector<std::size_t> turns(deliveredBefore.begin(), deliveredBefore.end());
    turns.erase(std::unique(turns.begin(), turns.end()), turns.end());
    QVERIFY2(turns.size() >= 4 && turns.size() <= 10, qPrintable(QStringLiteral("%1 turns of the event loop").arg(turns.size())));
    std::size_t previous = 0;
    for (const std::size_t stepsRun : turns) {
        const std::int64_t span = startedAt[stepsRun - 1] - startedAt[previous];
        QVERIFY2(span < 1000, qPrintable(QStringLiteral("steps %1 to %2 ran for %3 µs without a turn").arg(previous).arg(stepsRun - 1).arg(span)));
        previous = stepsRun;
    }
}

// A routine started while another waits (a command chosen inside an animation) runs
// to its end on top; the one below goes on afterwards.
void TestScheduler::aRoutineStartedInsideRunsOnTop()
{
    ManualClockGuard guard(m_clock);
    m_clock->perRead = 1000;
    Scheduler scheduler;
    QStringList log;
    int depthInside = 0;
    auto outer = [&]() -> Routine {
        for (int k = 1; k <= 3; ++k) {
            log << QStringLiteral("A%1").arg(k);
            if (k == 1) {
                QMetaObject::invokeMethod(QCoreApplication::instance(), [&] {
                    scheduler.start(named(log, QStringLiteral("B"), 3, 100));
                    depthInside = scheduler.depth();
                }, Qt::QueuedConnection);
            }
            co_await StepWait{100};
        }
        log << QStringLiteral("A end");
    };
    QList<int> ended;
    connect(&scheduler, &Scheduler::routineEnded, this, [&](int depth) { ended << depth; });
    scheduler.start(outer());
    runRoutines(scheduler);

    QCOMPARE(depthInside, 2);
    QCOMPARE(log, (QStringList{"A1", "B1", "B2", "B3", "B end", "A2", "A3", "A end"}));
    QCOMPARE(ended, (QList<int>{1, 0}));
    QVERIFY(scheduler.idle());
}

void TestScheduler::theRoutineBelowGoesOnOneIntervalAfterTheTopEnded()
{
    ManualClockGuard guard(m_clock);
    Scheduler scheduler;
    std::vector<std::int64_t> outerAt, innerAt;
    auto clock = m_clock;
    scheduler.start(steps(*m_clock, outerAt, 4, 700, [&](int k) {
        if (k == 1)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [&] {
                scheduler.start(steps(*clock, innerAt, 5, 300, [](int) { return 10; }));
            }, Qt::QueuedConnection);
        return 10;
    }));
    runRoutines(scheduler);

    QCOMPARE(int(innerAt.size()), 5);
    QCOMPARE(int(outerAt.size()), 4);
    QVERIFY(innerAt.front() > outerAt[1] && innerAt.back() < outerAt[2]);
    // The inner routine's last wait ended it: the outer one's next step is one of its
    // intervals after that.
    const std::int64_t innerEnded = innerAt.back() + 300;
    QVERIFY2(outerAt[2] >= innerEnded + 700 && outerAt[2] <= innerEnded + 710,
             qPrintable(QStringLiteral("outer step at %1, inner ended at %2").arg(outerAt[2]).arg(innerEnded)));
}

void TestScheduler::awaitedRoutineRunsAsPartOfItsParent()
{
    ManualClockGuard guard(m_clock);
    m_clock->perRead = 100;
    Scheduler scheduler;
    QStringList log;
    QList<int> ended;
    connect(&scheduler, &Scheduler::routineEnded, this, [&](int depth) { ended << depth; });
    scheduler.start(parentOfTwo(log));
    QCOMPARE(scheduler.depth(), 1);
    runRoutines(scheduler);
    QCOMPARE(log, (QStringList{"P1", "C1", "C2", "C end", "P2", "P end"}));
    QCOMPARE(ended, QList<int>{0}); // the awaited routine was never a routine of the stack
}

void TestScheduler::aRoutineWithoutWaitsNeverReadsTheClock()
{
    int reads = 0;
    ClockGuard guard({[&reads] { return std::int64_t{++reads}; }, [] { return std::int64_t{1'000'000}; }});
    Scheduler scheduler;
    QStringList log;
    scheduler.start(named(log, QStringLiteral("N"), 0, 100));
    QCOMPARE(log, QStringList{QStringLiteral("N end")});
    QVERIFY(scheduler.idle());
    QCOMPARE(reads, 0);
}

void TestScheduler::dueTimesCrossTheWrapOfTheLowWord()
{
    ManualClockGuard guard(m_clock);
    m_clock->now = 3 * k2to32 - 1200;
    Scheduler scheduler;
    std::vector<std::int64_t> startedAt;
    scheduler.start(steps(*m_clock, startedAt, 6, 500, [](int) { return 10; }));
    runRoutines(scheduler);
    QCOMPARE(int(startedAt.size()), 6);
    // The first wait counts from the reading after the first step (10 ticks and a reading).
    QCOMPARE(startedAt[1] - startedAt[0], std::int64_t{511});
    for (int k = 2; k < 6; ++k) {
        const std::int64_t gap = startedAt[k] - startedAt[k - 1];
        QVERIFY2(gap >= 495 && gap <= 505, qPrintable(QStringLiteral("gap %1 before step %2").arg(gap).arg(k)));
    }
    QVERIFY(startedAt.front() < 3 * k2to32 && startedAt.back() > 3 * k2to32);
}

void TestScheduler::finishRunsEverythingWithoutEvents()
{
    LeapingClock clock;
    Scheduler scheduler;
    QStringList log;
    scheduler.start(named(log, QStringLiteral("A"), 3, 5000));
    scheduler.start(named(log, QStringLiteral("B"), 2, 5000));
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&log] { log << QStringLiteral("event"); }, Qt::QueuedConnection);
    scheduler.finish();
    QVERIFY(scheduler.idle());
    QCOMPARE(log, (QStringList{"A1", "B1", "B2", "B end", "A2", "A3", "A end"}));
    QCoreApplication::processEvents();
    QCOMPARE(log.back(), QStringLiteral("event"));
}

// Driven by frames: each frame runs every step that has fallen due, at the due
// times of the timer drive, and the last step comes within a frame of the same end.
void TestScheduler::framesRunEveryDueStepOncePerFrame()
{
    ManualClockGuard guard(m_clock);
    m_clock->perRead = 0;
    Scheduler scheduler;
    driveByFramesOf16ms(scheduler);
    std::vector<std::int64_t> startedAt;
    scheduler.start(steps(*m_clock, startedAt, 100, 1000, [](int) { return 0; }));
    std::vector<int> perFrame;
    while (!scheduler.idle() && perFrame.size() < 20) {
        m_clock->now += 16'000;
        const std::size_t before = startedAt.size();
        scheduler.frame();
        perFrame.push_back(int(startedAt.size() - before));
    }
    QVERIFY(scheduler.idle());
    QCOMPARE(int(startedAt.size()), 100);
    // 99 waits of 1 ms from the first step: 16 steps per frame, the end within the
    // seventh frame after the start.
    QCOMPARE(int(perFrame.size()), 7);
    for (std::size_t k = 0; k + 1 < perFrame.size(); ++k)
        QCOMPARE(perFrame[k], 16);
    QVERIFY(m_clock->now - startedAt.front() < 99'000 + 16'000);
}

// The first frame comes late (a browser paints the menu just chosen first), and
// the animation begins with a fast slide whose steps ask for less than they take:
// that is no stall, and the steps keep their due times from the start.
void TestScheduler::aLateFirstFrameIsNoStall()
{
    ManualClockGuard guard(m_clock);
    m_clock->perRead = 1;
    Scheduler scheduler;
    driveByFramesOf16ms(scheduler);
    std::vector<std::int64_t> startedAt;
    auto routine = [&]() -> Routine {
        co_await steps(*m_clock, startedAt, 10, 1, [](int) { return 50; });
        co_await steps(*m_clock, startedAt, 90, 1000, [](int) { return 0; });
    };
    scheduler.start(routine());
    m_clock->now += 25'000;
    scheduler.frame();
    // The slide, and the steps of 1 ms due by 25 ms (counting afresh at the slide
    // would have run none of them).
    QVERIFY2(startedAt.size() >= 10 + 20, qPrintable(QStringLiteral("%1 steps in the first frame").arg(startedAt.size())));
    while (!scheduler.idle() && m_clock->now < 1'000'000) {
        m_clock->now += 16'000;
        scheduler.frame();
    }
    QCOMPARE(int(startedAt.size()), 100);
    QVERIFY2(m_clock->now - startedAt.front() < 90'000 + 16'000,
             qPrintable(QStringLiteral("the last step came %1 µs after the first").arg(m_clock->now - startedAt.front())));
}

void TestScheduler::routinesLeftGoWithTheScheduler()
{
    FastClock clock;
    bool gone = false;
    {
        Scheduler scheduler;
        scheduler.start(holding(gone));
        QCOMPARE(scheduler.depth(), 1);
        QVERIFY(!gone);
    }
    QVERIFY(gone);
}

void TestScheduler::ticksBetween_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("forward") << qint64(10) << qint64(25) << qint64(15);
    QTest::newRow("backward") << qint64(25) << qint64(10) << qint64(-15);
    QTest::newRow("forward across the wrap") << k2to32 - 5 << k2to32 + 5 << qint64(10);
    QTest::newRow("back across the wrap") << k2to32 + 5 << k2to32 - 5 << qint64(-10);
    QTest::newRow("high words are ignored") << 3 * k2to32 + 10 << 7 * k2to32 + 20 << qint64(10);
    // At 10^7 ticks per second: 214 s either way.
    QTest::newRow("longest forward span") << qint64(0) << (qint64(1) << 31) - 1 << qint64(2147483647);
    QTest::newRow("2^31 reads as backward") << qint64(0) << (qint64(1) << 31) << qint64(-2147483648LL);
}

void TestScheduler::ticksBetween()
{
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(qint64, expected);
    QCOMPARE(animation::ticksBetween(from, to), expected);
}

QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
