#pragma once

// What the benchmark programs share: the monotonic clock they read, the program
// started as a user starts it, the three speeds and the machine's load.

#include "startup/program.h"
#include "scene/scene.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace bench {

using Nanoseconds = std::int64_t;

// While it lives, the program starts as for a new user: no remembered preferences
// (magnification, language, feedback), and none of the user's own read or written.
// XDG_CONFIG_HOME points at an empty folder of its own, which the processes that
// the benchmark starts inherit; the folder goes with it.
class FreshPreferences {
public:
    FreshPreferences()
    {
        if (m_folder.isValid())
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
    }

private:
    QTemporaryDir m_folder;
};

// Nearest-rank percentile of `values`, p in 0 ... 100; NaN for none.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// The monotonic clock, one clock for all processes, in nanoseconds.
inline Nanoseconds now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Processes events until `done` holds; false when it still does not after `timeoutMs`.
inline bool processEventsUntil(const std::function<bool()> &done, int timeoutMs)
{
    const Nanoseconds end = now() + Nanoseconds{timeoutMs} * 1'000'000;
    while (!done()) {
        if (now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Closes the about box as soon as it shows, as a user would.
class AboutBoxCloser : public QObject {
public:
    explicit AboutBoxCloser(QDialog &box)
        : m_box(box)
    {
        box.installEventFilter(this);
    }

    bool closed = false;
    Nanoseconds shownAt = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_box && event->type() == QEvent::Show && shownAt < 0) {
            shownAt = now();
            QTimer::singleShot(0, &m_box, [this] {
                m_box.done(QDialog::Accepted);
                closed = true;
            });
        }
        return false;
    }

private:
    QDialog &m_box;
};

// Shows and activates the main window and waits until the about box of the first
// activation has shown and been closed. False, said on stderr, when that has not
// happened within 20 s.
inline bool startUp(startup::Program &program)
{
    AboutBoxCloser closer(program.aboutDialog);
    program.mainWindow.show();
    program.mainWindow.activateWindow();
    if (!processEventsUntil([&] { return closer.closed; }, 20000)) {
        std::fprintf(stderr, "the program did not start up (no about box within 20 s)\n");
        return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return true;
}

// Runs the event loop, as the program's own does, until every animation started
// has ended.
inline void finishAnimations(scene::Scene &scene)
{
    while (!scene.scheduler().idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Speed {
    const char *name; // the speed's word in the menu, printed in the tables
    scene::Speed speed;
};

inline constexpr Speed kSpeeds[] = {
    {"langsam", scene::Speed::Slow},
    {"mittel", scene::Speed::Medium},
    {"schnell", scene::Speed::Fast},
};

// The 1, 5 and 15 minute load averages (other processes disturb every figure), or
// `unknown` where the system does not tell.
inline QString loadAverage(const QString &unknown)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return unknown;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? QString::fromLatin1(fields[0] + ' ' + fields[1] + ' ' + fields[2]) : unknown;
}

// Peak resident memory of this process in kB, or -1 where the system does not tell.
inline long long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace bench
