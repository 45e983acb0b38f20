// "Rückgängig", "Wiederholen" and "Neu beginnen": every kind of step goes back to
// exactly what was there before it and forward again, the menu items say what they
// would take back, the history keeps at most 100 steps, and a random sequence of
// commands and drags undone step by step shows every earlier screen pixel for pixel.

#include "fastclock.h"
#include "programfixture.h"

#include "window/history.h"
#include "animation/clock.h"
#include "scene/scene.h"

#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QtMath>

#include <memory>
#include <vector>

namespace {

using fixture::ProgramFixture;

const QString kNextComponents = QStringLiteral("nächster Schritt:  Teilkräfte darstellen");

// What a learner can see or will meet later, as text: every picture in stacking
// order with its place, visibility and pixels (hidden ones too: they show again),
// the controls, the status, the settings with their check marks, and the scene's
// own state.
QString describe(ProgramFixture &f)
{
    QStringList lines;
    for (const drawing::Picture *p : f.stage().stackingOrder()) {
        const QRect g = p->geometry();
        lines << QStringLiteral("%1 %2,%3 %4x%5 %6 %7 surface %8")
                     .arg(p->objectName())
                     .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                     .arg(p->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                     .arg(p->isTransparent() ? QStringLiteral("transparent") : QStringLiteral("opaque"))
                     .arg(p->hasSurface() ? qHash(QByteArrayView(p->surface().constBits(), p->surface().sizeInBytes())) : 0);
    }
    scene::Scene &s = f.scene();
    for (int j = 1; j <= statics::kMaxLoads; ++j) {
        const QPushButton *b = s.forceButtons()[j];
        const QRect g = f.stage().widgetGeometry(b);
        // A hidden button is placed and labelled afresh before it shows.
        if (!b->isHidden())
            lines << QStringLiteral("%1 %2 %3,%4").arg(b->objectName(), b->text()).arg(g.x()).arg(g.y());
    }
    for (const char *name : {"spacingLabel", "spacingEdit", "redrawButton"})
        lines << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(f.control(QLatin1String(name))->isHidden() ? 0 : 1);
    lines << QStringLiteral("spacing text %1").arg(f.control<QLineEdit>(QStringLiteral("spacingEdit"))->text());
    lines << QStringLiteral("status %1").arg(f.status());
    const statics::LoadsAndPole setup = s.loadsAndPole();
    QStringList weights;
    for (int n = 1; n <= setup.count; ++n)
        weights << QString::number(setup.weights[n]);
    lines << QStringLiteral("loads %1 weights %2 pole %3/%4 speed %5 feedback %6")
                 .arg(setup.count).arg(weights.join(QLatin1Char(' '))).arg(setup.poleDistance).arg(setup.poleHeight)
                 .arg(static_cast<int>(s.speed())).arg(s.feedback());
    lines << QStringLiteral("line spacing %1 dragging %2 %3").arg(s.lineSpacing()).arg(s.draggingFigure()).arg(s.draggingLines());
    QStringList checked;
    for (const char *group : {"loadCountGroup", "poleDistanceGroup", "speedGroup"})
        for (const QAction *a : f.mainWindow().findChild<QActionGroup *>(QLatin1String(group))->actions())
            if (a->isChecked())
                checked << a->objectName();
    if (f.action(QStringLiteral("feedbackAction"))->isChecked())
        checked << QStringLiteral("feedbackAction");
    lines << QStringLiteral("checked %1").arg(checked.join(QLatin1Char(' ')));
    return lines.join(QLatin1Char('\n'));
}

struct Seen {
    QImage grab;
    QString state;
};

Seen see(ProgramFixture &f)
{
    return {f.grabStage(), describe(f)};
}

// The first line where two descriptions differ, both versions.
QString firstDifference(const QString &actual, const QString &expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    for (int k = 0; k < std::max(a.size(), e.size()); ++k)
        if (a.value(k) != e.value(k))
            return QStringLiteral("line %1: actual \"%2\", expected \"%3\"").arg(k).arg(a.value(k), e.value(k));
    return {};
}

// Both as text first: a differing line says more than a differing picture.
#define COMPARE_SEEN(actual, expected)                                                                                 \
    do {                                                                                                               \
        const Seen a_ = (actual);                                                                                      \
        const Seen &e_ = (expected);                                                                                   \
        QVERIFY2(a_.state == e_.state, qPrintable(firstDifference(a_.state, e_.state)));                              \
        QVERIFY2(a_.grab == e_.grab, "the stage's pixels differ");                                                   \
    } while (false)

// The widget pixel that shows drawing pixel `p` at the stage's magnification.
QPoint onScreen(ProgramFixture &f, QPoint p)
{
    const qreal m = f.stage().magnification();
    return QPoint(qCeil(p.x() * m), qCeil(p.y() * m));
}

// The middle of the load on force image i, where a press grabs the figure.
QPoint loadPoint(ProgramFixture &f, int i)
{
    const statics::ForceFigure &figure = f.scene().construction().figure(i);
    return f.scene().forceImages()[i]->geometry().topLeft()
        + QPoint(figure.loadTop.x(), (figure.loadTop.y() + figure.loadTip.y()) / 2);
}

void drag(ProgramFixture &f, QPoint from, const std::vector<QPoint> &path)
{
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, onScreen(f, from));
    for (const QPoint &p : path)
        QTest::mouseMove(&f.stage(), onScreen(f, p));
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, onScreen(f, path.empty() ? from : path.back()));
}

