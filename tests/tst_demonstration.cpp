// "Bogen vorführen": from any state the program runs the construction steps still
// missing and drags every figure onto the bridge, from the outside in, one pixel per
// step along a straight line, until the arch is closed: every piece fits, the lowest
// suspension point 15 pixels above the deck (a setting whose arch would then leave
// the drawing area is refused), the status text says so.

#include "fastclock.h"
#include "programfixture.h"
#include "statics/loadsandpole.h"

#include "animation/clock.h"
#include "scene/scene.h"

#include <QLineEdit>

namespace {

const QPoint kHome(530, 13);

QString archClosed(int loads)
{
    return QStringLiteral("Der Bogen ist geschlossen: alle %1 Bogenstücke passen.").arg(loads - 1);
}

// The suspension point of load n (its load's upper end) in client pixels.
QPoint suspension(scene::Scene &s, int n)
{
    return s.figurePlace(n) + s.construction().figures()[s.loadCount() + 1 - n].loadTop;
}

// The topmost row of the ticks drawn on the arch, client pixels (the marks lie at
// the drawing area's origin); -1 if none.
int topOfTicks(fixture::ProgramFixture &f)
{
    const QImage &marks = f.picture(QStringLiteral("archMarks")).surface();
    for (int y = 0; y < marks.height(); ++y)
        for (int x = 0; x < marks.width(); ++x)
            if ((marks.pixel(x, y) & 0xffffff) != 0xffffff)
                return y;
    return -1;
}

// The arch a finished demonstration closes, for any loads and pole: every piece fits,
// the suspension points stand on the loads' lines, the lowest 15 pixels above the deck,
// the top (a suspension point or a tick's rim, 20 pixels above its piece's middle)
// inside the drawing area. The load lines end above the status bar (y 537).
void checkArchGeometry(fixture::ProgramFixture &f)
{
    scene::Scene &s = f.scene();
    const int loads = s.loadCount();
    QCOMPARE(f.status(), archClosed(loads));
    QCOMPARE(s.fittingPieces(), loads - 1);
    int lowest = INT_MIN;
    int top = INT_MAX;
    int ticks = INT_MAX;
    for (int n = 1; n <= loads; ++n) {
        QCOMPARE(suspension(s, n).x(), 64 + (n - 1) * s.loadSpacing());
        lowest = std::max(lowest, suspension(s, n).y());
        top = std::min(top, suspension(s, n).y());
        QVERIFY(suspension(s, n).y() + s.construction().loadLength(n) <= 536);
        if (n < loads)
            ticks = std::min(ticks, (suspension(s, n).y() + suspension(s, n + 1).y()) / 2 - 20);
    }
    QCOMPARE(topOfTicks(f), ticks);
    top = std::min(top, ticks);
    QVERIFY(top >= 0);
    // Above the deck, never lowered through it.
    QCOMPARE(lowest, 301 - 15);
}

// What a finished demonstration shows, whatever came before it: the closed arch, built
// of the force images that the construction by hand draws (`reference`, image 1 first).
void checkClosedArch(fixture::ProgramFixture &f, const std::vector<QImage> &reference)
{
    checkArchGeometry(f);
    if (QTest::currentTestFailed())
        return;
    scene::Scene &s = f.scene();
    const int loads = s.loadCount();
    for (int i = 1; i <= loads; ++i) {
        QVERIFY(s.forceImages()[i]->isVisible());
        QVERIFY2(s.forceImages()[i]->surface() == reference[std::size_t(i - 1)], qPrintable(QStringLiteral("forceImage%1").arg(i)));
        QVERIFY(s.forceButtons()[i]->isVisible());
    }
    QVERIFY(f.picture(QStringLiteral("bridgePhoto")).isVisible());
    QVERIFY(f.picture(QStringLiteral("archMarks")).isVisible());
    // Every figure lies above the photograph.
    const auto &order = f.stage().stackingOrder();
    const auto photo = std::find(order.begin(), order.end(), &f.picture(QStringLiteral("bridgePhoto")));
    for (int i = 1; i <= loads; ++i)
        QVERIFY(std::find(order.begin(), order.end(), s.forceImages()[i]) > photo);
}

// The force images of a construction done step by step by hand.
std::vector<QImage> referenceDrawings(int loads, int pole)
{
    fixture::ProgramFixture f;
    if (!f.startUp())
        return {};
    f.trigger(QStringLiteral("loads%1Action").arg(loads));
    f.trigger(QStringLiteral("poleDistance%1Action").arg(pole));
    for (const char *step : {"initialSceneAction", "totalForceAction", "componentsAction", "parallelogramsAction"})
        f.trigger(QString::fromLatin1(step));
    std::vector<QImage> drawings;
    for (int i = 1; i <= loads; ++i)
        drawings.push_back(f.scene().forceImages()[i]->surface().copy());
    return drawings;
}

void dragBy(fixture::ProgramFixture &f, int i, QPoint by)
{
    scene::Scene &s = f.scene();
    QTest::mouseClick(s.forceButtons()[i], Qt::LeftButton);
    const statics::ForceFigure &figure = s.construction().figures()[i];
    const QPoint grip = s.forceImages()[i]->geometry().topLeft() + QPoint(figure.loadTop.x(), figure.loadTop.y() + 5);
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(&f.stage(), grip + by);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, grip + by);
}

} // namespace

