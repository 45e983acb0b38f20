#pragma once

// What brings the scheduler back to its routines from the event loop: a timer
// that wakes it when the next step is due (TimerDrive), or the display's frames
// (FrameDrive). The scheduler owns one of each and uses one at a time.

#include <cstdint>

namespace animation {

class StepDrive {
public:
    virtual ~StepDrive() = default;

    // Routines wait on the stack and none is running a step: call the scheduler
    // back from the event loop, after the events already posted (the step's paint).
    virtual void wake() = 0;
    // Call nothing back until the next wake(): a modal window holds the routines,
    // the drive is changed or the routines run to their end at once.
    virtual void stop() = 0;
    // The stack has emptied.
    virtual void idle() = 0;

    // Whether a step's wait counts from the step itself, so that the drive judges
    // a stall when it calls back (the window paints once after all of a frame's
    // steps), or from after the step's paint, where a wait that reads more than
    // twice its interval is a stall.
    virtual bool countsFromStep() const = 0;
    // A step has run, and the next step's wait counts from `base` (ticks), when
    // countsFromStep().
    virtual void stepCounted(std::int64_t base) = 0;
};

} // namespace animation