// Steps by name: a menu command, "forceButton<j>", "dragFigure<i>" (by its load,
// 150 pixels to the left and 120 down), "dragLines" (40 pixels down), "redraw",
// "spacing<text>" (typed into the spacing field), "loadsDialog" (accepted as it
// opens), "scales<kN>,<m>" (the loads dialog accepted with these scales),
// "keyLeft" and "keyShiftDown" (arrow keys on the front figure).
void perform(ProgramFixture &f, const QString &step)
{
    if (step.startsWith(QLatin1String("forceButton"))) {
        f.control<QPushButton>(step)->click();
    } else if (step.startsWith(QLatin1String("dragFigure"))) {
        const int i = step.mid(10).toInt();
        const QPoint at = loadPoint(f, i);
        drag(f, at, {at + QPoint(-50, 40), at + QPoint(-150, 120)});
    } else if (step == QLatin1String("dragLines")) {
        drag(f, {200, 150}, {{205, 170}, {210, 190}});
    } else if (step.startsWith(QLatin1String("spacing"))) {
        f.control<QLineEdit>(QStringLiteral("spacingEdit"))->setText(step.mid(7));
    } else if (step == QLatin1String("keyLeft")) {
        QTest::keyClick(&f.mainWindow(), Qt::Key_Left);
    } else if (step == QLatin1String("keyShiftDown")) {
        QTest::keyClick(&f.mainWindow(), Qt::Key_Down, Qt::ShiftModifier);
    } else if (step == QLatin1String("redraw")) {
        f.control<QPushButton>(QStringLiteral("redrawButton"))->click();
    } else if (step == QLatin1String("loadsDialog")) {
        fixture::closeNextModal();
        f.trigger(QStringLiteral("loadsAndPoleAction"));
    } else if (step.startsWith(QLatin1String("scales"))) {
        const QStringList scales = step.mid(6).split(QLatin1Char(','));
        fixture::onNextModal([scales](QWidget *modal) {
            modal->findChild<QSpinBox *>(QStringLiteral("kilonewtonsBox"))->setValue(scales.value(0).toInt());
            modal->findChild<QSpinBox *>(QStringLiteral("spanBox"))->setValue(scales.value(1).toInt());
            static_cast<QDialog *>(modal)->accept();
        });
        f.trigger(QStringLiteral("loadsAndPoleAction"));
    } else {
        f.trigger(step);
    }
}

// The preferences among the scene's settings: the scales and "Rückmeldung beim
// Verschieben".
QString preferencesOf(const scene::Scene &s)
{
    return QStringLiteral("%1 kN per load, span %2 m, feedback %3")
        .arg(s.scales().kilonewtonsPerLoad).arg(s.scales().spanMetres).arg(s.feedback());
}

// What the next start of the program takes from the preferences kept now.
QString preferencesAtNextStart()
{
    startup::Program next;
    return preferencesOf(next.mainWindow.scene());
}

