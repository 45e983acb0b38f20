// The construction's geometry as a value, without a scene: the loads' lengths, the
// figures and their home rectangles, the numbering of loads and force images, the
// lines of action and the stack, the rise and fit of every arch piece, the arch of
// the demonstration, the rounding rule, and equality.
//
// Expected values are worked out here from the drawing (tests/homeplace.h): load
// line top 99 and pole 243 pixels below the home place (530, 13), lines of action
// at 64 + (n - 1) × spacing, the stack's bottom at 400.

#include "homeplace.h"

#include "scene/construction.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace {

using scene::Construction;
using scene::LoadsAndPole;
using scene::LoadWeights;

LoadWeights weightsOf(std::initializer_list<int> tenths) // F1 first; the rest 1.0
{
    LoadWeights w = scene::equalWeights();
    int n = 1;
    for (int t : tenths)
        w[n++] = t;
    return w;
}

LoadsAndPole settingsOf(int count, int poleDistance, int poleHeight = 0, LoadWeights weights = scene::equalWeights())
{
    LoadsAndPole settings;
    settings.count = count;
    settings.weights = weights;
    settings.poleDistance = poleDistance;
    settings.poleHeight = poleHeight;
    return settings;
}

// Settings over the whole range: every count, the pole at its limits, loads far
// from equal.
void addSettingsTable()
{
    QTest::addColumn<LoadsAndPole>("settings");
    for (int count : {7, 9, 11}) {
        LoadWeights heavyTop{};
        heavyTop.fill(5);
        heavyTop[count] = 20;
        QTest::addRow("%d equal, pole 60", count) << settingsOf(count, 60);
        QTest::addRow("%d heavy locomotive, pole 30 highest", count) << settingsOf(count, 30, -100, scene::heavyLocomotiveWeights(count));
        QTest::addRow("%d heavy top, pole 150 lowest", count) << settingsOf(count, 150, 100, heavyTop);
    }
    QTest::newRow("9, light middle, pole 45 higher") << settingsOf(9, 45, -60, weightsOf({20, 20, 20, 5, 5, 5, 20, 20, 20}));
    QTest::newRow("11, one light, pole 120 lower") << settingsOf(11, 120, 60, weightsOf({5, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}));
    QTest::newRow("11, one heavy, pole 30 lowest") << settingsOf(11, 30, 100, weightsOf({5, 5, 5, 5, 5, 20, 5, 5, 5, 5, 5}));
}

} // namespace

class TestConstruction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundedQuotient_data();
    void roundedQuotient();
    void lengthsByLargestRemainder_data();
    void lengthsByLargestRemainder();
    void figuresAtHome_data();
    void figuresAtHome();
    void unequalFiguresFollowTheLoadLine_data();
    void unequalFiguresFollowTheLoadLine();
    void loadsAndImagesCountOpposite();
    void linesOfActionAndStack_data();
    void linesOfActionAndStack();
    void pieceRiseFollowsPolygon_data();
    void pieceRiseFollowsPolygon();
    void riseSigns_data();
    void riseSigns();
    void fitTest_data();
    void fitTest();
    void demonstratedArchFits_data();
    void demonstratedArchFits();
    void valueAndEquality();
};

void TestConstruction::roundedQuotient_data()
{
    QTest::addColumn<qlonglong>("numerator");
    QTest::addColumn<qlonglong>("denominator");
    QTest::addColumn<qlonglong>("quotient");
    QTest::newRow("exact") << 12LL << 4LL << 3LL;
    QTest::newRow("exact, negative") << -12LL << 4LL << -3LL;
    QTest::newRow("zero") << 0LL << 7LL << 0LL;
    QTest::newRow("below a half") << 7LL << 3LL << 2LL;
    QTest::newRow("below a half, negative") << -7LL << 3LL << -2LL;
    QTest::newRow("above a half") << 8LL << 3LL << 3LL;
    QTest::newRow("above a half, negative") << -8LL << 3LL << -3LL;
    QTest::newRow("a half") << 5LL << 2LL << 3LL;
    QTest::newRow("a half, negative: away from zero") << -5LL << 2LL << -3LL;
    QTest::newRow("minus a half") << -1LL << 2LL << -1LL;
    QTest::newRow("under a half, negative") << -1LL << 3LL << 0LL;
    QTest::newRow("41 x 40 / 80") << 41LL * 40 << 80LL << 21LL;
    QTest::newRow("-41 x 40 / 80") << -41LL * 40 << 80LL << -21LL;
    QTest::newRow("large") << (1LL << 50) + 1 << 2LL << (1LL << 49) + 1;
}

