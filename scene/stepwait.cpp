// The step wait: keeps the window alive between the steps of an animation.

#include "scene/stepwait.h"

#include "platform/clock.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>

namespace scene {

long long elapsedMicroseconds(long long start, long long now, long long ticksPerSecond)
{
    const auto low = [](long long value) { return static_cast<std::uint32_t>(value); };
    const auto ticks = static_cast<std::int32_t>(low(now) - low(start));
    // std::nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<long long>(std::nearbyint(static_cast<double>(ticks) / static_cast<double>(ticksPerSecond) * 1e6));
}

void waitStep(int microseconds)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (microseconds <= 0)
        return;
    const long long rate = platform::Clock::ticksPerSecond();
    const long long start = platform::Clock::ticks();
    while (elapsedMicroseconds(start, platform::Clock::ticks(), rate) < microseconds) {
    }
}

} // namespace scene
