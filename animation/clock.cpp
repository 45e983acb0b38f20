/*
 * Process-wide time source and sleep, plus the tick arithmetic used on its readings. Each
 * replaceable function sits in a function-local static, so a replacement reaches every later
 * caller. The two free functions at the end touch no state.
 */
#include "animation/clock.h"

#include <chrono>
#include <thread>

namespace animation {

namespace {

Clock::Source &currentSource()
{
    static Clock::Source source = Clock::steady();
    return source;
}

std::function<void(int)> &currentSleep()
{
    static std::function<void(int)> sleep;
    return sleep;
}

} // namespace

Clock::Source Clock::steady()
{
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, kSteadyTicksPerSecond>>;
    return {
        [] { return std::chrono::duration_cast<Tick>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
        [] { return kSteadyTicksPerSecond; },
    };
}

void Clock::setSource(Source source)
{
    // A source is taken whole or not at all, so readings are never paired with another clock's
    // rate.
    currentSource() = (source.ticks && source.ticksPerSecond) ? std::move(source) : steady();
}

std::int64_t Clock::ticks()
{
    return currentSource().ticks();
}

std::int64_t Clock::ticksPerSecond()
{
    return currentSource().ticksPerSecond();
}

void Clock::sleep(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (currentSleep())
        currentSleep()(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Clock::setSleep(std::function<void(int milliseconds)> sleep)
{
    currentSleep() = std::move(sleep);
}

std::int64_t ticksBetween(std::int64_t from, std::int64_t to)
{
    // Unsigned subtraction wraps: from 0xFFFFFFF0 to 0x10 gives 32, and the reverse gives -32.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from));
}

std::int64_t ticksFor(int microseconds, std::int64_t ticksPerSecond)
{
    if (microseconds <= 0)
        return 0;
    // Widened before multiplying, as 16667 * 10'000'000 exceeds an int; the result is 166670
    // ticks.
    return static_cast<std::int64_t>(microseconds) * ticksPerSecond / 1'000'000;
}

} // namespace animation
