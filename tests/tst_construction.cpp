// The construction's geometry as a value, without a scene: the loads' lengths, the
// figures and their home rectangles, the numbering of loads and force images, the
// lines of action and the stack, the rise and fit of every arch piece, the arch of
// the demonstration, the rounding rule, and equality.
//
// Expected values are worked out here from the drawing (tests/homeplace.h): load
// line top 99 and the pole on its middle row (homeplace::poleRow) below the home
// place (530, 13), lines of action
// at 64 + (n - 1) × spacing, the stack's bottom at 400.

#include "homeplace.h"

#include "statics/construction.h"
#include "statics/fitreason.h"
#include "weights.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <vector>
#include <cstdint>

namespace {

using statics::Construction;
using statics::LoadsAndPole;
using statics::LoadWeights;

using testweights::weightsOf;

LoadsAndPole settingsOf(int count, int poleDistance, int poleHeight = 0, LoadWeights weights = statics::equalWeights())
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
        QTest::addRow("%d heavy locomotive, pole 30 highest", count) << settingsOf(count, 30, -100, statics::heavyLocomotiveWeights(count));
        QTest::addRow("%d heavy top, pole 127 lowest", count) << settingsOf(count, 127, 100, heavyTop);
    }
    QTest::newRow("9, light middle, pole 45 higher") << settingsOf(9, 45, -60, weightsOf({20, 20, 20, 5, 5, 5, 20, 20, 20}));
    QTest::newRow("11, one light, pole 120 lower") << settingsOf(11, 120, 60, weightsOf({5, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}));
    QTest::newRow("11, one heavy, pole 30 lowest") << settingsOf(11, 30, 100, weightsOf({5, 5, 5, 5, 5, 20, 5, 5, 5, 5, 5}));
}

// What an arch with its figures at `places` takes of the drawing area, worked out
// from the drawing: suspension points, load lines down to their arrows' tips, and
// a tick whose pixels reach 20 pixels above the middle of each piece.
struct ArchExtent {
    int top = INT_MAX;
    int bottom = INT_MIN;
    int lowestSuspension = INT_MIN;
};

ArchExtent extentOf(const Construction &c, const statics::FigurePlaces &places)
{
    ArchExtent e;
    for (int n = 1; n <= c.count(); ++n) {
        const QPoint hang = places[n] + c.figure(c.count() + 1 - n).loadTop;
        e.top = std::min(e.top, hang.y());
        e.bottom = std::max(e.bottom, hang.y() + c.loadLength(n));
        e.lowestSuspension = std::max(e.lowestSuspension, hang.y());
        if (n < c.count()) {
            const QPoint next = places[n + 1] + c.figure(c.count() - n).loadTop;
            e.top = std::min(e.top, statics::pieceMiddle(hang, next).y() - 20);
        }
    }
    return e;
}

// Every second load 0.5, the others 2.0.
LoadWeights alternatingWeights()
{
    LoadWeights w{};
    for (int n = 1; n <= statics::kMaxLoads; ++n)
        w[n] = n % 2 ? 5 : 20;
    return w;
}

// The weights the fit tables run over, by count.
std::vector<std::pair<const char *, LoadWeights>> weightChoices(int count)
{
    LoadWeights heavyTop{};
    heavyTop.fill(5);
    heavyTop[count] = 20;
    return {{"equal", statics::equalWeights()},
            {"heavy locomotive", statics::heavyLocomotiveWeights(count)},
            {"alternating", alternatingWeights()},
            {"heavy top", heavyTop}};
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
    void exactPolygonAndItsDrawing_data();
    void exactPolygonAndItsDrawing();
    void poleBetweenPixels_data();
    void poleBetweenPixels();
    void symmetricTaskSymmetricArch_data();
    void symmetricTaskSymmetricArch();
    void homePolygonJoinsTheFigures_data();
    void homePolygonJoinsTheFigures();
    void loadsAndImagesCountOpposite();
    void archRiseFarthestFromTheChord_data();
    void archRiseFarthestFromTheChord();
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
    void fitOverTheWholeRange_data();
    void fitOverTheWholeRange();
    void ownSettingsFitUnchanged_data();
    void ownSettingsFitUnchanged();
    void refusedSettingsSayWhatFits_data();
    void refusedSettingsSayWhatFits();
    void fitReasons();
    void refusedWhereTheDeckLeavesNoRoom_data();
    void refusedWhereTheDeckLeavesNoRoom();
    void tickRoomHalvesTowardZero_data();
    void tickRoomHalvesTowardZero();
    void settingsCommandsGiveWay();
    void buttonTops_data();
    void buttonTops();
    void buttonTopsForAnyWish();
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
    QCOMPARE(statics::roundedQuotient(numerator, denominator), quotient);
}

