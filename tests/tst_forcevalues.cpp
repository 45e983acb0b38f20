// The construction in numbers, checked against statics worked out here: the
// loads, the thrust and the arch pieces' forces against a simply supported beam
// (reactions, shear in each bay, moment at each hanger) and the funicular polygon
// of the demonstrated arch; which values are determined at which step; the CSV;
// the clipboard table and the decimal sign of each language.
//
// The drawing's figures used here: the load line is count × 41, 32 or 26 pixels
// long for 7, 9 or 11 loads, the lines of action lie 68, 51 or 41 pixels apart,
// the load line runs from 99 to 99 + its length pixels below the home place and
// the pole lies 243 + pole height below it; load 1 is the load line's lowest row.
// Heights are measured up from the deck at client y = 301.

#include "statics/forcevalues.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using statics::Construction;
using statics::DrawnSoFar;
using statics::ForceValues;
using statics::LoadsAndPole;
using statics::LoadWeights;
using statics::Scales;

struct Drawing {
    int loadLength;
    int spacing;
};

Drawing drawingOf(int count)
{
    switch (count) {
    case 9:
        return {32, 51};
    case 11:
        return {26, 41};
    default:
        return {41, 68};
    }
}

LoadWeights weightsOf(std::initializer_list<int> tenths) // F1 first; the rest 1.0
{
    LoadWeights w = statics::equalWeights();
    int n = 1;
    for (int t : tenths)
        w[n++] = t;
    return w;
}

LoadsAndPole settingsOf(int count, int poleDistance, int poleHeight, LoadWeights weights)
{
    LoadsAndPole settings;
    settings.count = count;
    settings.weights = weights;
    settings.poleDistance = poleDistance;
    settings.poleHeight = poleHeight;
    return settings;
}

DrawnSoFar demonstrated(const Construction &construction)
{
    return {true, construction.demonstratedPlaces()};
}

// A simply supported beam from the first to the last line of action carrying the
// loads at their lines of action; x in m from the left support.
struct Beam {
    int count = 0;
    double span = 0;
    std::vector<double> x, load; // by load number; index 0 unused

    Beam(const LoadsAndPole &settings, const Scales &scales)
        : count(settings.count)
        , span(scales.spanMetres)
        , x(count + 1)
        , load(count + 1)
    {
        for (int k = 1; k <= count; ++k) {
            x[k] = span * (k - 1) / (count - 1);
            load[k] = settings.weights[k] / 10.0 * scales.kilonewtonsPerLoad;
        }
    }
    double total() const
    {
        double sum = 0;
        for (int k = 1; k <= count; ++k)
            sum += load[k];
        return sum;
    }
    // Moments about the supports.
    double rightReaction() const
    {
        double moment = 0;
        for (int k = 1; k <= count; ++k)
            moment += load[k] * x[k];
        return moment / span;
    }
    double leftReaction() const
    {
        double moment = 0;
        for (int k = 1; k <= count; ++k)
            moment += load[k] * (span - x[k]);
        return moment / span;
    }
    // The shear between loads i and i + 1, positive when the left part is pushed up.
    double shear(int i) const
    {
        double q = leftReaction();
        for (int k = 1; k <= i; ++k)
            q -= load[k];
        return q;
    }
    // The moment at x[i] by influence lines: a unit load at a causes a(L − b)/L at
    // b ≥ a and b(L − a)/L at b ≤ a.
    double moment(int i) const
    {
        double m = 0;
        for (int k = 1; k <= count; ++k) {
            const double a = x[k], b = x[i];
            m += load[k] * (a <= b ? a * (span - b) : b * (span - a)) / span;
        }
        return m;
    }
    double largestMoment() const
    {
        double largest = 0;
        for (int i = 1; i <= count; ++i)
            largest = std::max(largest, moment(i));
        return largest;
    }
};

QByteArray csvLine(const char *name, const QByteArray &value, const char *unit)
{
    return QByteArray(name) + ',' + value + ',' + unit;
}

} // namespace

class TestForceValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbersFollowStatics_data();
    void numbersFollowStatics();
    void determinedStepByStep();
    void heightsFollowTheFigures();
    void csvLines();
    void csvOfTheDemonstratedArch();
    void decimals_data();
    void decimals();
    void formatting_data();
    void formatting();
    void weightsInTenths_data();
    void weightsInTenths();
    void poleHeightReadsUpwards();
    void tableText();
};

void TestForceValues::numbersFollowStatics_data()
{
    QTest::addColumn<LoadsAndPole>("settings");
    QTest::addColumn<Scales>("scales");

    LoadWeights heavyLast{};
    heavyLast.fill(5);
    for (int count : {7, 9, 11}) {
        heavyLast[count] = 20;
        QTest::addRow("%d equal, pole 60, 100 kN, 40 m", count) << settingsOf(count, 60, 0, statics::equalWeights()) << Scales{};
        QTest::addRow("%d equal, pole 150 lowest, 10 kN, 10 m", count)
            << settingsOf(count, 150, 100, statics::equalWeights()) << Scales{10, 10};
        QTest::addRow("%d equal, pole 30 highest, 1000 kN, 200 m", count)
            << settingsOf(count, 30, -100, statics::equalWeights()) << Scales{1000, 200};
        QTest::addRow("%d heavy locomotive, pole 80, 250 kN, 60 m", count)
            << settingsOf(count, 80, 0, statics::heavyLocomotiveWeights(count)) << Scales{250, 60};
        QTest::addRow("%d heavy locomotive, pole 45 lower, 37 kN, 23 m", count)
            << settingsOf(count, 45, 60, statics::heavyLocomotiveWeights(count)) << Scales{37, 23};
        QTest::addRow("%d heavy last, pole 100 higher, 100 kN, 40 m", count)
            << settingsOf(count, 100, -40, heavyLast) << Scales{};
    }
    QTest::newRow("9, light middle, pole 45 higher, 15 kN, 135 m")
        << settingsOf(9, 45, -60, weightsOf({20, 20, 20, 5, 5, 5, 20, 20, 20})) << Scales{15, 135};
    QTest::newRow("11, one light, pole 120 lower, 500 kN, 80 m")
        << settingsOf(11, 120, 60, weightsOf({5, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20})) << Scales{500, 80};
    QTest::newRow("7, rising weights, pole 30, 999 kN, 17 m")
        << settingsOf(7, 30, 0, weightsOf({5, 7, 9, 11, 13, 15, 20})) << Scales{999, 17};
}

