#include "animation/scheduler.h"

#include "animation/clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <thread>

namespace animation {

namespace {

const QEvent::Type kTickEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// The scheduler that is running a routine's step on this thread.
Scheduler *g_running = nullptr;

// Below this much of the last part of a wait, the scheduler spins instead of
// sleeping: waking from a sleep takes some tens of microseconds.
constexpr int kSleepMarginMicroseconds = 120;

// From the reading `now` on, reads the clock until it reaches `due`, and returns
// the last reading.
std::int64_t spinUntil(std::int64_t now, std::int64_t due)
{
    while (ticksBetween(now, due) > 0)
        now = Clock::ticks();
    return now;
}

} // namespace

std::int64_t ticksBetween(std::int64_t from, std::int64_t to)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from));
}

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
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_drive == Drive::Frames)
            frame();
        else
            tick();
    });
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

std::int64_t Scheduler::toTicks(int microseconds, std::int64_t rate)
{
    if (microseconds <= 0)
        return 0;
    return static_cast<std::int64_t>(microseconds) * rate / 1'000'000;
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
    watchForModalWindows(true);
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
// (when frames drive, frame() decides), and for a routine that has waited below
// another, the count starts afresh from now.
void Scheduler::settle(Entry &entry)
{
    if (!entry.pending)
        return;
    entry.pending = false;
    entry.rate = Clock::ticksPerSecond();
    entry.interval = toTicks(entry.requestedUs, entry.rate);
    const std::int64_t now = Clock::ticks();
    // Driven by frames, the frame decides whether a step came late, against its own
    // start (frame()); read after the step, the clock would also count the step's
    // own time and that of the steps before it in the frame.
    const bool stalled = m_drive == Drive::Timer && ticksBetween(entry.base, now) > 2 * entry.interval;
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
    // from the step itself, and so does the first frame's gap. A browser may take
    // a while longer to come back to the first frame (it paints the menu just
    // chosen first), and that is no stall.
    if (m_drive == Drive::Frames) {
        settle(entry);
        if (!m_frameSeen && entry.hasBase) {
            m_lastFrame = entry.base;
            m_frameSeen = true;
        }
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
        watchForModalWindows(false);
    Q_EMIT routineEnded(depth());
    scheduleTick();
}

void Scheduler::scheduleTick()
{
    if (m_finishing)
        return;
    if (m_stack.empty() || m_running) {
        if (m_stack.empty() && m_drive == Drive::Frames) {
            m_timer.stop();
            m_frameSeen = false;
        }
        return;
    }
    if (m_drive == Drive::Frames) {
        m_timer.setSingleShot(false);
        if (!m_timer.isActive())
            m_timer.start(std::max(1, m_frameMicroseconds / 1000));
        return;
    }
    // After the events already posted, among them the paint of the step just done.
    if (!m_tickPosted) {
        m_tickPosted = true;
        QCoreApplication::postEvent(this, new QEvent(kTickEvent), Qt::LowEventPriority);
    }
}

bool Scheduler::event(QEvent *event)
{
    if (event->type() == kTickEvent) {
        m_tickPosted = false;
        if (m_drive == Drive::Timer)
            tick();
        return true;
    }
    return QObject::event(event);
}

bool Scheduler::waitForModalWindow(QWindow *modal)
{
    if (!modal) {
        // A program without windows (a core application) has no modal windows.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return false;
        modal = QGuiApplication::modalWindow();
        if (!modal)
            return false;
    }
    m_timer.stop();
    m_waitingForModal = true;
    if (modal != m_modal) {
        if (m_modal)
            m_modal->removeEventFilter(this);
        m_modal = modal;
        modal->installEventFilter(this);
        connect(modal, &QObject::destroyed, this, &Scheduler::modalWindowGone,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    return true;
}

void Scheduler::watchForModalWindows(bool watch)
{
    if (watch == m_watchingWindows || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    m_watchingWindows = watch;
    if (watch)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool Scheduler::eventFilter(QObject *watched, QEvent *event)
{
    // A modal window holds the routines from the moment it shows: a step already
    // posted must not run once the window has gone again before the step came up.
    if (event->type() == QEvent::Show && watched->isWindowType() && !m_stack.empty() && !m_waitingForModal) {
        auto *window = static_cast<QWindow *>(watched);
        if (window->modality() != Qt::NonModal)
            waitForModalWindow(window);
    }
    // The window leaves the application's modal windows after its hide event.
    if (watched == m_modal && event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, &Scheduler::modalWindowGone, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void Scheduler::modalWindowGone()
{
    if (!m_waitingForModal || (m_modal && m_modal->isVisible()))
        return;
    if (m_modal)
        m_modal->removeEventFilter(this);
    m_modal = nullptr;
    m_waitingForModal = false;
    // Another modal window may stand (a message box after a file dialog).
    if (m_stack.empty() || waitForModalWindow())
        return;
    Entry &top = *m_stack.back();
    top.pending = true;
    top.hasBase = false;
    scheduleTick();
}

void Scheduler::tick()
{
    m_timer.stop();
    if (m_stack.empty() || m_running || m_waitingForModal || waitForModalWindow())
        return;
    Entry &top = *m_stack.back();
    settle(top);
    std::int64_t now = Clock::ticks();
    const std::int64_t remaining = ticksBetween(now, top.due);
    if (remaining > 0) {
        const std::int64_t remainingUs = remaining * 1'000'000 / top.rate;
        const std::int64_t sleepMs = (remainingUs - kSpinMicroseconds) / 1000;
        if (sleepMs >= 1) {
            m_timer.setSingleShot(true);
            m_timer.start(static_cast<int>(sleepMs));
            return;
        }
        // The last part: sleep for all but a margin, then spin on the clock.
        if (remainingUs > kSleepMarginMicroseconds)
            std::this_thread::sleep_for(std::chrono::microseconds(remainingUs - kSleepMarginMicroseconds));
        now = spinUntil(Clock::ticks(), top.due);
    }
    // Resumed more than one interval late: the count starts afresh here.
    top.base = ticksBetween(top.due, now) > top.interval ? now : top.due;
    resume(top);
    runStepsFasterThanPaint(now);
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
    while (m_stack.size() == depth && m_stack.back().get() == entry && !m_waitingForModal && entry->pending
           && entry->requestedUs > 0 && entry->requestedUs < kUnpaintedWaitMicroseconds) {
        settle(*entry);
        const std::int64_t now = Clock::ticks();
        if (ticksBetween(painted, now) >= toTicks(kSpinMicroseconds, entry->rate))
            return;
        spinUntil(now, entry->due);
        entry->base = entry->due;
        resume(*entry);
    }
}

// A display that keeps a slower pace than the nominal frame (a busy machine, a
// browser drawing without a graphics card): a step late by one of its frames is
// no stall, up to four nominal frames.
void Scheduler::noteFrame(std::int64_t now, std::int64_t rate)
{
    const std::int64_t gapUs = m_frameSeen ? ticksBetween(m_lastFrame, now) * 1'000'000 / rate : 0;
    m_lastFrame = now;
    m_frameSeen = true;
    m_frameSlackMicroseconds = static_cast<int>(std::clamp<std::int64_t>(gapUs, m_frameMicroseconds, 4 * std::int64_t{m_frameMicroseconds}));
}

void Scheduler::frame()
{
    bool first = true;
    while (!m_stack.empty() && !m_waitingForModal && !waitForModalWindow()) {
        Entry &top = *m_stack.back();
        settle(top);
        const std::int64_t now = Clock::ticks();
        if (std::exchange(first, false))
            noteFrame(now, top.rate);
        const std::int64_t late = ticksBetween(top.due, now);
        if (late < 0)
            break;
        // A stall is a step later than its interval and the frames' pace, with one
        // nominal frame more for what the frame's own steps before it took (a fast
        // slide's steps ask for 1 µs and take more).
        const std::int64_t frame = toTicks(m_frameSlackMicroseconds + m_frameMicroseconds, top.rate);
        top.base = late > top.interval + frame ? now : top.due;
        resume(top);
    }
}

void Scheduler::finish()
{
    m_timer.stop();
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
    if (drive == m_drive)
        return;
    m_timer.stop();
    m_drive = drive;
    scheduleTick();
}

} // namespace animation
