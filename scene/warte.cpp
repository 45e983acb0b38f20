// The animation wait: keeps the window alive between the steps of an animation.

#include "scene/warte.h"

#include "platform/perfcounter.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>

namespace scene {

long long elapsedMicroseconds(long long start, long long now, long long frequency)
{
    const auto low = [](long long value) { return static_cast<std::uint32_t>(value); };
    const auto ticks = static_cast<std::int32_t>(low(now) - low(start));
    // std::nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<long long>(std::nearbyint(static_cast<double>(ticks) / static_cast<double>(frequency) * 1e6));
}

void warte(int us)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (us <= 0)
        return;
    const long long frequency = platform::queryPerformanceFrequency();
    const long long start = platform::queryPerformanceCounter();
    while (elapsedMicroseconds(start, platform::queryPerformanceCounter(), frequency) < us) {
    }
}

} // namespace scene