void TestConstruction::roundedQuotient()
{
    QFETCH(qlonglong, numerator);
    QFETCH(qlonglong, denominator);
    QFETCH(qlonglong, quotient);
    QCOMPARE(scene::roundedQuotient(numerator, denominator), quotient);
}

void TestConstruction::lengthsByLargestRemainder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<LoadWeights>("weights");
    QTest::addColumn<QList<int>>("expected"); // F1 first

    for (int count : {7, 9, 11}) {
        const int l = homeplace::loadLength(count);
        QTest::addRow("%d equal", count) << count << scene::equalWeights() << QList<int>(count, l);
        // Equal weights other than 1.0 give the same lengths.
        LoadWeights light{};
        light.fill(5);
        QTest::addRow("%d all 0.5", count) << count << light << QList<int>(count, l);
    }
    // 287 over weights 1.6, 1.2 and five 1.0 (sum 7.8): floors 58, 44, 36 x 5 with
    // remainders 68, 12, 62 x 5 (in 78ths); five pixels are left, for F1 and the
    // first four of the equal remainders: F7 stays short.
    QTest::addRow("7, heavy locomotive") << 7 << weightsOf({16, 12}) << QList<int>{59, 44, 37, 37, 37, 37, 36};
    // 11 loads, one 0.5 among ten 2.0: 286 * 5 / 205 = 6.98, 286 * 20 / 205 = 27.90.
    QTest::addRow("11, one light") << 11 << weightsOf({5, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20})
                                   << QList<int>{7, 28, 28, 28, 28, 28, 28, 28, 28, 28, 27};
    // 11 loads, one 2.0 among ten 0.5: 286 * 20 / 70 = 81.71, 286 * 5 / 70 = 20.43;
    // the five pixels left go to F6 and then to F1 ... F4.
    QTest::addRow("11, one heavy") << 11 << weightsOf({5, 5, 5, 5, 5, 20, 5, 5, 5, 5, 5})
                                   << QList<int>{21, 21, 21, 21, 20, 82, 20, 20, 20, 20, 20};
    // 288 over 1.1 and 0.9 alternating and one 1.0: 35.2, 28.8 and 32 exactly.
    QTest::addRow("9, alternating") << 9 << weightsOf({11, 9, 11, 9, 11, 9, 11, 9, 10})
                             << QList<int>{35, 29, 35, 29, 35, 29, 35, 29, 32};
}

void TestConstruction::lengthsByLargestRemainder()
{
    QFETCH(int, count);
    QFETCH(LoadWeights, weights);
    QFETCH(QList<int>, expected);

    const Construction c(settingsOf(count, 60, 0, weights));
    QList<int> actual;
    for (int n = 1; n <= count; ++n)
        actual << c.loadLength(n);
    // Whatever the table says, the lengths fill the load line exactly.
    QCOMPARE(std::accumulate(actual.begin(), actual.end(), 0), count * c.equalLength());
    QCOMPARE(actual, expected);
}

void TestConstruction::figuresAtHome_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pole");
    for (int count : {7, 9, 11})
        for (int pole : {60, 80, 100})
            QTest::addRow("%d loads, pole %d", count, pole) << count << pole;
}

// Equal loads, the pole at its middle height: the figures in their images' own
// pixels and the images' home rectangles, as the construction has always drawn
// them (tst_settings and tst_loadsandpole see the same on the screen).
void TestConstruction::figuresAtHome()
{
    QFETCH(int, count);
    QFETCH(int, pole);
    const int l = homeplace::loadLength(count);
    const Construction c(settingsOf(count, pole));
    QCOMPARE(c.count(), count);
    QCOMPARE(c.equalLength(), l);
    QCOMPARE(c.spacing(), homeplace::loadSpacing(count));
    QCOMPARE(c.loadLineX(), pole + 5);
    for (int i = 1; i <= count; ++i) {
        QCOMPARE(c.imageHome(i), homeplace::imageHome(i, count, l));
        const int lift = homeplace::lift(i, count, l);
        const scene::ForceFigure &g = c.figure(i);
        QCOMPARE(g.loadTop, QPoint(pole + 5, 99 + (i - 1) * l + lift));
        QCOMPARE(g.loadTip, QPoint(pole + 5, 99 + i * l + lift));
        QCOMPARE(g.pole, QPoint(2 * pole + 5, 243 + lift));
        QCOMPARE(g.fourthCorner, QPoint(5, 2 * 99 + (2 * i - 1) * l - 243 + lift));
    }
    for (int i = count + 1; i <= scene::kMaxLoads; ++i) {
        QCOMPARE(c.figure(i), scene::ForceFigure{});
        QCOMPARE(c.imageHome(i), QRect());
    }
}

