// Feedback while moving the forces: the snap of a dropped figure or of one moved
// with the arrow keys, the ticks on fitting pieces with their status texts, and
// the preference that switches it all on. Off, a dropped figure stays where it was let go. The fit test itself is a part of the
// construction's geometry (tst_construction).
//
// Loads count from the left on the bridge (F1 at x 64); force image N + 1 - n
// carries load n. Places are force images' top-left corners in client pixels.

#include "fastclock.h"
#include "homeplace.h"
#include "programfixture.h"

#include "animation/clock.h"
#include "scene/scene.h"

#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include <cmath>

namespace {

constexpr QRgb kTick = qRgb(0, 128, 0);

using homeplace::placeOnArch;
using homeplace::loadSpacing;
using homeplace::polygonRise;

// Every figure drawn and the force buttons shown: the step "Kräfte verschieben".
void construct(fixture::ProgramFixture &f, int loads, int pole)
{
    f.trigger(QStringLiteral("loads%1Action").arg(loads));
    f.trigger(QStringLiteral("poleDistance%1Action").arg(pole));
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("parallelogramsAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
}

// Load n's force button, then a left drag of its figure by the middle of its load
// that ends with the image at `place`.
void dragTo(fixture::ProgramFixture &f, int n, QPoint place)
{
    scene::Scene &s = f.scene();
    const int i = s.loadCount() + 1 - n;
    QTest::mouseClick(s.forceButtons()[i], Qt::LeftButton);
    const statics::ForceFigure &figure = s.construction().figures()[i];
    const QPoint grip(figure.loadTop.x(), (figure.loadTop.y() + figure.loadTip.y()) / 2);
    const QPoint from = s.forceImages()[i]->geometry().topLeft() + grip;
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&f.stage(), (from + place + grip) / 2);
    QTest::mouseMove(&f.stage(), place + grip);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, place + grip);
}

// Client heights of the suspension points of an arch whose pieces all fit exactly.
std::vector<int> archHangs(int loads, int pole, int first)
{
    std::vector<int> hang(loads + 1);
    hang[1] = first;
    for (int n = 1; n < loads; ++n)
        hang[n + 1] = hang[n] + polygonRise(loads, pole, n);
    return hang;
}

int countColour(const QImage &shot, QRgb colour, const QRect &area)
{
    int count = 0;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), shot.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), shot.width() - 1); ++x)
            count += (shot.pixel(x, y) | 0xff000000u) == colour;
    return count;
}

void setFeedback(fixture::ProgramFixture &f, bool on)
{
    QAction *action = f.action(QStringLiteral("feedbackAction"));
    if (action->isChecked() != on)
        action->trigger();
}

} // namespace

class TestArchFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void snap_data();
    void snap();
    void arrowKeysSnapLikeADrop_data();
    void arrowKeysSnapLikeADrop();
    void closedArchIsTickedAndTold_data();
    void closedArchIsTickedAndTold();
    void ticksGoWhenTheSceneChanges();
    void feedbackOffChangesNothing();
    void feedbackIsRemembered();
    void extrasMenuHoldsTheItems();
    void statusGoesWithTheArch_data();
    void statusGoesWithTheArch();

private:
    // Every wait and pause of every test ends at once.
    FastClock m_clock;
    SleepGuard m_sleeps;
};

void TestArchFit::snap_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("pole");
    QTest::addColumn<int>("n");           // the load dropped
    QTest::addColumn<int>("neighbour");   // placed before, fitting; 0: none
    QTest::addColumn<QPoint>("off");      // the drop's offset from the fitting place
    QTest::addColumn<QPoint>("landsOff"); // where it lands, from the fitting place
    QTest::addColumn<int>("fitting");     // pieces that fit afterwards

    const QPoint stays(1000, 1000); // lands where it was dropped
    for (int loads : {7, 11})
        for (int pole : {60, 100}) {
            auto row = [&](const char *what, int n, int neighbour) -> QTestData & {
                return QTest::addRow("%d loads, pole %d, F%d %s", loads, pole, n, what) << loads << pole << n << neighbour;
            };
            row("3 px off each way, neighbour on the left", 3, 2) << QPoint(3, -3) << QPoint() << 1;
            row("3 px off each way, neighbour on the right", 3, 4) << QPoint(-3, 3) << QPoint() << 1;
            row("4 px off each way", 4, 3) << QPoint(4, 4) << QPoint() << 1;
            row("3 px off, the nearest figure two loads left", 4, 2) << QPoint(-3, 3) << QPoint() << 0;
            row("5 px off sideways", 3, 2) << QPoint(5, 0) << stays << 0;
            row("5 px too high: onto its line only", 3, 2) << QPoint(3, -5) << QPoint(0, -5) << 0;
            row("no neighbour: onto its line only", 2, 0) << QPoint(-3, 40) << QPoint(0, 40) << 0;
            row("no neighbour, 5 px off", 2, 0) << QPoint(-5, 0) << stays << 0;
        }
}

