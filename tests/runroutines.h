#pragma once

// Runs the event loop until the animations that a test started have ended: the
// scheduler's stack is back to `depth` routines (by default none). Posted commands,
// paints and timers are delivered meanwhile, as in the program's own event loop.
// A routine left below `depth` (an animation that the test's own command was chosen
// inside) stays suspended.

#include "animation/scheduler.h"

#include <QCoreApplication>
#include <QEventLoop>

// It never blocks in the event loop: called from inside an event's delivery, the
// loop may see nothing new to wait for while the scheduler's tick is still queued.
inline void runRoutines(animation::Scheduler &scheduler, int depth = 0)
{
    while (scheduler.depth() > depth) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (scheduler.depth() <= depth)
            break; // the routine below goes on only after the caller has returned
        QCoreApplication::sendPostedEvents();
    }
}
