// Commands chosen while an animation runs: the event loop delivers them between two
// of its steps, each runs to its end (an animation it starts goes on top of the
// running one), and the animation then goes on with whatever the command left. Nothing may crash, hang or leave the scene unusable. An index outside
// 1 ... 11 into the scene's arrays shows up in the sanitizer build when the standard
// library's assertions are on (_GLIBCXX_ASSERTIONS checks std::array's operator[]).
//
// The clock is scripted: it runs ten seconds ahead on every reading, so the
// animations do not wait, and it posts the nested commands at chosen readings, from
// where the event loop delivers them before the next step.

#include "fastclock.h"
#include "homeplace.h"
#include "programfixture.h"

#include "animation/clock.h"
#include "scene/scene.h"

#include <QLineEdit>
#include <QStatusBar>

#include <cstdint>
#include <deque>
#include <memory>

namespace {

const QString kNextComponents = QStringLiteral("nächster Schritt:  Teilkräfte darstellen");
const QString kNextMoveForces = QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben");
const QString kMarker = QStringLiteral("-"); // put in the status bar before a nested command

// Ten seconds per reading: every wait ends at its first check.
using Clock = ScriptedClock::State;
ScriptedClock fastClock() { return ScriptedClock(10'000'000); }

void chooseLoads(fixture::ProgramFixture &f, int loads)
{
    f.trigger(loads == 7 ? QStringLiteral("loads7Action") : loads == 9 ? QStringLiteral("loads9Action") : QStringLiteral("loads11Action"));
}

// A menu command or a force button ("forceButton3") of the main window.
void choose(fixture::ProgramFixture &f, const QString &command)
{
    if (command.startsWith(QLatin1String("forceButton")))
        f.control<QPushButton>(command)->click();
    else
        f.trigger(command);
}

bool opensModal(const QString &command)
{
    return command == QLatin1String("aboutAction") || command == QLatin1String("bridgeExamplesAction")
        || command == QLatin1String("programPageAction");
}

// What one nested command left behind when it returned into the animation.
struct NestedResult {
    QString command;
    bool done = false;
    QString status;
    int loadCount = 0;
    int readsAtEnd = 0;
    QString modal; // class of the modal window that it opened and the test closed
};

// Whether choosing `command` now opens a modal window: the about box, the
// information pages, or the error box of a spacing that is no number of at least 1.
bool expectsModal(fixture::ProgramFixture &f, const QString &command)
{
    if (command == QLatin1String("measuringLinesAction")) {
        bool number = false;
        const int spacing = f.control<QLineEdit>(QStringLiteral("spacingEdit"))->text().toInt(&number);
        return !number || spacing < 1;
    }
    return opensModal(command);
}

// Posts the commands one after the other: the first `firstAt` clock readings
// after it is made, each further one `gap` readings after the previous one
// started, so a command can land inside a nested animation too. The state is
// shared with the posted events, which may be delivered after this has gone.
class NestedCommands {
public:
    NestedCommands(fixture::ProgramFixture &f, Clock &clock, const QStringList &commands, int firstAt, int gap)
        : m_state(std::make_shared<State>(State{&f, &clock, gap, clock.reads + firstAt, {}, {}}))
    {
        for (const QString &command : commands)
            m_state->pending.push_back(command);
        clock.probe = [state = m_state] {
            if (state->clock->reads == state->nextAt && !state->pending.empty())
                post(state);
        };
    }
    ~NestedCommands() { m_state->clock->probe = nullptr; }

    const std::vector<NestedResult> &results() const { return m_state->results; }

private:
    struct State {
        fixture::ProgramFixture *f;
        Clock *clock;
        int gap;
        int nextAt;
        std::deque<QString> pending;
        std::vector<NestedResult> results;
    };

