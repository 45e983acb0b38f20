// The animation wait: it delivers pending events first, then spins on the
// clock until the rounded elapsed microseconds reach the request.
// The clock is replaced by a scripted one, so every reading is known.

#include "fastclock.h"
#include "scene/stepwait.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

// Tick values around which the 32-bit low word of a reading changes character: at 2^31 it turns
// negative when read as signed, at 2^32 it starts again from 0. The qint64 operand matters, since
// a plain int could not hold either result.
constexpr qint64 k2to31 = qint64{1} << 31;
constexpr qint64 k2to32 = qint64{1} << 32;

// The readings' script and what the wait did with them.
struct ClockScript {
    std::int64_t next = 0;
    std::int64_t step = 1;
    std::int64_t ticksPerSecond = 1'000'000;
    // Highest number of tick readings allowed; with 0 the first reading already throws. Rate
    // readings are not limited.
    int limit = 1'000'000;
    // Includes the reading that overran the limit, because the count goes up before the check.
    int tickReads = 0;
    int rateReads = 0;
    std::int64_t lastValue = 0;
    // Not owned; while null, readings go unlogged.
    QStringList *log = nullptr;
    // Runs inside a tick reading, before its value is taken, with the count of readings so far,
    // starting at 1.
    std::function<void(int read)> onRead;
};

struct ClockOverrun : std::runtime_error {
    ClockOverrun() : std::runtime_error("the wait read the clock past its limit") {}
};

// While it lives, a clock that starts at `start` and advances by `step` ticks
// after every reading, logging each reading. Past `limit` readings it throws, so a
// wait that never ends fails the test instead of hanging it.
class LoggedClock : public ClockGuard {
public:
    // Delegates so that the script exists before the base class is built from it. The values can
    // be filled in afterwards because the source's lambdas share this same script object.
    LoggedClock(std::int64_t start, std::int64_t step, std::int64_t ticksPerSecond)
        : LoggedClock(std::make_shared<ClockScript>())
    {
        m_script->next = start;
        m_script->step = step;
        m_script->ticksPerSecond = ticksPerSecond;
    }

    // Hands out the live script, so a test can set the limit, log or hook after construction and
    // read the counters after the wait.
    ClockScript *operator->() const { return m_script.get(); }

private:
    // The base is initialised before m_script, so source() has copied the pointer by the time it
    // is moved from.
    explicit LoggedClock(std::shared_ptr<ClockScript> script)
        : ClockGuard(source(script))
        , m_script(std::move(script))
    {
    }

    // Static because it runs before the object's own members exist. Both lambdas hold a shared
    // pointer by value, which keeps the script alive as long as the source is.
    static platform::Clock::Source source(const std::shared_ptr<ClockScript> &clock)
    {
        return {
            [clock] {
                if (++clock->tickReads > clock->limit)
                    throw ClockOverrun();
                if (clock->log)
                    clock->log->append(QStringLiteral("ticks"));
                if (clock->onRead)
                    clock->onRead(clock->tickReads);
                // Advancing after the value is taken makes the very first reading equal the
                // scripted start.
                clock->lastValue = clock->next;
                clock->next += clock->step;
                return clock->lastValue;
            },
            [clock] {
                ++clock->rateReads;
                if (clock->log)
                    clock->log->append(QStringLiteral("rate"));
                return clock->ticksPerSecond;
            },
        };
    }

    std::shared_ptr<ClockScript> m_script;
};

// Events that the tests post append to this log; it outlives every test, so an event
// left undelivered by a failing wait cannot write into a finished test's frame.
QStringList &eventLog()
{
    static QStringList log;
    return log;
}

void postToLog(const QString &entry)
{
    // Queued, so that even on the same thread the entry is appended when events are processed and
    // not during this call. The lambda owns a copy of the text.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [entry] { eventLog().append(entry); }, Qt::QueuedConnection);
}

} // namespace