void TestArchFit::snap()
{
    QFETCH(int, loads);
    QFETCH(int, pole);
    QFETCH(int, n);
    QFETCH(int, neighbour);
    QFETCH(QPoint, off);
    QFETCH(QPoint, landsOff);
    QFETCH(int, fitting);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    setFeedback(f, true);
    construct(f, loads, pole);
    const std::vector<int> hang = archHangs(loads, pole, 250);
    if (neighbour > 0) {
        dragTo(f, neighbour, placeOnArch(loads, pole, neighbour, hang[neighbour]));
        QCOMPARE(f.scene().figurePlace(neighbour), placeOnArch(loads, pole, neighbour, hang[neighbour]));
    }
    const QPoint fitting0 = placeOnArch(loads, pole, n, hang[n]);
    dragTo(f, n, fitting0 + off);
    const QPoint landed = f.scene().figurePlace(n);
    QCOMPARE(landed, landsOff == QPoint(1000, 1000) ? fitting0 + off : fitting0 + landsOff);
    QCOMPARE(f.scene().fittingPieces(), fitting);
    QCOMPARE(f.status(), QStringLiteral("%1 von %2 Bogenstücken passen.").arg(fitting).arg(loads - 1));
}

void TestArchFit::arrowKeysSnapLikeADrop_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("pole");
    QTest::addColumn<bool>("feedback");
    for (int loads : {7, 11})
        for (int pole : {60, 100})
            for (bool feedback : {true, false})
                QTest::addRow("%d loads, pole %d, feedback %s", loads, pole, feedback ? "on" : "off") << loads << pole << feedback;
}

// Load 3 beside its neighbour load 2, which fits, moved with the arrow keys from 6 px
// right of its fitting place: each key move that comes within reach of a fitting
// place lands there as a drop would, with the ticks and status of a drop; a key
// move away from it is not snapped back, so single pixels leave it. Off, every key
// move lands where it went and the status stays.
void TestArchFit::arrowKeysSnapLikeADrop()
{
    QFETCH(int, loads);
    QFETCH(int, pole);
    QFETCH(bool, feedback);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    setFeedback(f, feedback);
    construct(f, loads, pole);
    const std::vector<int> hang = archHangs(loads, pole, 250);
    dragTo(f, 2, placeOnArch(loads, pole, 2, hang[2]));
    const QPoint fits = placeOnArch(loads, pole, 3, hang[3]);
    dragTo(f, 3, fits + QPoint(6, 0));
    scene::Scene &s = f.scene();
    QCOMPARE(s.frontFigure(), loads + 1 - 3);
    QWidget *button = s.forceButtons()[loads + 1 - 3];
    const QString unchanged = QStringLiteral("Kraft F3 kann verschoben werden");

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint moved; // from the fitting place, before any snap, with the feedback on
        bool snaps;
    } moves[] = {
        {Qt::Key_Left, {}, {5, 0}, false},      // out of reach
        {Qt::Key_Left, {}, {4, 0}, true},       // in reach: onto the arch
        {Qt::Key_Left, {}, {-1, 0}, false},     // away from it
        {Qt::Key_Left, {}, {-2, 0}, false},     // away, though in reach
        {Qt::Key_Right, {}, {-1, 0}, true},     // towards it
        {Qt::Key_Up, {}, {0, -1}, false},
        {Qt::Key_Up, Qt::ShiftModifier, {0, -11}, false},
        {Qt::Key_Down, Qt::ShiftModifier, {0, -1}, true},
        {Qt::Key_Down, {}, {0, 1}, false},
        {Qt::Key_Right, Qt::ShiftModifier, {10, 1}, false},
        {Qt::Key_Left, Qt::ShiftModifier, {0, 1}, true},
    };
    QPoint before = s.figurePlace(3);
    for (const auto &move : moves) {
        const int step = move.modifiers.testFlag(Qt::ShiftModifier) ? 10 : 1;
        const QPoint offset = move.key == Qt::Key_Left ? QPoint(-step, 0)
            : move.key == Qt::Key_Right                ? QPoint(step, 0)
            : move.key == Qt::Key_Up                   ? QPoint(0, -step)
                                                       : QPoint(0, step);
        // With the feedback on, the figure went from where the previous row left it.
        const QPoint moved = feedback ? fits + move.moved : before + offset;
        const QString where = QStringLiteral("key to %1, %2").arg(move.moved.x()).arg(move.moved.y());
        if (feedback && move.snaps) {
            // A drop there lands on the fitting place too.
            statics::FigurePlaces places{};
            for (int n = 1; n <= loads; ++n)
                places[n] = s.figurePlace(n);
            QVERIFY2(s.construction().snapPlace(3, moved, places) == fits, qPrintable(where));
        }
        QTest::keyClick(button, move.key, move.modifiers);
        const QPoint at = s.figurePlace(3) - fits;
        QVERIFY2(s.figurePlace(3) == (feedback && move.snaps ? fits : moved),
                 qPrintable(where + QStringLiteral(": at %1, %2").arg(at.x()).arg(at.y())));
        const QString status = feedback ? QStringLiteral("%1 von %2 Bogenstücken passen.").arg(s.fittingPieces()).arg(loads - 1) : unchanged;
        QVERIFY2(f.status() == status, qPrintable(where + QStringLiteral(": ") + f.status()));
        if (feedback && move.snaps) {
            QCOMPARE(s.fittingPieces(), 1);
            QVERIFY2(countColour(f.grabStage(), kTick, QRect(0, 0, 792, 537)) > 0, qPrintable(where));
        }
        before = s.figurePlace(3);
    }
    if (!feedback)
        QVERIFY(!f.picture(QStringLiteral("archMarks")).isVisible());
}