    static void post(const std::shared_ptr<State> &state)
    {
        const QString command = state->pending.front();
        state->pending.pop_front();
        state->results.emplace_back();
        state->results.back().command = command;
        const std::size_t index = state->results.size() - 1;
        QMetaObject::invokeMethod(qApp, [state, command, index] {
            fixture::ProgramFixture &f = *state->f;
            state->nextAt = state->clock->reads + state->gap;
            f.statusBar()->showMessage(kMarker);
            if (expectsModal(f, command)) {
                fixture::onNextModal([state, index](QWidget *modal) {
                    state->results[index].modal = QString::fromLatin1(modal->metaObject()->className());
                    if (auto *dialog = qobject_cast<QDialog *>(modal))
                        dialog->done(QDialog::Accepted);
                });
            }
            choose(f, command);
            NestedResult &result = state->results[index];
            result.done = true;
            result.status = f.status();
            result.loadCount = f.scene().loadCount();
            result.readsAtEnd = state->clock->reads;
        }, Qt::QueuedConnection);
    }

    std::shared_ptr<State> m_state;
};

// After whatever ran nested, the construction still works from the start with the
// settings now chosen: the arrows stack into their slots, and every step ends with
// its status text.
void constructionStillWorks(fixture::ProgramFixture &f)
{
    scene::Scene &s = f.scene();
    QVERIFY(s.loadCount() == 7 || s.loadCount() == 9 || s.loadCount() == 11);
    QCOMPARE(f.action(QStringLiteral("loads%1Action").arg(s.loadCount()))->isChecked(), true);
    QCOMPARE(s.loadLength(), s.loadCount() == 7 ? 41 : s.loadCount() == 9 ? 32 : 26);

    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("totalForceAction"));
    QCOMPARE(f.status(), kNextComponents);
    for (int n = 1; n <= s.loadCount(); ++n) {
        const drawing::Picture &arrow = f.picture(QStringLiteral("loadArrow%1").arg(n));
        QVERIFY(arrow.isVisible());
        QCOMPARE(arrow.geometry().topLeft(), QPoint(s.poleDistance() + 515, 400 - n * s.loadLength()));
    }
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("parallelogramsAction"));
    QCOMPARE(f.status(), kNextMoveForces);
    QVERIFY(!f.picture(QStringLiteral("rayCopy")).isVisible());
    for (int n = 1; n <= s.loadCount(); ++n)
        QCOMPARE(f.picture(QStringLiteral("forceImage%1").arg(n)).geometry(), homeplace::imageHome(n, s.loadCount(), s.loadLength()));
}

} // namespace

class TestNested : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandsInsideAnimations_data();
    void commandsInsideAnimations();
    void endeInsideAnimation_data();
    void endeInsideAnimation();
    void commandsInsideDemonstration_data();
    void commandsInsideDemonstration();

private:
    // The pause after each parallelogram is skipped in every test; it delivers no
    // events anyway.
    SleepGuard m_sleeps;
};