class TestStepWait : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void waitEndsAtFirstReadingThatReachesIt_data();
    void waitEndsAtFirstReadingThatReachesIt();
    void zeroOrNegativeWaitOnlyDeliversEvents_data();
    void zeroOrNegativeWaitOnlyDeliversEvents();
    void pendingEventsComeBeforeTheClock();
    void noEventsAreDeliveredWhileSpinning();
    void elapsedMicroseconds_data();
    void elapsedMicroseconds();
};

void TestStepWait::init()
{
    // Events left from before must run ahead of the clear; the other way round they would append
    // to the log of the test about to start.
    QCoreApplication::processEvents();
    eventLog().clear();
}

void TestStepWait::cleanup()
{
    QCoreApplication::processEvents();
}

void TestStepWait::waitEndsAtFirstReadingThatReachesIt_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<qint64>("ticksPerSecond");
    QTest::addColumn<int>("us");
    QTest::addColumn<int>("expectedReads"); // the start reading included

    // 1 tick = 1 µs: the start reading, then one reading per microsecond.
    QTest::newRow("low word wraps during the wait") << k2to32 - 300 << qint64(1) << qint64(1'000'000) << 500 << 501;
    // The start reading has a low word of all ones and the first check reads 0, so a plain
    // comparison of low words would see time run backwards.
    QTest::newRow("low word wraps right after the start") << k2to32 - 1 << qint64(1) << qint64(1'000'000) << 500 << 501;
    QTest::newRow("low word crosses its sign bit") << k2to31 - 200 << qint64(1) << qint64(1'000'000) << 500 << 501;
    QTest::newRow("high word set, no wrap") << 5 * k2to32 + 17 << qint64(1) << qint64(1'000'000) << 500 << 501;
    QTest::newRow("high word set, wraps") << 7 * k2to32 - 10 << qint64(1) << qint64(1'000'000) << 500 << 501;
    // 1000 ticks per reading are 1 µs; the low word reaches 0 at the 100th check, and the 294th
    // ends the wait.
    QTest::newRow("nanosecond clock across the wrap") << k2to32 - 100'000 << qint64(1000) << qint64(1'000'000'000) << 294 << 295;
    QTest::newRow("one microsecond") << qint64(0) << qint64(1) << qint64(1'000'000) << 1 << 2;
    QTest::newRow("slow step 1666 us") << k2to32 - 1000 << qint64(1) << qint64(1'000'000) << 1666 << 1667;

    // Half a microsecond per tick: 0.5 rounds to 0, 1.5 to 2, 2.5 to 2.
    QTest::newRow("0.5 us rounds down to even") << qint64(0) << qint64(1) << qint64(2'000'000) << 1 << 3;
    QTest::newRow("1.5 us rounds up to even") << qint64(0) << qint64(1) << qint64(2'000'000) << 2 << 4;
    // The checks at 1.5, 2.0 and 2.5 µs all round to 2; the sixth, at 3.0, meets the request.
    // Rounding halves up would end one reading earlier.
    QTest::newRow("2.5 us rounds down to even") << qint64(0) << qint64(1) << qint64(2'000'000) << 3 << 7;
    // 1.5 µs per reading: the first reading already rounds to 2.
    QTest::newRow("1.5 us reading meets 2") << k2to32 - 1 << qint64(3) << qint64(2'000'000) << 2 << 2;
    // Several ticks per reading, each reading a long way past the request.
    QTest::newRow("overshoot ends at the first check") << k2to32 - 5 << qint64(10'000'000) << qint64(1'000'000) << 1666 << 2;
}

