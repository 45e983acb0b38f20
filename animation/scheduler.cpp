#include "animation/scheduler.h"

#include <optional>
#include <utility>

namespace animation {

namespace {

// The scheduler that is running a routine's step on this thread.
Scheduler *g_running = nullptr;

} // namespace

void continueIn(coro::coroutine_handle<> next)
{
    Scheduler *const scheduler = Scheduler::running();
    if (!scheduler || !scheduler->m_running) {
        next.resume();
        return;
    }
    scheduler->m_running->next = next;
    scheduler->m_running->hop = true;
}

bool StepWait::await_ready() const noexcept
{
    return Scheduler::running() == nullptr;
}

void StepWait::await_suspend(coro::coroutine_handle<> step) const
{
    Scheduler::running()->suspendRunning(step, microseconds);
}

Scheduler::Scheduler(QObject *parent)
    : QObject(parent)
    , m_timerDrive([this] {
        // A tick posted before the drive changed to frames comes to nothing.
        if (m_drive == &m_timerDrive)
            tick();
    })
    , m_frameDrive([this] { frame(); })
{
    connect(&m_modalHold, &ModalHold::held, this, [this] { m_drive->stop(); });
    connect(&m_modalHold, &ModalHold::released, this, &Scheduler::modalWindowGone);
    if (qEnvironmentVariable("WOELBKRAFT_DRIVE") == QLatin1String("frames"))
        setDrive(Drive::Frames);
}

Scheduler::~Scheduler()
{
    while (!m_stack.empty())
        m_stack.pop_back();
}

Scheduler *Scheduler::running()
{
    return g_running;
}

void Scheduler::start(Routine routine)
{
    if (routine.done())
        return;
    auto entry = std::make_unique<Entry>();
    entry->routine = std::move(routine);
    entry->next = entry->routine.m_handle;
    Entry &started = *entry;
    m_stack.push_back(std::move(entry));
    m_modalHold.watch(true);
    resume(started);
}

void Scheduler::suspendRunning(coro::coroutine_handle<> step, int microseconds)
{
    Entry &entry = *m_running;
    entry.next = step;
    entry.requestedUs = microseconds;
    entry.pending = true;
}

// The clock is read once the step's paint and the events delivered after it are
// done. When that is already more than one interval past the next step's due time
// (unless the drive judges stalls itself), and for a routine that has waited below
// another, the count starts afresh from now.
void Scheduler::settle(Entry &entry)
{
    if (!entry.pending)
        return;
    entry.pending = false;
    entry.rate = Clock::ticksPerSecond();
    entry.interval = ticksFor(entry.requestedUs, entry.rate);
    const std::int64_t now = Clock::ticks();
    // Driven by frames, the frame decides whether a step came late, against its own
    // start (frame()); read after the step, the clock would also count the step's
    // own time and that of the steps before it in the frame.
    const bool stalled = !m_drive->countsFromStep() && ticksBetween(entry.base, now) > 2 * entry.interval;
    if (!entry.hasBase || stalled)
        entry.base = now;
    entry.hasBase = true;
    entry.due = entry.base + entry.interval;
}

void Scheduler::resume(Entry &entry)
{
    Scheduler *const outerScheduler = g_running;
    Entry *const outer = m_running;
    g_running = this;
    m_running = &entry;
    do {
        entry.hop = false;
        entry.next.resume();
    } while (entry.hop);
    m_running = outer;
    g_running = outerScheduler;
    if (entry.routine.done()) {
        ended(entry);
        return;
    }
    // Driven by frames, the paint comes at the end of the frame: the wait counts
    // from the step itself.
    if (m_drive->countsFromStep()) {
        settle(entry);
        if (entry.hasBase)
            m_drive->stepCounted(entry.base);
    }
    scheduleTick();
}

void Scheduler::ended(Entry &entry)
{
    const bool waited = entry.hasBase;
    const bool top = !m_stack.empty() && m_stack.back().get() == &entry;
    for (auto it = m_stack.begin(); it != m_stack.end(); ++it) {
        if (it->get() == &entry) {
            m_stack.erase(it);
            break;
        }
    }
    // The routine below has been suspended while this one ran: its next step is
    // due one interval after it resumes.
    if (top && waited && !m_stack.empty()) {
        Entry &below = *m_stack.back();
        below.pending = true;
        below.hasBase = false;
    }
    if (m_stack.empty())
        m_modalHold.watch(false);
    Q_EMIT routineEnded(depth());
    scheduleTick();
}

void Scheduler::scheduleTick()
{
    if (m_finishing)
        return;
    if (m_stack.empty())
        m_drive->idle();
    else if (!m_running)
        m_drive->wake();
}

void Scheduler::modalWindowGone()
{
    // Another modal window may stand (a message box after a file dialog).
    if (m_stack.empty() || m_modalHold.holdFor())
        return;
    Entry &top = *m_stack.back();
    top.pending = true;
    top.hasBase = false;
    scheduleTick();
}

void Scheduler::tick()
{
    m_timerDrive.stop();
    if (m_stack.empty() || m_running || m_modalHold.holding() || m_modalHold.holdFor())
        return;
    Entry &top = *m_stack.back();
    settle(top);
    const std::optional<std::int64_t> now = m_timerDrive.waitUntil(Clock::ticks(), top.due, top.rate);
    if (!now)
        return; // the drive's timer ticks again near the due time
    // Resumed more than one interval late: the count starts afresh here.
    top.base = ticksBetween(top.due, *now) > top.interval ? *now : top.due;
    resume(top);
    runStepsFasterThanPaint(*now);
}

// Steps that ask to follow faster than a window paints (the fast slides) run back
// to back, each after its own wait, for up to kSpinMicroseconds after the window
// last painted (`painted`); then the window paints and events are delivered. So
// such a run costs a few paints instead of one per step; no display shows pictures
// that close together anyway. The run ends early when its routine ends, another
// starts or a modal window shows.
void Scheduler::runStepsFasterThanPaint(std::int64_t painted)
{
    if (m_stack.empty())
        return;
    Entry *const entry = m_stack.back().get();
    const std::size_t depth = m_stack.size();
    while (m_stack.size() == depth && m_stack.back().get() == entry && !m_modalHold.holding() && entry->pending
           && entry->requestedUs > 0 && entry->requestedUs < kUnpaintedWaitMicroseconds) {
        settle(*entry);
        const std::int64_t now = Clock::ticks();
        if (ticksBetween(painted, now) >= ticksFor(kSpinMicroseconds, entry->rate))
            return;
        TimerDrive::spinUntil(now, entry->due);
        entry->base = entry->due;
        resume(*entry);
    }
}

void Scheduler::frame()
{
    bool first = true;
    while (!m_stack.empty() && !m_modalHold.holding() && !m_modalHold.holdFor()) {
        Entry &top = *m_stack.back();
        settle(top);
        const std::int64_t now = Clock::ticks();
        if (std::exchange(first, false))
            m_frameDrive.noteFrame(now, top.rate);
        const std::int64_t late = ticksBetween(top.due, now);
        if (late < 0)
            break;
        // A stall is a step later than its interval and what the frames allow.
        top.base = late > top.interval + m_frameDrive.allowedLateness(top.rate) ? now : top.due;
        resume(top);
    }
}

void Scheduler::finish()
{
    m_drive->stop();
    m_finishing = true; // no ticks are posted meanwhile
    while (!m_stack.empty()) {
        Entry &top = *m_stack.back();
        settle(top);
        top.base = top.due;
        resume(top);
    }
    m_finishing = false;
}

void Scheduler::setDrive(Drive drive)
{
    StepDrive *const next = drive == Drive::Frames ? static_cast<StepDrive *>(&m_frameDrive) : &m_timerDrive;
    if (next == m_drive)
        return;
    m_drive->stop();
    m_drive = next;
    scheduleTick();
}

} // namespace animation