void TestConstruction::lengthsByLargestRemainder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<LoadWeights>("weights");
    QTest::addColumn<QList<int>>("expected"); // F1 first

    for (int count : {7, 9, 11}) {
        const int l = homeplace::loadLength(count);
        QTest::addRow("%d equal", count) << count << statics::equalWeights() << QList<int>(count, l);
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
        const statics::ForceFigure &g = c.figure(i);
        QCOMPARE(g.loadTop, QPoint(pole + 5, 99 + (i - 1) * l + lift));
        QCOMPARE(g.loadTip, QPoint(pole + 5, 99 + i * l + lift));
        QCOMPARE(g.pole, QPoint(2 * pole + 5, homeplace::poleRow(count, l) + lift));
        QCOMPARE(g.fourthCorner, QPoint(5, 2 * 99 + (2 * i - 1) * l - homeplace::poleRow(count, l) + lift));
    }
    for (int i = count + 1; i <= statics::kMaxLoads; ++i) {
        QCOMPARE(c.figure(i), statics::ForceFigure{});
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
        const statics::ForceFigure &g = c.figure(i);
        QCOMPARE(home.left(), 530);
        QCOMPARE(home.topLeft() + g.loadTop, QPoint(530 + p + 5, rowTop));
        QCOMPARE(home.topLeft() + g.loadTip, QPoint(530 + p + 5, rowTop + c.loadLength(n)));
        QCOMPARE(home.topLeft() + g.pole, QPoint(530 + 2 * p + 5, 13 + homeplace::poleRow(count, c.equalLength()) + int(settings.poleHeight)));
        QCOMPARE(g.fourthCorner, g.loadTop + g.loadTip - g.pole);
        const QRect inner = QRect(QPoint(0, 0), home.size()).adjusted(1, 1, -1, -1);
        for (QPoint corner : {g.loadTop, g.loadTip, g.pole, g.fourthCorner})
            QVERIFY2(inner.contains(corner), qPrintable(QStringLiteral("image %1").arg(i)));
        QVERIFY(home.contains(QRect(530, 13, 210, i <= count / 3 ? 260 : 490)));
        rowTop += c.loadLength(n);
    }
    QCOMPARE(rowTop, 13 + 99 + count * c.equalLength());
}

void TestConstruction::exactPolygonAndItsDrawing_data()
{
    addSettingsTable();
}

// The force polygon in real numbers, client pixels: the load line from 13 + 99
// down by count × equalLength, each load exactly its weight's share of it, the
// pole pole distance right of it and pole height below its exact middle. The
// drawn polygon is it rounded: each load's length within a pixel (largest
// remainder), the pole to the nearest pixel.
void TestConstruction::exactPolygonAndItsDrawing()
{
    QFETCH(LoadsAndPole, settings);
    const Construction c(settings);
    const int count = c.count();
    const double total = count * c.equalLength();
    double weightSum = 0;
    for (int n = 1; n <= count; ++n)
        weightSum += settings.weights[n];
    const statics::ExactPolygon &exact = c.exactPolygon();
    const statics::HomePolygon drawn = c.homePolygon();
    QCOMPARE(exact.top, 13.0 + 99);
    QCOMPARE(exact.bottom, 13.0 + 99 + total);
    QCOMPARE(exact.middle, 13.0 + 99 + total / 2);
    QCOMPARE(exact.loadLineX, double(drawn.loadLineX));
    QCOMPARE(exact.pole, QPointF(drawn.loadLineX + settings.poleDistance, 13 + 99 + total / 2 + settings.poleHeight));
    QCOMPARE(c.exactPoleDistance(), settings.poleDistance);
    QCOMPARE(c.exactPoleHeight(), settings.poleHeight);
    double below = 0;
    for (int n = 1; n <= count; ++n) {
        const double share = total * settings.weights[n] / weightSum;
        QVERIFY2(std::abs(c.exactLoadLength(n) - share) < 1e-9, qPrintable(QString::number(n)));
        QVERIFY2(std::abs(exact.joints[n] - (exact.bottom - below)) < 1e-9, qPrintable(QString::number(n)));
        below += share;
        QVERIFY2(std::abs(c.loadLength(n) - share) < 1, qPrintable(QString::number(n)));
    }
    QCOMPARE(exact.joints[count + 1], exact.top);
    QCOMPARE(drawn.pole, QPoint(drawn.loadLineX + int(settings.poleDistance), int(std::floor(exact.pole.y() + 0.5))));
    // Each piece's rise from the exact polygon, to the nearest pixel.
    for (int piece = 1; piece < count; ++piece) {
        const double rise = c.spacing() * (exact.pole.y() - exact.joints[piece + 1]) / settings.poleDistance;
        QVERIFY2(std::abs(c.pieceRise(piece) - rise) <= 0.5, qPrintable(QString::number(piece)));
        QVERIFY2(std::abs(c.suspensionHeights()[piece + 1] - c.suspensionHeights()[piece] - rise) < 1e-9, qPrintable(QString::number(piece)));
    }
}

