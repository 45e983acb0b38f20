// "Gesamtkraft": the load arrows slide one by one from the bridge into the stack
// beside the photograph. The clock is scripted, so the animation runs without
// real waiting and every step can be watched from the clock.

#include "fastclock.h"
#include "programfixture.h"

#include "animation/clock.h"
#include "scene/scene.h"

#include <QStatusBar>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using IntList = QList<int>;

// The low word of the clock wraps early on in every animation.
ScriptedClock scriptedClock(std::int64_t step)
{
    return ScriptedClock(step, (std::int64_t{1} << 32) - 20'000);
}

// Ten seconds per reading: every wait ends at its first check.
ScriptedClock fastClock() { return scriptedClock(10'000'000); }

// One microsecond per reading: a wait of `us` takes exactly us + 1 readings.
ScriptedClock microsecondClock() { return scriptedClock(1); }

constexpr int kPhotoRight = 16 + 481; // right edge of the photograph

int targetLeft(int poleDistance) { return poleDistance + 515; }

void chooseLoads(fixture::ProgramFixture &f, int loads)
{
    f.trigger(loads == 7 ? QStringLiteral("loads7Action") : loads == 9 ? QStringLiteral("loads9Action") : QStringLiteral("loads11Action"));
}

void choosePoleDistance(fixture::ProgramFixture &f, int poleDistance)
{
    f.trigger(QStringLiteral("poleDistance%1Action").arg(poleDistance));
}

// One observed step of a load arrow.
struct Move {
    int arrow;
    QPoint from;
    QPoint to;
    int readsAfter = 0; // clock readings until the next step or the command's end
};

// Runs "Gesamtkraft" and records every step of every arrow, as seen at the clock
// readings of the waits.
std::vector<Move> recordTotalForce(fixture::ProgramFixture &f, ScriptedClock::State &clock)
{
    std::vector<Move> moves;
    std::array<QPoint, statics::kMaxLoads + 1> last{};
    for (int n = 1; n <= statics::kMaxLoads; ++n)
        last[n] = f.scene().loadArrows()[n]->geometry().topLeft();
    clock.probe = [&] {
        for (int n = 1; n <= statics::kMaxLoads; ++n) {
            const QPoint now = f.scene().loadArrows()[n]->geometry().topLeft();
            if (now != last[n]) {
                moves.push_back({n, last[n], now});
                last[n] = now;
            }
        }
        if (!moves.empty())
            ++moves.back().readsAfter;
    };
    f.trigger(QStringLiteral("totalForceAction"));
    clock.probe = nullptr;
    return moves;
}

bool isBlue(QRgb pixel) { return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) > 200; }

} // namespace

class TestTotalForce : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrowsStackIntoTheLoadLine_data();
    void arrowsStackIntoTheLoadLine();
    void eachArrowTakesItsRoute_data();
    void eachArrowTakesItsRoute();
    void bridgeIsClearAfterwards();
    void secondRunEndsAtOnce();
    void afterComponentsTheHiddenArrowsMove();
};

void TestTotalForce::arrowsStackIntoTheLoadLine_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("poleDistance");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("stepPauseUs");
    QTest::addColumn<IntList>("slots"); // top of loadArrow1, loadArrow2, ...

    const IntList seven{359, 318, 277, 236, 195, 154, 113};
    const IntList nine{368, 336, 304, 272, 240, 208, 176, 144, 112};
    const IntList eleven{374, 348, 322, 296, 270, 244, 218, 192, 166, 140, 114};

    QTest::newRow("7 loads, pole 60, medium") << 7 << 60 << "speedMediumAction" << 555 << seven;
    QTest::newRow("7 loads, pole 80, slow") << 7 << 80 << "speedSlowAction" << 1666 << seven;
    QTest::newRow("7 loads, pole 100, fast") << 7 << 100 << "speedFastAction" << 294 << seven;
    QTest::newRow("9 loads, pole 60, fast") << 9 << 60 << "speedFastAction" << 294 << nine;
    QTest::newRow("9 loads, pole 80, medium") << 9 << 80 << "speedMediumAction" << 555 << nine;
    QTest::newRow("9 loads, pole 100, slow") << 9 << 100 << "speedSlowAction" << 1666 << nine;
    QTest::newRow("11 loads, pole 60, slow") << 11 << 60 << "speedSlowAction" << 1666 << eleven;
    QTest::newRow("11 loads, pole 80, fast") << 11 << 80 << "speedFastAction" << 294 << eleven;
    QTest::newRow("11 loads, pole 100, medium") << 11 << 100 << "speedMediumAction" << 555 << eleven;
}