const QStringList kConstruction = {QStringLiteral("initialSceneAction"), QStringLiteral("totalForceAction"),
                                   QStringLiteral("componentsAction"), QStringLiteral("parallelogramsAction")};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void menuItems();
    void stepUndoneAndRedone_data();
    void stepUndoneAndRedone();
    void labelsFollowTheLanguage();
    void disabledWhileAnimationRuns();
    void keepsAtMostHundredSteps();
    void newStepDropsRedo();
    void startOverThenUndo();
    void undoneAndRedonePreferencesAreKept_data();
    void undoneAndRedonePreferencesAreKept();
    void randomSequenceUndoesPixelExact_data();
    void randomSequenceUndoesPixelExact();

private:
    // Every wait and pause ends at once.
    FastClock m_clock;
    SleepGuard m_sleeps;
};

// In "Extras" after the first items, each group between separators; the shortcuts
// reach them from the keyboard.
void TestUndo::menuItems()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    const QList<QAction *> extras = f.control<QMenu>(QStringLiteral("extrasMenu"))->actions();
    QStringList names;
    for (const QAction *a : extras)
        names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    const QString order = names.join(QLatin1Char(' '));
    QVERIFY2(order.startsWith(QLatin1String("demonstrationAction feedbackAction ")), qPrintable(order));
    QVERIFY2(order.contains(QLatin1String(" | undoAction redoAction startOverAction | loadsAndPoleAction ")), qPrintable(order));

    QCOMPARE(f.action(QStringLiteral("undoAction"))->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    QCOMPARE(f.action(QStringLiteral("redoAction"))->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QCOMPARE(f.action(QStringLiteral("startOverAction"))->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+N"))});

    // Nothing to take back yet.
    QVERIFY(!f.action(QStringLiteral("undoAction"))->isEnabled());
    QVERIFY(!f.action(QStringLiteral("redoAction"))->isEnabled());
    QCOMPARE(f.action(QStringLiteral("undoAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Rückgängig"));
    QCOMPARE(f.action(QStringLiteral("redoAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Wiederholen"));

    const Seen empty = see(f);
    f.trigger(QStringLiteral("initialSceneAction"));
    const Seen drawn = see(f);
    // The keys go to the main window once the about box has handed it back.
    f.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow()));
    QTest::keyClick(&f.mainWindow(), Qt::Key_Z, Qt::ControlModifier);
    COMPARE_SEEN(see(f), empty);
    QTest::keyClick(&f.mainWindow(), Qt::Key_Y, Qt::ControlModifier);
    COMPARE_SEEN(see(f), drawn);
    QTest::keyClick(&f.mainWindow(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&f.mainWindow(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    COMPARE_SEEN(see(f), drawn);
    QTest::keyClick(&f.mainWindow(), Qt::Key_N, Qt::ControlModifier);
    COMPARE_SEEN(see(f), empty);
}

void TestUndo::stepUndoneAndRedone_data()
{
    QTest::addColumn<QStringList>("before"); // steps that lead to the state the step starts from
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("label");      // after "Rückgängig: " and "Wiederholen: "
    QTest::addColumn<bool>("drawingChanges"); // false: only settings or state change

    const QStringList none;
    const QStringList built = kConstruction;
    const QStringList moving = built + QStringList{QStringLiteral("moveForcesAction"), QStringLiteral("forceButton1")};
    const QStringList lines = QStringList{QStringLiteral("initialSceneAction"), QStringLiteral("measuringLinesAction")};
    QTest::newRow("Ausgangszustand") << none << "initialSceneAction" << "Ausgangszustand" << true;
    QTest::newRow("Gesamtkraft") << built.mid(0, 1) << "totalForceAction" << "Gesamtkraft" << true;
    QTest::newRow("Teilkräfte") << built.mid(0, 2) << "componentsAction" << "Teilkräfte" << true;
    QTest::newRow("Kräfteparallelogramme") << built.mid(0, 3) << "parallelogramsAction" << "Kräfteparallelogramme" << true;
    QTest::newRow("Kräfte verschieben") << built << "moveForcesAction" << "Kräfte verschieben" << true;
    QTest::newRow("Messlinien") << built << "measuringLinesAction" << "Messlinien" << true;
    QTest::newRow("drag of a figure") << moving << "dragFigure1" << "Kraft F7 verschieben" << true;
    QTest::newRow("drag of a figure, feedback on")
        << QStringList{QStringLiteral("feedbackAction")} + moving << "dragFigure1" << "Kraft F7 verschieben" << true;
    QTest::newRow("arrow key on the front figure") << moving << "keyLeft" << "Kraft F7 verschieben" << true;
    QTest::newRow("Shift+arrow key on the front figure, feedback on")
        << QStringList{QStringLiteral("feedbackAction")} + moving + QStringList{QStringLiteral("dragFigure1")} << "keyShiftDown"
        << "Kraft F7 verschieben" << true;
    QTest::newRow("drag of the measuring lines") << lines << "dragLines" << "Messlinien verschieben" << true;
    QTest::newRow("neu zeichnen") << lines + QStringList{QStringLiteral("dragLines"), QStringLiteral("spacing12")} << "redraw" << "neu zeichnen" << true;
    QTest::newRow("9 Kräfte") << built << "loads9Action" << "9 Kräfte" << true;
    QTest::newRow("Zentralpunktabstand") << built << "poleDistance100Action" << "\"Zentralpunktabstand\"  100 Pixel" << true;
    QTest::newRow("speed") << built << "speedSlowAction" << "Verschiebe-Geschwindigkeit  -  langsam" << false;
    QTest::newRow("Rückmeldung beim Verschieben") << built << "feedbackAction" << "Rückmeldung beim Verschieben" << false;
    QTest::newRow("Lasten und Pol") << built << "loadsDialog" << "Lasten und Pol" << true;
    QTest::newRow("Bogen vorführen") << QStringList{QStringLiteral("initialSceneAction")} << "demonstrationAction"
                                     << "Bogen vorführen" << true;
    QTest::newRow("Neu beginnen") << moving + QStringList{QStringLiteral("dragFigure1"), QStringLiteral("measuringLinesAction"), QStringLiteral("dragLines")}
                                  << "startOverAction" << "Neu beginnen" << true;
}

// The step taken, undone and redone twice over: each time exactly what was there.
void TestUndo::stepUndoneAndRedone()
{
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(QString, label);
    QFETCH(bool, drawingChanges);

    ProgramFixture f;
    QVERIFY(f.startUp());
    for (const QString &s : before)
        perform(f, s);
    const int kept = f.mainWindow().history().undoCount();
    const Seen start = see(f);
    perform(f, step);
    const Seen end = see(f);
    QCOMPARE(f.mainWindow().history().undoCount(), kept + 1);
    QVERIFY(end.state != start.state);
    QCOMPARE(end.grab != start.grab, drawingChanges);

    QAction *undo = f.action(QStringLiteral("undoAction"));
    QAction *redo = f.action(QStringLiteral("redoAction"));
    QCOMPARE(undo->text().remove(QLatin1Char('&')), QStringLiteral("Rückgängig: ") + label);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    for (int round = 0; round < 2; ++round) {
        undo->trigger();
        COMPARE_SEEN(see(f), start);
        QVERIFY(redo->isEnabled());
        QCOMPARE(redo->text().remove(QLatin1Char('&')), QStringLiteral("Wiederholen: ") + label);
        redo->trigger();
        COMPARE_SEEN(see(f), end);
        QVERIFY(!redo->isEnabled());
        QCOMPARE(redo->text().remove(QLatin1Char('&')), QStringLiteral("Wiederholen"));
    }

    // The step goes on from where it was: the construction still works after an undo.
    undo->trigger();
    if (step == QLatin1String("totalForceAction")) {
        perform(f, step);
        COMPARE_SEEN(see(f), end);
    }
}

void TestUndo::labelsFollowTheLanguage()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    perform(f, QStringLiteral("initialSceneAction"));
    perform(f, QStringLiteral("measuringLinesAction"));
    perform(f, QStringLiteral("dragLines"));
    perform(f, QStringLiteral("parallelogramsAction"));
    f.trigger(QStringLiteral("undoAction"));
    window::applyLanguage(window::Language::English);
    QCoreApplication::processEvents();
    QCOMPARE(f.action(QStringLiteral("undoAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Undo: Move measuring lines"));
    QCOMPARE(f.action(QStringLiteral("redoAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Redo: Force parallelograms"));
    QCOMPARE(f.action(QStringLiteral("startOverAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Start over"));
    f.trigger(QStringLiteral("undoAction"));
    f.trigger(QStringLiteral("undoAction"));
    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(f.action(QStringLiteral("undoAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Undo"));
    QCOMPARE(f.action(QStringLiteral("redoAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Redo: Initial state"));
    // The status put back is shown in the language in effect.
    f.trigger(QStringLiteral("redoAction"));
    QCOMPARE(f.status(), QCoreApplication::translate("scene::texts", "nächster Schritt:  Gesamtkraft darstellen"));
    QVERIFY(f.status() != QStringLiteral("nächster Schritt:  Gesamtkraft darstellen"));
    window::applyLanguage(window::Language::German);
    QCoreApplication::processEvents();
    QCOMPARE(f.action(QStringLiteral("undoAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Rückgängig: Ausgangszustand"));
}

// Chosen from inside an animation (through the event processing of its wait), the
// items are disabled and do nothing; a command chosen there is part of the
// animation's step.
void TestUndo::disabledWhileAnimationRuns()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    perform(f, QStringLiteral("initialSceneAction"));
    perform(f, QStringLiteral("measuringLinesAction"));
    perform(f, QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("undoAction")); // something to redo as well
    const Seen start = see(f);
    const QString startStatus = f.status();
    QCOMPARE(f.mainWindow().history().undoCount(), 2);

    QAction *undo = f.action(QStringLiteral("undoAction"));
    QAction *redo = f.action(QStringLiteral("redoAction"));
    bool nestedRan = false;
    bool enabledInside = true;
    QString statusInside;
    int posted = 0;
    ScriptedClock clock(10'000'000);
    clock->probe = [&] {
        if (clock->reads != 40 || posted++)
            return;
        QMetaObject::invokeMethod(qApp, [&] {
            enabledInside = undo->isEnabled() || redo->isEnabled();
            QTest::keyClick(&f.mainWindow(), Qt::Key_Z, Qt::ControlModifier);
            undo->trigger();
            redo->trigger();
            f.mainWindow().history().undo();
            statusInside = f.status();
            f.trigger(QStringLiteral("componentsAction")); // nested: not a step of its own
            nestedRan = true;
        }, Qt::QueuedConnection);
    };
    f.trigger(QStringLiteral("totalForceAction"));
    animation::Clock::setSource({});
    QVERIFY(nestedRan);
    QVERIFY(!enabledInside);
    // Undo did nothing inside: the arrows were still on their way, no status yet.
    QCOMPARE(statusInside, startStatus);
    QCOMPARE(f.status(), kNextComponents);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QCOMPARE(f.mainWindow().history().undoCount(), 3);
    QCOMPARE(undo->text().remove(QLatin1Char('&')), QStringLiteral("Rückgängig: Gesamtkraft"));
    undo->trigger();
    COMPARE_SEEN(see(f), start);
}

void TestUndo::keepsAtMostHundredSteps()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    const char *const speeds[] = {"speedSlowAction", "speedMediumAction", "speedFastAction"};
    // Step k (from 0) chooses speeds[k % 3] after drawing the initial scene, 105 steps.
    f.trigger(QStringLiteral("initialSceneAction"));
    for (int k = 0; k < 104; ++k)
        f.trigger(QLatin1String(speeds[k % 3]));
    const window::History &history = f.mainWindow().history();
    QCOMPARE(history.undoCount(), 100);
    for (int k = 0; k < 100; ++k)
        f.trigger(QStringLiteral("undoAction"));
    QVERIFY(!f.action(QStringLiteral("undoAction"))->isEnabled());
    QCOMPARE(history.redoCount(), 100);
    // Back before step 5: after speeds[3], the slow one, with the drawing kept.
    QCOMPARE(f.scene().speed(), scene::Speed::Slow);
    QCOMPARE(f.scene().speedStep(), 3); // the moves follow the speed brought back
    QCOMPARE(f.scene().stepPauseUs(), 5000 / 3);
    QVERIFY(f.action(QStringLiteral("speedSlowAction"))->isChecked());
    QVERIFY(f.picture(QStringLiteral("bridgePhoto")).isVisible());
    for (int k = 0; k < 100; ++k)
        f.trigger(QStringLiteral("redoAction"));
    QCOMPARE(f.scene().speed(), scene::Speed::Medium); // speeds[103 % 3]
    QCOMPARE(history.undoCount(), 100);
    QVERIFY(!f.action(QStringLiteral("redoAction"))->isEnabled());
}

void TestUndo::newStepDropsRedo()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    perform(f, QStringLiteral("initialSceneAction"));
    perform(f, QStringLiteral("totalForceAction"));
    perform(f, QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("undoAction"));
    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(f.mainWindow().history().redoCount(), 2);
    const Seen start = see(f);
    perform(f, QStringLiteral("measuringLinesAction"));
    QCOMPARE(f.mainWindow().history().redoCount(), 0);
    QVERIFY(!f.action(QStringLiteral("redoAction"))->isEnabled());
    QCOMPARE(f.action(QStringLiteral("redoAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Wiederholen"));
    f.trigger(QStringLiteral("redoAction"));
    QCOMPARE(f.status(), QStringLiteral("Messlinien können mit der linken Maustaste vertikal verschoben werden"));
    f.trigger(QStringLiteral("undoAction"));
    COMPARE_SEEN(see(f), start);
    // A drag that never moved is no step and drops nothing.
    f.trigger(QStringLiteral("redoAction"));
    f.trigger(QStringLiteral("undoAction"));
    drag(f, {200, 150}, {});
    QCOMPARE(f.mainWindow().history().redoCount(), 1);
}

// "Neu beginnen" leaves the drawing as the start-up routine did, with the settings
// chosen since; "Ausgangszustand" then draws what it draws on a fresh program with
// those settings; and both can be undone.
void TestUndo::startOverThenUndo()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    const Seen atStart = see(f);
    perform(f, QStringLiteral("loads9Action"));
    perform(f, QStringLiteral("poleDistance100Action"));
    perform(f, QStringLiteral("speedSlowAction"));
    perform(f, QStringLiteral("feedbackAction"));
    const Seen chosen = see(f);
    perform(f, QStringLiteral("initialSceneAction"));
    const Seen initial = see(f);
    for (const QString &s : kConstruction.mid(1))
        perform(f, s);
    perform(f, QStringLiteral("measuringLinesAction"));
    perform(f, QStringLiteral("dragLines"));
    perform(f, QStringLiteral("moveForcesAction"));
    perform(f, QStringLiteral("forceButton2"));
    perform(f, QStringLiteral("dragFigure2"));
    const Seen worked = see(f);

    f.trigger(QStringLiteral("startOverAction"));
    COMPARE_SEEN(see(f), chosen);
    QCOMPARE(f.grabStage(), atStart.grab);
    const drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));
    QCOMPARE(overlay.geometry(), QRect(16, 60, 481, 245));
    QVERIFY(!overlay.hasSurface());
    QCOMPARE(f.action(QStringLiteral("undoAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Rückgängig: Neu beginnen"));

    perform(f, QStringLiteral("initialSceneAction"));
    COMPARE_SEEN(see(f), initial);
    f.trigger(QStringLiteral("undoAction"));
    COMPARE_SEEN(see(f), chosen);
    f.trigger(QStringLiteral("undoAction"));
    COMPARE_SEEN(see(f), worked);
    f.trigger(QStringLiteral("redoAction"));
    COMPARE_SEEN(see(f), chosen);
}

void TestUndo::undoneAndRedonePreferencesAreKept_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("Lasten und Pol: scales") << QStringList{QStringLiteral("scales160,50")};
    QTest::newRow("Lasten und Pol: scales, twice") << QStringList{QStringLiteral("scales160,50"), QStringLiteral("scales250,120")};
    QTest::newRow("Rückmeldung beim Verschieben") << QStringList{QStringLiteral("feedbackAction")};
}

// A preference that an undo or redo puts back is the one the next start finds:
// the scene and the kept preferences never differ.
void TestUndo::undoneAndRedonePreferencesAreKept()
{
    QFETCH(QStringList, steps);

    ProgramFixture f;
    QVERIFY(f.startUp());
    perform(f, QStringLiteral("initialSceneAction"));
    QStringList chosen{preferencesOf(f.scene())};
    QCOMPARE(preferencesAtNextStart(), chosen.back());
    for (const QString &step : steps) {
        perform(f, step);
        QVERIFY2(preferencesOf(f.scene()) != chosen.back(), qPrintable(step));
        chosen << preferencesOf(f.scene());
        QCOMPARE(preferencesAtNextStart(), chosen.back());
    }

    for (int round = 0; round < 2; ++round) {
        for (qsizetype k = chosen.size() - 2; k >= 0; --k) {
            f.trigger(QStringLiteral("undoAction"));
            QCOMPARE(preferencesOf(f.scene()), chosen[k]);
            QCOMPARE(preferencesAtNextStart(), chosen[k]);
        }
        for (qsizetype k = 1; k < chosen.size(); ++k) {
            f.trigger(QStringLiteral("redoAction"));
            QCOMPARE(preferencesOf(f.scene()), chosen[k]);
            QCOMPARE(preferencesAtNextStart(), chosen[k]);
        }
    }
}

void TestUndo::randomSequenceUndoesPixelExact_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<qreal>("magnification");
    for (const quint32 seed : {11u, 2024u, 77777u})
        for (const qreal m : {1.0, 1.5}) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1 at %2 %").arg(seed).arg(qRound(m * 100)))) << seed << m;
        }
}

// Random commands, force buttons, spacings and drags; the screen is grabbed before
// each. Every undo shows the screen before the step it takes back, the last one the
// screen at the start; every redo the screen before the next step, the last one the
// screen at the end.
void TestUndo::randomSequenceUndoesPixelExact()
{
    QFETCH(quint32, seed);
    QFETCH(qreal, magnification);
    ProgramFixture f;
    QVERIFY(f.startUp());
    f.stage().setMagnification(magnification);
    QRandomGenerator random(seed);
    const QStringList commands = kConstruction + QStringList{
        QStringLiteral("moveForcesAction"), QStringLiteral("measuringLinesAction"), QStringLiteral("demonstrationAction"),
        QStringLiteral("feedbackAction"), QStringLiteral("loads7Action"), QStringLiteral("loads9Action"),
        QStringLiteral("loads11Action"), QStringLiteral("poleDistance60Action"), QStringLiteral("poleDistance80Action"),
        QStringLiteral("poleDistance100Action"), QStringLiteral("speedFastAction"), QStringLiteral("startOverAction"),
    };
    const window::History &history = f.mainWindow().history();
    std::vector<Seen> beforeSteps; // before each step that was kept
    QStringList done;
    for (int k = 0; k < 60; ++k) {
        // Taken again after what comes before the step itself (a force button, a
        // text typed), which is no step of its own.
        Seen before = see(f);
        const int kept = history.undoCount();
        const int kind = random.bounded(10);
        scene::Scene &s = f.scene();
        if (kind < 5) {
            const QString c = commands[random.bounded(commands.size())];
            // A construction step at its turn more often than not, so figures get drawn.
            f.trigger(c);
            done << c;
        } else if (kind < 8) {
            // A figure to the front and dragged by its load somewhere on the drawing.
            const int i = 1 + random.bounded(s.loadCount());
            if (!s.forceButtons()[i]->isHidden()) {
                s.forceButtons()[i]->click();
                before = see(f);
            }
            const QPoint to(random.bounded(20, 700), random.bounded(20, 500));
            const QPoint from = loadPoint(f, i);
            drag(f, from, {(from + to) / 2, to});
            done << QStringLiteral("drag %1 to %2,%3").arg(i).arg(to.x()).arg(to.y());
        } else if (kind < 9) {
            const QPoint from(random.bounded(20, 480), random.bounded(70, 290));
            const QPoint to = from + QPoint(0, random.bounded(-60, 60));
            drag(f, from, {to});
            done << QStringLiteral("drag lines %1 by %2").arg(from.y()).arg(to.y() - from.y());
        } else {
            const QString spacing = QString::number(random.bounded(4, 50));
            f.control<QLineEdit>(QStringLiteral("spacingEdit"))->setText(spacing);
            before = see(f);
            if (!f.control(QStringLiteral("redrawButton"))->isHidden())
                f.control<QPushButton>(QStringLiteral("redrawButton"))->click();
            done << QStringLiteral("spacing %1").arg(spacing);
        }
        if (history.undoCount() > kept)
            beforeSteps.push_back(before);
    }
    const Seen end = see(f);
    QVERIFY2(beforeSteps.size() >= 20, qPrintable(done.join(QStringLiteral(", "))));
    QCOMPARE(std::size_t(history.undoCount()), beforeSteps.size());

    for (auto it = beforeSteps.rbegin(); it != beforeSteps.rend(); ++it) {
        f.trigger(QStringLiteral("undoAction"));
        COMPARE_SEEN(see(f), *it);
    }
    QVERIFY(!f.action(QStringLiteral("undoAction"))->isEnabled());
    for (std::size_t k = 1; k <= beforeSteps.size(); ++k) {
        f.trigger(QStringLiteral("redoAction"));
        COMPARE_SEEN(see(f), k < beforeSteps.size() ? beforeSteps[k] : end);
    }
    QVERIFY(!f.action(QStringLiteral("redoAction"))->isEnabled());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