void TestConstruction::poleBetweenPixels_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("poleDistance");
    QTest::addColumn<double>("poleHeight");
    QTest::addColumn<QPoint>("drawnPole"); // client pixels
    QTest::addColumn<int>("firstRise");    // pieceRise(1)
    // 7 loads: the middle is 13 + 242.5; halves go away from zero, i.e. down.
    QTest::newRow("7, middle") << 7 << 60.0 << 0.0 << QPoint(530 + 125, 256) << -116; // 68 × (242.5 - 345) / 60 = -116.17
    QTest::newRow("7, half a pixel higher") << 7 << 60.0 << -0.5 << QPoint(530 + 125, 255) << -117; // 68 × -103 / 60 = -116.73
    QTest::newRow("9, middle") << 9 << 80.0 << 0.0 << QPoint(530 + 165, 256) << -71; // 51 × (243 - 355) / 80 = -71.4
    QTest::newRow("11, middle") << 11 << 100.0 << 0.0 << QPoint(530 + 205, 255) << -48; // 41 × (242 - 359) / 100 = -47.97
    QTest::newRow("11, half a pixel lower") << 11 << 100.0 << 0.5 << QPoint(530 + 205, 256) << -48; // 41 × -116.5 / 100 = -47.77
    // A distance between pixels: drawn at 61, the load line there too; the rays' slopes from 60.5.
    QTest::newRow("7, distance 60.5") << 7 << 60.5 << 0.0 << QPoint(530 + 127, 256) << -115; // 68 × -102.5 / 60.5 = -115.2
}

// A pole between pixels stands on the nearest pixel in the drawing, halves away
// from zero, while the arch follows the exact pole.
void TestConstruction::poleBetweenPixels()
{
    QFETCH(int, count);
    QFETCH(double, poleDistance);
    QFETCH(double, poleHeight);
    QFETCH(QPoint, drawnPole);
    QFETCH(int, firstRise);
    LoadsAndPole settings = settingsOf(count, 60);
    settings.poleDistance = poleDistance;
    settings.poleHeight = poleHeight;
    const Construction c(settings);
    QCOMPARE(c.homePolygon().pole, drawnPole);
    QCOMPARE(c.poleDistance(), drawnPole.x() - 530 - c.loadLineX());
    QCOMPARE(c.exactPoleDistance(), poleDistance);
    QCOMPARE(c.pieceRise(1), firstRise);
}

void TestConstruction::symmetricTaskSymmetricArch_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("poleDistance");
    // Pole 30: too high for the drawing area at 15 pixels above the deck, so refused; still symmetric.
    for (int count : {7, 9, 11})
        for (int distance : {30, 60, 80, 100})
            QTest::addRow("%d loads, pole %d", count, distance) << count << distance;
}

// Equal loads, the pole at the load line's middle: the arch falls as it rises,
// "Bogen vorführen" hangs F_i and F_(n+1-i) on the same row, and a figure dropped
// near its place on that arch snaps there from either side.
void TestConstruction::symmetricTaskSymmetricArch()
{
    QFETCH(int, count);
    QFETCH(int, poleDistance);
    const Construction c(settingsOf(count, poleDistance));
    const auto heights = c.suspensionHeights();
    for (int piece = 1; piece < count; ++piece)
        QCOMPARE(c.pieceRise(piece), -c.pieceRise(count - piece));
    for (int n = 1; n <= count; ++n)
        QVERIFY2(std::abs(heights[n] - heights[count + 1 - n]) < 1e-9, qPrintable(QString::number(n)));

    const statics::FigurePlaces places = c.demonstratedPlaces();
    for (int n = 1; n <= count; ++n) {
        const QPoint hang = c.suspensionPoint(n, places[n]);
        const QPoint mirror = c.suspensionPoint(count + 1 - n, places[count + 1 - n]);
        QCOMPARE(hang.y(), mirror.y());
        QCOMPARE(hang.x() - c.lineOfActionX(1), c.lineOfActionX(count) - mirror.x());
    }
    QCOMPARE(extentOf(c, places).lowestSuspension, 301 - 15);
    for (int piece = 1; piece < count; ++piece)
        QVERIFY(c.pieceFits(piece, places[piece], places[piece + 1]));
    // Each figure taken off and dropped a little off its place comes back to it.
    for (int n = 1; n <= count; ++n)
        for (const QPoint off : {QPoint(2, 3), QPoint(-3, -2)})
            QCOMPARE(c.snapPlace(n, places[n] + off, places), places[n]);
}

void TestConstruction::homePolygonJoinsTheFigures_data()
{
    addSettingsTable();
}

// The polygon at home, client pixels: the load line from 13 + 99 down by the
// whole load, its joints every load's length apart from the bottom up, the pole
// beside it; and every figure at home is cut from it.
void TestConstruction::homePolygonJoinsTheFigures()
{
    QFETCH(LoadsAndPole, settings);
    const Construction c(settings);
    const int count = c.count();
    const int p = settings.poleDistance;
    const statics::HomePolygon polygon = c.homePolygon();
    QCOMPARE(polygon.loadLineX, 530 + p + 5);
    QCOMPARE(polygon.top, 13 + 99);
    QCOMPARE(polygon.bottom, 13 + 99 + count * c.equalLength());
    QCOMPARE(polygon.pole, QPoint(530 + 2 * p + 5, 13 + homeplace::poleRow(count, c.equalLength()) + int(settings.poleHeight)));
    QCOMPARE(polygon.joints[1], polygon.bottom);
    QCOMPARE(polygon.joints[count + 1], polygon.top);
    for (int n = 1; n <= count; ++n) {
        QCOMPARE(polygon.joints[n] - polygon.joints[n + 1], c.loadLength(n));
        const int i = c.imageOfLoad(n);
        const QPoint corner = c.imageHome(i).topLeft();
        QCOMPARE(corner + c.figure(i).loadTop, QPoint(polygon.loadLineX, polygon.joints[n + 1]));
        QCOMPARE(corner + c.figure(i).loadTip, QPoint(polygon.loadLineX, polygon.joints[n]));
        QCOMPARE(corner + c.figure(i).pole, polygon.pole);
    }
}