void TestTotalForce::arrowsStackIntoTheLoadLine()
{
    QFETCH(int, loads);
    QFETCH(int, poleDistance);
    QFETCH(QString, speed);
    QFETCH(int, stepPauseUs);
    QFETCH(IntList, slots);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    chooseLoads(f, loads);
    choosePoleDistance(f, poleDistance);
    f.trigger(speed);
    f.trigger(QStringLiteral("initialSceneAction"));
    // The pause follows the speed as soon as it is chosen.
    QCOMPARE(f.scene().stepPauseUs(), stepPauseUs);

    auto fast = fastClock();
    f.trigger(QStringLiteral("totalForceAction"));

    QCOMPARE(f.scene().stepPauseUs(), stepPauseUs);
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Teilkräfte darstellen"));
    for (int n = 1; n <= loads; ++n) {
        const drawing::Picture &arrow = f.picture(QStringLiteral("loadArrow%1").arg(n));
        QVERIFY(arrow.isVisible());
        QCOMPARE(arrow.top(), slots.at(n - 1));
        QCOMPARE(arrow.left(), targetLeft(poleDistance));
    }

    // On the screen the arrows form one blue load line on the column where the
    // force images at home carry theirs, and the bridge has no arrow left.
    const QImage shot = f.grabStage();
    const int column = poleDistance + 535;
    const int top = slots.at(loads - 1);
    for (int y = top + 2; y < 400 - 4; ++y)
        QVERIFY2(isBlue(shot.pixel(column, y)), qPrintable(QStringLiteral("(%1, %2)").arg(column).arg(y)));
    QVERIFY(!isBlue(shot.pixel(column, top - 3)));
    QVERIFY(!isBlue(shot.pixel(column, 403)));
    for (int x = 40; x < 500; ++x)
        QVERIFY2(!isBlue(shot.pixel(x, 320)), qPrintable(QStringLiteral("x = %1").arg(x)));
}

void TestTotalForce::eachArrowTakesItsRoute_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("poleDistance");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("speedStep");
    QTest::addColumn<IntList>("climbers"); // arrows that rise into their slot, the others drop

    const IntList seven{3, 4, 5, 6, 7};
    const IntList nine{4, 5, 6, 7, 8, 9};
    const IntList eleven{4, 5, 6, 7, 8, 9, 10, 11};

    QTest::newRow("7 loads, medium") << 7 << 60 << "speedMediumAction" << 9 << seven;
    QTest::newRow("7 loads, fast, pole 100") << 7 << 100 << "speedFastAction" << 17 << seven;
    QTest::newRow("9 loads, slow, pole 80") << 9 << 80 << "speedSlowAction" << 3 << nine;
    QTest::newRow("9 loads, fast") << 9 << 60 << "speedFastAction" << 17 << nine;
    QTest::newRow("11 loads, medium, pole 100") << 11 << 100 << "speedMediumAction" << 9 << eleven;
    QTest::newRow("11 loads, slow") << 11 << 60 << "speedSlowAction" << 3 << eleven;
}

