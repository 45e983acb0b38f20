// The animation wait: it delivers pending events first, then spins on the
// performance counter until the rounded elapsed microseconds reach the request.
// The counter is replaced by a scripted one, so every reading is known.

#include "platform/clock.h"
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

constexpr qint64 k2to31 = qint64{1} << 31;
constexpr qint64 k2to32 = qint64{1} << 32;

// A counter that starts at `start` and advances by `step` ticks after every
// reading, logging each reading. Past `limit` readings it throws, so a wait
// that never ends fails the test instead of hanging it.
struct ScriptedCounter {
    std::int64_t next = 0;
    std::int64_t step = 1;
    std::int64_t frequency = 1'000'000;
    int limit = 1'000'000;
    int counterReads = 0;
    int frequencyReads = 0;
    std::int64_t lastValue = 0;
    QStringList *log = nullptr;
    std::function<void(int read)> onRead;
};

struct CounterOverrun : std::runtime_error {
    CounterOverrun() : std::runtime_error("the wait read the counter past its limit") {}
};

std::shared_ptr<ScriptedCounter> installCounter(std::int64_t start, std::int64_t step, std::int64_t frequency)
{
    auto counter = std::make_shared<ScriptedCounter>();
    counter->next = start;
    counter->step = step;
    counter->frequency = frequency;
    platform::Clock::setSource({
        [counter] {
            if (++counter->counterReads > counter->limit)
                throw CounterOverrun();
            if (counter->log)
                counter->log->append(QStringLiteral("count"));
            if (counter->onRead)
                counter->onRead(counter->counterReads);
            counter->lastValue = counter->next;
            counter->next += counter->step;
            return counter->lastValue;
        },
        [counter] {
            ++counter->frequencyReads;
            if (counter->log)
                counter->log->append(QStringLiteral("frequency"));
            return counter->frequency;
        },
    });
    return counter;
}

// Events that the tests post append to this log; it outlives every test, so an event
// left undelivered by a failing wait cannot write into a finished test's frame.
QStringList &eventLog()
{
    static QStringList log;
    return log;
}

void postToLog(const QString &entry)
{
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
    void pendingEventsComeBeforeTheCounter();
    void noEventsAreDeliveredWhileSpinning();
    void elapsedMicroseconds_data();
    void elapsedMicroseconds();
};

void TestStepWait::init()
{
    QCoreApplication::processEvents();
    eventLog().clear();
}

void TestStepWait::cleanup()
{
    platform::Clock::setSource({});
    QCoreApplication::processEvents();
}

void TestStepWait::waitEndsAtFirstReadingThatReachesIt_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<qint64>("frequency");
    QTest::addColumn<int>("us");
    QTest::addColumn<int>("expectedReads"); // the start reading included

    // 1 tick = 1 µs: the start reading, then one reading per microsecond.
    QTest::newRow("low word wraps during the wait") << k2to32 - 300 << qint64(1) << qint64(1'000'000) << 500 << 501;
    QTest::newRow("low word wraps right after the start") << k2to32 - 1 << qint64(1) << qint64(1'000'000) << 500 << 501;
    QTest::newRow("low word crosses its sign bit") << k2to31 - 200 << qint64(1) << qint64(1'000'000) << 500 << 501;
    QTest::newRow("high word set, no wrap") << 5 * k2to32 + 17 << qint64(1) << qint64(1'000'000) << 500 << 501;
    QTest::newRow("high word set, wraps") << 7 * k2to32 - 10 << qint64(1) << qint64(1'000'000) << 500 << 501;
    QTest::newRow("nanosecond clock across the wrap") << k2to32 - 100'000 << qint64(1000) << qint64(1'000'000'000) << 294 << 295;
    QTest::newRow("one microsecond") << qint64(0) << qint64(1) << qint64(1'000'000) << 1 << 2;
    QTest::newRow("slow step 1666 us") << k2to32 - 1000 << qint64(1) << qint64(1'000'000) << 1666 << 1667;

    // Half a microsecond per tick: 0.5 rounds to 0, 1.5 to 2, 2.5 to 2.
    QTest::newRow("0.5 us rounds down to even") << qint64(0) << qint64(1) << qint64(2'000'000) << 1 << 3;
    QTest::newRow("1.5 us rounds up to even") << qint64(0) << qint64(1) << qint64(2'000'000) << 2 << 4;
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
    QFETCH(qint64, frequency);
    QFETCH(int, us);
    QFETCH(int, expectedReads);

    auto counter = installCounter(start, step, frequency);
    counter->limit = expectedReads * 4 + 100;
    try {
        scene::waitStep(us);
    } catch (const CounterOverrun &) {
        QFAIL("the wait did not end");
    }
    QCOMPARE(counter->counterReads, expectedReads);
    QCOMPARE(counter->frequencyReads, 1);
    QCOMPARE(counter->lastValue, start + (expectedReads - 1) * step);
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
    auto counter = installCounter(0, 1, 1'000'000);
    counter->limit = 0;
    postToLog(QStringLiteral("posted"));
    bool timerRan = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&timerRan] { timerRan = true; });

    try {
        scene::waitStep(us);
    } catch (const CounterOverrun &) {
        QFAIL("a wait of no time read the counter");
    }
    QCOMPARE(eventLog(), QStringList{QStringLiteral("posted")});
    QVERIFY(timerRan);
    QCOMPARE(counter->counterReads, 0);
    QCOMPARE(counter->frequencyReads, 0);
}