void TestNested::commandsInsideAnimations_data()
{
    QTest::addColumn<QString>("outer");
    QTest::addColumn<int>("loads");
    QTest::addColumn<QStringList>("nested");
    QTest::addColumn<int>("at");         // clock readings into the outer command
    QTest::addColumn<QString>("spacing"); // typed in the spacing field beforehand
    QTest::addColumn<QString>("nestedStatus"); // status bar when the first nested command returned
    QTest::addColumn<int>("loadsAfter");

    const QString total = QStringLiteral("totalForceAction");
    const QString paral = QStringLiteral("parallelogramsAction");
    const QString ok = QStringLiteral("30");
    const QString bad = QStringLiteral("3a");
    const QString nextTotal = QStringLiteral("nächster Schritt:  Gesamtkraft darstellen");
    const QString nextParal = QStringLiteral("nächster Schritt:  Kräfteparallelogramme herstellen");
    const QString lines = QStringLiteral("Messlinien können mit der linken Maustaste vertikal verschoben werden");

    for (const QString &outer : {total, paral}) {
        const QString o = outer == total ? QStringLiteral("Gesamtkraft: ") : QStringLiteral("Kräfteparallelogramme: ");
        auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(o + QLatin1String(name))); };

        row("Ausgangszustand") << outer << 7 << QStringList{"initialSceneAction"} << 40 << ok << nextTotal << 7;
        row("Ausgangszustand late") << outer << 7 << QStringList{"initialSceneAction"} << 1500 << ok << nextTotal << 7;
        row("9 Kräfte") << outer << 7 << QStringList{"loads9Action"} << 40 << ok << kMarker << 9;
        row("11 Kräfte") << outer << 7 << QStringList{"loads11Action"} << 40 << ok << kMarker << 11;
        row("11 Kräfte late") << outer << 7 << QStringList{"loads11Action"} << 1500 << ok << kMarker << 11;
        row("7 Kräfte over 11") << outer << 11 << QStringList{"loads7Action"} << 40 << ok << kMarker << 7;
        row("7 Kräfte over 11, late") << outer << 11 << QStringList{"loads7Action"} << 1500 << ok << kMarker << 7;
        row("9 Kräfte over 11") << outer << 11 << QStringList{"loads9Action"} << 300 << ok << kMarker << 9;
        row("Zentralpunktabstand 100") << outer << 7 << QStringList{"poleDistance100Action"} << 40 << ok << kMarker << 7;
        row("speed slow") << outer << 7 << QStringList{"speedSlowAction"} << 40 << ok << kMarker << 7;
        row("Teilkräfte") << outer << 7 << QStringList{"componentsAction"} << 40 << ok << nextParal << 7;
        row("Gesamtkraft") << outer << 7 << QStringList{"totalForceAction"} << 40 << ok << kNextComponents << 7;
        row("Kräfteparallelogramme") << outer << 7 << QStringList{"parallelogramsAction"} << 40 << ok << kNextMoveForces << 7;
        row("Kräfte verschieben") << outer << 7 << QStringList{"moveForcesAction"} << 40 << ok << kMarker << 7;
        row("force button") << outer << 7 << QStringList{"forceButton3"} << 40 << ok
                            << QStringLiteral("Kraft F5 kann verschoben werden") << 7;
        row("Messlinien") << outer << 7 << QStringList{"measuringLinesAction"} << 40 << ok << lines << 7;
        row("Messlinien, spacing no number") << outer << 7 << QStringList{"measuringLinesAction"} << 40 << bad << kMarker << 7;
        row("Info") << outer << 7 << QStringList{"aboutAction"} << 40 << ok << kMarker << 7;
        row("Brückenbeispiele") << outer << 7 << QStringList{"bridgeExamplesAction"} << 40 << ok << kMarker << 7;
        row("11 Kräfte inside nested Kräfteparallelogramme")
            << outer << 7 << QStringList{"parallelogramsAction", "loads11Action"} << 40 << ok << kNextMoveForces << 11;
        row("Ausgangszustand inside nested Gesamtkraft")
            << outer << 9 << QStringList{"totalForceAction", "initialSceneAction"} << 40 << ok << kNextComponents << 9;
        row("7 Kräfte inside nested Gesamtkraft over 11")
            << outer << 11 << QStringList{"totalForceAction", "loads7Action"} << 40 << ok << kNextComponents << 7;
        row("one after another") << outer << 7
                                 << QStringList{"loads11Action", "initialSceneAction", "componentsAction", "loads9Action", "poleDistance80Action", "moveForcesAction"}
                                 << 40 << ok << kMarker << 9;
    }
}