// Every value against statics worked out independently:
// - H = pole distance × force scale, where the force scale is Σ weights × kN over
//   the load line's drawn length;
// - the arch's vertical forces against the beam: with c the slope of the arch's
//   closing line (its chord, up to the right), the arch carries V_i = Q_i + H·c in
//   bay i, and the supports A_v = A + H·c and B_v = B − H·c; S_i = √(H² + V_i²);
// - at every hanger H · z_i = M0(x_i), z_i the arch's height above its chord; and
//   H · f = max M0.
// The forces come from the force polygon, exact to its pixels; the heights and the
// chord from the arch on the screen, whose pieces each rise a whole number of
// pixels. The tolerances say what those pixels represent.
void TestForceValues::numbersFollowStatics()
{
    QFETCH(LoadsAndPole, settings);
    QFETCH(Scales, scales);
    const int count = settings.count;
    const int pieces = count - 1;
    const Drawing drawing = drawingOf(count);
    const Beam beam(settings, scales);

    const Construction construction(settings);
    const statics::FigurePlaces places = construction.demonstratedPlaces();
    const ForceValues values(construction, scales, {true, places});

    const double forceScale = beam.total() / (count * drawing.loadLength); // kN per pixel
    const double lengthScale = double(scales.spanMetres) / (pieces * drawing.spacing); // m per pixel
    QCOMPARE(values.count, count);
    QVERIFY(std::abs(values.kilonewtonsPerPixel - forceScale) < 1e-9 * forceScale);
    QVERIFY(std::abs(values.metresPerPixel - lengthScale) < 1e-9 * lengthScale);

    for (int n = 1; n <= count; ++n)
        QCOMPARE(values.loads[n], beam.load[n]); // exact: a whole kN times tenths
    QVERIFY(std::abs(values.totalLoad() - beam.total()) < 1e-9 * beam.total());

    // H: the pole distance read with the force scale.
    QVERIFY(values.thrust);
    const double h = *values.thrust;
    QVERIFY2(std::abs(h - settings.poleDistance * forceScale) < 1e-9 * h, qPrintable(QString::number(h)));

    // The left support's vertical force is the load line's bottom end measured from
    // the pole (load 1's row is the lowest).
    const double bottomBelowPole = 99 + count * drawing.loadLength - (243 + settings.poleHeight);
    QVERIFY(values.leftReaction && values.rightReaction);
    QVERIFY(std::abs(*values.leftReaction - bottomBelowPole * forceScale) < 1e-9 * beam.total());
    QVERIFY(std::abs(*values.leftReaction + *values.rightReaction - beam.total()) < 1e-9 * beam.total());

    // The arch on the screen: its suspension heights above the deck, in pixels.
    std::vector<double> up(count + 1);
    for (int n = 1; n <= count; ++n)
        up[n] = 301 - construction.suspensionPoint(n, places[n]).y();
    const double chordSlope = (up[count] - up[1]) / (pieces * drawing.spacing); // pixels per pixel = m per m

    // Each piece of the demonstrated arch rises a whole number of pixels, rounded
    // from spacing × its ray's vertical extent / pole distance, the ray ending on
    // a load line whose rows are whole pixels. So each piece's rise is off by at
    // most half a pixel plus what the rows' rounding tilts it: spacing / pole
    // distance per pixel that a joint of the drawn load line lies off the exact one.
    double rowsOff = 0; // pixels, the drawn load line's largest offset at a joint
    {
        int weightSum = 0;
        for (int n = 1; n <= count; ++n)
            weightSum += settings.weights[n];
        double exact = 0, drawn = 0;
        for (int n = 1; n < count; ++n) {
            exact += double(count * drawing.loadLength) * settings.weights[n] / weightSum;
            drawn += construction.loadLength(n);
            rowsOff = std::max(rowsOff, std::abs(drawn - exact));
        }
    }
    const double pieceOff = 0.5 + drawing.spacing * rowsOff / settings.poleDistance; // pixels of height per piece
    // The chord's slope is off by at most pieceOff over a spacing: in force, H times that.
    const double chordForceTolerance = h * pieceOff / drawing.spacing + 1e-9 * beam.total();

    const double av = beam.leftReaction() + h * chordSlope;
    const double bv = beam.rightReaction() - h * chordSlope;
    QVERIFY2(std::abs(*values.leftReaction - av) <= chordForceTolerance,
             qPrintable(QStringLiteral("Av %1, statics %2 ± %3").arg(*values.leftReaction).arg(av).arg(chordForceTolerance)));
    QVERIFY2(std::abs(*values.rightReaction - bv) <= chordForceTolerance,
             qPrintable(QStringLiteral("Bv %1, statics %2 ± %3").arg(*values.rightReaction).arg(bv).arg(chordForceTolerance)));

    for (int i = 1; i <= pieces; ++i) {
        const double v = beam.shear(i) + h * chordSlope;
        const double s = std::hypot(h, v);
        // √(H² + V²) changes by at most as much as V does.
        QVERIFY(values.pieceForces[i] && values.pieceSlopes[i]);
        QVERIFY2(std::abs(*values.pieceForces[i] - s) <= chordForceTolerance,
                 qPrintable(QStringLiteral("S%1 %2, statics %3 ± %4").arg(i).arg(*values.pieceForces[i]).arg(s).arg(chordForceTolerance)));
        // The slope is the piece's on the screen: its rise over the spacing.
        const double drawnSlope = std::atan((up[i + 1] - up[i]) / drawing.spacing) * 180 / std::numbers::pi;
        const double slopeTolerance = std::atan(pieceOff / drawing.spacing) * 180 / std::numbers::pi;
        QVERIFY2(std::abs(*values.pieceSlopes[i] - drawnSlope) <= slopeTolerance,
                 qPrintable(QStringLiteral("α%1 %2°, drawn %3° ± %4°").arg(i).arg(*values.pieceSlopes[i]).arg(drawnSlope).arg(slopeTolerance)));
        // Equilibrium of the part left of a cut through piece i: the piece carries
        // the left support's vertical force less the loads on that part.
        double leftPart = *values.leftReaction;
        for (int k = 1; k <= i; ++k)
            leftPart -= beam.load[k];
        const double pieceVertical = h * std::tan(*values.pieceSlopes[i] * std::numbers::pi / 180);
        QVERIFY2(std::abs(pieceVertical - leftPart) < 1e-9 * beam.total(),
                 qPrintable(QStringLiteral("V%1 %2, left part %3").arg(i).arg(pieceVertical).arg(leftPart)));
        // And the same force from the slope: H / cos α.
        QVERIFY(std::abs(*values.pieceForces[i] - h / std::cos(*values.pieceSlopes[i] * std::numbers::pi / 180)) < 1e-9 * h);
    }

    // Heights above the deck and the funicular relation H · z_i = M0(x_i). Off the
    // chord, the rounding of the pieces between a hanger and the arch's ends adds up:
    // at hanger i at most 2 (i − 1)(count − i) / (count − 1) × pieceOff pixels.
    for (int i = 1; i <= count; ++i) {
        QVERIFY(values.heights[i]);
        QVERIFY(std::abs(*values.heights[i] - up[i] * lengthScale) < 1e-9 * scales.spanMetres);
    }
    double largestZ = 0;
    for (int i = 1; i <= count; ++i) {
        const double chord = *values.heights[1] + (*values.heights[count] - *values.heights[1]) * (i - 1) / pieces;
        const double z = *values.heights[i] - chord;
        largestZ = std::max(largestZ, z);
        const double zPixels = 2.0 * (i - 1) * (count - i) / pieces * pieceOff;
        const double tolerance = h * lengthScale * zPixels + 1e-9 * beam.largestMoment();
        QVERIFY2(std::abs(h * z - beam.moment(i)) <= tolerance,
                 qPrintable(QStringLiteral("hanger %1: H·z %2, M0 %3 ± %4 kNm").arg(i).arg(h * z).arg(beam.moment(i)).arg(tolerance)));
    }
    QVERIFY(values.rise);
    QVERIFY(std::abs(*values.rise - largestZ) < 1e-9 * scales.spanMetres);
    QVERIFY(std::abs(values.largestMoment - beam.largestMoment()) < 1e-9 * beam.largestMoment());
    const double middle = (count + 1) / 2.0;
    const double riseTolerance = h * lengthScale * 2.0 * (middle - 1) * (count - middle) / pieces * pieceOff;
    QVERIFY2(std::abs(h * *values.rise - beam.largestMoment()) <= riseTolerance,
             qPrintable(QStringLiteral("H·f %1, M0 %2 ± %3 kNm").arg(h * *values.rise).arg(beam.largestMoment()).arg(riseTolerance)));
}