void TestArchFit::closedArchIsTickedAndTold_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("pole");
    for (int loads : {7, 9, 11})
        for (int pole : {60, 80, 100})
            QTest::addRow("%d loads, pole %d", loads, pole) << loads << pole;
}

// A learner who drops every figure within 4 px of its place, in any order, ends with
// the arch closed, is told so after every drop, and sees a tick above every fitting
// piece. The first figure keeps its height (3 px higher than aimed here), every later
// one, dropped within 4 px of the arch that the placed ones give, snaps onto it. The ticks lie on a picture of their
// own: the figures' drawings stay as they were.
void TestArchFit::closedArchIsTickedAndTold()
{
    QFETCH(int, loads);
    QFETCH(int, pole);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    setFeedback(f, true);
    construct(f, loads, pole);
    scene::Scene &s = f.scene();
    std::vector<QImage> drawings;
    for (int i = 1; i <= loads; ++i)
        drawings.push_back(s.forceImages()[i]->surface().copy());

    const QPoint roughly[] = {{2, -3}, {-4, 4}, {1, 3}, {-3, -1}, {4, 2}, {0, -4}};
    const std::vector<int> aim = archHangs(loads, pole, 270);
    const std::vector<int> hang = archHangs(loads, pole, 270 + roughly[0].y());
    int placed = 0;
    for (int n : {5, 1, 3, 4, 2, 6, 7, 8, 9, 10, 11}) {
        if (n > loads)
            continue;
        // The first sets the arch's height; the learner aims the others at that arch.
        dragTo(f, n, placeOnArch(loads, pole, n, placed == 0 ? aim[n] : hang[n]) + roughly[placed % 6]);
        ++placed;
        const int fitting = s.fittingPieces();
        QCOMPARE(f.status(), fitting == loads - 1
                                 ? QStringLiteral("Der Bogen ist geschlossen: alle %1 Bogenstücke passen.").arg(loads - 1)
                                 : QStringLiteral("%1 von %2 Bogenstücken passen.").arg(fitting).arg(loads - 1));
    }
    QCOMPARE(s.fittingPieces(), loads - 1);
    for (int n = 1; n <= loads; ++n)
        QCOMPARE(s.figurePlace(n), placeOnArch(loads, pole, n, hang[n]));

    const QImage shot = f.grabStage();
    for (int n = 1; n < loads; ++n) {
        // Above the middle of the piece: dark on a pale rim, a shape a grey print keeps.
        const QPoint middle(64 + (n - 1) * loadSpacing(loads) + loadSpacing(loads) / 2, (hang[n] + hang[n + 1]) / 2);
        const QRect above(middle.x() - 7, middle.y() - 22, 16, 12);
        QVERIFY2(countColour(shot, kTick, above) >= 20, qPrintable(QStringLiteral("piece %1").arg(n)));
        QVERIFY2(qGray(shot.pixel(middle.x() - 1, middle.y() - 12)) < 100, qPrintable(QStringLiteral("piece %1").arg(n)));
        QVERIFY2(qGray(shot.pixel(middle.x() - 1, middle.y() - 10)) > 200, qPrintable(QStringLiteral("piece %1").arg(n)));
    }
    for (int i = 1; i <= loads; ++i)
        QCOMPARE(s.forceImages()[i]->surface(), drawings[std::size_t(i - 1)]);

    // The ticks lie above the figures, yet a press on a load still grabs its figure.
    QCOMPARE(f.stage().stackingOrder().back(), &f.picture(QStringLiteral("archMarks")));
    const statics::ForceFigure &figure = s.construction().figures()[1];
    const QPoint onLoad = s.forceImages()[1]->geometry().topLeft() + QPoint(figure.loadTop.x(), figure.loadTop.y() + 10);
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, onLoad);
    QVERIFY(s.draggingFigure());
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, onLoad);
}