void TestConstruction::unequalFiguresFollowTheLoadLine_data()
{
    addSettingsTable();
}

// Any loads and pole: in client pixels (image at home + figure), the rows stack
// from the load line's top down, image 1 first; every figure lies inside its
// image with a pixel to spare, and the image is at least its usual size.
void TestConstruction::unequalFiguresFollowTheLoadLine()
{
    QFETCH(LoadsAndPole, settings);
    const Construction c(settings);
    const int count = c.count();
    const int p = settings.poleDistance;
    int rowTop = 13 + 99; // client
    for (int i = 1; i <= count; ++i) {
        const int n = count + 1 - i;
        const QRect home = c.imageHome(i);
        const scene::ForceFigure &g = c.figure(i);
        QCOMPARE(home.left(), 530);
        QCOMPARE(home.topLeft() + g.loadTop, QPoint(530 + p + 5, rowTop));
        QCOMPARE(home.topLeft() + g.loadTip, QPoint(530 + p + 5, rowTop + c.loadLength(n)));
        QCOMPARE(home.topLeft() + g.pole, QPoint(530 + 2 * p + 5, 13 + 243 + settings.poleHeight));
        QCOMPARE(g.fourthCorner, g.loadTop + g.loadTip - g.pole);
        const QRect inner = QRect(QPoint(0, 0), home.size()).adjusted(1, 1, -1, -1);
        for (QPoint corner : {g.loadTop, g.loadTip, g.pole, g.fourthCorner})
            QVERIFY2(inner.contains(corner), qPrintable(QStringLiteral("image %1").arg(i)));
        QVERIFY(home.contains(QRect(530, 13, 210, i <= count / 3 ? 260 : 490)));
        rowTop += c.loadLength(n);
    }
    QCOMPARE(rowTop, 13 + 99 + count * c.equalLength());
}

void TestConstruction::loadsAndImagesCountOpposite()
{
    for (int count : {7, 9, 11}) {
        const Construction c(settingsOf(count, 80));
        QCOMPARE(c.imageOfLoad(1), count);
        QCOMPARE(c.imageOfLoad(count), 1);
        QCOMPARE(c.loadOfImage(1), count);
        for (int n = 1; n <= count; ++n) {
            QCOMPARE(c.loadOfImage(c.imageOfLoad(n)), n);
            QCOMPARE(c.imageOfLoad(c.loadOfImage(n)), n);
        }
        // Load n + 1's row lies right above load n's on the load line.
        for (int n = 1; n < count; ++n) {
            const int upper = c.imageOfLoad(n + 1), lower = c.imageOfLoad(n);
            QCOMPARE(c.imageHome(upper).top() + c.figure(upper).loadTip.y(), c.imageHome(lower).top() + c.figure(lower).loadTop.y());
        }
    }
}

void TestConstruction::linesOfActionAndStack_data()
{
    addSettingsTable();
}

void TestConstruction::linesOfActionAndStack()
{
    QFETCH(LoadsAndPole, settings);
    const Construction c(settings);
    int below = 0;
    for (int n = 1; n <= c.count(); ++n) {
        QCOMPARE(c.lineOfActionX(n), 64 + (n - 1) * homeplace::loadSpacing(c.count()));
        below += c.loadLength(n);
        QCOMPARE(c.stackSlotTop(n), 400 - below);
        // A figure placed by its suspension point hangs on its line of action.
        const QPoint place = c.placeFor(n, {c.lineOfActionX(n), 200});
        QVERIFY(c.onLineOfAction(n, place));
        QVERIFY(!c.onLineOfAction(n, place + QPoint(1, 0)));
        QCOMPARE(c.suspensionPoint(n, place), QPoint(c.lineOfActionX(n), 200));
    }
}