// Loads and M0 from the start; the thrust, the pieces and the reactions once the
// components are drawn; heights and rise once every figure hangs on its line of
// action. Never a 0 for what is not determined.
void TestForceValues::determinedStepByStep()
{
    for (int count : {7, 11}) {
        LoadsAndPole settings;
        settings.count = count;
        const Construction construction(settings);
        statics::FigurePlaces home{};
        for (int n = 1; n <= count; ++n)
            home[n] = construction.imageHome(construction.imageOfLoad(n)).topLeft();

        const auto forcesDetermined = [&](const ForceValues &v) {
            bool all = v.thrust && v.leftReaction && v.rightReaction;
            for (int n = 1; n <= count - 1; ++n)
                all = all && v.pieceForces[n] && v.pieceSlopes[n];
            return all;
        };
        const auto forcesAbsent = [&](const ForceValues &v) {
            bool none = !v.thrust && !v.leftReaction && !v.rightReaction;
            for (int n = 0; n <= statics::kMaxLoads; ++n)
                none = none && !v.pieceForces[n] && !v.pieceSlopes[n];
            return none;
        };
        const auto heightsDetermined = [&](const ForceValues &v) {
            bool all = v.rise.has_value();
            for (int n = 1; n <= count; ++n)
                all = all && v.heights[n];
            return all;
        };
        const auto heightsAbsent = [&](const ForceValues &v) {
            bool none = !v.rise;
            for (int n = 0; n <= statics::kMaxLoads; ++n)
                none = none && !v.heights[n];
            return none;
        };

        const ForceValues start(construction, Scales{}, DrawnSoFar{});
        for (int n = 1; n <= count; ++n)
            QCOMPARE(start.loads[n], 100.0);
        QVERIFY(start.largestMoment > 0);
        QVERIFY(forcesAbsent(start));
        QVERIFY(heightsAbsent(start));

        const ForceValues components(construction, Scales{}, {true, std::nullopt});
        QVERIFY(forcesDetermined(components));
        QVERIFY(heightsAbsent(components));
        // Nothing beyond the count and the pieces.
        QVERIFY(!components.pieceForces[0] && !components.pieceForces[count]);

        const ForceValues atHome(construction, Scales{}, {true, home});
        QVERIFY(forcesDetermined(atHome));
        QVERIFY(heightsAbsent(atHome));

        const ForceValues closed(construction, Scales{}, demonstrated(construction));
        QVERIFY(forcesDetermined(closed));
        QVERIFY(heightsDetermined(closed));
        QVERIFY(!closed.heights[0] && (count == statics::kMaxLoads || !closed.heights[count + 1]));

        // The same arch with the components not (or no longer) drawn: the heights are
        // measured all the same, the forces are not read.
        const ForceValues archOnly(construction, Scales{}, {false, construction.demonstratedPlaces()});
        QVERIFY(forcesAbsent(archOnly));
        QVERIFY(heightsDetermined(archOnly));
    }
}