void TestConstruction::archRiseFarthestFromTheChord_data()
{
    QTest::addColumn<QList<double>>("heights"); // 1 ... count
    QTest::addColumn<int>("load");              // 0: none
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("chord");
    QTest::newRow("round arch") << QList<double>{0, -3, -5, -6, -5, -3, 0} << 4 << 6.0 << 0.0;
    QTest::newRow("sloping chord, first of two") << QList<double>{0, 5, 6, 6, 4, 2, 6} << 2 << 4.0 << 1.0;
    QTest::newRow("below the chord") << QList<double>{2, 2, 2, 2, 9, 2, 2, 2, 2} << 5 << 7.0 << 2.0;
    QTest::newRow("straight: the first inner point") << QList<double>{1, 2, 3, 4, 5, 6, 7} << 2 << 0.0 << 2.0;
    QTest::newRow("eleven, in metres") << QList<double>{1.5, 2.5, 3.3, 3.9, 4.3, 4.45, 4.3, 3.9, 3.3, 2.5, 1.5} << 6 << 2.95 << 1.5;
    QTest::newRow("two points have no rise") << QList<double>{0, 4} << 0 << 0.0 << 0.0;
}

// The rise f: the inner point farthest from the closing line of the first and
// the last, whichever way it lies.
void TestConstruction::archRiseFarthestFromTheChord()
{
    QFETCH(QList<double>, heights);
    QFETCH(int, load);
    QFETCH(double, distance);
    QFETCH(double, chord);
    std::array<double, statics::kMaxLoads + 1> h{};
    std::copy(heights.begin(), heights.end(), h.begin() + 1);
    const std::optional<statics::ArchRise> rise = statics::archRise(h, int(heights.size()));
    QCOMPARE(rise.has_value(), load > 0);
    if (!rise)
        return;
    QCOMPARE(rise->load, load);
    QCOMPARE(rise->distance, distance);
    QCOMPARE(rise->chord, chord);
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

// Worked by hand from the exact polygon: e.g. 7 loads, pole 60, piece 1 joins at the
// row of image 7 (top 99 + 6 x 41 = 345), 102.5 below the pole on the load line's
// middle (99 + 7 x 41 / 2 = 242.5): 68 x -102.5 / 60 = -116.17.
void TestConstruction::pieceRiseFollowsPolygon_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("pole");
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("rise");
    QTest::newRow("7 loads, pole 60, leftmost piece") << 7 << 60 << 1 << -116;
    QTest::newRow("7 loads, pole 60, rightmost piece") << 7 << 60 << 6 << 116;  // 68 x 102.5 / 60 = 116.17
    QTest::newRow("9 loads, pole 80, middle piece") << 9 << 80 << 4 << -10;     // 51 x -16 / 80 = -10.2
    QTest::newRow("11 loads, pole 100, piece 5") << 11 << 100 << 5 << -5;       // 41 x -13 / 100 = -5.33
    QTest::newRow("11 loads, pole 82, a half rounds away from 0") << 11 << 82 << 7 << 20; // 41 x 39 / 82 = 19.5
    QTest::newRow("11 loads, pole 82, a negative half too") << 11 << 82 << 4 << -20; // 41 x -39 / 82 = -19.5
    QTest::newRow("7 loads, pole 68, a negative half") << 7 << 68 << 3 << -21;  // 68 x -20.5 / 68
    QTest::newRow("7 loads, pole 68, its mirror") << 7 << 68 << 4 << 21;        // 68 x 20.5 / 68
    QTest::newRow("11 loads, pole 60, rightmost piece") << 11 << 60 << 10 << 80; // 41 x 117 / 60 = 79.95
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
        const statics::ForceFigure &left = c.figure(c.imageOfLoad(piece));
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
// piece fitting, the lowest suspension point 15 pixels above the deck (y 301),
// whether the setting fits or not: one whose arch would leave the drawing area
// there is refused, never lowered. A drop at a place of that arch stays there.
void TestConstruction::demonstratedArchFits()
{
    QFETCH(LoadsAndPole, settings);
    const Construction c(settings);
    const statics::FigurePlaces places = c.demonstratedPlaces();
    for (int n = 1; n <= c.count(); ++n) {
        QVERIFY(c.onLineOfAction(n, places[n]));
        QCOMPARE(c.snapPlace(n, places[n], places), places[n]);
    }
    const ArchExtent e = extentOf(c, places);
    QCOMPARE(e.lowestSuspension, 301 - 15);
    if (e.top < 0)
        QVERIFY(!c.fits());
    for (int piece = 1; piece <= c.pieces(); ++piece)
        QVERIFY(c.pieceFits(piece, places[piece], places[piece + 1]));
    // A drop 3 pixels off each way beside a fitting neighbour snaps onto its place;
    // 5 pixels off sideways it stays where it was dropped.
    const int n = c.count() / 2;
    QCOMPARE(c.snapPlace(n, places[n] + QPoint(3, -3), places), places[n]);
    QCOMPARE(c.snapPlace(n, places[n] + QPoint(5, 0), places), places[n] + QPoint(5, 0));
}

void TestConstruction::fitOverTheWholeRange_data()
{
    QTest::addColumn<LoadsAndPole>("settings"); // the pole distance and height are run through
    for (int count : {7, 9, 11})
        for (const auto &[name, weights] : weightChoices(count))
            QTest::addRow("%d %s", count, name) << settingsOf(count, 60, 0, weights);
}

// Every pole distance 30 ... 127 with pole heights -100 ... 100 in steps of 4: a
// setting fits only when its arch, standing 15 pixels above the deck, and its
// pole at home (x 535 + 2 × distance, with a pixel of pen around it) lie inside
// the 792 × 537 pixels above the status bar; and it fits whenever they do with
// room for the rise's label (18 rows) above the arch's top. The pole distances
// that fit form one run.
void TestConstruction::fitOverTheWholeRange()
{
    QFETCH(LoadsAndPole, settings);
    int accepted = 0;
    int refused = 0;
    for (int height = -100; height <= 100; height += 4) {
        int runs = 0;
        bool fittedBefore = false;
        for (int distance = 30; distance <= statics::limits::maxPoleDistance; ++distance) {
            settings.poleDistance = distance;
            settings.poleHeight = height;
            const Construction c(settings);
            const ArchExtent e = extentOf(c, c.demonstratedPlaces());
            const QPoint pole = c.homePolygon().pole;
            QCOMPARE(pole.x(), 535 + 2 * distance);
            const bool inside = e.top >= 0 && e.bottom <= 536 && pole.x() + 1 <= 791 && pole.y() - 1 >= 0 && pole.y() + 1 <= 536;
            const QByteArray where = QByteArray("pole ") + QByteArray::number(distance) + " at " + QByteArray::number(height);
            QVERIFY2(!c.fits() || inside, where.constData());
            if (inside && e.top >= 18)
                QVERIFY2(c.fits(), where.constData());
            runs += c.fits() && !fittedBefore;
            fittedBefore = c.fits();
            if (!c.fits()) {
                ++refused;
                continue;
            }
            ++accepted;
            QVERIFY2(e.lowestSuspension == 301 - 15, where.constData());
            QVERIFY2(QRect(0, 0, 792, 537).contains(c.archBounds(c.demonstratedPlaces())), where.constData());
        }
        QVERIFY(runs <= 1);
    }
    qInfo("%d settings fit, %d do not", accepted, refused);
}

void TestConstruction::ownSettingsFitUnchanged_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("poleDistance");
    for (int count : {7, 9, 11})
        for (int distance : {60, 80, 100})
            QTest::addRow("%d loads, pole %d", count, distance) << count << distance;
}

