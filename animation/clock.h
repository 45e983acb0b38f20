#pragma once

// The clock that the animation wait spins on, and a plain sleep. Both can be
// replaced for the whole program, so tests and the benchmark can drive time.

#include <cstdint>
#include <functional>

namespace animation {

class Clock {
public:
    struct Source {
        std::function<std::int64_t()> ticks;          // current reading, monotonic
        std::function<std::int64_t()> ticksPerSecond; // the readings' rate
    };

    // 10^7: the steady clock counts ticks of 100 ns. In the wait's 32-bit
    // differences that covers 214 s, so a long stall (a suspended laptop, a
    // debugger) never reads as a wrapped, negative time.
    static constexpr std::int64_t kSteadyTicksPerSecond = 10'000'000;

    static std::int64_t ticks();
    static std::int64_t ticksPerSecond();

    // Blocks the calling thread for `milliseconds` (nothing for 0 or less);
    // delivers no events.
    static void sleep(int milliseconds);

    // The monotonic system clock in 100-ns ticks.
    static Source steady();

    // Replaces the clock for the whole program; a source missing either function
    // restores the steady clock.
    static void setSource(Source source);
    // Replaces the sleep for the whole program (tests and soak runs skip the
    // pauses this way); an empty function restores the real sleep.
    static void setSleep(std::function<void(int milliseconds)> sleep);
};

// The signed difference of two clock readings' low 32 bits, in ticks: the time
// from `from` to `to`, right across a wrap of the low word.
std::int64_t ticksBetween(std::int64_t from, std::int64_t to);

// `microseconds` in ticks of a clock at `ticksPerSecond`; 0 for a wait of zero or less.
std::int64_t ticksFor(int microseconds, std::int64_t ticksPerSecond);

} // namespace animation
