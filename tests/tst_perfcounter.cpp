// The counter that the animation wait spins on, and the pause between
// parallelograms: both can be driven by a test and restored to the real clock.

#include "platform/perfcounter.h"

#include <QTest>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Leaves the real clock and sleep in place however a test ends.
struct RestoreClock {
    ~RestoreClock()
    {
        platform::setCounterSource({});
        platform::setSleepFunction({});
    }
};

} // namespace

class TestPerfCounter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void injectedCounterIsRead();
    void incompleteSourceRestoresTheClock_data();
    void incompleteSourceRestoresTheClock();
    void injectedSleepReceivesThePause();
};

void TestPerfCounter::injectedCounterIsRead()
{
    RestoreClock restore;
    // Readings across the wrap of the low 32 bits, as a long-running program sees them.
    auto ticks = std::make_shared<std::vector<std::int64_t>>(
        std::vector<std::int64_t>{0xfffffff0LL, 0x100000005LL, 0x7fffffffffffLL});
    auto next = std::make_shared<std::size_t>(0);
    platform::setCounterSource({
        [ticks, next] { return (*ticks)[(*next)++]; },
        [] { return std::int64_t{3'579'545}; },
    });
    QCOMPARE(platform::queryPerformanceFrequency(), std::int64_t{3'579'545});
    QCOMPARE(platform::queryPerformanceCounter(), std::int64_t{0xfffffff0LL});
    QCOMPARE(platform::queryPerformanceCounter(), std::int64_t{0x100000005LL});
    QCOMPARE(platform::queryPerformanceCounter(), std::int64_t{0x7fffffffffffLL});
    QCOMPARE(*next, std::size_t{3});
}

void TestPerfCounter::incompleteSourceRestoresTheClock_data()
{
    QTest::addColumn<bool>("withCount");
    QTest::addColumn<bool>("withFrequency");
    QTest::newRow("empty source") << false << false;
    QTest::newRow("count only") << true << false;
    QTest::newRow("frequency only") << false << true;
}

void TestPerfCounter::incompleteSourceRestoresTheClock()
{
    QFETCH(bool, withCount);
    QFETCH(bool, withFrequency);
    RestoreClock restore;
    platform::setCounterSource({[] { return std::int64_t{42}; }, [] { return std::int64_t{7}; }});
    QCOMPARE(platform::queryPerformanceCounter(), std::int64_t{42});

    platform::CounterSource partial;
    if (withCount)
        partial.count = [] { return std::int64_t{5}; };
    if (withFrequency)
        partial.frequency = [] { return std::int64_t{5}; };
    platform::setCounterSource(partial);

    QCOMPARE(platform::queryPerformanceFrequency(), std::int64_t{1'000'000'000});
    // The counter is the steady clock in nanoseconds: it lies between two readings
    // of that clock taken around it, and never runs backwards.
    std::int64_t previous = platform::queryPerformanceCounter();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t before = steadyNanoseconds();
        const std::int64_t value = platform::queryPerformanceCounter();
        const std::int64_t after = steadyNanoseconds();
        QVERIFY(before <= value && value <= after);
        QVERIFY(value >= previous);
        previous = value;
    }
}

void TestPerfCounter::injectedSleepReceivesThePause()
{
    RestoreClock restore;
    std::vector<int> pauses;
    platform::setSleepFunction([&pauses](int ms) { pauses.push_back(ms); });
    platform::sleepMilliseconds(400);
    platform::sleepMilliseconds(0);
    platform::sleepMilliseconds(-5);
    platform::sleepMilliseconds(1);
    QCOMPARE(pauses, (std::vector<int>{400, 1}));
}

QTEST_APPLESS_MAIN(TestPerfCounter)
#include "tst_perfcounter.moc"
