/*
 * Brings control back through a posted event or a timer, both ending in the same callback. The
 * callback is expected to ask waitUntil(), which either arms the timer for another round or blocks
 * until the due reading.
 */
#include "animation/timerdrive.h"

#include "animation/clock.h"

#include <QCoreApplication>
#include <QEvent>

#include <chrono>
#include <thread>

namespace animation {

namespace {

const QEvent::Type kTickEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Below this much of the last part of a wait, the drive spins instead of
// sleeping: waking from a sleep takes some tens of microseconds.
constexpr int kSleepMarginMicroseconds = 120;

} // namespace

TimerDrive::TimerDrive(std::function<void()> tick)
    : m_tick(std::move(tick))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_tick(); });
}

void TimerDrive::wake()
{
    if (!m_posted) {
        m_posted = true;
        QCoreApplication::postEvent(this, new QEvent(kTickEvent), Qt::LowEventPriority);
    }
}

void TimerDrive::stop()
{
    // m_posted stays set, so a wake() before the posted event arrives adds no second one.
    m_timer.stop();
}

bool TimerDrive::event(QEvent *event)
{
    if (event->type() == kTickEvent) {
        // Cleared before the callback, which may call wake() and needs a new event posted.
        m_posted = false;
        m_tick();
        return true;
    }
    return QObject::event(event);
}

std::optional<std::int64_t> TimerDrive::waitUntil(std::int64_t now, std::int64_t due, std::int64_t ticksPerSecond)
{
    const std::int64_t remaining = ticksBetween(now, due);
    if (remaining <= 0)
        return now;
    const std::int64_t remainingUs = remaining * 1'000'000 / ticksPerSecond;
    // With 16667 us left the timer gets 15 ms; the next call, with about 1667 us left, gets 0
    // here, sleeps 1547 us and spins the rest.
    const std::int64_t sleepMs = (remainingUs - kSpinMicroseconds) / 1000;
    if (sleepMs >= 1) {
        m_timer.start(static_cast<int>(sleepMs));
        return std::nullopt;
    }
    if (remainingUs > kSleepMarginMicroseconds)
        std::this_thread::sleep_for(std::chrono::microseconds(remainingUs - kSleepMarginMicroseconds));
    // The sleep has made `now` stale, so the clock is read again.
    return spinUntil(Clock::ticks(), due);
}

std::int64_t TimerDrive::spinUntil(std::int64_t now, std::int64_t due)
{
    while (ticksBetween(now, due) > 0)
        now = Clock::ticks();
    return now;
}

} // namespace animation
