#include "animation/framedrive.h"

#include "animation/clock.h"

#include <algorithm>

namespace animation {

FrameDrive::FrameDrive(std::function<void()> frame)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(false);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(frame));
}

void FrameDrive::wake()
{
    if (!m_timer.isActive())
        m_timer.start(std::max(1, m_frameMicroseconds / 1000));
}

void FrameDrive::stop()
{
    m_timer.stop();
}

void FrameDrive::idle()
{
    m_timer.stop();
    m_frameSeen = false;
}

void FrameDrive::stepCounted(std::int64_t base)
{
    if (!m_frameSeen) {
        m_lastFrame = base;
        m_frameSeen = true;
    }
}

// A display that keeps a slower pace than the nominal frame (a busy machine, a
// browser drawing without a graphics card): a step late by one of its frames is
// no stall, up to four nominal frames.
void FrameDrive::noteFrame(std::int64_t now, std::int64_t ticksPerSecond)
{
    const std::int64_t gapUs = m_frameSeen ? ticksBetween(m_lastFrame, now) * 1'000'000 / ticksPerSecond : 0;
    m_lastFrame = now;
    m_frameSeen = true;
    m_paceMicroseconds = static_cast<int>(std::clamp<std::int64_t>(gapUs, m_frameMicroseconds, 4 * std::int64_t{m_frameMicroseconds}));
}

std::int64_t FrameDrive::allowedLateness(std::int64_t ticksPerSecond) const
{
    return ticksFor(m_paceMicroseconds + m_frameMicroseconds, ticksPerSecond);
}

} // namespace animation