// Heights are measured where the figures are, by hand or demonstrated: each one's
// suspension point above the deck; one figure beside its line of action leaves
// them all undetermined.
void TestForceValues::heightsFollowTheFigures()
{
    LoadsAndPole settings;
    settings.count = 9;
    settings.poleHeight = 30;
    const Construction construction(settings);
    const Scales scales{100, 50};
    const double metresPerPixel = 50.0 / (8 * 51);

    statics::FigurePlaces places = construction.demonstratedPlaces();
    const ForceValues before(construction, scales, {true, places});
    QVERIFY(before.rise);

    places[4] += QPoint(0, -12); // twelve pixels higher on its line
    const ForceValues raised(construction, scales, {true, places});
    for (int n = 1; n <= 9; ++n) {
        QVERIFY(raised.heights[n]);
        const double expected = *before.heights[n] + (n == 4 ? 12 * metresPerPixel : 0.0);
        QVERIFY2(std::abs(*raised.heights[n] - expected) < 1e-9, qPrintable(QString::number(n)));
    }
    // The rise: the largest distance of a suspension point from the chord.
    double largest = 0;
    for (int n = 2; n < 9; ++n)
        largest = std::max(largest, std::abs(*raised.heights[n] - (*raised.heights[1] + (*raised.heights[9] - *raised.heights[1]) * (n - 1) / 8)));
    QVERIFY(raised.rise && std::abs(*raised.rise - largest) < 1e-9);
    // An end figure lowered tilts the chord, and the rise is measured from it.
    statics::FigurePlaces endLowered = places;
    endLowered[9] += QPoint(0, 40);
    const ForceValues tilted(construction, scales, {true, endLowered});
    QVERIFY(tilted.rise && *tilted.rise > *raised.rise + 10 * metresPerPixel);

    // The deck itself is height 0: a suspension point at y = 301.
    statics::FigurePlaces onDeck = places;
    onDeck[1] = construction.placeFor(1, {construction.lineOfActionX(1), 301});
    QCOMPARE(*ForceValues(construction, scales, {true, onDeck}).heights[1], 0.0);

    places[4] += QPoint(1, 0);
    const ForceValues aside(construction, scales, {true, places});
    QVERIFY(!aside.rise);
    for (int n = 1; n <= 9; ++n)
        QVERIFY(!aside.heights[n]);
    QVERIFY(aside.thrust); // the forces do not depend on the figures
}

