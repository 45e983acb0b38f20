// A randomised user: long random sequences of every menu command, settings
// command, force button, information window, spacing text and mouse drag (with
// every mouse button), many of them chosen while an animation runs, so that they
// run nested inside it exactly where a user's click would: in the event processing
// of the animation wait. After every event, nested or not, the test checks what a
// user would notice: one check mark per settings group matching the settings, the
// force buttons matching the number of loads, a status text of the program's own,
// the pictures where the last command put them, a dragged picture under the
// pointer, no modal window left open; and a watchdog turns a command that does not
// return into a failure.
//
// Time is fast: the clock advances a full second at every reading, so every wait
// ends at its first check, and the pause after each parallelogram is skipped. The
// waits still deliver events, which is what lets commands run nested.
//
// Each run uses a fixed seed and prints it. WOELBKRAFT_MONKEY_SEED and
// WOELBKRAFT_MONKEY_EVENTS (events per mix) choose another seed and a longer run;
// WOELBKRAFT_MONKEY_BOUND_S is the watchdog's bound in seconds (scripts/monkey.sh).
//
// "Extras" takes part too: "Bogen vorführen" is an animation like the others,
// "Rückmeldung beim Verschieben" switches the snap and the ticks on and off under
// the drags, some of which leave a figure far outside the window, and "Rückgängig",
// "Wiederholen" and "Neu beginnen" go back and forth, doing nothing inside an
// animation. "Kräfte und Maße" shows and hides the values; "Vergrößerung" takes
// 100, 150 or 200 % (200 % does not fit the 1920 × 1080 screen the test runs on:
// that choice stays disabled) and full screen, and the mouse follows the
// magnification. "Lasten und Pol …" is cancelled, or filled with random values (typed
// garbage included) and accepted where OK is enabled; with unequal loads or the pole
// off its middle height the checks that rest on the plain geometry wait for the next
// plain setting. "Sprache" goes to English and back, the status and the captions
// following both ways. "Bild speichern …" and "Drucken …" are cancelled or write a
// PNG or PDF file into a temporary folder. The arrow keys move the figure brought to
// the front. Each dialog is answered from a timer posted before its command: it
// fires inside the dialog's own event loop when the command waits for the dialog,
// and in the event processing that follows when the command only opens it.

#include "homeplace.h"
#include "programfixture.h"

#include "window/drawingarea.h"
#include "window/history.h"
#include "window/loadsdialog.h"
#include "window/worksheetdialog.h"

#include "animation/clock.h"
#include "fastclock.h"
#include "statics/integerconversion.h"
#include "statics/poleunits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

// The program's texts, written out here so that a changed text is caught too.
const QString kNextTotalForce = QStringLiteral("nächster Schritt:  Gesamtkraft darstellen");
const QString kNextComponents = QStringLiteral("nächster Schritt:  Teilkräfte darstellen");
const QString kNextParallelograms = QStringLiteral("nächster Schritt:  Kräfteparallelogramme herstellen");
const QString kNextMoveForces = QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben");
const QString kMeasuringLines = QStringLiteral("Messlinien können mit der linken Maustaste vertikal verschoben werden");
const QString kSpacingBelowOne = QStringLiteral("Der Abstand muss mindestens 1 sein.");
QString forceMovable(int load)
{
    return QStringLiteral("Kraft F%1 kann verschoben werden").arg(load);
}
QString piecesFit(int fitting, int pieces)
{
    return QStringLiteral("%1 von %2 Bogenstücken passen.").arg(fitting).arg(pieces);
}
QString archClosed(int pieces)
{
    return QStringLiteral("Der Bogen ist geschlossen: alle %1 Bogenstücke passen.").arg(pieces);
}
QString notAnInteger(const QString &text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text);
}

constexpr int kLoadsMax = 11;
constexpr int kStatusBarTop = 537;
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// Lengths by number of loads: drawn length of a load, spacing on the bridge.
int loadLengthFor(int loads)
{
    return loads == 11 ? 26 : loads == 9 ? 32 : 41;
}
int loadSpacingFor(int loads)
{
    return loads == 11 ? 41 : loads == 9 ? 51 : 68;
}

// What the spacing field's text should give: lines at a spacing, or one of the
// two error messages.
struct Spacing {
    enum class Outcome { Lines, NotInteger, BelowOne };
    Outcome outcome = Outcome::Lines;
    int value = 0;
    const char *category = "";
};

enum class Kind {
    Menu,        // a menu command of the main window, by its action's name
    Setting,     // a settings command
    Page,        // "Info ...", "Brückenbeispiele", "zum Programm"
    ForceButton, // a visible force button
    Neu,         // "neu zeichnen"
    Type,        // typing a spacing into the field
    Press,
    Move,
    Release,
    Drag,        // press, a few moves and the release in one go; with j, first the
                 // force button j, then a drag by the load of its force image
    Extra,       // an "Extras" command that opens a dialog or changes the language,
                 // by name; `text` says how the dialog is answered
    Key,         // an arrow key (j = Qt::Key), with Shift when `text` is "Shift"
};

// One thing the user does.
struct Atom {
    Atom() = default;
    explicit Atom(Kind k, const QString &n = {})
        : kind(k)
        , name(n)
    {
    }

    Kind kind = Kind::Menu;
    QString name;
    int j = 0;
    Qt::MouseButton button = Qt::NoButton;
    QPoint pos;
    std::vector<QPoint> path;
    QString text;
    Spacing spacing;

    QString describe() const
    {
        switch (kind) {
        case Kind::Menu:
        case Kind::Setting:
        case Kind::Page:
            return name;
        case Kind::ForceButton:
            return QStringLiteral("forceButton%1").arg(j);
        case Kind::Neu:
            return QStringLiteral("redrawButton");
        case Kind::Type:
            return QStringLiteral("type \"%1\"").arg(text);
        case Kind::Press:
            return QStringLiteral("press %1 at %2,%3").arg(int(button)).arg(pos.x()).arg(pos.y());
        case Kind::Move:
            return QStringLiteral("move to %1,%2").arg(pos.x()).arg(pos.y());
        case Kind::Release:
            return QStringLiteral("release %1").arg(int(button));
        case Kind::Extra:
            return text.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, text);
        case Kind::Key:
            return QStringLiteral("key %1%2").arg(text.isEmpty() ? QString() : text + QLatin1Char('+'),
                                                  QKeySequence(j).toString());
        case Kind::Drag:
            if (j > 0)
                return QStringLiteral("forceButton%1, drag %2 by its load %3,%4 over %5 moves").arg(j).arg(int(button))
                    .arg(pos.x()).arg(pos.y()).arg(path.size());
            return QStringLiteral("drag %1 from %2,%3 over %4 moves").arg(int(button)).arg(pos.x()).arg(pos.y())
                .arg(path.size());
        }
        return {};
    }
};

// The weights of the kinds of event, and how often an event is chosen inside an
// animation: on average once per `nestEvery` steps of an outermost animation, four
// times less often one level further down.
struct Mix {
    int menu, setting, page, button, spacing, mouse, drag;
    int animationWeight; // extra weight of the two animations among the menu commands
    int nestEvery;
    int extra = 0; // the dialogs of "Extras" and the language
    int key = 0;   // arrow keys
};

const char *const kMenuCommands[] = {"initialSceneAction", "totalForceAction", "componentsAction", "parallelogramsAction", "moveForcesAction", "measuringLinesAction", "demonstrationAction", "feedbackAction", "undoAction", "redoAction", "undoAction", "redoAction", "startOverAction",
                                     "valuesAction"};
// "Vergrößerung", chosen among the dialogs of "Extras" (every animation after it
// paints more pixels); back to 100 % twice as often.
const char *const kViewCommands[] = {"zoom100Action", "zoom100Action", "zoom150Action", "zoom200Action", "fullScreenAction"};
// The dialogs' answers: the loads dialog cancelled, filled with random values or
// with typed garbage, or set back to equal loads and the pole at its middle; the
// save dialog cancelled or given a PNG or PDF name; the print dialog cancelled or
// printing into a PDF file; the worksheet dialog cancelled, or both sheets written
// into a PDF file.
const std::pair<const char *, const char *> kExtras[] = {
    {"loadsAndPoleAction", "cancel"}, {"loadsAndPoleAction", "random"}, {"loadsAndPoleAction", "random"},
    {"loadsAndPoleAction", "garbage"}, {"loadsAndPoleAction", "plain"}, {"language", ""},
    {"savePictureAction", "cancel"}, {"savePictureAction", "png"}, {"savePictureAction", "pdf"},
    {"printPictureAction", "cancel"}, {"printPictureAction", "pdf"},
    {"worksheetAction", "cancel"}, {"worksheetAction", "pdf"}};
constexpr int kDemonstration = 6; // its index above
const char *const kSettings[] = {"loads7Action", "loads9Action", "loads11Action", "poleDistance60Action", "poleDistance80Action", "poleDistance100Action", "speedSlowAction", "speedMediumAction", "speedFastAction"};
const char *const kPages[] = {"aboutAction", "bridgeExamplesAction", "programPageAction"};