void TestNested::commandsInsideAnimations()
{
    QFETCH(QString, outer);
    QFETCH(int, loads);
    QFETCH(QStringList, nested);
    QFETCH(int, at);
    QFETCH(QString, spacing);
    QFETCH(QString, nestedStatus);
    QFETCH(int, loadsAfter);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    chooseLoads(f, loads);
    f.control<QLineEdit>(QStringLiteral("spacingEdit"))->setText(spacing);
    f.trigger(QStringLiteral("initialSceneAction"));
    auto clock = fastClock();
    if (outer == QLatin1String("parallelogramsAction")) {
        f.trigger(QStringLiteral("totalForceAction"));
        f.trigger(QStringLiteral("componentsAction"));
    }
    const QString outerStatus = outer == QLatin1String("parallelogramsAction") ? kNextMoveForces : kNextComponents;

    std::vector<NestedResult> results;
    {
        NestedCommands commands(f, *clock, nested, at, 60);
        f.trigger(outer);
        results = commands.results();
    }
    // A command posted at the outer command's last reading runs now, outside it.
    QCoreApplication::processEvents();

    QCOMPARE(int(results.size()), int(nested.size()));
    for (const NestedResult &result : results) {
        QVERIFY2(result.done, qPrintable(result.command));
        if (opensModal(result.command))
            QVERIFY2(!result.modal.isEmpty(), qPrintable(result.command));
    }
    // The first command ends last: any further one ran inside it or before it.
    const NestedResult &first = results.front();
    QCOMPARE(first.status, nestedStatus);
    if (first.command == QLatin1String("measuringLinesAction"))
        QCOMPARE(first.modal.isEmpty(), spacing == QLatin1String("30"));
    // The outer animation went on after the nested commands and ended as usual.
    QVERIFY2(clock->reads > results.front().readsAtEnd, "the animation stopped with the nested command");
    QCOMPARE(f.status(), outerStatus);
    QCOMPARE(f.scene().loadCount(), loadsAfter);
    if (QTest::currentTestFailed())
        return;

    constructionStillWorks(f);
}

void TestNested::endeInsideAnimation_data()
{
    QTest::addColumn<QString>("outer");
    QTest::newRow("Gesamtkraft") << QStringLiteral("totalForceAction");
    QTest::newRow("Kräfteparallelogramme") << QStringLiteral("parallelogramsAction");
    QTest::newRow("Bogen vorführen") << QStringLiteral("demonstrationAction");
}