// The whole CSV before "Teilkräfte": loads and M0 filled, every other value empty.
void TestForceValues::csvLines()
{
    {
        const Construction construction; // 7 equal loads, pole 60
        const QByteArray csv = statics::valuesCsv(ForceValues(construction, Scales{}, DrawnSoFar{}));
        QList<QByteArray> expected{"name,value,unit"};
        for (const char *name : {"F1", "F2", "F3", "F4", "F5", "F6", "F7"})
            expected.append(csvLine(name, "100.000", "kN"));
        expected.append("H,,kN");
        for (const char *name : {"S1", "S2", "S3", "S4", "S5", "S6", "Av", "Bv"})
            expected.append(csvLine(name, "", "kN"));
        for (const char *name : {"h1", "h2", "h3", "h4", "h5", "h6", "h7", "f"})
            expected.append(csvLine(name, "", "m"));
        // 7 × 100 kN over 40 m: A = 350 kN, M0 at the middle = 350 × 20 − 100 × (20 + 40/3 + 20/3).
        expected.append("M0,3000.000,kNm");
        QCOMPARE(csv, expected.join('\n') + '\n');
    }
    {
        // A load of 7.5 kN keeps its half; eleven loads name eleven heights.
        LoadsAndPole settings;
        settings.count = 11;
        settings.weights = weightsOf({5, 20});
        const QList<QByteArray> lines = statics::valuesCsv(ForceValues(Construction(settings), Scales{15, 40}, DrawnSoFar{})).split('\n');
        QCOMPARE(lines.size(), 1 + 11 + 1 + 10 + 2 + 11 + 1 + 1 + 1); // and the empty rest after the last "\n"
        QCOMPARE(lines[1], QByteArray("F1,7.500,kN"));
        QCOMPARE(lines[2], QByteArray("F2,30.000,kN"));
        QCOMPARE(lines[3], QByteArray("F3,15.000,kN"));
        QCOMPARE(lines[23], QByteArray("Av,,kN"));
        QCOMPARE(lines[35], QByteArray("h11,,m"));
        QVERIFY(lines.last().isEmpty());
    }
}

// With the arch demonstrated every row has a value with a decimal point and three
// decimals, equal to the computed value, in the rows' order; whatever the language.
void TestForceValues::csvOfTheDemonstratedArch()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LoadsAndPole settings;
    settings.count = 9;
    settings.weights = statics::heavyLocomotiveWeights(9);
    settings.poleHeight = -100;
    settings.poleDistance = 30;
    const Construction construction(settings);
    const ForceValues values(construction, Scales{120, 36}, demonstrated(construction));
    const QByteArray csv = statics::valuesCsv(values);
    QLocale::setDefault(saved);

    const QList<statics::ValueRow> rows = statics::valueRows(values, false);
    QList<QByteArray> lines = csv.split('\n');
    QCOMPARE(lines.takeFirst(), QByteArray("name,value,unit"));
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), rows.size());
    QStringList names;
    const QRegularExpression line(QStringLiteral("^([A-Za-z0-9]+),(-?[0-9]+\\.[0-9]{3}),(kN|kNm|m)$"));
    for (int r = 0; r < rows.size(); ++r) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(lines[r]));
        QVERIFY2(match.hasMatch(), lines[r].constData());
        QCOMPARE(match.captured(1), rows[r].key);
        QCOMPARE(match.captured(3), statics::unitSymbol(rows[r].unit));
        QVERIFY(rows[r].value);
        QVERIFY2(std::abs(match.captured(2).toDouble() - *rows[r].value) <= 0.0005 + 1e-9, lines[r].constData());
        QVERIFY2(match.captured(2) != QStringLiteral("-0.000"), lines[r].constData());
        names.append(match.captured(1));
    }
    QCOMPARE(names.join(','), QStringLiteral("F1,F2,F3,F4,F5,F6,F7,F8,F9,H,S1,S2,S3,S4,S5,S6,S7,S8,Av,Bv,"
                                             "h1,h2,h3,h4,h5,h6,h7,h8,h9,f,M0"));
}