// Worked by hand from the figure: e.g. 7 loads, pole 60, piece 1 joins at the row of
// image 7 (top 99 + 6 x 41 = 345), 102 below the pole: 68 x -102 / 60 = -115.6.
void TestConstruction::pieceRiseFollowsPolygon_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("pole");
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("rise");
    QTest::newRow("7 loads, pole 60, leftmost piece") << 7 << 60 << 1 << -116;
    QTest::newRow("7 loads, pole 60, rightmost piece") << 7 << 60 << 6 << 117;  // 68 x 103 / 60 = 116.73
    QTest::newRow("9 loads, pole 80, middle piece") << 9 << 80 << 4 << -10;     // 51 x -16 / 80 = -10.2
    QTest::newRow("11 loads, pole 100, piece 5") << 11 << 100 << 5 << -5;       // 41 x -12 / 100 = -4.92
    QTest::newRow("11 loads, pole 80, a half rounds away from 0") << 11 << 80 << 7 << 21; // 41 x 40 / 80 = 20.5
    QTest::newRow("7 loads, pole 32, a negative half too") << 7 << 32 << 3 << -43; // 68 x -20 / 32 = -42.5
    QTest::newRow("11 loads, pole 60, rightmost piece") << 11 << 60 << 10 << 81; // 41 x 118 / 60 = 80.63
}

void TestConstruction::pieceRiseFollowsPolygon()
{
    QFETCH(int, loads);
    QFETCH(int, pole);
    QFETCH(int, piece);
    QFETCH(int, rise);
    const Construction c(settingsOf(loads, pole));
    QCOMPARE(c.pieceRise(piece), rise);
    QCOMPARE(homeplace::polygonRise(loads, pole, piece), rise);
}

void TestConstruction::riseSigns_data()
{
    addSettingsTable();
}

// A rise is how far the right suspension point lies below the left, client y
// growing downwards: the arch climbs (negative rise) where a piece's ray runs up
// from the load line to the pole, and falls where it runs down; the rises grow from left to right
// (the arch bends downwards on both sides), a higher pole makes every piece climb
// more, and the rises add up to the unrounded suspension heights within half a
// pixel per piece. There is no piece outside 1 ... count - 1.
void TestConstruction::riseSigns()
{
    QFETCH(LoadsAndPole, settings);
    const Construction c(settings);
    LoadsAndPole higherPole = settings;
    higherPole.poleHeight -= 20;
    const Construction higher(higherPole);
    const auto heights = c.suspensionHeights();
    QCOMPARE(heights[1], 0.0);
    int sum = 0;
    for (int piece = 1; piece <= c.pieces(); ++piece) {
        const scene::ForceFigure &left = c.figure(c.imageOfLoad(piece));
        const int ray = left.pole.y() - left.loadTop.y(); // > 0: the pole lies below the joint
        QVERIFY(ray > 0 ? c.pieceRise(piece) >= 0 : c.pieceRise(piece) <= 0);
        if (piece > 1)
            QVERIFY(c.pieceRise(piece) > c.pieceRise(piece - 1));
        if (settings.poleHeight - 20 >= -100)
            QVERIFY(higher.pieceRise(piece) < c.pieceRise(piece));
        sum += c.pieceRise(piece);
        QVERIFY(std::abs(sum - heights[piece + 1]) <= 0.5 * piece);
    }
    QCOMPARE(c.pieceRise(0), 0);
    QCOMPARE(c.pieceRise(c.count()), 0);
}

void TestConstruction::fitTest_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("pole");
    QTest::addColumn<int>("offset");     // of load n + 1's suspension point from the fitting one
    QTest::addColumn<QPoint>("offLine"); // x off the line of action of load n, load n + 1
    QTest::addColumn<bool>("fits");

    for (int loads : {7, 9, 11})
        for (int pole : {60, 80, 100}) {
            auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%d loads, pole %d, %s", loads, pole, what) << loads << pole;
            };
            row("exact") << 0 << QPoint() << true;
            row("1 px lower") << 1 << QPoint() << true;
            row("1 px higher") << -1 << QPoint() << true;
            row("2 px lower") << 2 << QPoint() << false;
            row("2 px higher") << -2 << QPoint() << false;
            row("left figure 1 px off its line") << 0 << QPoint(1, 0) << false;
            row("right figure 1 px off its line") << 0 << QPoint(0, -1) << false;
        }
}