// The settings of the settings menu fit as they always lay: the lowest
// suspension point 15 pixels above the deck, the arch's top inside.
void TestConstruction::ownSettingsFitUnchanged()
{
    QFETCH(int, count);
    QFETCH(int, poleDistance);
    const Construction c(settingsOf(count, poleDistance));
    QVERIFY(c.fits());
    QVERIFY(c.fit().fits);
    const ArchExtent e = extentOf(c, c.demonstratedPlaces());
    QCOMPARE(e.lowestSuspension, 301 - 15);
    QVERIFY(e.top >= 0);
    QCOMPARE(statics::fittingSettings(c.settings()), c.settings());
}

void TestConstruction::refusedSettingsSayWhatFits_data()
{
    QTest::addColumn<LoadsAndPole>("settings");
    QTest::addColumn<int>("smallestPoleDistance");
    QTest::addColumn<int>("highestPole");
    QTest::addColumn<int>("lowestPole");
    QTest::newRow("7 heavy locomotive, pole 60 lower") << settingsOf(7, 60, 60, statics::heavyLocomotiveWeights(7)) << 117 << -30 << 3;
    QTest::newRow("7 heavy locomotive, pole 90 higher") << settingsOf(7, 60, -90, statics::heavyLocomotiveWeights(7)) << 120 << -30 << 3;
    QTest::newRow("9 locomotive first, pole 40 higher") << settingsOf(9, 60, -40, weightsOf({16, 16, 12})) << 69 << -30 << -3;
    QTest::newRow("9 heavy locomotive, pole 80, 60 higher") << settingsOf(9, 80, -60, statics::heavyLocomotiveWeights(9)) << 88 << -52 << 19;
    QTest::newRow("11, pole 100, 60 lower") << settingsOf(11, 100, 60) << 108 << -52 << 52;
    // No pole distance fits at this height: the heights are named.
    QTest::newRow("11, pole 99 higher") << settingsOf(11, 60, -99) << 0 << -8 << 8;
}

