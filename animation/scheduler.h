#pragma once

// Animations as resumable routines, and the one scheduler that drives them.
//
// A routine is a C++20 coroutine returning animation::Routine. It runs its steps as
// plain loops and, after each step, waits with `co_await animation::StepWait{us}`;
// it may run another routine as a part of its own with `co_await other()`.
//
// The scheduler keeps the routines started and not yet ended on a stack. Only the
// top one runs: a routine started while others wait (a command chosen during an
// animation) goes on top, and the one below stays suspended until it has ended.
// Between steps the scheduler returns to the event loop, so the window paints and
// every other command is delivered there, never inside a step.
//
// Timing, in the clock's ticks (animation::Clock): a step is due one interval after
// the previous step was due, so the time a step and its paint take does not add up
// over an animation: a step that runs late by less than one interval is followed at
// once by the next one that is due. When a routine resumes later than one interval
// after its due time (a stall, or a step with its paint that took longer than twice
// the wait it asks for), when the routine above it has ended and when a modal
// window has gone (ModalHold), its next step is due one interval after that
// moment: never a burst of steps to catch up.
//
// A drive brings the scheduler back from the event loop (StepDrive). The timer
// drive (TimerDrive, the default) comes back once a step's paint is done; the
// clock is first read for a wait then. Until the step is due it sleeps on a timer
// of the event loop, and only for the last part of the wait (below
// kSpinMicroseconds) sleeps briefly and then spins on the clock without delivering
// events. Steps that ask to follow faster than a window can paint (a wait above
// zero and below kUnpaintedWaitMicroseconds: the fast slides' 1 µs) run back to
// back for up to kSpinMicroseconds after the last paint, so that painting each of
// them does not stretch the animation.
//
// The frame drive (FrameDrive, setDrive(Drive::Frames)) comes back once per
// display frame: each frame runs every step that has fallen due, in order and with
// the same due times, then the window paints once. The final pictures and the
// whole duration are the same; only the in-between pictures are fewer.

#include "animation/clock.h"
#include "animation/coroutine.h"
#include "animation/framedrive.h"
#include "animation/modalhold.h"
#include "animation/timerdrive.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace animation {

class Scheduler;

// Goes on in `next` once the coroutine now running has suspended: the running
// scheduler resumes it from its own loop, so a routine that awaits another, and
// the end that returns to it, never stack up calls (nor need tail calls, which
// WebAssembly may lack). Outside any scheduler's step it resumes `next` at once.
void continueIn(coro::coroutine_handle<> next);

class [[nodiscard]] Routine {
public:
    struct promise_type {
        coro::coroutine_handle<> continuation; // the routine that awaits this one's end
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> ended) noexcept
            {
                if (const coro::coroutine_handle<> awaiting = ended.promise().continuation)
                    continueIn(awaiting);
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine &&other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine &operator=(Routine &&other) noexcept
    {
        if (this != &other) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine()
    {
        if (m_handle)
            m_handle.destroy();
    }

    bool done() const { return !m_handle || m_handle.done(); }

    // `co_await routine` runs it to its end as a part of the awaiting routine.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(coro::coroutine_handle<> awaiting) noexcept
    {
        m_handle.promise().continuation = awaiting;
        continueIn(m_handle);
    }
    void await_resume() const noexcept {}

private:
    friend class Scheduler;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

// `co_await StepWait{us}` inside a routine that the scheduler runs: the step is
// done, the next one is due `microseconds` after this one was (zero or less: at
// the next turn of the event loop, after the paint). Outside any scheduler's
// routine the wait ends at once.
struct StepWait {
    int microseconds = 0;
    bool await_ready() const noexcept;
    void await_suspend(coro::coroutine_handle<> step) const;
    void await_resume() const noexcept {}
};

class Scheduler : public QObject {
    Q_OBJECT
public:
    enum class Drive { Timer, Frames };

    // Below this much of a wait the scheduler stops going back to the event loop.
    static constexpr int kSpinMicroseconds = TimerDrive::kSpinMicroseconds;
    // A step that asks for a wait above zero and below this much asks to be followed
    // faster than a window paints: the steps after it run without a paint between
    // them, for up to kSpinMicroseconds after the last paint.
    static constexpr int kUnpaintedWaitMicroseconds = 50;

    explicit Scheduler(QObject *parent = nullptr);
    ~Scheduler() override; // routines still on the stack are destroyed, top first

    // Runs `routine` at once up to its first wait and, unless it has ended by then,
    // puts it on top of the stack.
    void start(Routine routine);

    // Routines on the stack: started and not yet ended.
    int depth() const { return static_cast<int>(m_stack.size()); }
    bool idle() const { return m_stack.empty(); }

    // Runs every routine on the stack to its end at once, each step straight after
    // the previous one, delivering no events (for pictures made without a window).
    void finish();

    // How the scheduler is driven; the timer by default, or the environment's
    // WOELBKRAFT_DRIVE=frames (the browser's page sets it).
    void setDrive(Drive drive);
    Drive drive() const { return m_drive == &m_frameDrive ? Drive::Frames : Drive::Timer; }
    // The frame interval of the frame drive, in microseconds (default 16667).
    void setFrameMicroseconds(int microseconds) { m_frameDrive.setFrameMicroseconds(microseconds); }
    // One frame of the frame drive: runs every step that is due by now, in order.
    // The drive's own timer calls it once per frame interval; a display's frame
    // signal may call it instead.
    void frame();

    // Whether a modal window stands (a dialog or message box, opened over the main
    // window): meanwhile no routine goes on, and what the user sees below it stays
    // still until it has gone. The next step is due one interval after that.
    bool heldByModalWindow() const { return m_modalHold.holding(); }

    // The scheduler whose routine is running a step now, if any.
    static Scheduler *running();

Q_SIGNALS:
    // A routine has ended and left the stack `depth` deep; `idle()` when that is 0.
    void routineEnded(int depth);

private:
    struct Entry {
        Routine routine;
        coro::coroutine_handle<> next;  // where the routine goes on: the innermost awaiting frame
        bool hop = false;               // the step goes on in `next` (continueIn)
        bool pending = false;          // has asked for a wait whose due time is not yet set
        int requestedUs = 0;           // that wait
        bool hasBase = false;
        std::int64_t base = 0;         // ticks: when the step now running was due
        std::int64_t due = 0;          // ticks: when the next step is due
        std::int64_t interval = 0;     // ticks: the wait asked for last
        std::int64_t rate = 1;         // the clock's ticks per second at that wait
    };
    friend struct StepWait;
    friend void continueIn(coro::coroutine_handle<> next);

    void suspendRunning(coro::coroutine_handle<> step, int microseconds);
    void settle(Entry &entry);
    void resume(Entry &entry);
    void ended(Entry &entry);
    void scheduleTick();
    void tick();
    void runStepsFasterThanPaint(std::int64_t painted);
    void modalWindowGone();

    std::vector<std::unique_ptr<Entry>> m_stack;
    Entry *m_running = nullptr;
    bool m_finishing = false;
    ModalHold m_modalHold;
    TimerDrive m_timerDrive;
    FrameDrive m_frameDrive;
    StepDrive *m_drive = &m_timerDrive; // the drive in use
};

} // namespace animation
