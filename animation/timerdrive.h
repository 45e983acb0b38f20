#pragma once

// The scheduler's drive on a desktop: after each step it comes back once the
// step's paint is done, sleeps on a precise timer through the bulk of a wait and
// spins on the clock for the last part.

#include "animation/stepdrive.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace animation {

class TimerDrive final : public QObject, public StepDrive {
public:
    // Below this much of a wait the drive stops going back to the event loop.
    static constexpr int kSpinMicroseconds = 1000;

    // `tick` is called back from the event loop: after wake(), or when a timer
    // set by waitUntil() runs out.
    explicit TimerDrive(std::function<void()> tick);

    void wake() override; // posts the callback at low priority, once until it comes
    void stop() override; // stops the timer; a callback already posted still comes
    void idle() override {}
    bool countsFromStep() const override { return false; }
    void stepCounted(std::int64_t) override {}

    // Waits from the reading `now` until the reading `due` (a clock at
    // `ticksPerSecond`). More than kSpinMicroseconds ahead, it sets the timer to
    // call back that much before `due` and returns nothing. Otherwise it sleeps for
    // all but a margin and spins on the clock, delivering no events, and returns
    // the first reading at or past `due` (`now` itself when that is due already).
    std::optional<std::int64_t> waitUntil(std::int64_t now, std::int64_t due, std::int64_t ticksPerSecond);

    // From the reading `now` on, reads the clock until it reaches `due`, and
    // returns the last reading.
    static std::int64_t spinUntil(std::int64_t now, std::int64_t due);

protected:
    bool event(QEvent *event) override;

private:
    std::function<void()> m_tick;
    QTimer m_timer; // single shot: sleeps through the bulk of a wait
    bool m_posted = false;
};

} // namespace animation