// The ticks go with every change of the scene: a drag's start, a construction
// command, a new setting; and with the feedback switched off.
void TestArchFit::ticksGoWhenTheSceneChanges()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    setFeedback(f, true);
    const QRect everywhere(0, 0, 792, 537);
    const std::vector<int> hang = archHangs(7, 60, 270);
    auto placeTwo = [&] {
        construct(f, 7, 60);
        dragTo(f, 3, placeOnArch(7, 60, 3, hang[3]));
        dragTo(f, 4, placeOnArch(7, 60, 4, hang[4]));
        QCOMPARE(f.status(), QStringLiteral("1 von 6 Bogenstücken passen."));
        QVERIFY(countColour(f.grabStage(), kTick, everywhere) > 0);
    };

    placeTwo();
    scene::Scene &s = f.scene();
    const int i = 7 + 1 - 4;
    const statics::ForceFigure &figure = s.construction().figures()[i];
    const QPoint onLoad = s.forceImages()[i]->geometry().topLeft() + QPoint(figure.loadTop.x(), figure.loadTop.y() + 10);
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, onLoad);
    QCOMPARE(countColour(f.grabStage(), kTick, everywhere), 0);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, onLoad); // dropped where it was: fits again
    QVERIFY(countColour(f.grabStage(), kTick, everywhere) > 0);

    for (const char *command : {"moveForcesAction", "measuringLinesAction", "initialSceneAction", "loads9Action"}) {
        placeTwo();
        f.trigger(QString::fromLatin1(command));
        QVERIFY2(countColour(f.grabStage(), kTick, everywhere) == 0, command);
        QVERIFY2(!f.picture(QStringLiteral("archMarks")).isVisible(), command);
    }
    placeTwo();
    setFeedback(f, false);
    QCOMPARE(countColour(f.grabStage(), kTick, everywhere), 0);
}

// Off (as at the first start): no snap, no tick, the status texts of the moving step;
// every place is where the pointer put it. A session that switched the feedback on
// and off again shows exactly the same pixels.
void TestArchFit::feedbackOffChangesNothing()
{
    auto session = [](fixture::ProgramFixture &f) {
        construct(f, 7, 60);
        const std::vector<int> hang = archHangs(7, 60, 270);
        const QPoint off[] = {{0, 0}, {0, 1}, {3, 0}, {0, -3}, {-2, 2}, {4, -4}, {0, 0}};
        for (int n = 1; n <= 7; ++n) {
            const QPoint place = placeOnArch(7, 60, n, hang[n]) + off[n - 1];
            dragTo(f, n, place);
            if (f.scene().figurePlace(n) != place)
                return QStringLiteral("F%1 moved from the drop").arg(n);
            if (f.status() != QStringLiteral("Kraft F%1 kann verschoben werden").arg(n))
                return QStringLiteral("status \"%1\" after F%2").arg(f.status()).arg(n);
        }
        if (f.picture(QStringLiteral("archMarks")).isVisible() || countColour(f.grabStage(), kTick, QRect(0, 0, 792, 537)) > 0)
            return QStringLiteral("ticks shown");
        return QString();
    };

    fixture::ProgramFixture untouched;
    QVERIFY(untouched.startUp());
    QVERIFY(!untouched.action(QStringLiteral("feedbackAction"))->isChecked());
    QVERIFY(!untouched.scene().feedback());
    const QString failure = session(untouched);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Piece 1 is 1 px off, so feedback would have counted it.
    QVERIFY(untouched.scene().pieceFits(1));
    const QImage pixels = untouched.grabStage();
    untouched.program.reset();

    fixture::ProgramFixture toggled;
    QVERIFY(toggled.startUp());
    setFeedback(toggled, true);
    setFeedback(toggled, false);
    const QString again = session(toggled);
    QVERIFY2(again.isEmpty(), qPrintable(again));
    QCOMPARE(toggled.grabStage(), pixels);
}