class TestDemonstration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closesTheArchForEverySetting_data();
    void closesTheArchForEverySetting();
    void closesTheArchForUnequalLoadsAndAFreePole_data();
    void closesTheArchForUnequalLoadsAndAFreePole();
    void closesTheArchFromAnyState_data();
    void closesTheArchFromAnyState();
    void movesFromOutsideInOnePixelPerStep();

private:
    // The pause after each parallelogram is skipped in every test.
    SleepGuard m_sleeps;
};

void TestDemonstration::closesTheArchForEverySetting_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("pole");
    for (int loads : {7, 9, 11})
        for (int pole : {60, 80, 100})
            QTest::addRow("%d loads, pole %d", loads, pole) << loads << pole;
}

// Straight after a new setting, the drawing area empty.
void TestDemonstration::closesTheArchForEverySetting()
{
    QFETCH(int, loads);
    QFETCH(int, pole);
    FastClock counter;
    const std::vector<QImage> reference = referenceDrawings(loads, pole);
    QCOMPARE(int(reference.size()), loads);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("loads%1Action").arg(loads));
    f.trigger(QStringLiteral("poleDistance%1Action").arg(pole));
    f.trigger(QStringLiteral("demonstrationAction"));
    checkClosedArch(f, reference);
}

void TestDemonstration::closesTheArchForUnequalLoadsAndAFreePole_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<bool>("heavyLocomotive");
    QTest::addColumn<int>("poleDistance");
    QTest::addColumn<int>("poleHeight");
    QTest::newRow("7 loads, heavy locomotive") << 7 << true << 60 << 0;
    QTest::newRow("9 loads, heavy locomotive, pole 20 higher") << 9 << true << 100 << -20;
    QTest::newRow("11 loads, equal, pole 40 lower") << 11 << false << 100 << 40;
    QTest::newRow("11 loads, heavy locomotive, pole 80") << 11 << true << 80 << 0;
}

// The fit test and the demonstration follow the loads' own lengths and the pole.
void TestDemonstration::closesTheArchForUnequalLoadsAndAFreePole()
{
    QFETCH(int, loads);
    QFETCH(bool, heavyLocomotive);
    QFETCH(int, poleDistance);
    QFETCH(int, poleHeight);
    FastClock clock;
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    statics::LoadsAndPole setup;
    setup.count = loads;
    setup.weights = heavyLocomotive ? statics::heavyLocomotiveWeights(loads) : statics::equalWeights();
    setup.poleDistance = poleDistance;
    setup.poleHeight = poleHeight;
    f.scene().setLoadsAndPole(setup);
    f.trigger(QStringLiteral("demonstrationAction"));
    QCOMPARE(f.scene().loadCount(), loads);
    checkArchGeometry(f);
}

