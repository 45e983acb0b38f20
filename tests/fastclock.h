#pragma once

// Clocks for tests, each a guard: while it lives, every reading of the program's
// clock (animation::Clock) comes from it; when it goes, the steady clock is back,
// whatever way the test leaves its scope. SleepGuard does the same for the plain
// sleep. A guard made while another of its kind lives takes over from it, and
// either one's end brings the real clock back.

#include "animation/clock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class [[nodiscard]] ClockGuard {
public:
    explicit ClockGuard(animation::Clock::Source source) { animation::Clock::setSource(std::move(source)); }
    ~ClockGuard() { animation::Clock::setSource({}); }
    ClockGuard(const ClockGuard &) = delete;
    ClockGuard &operator=(const ClockGuard &) = delete;
};

// While it lives, animation::Clock::sleep calls `sleep` (by default it returns at
// once: the pauses after each parallelogram deliver no events anyway).
class [[nodiscard]] SleepGuard {
public:
    explicit SleepGuard(std::function<void(int milliseconds)> sleep = [](int) {})
    {
        animation::Clock::setSleep(std::move(sleep));
    }
    ~SleepGuard() { animation::Clock::setSleep({}); }
    SleepGuard(const SleepGuard &) = delete;
    SleepGuard &operator=(const SleepGuard &) = delete;
};

// Makes every wait of an animation end at once: each reading of the clock lies
// one millisecond after the previous one.
class [[nodiscard]] FastClock : public ClockGuard {
public:
    FastClock()
        : ClockGuard(source())
    {
    }

private:
    static animation::Clock::Source source()
    {
        constexpr std::int64_t perSecond = animation::Clock::kSteadyTicksPerSecond;
        auto now = std::make_shared<std::int64_t>(0);
        return {[now] { return *now += perSecond / 1000; }, [] { return perSecond; }};
    }
};

// Every reading lies a second after the previous one, at 10^9 ticks per second:
// every wait ends at its first check, and the waits' low 32 bits wrap every four
// or five readings. Readings may come from any thread.
class [[nodiscard]] LeapingClock : public ClockGuard {
public:
    LeapingClock()
        : ClockGuard(source())
    {
    }

private:
    static animation::Clock::Source source()
    {
        constexpr std::int64_t perSecond = 1'000'000'000;
        auto ticks = std::make_shared<std::atomic<std::int64_t>>(0);
        return {[ticks] { return ticks->fetch_add(perSecond) + perSecond; }, [] { return perSecond; }};
    }
};

// A clock at 10^6 ticks per second that advances `step` ticks on every reading
// and calls `probe` before each reading. The scheduler reads it when a step's wait
// begins and until the step is due, so the probe runs after every step of a move.
// Its state is reached with -> and *: clock->reads, clock->probe = ...
class [[nodiscard]] ScriptedClock : public ClockGuard {
public:
    struct State {
        std::int64_t now = 0;
        std::int64_t step = 1;
        int reads = 0;
        std::function<void()> probe;
    };

    explicit ScriptedClock(std::int64_t step, std::int64_t start = 0)
        : ScriptedClock(std::make_shared<State>())
    {
        m_state->now = start;
        m_state->step = step;
    }

    State *operator->() const { return m_state.get(); }
    State &operator*() const { return *m_state; }

private:
    explicit ScriptedClock(std::shared_ptr<State> state)
        : ClockGuard(source(state))
        , m_state(std::move(state))
    {
    }

    static animation::Clock::Source source(const std::shared_ptr<State> &state)
    {
        return {
            [state] {
                ++state->reads;
                if (state->probe)
                    state->probe();
                state->now += state->step;
                return state->now;
            },
            [] { return std::int64_t{1'000'000}; },
        };
    }

    std::shared_ptr<State> m_state;
};