// A setting that does not fit says so, and what it names fits: the least pole
// distance (one less does not fit), else the range of pole heights (one beyond
// either end does not fit, every height between does).
void TestConstruction::refusedSettingsSayWhatFits()
{
    QFETCH(LoadsAndPole, settings);
    QFETCH(int, smallestPoleDistance);
    QFETCH(int, highestPole);
    QFETCH(int, lowestPole);
    const Construction c(settings);
    QVERIFY(!c.fits());
    const statics::Fit fit = c.fit();
    QVERIFY(!fit.fits);
    QCOMPARE(fit.smallestPoleDistance, smallestPoleDistance);
    QVERIFY(fit.poleHeightsFit());
    QCOMPARE(fit.highestPole, highestPole);
    QCOMPARE(fit.lowestPole, lowestPole);
    if (smallestPoleDistance > 0) {
        QVERIFY(statics::fitReason(fit, settings, {}).contains(QStringLiteral("er passt mit H zwischen ")));
        // The pole at x 535 + 2 × 127 = 789 is the last whose pen stays inside.
        QCOMPARE(fit.largestPoleDistance, 127);
    } else {
        QVERIFY(statics::fitReason(fit, settings, {}).contains(QStringLiteral("er passt mit A_v zwischen ")));
        QCOMPARE(fit.largestPoleDistance, 0);
    }

    LoadsAndPole near = settings;
    for (int distance = 30; distance <= statics::limits::maxPoleDistance; ++distance) {
        near.poleDistance = distance;
        const bool inRun = smallestPoleDistance > 0 && smallestPoleDistance <= distance && distance <= fit.largestPoleDistance;
        QVERIFY2(Construction(near).fits() == inRun, qPrintable(QString::number(distance)));
    }
    near = settings;
    for (int height = -100; height <= 100; ++height) {
        near.poleHeight = height;
        QCOMPARE(Construction(near).fits(), highestPole <= height && height <= lowestPole);
    }
}

// The other reasons, for fits that the weights within their limits do not give
// (7 equal loads at the default scale: 700 kN on 287 pixels).
void TestConstruction::fitReasons()
{
    const LoadsAndPole settings;
    statics::Fit fit;
    fit.fits = true;
    QCOMPARE(statics::fitReason(fit, settings, {}), QStringLiteral("Der Bogen passt in die Zeichenfläche."));
    fit.fits = false;
    QVERIFY(!fit.poleHeightsFit());
    QCOMPARE(statics::fitReason(fit, settings, {}),
             QStringLiteral("Der Bogen passt nicht in die Zeichenfläche; er passt mit gleichmäßigeren Lasten."));
    // A_v = 350 kN − height × 700 / 287: 40 higher 447,56, 20 lower 301,22.
    fit.highestPole = -40;
    fit.lowestPole = 20;
    const auto written = [](double kilonewtons) { return QLocale().toString(kilonewtons, 'f', 1); };
    QCOMPARE(statics::fitReason(fit, settings, {}),
             QStringLiteral("Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v zwischen %1 und %2 kN.").arg(written(301.3), written(447.5)));
    fit.highestPole = -80;
    fit.lowestPole = 0;
    QCOMPARE(statics::fitReason(fit, settings, {}),
             QStringLiteral("Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v zwischen %1 und %2 kN.").arg(written(350), written(545.1)));
    // 72 × 700 / 287 = 175,61, 100 × 700 / 287 = 243,90: rounded inwards.
    fit.smallestPoleDistance = 72;
    fit.largestPoleDistance = 100;
    QCOMPARE(statics::fitReason(fit, settings, {}),
             QStringLiteral("Der Bogen passt nicht in die Zeichenfläche; er passt mit H zwischen %1 und %2 kN.").arg(written(175.7), written(243.9)));
}

void TestConstruction::refusedWhereTheDeckLeavesNoRoom_data()
{
    QTest::addColumn<LoadsAndPole>("settings");
    QTest::addColumn<bool>("fits");
    QTest::newRow("9, locomotive first, pole 40 higher") << settingsOf(9, 60, -40, weightsOf({16, 16, 12})) << false;
    QTest::newRow("9, heavy right, pole 80, 30 higher") << settingsOf(9, 80, -30, weightsOf({10, 10, 10, 10, 10, 15, 15, 20, 20})) << false;
    QTest::newRow("11, pole 30") << settingsOf(11, 30) << false;
    QTest::newRow("11, pole 100, 60 lower") << settingsOf(11, 100, 60) << false;
    QTest::newRow("9 heavy locomotive, pole 80, 60 higher") << settingsOf(9, 80, -60, statics::heavyLocomotiveWeights(9)) << false;
    QTest::newRow("11 heavy locomotive, pole 45, 20 lower") << settingsOf(11, 45, 20, statics::heavyLocomotiveWeights(11)) << false;
    QTest::newRow("7 heavy locomotive, pole 60") << settingsOf(7, 60, 0, statics::heavyLocomotiveWeights(7)) << true;
    QTest::newRow("7 heavy locomotive, pole 100, 60 higher") << settingsOf(7, 100, -60, statics::heavyLocomotiveWeights(7)) << true;
}