void TestStepWait::waitEndsAtFirstReadingThatReachesIt()
{
    QFETCH(qint64, start);
    QFETCH(qint64, step);
    QFETCH(qint64, ticksPerSecond);
    QFETCH(int, us);
    QFETCH(int, expectedReads);

    LoggedClock clock(start, step, ticksPerSecond);
    // Leaves room for a wait that is merely too long, so it fails on the exact count below; for
    // 501 expected readings the limit is 2104.
    clock->limit = expectedReads * 4 + 100;
    try {
        scene::waitStep(us);
    } catch (const ClockOverrun &) {
        QFAIL("the wait did not end");
    }
    QCOMPARE(clock->tickReads, expectedReads);
    QCOMPARE(clock->rateReads, 1);
    // The start reading does not advance the time, hence one step fewer than readings: 501
    // readings of step 1 end at start + 500.
    QCOMPARE(clock->lastValue, start + (expectedReads - 1) * step);
}

void TestStepWait::zeroOrNegativeWaitOnlyDeliversEvents_data()
{
    QTest::addColumn<int>("us");
    QTest::newRow("zero") << 0;
    QTest::newRow("minus one") << -1;
    QTest::newRow("most negative") << INT_MIN;
}

void TestStepWait::zeroOrNegativeWaitOnlyDeliversEvents()
{
    QFETCH(int, us);
    LoggedClock clock(0, 1, 1'000'000);
    // Makes the first tick reading throw, so a wait that consults the clock at all is caught.
    clock->limit = 0;
    postToLog(QStringLiteral("posted"));
    bool timerRan = false;
    // A zero timer is due at once but fires from event processing, so this covers timers as well
    // as posted calls.
    QTimer::singleShot(0, QCoreApplication::instance(), [&timerRan] { timerRan = true; });

    try {
        scene::waitStep(us);
    } catch (const ClockOverrun &) {
        QFAIL("a wait of no time read the clock");
    }
    QCOMPARE(eventLog(), QStringList{QStringLiteral("posted")});
    QVERIFY(timerRan);
    QCOMPARE(clock->tickReads, 0);
    QCOMPARE(clock->rateReads, 0);
}

void TestStepWait::pendingEventsComeBeforeTheClock()
{
    LoggedClock clock(k2to32 - 2, 1, 1'000'000);
    // Events and clock readings share one list, which makes their relative order visible.
    clock->log = &eventLog();
    postToLog(QStringLiteral("first event"));
    postToLog(QStringLiteral("second event"));

    scene::waitStep(3);

    // The rate is read once before the start reading; three checks then see 1, 2 and 3 µs elapsed,
    // the second of them at the wrap.
    const QStringList expected{QStringLiteral("first event"), QStringLiteral("second event"),
                               QStringLiteral("rate"),        QStringLiteral("ticks"),
                               QStringLiteral("ticks"),       QStringLiteral("ticks"),
                               QStringLiteral("ticks")};
    QCOMPARE(eventLog(), expected);
}

void TestStepWait::noEventsAreDeliveredWhileSpinning()
{
    LoggedClock clock(100, 1, 1'000'000);
    clock->onRead = [](int read) {
        // Reading 2 is the first check after the start, so the event arrives with the spin under
        // way and nine more readings to come.
        if (read == 2)
            postToLog(QStringLiteral("posted while spinning"));
    };

    scene::waitStep(10);
    QVERIFY2(eventLog().isEmpty(), qPrintable(eventLog().join(u',')));
    QCOMPARE(clock->tickReads, 11);

    // The next wait delivers it before it reads the clock again.
    clock->onRead = [](int) { eventLog().append(QStringLiteral("ticks")); };
    scene::waitStep(1);
    QCOMPARE(eventLog(), (QStringList{QStringLiteral("posted while spinning"), QStringLiteral("ticks"), QStringLiteral("ticks")}));
}

