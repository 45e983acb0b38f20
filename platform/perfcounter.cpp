/*
 * Routes the program's clock readings and pauses through two replaceable function objects, held in
 * function-local statics so that each exists from its first use on, even during static
 * initialisation elsewhere. Without a replacement, the steady clock and the thread's own sleep
 * serve.
 */
#include "platform/perfcounter.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
CounterSource &current()
{
    static CounterSource source = steadyCounter();
    return source;
}
std::function<void(int)> &currentSleep()
{
    static std::function<void(int)> sleep;
    return sleep;
}
} // namespace

CounterSource steadyCounter()
{
    return {
        [] {
            return static_cast<std::int64_t>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count());
        },
        [] { return std::int64_t{1'000'000'000}; },
    };
}

void setCounterSource(CounterSource source)
{
    // A source with only one of its two functions counts as empty too, so the queries can call
    // both unchecked.
    current() = (source.count && source.frequency) ? std::move(source) : steadyCounter();
}

std::int64_t queryPerformanceCounter()
{
    return current().count();
}

std::int64_t queryPerformanceFrequency()
{
    return current().frequency();
}

void sleepMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (currentSleep())
        currentSleep()(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void setSleepFunction(std::function<void(int milliseconds)> sleep)
{
    currentSleep() = std::move(sleep);
}

} // namespace platform