void TestArchFit::feedbackIsRemembered()
{
    fixture::ProgramFixture f;
    QVERIFY(!f.action(QStringLiteral("feedbackAction"))->isChecked());
    f.trigger(QStringLiteral("feedbackAction"));
    QVERIFY(f.scene().feedback());
    QCOMPARE(QSettings().value(QStringLiteral("feedback")).toBool(), true);

    // The next start of the program finds it on; switched off, the one after finds it off.
    f.program.reset();
    f.program = std::make_unique<startup::Program>();
    QVERIFY(f.action(QStringLiteral("feedbackAction"))->isChecked());
    QVERIFY(f.scene().feedback());
    f.trigger(QStringLiteral("feedbackAction"));
    f.program.reset();
    f.program = std::make_unique<startup::Program>();
    QVERIFY(!f.action(QStringLiteral("feedbackAction"))->isChecked());
    QVERIFY(!f.scene().feedback());
}

void TestArchFit::extrasMenuHoldsTheItems()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QStringList bar;
    for (QAction *action : f.mainWindow().menuBar()->actions())
        bar << action->objectName();
    QCOMPARE(bar.mid(bar.indexOf(QStringLiteral("measuringLinesAction"))),
             QStringList({"measuringLinesAction", "extrasMenu", "quitAction"}));
    QAction *extras = f.action(QStringLiteral("extrasMenu"));
    QCOMPARE(extras->text().remove(QLatin1Char('&')), QStringLiteral("Extras"));
    QVERIFY(extras->menu());
    const QList<QAction *> items = extras->menu()->actions();
    QVERIFY(items.size() >= 2);
    QCOMPARE(items[0]->objectName(), QStringLiteral("demonstrationAction"));
    QCOMPARE(items[0]->text().remove(QLatin1Char('&')), QStringLiteral("Bogen vorführen"));
    QVERIFY(!items[0]->isCheckable());
    QCOMPARE(items[1]->objectName(), QStringLiteral("feedbackAction"));
    QCOMPARE(items[1]->text().remove(QLatin1Char('&')), QStringLiteral("Rückmeldung beim Verschieben"));
    QVERIFY(items[1]->isCheckable());
}

void TestArchFit::statusGoesWithTheArch_data()
{
    QTest::addColumn<QString>("before");  // what gives the status of the figures: a demonstration or a force button
    QTest::addColumn<QString>("change");  // the settings change that empties the drawing
    QTest::addColumn<bool>("restart");    // the construction starts again ("Lasten und Pol …")
    QTest::newRow("closed, 9 Kräfte") << QStringLiteral("demonstrationAction") << QStringLiteral("loads9Action") << false;
    QTest::newRow("closed, Zentralpunktabstand 100") << QStringLiteral("demonstrationAction") << QStringLiteral("poleDistance100Action") << false;
    QTest::newRow("closed, Lasten und Pol") << QStringLiteral("demonstrationAction") << QString() << true;
    QTest::newRow("F7 movable, 11 Kräfte") << QStringLiteral("forceButton1") << QStringLiteral("loads11Action") << false;
}

// A status that speaks of the figures does not outlive them: after a settings
// change the status is the text the last step command set, or none when the
// construction starts again.
void TestArchFit::statusGoesWithTheArch()
{
    QFETCH(QString, before);
    QFETCH(QString, change);
    QFETCH(bool, restart);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("feedbackAction"));
    construct(f, 7, 60);
    const QString stepText = f.status();
    QCOMPARE(stepText, QString(scene::texts::nextMoveForces));
    if (before.endsWith(QLatin1String("Action"))) {
        f.trigger(before);
        QCOMPARE(f.status(), scene::texts::archClosed(6));
    } else {
        QTest::mouseClick(f.control<QPushButton>(before), Qt::LeftButton);
        QCOMPARE(f.status(), scene::texts::forceMovable(7));
    }
    if (change.isEmpty())
        f.scene().setLoadsAndPole({7, statics::heavyLocomotiveWeights(7), 80, 0});
    else
        f.trigger(change);
    QCOMPARE(f.status(), restart ? QString() : stepText);
    // In the other language too, it is that text that shows.
    window::applyLanguage(window::Language::English);
    QCoreApplication::processEvents();
    QCOMPARE(f.status(), restart ? QString() : QString(scene::texts::nextMoveForces));
    window::applyLanguage(window::Language::German);
}

QTEST_MAIN(TestArchFit)
#include "tst_archfit.moc"