// Every step moves one arrow, the arrows leave the bridge from the right, and each
// arrow first moves right in steps of the speed step with the shortest wait, then in one-pixel
// steps with the step pause: a climber across to the stack's column and then up,
// a dropper down to its row and then across.
void TestTotalForce::eachArrowTakesItsRoute()
{
    QFETCH(int, loads);
    QFETCH(int, poleDistance);
    QFETCH(QString, speed);
    QFETCH(int, speedStep);
    QFETCH(IntList, climbers);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    chooseLoads(f, loads);
    choosePoleDistance(f, poleDistance);
    f.trigger(speed);
    f.trigger(QStringLiteral("initialSceneAction"));
    const int loadLength = f.scene().loadLength();
    const int loadSpacing = f.scene().loadSpacing();

    auto clock = microsecondClock();
    const std::vector<Move> moves = recordTotalForce(f, *clock);
    const int pause = 5000 / speedStep;
    QCOMPARE(f.scene().stepPauseUs(), pause);

    std::size_t m = 0;
    for (int n = loads; n >= 1; --n) {
        const QString arrow = QStringLiteral("loadArrow%1").arg(n);
        const int slot = 400 - n * loadLength;
        QPoint at(44 + (n - 1) * loadSpacing, 301);
        const bool climbs = climbers.contains(n);

        // The fast phase.
        int fastSteps = 0;
        while (m < moves.size() && moves[m].arrow == n && moves[m].to.x() - moves[m].from.x() == speedStep) {
            QCOMPARE(moves[m].from, at);
            QVERIFY2(at.x() <= kPhotoRight, qPrintable(arrow));
            QCOMPARE(moves[m].readsAfter, 2);
            at = moves[m].to;
            ++fastSteps, ++m;
        }
        QVERIFY2(fastSteps > 0, qPrintable(arrow));
        QVERIFY2(at.x() >= kPhotoRight + 1 && at.x() <= kPhotoRight + speedStep, qPrintable(arrow));
        QVERIFY(at.x() <= targetLeft(poleDistance));

        // The slow phases, one pixel per step.
        auto slowPhase = [&](QPoint direction, auto done) {
            while (!done()) {
                QVERIFY2(m < moves.size(), qPrintable(arrow + QStringLiteral(" stopped at %1, %2").arg(at.x()).arg(at.y())));
                QCOMPARE(moves[m].arrow, n);
                QCOMPARE(moves[m].from, at);
                QCOMPARE(moves[m].to, at + direction);
                // Each step is due one pause after the previous one was: a microsecond
                // per reading, give or take the readings of the step itself.
                QVERIFY2(std::abs(moves[m].readsAfter - pause) <= 2,
                         qPrintable(QStringLiteral("%1 readings after a step").arg(moves[m].readsAfter)));
                at = moves[m].to;
                ++m;
            }
        };
        const auto inColumn = [&] { return at.x() == targetLeft(poleDistance); };
        const auto inRow = [&] { return at.y() == slot; };
        if (climbs) {
            QVERIFY2(slot < 301, qPrintable(arrow));
            slowPhase(QPoint(1, 0), inColumn);
            if (QTest::currentTestFailed())
                return;
            slowPhase(QPoint(0, -1), inRow);
        } else {
            QVERIFY2(slot > 301, qPrintable(arrow));
            slowPhase(QPoint(0, 1), inRow);
            if (QTest::currentTestFailed())
                return;
            slowPhase(QPoint(1, 0), inColumn);
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f.picture(arrow).geometry().topLeft(), QPoint(targetLeft(poleDistance), slot));
    }
    QCOMPARE(m, moves.size());
}

// Once every arrow has left, the bridge below the deck looks as it does with the
// arrows hidden: no trace of an arrow or its label stays on the screen.
void TestTotalForce::bridgeIsClearAfterwards()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    for (int n = 1; n <= 7; ++n)
        f.scene().loadArrows()[n]->hide();
    const QRect belowDeck(16, 301, 481, 50);
    const QImage bare = f.grabStage().copy(belowDeck);

    f.trigger(QStringLiteral("initialSceneAction"));
    QVERIFY(f.grabStage().copy(belowDeck) != bare); // the arrows hang there now
    auto fast = fastClock();
    f.trigger(QStringLiteral("totalForceAction"));
    const QImage after = f.grabStage().copy(belowDeck);
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != bare.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("left over at (%1, %2)").arg(x + belowDeck.x()).arg(y + belowDeck.y())));
}

void TestTotalForce::secondRunEndsAtOnce()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    auto clock = fastClock();
    f.trigger(QStringLiteral("totalForceAction"));
    QVERIFY(clock->reads > 0);

    std::array<QRect, statics::kMaxLoads + 1> before{};
    for (int n = 1; n <= 7; ++n)
        before[n] = f.scene().loadArrows()[n]->geometry();
    f.statusBar()->showMessage(QStringLiteral("-"));
    const int readsBefore = clock->reads;

    f.trigger(QStringLiteral("totalForceAction"));

    QCOMPARE(clock->reads, readsBefore); // nothing moved, so nothing waited
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Teilkräfte darstellen"));
    for (int n = 1; n <= 7; ++n)
        QCOMPARE(f.scene().loadArrows()[n]->geometry(), before[n]);
}

void TestTotalForce::afterComponentsTheHiddenArrowsMove()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    auto fast = fastClock();
    f.trigger(QStringLiteral("totalForceAction"));

    const IntList seven{359, 318, 277, 236, 195, 154, 113};
    for (int n = 1; n <= 7; ++n) {
        const drawing::Picture &arrow = f.picture(QStringLiteral("loadArrow%1").arg(n));
        QVERIFY(!arrow.isVisible());
        QCOMPARE(arrow.geometry().topLeft(), QPoint(575, seven.at(n - 1)));
    }
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Teilkräfte darstellen"));
}

QTEST_MAIN(TestTotalForce)
#include "tst_totalforce.moc"