void TestForceValues::decimals_data()
{
    QTest::addColumn<double>("perPixel");
    QTest::addColumn<int>("decimals");
    QTest::newRow("25 kN per pixel") << 25.0 << 0;
    QTest::newRow("2.44 kN per pixel") << 2.44 << 0;
    QTest::newRow("1 per pixel") << 1.0 << 0;
    QTest::newRow("0.99 per pixel") << 0.99 << 1;
    QTest::newRow("0.244 kN per pixel") << 0.244 << 1;
    QTest::newRow("0.1 per pixel") << 0.1 << 1;
    QTest::newRow("0.098 m per pixel") << 40.0 / 408 << 2;
    QTest::newRow("0.0098 per pixel") << 0.0098 << 3;
    QTest::newRow("at most 3") << 0.00001 << 3;
}

void TestForceValues::decimals()
{
    QFETCH(double, perPixel);
    QFETCH(int, decimals);
    QCOMPARE(statics::decimalsFor(perPixel), decimals);
    // The last digit shown is never coarser than one pixel's worth, unless capped.
    if (decimals < 3)
        QVERIFY(std::pow(10.0, -decimals) <= perPixel * (1 + 1e-12));
}

void TestForceValues::formatting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    using statics::Unit;
    QTest::newRow("German comma") << statics::formatValue(146.341, 1, Unit::Kilonewton, german) << QStringLiteral("146,3 kN");
    QTest::newRow("English point") << statics::formatValue(146.341, 1, Unit::Kilonewton, english) << QStringLiteral("146.3 kN");
    QTest::newRow("no group separator") << statics::formatValue(12345.678, 2, Unit::KilonewtonMetre, german) << QStringLiteral("12345,68 kNm");
    QTest::newRow("no group separator, English") << statics::formatValue(12345.678, 0, Unit::KilonewtonMetre, english) << QStringLiteral("12346 kNm");
    QTest::newRow("metres") << statics::formatValue(20.4878, 2, Unit::Metre, german) << QStringLiteral("20,49 m");
    QTest::newRow("degrees follow the number") << statics::formatValue(-34.87, 1, Unit::Degree, german) << QStringLiteral("-34,9°");
    QTest::newRow("no negative zero") << statics::formatValue(-0.04, 1, Unit::Metre, german) << QStringLiteral("0,0 m");
    QTest::newRow("load, whole") << statics::formatLoad(1, 160, german) << QStringLiteral("F1 = 160 kN");
    QTest::newRow("load, a half") << statics::formatLoad(3, 7.5, german) << QStringLiteral("F3 = 7,5 kN");
    QTest::newRow("load, a half, English") << statics::formatLoad(11, 7.5, english) << QStringLiteral("F11 = 7.5 kN");
    // 0.1 + 0.2 is not 0.3 in binary: shown with its decimal, not as a whole load.
    QTest::newRow("load, nearly whole") << statics::formatLoad(2, 0.1 + 0.2, german) << QStringLiteral("F2 = 0,3 kN");
    QTest::newRow("load, 100 kN × 0.7") << statics::formatLoad(1, statics::fromTenths(7 * 100), german) << QStringLiteral("F1 = 70 kN");
    QTest::newRow("undetermined") << statics::kUndetermined << QStringLiteral("–");
    QTest::newRow("units") << QStringList{statics::unitSymbol(Unit::Kilonewton), statics::unitSymbol(Unit::KilonewtonMetre),
                                          statics::unitSymbol(Unit::Metre), statics::unitSymbol(Unit::Degree)}.join(' ')
                           << QStringLiteral("kN kNm m °");
}

void TestForceValues::formatting()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestForceValues::weightsInTenths_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("tenths"); // -1: not a whole count of tenths
    QTest::addColumn<QString>("text");
    QTest::newRow("0.5") << 0.5 << 5 << QStringLiteral("0.5");
    QTest::newRow("1.0") << 1.0 << 10 << QStringLiteral("1.0");
    QTest::newRow("2") << 2.0 << 20 << QStringLiteral("2.0");
    QTest::newRow("0.7, inexact in binary") << 0.7 << 7 << QStringLiteral("0.7");
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 3 << QStringLiteral("0.3");
    QTest::newRow("1.25") << 1.25 << -1 << QString();
    QTest::newRow("1.0001") << 1.0001 << -1 << QString();
}

