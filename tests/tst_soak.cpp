// A soak: many full constructions in one process, with the settings changed
// between them, as a class would use the program for a whole lesson. Each
// construction goes from "Ausgangszustand" through every step, clicks every force
// button, drags every figure onto the bridge and the measuring overlay up and
// down. The memory in use after a warm-up and at the end must stay level: a
// drawing surface lost per construction (a 210 x 490 force image is 0.4 MB) would
// pass the bound within the run.
//
// What is in use: the resident memory in an ordinary build. Under
// AddressSanitizer the bytes its allocator has handed out and not yet got back
// (__sanitizer_get_current_allocated_bytes()): its allocator keeps freed chunks
// in its own size classes and gives none back to the system, so the resident
// memory climbs by some 10 MB over the measured part while the bytes in use come
// back to the same figure at every repetition of a setting.
//
// Time is fast: every clock reading is a second later, the pauses are skipped.

#include "programfixture.h"

#include "fastclock.h"

#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>

#include <atomic>
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define WOELBKRAFT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WOELBKRAFT_ASAN 1
#endif
#endif

#if defined(WOELBKRAFT_ASAN)
// The allocator's own count; declared here, as GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);

// Freed memory goes back at once instead of waiting in AddressSanitizer's
// quarantine, so that the count shows only what is in use. Use after free is for
// the other tests to find.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=0";
}
#endif

namespace {

// Memory in use in kB. Under AddressSanitizer what its allocator has handed out
// and not got back; otherwise the resident memory, after handing freed heap back
// to the system so that only memory in use counts.
long inUseKilobytes()
{
#if defined(WOELBKRAFT_ASAN)
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
#endif
}

struct Settings {
    const char *loads;
    const char *pole;
    const char *speed;
    int loadCount;
    const char *spacing;
};

// Every number of loads with every pole distance, the speeds and spacings varied.
constexpr Settings kSettings[] = {
    {"loads7Action", "poleDistance60Action", "speedMediumAction", 7, "30"},   {"loads9Action", "poleDistance80Action", "speedFastAction", 9, "25"},
    {"loads11Action", "poleDistance100Action", "speedSlowAction", 11, "$1E"}, {"loads7Action", "poleDistance100Action", "speedFastAction", 7, "17"},
    {"loads9Action", "poleDistance60Action", "speedSlowAction", 9, "40"},   {"loads11Action", "poleDistance80Action", "speedMediumAction", 11, "0x10"},
    {"loads7Action", "poleDistance80Action", "speedSlowAction", 7, "  12"}, {"loads9Action", "poleDistance100Action", "speedMediumAction", 9, "243"},
    {"loads11Action", "poleDistance60Action", "speedFastAction", 11, "+9"},
};

class Soak {
public:
    explicit Soak(fixture::ProgramFixture &f)
        : m_f(f)
    {
    }

