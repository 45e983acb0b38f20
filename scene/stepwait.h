#pragma once

namespace scene {

// Lets the application deliver every pending event (paints, mouse and menu
// commands, which may run nested), then busy-waits `microseconds` on the clock.
// Waits of zero or less only deliver the events.
void waitStep(int microseconds);

// The elapsed microseconds between two clock readings as the wait computes them:
// the difference of the low 32 bits read as a signed number, scaled to
// microseconds and rounded to the nearest integer, halves to even.
long long elapsedMicroseconds(long long start, long long now, long long ticksPerSecond);

} // namespace scene