void TestStepWait::pendingEventsComeBeforeTheCounter()
{
    auto counter = installCounter(k2to32 - 2, 1, 1'000'000);
    counter->log = &eventLog();
    postToLog(QStringLiteral("first event"));
    postToLog(QStringLiteral("second event"));

    scene::waitStep(3);

    const QStringList expected{QStringLiteral("first event"), QStringLiteral("second event"),
                               QStringLiteral("frequency"),   QStringLiteral("count"),
                               QStringLiteral("count"),       QStringLiteral("count"),
                               QStringLiteral("count")};
    QCOMPARE(eventLog(), expected);
}

void TestStepWait::noEventsAreDeliveredWhileSpinning()
{
    auto counter = installCounter(100, 1, 1'000'000);
    counter->onRead = [](int read) {
        if (read == 2)
            postToLog(QStringLiteral("posted while spinning"));
    };

    scene::waitStep(10);
    QVERIFY2(eventLog().isEmpty(), qPrintable(eventLog().join(u',')));
    QCOMPARE(counter->counterReads, 11);

    // The next wait delivers it before it reads the counter again.
    counter->onRead = [](int) { eventLog().append(QStringLiteral("count")); };
    scene::waitStep(1);
    QCOMPARE(eventLog(), (QStringList{QStringLiteral("posted while spinning"), QStringLiteral("count"), QStringLiteral("count")}));
}

void TestStepWait::elapsedMicroseconds_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("frequency");
    QTest::addColumn<qint64>("expected");

    const qint64 mhz = 1'000'000;
    const qint64 twoMhz = 2'000'000;
    const qint64 ghz = 1'000'000'000;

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
    QTest::newRow("low word back across the wrap, high word up") << qint64(5) << k2to32 - 5 << mhz << qint64(-10);
    QTest::newRow("high words are ignored") << 3 * k2to32 + 10 << 7 * k2to32 + 20 << mhz << qint64(10);
    QTest::newRow("2^31 - 1 ticks is the longest forward span") << qint64(0) << k2to31 - 1 << mhz << qint64(2147483647);
    QTest::newRow("2^31 ticks read as negative") << qint64(0) << k2to31 << mhz << qint64(-2147483648LL);
    QTest::newRow("4 s at a nanosecond clock would read as negative")
        << qint64(0) << qint64(4'000'000'000) << ghz << qint64(-294967);

    // The program's clock counts 100-ns ticks: a stall of seconds or minutes (a
    // suspended laptop, a debugger) still reads as the time it took.
    const qint64 steady = platform::Clock::kSteadyTicksPerSecond;
    QTest::newRow("steady clock: a 4 s stall reads 4 s") << qint64(0) << 4 * steady << steady << qint64(4'000'000);
    QTest::newRow("steady clock: a 200 s stall reads 200 s") << qint64(7) << 200 * steady + 7 << steady << qint64(200'000'000);
    QTest::newRow("steady clock: 3 s across the wrap") << k2to32 - steady << k2to32 + 2 * steady << steady << qint64(3'000'000);
}

void TestStepWait::elapsedMicroseconds()
{
    QFETCH(qint64, start);
    QFETCH(qint64, now);
    QFETCH(qint64, frequency);
    QFETCH(qint64, expected);
    QCOMPARE(scene::elapsedMicroseconds(start, now, frequency), expected);
}

QTEST_GUILESS_MAIN(TestStepWait)
#include "tst_stepwait.moc"