// "Ende" ends the application's event loop, but only once the running handler has
// returned: the animation goes on to its end with the window still shown. The test
// runs the application's event loop itself, so "Ende" ends that loop and not the
// test; if "Ende" did nothing, the loop would run until the guard ends it with 2.
void TestNested::endeInsideAnimation()
{
    QFETCH(QString, outer);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    auto clock = fastClock();
    if (outer == QLatin1String("parallelogramsAction")) {
        f.trigger(QStringLiteral("totalForceAction"));
        f.trigger(QStringLiteral("componentsAction"));
    }

    std::vector<NestedResult> results;
    bool shownAfterQuit = false;
    bool checkedAfterQuit = false;
    bool outerReturned = false;
    int readsWhenOuterReturned = 0;
    QString statusWhenOuterReturned;
    int code = -1;
    {
        NestedCommands commands(f, *clock, {QStringLiteral("quitAction")}, 40, 0);
        auto postingProbe = clock->probe;
        clock->probe = [&] {
            postingProbe();
            if (!checkedAfterQuit && !commands.results().empty() && commands.results().front().done) {
                checkedAfterQuit = true;
                shownAfterQuit = f.mainWindow().isVisible();
            }
        };
        QTimer::singleShot(0, qApp, [&] {
            f.trigger(outer);
            outerReturned = true;
            readsWhenOuterReturned = clock->reads;
            statusWhenOuterReturned = f.status();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
        guard.start(60'000);
        code = QApplication::exec();
        guard.stop();
        results = commands.results();
    }

    QCOMPARE(code, 0);
    QVERIFY(outerReturned);
    QCOMPARE(int(results.size()), 1);
    QVERIFY(results.front().done);
    QVERIFY2(checkedAfterQuit && shownAfterQuit, "the window went away while the animation ran");
    QVERIFY2(readsWhenOuterReturned > results.front().readsAtEnd, "the animation stopped at Ende");
    QCOMPARE(statusWhenOuterReturned, outer == QLatin1String("parallelogramsAction") ? kNextMoveForces
                                      : outer == QLatin1String("demonstrationAction") ? scene::texts::archClosed(6)
                                                                                      : kNextComponents);
}

void TestNested::commandsInsideDemonstration_data()
{
    QTest::addColumn<QString>("nested");
    QTest::addColumn<bool>("moving"); // chosen while the figures move, else inside "Gesamtkraft"
    QTest::addColumn<bool>("closed"); // the demonstration goes on and closes the arch
    QTest::addColumn<int>("loadsAfter");

    for (const bool moving : {false, true}) {
        auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", name, moving ? "while the figures move" : "inside Gesamtkraft");
        };
        row("speed slow") << QStringLiteral("speedSlowAction") << moving << true << 7;
        row("feedback on") << QStringLiteral("feedbackAction") << moving << true << 7;
        row("force button") << QStringLiteral("forceButton3") << moving << true << 7;
        row("Info") << QStringLiteral("aboutAction") << moving << true << 7;
        row("Bogen vorführen") << QStringLiteral("demonstrationAction") << moving << true << 7;
        row("11 Kräfte") << QStringLiteral("loads11Action") << moving << false << 11;
        row("Zentralpunktabstand 100") << QStringLiteral("poleDistance100Action") << moving << false << 7;
        row("Ausgangszustand") << QStringLiteral("initialSceneAction") << moving << false << 7;
        row("Kräfte verschieben") << QStringLiteral("moveForcesAction") << moving << false << 7;
        row("Messlinien") << QStringLiteral("measuringLinesAction") << moving << false << 7;
        row("Teilkräfte") << QStringLiteral("componentsAction") << moving << false << 7;
    }
}

// A command chosen inside the demonstration runs to its end; one that changes the
// scene takes it over and the demonstration ends there, anything else lets it go on
// to the closed arch. Either way the next commands, and a new demonstration, work.
void TestNested::commandsInsideDemonstration()
{
    QFETCH(QString, nested);
    QFETCH(bool, moving);
    QFETCH(bool, closed);
    QFETCH(int, loadsAfter);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    auto clock = fastClock();
    scene::Scene &s = f.scene();
    bool posted = false;
    bool done = false;
    int readsAtEnd = 0;
    clock->probe = [&] {
        const bool moved = s.forceButtons()[1]->isVisible() && s.forceImages()[1]->geometry().topLeft() != QPoint(530, 13);
        if (posted || (moving ? !moved : clock->reads < 40))
            return;
        posted = true;
        QMetaObject::invokeMethod(qApp, [&] {
            if (opensModal(nested))
                fixture::closeNextModal();
            choose(f, nested);
            done = true;
            readsAtEnd = clock->reads;
        }, Qt::QueuedConnection);
    };
    f.trigger(QStringLiteral("demonstrationAction"));
    clock->probe = nullptr;
    QCoreApplication::processEvents();

    QVERIFY(done);
    QCOMPARE(s.loadCount(), loadsAfter);
    QCOMPARE(s.fittingPieces() == s.loadCount() - 1, closed);
    // A demonstration inside "Gesamtkraft" closes the arch; the outer "Gesamtkraft"
    // then ends as usual with its own status text.
    if (nested == QLatin1String("demonstrationAction") && !moving)
        QCOMPARE(f.status(), kNextComponents);
    else
        QCOMPARE(f.status() == scene::texts::archClosed(s.loadCount() - 1), closed);
    if (closed)
        QVERIFY2(clock->reads > readsAtEnd, "the demonstration stopped with the nested command");
    if (QTest::currentTestFailed())
        return;

    constructionStillWorks(f);
    if (QTest::currentTestFailed())
        return;
    f.trigger(QStringLiteral("demonstrationAction"));
    QCOMPARE(f.status(), scene::texts::archClosed(s.loadCount() - 1));
    QCOMPARE(s.fittingPieces(), s.loadCount() - 1);
}

QTEST_MAIN(TestNested)
#include "tst_nested.moc"
