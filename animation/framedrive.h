#pragma once

// The scheduler's drive in a browser, where nothing paints until control returns
// to it: one callback per display frame, which runs every step that has fallen
// due; the window then paints once. It keeps the frames' pace, by which the
// scheduler tells a late frame from a stall.

#include "animation/stepdrive.h"

#include <QTimer>

#include <cstdint>
#include <functional>

namespace animation {

class FrameDrive final : public StepDrive {
public:
    // `frame` is called once per frame interval while routines wait.
    explicit FrameDrive(std::function<void()> frame);

    // The nominal frame interval, in microseconds (default 16667).
    void setFrameMicroseconds(int microseconds) { m_frameMicroseconds = microseconds; }

    void wake() override; // starts the frames unless they run
    void stop() override; // stops the frames
    void idle() override; // stops the frames; the next animation's first frame counts afresh
    bool countsFromStep() const override { return true; }
    // The first step after idle() begins the frames' count: a browser paints the
    // menu just chosen before it comes back to the first frame, and that is no stall.
    void stepCounted(std::int64_t base) override;

    // A frame begins at the reading `now` of a clock at `ticksPerSecond`: its gap
    // from the previous one sets the frames' pace.
    void noteFrame(std::int64_t now, std::int64_t ticksPerSecond);
    // How much later than its interval a step may come in this frame without being
    // a stall, in ticks: the frames' pace (up to four nominal frames) and one
    // nominal frame more, for what the frame's own steps before it took.
    std::int64_t allowedLateness(std::int64_t ticksPerSecond) const;

private:
    QTimer m_timer; // repeats at the nominal frame interval
    int m_frameMicroseconds = 16667;
    int m_paceMicroseconds = 16667; // the frames' pace now (noteFrame)
    bool m_frameSeen = false;
    std::int64_t m_lastFrame = 0; // ticks: when the previous frame began, or the frames began
};

} // namespace animation