    // One whole construction; returns an empty text or what went wrong.
    QString construct(const Settings &s)
    {
        scene::Scene &scene = m_f.scene();
        m_f.trigger(QString::fromLatin1(s.loads));
        m_f.trigger(QString::fromLatin1(s.pole));
        m_f.trigger(QString::fromLatin1(s.speed));
        if (scene.loadCount() != s.loadCount)
            return QStringLiteral("%1 loads after %2").arg(scene.loadCount()).arg(QString::fromLatin1(s.loads));

        const std::pair<const char *, QString> steps[] = {
            {"initialSceneAction", QStringLiteral("nächster Schritt:  Gesamtkraft darstellen")},
            {"totalForceAction", QStringLiteral("nächster Schritt:  Teilkräfte darstellen")},
            {"componentsAction", QStringLiteral("nächster Schritt:  Kräfteparallelogramme herstellen")},
            {"parallelogramsAction", QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben")},
        };
        for (const auto &[command, status] : steps) {
            m_f.trigger(QString::fromLatin1(command));
            if (m_f.status() != status)
                return QStringLiteral("\"%1\" after %2").arg(m_f.status(), QString::fromLatin1(command));
        }
        m_f.grabStage();

        m_f.trigger(QStringLiteral("moveForcesAction"));
        for (int j = 1; j <= s.loadCount; ++j) {
            QPushButton *button = scene.forceButtons()[j];
            if (!button->isVisible())
                return QStringLiteral("forceButton%1 hidden after Kräfte verschieben").arg(j);
            QTest::mouseClick(button, Qt::LeftButton);
            const QString movable = QStringLiteral("Kraft F%1 kann verschoben werden").arg(s.loadCount + 1 - j);
            if (m_f.status() != movable)
                return QStringLiteral("\"%1\" after forceButton%2").arg(m_f.status()).arg(j);

            // Drag the figure by its load onto the bridge: its load line onto the
            // line of action of its load (load n stands at 64 + (n - 1) * spacing).
            drawing::Picture &image = *scene.forceImages()[j];
            const statics::ForceFigure &figure = scene.construction().figures()[j];
            const QPoint grip = image.geometry().topLeft() + QPoint(figure.loadTop.x(), (figure.loadTop.y() + figure.loadTip.y()) / 2);
            const QPoint place(64 + (s.loadCount - j) * scene.loadSpacing(), 150 + 10 * j);
            const QPoint from = image.geometry().topLeft();
            drag(grip, {grip + QPoint(-40, 5), place});
            if (image.geometry().topLeft() != from + (place - grip))
                return QStringLiteral("forceImage%1 at %2,%3 after its drag").arg(j).arg(image.left()).arg(image.top());
        }
        m_f.grabStage();

        m_f.control<QLineEdit>(QStringLiteral("spacingEdit"))->setText(QString::fromLatin1(s.spacing));
        m_f.trigger(QStringLiteral("measuringLinesAction"));
        if (m_f.status() != QStringLiteral("Messlinien können mit der linken Maustaste vertikal verschoben werden"))
            return QStringLiteral("\"%1\" after Messlinien with \"%2\"").arg(m_f.status(), QString::fromLatin1(s.spacing));
        // Drag the overlay down and back up to where it was.
        drawing::Picture &overlay = m_f.picture(QStringLiteral("measuringLines"));
        const int top = overlay.top();
        const QPoint grip(200, top + 100);
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
        send(QEvent::MouseMove, grip + QPoint(5, 37), Qt::LeftButton);
        const int down = overlay.top();
        send(QEvent::MouseMove, grip, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, grip, Qt::NoButton);
        if (down != top + 37 || overlay.top() != top)
            return QStringLiteral("overlay at %1, then %2 in its drag from %3").arg(down).arg(overlay.top()).arg(top);
        m_f.grabStage();
        return {};
    }

private:
    void send(QEvent::Type type, QPoint pos, Qt::MouseButtons held)
    {
        drawing::Stage &stage = m_f.stage();
        QMouseEvent event(type, QPointF(pos), QPointF(stage.mapToGlobal(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&stage, &event);
    }

    void drag(QPoint from, std::initializer_list<QPoint> path)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        QPoint last = from;
        for (QPoint p : path)
            send(QEvent::MouseMove, last = p, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, last, Qt::NoButton);
    }

    fixture::ProgramFixture &m_f;
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void constructionsKeepMemoryLevel();

private:
    // Every wait and pause ends at once.
    LeapingClock m_clock;
    SleepGuard m_sleeps;
};

void TestSoak::constructionsKeepMemoryLevel()
{
    constexpr int warmUp = int(std::size(kSettings));
    constexpr int measured = 3 * int(std::size(kSettings));
    // A force image's surface is 210 x 490 x 4 bytes = 402 kB; one lost per
    // construction grows the memory in use by about 10 MB over the measured part,
    // the moving ray copy's (about 130 kB) by 3.5 MB. Level runs move the resident
    // memory by some 100 kB; under AddressSanitizer the bytes in use by a few kB,
    // as the measured part is whole rounds of the settings.
    constexpr long boundKilobytes = 2048;

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    Soak soak(f);

    for (int c = 0; c < warmUp; ++c) {
        const QString failure = soak.construct(kSettings[c % std::size(kSettings)]);
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("construction %1: %2").arg(c).arg(failure)));
    }
    const long before = inUseKilobytes();
    QVERIFY(before > 0);
    for (int c = 0; c < measured; ++c) {
        const QString failure = soak.construct(kSettings[c % std::size(kSettings)]);
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("construction %1: %2").arg(warmUp + c).arg(failure)));
    }
    const long after = inUseKilobytes();
    qInfo("memory in use after %d constructions: %ld kB; after %d more: %ld kB (%+ld kB)", warmUp, before,
          measured, after, after - before);
    QVERIFY2(after - before < boundKilobytes,
             qPrintable(QStringLiteral("memory in use grew by %1 kB over %2 constructions").arg(after - before).arg(measured)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