// Ends the process with a message when one top-level event has not returned within
// the bound: a hang becomes a failure with the seed and the event that hung.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds bound)
        : m_bound(bound)
        , m_thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void begin(const std::string &what)
    {
        std::lock_guard lock(m_mutex);
        m_what = what;
        m_since = std::chrono::steady_clock::now();
        m_busy = true;
    }
    void end()
    {
        std::lock_guard lock(m_mutex);
        m_busy = false;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::milliseconds(200));
            if (m_busy && std::chrono::steady_clock::now() - m_since > m_bound) {
                std::fprintf(stderr, "HANG: no return within %lld s from: %s\n",
                             static_cast<long long>(m_bound.count()), m_what.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::chrono::seconds m_bound;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_busy = false;
    std::string m_what;
    std::chrono::steady_clock::time_point m_since;
    std::thread m_thread;
};

// What a modal window looked like when it was closed.
struct ModalSeen {
    QString kind; // "aboutDialog", "infoWindow", "errorBox" or the unknown window's class
    QString title;
    QString text;            // the message box's text
    bool examplesPage = false; // infoWindow: which page was shown
    bool programPage = false;
};

class Monkey {
public:
    // Saved and printed files go to `folder`.
    Monkey(fixture::ProgramFixture &f, quint64 seed, const Mix &mix, std::chrono::seconds bound, QString folder = {})
        : m_f(f)
        , m_folder(std::move(folder))
        , m_rng(seed)
        , m_seed(seed)
        , m_mix(mix)
        , m_watchdog(bound)
    {
        // Qt does not fire a timer again while its own timeout runs, and a nested
        // animation runs inside the timeout that chose it: one timer per level.
        for (int level = 1; level <= kMaxDepth; ++level) {
            auto &ticker = m_tickers[std::size_t(level - 1)];
            QObject::connect(&ticker, &QTimer::timeout, [this, level] {
                if (m_depth == level)
                    tick();
            });
            ticker.start(0);
        }
    }

    // The outermost events, one after the other; stops at the first failure.
    void runRandom(int events)
    {
        for (int e = 0; e < events && m_failure.isEmpty(); ++e) {
            m_event = e;
            performTopLevel(randomAtom(0));
        }
        // The user lets go of the mouse.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (m_held.testFlag(b) && m_failure.isEmpty())
                performTopLevel(mouse(Kind::Release, b, m_pos));
    }

    // Runs `outer` with the events of `script` chosen inside it, one every 15
    // animation steps.
    // `mayEndEarly`: a command that changes the scene ends "Bogen vorführen"; the
    // events left then follow outside it.
    void runScripted(const Atom &outer, std::vector<Atom> script, bool mayEndEarly = false)
    {
        m_script.assign(script.begin(), script.end());
        m_scriptTicks = 0;
        performTopLevel(outer);
        if (!m_script.empty() && !mayEndEarly)
            fail(QStringLiteral("the animation ended before %1 of its nested events ran").arg(m_script.size()));
        while (!m_script.empty() && m_failure.isEmpty()) {
            const Atom next = m_script.front();
            m_script.pop_front();
            performTopLevel(next);
        }
    }

    void performTopLevel(const Atom &a)
    {
        m_watchdog.begin(QStringLiteral("seed %1, event %2: %3").arg(m_seed).arg(m_event).arg(a.describe()).toStdString());
        perform(a);
        m_watchdog.end();
    }

    const QString &failure() const { return m_failure; }

    QString summary() const
    {
        QStringList byDepth;
        for (const auto &[depth, count] : m_byDepth)
            byDepth << QStringLiteral("depth %1: %2").arg(depth).arg(count);
        QStringList nested;
        for (const auto &[name, count] : m_nestedByName)
            nested << QStringLiteral("%1 %2").arg(name).arg(count);
        QStringList spacing;
        for (const auto &[category, count] : m_spacingTexts)
            spacing << QStringLiteral("%1 %2").arg(category).arg(count);
        QStringList extras;
        for (const auto &[what, count] : m_extras)
            extras << QStringLiteral("%1 %2").arg(what).arg(count);
        return QStringLiteral("seed %1: %2 events (%3); nested: %4; spacing texts: %5; modal windows closed: %6; "
                              "moves checked during a drag: %7; extras: %8")
            .arg(m_seed).arg(m_serial).arg(byDepth.join(QStringLiteral(", "))).arg(nested.join(QStringLiteral(", ")))
            .arg(spacing.join(QStringLiteral(", "))).arg(m_modalsClosed).arg(m_dragMovesChecked)
            .arg(extras.join(QStringLiteral(", ")));
    }

    quint64 nestedEvents() const
    {
        quint64 n = 0;
        for (const auto &[depth, count] : m_byDepth)
            if (depth > 1)
                n += count;
        return n;
    }

    // Scripted events, built by the caller.
    static Atom menu(const char *name) { return Atom(Kind::Menu, QString::fromLatin1(name)); }
    static Atom setting(const char *name) { return Atom(Kind::Setting, QString::fromLatin1(name)); }
    static Atom page(const char *name) { return Atom(Kind::Page, QString::fromLatin1(name)); }
    static Atom type(const QString &text, Spacing spacing)
    {
        Atom a{Kind::Type};
        a.text = text;
        a.spacing = spacing;
        return a;
    }
    static Atom mouse(Kind kind, Qt::MouseButton button, QPoint pos = {})
    {
        Atom a{kind};
        a.button = button;
        a.pos = pos;
        return a;
    }
    static Atom forceButton(int j)
    {
        Atom a{Kind::ForceButton};
        a.j = j;
        return a;
    }
    static Atom extra(const char *name, const char *answer)
    {
        Atom a{Kind::Extra, QString::fromLatin1(name)};
        a.text = QString::fromLatin1(answer);
        return a;
    }
    static Atom key(Qt::Key key, bool shift)
    {
        Atom a{Kind::Key};
        a.j = key;
        a.text = shift ? QStringLiteral("Shift") : QString();
        return a;
    }

private:
    struct Before {
        QString status;
        int lineSpacing = 0;
        bool arrowsOnBridge = false;
        std::vector<QRect> places; // every picture's rectangle, in stacking order
        drawing::Picture *captured = nullptr;
        bool draggingFigure = false;
        bool draggingLines = false;
        int undoCount = 0; // steps kept to undo and to redo
        int redoCount = 0;
        statics::LoadsAndPole settings;
        statics::Scales scales;
        int frontFigure = 0;
        QString caption; // "Ausgangszustand" in the language in effect
        int files = 0;   // in the folder for saved and printed files
        std::map<const drawing::Picture *, QRect> rects;
        bool buttonsShown = false;
        qreal magnification = 1;
        bool fullScreen = false;
        bool valuesShown = false;
    };

    drawing::Stage &stage() const { return m_f.stage(); }
    scene::Scene &scene() const { return m_f.scene(); }
    drawing::Picture &picture(const char *name) const { return *stage().picture(QString::fromLatin1(name)); }
    QPushButton *button(int j) const { return scene().forceButtons()[j]; }
    // Force button j's place in drawing pixels, whatever the magnification.
    QRect place(int j) const { return stage().widgetGeometry(button(j)); }
    // The topmost picture but the value labels, which stay above everything while shown.
    const drawing::Picture *topmost() const
    {
        const auto &order = stage().stackingOrder();
        for (auto p = order.rbegin(); p != order.rend(); ++p)
            if (*p != &picture("valueLabels"))
                return *p;
        return nullptr;
    }
    // Equal loads and the pole at its middle height, at a distance of the menu's:
    // the geometry that the checks of places and sizes know.
    bool plain() const
    {
        const statics::LoadsAndPole settings = scene().loadsAndPole();
        return settings.weights == statics::equalWeights() && settings.poleHeight == 0
            && (settings.poleDistance == 60 || settings.poleDistance == 80 || settings.poleDistance == 100);
    }
    int files() const { return m_folder.isEmpty() ? 0 : int(QDir(m_folder).entryList(QDir::Files).size()); }

    int random(int bound) { return static_cast<int>(m_rng.bounded(static_cast<quint32>(bound))); }
    int between(int low, int high) { return low + random(high - low + 1); }
    bool chance(int percent) { return random(100) < percent; }

    // ---- choosing events -------------------------------------------------

    Atom randomAtom(int depth)
    {
        for (;;) {
            const int total = m_mix.menu + m_mix.setting + m_mix.page + m_mix.button + m_mix.spacing + m_mix.mouse
                + m_mix.extra + m_mix.key + (depth == 0 ? m_mix.drag : 0);
            int r = random(total);
            if ((r -= m_mix.menu) < 0) {
                const int commands = int(std::size(kMenuCommands));
                int c = random(commands + 2 * m_mix.animationWeight);
                if (c >= commands)
                    c = (c - commands) % 2 == 0 ? 1 : 3;
                // Deep down, animations multiply the run's length; keep them rarer there.
                if ((c == 1 || c == 3 || c == kDemonstration) && depth >= 2 && !chance(30))
                    continue;
                return menu(kMenuCommands[c]);
            }
            if ((r -= m_mix.setting) < 0)
                return setting(kSettings[random(int(std::size(kSettings)))]);
            if ((r -= m_mix.page) < 0)
                return page(kPages[random(int(std::size(kPages)))]);
            if ((r -= m_mix.button) < 0) {
                const std::vector<int> shown = shownButtons();
                if (shown.empty())
                    continue;
                return forceButton(shown[random(int(shown.size()))]);
            }
            if ((r -= m_mix.spacing) < 0) {
                if (!m_f.control<QLineEdit>(QStringLiteral("spacingEdit"))->isVisible())
                    continue;
                if (chance(40))
                    return Atom{Kind::Neu};
                auto [text, spacing] = randomSpacing();
                return type(text, spacing);
            }
            if ((r -= m_mix.mouse) < 0)
                return randomMouse();
            if ((r -= m_mix.extra) < 0) {
                const int e = random(int(std::size(kExtras) + std::size(kViewCommands)));
                if (e >= int(std::size(kExtras)))
                    return menu(kViewCommands[e - int(std::size(kExtras))]);
                const auto &[name, answer] = kExtras[e];
                return extra(name, answer);
            }
            if ((r -= m_mix.key) < 0) {
                static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
                return key(keys[random(4)], chance(30));
            }
            if (!m_held.testAnyFlags(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))
                return randomDrag();
        }
    }

    // The force buttons a user can click: shown, and inside the drawing area.
    std::vector<int> shownButtons() const
    {
        std::vector<int> shown;
        for (int j = 1; j <= kLoadsMax; ++j)
            if (button(j)->isVisible() && stage().rect().contains(button(j)->geometry()))
                shown.push_back(j);
        return shown;
    }

    Qt::MouseButton randomButton()
    {
        const int r = random(100);
        return r < 70 ? Qt::LeftButton : r < 85 ? Qt::RightButton : Qt::MiddleButton;
    }

    // Where a user would press: mostly on a load arrow or on the measuring overlay.
    QPoint randomPressPoint()
    {
        const int r = random(100);
        if (r < 45) {
            // Mostly a load that lies uncovered, as a user would pick it.
            std::vector<int> uncovered;
            for (int i = 1; i <= scene().loadCount(); ++i) {
                const statics::ForceFigure &f = scene().construction().figures()[i];
                const QPoint middle = scene().forceImages()[i]->geometry().topLeft() + QPoint(f.loadTop.x(), (f.loadTop.y() + f.loadTip.y()) / 2);
                if (stage().pictureAt(middle) == scene().forceImages()[i] && onDrawingArea(middle))
                    uncovered.push_back(i);
            }
            const int i = !uncovered.empty() && chance(80) ? uncovered[random(int(uncovered.size()))]
                                                            : between(1, scene().loadCount());
            const statics::ForceFigure &f = scene().construction().figures()[i];
            // Up to two pixels beyond the hit area on every side.
            return scene().forceImages()[i]->geometry().topLeft() + QPoint(f.loadTop.x() + between(-8, 8), between(f.loadTop.y() - 2, f.loadTip.y() + 2));
        }
        if (r < 65) {
            const QRect overlay = picture("measuringLines").geometry();
            return QPoint(between(overlay.left(), overlay.right()), between(overlay.top(), overlay.bottom()));
        }
        return QPoint(random(window::DrawingArea::kWidth), random(window::DrawingArea::kHeight));
    }

    QPoint randomMovePoint()
    {
        if (!m_grabbed)
            return QPoint(random(window::DrawingArea::kWidth), random(window::DrawingArea::kHeight));
        const int r = random(100);
        if (r < 75)
            return m_pos + QPoint(between(-25, 25), between(-25, 25));
        if (r < 89) // held down, the pointer may leave the window
            return QPoint(between(-300, 1100), between(-300, 860));
        if (r < 90) // far out
            return QPoint(between(-30000, 30000), between(-30000, 30000));
        return QPoint(random(window::DrawingArea::kWidth), random(window::DrawingArea::kHeight));
    }

    Atom randomMouse()
    {
        const int r = random(100);
        std::vector<Qt::MouseButton> held;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (m_held.testFlag(b))
                held.push_back(b);
        if (r < 25 && held.size() < 3) {
            Qt::MouseButton b = randomButton();
            while (m_held.testFlag(b))
                b = randomButton();
            return mouse(Kind::Press, b, randomPressPoint());
        }
        if (r < 45 && !held.empty())
            return mouse(Kind::Release, held[random(int(held.size()))], m_pos);
        return mouse(Kind::Move, Qt::NoButton, randomMovePoint());
    }

    Atom randomDrag()
    {
        Atom a{Kind::Drag};
        a.button = randomButton();
        std::vector<int> shown = shownButtons();
        // A user who wants to drag a figure shows the force buttons first.
        if (shown.empty() && chance(30))
            return menu("moveForcesAction");
        if (!shown.empty() && chance(50)) {
            // As a user builds the arch: a force button, then its figure by the load.
            // The press point is relative to the middle of the load, the moves to it.
            a.j = shown[random(int(shown.size()))];
            a.pos = QPoint(between(-8, 8), between(-(scene().loadLength() / 2 + 2), scene().loadLength() / 2 + 2));
            QPoint p;
            for (int m = between(1, 6); m > 0; --m)
                a.path.push_back(p += chance(5) ? QPoint(between(-30000, 30000), between(-30000, 30000))
                                                : QPoint(between(-120, 40), between(-40, 60)));
            return a;
        }
        a.pos = randomPressPoint();
        QPoint p = a.pos;
        const int moves = between(1, 6);
        for (int m = 0; m < moves; ++m) {
            p = chance(85) ? p + QPoint(between(-60, 60), between(-60, 60))
                           : QPoint(between(-300, 1100), between(-300, 860));
            a.path.push_back(p);
        }
        return a;
    }

    std::pair<QString, Spacing> randomSpacing()
    {
        using O = Spacing::Outcome;
        const QString blanks = chance(30) ? QString(between(1, 3), QLatin1Char(' ')) : QString();
        switch (random(7)) {
        case 0: { // valid decimal
            const int v = between(1, 250);
            return {blanks + (chance(20) ? QStringLiteral("+") : QString()) + QString::number(v),
                    {O::Lines, v, "valid"}};
        }
        case 1: { // hexadecimal
            const int v = between(1, 250);
            static const char *const prefixes[] = {"$", "x", "X", "0x", "0X"};
            QString digits = QString::number(v, 16);
            if (chance(50))
                digits = digits.toUpper();
            return {blanks + QString::fromLatin1(prefixes[random(5)]) + digits, {O::Lines, v, "hexadecimal"}};
        }
        case 2: { // huge: only the top line
            static const std::pair<const char *, int> huge[] = {
                {"2147483647", 2147483647}, {"243", 243}, {"100000", 100000}, {"$7FFFFFFF", 2147483647},
                {"0x7fffffff", 2147483647}, {"0000000000000000300", 300}};
            const auto &[text, value] = huge[random(int(std::size(huge)))];
            return {blanks + QString::fromLatin1(text), {O::Lines, value, "huge"}};
        }
        case 3: { // zero
            static const char *const zeros[] = {"0", "+0", "-0", "$0", "0x00", "000"};
            return {blanks + QString::fromLatin1(zeros[random(int(std::size(zeros)))]), {O::BelowOne, 0, "zero"}};
        }
        case 4: { // negative, also as a two's-complement pattern
            static const char *const negatives[] = {"-1", "-30", "-2147483648", "$FFFFFFFF", "$80000000", "0xFFFFFFE2"};
            return {blanks + QString::fromLatin1(negatives[random(int(std::size(negatives)))]),
                    {O::BelowOne, 0, "negative"}};
        }
        case 5: { // garbage
            static const char *const garbage[] = {"abc", "12 ", "1e3", "--5", "0x", "$", "-$5", "2147483648",
                                                  "$100000000", "3,5", "\t7", "+", "x-1", "0x1g", "30a"};
            QString text = QString::fromLatin1(garbage[random(int(std::size(garbage)))]);
            if (chance(10))
                text = QStringLiteral("٣٠"); // Arabic-Indic digits are not digits here
            return {blanks + text, {O::NotInteger, 0, "garbage"}};
        }
        default: // empty, or blanks only
            return {blanks, {O::NotInteger, 0, "empty"}};
        }
    }

    // ---- running events --------------------------------------------------

    // Inside an animation: chooses events where a user's click would run.
    void tick()
    {
        if (m_depth == 0 || m_checking || m_answering || m_draining || QApplication::activeModalWidget() || !m_failure.isEmpty())
            return;
        if (!m_script.empty()) {
            if (++m_scriptTicks % 15 == 0) {
                const Atom next = m_script.front();
                m_script.pop_front();
                perform(next);
            }
            return;
        }
        if (m_mix.nestEvery == 0 || m_depth >= kMaxDepth)
            return;
        // Each level down chooses four times less often.
        if (random(m_mix.nestEvery << (2 * (m_depth - 1))) == 0)
            perform(randomAtom(m_depth));
    }

    Before snapshot() const
    {
        Before b;
        b.status = m_f.status();
        b.lineSpacing = scene().lineSpacing();
        // Between two events chosen inside "Gesamtkraft" its own steps move the arrows on.
        b.arrowsOnBridge = m_arrowsOnBridge && m_totalForceRunning == 0;
        for (const drawing::Picture *p : stage().stackingOrder())
            b.places.push_back(p->geometry());
        b.captured = stage().capturedPicture();
        b.draggingFigure = scene().draggingFigure();
        b.undoCount = m_f.mainWindow().history().undoCount();
        b.redoCount = m_f.mainWindow().history().redoCount();
        b.draggingLines = scene().draggingLines();
        b.settings = scene().loadsAndPole();
        b.scales = scene().scales();
        b.frontFigure = scene().frontFigure();
        b.caption = m_f.action(QStringLiteral("initialSceneAction"))->text();
        b.files = files();
        for (const drawing::Picture *p : stage().stackingOrder())
            b.rects[p] = p->geometry();
        b.buttonsShown = anyButtonShown();
        b.magnification = stage().magnification();
        b.fullScreen = m_f.action(QStringLiteral("fullScreenAction"))->isChecked();
        b.valuesShown = scene().valuesShown();
        return b;
    }

    void perform(const Atom &a)
    {
        const quint64 serial = ++m_serial;
        ++m_depth;
        ++m_byDepth[m_depth];
        if (m_depth > 1)
            ++m_nestedByName[a.kind == Kind::Menu || a.kind == Kind::Setting || a.kind == Kind::Page
                                 ? a.name
                                 : a.describe().section(QLatin1Char(' '), 0, 0)];
        m_history.push_back(QStringLiteral("%1%2").arg(QString(2 * (m_depth - 1), QLatin1Char(' ')), a.describe()));
        if (m_history.size() > 40)
            m_history.pop_front();
        m_current.push_back(a.describe());

        // Every event may open a modal window by mistake; the innermost watcher closes it.
        std::vector<ModalSeen> seen;
        QTimer watcher;
        m_watchers.push_back(&watcher);
        QObject::connect(&watcher, &QTimer::timeout, [this, &watcher, &seen] {
            // A dialog that an event of "Extras" answers is left to it.
            if (m_watchers.back() == &watcher)
                if (QWidget *modal = QApplication::activeModalWidget();
                    modal && !(m_answering && (qobject_cast<LoadsDialog *>(modal) || qobject_cast<QFileDialog *>(modal)
                                               || qobject_cast<QPrintDialog *>(modal))))
                    seen.push_back(closeModal(modal));
        });
        watcher.start(0);

        const Before before = snapshot();
        const bool parallelograms = a.kind == Kind::Menu && a.name == QLatin1String("parallelogramsAction");
        const bool totalForce = a.kind == Kind::Menu && a.name == QLatin1String("totalForceAction");
        // The demonstration runs both animations inside it.
        const bool demonstration = a.kind == Kind::Menu && a.name == QLatin1String("demonstrationAction");
        m_parallelogramsRunning += parallelograms || demonstration;
        m_totalForceRunning += totalForce || demonstration;

        run(a);
        // A command that only opens its window returns with the window up: the
        // watcher closes it in the events processed here.
        if (QApplication::activeModalWidget()) {
            m_draining = true;
            const QDeadlineTimer deadline(10000);
            while (QApplication::activeModalWidget() && !deadline.hasExpired())
                takeOnePass();
            m_draining = false;
        }

        m_parallelogramsRunning -= parallelograms || demonstration;
        m_totalForceRunning -= totalForce || demonstration;
        watcher.stop();
        m_watchers.pop_back();
        --m_depth;
        m_current.pop_back();
        m_checking = true;
        if (m_failure.isEmpty())
            checkAfter(a, before, seen, m_serial == serial);
        if (m_failure.isEmpty())
            checkInvariants(a);
        m_checking = false;
    }

    void run(const Atom &a)
    {
        switch (a.kind) {
        case Kind::Menu:
        case Kind::Setting:
        case Kind::Page:
            m_f.trigger(a.name);
            break;
        case Kind::ForceButton:
            QTest::mouseClick(button(a.j), Qt::LeftButton);
            break;
        case Kind::Neu:
            QTest::mouseClick(m_f.control<QPushButton>(QStringLiteral("redrawButton")), Qt::LeftButton);
            break;
        case Kind::Type:
            m_f.control<QLineEdit>(QStringLiteral("spacingEdit"))->setText(a.text);
            m_spacing = a.spacing;
            ++m_spacingTexts[QString::fromLatin1(a.spacing.category)];
            break;
        case Kind::Press:
            press(a.button, a.pos);
            break;
        case Kind::Move:
            move(a.pos);
            break;
        case Kind::Release:
            release(a.button);
            break;
        case Kind::Extra:
            runExtra(a);
            break;
        case Kind::Key: {
            // Where the keyboard focus is in the main window, else to the window.
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus->window() != &m_f.mainWindow())
                focus = &m_f.mainWindow();
            m_keyToEdit = qobject_cast<QLineEdit *>(focus) != nullptr;
            QTest::keyClick(focus, Qt::Key(a.j), a.text.isEmpty() ? Qt::NoModifier : Qt::ShiftModifier);
            break;
        }
        case Kind::Drag: {
            QPoint at = a.pos; // where the press goes
            QPoint origin;     // what the moves are relative to
            if (a.j > 0) {
                QTest::mouseClick(button(a.j), Qt::LeftButton);
                const statics::ForceFigure &f = scene().construction().figures()[a.j];
                at = scene().forceImages()[a.j]->geometry().topLeft() + QPoint(f.loadTop.x(), (f.loadTop.y() + f.loadTip.y()) / 2) + a.pos;
                origin = at;
            }
            press(a.button, at);
            for (QPoint p : a.path) {
                const Before before = snapshot();
                move(p + origin);
                checkMove(before);
            }
            release(a.button);
            break;
        }
        }
    }

    // The mouse as the window system delivers it to the drawing area: a press on a
    // button or the field goes to that control; after a press on the drawing area
    // every event goes to it until the last button is up.
    void sendToStage(QEvent::Type type, Qt::MouseButton button)
    {
        const QPoint widget = onScreen(m_pos);
        QMouseEvent event(type, QPointF(widget), QPointF(stage().mapToGlobal(widget)), button, m_held, Qt::NoModifier);
        QApplication::sendEvent(&stage(), &event);
    }

    // The widget pixel that shows drawing pixel `p` at the stage's magnification.
    QPoint onScreen(QPoint p) const
    {
        const qreal m = stage().magnification();
        return QPoint(int(std::ceil(p.x() * m)), int(std::ceil(p.y() * m)));
    }

    bool onDrawingArea(QPoint pos) const
    {
        const QPoint widget = onScreen(pos);
        return stage().rect().contains(widget) && !stage().childAt(widget);
    }

    // ---- "Extras" with a dialog, and the language ----------------------------

    // The visible dialog of type T: the modal one, else a top-level one shown.
    template<typename T>
    static T *shownDialog()
    {
        if (auto *modal = qobject_cast<T *>(QApplication::activeModalWidget()))
            return modal;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<T *>(w); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // One pass of the event loop, waiting for an event if none is pending; once no
    // modal window stands, the calls posted meanwhile too, which take up a dialog's
    // answer. No further: the animation that the event was chosen inside goes on
    // only after the event has been checked, as after a dialog with a loop of its own.
    static void takeOnePass()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!QApplication::activeModalWidget())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    // Triggers `action` with `answer` posted to run once its dialog is up: inside
    // the dialog's own event loop, or, when the command returns with the dialog
    // open, in the events processed here until it has run.
    void triggerAnswering(const QString &action, std::function<void()> answer)
    {
        auto answered = std::make_shared<bool>(false);
        m_answering = true;
        QTimer::singleShot(0, [answered, answer = std::move(answer)] {
            *answered = true;
            answer();
        });
        m_f.trigger(action);
        const QDeadlineTimer deadline(10000);
        while (!*answered && !deadline.hasExpired())
            takeOnePass();
        m_answering = false;
        if (!*answered)
            fail(QStringLiteral("%1: the answer to its dialog never ran").arg(action));
    }

    void runExtra(const Atom &a)
    {
        ++m_extras[a.describe()];
        m_dialogSeen = false;
        m_dialogAccepted = false;
        if (a.name == QLatin1String("language")) {
            // To English and back, each change delivered before the next.
            m_englishStatus.clear();
            m_englishCaption.clear();
            m_f.trigger(QStringLiteral("languageEnglishAction"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            m_englishStatus = m_f.status();
            m_englishCaption = m_f.action(QStringLiteral("initialSceneAction"))->text();
            m_f.trigger(QStringLiteral("languageGermanAction"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        } else if (a.name == QLatin1String("loadsAndPoleAction")) {
            triggerAnswering(a.name, [this, answer = a.text] { answerLoadsDialog(answer); });
        } else if (a.name == QLatin1String("savePictureAction")) {
            m_expectedFile = a.text == QLatin1String("cancel")
                ? QString()
                : QDir(m_folder).filePath(QStringLiteral("bild%1.%2").arg(++m_fileNumber).arg(a.text));
            triggerAnswering(a.name, [this] {
                auto *dialog = shownDialog<QFileDialog>();
                m_dialogSeen = dialog != nullptr;
                if (!dialog)
                    return;
                if (m_expectedFile.isEmpty()) {
                    dialog->reject();
                    return;
                }
                acceptFileName(*dialog);
            });
        } else if (a.name == QLatin1String("printPictureAction")) {
            m_expectedFile = a.text == QLatin1String("cancel")
                ? QString()
                : QDir(m_folder).filePath(QStringLiteral("druck%1.pdf").arg(++m_fileNumber));
            triggerAnswering(a.name, [this] {
                auto *dialog = shownDialog<QPrintDialog>();
                m_dialogSeen = dialog != nullptr;
                if (!dialog)
                    return;
                if (m_expectedFile.isEmpty()) {
                    dialog->reject();
                    return;
                }
                // What choosing "print to file" does.
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(m_expectedFile);
                dialog->done(QDialog::Accepted);
                m_dialogAccepted = true;
            });
        } else if (a.name == QLatin1String("worksheetAction")) {
            m_expectedFile = a.text == QLatin1String("cancel")
                ? QString()
                : QDir(m_folder).filePath(QStringLiteral("blatt%1.pdf").arg(++m_fileNumber));
            triggerAnswering(a.name, [this] {
                auto *dialog = shownDialog<window::WorksheetDialog>();
                m_dialogSeen = dialog != nullptr;
                if (!dialog)
                    return;
                if (m_expectedFile.isEmpty()) {
                    dialog->reject();
                    return;
                }
                dialog->findChild<QCheckBox *>(QStringLiteral("taskBox"))->setChecked(true);
                dialog->findChild<QCheckBox *>(QStringLiteral("solutionBox"))->setChecked(chance(50));
                (chance(50) ? dialog->findChild<QRadioButton *>(QStringLiteral("portraitButton"))
                            : dialog->findChild<QRadioButton *>(QStringLiteral("landscapeButton")))->setChecked(true);
                dialog->findChild<QRadioButton *>(QStringLiteral("pdfButton"))->setChecked(true);
                dialog->accept();
                // Accepting opens the file dialog for the sheets' PDF.
                if (auto *files = shownDialog<QFileDialog>())
                    acceptFileName(*files);
            });
        }
    }

    // Gives the file dialog the expected file's name and accepts it; a dialog that
    // does not take the name is cancelled.
    void acceptFileName(QFileDialog &dialog)
    {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (auto *nameField = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nameField->setText(m_expectedFile);
        else
            dialog.selectFile(m_expectedFile);
        static_cast<QDialog &>(dialog).accept();
        m_dialogAccepted = !dialog.isVisible();
        if (dialog.isVisible())
            dialog.reject();
    }

    // "cancel"; "random": random values in every box, accepted where OK is
    // enabled; "garbage": text typed into the boxes, then as "random"; "plain": equal
    // loads, the pole at its middle height and the thrust of a distance of the
    // menu's (to the box's tenth of a kN).
    void answerLoadsDialog(const QString &answer)
    {
        auto *dialog = shownDialog<LoadsDialog>();
        m_dialogSeen = dialog != nullptr;
        if (!dialog)
            return;
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok);
        auto *preset = dialog->findChild<QComboBox *>(QStringLiteral("presetBox"));
        auto *thrust = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("thrustBox"));
        auto *leftReaction = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("leftReactionBox"));
        auto *level = dialog->findChild<QCheckBox *>(QStringLiteral("levelSupportsBox"));
        // H of a menu's pole distance, A_v of the pole at the middle.
        const double perPixel = statics::kilonewtonsPerPixel(dialog->loadsAndPole(), dialog->scales());
        const double middle = statics::totalLoadOf(dialog->loadsAndPole(), dialog->scales()) / 2;
        auto *kilonewtons = dialog->findChild<QSpinBox *>(QStringLiteral("kilonewtonsBox"));
        auto *span = dialog->findChild<QSpinBox *>(QStringLiteral("spanBox"));
        if (answer == QLatin1String("cancel")) {
            dialog->reject();
            return;
        }
        if (answer == QLatin1String("plain")) {
            preset->setCurrentIndex(int(LoadsDialog::Preset::Equal));
            thrust->setValue((60 + 20 * random(3)) * perPixel);
            leftReaction->setValue(middle);
        } else {
            preset->setCurrentIndex(random(preset->count()));
            if (chance(60))
                for (int n = 1; n <= statics::kMaxLoads; ++n)
                    if (auto *weight = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("weight%1Box").arg(n)); weight && chance(50))
                        weight->setValue(between(statics::limits::minWeight, statics::limits::maxWeight) / 10.0);
            kilonewtons->setValue(between(kilonewtons->minimum(), kilonewtons->maximum()));
            const double scaled = statics::kilonewtonsPerPixel(dialog->loadsAndPole(), dialog->scales());
            thrust->setValue(chance(30) ? (60 + 20 * random(3)) * scaled
                                        : thrust->minimum() + between(0, 1000) * (thrust->maximum() - thrust->minimum()) / 1000);
            if (chance(20))
                level->click();
            if (leftReaction->isEnabled())
                leftReaction->setValue(chance(30) ? statics::totalLoadOf(dialog->loadsAndPole(), dialog->scales()) / 2
                                                  : leftReaction->minimum()
                                                        + between(0, 1000) * (leftReaction->maximum() - leftReaction->minimum()) / 1000);
            span->setValue(between(span->minimum(), span->maximum()));
        }
        if (answer == QLatin1String("garbage")) {
            // Typed over the whole text of a box: the box keeps what it can read.
            static const char *const garbage[] = {"abc", "-", "999999", "1e3", "", " ", "3,5", "0x20", "-0"};
            QList<QAbstractSpinBox *> boxes = dialog->findChildren<QAbstractSpinBox *>();
            boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](QAbstractSpinBox *b) { return !b->isVisible(); }), boxes.end());
            for (int typed = between(1, 3); typed > 0 && !boxes.isEmpty(); --typed) {
                QAbstractSpinBox *box = boxes.at(random(int(boxes.size())));
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QString::fromLatin1(garbage[random(int(std::size(garbage)))]));
                box->interpretText();
            }
        }
        m_dialogValues = dialog->loadsAndPole();
        m_dialogScales = dialog->scales();
        const bool enabled = ok->isEnabled();
        QTest::mouseClick(ok, Qt::LeftButton);
        m_dialogAccepted = !dialog->isVisible();
        ++m_extras[enabled ? QStringLiteral("loads dialog: OK enabled") : QStringLiteral("loads dialog: OK disabled")];
        if (m_dialogAccepted != enabled)
            fail(QStringLiteral("the loads dialog's OK was %1 and the dialog %2")
                     .arg(enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                          m_dialogAccepted ? QStringLiteral("closed") : QStringLiteral("stayed")));
        if (dialog->isVisible())
            dialog->reject();
    }

    void press(Qt::MouseButton b, QPoint pos)
    {
        m_pos = pos;
        m_held |= b;
        m_delivered = m_grabbed || onDrawingArea(pos);
        if (!m_delivered)
            return;
        m_grabbed = true;
        sendToStage(QEvent::MouseButtonPress, b);
    }

    void move(QPoint pos)
    {
        m_pos = pos;
        m_delivered = m_grabbed || onDrawingArea(pos);
        if (m_delivered)
            sendToStage(QEvent::MouseMove, Qt::NoButton);
    }

    void release(Qt::MouseButton b)
    {
        m_held &= ~Qt::MouseButtons(b);
        m_delivered = m_grabbed;
        if (m_delivered)
            sendToStage(QEvent::MouseButtonRelease, b);
        if (!m_held)
            m_grabbed = false;
    }

    ModalSeen closeModal(QWidget *modal)
    {
        ModalSeen seen;
        seen.title = modal->windowTitle();
        ++m_modalsClosed;
        if (modal == &m_f.program->aboutDialog) {
            seen.kind = QStringLiteral("aboutDialog");
            QTest::mouseClick(m_f.program->aboutDialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        } else if (modal == &m_f.program->infoWindow) {
            seen.kind = QStringLiteral("infoWindow");
            seen.examplesPage = m_f.program->infoWindow.findChild<QLabel *>(QStringLiteral("examplesPage"))->isVisible();
            seen.programPage = m_f.program->infoWindow.findChild<QLabel *>(QStringLiteral("programPage"))->isVisible();
            modal->findChild<QAction *>(QStringLiteral("backAction"))->trigger();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.kind = QStringLiteral("errorBox");
            seen.text = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        } else {
            seen.kind = QString::fromLatin1(modal->metaObject()->className());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
        return seen;
    }

    // ---- checks ----------------------------------------------------------

    void fail(const QString &what)
    {
        if (!m_failure.isEmpty())
            return;
        m_failure = QStringLiteral("seed %1, event %2, inside [%3]: %4\nlast events:\n  %5")
                        .arg(m_seed).arg(m_event).arg(m_current.join(QStringLiteral(" > ")), what,
                                                       QStringList(m_history.begin(), m_history.end()).join(QStringLiteral("\n  ")));
    }

    bool expect(bool condition, const QString &what)
    {
        if (!condition)
            fail(what);
        return condition;
    }

    static QString rectText(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    bool anyButtonShown() const
    {
        for (int j = 1; j <= kLoadsMax; ++j)
            if (button(j)->isVisible())
                return true;
        return false;
    }

    bool measuringShown() const { return m_f.control<QLineEdit>(QStringLiteral("spacingEdit"))->isVisible(); }

    bool allWhite(const QImage &surface) const
    {
        for (int y = 0; y < surface.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(surface.constScanLine(y));
            for (int x = 0; x < surface.width(); ++x)
                if ((line[x] | 0xff000000u) != kWhite)
                    return false;
        }
        return true;
    }

    QRgb pixel(const drawing::Picture &p, int x, int y) const { return p.surface().pixel(x, y) | 0xff000000u; }

    // Holds at every moment a user can see the window.
    void checkInvariants(const Atom &a)
    {
        const scene::Scene &s = scene();
        const QString after = QStringLiteral("after %1: ").arg(a.describe());

        // One check mark per group, matching the setting.
        auto group = [&](std::initializer_list<std::pair<const char *, int>> items, int value, const char *what) {
            int checked = 0;
            for (const auto &[name, v] : items) {
                const bool on = m_f.action(QString::fromLatin1(name))->isChecked();
                checked += on;
                expect(on == (v == value), after + QStringLiteral("check mark of %1 does not match %2 = %3")
                                                       .arg(QString::fromLatin1(name), QString::fromLatin1(what)).arg(value));
            }
            expect(checked == 1, after + QStringLiteral("%1 check marks in the group of %2").arg(checked).arg(QString::fromLatin1(what)));
        };
        group({{"loads7Action", 7}, {"loads9Action", 9}, {"loads11Action", 11}}, s.loadCount(), "loadCount");
        // A distance that is none of the menu's leaves its group unticked; one
        // from "Lasten und Pol …" (an H in kN) need not be a whole pixel.
        const double distance = s.loadsAndPole().poleDistance;
        if (distance == 60 || distance == 80 || distance == 100)
            group({{"poleDistance60Action", 60}, {"poleDistance80Action", 80}, {"poleDistance100Action", 100}}, int(distance), "poleDistance");
        else
            for (const char *name : {"poleDistance60Action", "poleDistance80Action", "poleDistance100Action"})
                expect(!m_f.action(QString::fromLatin1(name))->isChecked(),
                       after + QStringLiteral("%1 ticked at a pole distance of %2").arg(QString::fromLatin1(name)).arg(distance));
        group({{"speedSlowAction", 3}, {"speedMediumAction", 9}, {"speedFastAction", 17}}, s.speedStep(), "speedStep");
        if (!m_failure.isEmpty())
            return;

        const int n = s.loadCount();
        expect(s.loadLength() == loadLengthFor(n) && s.loadSpacing() == loadSpacingFor(n),
               after + QStringLiteral("lengths %1/%2 do not belong to %3 loads").arg(s.loadLength()).arg(s.loadSpacing()).arg(n));

        // Every figure in use follows from the settings.
        const bool plainGeometry = plain();
        for (int i = 1; i <= n && plainGeometry; ++i) {
            const statics::ForceFigure &f = s.construction().figures()[i];
            // In the image's own pixels: an image grown upwards holds it lower.
            const int lift = homeplace::lift(i, n, s.loadLength());
            const int loadTop = 99 + (i - 1) * s.loadLength() + lift;
            const int loadTip = loadTop + s.loadLength();
            if (!expect(f.loadTop.x() == s.poleDistance() + 5 && f.loadTop.y() == loadTop && f.loadTip.x() == s.poleDistance() + 5 && f.loadTip.y() == loadTip && f.pole.x() == 2 * s.poleDistance() + 5
                            && f.pole.y() == homeplace::poleRow(n, s.loadLength()) + lift && f.fourthCorner.x() == 5 && f.fourthCorner.y() == loadTop + loadTip - homeplace::poleRow(n, s.loadLength()) - lift,
                        after + QStringLiteral("figure %1 does not follow from the settings").arg(i)))
                return;
        }

        // The force buttons: all of 1 ... loadCount shown, captioned F(loadCount + 1 - j), or none.
        int shown = 0;
        for (int j = 1; j <= kLoadsMax; ++j) {
            QPushButton *b = button(j);
            if (!b->isVisible())
                continue;
            ++shown;
            expect(j <= n, after + QStringLiteral("forceButton%1 shown with %2 loads").arg(j).arg(n));
            expect(b->text() == QStringLiteral("F%1").arg(n + 1 - j),
                   after + QStringLiteral("forceButton%1 reads \"%2\" with %3 loads").arg(j).arg(b->text()).arg(n));
            expect(place(j).x() == 744, after + QStringLiteral("forceButton%1 left its column").arg(j));
        }
        expect(shown == 0 || shown == n, after + QStringLiteral("%1 force buttons shown with %2 loads").arg(shown).arg(n));

        // The status text is one of the program's own.
        const QString status = m_f.status();
        bool known = status.isEmpty() || status == kNextTotalForce || status == kNextComponents
            || status == kNextParallelograms || status == kNextMoveForces || status == kMeasuringLines;
        for (int load = 1; load <= kLoadsMax; ++load)
            known = known || status == forceMovable(load);
        for (int pieces : {6, 8, 10}) {
            known = known || status == archClosed(pieces);
            for (int fitting = 0; fitting < pieces; ++fitting)
                known = known || status == piecesFit(fitting, pieces);
        }
        expect(known, after + QStringLiteral("unknown status text \"%1\"").arg(status));

        // The measuring controls come and go together.
        const bool label = m_f.control<QLabel>(QStringLiteral("spacingLabel"))->isVisible();
        const bool field = m_f.control<QLineEdit>(QStringLiteral("spacingEdit"))->isVisible();
        const bool neu = m_f.control<QPushButton>(QStringLiteral("redrawButton"))->isVisible();
        expect(label == field && field == neu, after + QStringLiteral("measuring controls shown apart"));

        // No arrow of a load beyond loadCount; arrows and force images in use keep their sizes.
        for (int k = 1; k <= kLoadsMax; ++k) {
            if (k > n) {
                expect(!s.loadArrows()[k]->isVisible(), after + QStringLiteral("loadArrow%1 shown with %2 loads").arg(k).arg(n));
                continue;
            }
            if (!plainGeometry)
                continue;
            expect(s.loadArrows()[k]->height() == s.loadLength() + 1 && s.loadArrows()[k]->width() == 41,
                   after + QStringLiteral("loadArrow%1 is %2").arg(k).arg(rectText(s.loadArrows()[k]->geometry())));
            const QSize size = homeplace::imageHome(k, n, s.loadLength()).size();
            expect(s.forceImages()[k]->geometry().size() == size,
                   after + QStringLiteral("forceImage%1 is %2").arg(k).arg(rectText(s.forceImages()[k]->geometry())));
        }

        // The moving ray copy shows only while the parallelograms are drawn.
        if (m_parallelogramsRunning == 0)
            expect(!picture("rayCopy").isVisible(), after + QStringLiteral("the ray copy is left on the screen"));

        // Every picture keeps exactly one place in the stacking order.
        const auto &order = stage().stackingOrder();
        expect(order.size() == 33 && std::set<drawing::Picture *>(order.begin(), order.end()).size() == 33,
               after + QStringLiteral("the stacking order holds %1 pictures").arg(order.size()));

        // A drag belongs to the picture that holds the mouse.
        drawing::Picture *captured = stage().capturedPicture();
        if (s.draggingFigure()) {
            bool forceImage = false;
            for (int i = 1; i <= kLoadsMax; ++i)
                forceImage = forceImage || captured == s.forceImages()[i];
            expect(forceImage, after + QStringLiteral("a force image is dragged, but no force image holds the mouse"));
        }
        if (s.draggingLines())
            expect(captured == &picture("measuringLines"), after + QStringLiteral("the overlay is dragged but does not hold the mouse"));

        // Every modal window has been closed again, the dialogs that only open included.
        expect(QApplication::activeModalWidget() == nullptr && !shownDialog<QDialog>(),
               after + QStringLiteral("a modal window stays open"));

        // "Kräfte und Maße": the check mark follows the values shown.
        expect(s.valuesShown() == m_f.action(QStringLiteral("valuesAction"))->isChecked(),
               after + QStringLiteral("\"Kräfte und Maße\" ticked apart from the values shown"));
        // The language is German again after every event.
        expect(m_f.action(QStringLiteral("languageGermanAction"))->isChecked(), after + QStringLiteral("German not ticked"));
    }

    // After a move: the dragged picture follows the pointer, nothing else moves.
    void checkMove(const Before &before)
    {
        const scene::Scene &s = scene();
        const auto &order = stage().stackingOrder();
        drawing::Picture *dragged = nullptr;
        if (s.draggingFigure() || s.draggingLines())
            dragged = stage().capturedPicture();
        if (dragged && s.draggingFigure()) {
            ++m_dragMovesChecked;
            expect(dragged->geometry().topLeft() + s.dragStart() == m_pos,
                   QStringLiteral("the dragged %1 at %2 is not under the pointer at %3,%4")
                       .arg(dragged->objectName(), rectText(dragged->geometry())).arg(m_pos.x()).arg(m_pos.y()));
        } else if (dragged) {
            ++m_dragMovesChecked;
            // It follows the pointer as long as a line stays in the drawing area: the
            // last line at client y 0 or below, the first above the status bar at 537.
            int lastLine = 1;
            if (s.lineSpacing() >= 1)
                for (long long y = 0; y < dragged->height() - 2; y += s.lineSpacing())
                    lastLine = static_cast<int>(y) + 1;
            const int top = std::clamp(m_pos.y() - s.dragStart().y(), -lastLine, 537 - 1 - 1);
            expect(dragged->top() == top && dragged->left() == 16,
                   QStringLiteral("the dragged overlay at %1 does not follow the pointer at %2,%3")
                       .arg(rectText(dragged->geometry())).arg(m_pos.x()).arg(m_pos.y()));
        }
        for (std::size_t p = 0; p < order.size() && p < before.places.size(); ++p)
            if (order[p] != dragged)
                expect(order[p]->geometry() == before.places[p],
                       QStringLiteral("%1 moved from %2 to %3 without being dragged")
                           .arg(order[p]->objectName(), rectText(before.places[p]), rectText(order[p]->geometry())));
    }

    // "Rückgängig", "Wiederholen", "Neu beginnen": inside an animation nothing
    // changes; outside, one step moves from one side of the history to the other,
    // or "Neu beginnen" leaves the empty drawing area with the overlay at its place.
    // What the oracle knows of the arrows and the spacing field comes from the
    // restored scene then.
    void checkHistory(const Atom &a, const Before &before)
    {
        const QString after = QStringLiteral("after %1: ").arg(a.describe());
        const window::History &history = m_f.mainWindow().history();
        const auto &order = stage().stackingOrder();
        const bool nested = m_depth > 0;
        bool unchanged = m_f.status() == before.status && history.undoCount() == before.undoCount
            && history.redoCount() == before.redoCount;
        for (std::size_t p = 0; p < order.size() && p < before.places.size(); ++p)
            unchanged = unchanged && order[p]->geometry() == before.places[p];
        if (nested) {
            expect(unchanged, after + QStringLiteral("it changed the scene inside an animation"));
            expect(!m_f.action(QStringLiteral("undoAction"))->isEnabled() && !m_f.action(QStringLiteral("redoAction"))->isEnabled(),
                   after + QStringLiteral("undo or redo enabled inside an animation"));
            return;
        }
        if (a.name == QLatin1String("startOverAction")) {
            expect(history.undoCount() == std::min(before.undoCount + 1, history.capacity()) && history.redoCount() == 0,
                   after + QStringLiteral("%1 steps to undo, %2 to redo").arg(history.undoCount()).arg(history.redoCount()));
            expect(m_f.status().isEmpty() && !anyButtonShown() && !measuringShown(),
                   after + QStringLiteral("status, buttons or measuring controls shown"));
            expect(picture("measuringLines").geometry() == QRect(16, 60, 481, 245) && !picture("measuringLines").isVisible(),
                   after + QStringLiteral("the overlay at %1").arg(rectText(picture("measuringLines").geometry())));
            m_arrowsOnBridge = true;
        } else {
            const bool undo = a.name == QLatin1String("undoAction");
            const int had = undo ? before.undoCount : before.redoCount;
            const int moved = had > 0 ? 1 : 0;
            expect(history.undoCount() == before.undoCount + (undo ? -moved : moved)
                       && history.redoCount() == before.redoCount + (undo ? moved : -moved),
                   after + QStringLiteral("%1 steps to undo, %2 to redo, before %3 and %4")
                               .arg(history.undoCount()).arg(history.redoCount()).arg(before.undoCount).arg(before.redoCount));
            if (moved == 0) {
                // Nothing put back: a drag held goes on.
                expect(unchanged && s().draggingFigure() == before.draggingFigure && s().draggingLines() == before.draggingLines,
                       after + QStringLiteral("it changed the scene with nothing to take back"));
                return;
            }
            m_arrowsOnBridge = false; // not known: the check of the arrows' slots waits for the next rebuild
        }
        expect(!s().draggingFigure() && !s().draggingLines(), after + QStringLiteral("a drag goes on"));
        const QString text = m_f.control<QLineEdit>(QStringLiteral("spacingEdit"))->text();
        const std::optional<std::int32_t> value = statics::parseInteger(text);
        m_spacing = !value ? Spacing{Spacing::Outcome::NotInteger, 0, "restored"}
                   : *value < 1 ? Spacing{Spacing::Outcome::BelowOne, 0, "restored"}
                                : Spacing{Spacing::Outcome::Lines, *value, "restored"};
    }

    const scene::Scene &s() const { return scene(); }

    // What the event just returned from must have left on the screen.
    void checkAfter(const Atom &a, const Before &before, const std::vector<ModalSeen> &seen, bool undisturbed)
    {
        const scene::Scene &s = scene();
        const QString after = QStringLiteral("after %1: ").arg(a.describe());
        const QString status = m_f.status();
        const int n = s.loadCount();
        const auto &order = stage().stackingOrder();

        const bool opensModal = a.kind == Kind::Page
            || ((a.kind == Kind::Neu || (a.kind == Kind::Menu && a.name == QLatin1String("measuringLinesAction")))
                && m_spacing.outcome != Spacing::Outcome::Lines);
        if (!opensModal)
            for (const ModalSeen &m : seen)
                fail(after + QStringLiteral("an unexpected modal window %1 \"%2\" opened").arg(m.kind, m.title));
        else if (!expect(seen.size() == 1, after + QStringLiteral("%1 modal windows instead of one").arg(seen.size())))
            return;

        switch (a.kind) {
        case Kind::Menu:
            if (a.name == QLatin1String("initialSceneAction")) {
                m_arrowsOnBridge = true;
                expect(status == kNextTotalForce, after + QStringLiteral("status \"%1\"").arg(status));
                expect(!anyButtonShown() && !measuringShown(), after + QStringLiteral("buttons or measuring controls shown"));
                for (int k = 1; k <= n && plain(); ++k) {
                    const QRect arrow(44 + (k - 1) * s.loadSpacing(), 301, 41, s.loadLength() + 1);
                    expect(s.loadArrows()[k]->isVisible() && s.loadArrows()[k]->geometry() == arrow,
                           after + QStringLiteral("loadArrow%1 at %2, not on the bridge").arg(k).arg(rectText(s.loadArrows()[k]->geometry())));
                    expect(s.forceImages()[k]->geometry() == homeplace::imageHome(k, s.loadCount(), s.loadLength()) && allWhite(s.forceImages()[k]->surface()),
                           after + QStringLiteral("forceImage%1 not at home and empty").arg(k));
                    // Each force image in use was sent to the back in turn: forceImages[loadCount] lowest.
                    expect(order[std::size_t(k - 1)] == s.forceImages()[n + 1 - k],
                           after + QStringLiteral("%1 lies at stacking place %2, not forceImage%3")
                                       .arg(order[std::size_t(k - 1)]->objectName()).arg(k - 1).arg(n + 1 - k));
                }
                expect(topmost() == &picture("linesOfAction") && picture("linesOfAction").isVisible() && picture("bridgePhoto").isVisible()
                           && picture("train").isVisible(),
                       after + QStringLiteral("photograph, train or lines of action missing, or lines not on top"));
            } else if (a.name == QLatin1String("totalForceAction")) {
                expect(status == kNextComponents, after + QStringLiteral("status \"%1\"").arg(status));
                // Nested commands may show buttons or measuring controls after the start.
                if (undisturbed)
                    expect(!anyButtonShown() && !measuringShown(), after + QStringLiteral("buttons or measuring controls shown"));
                // Undisturbed from the bridge, every arrow ends on its slot of the load line.
                if (undisturbed && before.arrowsOnBridge && plain())
                    for (int k = 1; k <= n; ++k)
                        expect(s.loadArrows()[k]->geometry().topLeft() == QPoint(530 + s.poleDistance() + 5 - 20, 400 - k * s.loadLength()),
                               after + QStringLiteral("loadArrow%1 at %2, not on its slot").arg(k).arg(rectText(s.loadArrows()[k]->geometry())));
                m_arrowsOnBridge = false;
            } else if (a.name == QLatin1String("componentsAction")) {
                expect(status == kNextParallelograms, after + QStringLiteral("status \"%1\"").arg(status));
                expect(!anyButtonShown() && !measuringShown(), after + QStringLiteral("buttons or measuring controls shown"));
                for (int i = 1; i <= n; ++i) {
                    const statics::ForceFigure &f = s.construction().figures()[i];
                    expect(!s.loadArrows()[i]->isVisible(), after + QStringLiteral("loadArrow%1 still shown").arg(i));
                    expect(pixel(*s.forceImages()[i], f.loadTop.x(), (f.loadTop.y() + f.loadTip.y()) / 2) == kBlue,
                           after + QStringLiteral("no blue load on forceImage%1").arg(i));
                }
            } else if (a.name == QLatin1String("parallelogramsAction")) {
                expect(status == kNextMoveForces, after + QStringLiteral("status \"%1\"").arg(status));
                if (undisturbed)
                    expect(!anyButtonShown(), after + QStringLiteral("force buttons shown"));
                // The solid side P0 P3 begins at the load's upper end.
                if (undisturbed)
                    for (int i = 1; i <= n; ++i)
                        expect(pixel(*s.forceImages()[i], s.construction().figures()[i].loadTop.x(), s.construction().figures()[i].loadTop.y()) == kBlack,
                               after + QStringLiteral("no component drawn at P0 of forceImage%1").arg(i));
            } else if (a.name == QLatin1String("moveForcesAction")) {
                expect(status == before.status, after + QStringLiteral("status changed to \"%1\"").arg(status));
                expect(!measuringShown(), after + QStringLiteral("measuring controls shown"));
                // Each button where the scene puts buttons for the images as they lie
                // now: level with the middle of its load where all have room inside the
                // drawing area; else pushed apart and inside, in the order of the rows
                // (and then also a button whose own level is free may give way).
                const std::array<int, statics::kMaxLoads + 1> level = s.forceButtonLevels();
                const std::array<int, statics::kMaxLoads + 1> expected = s.forceButtonTops();
                bool room = true;
                for (int j = 1; j <= n; ++j) {
                    if (plain())
                        expect(level[j] == s.forceImages()[j]->top() + homeplace::lift(j, n, s.loadLength()) + 99
                                               + (j - 1) * s.loadLength() + (s.loadLength() - 17) / 2,
                               after + QStringLiteral("the load of forceImage%1 is not in its row").arg(j));
                    room = room && level[j] >= 0 && level[j] + 17 <= 537;
                    for (int k = 1; k < j; ++k)
                        room = room && std::abs(level[k] - level[j]) >= 17;
                }
                for (int j = 1; j <= n; ++j) {
                    for (int k = 1; k <= n; ++k)
                        expect(level[k] <= level[j] || place(k).y() > place(j).y(),
                               after + QStringLiteral("forceButton%1 above forceButton%2, their loads the other way round").arg(k).arg(j));
                    expect(button(j)->isVisible() && place(j).y() == expected[j],
                           after + QStringLiteral("forceButton%1 not shown where the buttons go (top %2, expected %3)")
                                       .arg(j).arg(place(j).y()).arg(expected[j]));
                    expect(!room || place(j).y() == level[j],
                           after + QStringLiteral("forceButton%1 not shown level with its load, with room for all (top %2, expected %3)")
                                       .arg(j).arg(place(j).y()).arg(level[j]));
                    expect(place(j).y() >= 0 && place(j).y() + 17 <= 537,
                           after + QStringLiteral("forceButton%1 outside the drawing area (top %2)").arg(j).arg(place(j).y()));
                    for (int k = 1; k < j; ++k)
                        expect(std::abs(place(j).y() - place(k).y()) >= 17,
                               after + QStringLiteral("forceButton%1 on forceButton%2").arg(j).arg(k));
                }
            } else if (a.name == QLatin1String("measuringLinesAction")) {
                checkMeasuringLines(a, before, seen);
            } else if (a.name == QLatin1String("demonstrationAction")) {
                m_arrowsOnBridge = false;
                // Undisturbed, it ends with the arch closed and says so.
                if (undisturbed)
                    expect(status == archClosed(n - 1) && s.fittingPieces() == n - 1,
                           after + QStringLiteral("%1 of %2 pieces fit, status \"%3\"").arg(s.fittingPieces()).arg(n - 1).arg(status));
            } else if (a.name == QLatin1String("feedbackAction")) {
                expect(status == before.status, after + QStringLiteral("status changed to \"%1\"").arg(status));
                expect(s.feedback() == m_f.action(a.name)->isChecked(), after + QStringLiteral("feedback does not follow its check mark"));
            } else if (a.name == QLatin1String("undoAction") || a.name == QLatin1String("redoAction")
                       || a.name == QLatin1String("startOverAction")) {
                checkHistory(a, before);
            } else if (a.name == QLatin1String("valuesAction")) {
                // The measuring overlay takes the shape of the values, over the drawing
                // area's whole height while they are shown; nothing else moves.
                const drawing::Picture &overlay = picture("measuringLines");
                expect(status == before.status && unmoved(before, &overlay), after + QStringLiteral("the drawing or the status changed"));
                expect(overlay.left() == 16 && overlay.width() == 481 && overlay.height() == (s.valuesShown() ? 539 : 245),
                       after + QStringLiteral("the overlay at %1").arg(rectText(overlay.geometry())));
                expect(s.valuesShown() != before.valuesShown,
                       after + QStringLiteral("the values were not switched"));
            } else if (a.name.startsWith(QLatin1String("zoom"))) {
                const QAction *zoom = m_f.action(a.name);
                const qreal wanted = a.name.mid(4, 3).toInt() / 100.0;
                expect(status == before.status && unmoved(before), after + QStringLiteral("the drawing or the status changed"));
                if (!before.fullScreen)
                    expect(stage().magnification() == (zoom->isEnabled() ? wanted : before.magnification),
                           after + QStringLiteral("magnification %1 (%2)").arg(stage().magnification())
                                       .arg(zoom->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")));
            } else if (a.name == QLatin1String("fullScreenAction")) {
                expect(status == before.status && unmoved(before), after + QStringLiteral("the drawing or the status changed"));
                expect(m_f.action(a.name)->isChecked() != before.fullScreen && stage().magnification() >= 1,
                       after + QStringLiteral("full screen not switched, or magnification %1").arg(stage().magnification()));
            }
            break;
        case Kind::Setting: {
            // A status that spoke of the figures (a load to move, the fitting pieces)
            // goes with them when the settings empty the drawing; any other stays.
            const auto speaksOfFigures = [](const QString &text) {
                return text.startsWith(QStringLiteral("Kraft F")) || text.contains(QStringLiteral("Bogenstück"));
            };
            expect(status == before.status || (speaksOfFigures(before.status) && !speaksOfFigures(status)),
                   after + QStringLiteral("status changed to \"%1\"").arg(status));
            const bool speed = a.name.startsWith(QLatin1String("speed"));
            if (speed)
                break;
            m_arrowsOnBridge = true;
            expect(!anyButtonShown() && !measuringShown(), after + QStringLiteral("buttons or measuring controls shown"));
            // The rebuild leaves the drawing area empty; inside the parallelograms the
            // moving copy of a ray may still show.
            if (m_parallelogramsRunning == 0) {
                const QImage shot = m_f.grabStage();
                const QRgb background = stage().palette().color(QPalette::Window).rgb();
                for (int y = 0; y < kStatusBarTop; ++y)
                    for (int x = 0; x < shot.width(); ++x)
                        if (shot.pixel(x, y) != background) {
                            fail(after + QStringLiteral("the drawing area is not empty at %1,%2").arg(x).arg(y));
                            return;
                        }
            }
            break;
        }
        case Kind::Page: {
            expect(status == before.status, after + QStringLiteral("status changed to \"%1\"").arg(status));
            const ModalSeen &m = seen.front();
            if (a.name == QLatin1String("aboutAction"))
                expect(m.kind == QLatin1String("aboutDialog") && m.title == QLatin1String("Info"),
                       after + QStringLiteral("%1 \"%2\" shown instead of the about box").arg(m.kind, m.title));
            else if (a.name == QLatin1String("bridgeExamplesAction"))
                expect(m.kind == QLatin1String("infoWindow") && m.title == QStringLiteral("Informationen - Brückenbeispiele")
                           && m.examplesPage && !m.programPage,
                       after + QStringLiteral("%1 \"%2\" shown instead of the bridge examples").arg(m.kind, m.title));
            else
                expect(m.kind == QLatin1String("infoWindow") && m.title == QStringLiteral("Informationen zum Programm")
                           && !m.examplesPage && m.programPage,
                       after + QStringLiteral("%1 \"%2\" shown instead of the page about the program").arg(m.kind, m.title));
            break;
        }
        case Kind::ForceButton:
            expect(status == forceMovable(n + 1 - a.j), after + QStringLiteral("status \"%1\"").arg(status));
            expect(topmost() == s.forceImages()[a.j], after + QStringLiteral("forceImage%1 not brought to the front").arg(a.j));
            break;
        case Kind::Neu:
            checkMeasuringLines(a, before, seen);
            break;
        case Kind::Type:
            break;
        case Kind::Press: {
            // A left press on the load of the force image under the pointer starts
            // its drag, and one on the overlay starts the overlay's; other buttons do not.
            if (!m_delivered || before.captured || a.button != Qt::LeftButton)
                break;
            drawing::Picture *target = stage().pictureAt(a.pos);
            bool onLoad = false;
            for (int i = 1; i <= kLoadsMax; ++i)
                if (target == s.forceImages()[i]) {
                    const QPoint p = a.pos - target->geometry().topLeft();
                    const statics::ForceFigure &f = s.construction().figures()[i];
                    onLoad = f.loadTop.y() <= p.y() && p.y() <= f.loadTip.y() && std::abs(p.x() - f.loadTop.x()) <= 6;
                }
            expect(stage().capturedPicture() == target, after + QStringLiteral("the pressed picture does not hold the mouse"));
            if (target != &picture("measuringLines"))
                expect(s.draggingFigure() == onLoad, after + QStringLiteral("a press %1 the load %2 a drag")
                                                       .arg(onLoad ? QStringLiteral("on") : QStringLiteral("beside"),
                                                            onLoad ? QStringLiteral("did not start") : QStringLiteral("started")));
            else
                expect(s.draggingLines(), after + QStringLiteral("a left press on the overlay did not start its drag"));
            break;
        }
        case Kind::Move:
            if (undisturbed)
                checkMove(before);
            break;
        case Kind::Release: {
            // Any release that reaches a force image ends a force image's drag, one
            // that reaches the overlay the overlay's, whichever button it was.
            if (!m_delivered)
                break;
            drawing::Picture *target = before.captured ? before.captured : stage().pictureAt(m_pos);
            if (target == &picture("measuringLines"))
                expect(!s.draggingLines(), after + QStringLiteral("the release did not end the overlay's drag"));
            else if (target && target->objectName().startsWith(QLatin1String("forceImage")))
                expect(!s.draggingFigure(), after + QStringLiteral("the release did not end the drag of %1").arg(target->objectName()));
            break;
        }
        case Kind::Drag:
            expect(!s.draggingFigure() && !s.draggingLines(), after + QStringLiteral("the drag did not end with its release"));
            break;
        case Kind::Extra:
            checkExtra(a, before);
            break;
        case Kind::Key:
            checkKey(a, before);
            break;
        }
    }

    // Every picture where it was before the event.
    // Every picture where it was, `except` aside.
    bool unmoved(const Before &before, const drawing::Picture *except = nullptr) const
    {
        for (const drawing::Picture *p : stage().stackingOrder())
            if (auto it = before.rects.find(p); p != except && (it == before.rects.end() || it->second != p->geometry()))
                return false;
        return true;
    }

    bool historyKept(const Before &before) const
    {
        const window::History &history = m_f.mainWindow().history();
        return history.undoCount() == before.undoCount && history.redoCount() == before.redoCount;
    }

    // One step more to undo, none to redo; inside an animation nothing is recorded.
    bool historyRecorded(const Before &before) const
    {
        const window::History &history = m_f.mainWindow().history();
        if (m_depth > 0)
            return historyKept(before);
        return history.undoCount() == std::min(before.undoCount + 1, history.capacity()) && history.redoCount() == 0;
    }

    void checkExtra(const Atom &a, const Before &before)
    {
        const scene::Scene &s = scene();
        const QString after = QStringLiteral("after %1: ").arg(a.describe());
        const QString status = m_f.status();
        const QString caption = m_f.action(QStringLiteral("initialSceneAction"))->text();
        if (a.name == QLatin1String("language")) {
            expect(m_englishCaption != before.caption && !m_englishCaption.isEmpty(),
                   after + QStringLiteral("the menu said \"%1\" in English").arg(m_englishCaption));
            expect(m_englishStatus.isEmpty() == before.status.isEmpty() && (before.status.isEmpty() || m_englishStatus != before.status),
                   after + QStringLiteral("the status said \"%1\" in English for \"%2\"").arg(m_englishStatus, before.status));
            expect(status == before.status && caption == before.caption,
                   after + QStringLiteral("back in German: \"%1\", \"%2\"").arg(status, caption));
            expect(unmoved(before) && historyKept(before), after + QStringLiteral("the drawing or the history changed"));
            return;
        }
        if (!expect(m_dialogSeen, after + QStringLiteral("no dialog to answer")))
            return;
        if (a.name == QLatin1String("loadsAndPoleAction")) {
            if (!m_dialogAccepted) {
                expect(s.loadsAndPole() == before.settings && s.scales() == before.scales,
                       after + QStringLiteral("the settings changed without OK"));
                expect(status == before.status && unmoved(before) && historyKept(before),
                       after + QStringLiteral("the status, the drawing or the history changed without OK"));
                return;
            }
            const statics::LoadsAndPole now = s.loadsAndPole();
            expect(now == m_dialogValues, after + QStringLiteral("%1 loads, pole %2 at height %3 applied; the dialog showed pole %4 at %5")
                                                     .arg(now.count).arg(now.poleDistance).arg(now.poleHeight)
                                                     .arg(m_dialogValues.poleDistance).arg(m_dialogValues.poleHeight));
            expect(s.scales() == m_dialogScales, after + QStringLiteral("the scales were not applied"));
            expect(historyRecorded(before), after + QStringLiteral("%1 steps to undo, %2 to redo, before %3 and %4")
                                                     .arg(m_f.mainWindow().history().undoCount()).arg(m_f.mainWindow().history().redoCount())
                                                     .arg(before.undoCount).arg(before.redoCount));
            // Applied like a settings command: the drawing area blanked. The
            // construction starts again, with the empty status of the start-up.
            expect(!anyButtonShown() && !measuringShown(), after + QStringLiteral("buttons or measuring controls shown"));
            expect(status.isEmpty(), after + QStringLiteral("status \"%1\" over the empty drawing area").arg(status));
            m_arrowsOnBridge = true;
            return;
        }
        // Saving and printing change nothing on the screen or in the history.
        expect(status == before.status && unmoved(before) && historyKept(before),
               after + QStringLiteral("the status, the drawing or the history changed"));
        if (m_expectedFile.isEmpty()) {
            expect(files() == before.files, after + QStringLiteral("a file was written for a cancelled dialog"));
            return;
        }
        expect(m_dialogAccepted, after + QStringLiteral("the dialog did not take the name"));
        const QFileInfo written(m_expectedFile);
        expect(written.exists() && written.size() > 0 && files() == before.files + 1,
               after + QStringLiteral("%1 not written (%2 files, before %3)").arg(m_expectedFile).arg(files()).arg(before.files));
    }

    // The front figure moves by the key's offset, or to where a drop there would
    // snap; nothing else moves. Without a front figure in "Kräfte verschieben",
    // during a drag or typing in the spacing field, nothing changes.
    void checkKey(const Atom &a, const Before &before)
    {
        const scene::Scene &s = scene();
        const QString after = QStringLiteral("after %1: ").arg(a.describe());
        const int i = before.frontFigure;
        const bool moves = before.buttonsShown && i >= 1 && i <= s.loadCount() && !before.draggingFigure
            && !before.draggingLines && !m_keyToEdit;
        if (!moves) {
            expect(unmoved(before) && historyKept(before) && m_f.status() == before.status,
                   after + QStringLiteral("the drawing, the status or the history changed (front figure %1)").arg(i));
            return;
        }
        ++m_extras[QStringLiteral("key moves")];
        const int step = a.text.isEmpty() ? 1 : 10;
        const QPoint offset = a.j == Qt::Key_Left ? QPoint(-step, 0) : a.j == Qt::Key_Right ? QPoint(step, 0)
                            : a.j == Qt::Key_Up   ? QPoint(0, -step) : QPoint(0, step);
        const drawing::Picture *image = s.forceImages()[i];
        const QPoint moved = before.rects.at(image).topLeft() + offset;
        const int load = s.construction().loadOfImage(i);
        statics::FigurePlaces places{};
        for (int n = 1; n <= s.loadCount(); ++n)
            places[n] = s.figurePlace(n);
        const QPoint at = image->geometry().topLeft();
        expect(at == moved || (s.feedback() && at == s.construction().snapPlace(load, moved, places)),
               after + QStringLiteral("forceImage%1 at %2,%3; moved by the key it would be at %4,%5")
                           .arg(i).arg(at.x()).arg(at.y()).arg(moved.x()).arg(moved.y()));
        for (const drawing::Picture *p : stage().stackingOrder())
            if (p != image)
                expect(before.rects.count(p) && before.rects.at(p) == p->geometry(),
                       after + QStringLiteral("%1 moved with the front figure").arg(p->objectName()));
        expect(historyRecorded(before), after + QStringLiteral("the key move is not one step"));
    }

    // "Messlinien" or "neu zeichnen": the overlay on top with lines at the typed
    // spacing, or the error message and an empty overlay.
    void checkMeasuringLines(const Atom &a, const Before &before, const std::vector<ModalSeen> &seen)
    {
        const scene::Scene &s = scene();
        const QString after = QStringLiteral("after %1 with \"%2\": ").arg(a.describe(), m_f.control<QLineEdit>(QStringLiteral("spacingEdit"))->text());
        drawing::Picture &overlay = picture("measuringLines");
        const auto &order = stage().stackingOrder();
        expect(measuringShown() && !anyButtonShown(), after + QStringLiteral("measuring controls hidden or buttons shown"));
        expect(overlay.isVisible() && topmost() == &overlay && order.front() == &picture("bridgePhoto"),
               after + QStringLiteral("the overlay is not shown on top, or the photograph not at the back"));
        const QString status = m_f.status();
        if (m_spacing.outcome == Spacing::Outcome::Lines) {
            expect(status == kMeasuringLines, after + QStringLiteral("status \"%1\"").arg(status));
            expect(s.lineSpacing() == m_spacing.value, after + QStringLiteral("spacing %1, expected %2").arg(s.lineSpacing()).arg(m_spacing.value));
            for (int y = 0; y < overlay.height(); ++y) {
                const bool line = y >= 1 && (y - 1) % m_spacing.value == 0 && y - 1 < overlay.height() - 2;
                for (int x : {0, overlay.width() / 2, overlay.width() - 1})
                    if (!expect(pixel(overlay, x, y) == (line ? kSilver : kWhite),
                                after + QStringLiteral("overlay pixel %1,%2 should be %3").arg(x).arg(y)
                                            .arg(line ? QStringLiteral("a line") : QStringLiteral("white"))))
                        return;
            }
            return;
        }
        const QString message = m_spacing.outcome == Spacing::Outcome::BelowOne
            ? kSpacingBelowOne
            : notAnInteger(m_f.control<QLineEdit>(QStringLiteral("spacingEdit"))->text());
        expect(seen.front().kind == QLatin1String("errorBox") && seen.front().text == message
                   && seen.front().title == QStringLiteral("Wölbkraft"),
               after + QStringLiteral("%1 \"%2\" said \"%3\" instead of \"%4\"").arg(seen.front().kind, seen.front().title, seen.front().text, message));
        expect(status == before.status && s.lineSpacing() == before.lineSpacing,
               after + QStringLiteral("status or spacing changed by a refused spacing"));
        expect(allWhite(overlay.surface()), after + QStringLiteral("lines drawn for a refused spacing"));
    }

    fixture::ProgramFixture &m_f;
    QString m_folder; // for saved and printed files
    QRandomGenerator m_rng;
    quint64 m_seed;
    Mix m_mix;
    Watchdog m_watchdog;
    static constexpr int kMaxDepth = 4; // the outermost event is level 1
    std::array<QTimer, kMaxDepth> m_tickers;
    std::deque<Atom> m_script;
    int m_scriptTicks = 0;

    int m_depth = 0;
    bool m_checking = false;
    int m_parallelogramsRunning = 0;
    int m_totalForceRunning = 0;
    int m_event = 0;
    quint64 m_serial = 0;
    std::vector<QTimer *> m_watchers;
    QStringList m_current;
    std::deque<QString> m_history;
    QString m_failure;

    // The simulated mouse, in the drawing area's pixels.
    QPoint m_pos{400, 300};
    Qt::MouseButtons m_held;
    bool m_grabbed = false;   // the drawing area has the mouse until the last button is up
    bool m_delivered = false; // the last mouse event reached the drawing area

    Spacing m_spacing{Spacing::Outcome::Lines, 30, "valid"}; // the field's text at start-up, "30"
    bool m_arrowsOnBridge = true;

    std::map<int, quint64> m_byDepth;
    std::map<QString, quint64> m_nestedByName;
    std::map<QString, quint64> m_spacingTexts;
    quint64 m_modalsClosed = 0;
    quint64 m_dragMovesChecked = 0;
    std::map<QString, quint64> m_extras;

    // The dialogs of "Extras" and the language, as the last one was answered.
    bool m_answering = false; // a dialog is up or on its way: its answer is posted
    bool m_draining = false;  // waiting for the watcher to close a window a command left open
    bool m_dialogSeen = false;
    bool m_dialogAccepted = false;
    statics::LoadsAndPole m_dialogValues;
    statics::Scales m_dialogScales;
    QString m_expectedFile; // empty: cancelled
    int m_fileNumber = 0;
    QString m_englishStatus;
    QString m_englishCaption;
    bool m_keyToEdit = false; // the last key went to an edit field
};

quint64 environmentNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

Q_DECLARE_METATYPE(Mix)
Q_DECLARE_METATYPE(Atom)
Q_DECLARE_METATYPE(std::vector<Atom>)

class TestMonkey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void randomSession_data();
    void randomSession();
    void commandInsideAnimation_data();
    void commandInsideAnimation();
    void programTornDownDuringDrag_data();
    void programTornDownDuringDrag();
    void buttonsBesideTheDemonstratedArch_data();
    void buttonsBesideTheDemonstratedArch();

private:
    std::chrono::seconds bound() const
    {
        return std::chrono::seconds(environmentNumber("WOELBKRAFT_MONKEY_BOUND_S", 120));
    }

    // Every wait and pause ends at once.
    LeapingClock m_clock;
    SleepGuard m_sleeps;
};

void TestMonkey::initTestCase()
{
    // Qt's own file and print dialogs, which a test can fill in, on every platform.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestMonkey::randomSession_data()
{
    QTest::addColumn<Mix>("mix");
    QTest::addColumn<int>("offset");
    // Weights of menu commands, settings, pages, force buttons, spacings, mouse events
    // and drags; extra weight of the animations; steps per nested event.
    // weights of the dialogs of "Extras" and the language, and of arrow keys.
    QTest::newRow("every command") << Mix{30, 18, 4, 10, 10, 20, 8, 1, 400, 6, 4} << 0;
    QTest::newRow("nested in animations") << Mix{30, 15, 6, 8, 10, 25, 6, 4, 120, 4, 2} << 1;
    QTest::newRow("drags and spacings") << Mix{14, 6, 2, 14, 22, 30, 40, 1, 300, 2, 12} << 2;
    QTest::newRow("Extras") << Mix{24, 6, 2, 14, 6, 14, 14, 1, 200, 30, 16} << 3;
}

void TestMonkey::randomSession()
{
    QFETCH(Mix, mix);
    QFETCH(int, offset);
    const quint64 seed = environmentNumber("WOELBKRAFT_MONKEY_SEED", 20240611) + quint64(offset);
    const int events = int(environmentNumber("WOELBKRAFT_MONKEY_EVENTS", 150));
    qInfo("seed %llu, %d events (WOELBKRAFT_MONKEY_SEED=%llu repeats this run)", static_cast<unsigned long long>(seed),
          events, static_cast<unsigned long long>(seed - quint64(offset)));

    // Saved and printed pictures; the save dialog opens here.
    const QTemporaryDir files;
    QVERIFY(files.isValid());
    fixture::ProgramFixture f;
    QSettings().setValue(QStringLiteral("saveFolder"), files.path());
    QVERIFY(f.startUp());
    Monkey monkey(f, seed, mix, bound(), files.path());
    monkey.runRandom(events);
    qInfo("%s", qPrintable(monkey.summary()));
    if (!monkey.failure().isEmpty())
        QFAIL(qPrintable(monkey.failure()));
    QVERIFY2(monkey.nestedEvents() > 0, "no event ran inside an animation");
}

void TestMonkey::commandInsideAnimation_data()
{
    QTest::addColumn<Atom>("animation");
    QTest::addColumn<std::vector<Atom>>("inside");
    using M = Monkey;
    using O = Spacing::Outcome;

    const std::pair<const char *, Atom> animations[] = {
        {"Gesamtkraft", M::menu("totalForceAction")},
        {"Kräfteparallelogramme", M::menu("parallelogramsAction")},
        {"Bogen vorführen", M::menu("demonstrationAction")},
    };
    const std::pair<const char *, std::vector<Atom>> inside[] = {
        {"Ausgangszustand", {M::menu("initialSceneAction")}},
        {"Gesamtkraft", {M::menu("totalForceAction")}},
        {"Teilkräfte", {M::menu("componentsAction")}},
        {"Kräfteparallelogramme", {M::menu("parallelogramsAction")}},
        {"Kräfte verschieben, F-button", {M::menu("moveForcesAction"), M::forceButton(1)}},
        {"Messlinien", {M::menu("measuringLinesAction")}},
        {"Messlinien, garbage spacing", {M::menu("measuringLinesAction"), M::type(QStringLiteral("abc"), {O::NotInteger, 0, "garbage"}), M::menu("measuringLinesAction")}},
        {"Messlinien, zero spacing", {M::menu("measuringLinesAction"), M::type(QStringLiteral("0"), {O::BelowOne, 0, "zero"}), M::menu("measuringLinesAction")}},
        {"neu zeichnen, hexadecimal", {M::menu("measuringLinesAction"), M::type(QStringLiteral("$1E"), {O::Lines, 30, "hexadecimal"}), Atom{Kind::Neu}}},
        {"7 Kräfte", {M::setting("loads7Action")}},
        {"9 Kräfte", {M::setting("loads9Action")}},
        {"11 Kräfte", {M::setting("loads11Action")}},
        {"pole 60", {M::setting("poleDistance60Action")}},
        {"pole 80", {M::setting("poleDistance80Action")}},
        {"pole 100", {M::setting("poleDistance100Action")}},
        {"slow", {M::setting("speedSlowAction")}},
        {"medium", {M::setting("speedMediumAction")}},
        {"fast", {M::setting("speedFastAction")}},
        // With 7 loads and pole distance 60, the load of forceImage1 at home lies at 595, 112 ... 153.
        {"drag of a force image", {M::menu("moveForcesAction"), M::forceButton(1), M::mouse(Kind::Press, Qt::LeftButton, {595, 130}),
                                   M::mouse(Kind::Move, Qt::NoButton, {420, 200}), M::mouse(Kind::Move, Qt::NoButton, {-40, 700}),
                                   M::mouse(Kind::Release, Qt::LeftButton)}},
        {"right-button drag of a force image", {M::menu("moveForcesAction"), M::forceButton(1), M::mouse(Kind::Press, Qt::RightButton, {595, 130}),
                                                M::mouse(Kind::Move, Qt::NoButton, {590, 140}), M::mouse(Kind::Release, Qt::RightButton)}},
        {"drag of the overlay", {M::menu("measuringLinesAction"), M::mouse(Kind::Press, Qt::LeftButton, {200, 150}),
                                 M::mouse(Kind::Move, Qt::NoButton, {210, 190}), M::mouse(Kind::Move, Qt::NoButton, {210, -500}),
                                 M::mouse(Kind::Release, Qt::LeftButton)}},
        {"drag of a force image far outside", {M::menu("moveForcesAction"), M::forceButton(1), M::mouse(Kind::Press, Qt::LeftButton, {595, 130}),
                                               M::mouse(Kind::Move, Qt::NoButton, {-25000, 31000}), M::mouse(Kind::Release, Qt::LeftButton)}},
        {"Bogen vorführen", {M::menu("demonstrationAction")}},
        {"Rückmeldung beim Verschieben", {M::menu("feedbackAction")}},
        {"Rückgängig", {M::menu("undoAction")}},
        {"Wiederholen", {M::menu("redoAction")}},
        {"Neu beginnen", {M::menu("startOverAction")}},
        {"Info", {M::page("aboutAction")}},
        {"Brückenbeispiele", {M::page("bridgeExamplesAction")}},
        {"zum Programm", {M::page("programPageAction")}},
        {"Kräfte verschieben, F-button, arrow keys", {M::menu("moveForcesAction"), M::forceButton(1), M::key(Qt::Key_Left, false),
                                                      M::key(Qt::Key_Down, true)}},
        {"Kräfte und Maße", {M::menu("valuesAction"), M::menu("measuringLinesAction"), M::menu("valuesAction")}},
        {"Lasten und Pol, cancelled", {M::extra("loadsAndPoleAction", "cancel")}},
        {"Lasten und Pol, random values", {M::extra("loadsAndPoleAction", "random"), M::extra("loadsAndPoleAction", "garbage")}},
        {"Lasten und Pol, plain", {M::extra("loadsAndPoleAction", "plain")}},
        {"150 %, 200 %, 100 %", {M::menu("zoom150Action"), M::menu("zoom200Action"), M::menu("zoom100Action")}},
        {"Vollbild", {M::menu("fullScreenAction"), M::menu("fullScreenAction")}},
        {"Sprache", {M::extra("language", "")}},
        {"Bild speichern", {M::extra("savePictureAction", "png"), M::extra("savePictureAction", "cancel")}},
        {"Drucken", {M::extra("printPictureAction", "pdf"), M::extra("printPictureAction", "cancel")}},
        {"Arbeitsblatt", {M::extra("worksheetAction", "pdf"), M::extra("worksheetAction", "cancel")}},
    };
    for (const auto &[animationName, animation] : animations)
        for (const auto &[name, events] : inside)
            QTest::newRow(qPrintable(QStringLiteral("%1 inside %2").arg(QString::fromUtf8(name), QString::fromUtf8(animationName))))
                << animation << events;
}

// Every command chosen once inside each animation, after 15, 30, 45 ... steps of
// it, on a fresh program: 7 loads, pole distance 60. The rows with 9 or 11 loads
// change the number of loads under the running animation.
void TestMonkey::commandInsideAnimation()
{
    QFETCH(Atom, animation);
    QFETCH(std::vector<Atom>, inside);

    const QTemporaryDir files;
    QVERIFY(files.isValid());
    fixture::ProgramFixture f;
    QSettings().setValue(QStringLiteral("saveFolder"), files.path());
    QVERIFY(f.startUp());
    Monkey monkey(f, 1, Mix{}, bound(), files.path());
    monkey.performTopLevel(Monkey::menu("initialSceneAction"));
    if (animation.name == QLatin1String("parallelogramsAction"))
        monkey.performTopLevel(Monkey::menu("componentsAction"));
    QVERIFY2(monkey.failure().isEmpty(), qPrintable(monkey.failure()));

    const bool demonstration = animation.name == QLatin1String("demonstrationAction");
    monkey.runScripted(animation, inside, demonstration);
    QVERIFY2(monkey.failure().isEmpty(), qPrintable(monkey.failure()));
    if (demonstration)
        QVERIFY(monkey.nestedEvents() >= 1);
    else
        QCOMPARE(monkey.nestedEvents(), quint64(inside.size()));
}

void TestMonkey::programTornDownDuringDrag_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("force image") << QStringLiteral("forceImage1");
    QTest::newRow("overlay") << QStringLiteral("measuringLines");
}

// The program destroyed while a picture still holds the mouse (a drag never
// released), as when the windows are taken down without being closed first. The
// lost capture hands the picture a release; it must not reach a scene that has
// already gone.
void TestMonkey::programTornDownDuringDrag()
{
    QFETCH(QString, picture);
    auto f = std::make_unique<fixture::ProgramFixture>();
    QVERIFY(f->startUp());
    f->trigger(QStringLiteral("initialSceneAction"));
    QPoint at;
    if (picture == QLatin1String("measuringLines")) {
        f->trigger(QStringLiteral("measuringLinesAction"));
        at = QPoint(200, 150);
    } else {
        f->trigger(QStringLiteral("moveForcesAction"));
        QTest::mouseClick(f->control<QPushButton>(QStringLiteral("forceButton1")), Qt::LeftButton);
        at = QPoint(530 + 65, 13 + 120); // on the load of forceImage1 at home (7 loads, pole distance 60)
    }
    drawing::Stage &stage = f->stage();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(stage.mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&stage, &press);
    QCOMPARE(stage.capturedPicture(), &f->picture(picture));
    QVERIFY(f->scene().draggingFigure() || f->scene().draggingLines());
    f.reset();
}

void TestMonkey::buttonsBesideTheDemonstratedArch_data()
{
    QTest::addColumn<QString>("loads");
    QTest::addColumn<QString>("poleDistance");
    for (const char *loads : {"7", "9", "11"})
        for (const char *distance : {"60", "80", "100"})
            QTest::addRow("%s loads, pole %s", loads, distance) << QString::fromLatin1(loads) << QString::fromLatin1(distance);
}

// "Kräfte verschieben" after "Bogen vorführen", with the menu's settings: the arch
// is symmetric, so the rows of two loads either side of the middle want one
// place, and the buttons parted there can push the middle load's button off its
// row although no other row wants that place (7 loads, pole 80: F4's button 5
// pixels higher). Every check of the randomised user holds there.
void TestMonkey::buttonsBesideTheDemonstratedArch()
{
    QFETCH(QString, loads);
    QFETCH(QString, poleDistance);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    Monkey monkey(f, 1, Mix{}, bound());
    const QByteArray loadsAction = QStringLiteral("loads%1Action").arg(loads).toLatin1();
    const QByteArray poleAction = QStringLiteral("poleDistance%1Action").arg(poleDistance).toLatin1();
    for (const Atom &a : {Monkey::setting(loadsAction.constData()), Monkey::setting(poleAction.constData()),
                          Monkey::menu("initialSceneAction"), Monkey::menu("componentsAction"), Monkey::menu("parallelogramsAction"),
                          Monkey::menu("demonstrationAction"), Monkey::menu("moveForcesAction")})
        monkey.performTopLevel(a);
    QVERIFY2(monkey.failure().isEmpty(), qPrintable(monkey.failure()));
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