// The demonstrated arch never crosses the deck: its lowest suspension point
// stands 15 pixels above it, and a setting whose arch would then reach above the
// drawing area is refused rather than lowered.
void TestConstruction::refusedWhereTheDeckLeavesNoRoom()
{
    QFETCH(LoadsAndPole, settings);
    QFETCH(bool, fits);
    const Construction c(settings);
    QCOMPARE(c.fits(), fits);
    const statics::FigurePlaces places = c.demonstratedPlaces();
    const ArchExtent e = extentOf(c, places);
    QCOMPARE(e.lowestSuspension, 301 - 15);
    if (fits) {
        QVERIFY(QRect(0, 0, 792, 537).contains(c.archBounds(places)));
        for (int n = 1; n <= c.count(); ++n)
            QVERIFY(c.suspensionPoint(n, places[n]).y() <= 301);
    } else {
        QVERIFY(c.archBounds(places).top() < 0);
    }
}

void TestConstruction::tickRoomHalvesTowardZero_data()
{
    QTest::addColumn<int>("leftY");  // load 1's suspension point
    QTest::addColumn<int>("rightY"); // load 2's
    QTest::addColumn<int>("top");    // of the arch's box: the top of the tick over piece 1
    QTest::newRow("negative odd sum") << -20 << -21 << -40;
    QTest::newRow("minus one") << 0 << -1 << -20;
    QTest::newRow("negative even sum") << -20 << -22 << -41;
    QTest::newRow("zero") << 0 << 0 << -20;
    QTest::newRow("positive odd sum") << 20 << 21 << 0;
    QTest::newRow("positive even sum") << 20 << 22 << 1;
}

// Piece 1 high up and the other loads far below: the tick over piece 1, 20 pixels
// above the middle of its suspension points, is the top of the arch's box. The
// middle's half pixel of an odd sum goes toward zero, as where the tick is drawn;
// rounded down, a negative odd sum would put the box a pixel above the tick.
void TestConstruction::tickRoomHalvesTowardZero()
{
    QFETCH(int, leftY);
    QFETCH(int, rightY);
    QFETCH(int, top);
    const Construction c(settingsOf(7, 60));
    statics::FigurePlaces places{};
    for (int n = 1; n <= c.count(); ++n)
        places[n] = c.placeFor(n, {c.lineOfActionX(n), n == 1 ? leftY : n == 2 ? rightY : 400});
    const QPoint tick = statics::pieceMiddle(c.suspensionPoint(1, places[1]), c.suspensionPoint(2, places[2]));
    QCOMPARE(tick.y() - statics::geometry::tickAbove, top);
    QCOMPARE(c.archBounds(places).top(), top);
}

// A new load count or pole distance from the menu keeps what it can: the pole's
// height if the arch then fits, else the pole at height 0, else equal loads too,
// else the nearest pole distance that fits; equal loads with the pole at height 0
// fit at every pole distance 60 ... 127.
void TestConstruction::settingsCommandsGiveWay()
{
    for (int count : {7, 9, 11})
        for (int distance = 60; distance <= 127; ++distance)
            QVERIFY2(Construction(settingsOf(count, distance)).fits(), qPrintable(QStringLiteral("%1 at %2").arg(count).arg(distance)));
    // 127 is the farthest pole inside the area (x 535 + 2 × 127 = 789 and a pixel of
    // pen): a pole distance beyond it is brought back to it.
    QCOMPARE(statics::limits::maxPoleDistance, 127);
    for (int distance : {128, 150}) {
        QCOMPARE(Construction(settingsOf(7, distance)).poleDistance(), 127);
        QCOMPARE(Construction(settingsOf(7, distance)).homePolygon().pole.x(), 789);
        QCOMPARE(statics::fittingSettings(settingsOf(7, distance)), settingsOf(7, 127));
    }
    QCOMPARE(statics::fittingSettings(settingsOf(11, 30)), settingsOf(11, 53));

    const LoadsAndPole fitting = settingsOf(7, 100, -60, statics::heavyLocomotiveWeights(7));
    QVERIFY(Construction(fitting).fits());
    QCOMPARE(statics::fittingSettings(fitting), fitting);

    LoadsAndPole tooHigh = settingsOf(7, 60, -90, statics::heavyLocomotiveWeights(7));
    QVERIFY(!Construction(tooHigh).fits());
    LoadsAndPole middle = tooHigh;
    middle.poleHeight = 0;
    QCOMPARE(statics::fittingSettings(tooHigh), middle);

    const LoadsAndPole uneven = settingsOf(9, 60, -90, statics::heavyLocomotiveWeights(9));
    LoadsAndPole unevenMiddle = uneven;
    unevenMiddle.poleHeight = 0;
    QVERIFY(!Construction(unevenMiddle).fits());
    QCOMPARE(statics::fittingSettings(uneven), settingsOf(9, 60));
}