void TestDemonstration::closesTheArchFromAnyState_data()
{
    QTest::addColumn<QStringList>("before"); // commands; "drag" moves figures about by hand
    QTest::newRow("first start") << QStringList{};
    QTest::newRow("Ausgangszustand") << QStringList{"initialSceneAction"};
    QTest::newRow("Gesamtkraft") << QStringList{"initialSceneAction", "totalForceAction"};
    QTest::newRow("Teilkräfte without Gesamtkraft") << QStringList{"initialSceneAction", "componentsAction"};
    QTest::newRow("Kräfteparallelogramme") << QStringList{"initialSceneAction", "totalForceAction", "componentsAction", "parallelogramsAction"};
    QTest::newRow("Kräfteparallelogramme twice") << QStringList{"initialSceneAction", "componentsAction", "parallelogramsAction", "parallelogramsAction"};
    QTest::newRow("Teilkräfte again after the parallelograms")
        << QStringList{"initialSceneAction", "componentsAction", "parallelogramsAction", "componentsAction"};
    QTest::newRow("figures dragged, one far outside")
        << QStringList{"initialSceneAction", "componentsAction", "parallelogramsAction", "moveForcesAction", "drag"};
    QTest::newRow("Messlinien over dragged figures")
        << QStringList{"initialSceneAction", "componentsAction", "parallelogramsAction", "moveForcesAction", "drag", "measuringLinesAction"};
    QTest::newRow("a finished demonstration") << QStringList{"demonstrationAction"};
    QTest::newRow("feedback on, figures dragged")
        << QStringList{"feedbackAction", "initialSceneAction", "componentsAction", "parallelogramsAction", "moveForcesAction", "drag"};
}

void TestDemonstration::closesTheArchFromAnyState()
{
    QFETCH(QStringList, before);
    FastClock counter;
    const std::vector<QImage> reference = referenceDrawings(7, 60);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    for (const QString &command : before) {
        if (command != QLatin1String("drag")) {
            f.trigger(command);
            continue;
        }
        dragBy(f, 2, {-300, 100});
        dragBy(f, 5, {-20000, 15000});
        dragBy(f, 7, {-3, 0});
    }
    f.trigger(QStringLiteral("demonstrationAction"));
    checkClosedArch(f, reference);
}

// The order in which the figures leave home, and every step of their ways.
void TestDemonstration::movesFromOutsideInOnePixelPerStep()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    ScriptedClock clock(10'000'000);
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("parallelogramsAction"));
    scene::Scene &s = f.scene();

    QStringList order;
    std::array<QPoint, statics::kMaxLoads + 1> last;
    std::array<int, statics::kMaxLoads + 1> steps{};
    QString jump;
    for (int i = 1; i <= 7; ++i)
        last[std::size_t(i)] = kHome;
    clock->probe = [&] {
        if (f.status().startsWith(QLatin1String("Kraft F")) && (order.isEmpty() || order.back() != f.status().mid(6, 2)))
            order << f.status().mid(6, 2);
        for (int i = 1; i <= 7; ++i) {
            const QPoint now = s.forceImages()[i]->geometry().topLeft();
            const QPoint d = now - last[std::size_t(i)];
            if (d.isNull())
                continue;
            if (std::max(std::abs(d.x()), std::abs(d.y())) != 1 && jump.isEmpty())
                jump = QStringLiteral("forceImage%1 jumped by %2,%3").arg(i).arg(d.x()).arg(d.y());
            ++steps[std::size_t(i)];
            last[std::size_t(i)] = now;
        }
    };
    f.trigger(QStringLiteral("demonstrationAction"));
    clock->probe = nullptr;

    QCOMPARE(order, QStringList({"F1", "F7", "F2", "F6", "F3", "F5", "F4"}));
    QVERIFY2(jump.isEmpty(), qPrintable(jump));
    for (int i = 1; i <= 7; ++i) {
        // As many steps as pixels along the longer axis of the way from home.
        const QPoint way = s.forceImages()[i]->geometry().topLeft() - kHome;
        QCOMPARE(steps[std::size_t(i)], std::max(std::abs(way.x()), std::abs(way.y())));
    }
    QCOMPARE(f.status(), archClosed(7));
}

QTEST_MAIN(TestDemonstration)
#include "tst_demonstration.moc"
