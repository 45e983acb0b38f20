#pragma once

// The high-resolution performance counter that the animation wait spins on, and a
// plain sleep. The counter source can be swapped, so tests can drive the clock.

#include <cstdint>
#include <functional>

namespace platform {

struct CounterSource {
    std::function<std::int64_t()> count;     // current value, in ticks
    std::function<std::int64_t()> frequency; // ticks per second
};

// The monotonic clock read in nanoseconds, frequency 10^9.
CounterSource steadyCounter();

// Replaces the counter for the whole program; an empty source restores the clock.
void setCounterSource(CounterSource source);

std::int64_t queryPerformanceCounter();
std::int64_t queryPerformanceFrequency();

// Blocks the calling thread; delivers no events.
void sleepMilliseconds(int milliseconds);

// Replaces the sleep for the whole program (tests and soak runs skip the pauses
// this way); an empty function restores the real sleep.
void setSleepFunction(std::function<void(int milliseconds)> sleep);

} // namespace platform