// Weights as the learner gives them, in tenths and back: the loads dialog and
// the command line read them so, with a point in every language.
void TestForceValues::weightsInTenths()
{
    QFETCH(double, value);
    QFETCH(int, tenths);
    QFETCH(QString, text);
    const std::optional<long> exact = statics::exactTenths(value);
    QCOMPARE(exact.has_value(), tenths >= 0);
    if (tenths < 0)
        return;
    QCOMPARE(*exact, long(tenths));
    QCOMPARE(statics::toTenths(value), tenths);
    QVERIFY(std::abs(statics::fromTenths(tenths) - value) < 1e-9);
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString written = statics::tenthsText(tenths);
    QLocale::setDefault(saved);
    QCOMPARE(written, text);
    QCOMPARE(statics::exactTenths(written.toDouble()), exact);
}

// LoadsAndPole counts the pole's height downwards; the learner reads and gives it
// upwards, in the loads dialog and on the command line alike.
void TestForceValues::poleHeightReadsUpwards()
{
    LoadsAndPole lower;
    lower.poleHeight = 40;
    QVERIFY(Construction(lower).homePolygon().pole.y() > Construction().homePolygon().pole.y());
    QCOMPARE(statics::shownPoleHeight(lower.poleHeight), -40);
    for (int shown : {-statics::limits::maxPoleHeight, -1, 0, 1, statics::limits::maxPoleHeight})
        QCOMPARE(statics::shownPoleHeight(statics::poleHeightFromShown(shown)), shown);
    QCOMPARE(statics::poleHeightFromShown(25), -25);
}

// The clipboard's table: column titles, one row per value with each piece's slope
// after its force, the default locale's decimal sign, as many decimals as one pixel
// of the scale resolves, "–" for what is not determined.
void TestForceValues::tableText()
{
    const Construction construction; // 7 equal loads, pole 60: 2.44 kN and 0.098 m per pixel
    const ForceValues closed(construction, Scales{}, demonstrated(construction));
    const ForceValues open(construction, Scales{}, DrawnSoFar{});
    const QLocale saved;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList german = statics::valuesTableText(closed).split('\n');
    const QStringList germanOpen = statics::valuesTableText(open).split('\n');
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QStringList english = statics::valuesTableText(closed).split('\n');
    QLocale::setDefault(saved);

    QCOMPARE(german.size(), 1 + 7 + 1 + 2 * 6 + 2 + 7 + 1 + 1 + 1);
    QCOMPARE(german[0], QStringLiteral("Größe\tWert\tEinheit")); // no translation loaded
    QCOMPARE(german[1], QStringLiteral("F1\t100\tkN"));
    QCOMPARE(german[8], QStringLiteral("H\t146\tkN")); // 60 × 700 / 287 = 146.3
    QVERIFY(german[9].startsWith(QStringLiteral("S1\t")));
    QVERIFY(german[10].startsWith(QStringLiteral("α1\t")) && german[10].endsWith(QStringLiteral("\t°")));
    QCOMPARE(german[10].count(','), 1);
    // The pole lies half a pixel below the load line's middle: the arch's right end
    // hangs lowest, 15 pixels above the deck at 40 / 408 m each, its left end 18.
    QCOMPARE(german[23], QStringLiteral("h1\t1,76\tm"));
    QCOMPARE(german[29], QStringLiteral("h7\t1,47\tm"));
    QCOMPARE(english[23], QStringLiteral("h1\t1.76\tm"));
    QCOMPARE(german[31], QStringLiteral("M0\t3000\tkNm")); // one pixel of rise under H is 14 kNm
    QCOMPARE(germanOpen[8], QStringLiteral("H\t–\tkN"));
    QCOMPARE(germanOpen[23], QStringLiteral("h1\t–\tm"));
    QCOMPARE(germanOpen[31], german[31]); // M0 from the start

    // In English the column titles too.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/i18n/woelbkraft_en.qm")));
    QCoreApplication::installTranslator(&translator);
    const QString englishTitles = statics::valuesTableText(closed, QLocale(QLocale::English)).section('\n', 0, 0);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(englishTitles, QStringLiteral("Quantity\tValue\tUnit"));
}

QTEST_GUILESS_MAIN(TestForceValues)
#include "tst_forcevalues.moc"