void TestConstruction::buttonTops_data()
{
    using Tops = QList<int>;
    QTest::addColumn<Tops>("wanted"); // button 1 first
    QTest::addColumn<Tops>("tops");
    const Tops seven{124, 165, 206, 247, 288, 329, 370};
    const Tops nine{119, 151, 183, 215, 247, 279, 311, 343, 375};
    const Tops eleven{116, 142, 168, 194, 220, 246, 272, 298, 324, 350, 376};
    QTest::newRow("7 at home") << seven << seven;
    QTest::newRow("9 at home") << nine << nine;
    QTest::newRow("11 at home") << eleven << eleven;
    QTest::newRow("touching stay") << Tops{100, 117, 134} << Tops{100, 117, 134};
    QTest::newRow("two on one place part evenly") << Tops{138, 138, 161} << Tops{129, 146, 163};
    // After "Bogen vorführen" with 7 loads and pole 80: F3 and F5 part and push F4 up.
    QTest::newRow("free row gives way to a parted pair") << Tops{298, 210, 157, 139, 156, 208, 295} << Tops{305, 218, 168, 134, 151, 201, 288};
    QTest::newRow("overlap by 6: 3 up, 3 down") << Tops{136, 142, 300} << Tops{131, 148, 300};
    QTest::newRow("order by place, not number") << Tops{300, 100, 295} << Tops{306, 100, 289};
    QTest::newRow("above the area") << Tops{-25, 10, 200} << Tops{0, 17, 200};
    QTest::newRow("below the area") << Tops{530, 600, 100} << Tops{503, 520, 100};
    QTest::newRow("all far above") << Tops{-900, -1000, -950} << Tops{34, 0, 17};
    QTest::newRow("all far below") << Tops{900, 1000, 950} << Tops{486, 520, 503};
    QTest::newRow("eleven on one place") << Tops(11, 510) << Tops{350, 367, 384, 401, 418, 435, 452, 469, 486, 503, 520};
}

void TestConstruction::buttonTops()
{
    using Tops = QList<int>;
    QFETCH(Tops, wanted);
    QFETCH(Tops, tops);
    std::array<int, statics::kMaxLoads + 1> w{};
    std::copy(wanted.begin(), wanted.end(), w.begin() + 1);
    const auto got = statics::buttonTops(w, int(wanted.size()), 17);
    QCOMPARE(Tops(got.begin() + 1, got.begin() + 1 + wanted.size()), tops);
}

// Random wishes: inside the area, apart, in the order of the wishes, wishes that
// are free and inside kept, and no other arrangement of the same order is nearer
// in the sum of squared shifts by more than the rounding can make up.
void TestConstruction::buttonTopsForAnyWish()
{
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(range));
    };
    for (int round = 0; round < 3000; ++round) {
        const int count = 1 + next(11);
        std::array<int, statics::kMaxLoads + 1> wanted{};
        for (int j = 1; j <= count; ++j)
            wanted[j] = next(round % 2 ? 700 : 300) - (round % 3 ? 100 : 0);
        const auto tops = statics::buttonTops(wanted, count, 17);
        bool free = true;
        for (int j = 1; j <= count; ++j) {
            QVERIFY(tops[j] >= 0 && tops[j] + 17 <= 537);
            free = free && wanted[j] >= 0 && wanted[j] + 17 <= 537;
            for (int k = 1; k < j; ++k) {
                QVERIFY2(std::abs(tops[j] - tops[k]) >= 17, qPrintable(QStringLiteral("round %1").arg(round)));
                free = free && std::abs(wanted[j] - wanted[k]) >= 17;
                if (wanted[k] < wanted[j] || (wanted[k] == wanted[j]))
                    QVERIFY(tops[k] < tops[j]);
                else if (wanted[k] > wanted[j])
                    QVERIFY(tops[k] > tops[j]);
            }
        }
        if (free)
            for (int j = 1; j <= count; ++j)
                QCOMPARE(tops[j], wanted[j]);
        // Moving any one block of neighbours (in order) one pixel up or down, where
        // that stays apart and inside, is no nearer by more than the rounding.
        std::array<int, statics::kMaxLoads> order{};
        std::iota(order.begin(), order.begin() + count, 1);
        std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) { return wanted[a] < wanted[b]; });
        auto cost = [&](const std::array<int, statics::kMaxLoads + 1> &t) {
            long long sum = 0;
            for (int j = 1; j <= count; ++j)
                sum += (long long)(t[j] - wanted[j]) * (t[j] - wanted[j]);
            return sum;
        };
        const long long best = cost(tops);
        for (int first = 0; first < count; ++first)
            for (int last = first; last < count; ++last)
                for (int step : {-1, 1}) {
                    auto moved = tops;
                    for (int k = first; k <= last; ++k)
                        moved[order[k]] += step;
                    bool valid = true;
                    for (int k = 0; k < count; ++k) {
                        valid = valid && moved[order[k]] >= 0 && moved[order[k]] + 17 <= 537;
                        if (k > 0)
                            valid = valid && moved[order[k]] - moved[order[k - 1]] >= 17;
                    }
                    if (valid)
                        QVERIFY2(cost(moved) + (last - first + 1) >= best, qPrintable(QStringLiteral("round %1").arg(round)));
                }
    }
}

void TestConstruction::valueAndEquality()
{
    const Construction standard;
    QCOMPARE(standard, Construction(LoadsAndPole{}));
    QCOMPARE(standard.count(), 7);
    QCOMPARE(standard.poleDistance(), 60);

    // A copy is equal to the construction it was made from, and independent of it.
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
