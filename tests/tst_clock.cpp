// The clock that the animation wait spins on, and the pause between
// parallelograms: both can be driven by a test and restored to the real clock.

#include "animation/clock.h"

#include <QTest>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The steady clock in 100-ns ticks, truncated as the program's clock reads it.
std::int64_t steadyTicks()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count()
        / 100;
}

// Leaves the real clock and sleep in place however a test ends.
struct RestoreClock {
    ~RestoreClock()
    {
        animation::Clock::setSource({});
        animation::Clock::setSleep({});
    }
};

} // namespace

class TestClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void injectedSourceIsRead();
    void incompleteSourceRestoresTheClock_data();
    void incompleteSourceRestoresTheClock();
    void injectedSleepReceivesThePause();
};

void TestClock::injectedSourceIsRead()
{
    RestoreClock restore;
    // Readings across the wrap of the low 32 bits, as a long-running program sees them.
    auto ticks = std::make_shared<std::vector<std::int64_t>>(
        std::vector<std::int64_t>{0xfffffff0LL, 0x100000005LL, 0x7fffffffffffLL});
    auto next = std::make_shared<std::size_t>(0);
    animation::Clock::setSource({
        [ticks, next] { return (*ticks)[(*next)++]; },
        [] { return std::int64_t{2'500'000}; },
    });
    QCOMPARE(animation::Clock::ticksPerSecond(), std::int64_t{2'500'000});
    QCOMPARE(animation::Clock::ticks(), std::int64_t{0xfffffff0LL});
    QCOMPARE(animation::Clock::ticks(), std::int64_t{0x100000005LL});
    QCOMPARE(animation::Clock::ticks(), std::int64_t{0x7fffffffffffLL});
    QCOMPARE(*next, std::size_t{3});
}

void TestClock::incompleteSourceRestoresTheClock_data()
{
    QTest::addColumn<bool>("withTicks");
    QTest::addColumn<bool>("withRate");
    QTest::newRow("empty source") << false << false;
    QTest::newRow("ticks only") << true << false;
    QTest::newRow("rate only") << false << true;
}

void TestClock::incompleteSourceRestoresTheClock()
{
    QFETCH(bool, withTicks);
    QFETCH(bool, withRate);
    RestoreClock restore;
    animation::Clock::setSource({[] { return std::int64_t{42}; }, [] { return std::int64_t{7}; }});
    QCOMPARE(animation::Clock::ticks(), std::int64_t{42});

    animation::Clock::Source partial;
    if (withTicks)
        partial.ticks = [] { return std::int64_t{5}; };
    if (withRate)
        partial.ticksPerSecond = [] { return std::int64_t{5}; };
    animation::Clock::setSource(partial);

    QCOMPARE(animation::Clock::ticksPerSecond(), std::int64_t{10'000'000});
    // The clock is the steady clock in 100-ns ticks: it lies between two readings
    // of that clock taken around it, and never runs backwards.
    std::int64_t previous = animation::Clock::ticks();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t before = steadyTicks();
        const std::int64_t value = animation::Clock::ticks();
        const std::int64_t after = steadyTicks();
        QVERIFY(before <= value && value <= after);
        QVERIFY(value >= previous);
        previous = value;
    }
}

void TestClock::injectedSleepReceivesThePause()
{
    RestoreClock restore;
    std::vector<int> pauses;
    animation::Clock::setSleep([&pauses](int ms) { pauses.push_back(ms); });
    animation::Clock::sleep(400);
    animation::Clock::sleep(0);
    animation::Clock::sleep(-5);
    animation::Clock::sleep(1);
    QCOMPARE(pauses, (std::vector<int>{400, 1}));
}

QTEST_APPLESS_MAIN(TestClock)
#include "tst_clock.moc"