void TestStepWait::elapsedMicroseconds_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("ticksPerSecond");
    QTest::addColumn<qint64>("expected");

    const qint64 mhz = 1'000'000;
    const qint64 twoMhz = 2'000'000;
    const qint64 ghz = 1'000'000'000;

    // Halves go to the even neighbour, on the negative side too: 1 tick at 2 MHz is 0.5 µs and
    // gives 0, 3 ticks are 1.5 and give 2.
    QTest::newRow("0.5 -> 0") << qint64(0) << qint64(1) << twoMhz << qint64(0);
    QTest::newRow("1.5 -> 2") << qint64(0) << qint64(3) << twoMhz << qint64(2);
    QTest::newRow("2.5 -> 2") << qint64(0) << qint64(5) << twoMhz << qint64(2);
    QTest::newRow("3.5 -> 4") << qint64(0) << qint64(7) << twoMhz << qint64(4);
    QTest::newRow("-0.5 -> 0") << qint64(1) << qint64(0) << twoMhz << qint64(0);
    QTest::newRow("-1.5 -> -2") << qint64(3) << qint64(0) << twoMhz << qint64(-2);
    QTest::newRow("-2.5 -> -2") << qint64(5) << qint64(0) << twoMhz << qint64(-2);
    QTest::newRow("nanoseconds 1.5 -> 2") << qint64(0) << qint64(1500) << ghz << qint64(2);
    QTest::newRow("nanoseconds 2.5 -> 2") << qint64(0) << qint64(2500) << ghz << qint64(2);
    QTest::newRow("nanoseconds 0.501 -> 1") << qint64(0) << qint64(501) << ghz << qint64(1);

    QTest::newRow("forward across the wrap") << k2to32 - 5 << k2to32 + 5 << mhz << qint64(10);
    QTest::newRow("back across the wrap is negative") << k2to32 + 5 << k2to32 - 5 << mhz << qint64(-10);
    // The full difference is 2^32 - 10, but the low words taken as a signed 32-bit difference give
    // -10.
    QTest::newRow("low word back across the wrap, high word up") << qint64(5) << k2to32 - 5 << mhz << qint64(-10);
    QTest::newRow("high words are ignored") << 3 * k2to32 + 10 << 7 * k2to32 + 20 << mhz << qint64(10);
    QTest::newRow("2^31 - 1 ticks is the longest forward span") << qint64(0) << k2to31 - 1 << mhz << qint64(2147483647);
    QTest::newRow("2^31 ticks read as negative") << qint64(0) << k2to31 << mhz << qint64(-2147483648LL);
    // 4,000,000,000 - 2^32 is -294,967,296 ticks, which at 1000 ticks per microsecond rounds to
    // -294967.
    QTest::newRow("4 s at a nanosecond clock would read as negative")
        << qint64(0) << qint64(4'000'000'000) << ghz << qint64(-294967);

    // The program's clock counts 100-ns ticks: a stall of seconds or minutes (a
    // suspended laptop, a debugger) still reads as the time it took.
    const qint64 steady = platform::Clock::kSteadyTicksPerSecond;
    QTest::newRow("steady clock: a 4 s stall reads 4 s") << qint64(0) << 4 * steady << steady << qint64(4'000'000);
    // 200 s are 2,000,000,000 ticks, still below 2^31 = 2,147,483,648; at this rate the sign would
    // flip after about 214 s.
    QTest::newRow("steady clock: a 200 s stall reads 200 s") << qint64(7) << 200 * steady + 7 << steady << qint64(200'000'000);
    QTest::newRow("steady clock: 3 s across the wrap") << k2to32 - steady << k2to32 + 2 * steady << steady << qint64(3'000'000);
}

void TestStepWait::elapsedMicroseconds()
{
    QFETCH(qint64, start);
    QFETCH(qint64, now);
    QFETCH(qint64, ticksPerSecond);
    QFETCH(qint64, expected);
    QCOMPARE(scene::elapsedMicroseconds(start, now, ticksPerSecond), expected);
}

// No window is needed, but the application object is: the posted calls and timers use it as their
// context.
QTEST_GUILESS_MAIN(TestStepWait)
#include "tst_stepwait.moc"
