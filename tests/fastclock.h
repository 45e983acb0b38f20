#pragma once

// Makes every wait of an animation end at once: each reading of the clock lies
// one millisecond after the previous one. The steady clock is back when it goes.

#include "platform/clock.h"

#include <cstdint>
#include <functional>
#include <memory>

class FastClock {
public:
    FastClock()
    {
        constexpr std::int64_t perSecond = platform::Clock::kSteadyTicksPerSecond;
        auto now = std::make_shared<std::int64_t>(0);
        platform::Clock::setSource({[now] { return *now += perSecond / 1000; }, [] { return perSecond; }});
    }
    ~FastClock() { platform::Clock::setSource({}); }
    FastClock(const FastClock &) = delete;
    FastClock &operator=(const FastClock &) = delete;
};

// A clock at 10^6 ticks per second that advances `step` ticks on every reading
// and calls `probe` before each reading. Every wait reads it once at its start and
// then until the request is met, so the probe runs after every step of a move.
// Tests restore the steady clock with platform::Clock::setSource({}).
struct ScriptedClock {
    std::int64_t now = 0;
    std::int64_t step = 1;
    int reads = 0;
    std::function<void()> probe;
};

inline std::shared_ptr<ScriptedClock> installScriptedClock(std::int64_t step, std::int64_t start = 0)
{
    auto clock = std::make_shared<ScriptedClock>();
    clock->now = start;
    clock->step = step;
    platform::Clock::setSource({
        [clock] {
            ++clock->reads;
            if (clock->probe)
                clock->probe();
            clock->now += clock->step;
            return clock->now;
        },
        [] { return std::int64_t{1'000'000}; },
    });
    return clock;
}
