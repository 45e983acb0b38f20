#pragma once

// The step wait of the animations: `co_await waitStep(us)` after each step of a
// routine. The step is done, the window paints, commands chosen meanwhile run, and
// the routine goes on when its next step is due, `microseconds` after this one was
// (zero or less: as soon as the events are delivered).

#include "animation/scheduler.h"

namespace scene {

inline animation::StepWait waitStep(int microseconds)
{
    return animation::StepWait{microseconds};
}

} // namespace scene