// Every piece of every setting, at a low and a high arch and one far above the
// window.
void TestConstruction::fitTest()
{
    QFETCH(int, loads);
    QFETCH(int, pole);
    QFETCH(int, offset);
    QFETCH(QPoint, offLine);
    QFETCH(bool, fits);
    using homeplace::placeOnArch;
    using homeplace::polygonRise;
    const Construction c(settingsOf(loads, pole));
    for (int n = 1; n < loads; ++n)
        for (int hang : {286, 120, -400}) {
            const QPoint left = placeOnArch(loads, pole, n, hang) + QPoint(offLine.x(), 0);
            const QPoint right = placeOnArch(loads, pole, n + 1, hang + polygonRise(loads, pole, n) + offset) + QPoint(offLine.y(), 0);
            QVERIFY2(c.pieceFits(n, left, right) == fits, qPrintable(QStringLiteral("piece %1 at %2").arg(n).arg(hang)));
        }
    // Outside 1 ... N - 1 there is no piece.
    const QPoint place = placeOnArch(loads, pole, 1, 200);
    QVERIFY(!c.pieceFits(0, place, place));
    QVERIFY(!c.pieceFits(loads, place, place));
}

void TestConstruction::demonstratedArchFits_data()
{
    addSettingsTable();
}

// The arch the demonstration builds: every figure on its line of action, every
// piece fitting, the lowest suspension point 15 pixels above the deck (y 301); a
// drop at a place of that arch stays there.
void TestConstruction::demonstratedArchFits()
{
    QFETCH(LoadsAndPole, settings);
    const Construction c(settings);
    const scene::FigurePlaces places = c.demonstratedPlaces();
    int lowest = INT_MIN;
    for (int n = 1; n <= c.count(); ++n) {
        QVERIFY(c.onLineOfAction(n, places[n]));
        lowest = std::max(lowest, c.suspensionPoint(n, places[n]).y());
        QCOMPARE(c.snapPlace(n, places[n], places), places[n]);
    }
    QCOMPARE(lowest, 301 - 15);
    for (int piece = 1; piece <= c.pieces(); ++piece)
        QVERIFY(c.pieceFits(piece, places[piece], places[piece + 1]));
    // A drop 3 pixels off each way beside a fitting neighbour snaps onto its place;
    // 5 pixels off sideways it stays where it was dropped.
    const int n = c.count() / 2;
    QCOMPARE(c.snapPlace(n, places[n] + QPoint(3, -3), places), places[n]);
    QCOMPARE(c.snapPlace(n, places[n] + QPoint(5, 0), places), places[n] + QPoint(5, 0));
}

void TestConstruction::valueAndEquality()
{
    const Construction standard;
    QCOMPARE(standard, Construction(LoadsAndPole{}));
    QCOMPARE(standard.count(), 7);
    QCOMPARE(standard.poleDistance(), 60);

    // A copy is equal and independent of the original.
    Construction copy = standard;
    QCOMPARE(copy, standard);
    copy = Construction(settingsOf(7, 60, 1));
    QVERIFY(!(copy == standard));
    QCOMPARE(standard, Construction());

    // Each setting makes a difference.
    QVERIFY(!(Construction(settingsOf(9, 60)) == standard));
    QVERIFY(!(Construction(settingsOf(7, 61)) == standard));
    QVERIFY(!(Construction(settingsOf(7, 60, 0, weightsOf({11}))) == standard));
    // Weights beyond the load count take no part in the geometry, but stay in
    // the settings that the construction was built from.
    const Construction extra(settingsOf(7, 60, 0, weightsOf({10, 10, 10, 10, 10, 10, 10, 20})));
    QCOMPARE(extra.figures(), standard.figures());
    QCOMPARE(extra.loadLengths(), standard.loadLengths());

    // Settings outside their limits are brought inside.
    const Construction clamped(settingsOf(8, 10, -300, weightsOf({1, 40})));
    QCOMPARE(clamped, Construction(settingsOf(7, 30, -100, weightsOf({5, 20}))));
    QCOMPARE(clamped.settings().count, 7);
    QCOMPARE(clamped.settings().poleDistance, 30);
    QCOMPARE(clamped.settings().poleHeight, -100);
}

QTEST_APPLESS_MAIN(TestConstruction)
#include "tst_construction.moc"
