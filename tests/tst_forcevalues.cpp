// The construction in numbers, checked against statics worked out here: the
// loads, the thrust, the support forces, the arch pieces' forces and slopes and
// the arch's heights against a simply supported beam (reactions by moments about
// the supports, shear in each bay, moment at each hanger by sections) and the
// pole's place; the symmetry of a symmetric task in numbers and in what is shown;
// which values are determined at which step; the check line's signs; the CSV;
// the clipboard table and the decimal sign of each language.
//
// The drawing's figures used here: the load line is count × 41, 32 or 26 pixels
// long for 7, 9 or 11 loads, the lines of action lie 68, 51 or 41 pixels apart;
// the pole lies pole distance right of the load line and pole height below its
// exact middle; load 1 is the load line's lowest row. Heights are measured up
// from the deck at client y = 301.

#include "statics/forcevalues.h"
#include "weights.h"

#include <QLocale>
#include <QMap>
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

using testweights::weightsOf;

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
    void symmetricTaskSymmetricValues_data();
    void symmetricTaskSymmetricValues();
    void riseCheckSigns_data();
    void riseCheckSigns();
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

    const LoadWeights uneven = weightsOf({5, 20, 7, 13, 20, 5, 9, 16, 11, 6, 18});
    int row = 0;
    for (int count : {7, 9, 11}) {
        const std::pair<const char *, LoadWeights> weightSets[] = {
            {"equal", statics::equalWeights()}, {"heavy locomotive", statics::heavyLocomotiveWeights(count)}, {"uneven", uneven}};
        for (const auto &[name, weights] : weightSets)
            for (int distance : {30, 60, 127})
                for (int height : {-40, 0, 25}) {
                    const Scales scales = row++ % 2 == 0 ? Scales{} : Scales{37, 23};
                    QTest::addRow("%d %s, pole %d, height %d, %d kN, %d m", count, name, distance, height,
                                  scales.kilonewtonsPerLoad, scales.spanMetres)
                        << settingsOf(count, distance, height, weights) << scales;
                }
    }
    QTest::newRow("11 one light, pole 120 lower, 500 kN, 80 m")
        << settingsOf(11, 120, 60, weightsOf({5, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20})) << Scales{500, 80};
    QTest::newRow("7 rising weights, pole 30 highest, 999 kN, 17 m")
        << settingsOf(7, 30, -100, weightsOf({5, 7, 9, 11, 13, 15, 20})) << Scales{999, 17};
}

// Every value against statics worked out independently, as on paper:
// - the force scale is ΣF over the load line's length, and H the pole distance
//   read with it;
// - the pole splits the load line: pole height h below its middle leaves
//   ΣF / 2 − h × scale below the pole, the left support's vertical force A_v;
// - the beam between the first and the last line of action has the reactions A
//   and B by moments about its supports, the shear Q_i in bay i and the moment
//   M(x_i) at hanger i by a section there;
// - the arch's closing line rises by c per metre with A_v = A + H·c, so that
//   B_v = B − H·c, each piece carries V_i = Q_i + H·c, S_i = √(H² + V_i²), its
//   slope is atan(V_i / H), and the arch lies M(x_i) / H above its closing line:
//   h_i = h_1 + c·x_i + M(x_i) / H, with h_1 at F1's suspension point on the
//   screen;
// - so H · f = max M = M0.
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
    const double total = beam.total();
    const double tight = 1e-9 * total;

    const double forceScale = total / (count * drawing.loadLength); // kN per pixel
    const double lengthScale = double(scales.spanMetres) / (pieces * drawing.spacing); // m per pixel
    QCOMPARE(values.count, count);
    QVERIFY(std::abs(values.kilonewtonsPerPixel - forceScale) < 1e-9 * forceScale);
    QVERIFY(std::abs(values.metresPerPixel - lengthScale) < 1e-9 * lengthScale);
    for (int n = 1; n <= count; ++n)
        QCOMPARE(values.loads[n], beam.load[n]); // exact: a whole kN times tenths
    QVERIFY(std::abs(values.totalLoad() - total) < tight);

    QVERIFY(values.thrust && values.leftReaction && values.rightReaction);
    const double h = settings.poleDistance * forceScale;
    QVERIFY2(std::abs(*values.thrust - h) < 1e-9 * h, qPrintable(QStringLiteral("H %1, statics %2").arg(*values.thrust).arg(h)));

    const double av = total / 2 - settings.poleHeight * forceScale;
    const double c = (av - beam.leftReaction()) / h; // the closing line's rise per metre
    const double bv = beam.rightReaction() - h * c;
    QVERIFY2(std::abs(*values.leftReaction - av) < tight, qPrintable(QStringLiteral("Av %1, statics %2").arg(*values.leftReaction).arg(av)));
    QVERIFY2(std::abs(*values.rightReaction - bv) < tight, qPrintable(QStringLiteral("Bv %1, statics %2").arg(*values.rightReaction).arg(bv)));

    for (int i = 1; i <= pieces; ++i) {
        const double v = beam.shear(i) + h * c;
        QVERIFY(values.pieceForces[i] && values.pieceSlopes[i]);
        QVERIFY2(std::abs(*values.pieceForces[i] - std::hypot(h, v)) < tight,
                 qPrintable(QStringLiteral("S%1 %2, statics %3").arg(i).arg(*values.pieceForces[i]).arg(std::hypot(h, v))));
        const double slope = std::atan(v / h) * 180 / std::numbers::pi;
        QVERIFY2(std::abs(*values.pieceSlopes[i] - slope) < 1e-9,
                 qPrintable(QStringLiteral("α%1 %2°, statics %3°").arg(i).arg(*values.pieceSlopes[i]).arg(slope)));
    }

    // Heights: F1's suspension point on the screen, then the exact arch.
    const double h1 = (301 - construction.suspensionPoint(1, places[1]).y()) * lengthScale;
    double largestAboveChord = 0;
    for (int i = 1; i <= count; ++i) {
        const double expected = h1 + c * beam.x[i] + beam.moment(i) / h;
        QVERIFY(values.heights[i]);
        QVERIFY2(std::abs(*values.heights[i] - expected) < 1e-9 * scales.spanMetres,
                 qPrintable(QStringLiteral("h%1 %2, statics %3").arg(i).arg(*values.heights[i]).arg(expected)));
        largestAboveChord = std::max(largestAboveChord, beam.moment(i) / h);
    }
    QVERIFY(values.rise);
    QVERIFY2(std::abs(*values.rise - largestAboveChord) < 1e-9 * scales.spanMetres,
             qPrintable(QStringLiteral("f %1, statics %2").arg(*values.rise).arg(largestAboveChord)));
    QVERIFY(std::abs(values.largestMoment - beam.largestMoment()) < 1e-9 * beam.largestMoment());
    QVERIFY2(std::abs(*values.thrust * *values.rise - values.largestMoment) < 1e-9 * values.largestMoment,
             qPrintable(QStringLiteral("H·f %1, M0 %2").arg(*values.thrust * *values.rise).arg(values.largestMoment)));

    // The drawn arch lies within half a pixel per piece of the exact one.
    for (int i = 1; i <= count; ++i) {
        const double drawn = (301 - construction.suspensionPoint(i, places[i]).y()) * lengthScale;
        QVERIFY2(std::abs(drawn - *values.heights[i]) <= 0.5 * (i - 1) * lengthScale + 1e-9,
                 qPrintable(QStringLiteral("h%1 drawn %2, exact %3").arg(i).arg(drawn).arg(*values.heights[i])));
    }
}

void TestForceValues::symmetricTaskSymmetricValues_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("poleDistance");
    for (int count : {7, 9, 11})
        for (int distance : {60, 80, 100})
            QTest::addRow("%d loads, pole %d", count, distance) << count << distance;
}

// Equal loads with the pole at the load line's middle: the supports share the
// load, and the values of F_i and F_(n+1-i), of piece i and piece n - i, are
// mirror images, in the numbers and as the table shows them.
void TestForceValues::symmetricTaskSymmetricValues()
{
    QFETCH(int, count);
    QFETCH(int, poleDistance);
    const Construction construction(settingsOf(count, poleDistance, 0, statics::equalWeights()));
    const ForceValues values(construction, Scales{}, demonstrated(construction));
    const double half = values.totalLoad() / 2;
    QVERIFY(values.leftReaction && values.rightReaction);
    QVERIFY(std::abs(*values.leftReaction - half) < 1e-9 * half);
    QVERIFY(std::abs(*values.rightReaction - half) < 1e-9 * half);

    const QLocale german(QLocale::German, QLocale::Germany);
    QMap<QString, QString> shown; // key → value cell
    for (const QString &line : statics::valuesTableLines(values, german))
        shown.insert(line.section('\t', 0, 0), line.section('\t', 1, 1));
    QCOMPARE(shown.value("Av"), shown.value("Bv"));
    QCOMPARE(shown.value("Av"), statics::formatValue(half, 1, statics::Unit::Kilonewton, german).section(' ', 0, 0));

    for (int i = 1; i <= count; ++i) {
        const int mirror = count + 1 - i;
        QVERIFY(values.heights[i] && values.heights[mirror]);
        QVERIFY2(std::abs(*values.heights[i] - *values.heights[mirror]) < 1e-9, qPrintable(QString::number(i)));
        QCOMPARE(shown.value(QStringLiteral("h%1").arg(i)), shown.value(QStringLiteral("h%1").arg(mirror)));
    }
    for (int i = 1; i <= count - 1; ++i) {
        const int mirror = count - i;
        QVERIFY(values.pieceForces[i] && values.pieceSlopes[mirror]);
        QVERIFY(std::abs(*values.pieceForces[i] - *values.pieceForces[mirror]) < 1e-9 * half);
        QVERIFY(std::abs(*values.pieceSlopes[i] + *values.pieceSlopes[mirror]) < 1e-9);
        QCOMPARE(shown.value(QStringLiteral("S%1").arg(i)), shown.value(QStringLiteral("S%1").arg(mirror)));
        const QString slope = shown.value(QStringLiteral("α%1").arg(i));
        const QString mirrored = shown.value(QStringLiteral("α%1").arg(mirror));
        if (slope == QStringLiteral("0,0"))
            QCOMPARE(mirrored, slope);
        else
            QCOMPARE(slope.startsWith('-') ? slope.mid(1) : QLatin1Char('-') + slope, mirrored);
    }
    // The arch on the screen too: each suspension point on its mirror's row.
    const statics::FigurePlaces places = construction.demonstratedPlaces();
    for (int i = 1; i <= count; ++i)
        QCOMPARE(construction.suspensionPoint(i, places[i]).y(), construction.suspensionPoint(count + 1 - i, places[count + 1 - i]).y());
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

// Heights are those of the exact arch through F1's suspension point, determined
// once every piece fits: the arch raised as a whole raises them all; a figure
// off by the fit's tolerance changes nothing; one figure that does not fit, or
// one beside its line of action, leaves them all undetermined.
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

    for (int n = 1; n <= 9; ++n)
        places[n] += QPoint(0, -12); // the whole arch twelve pixels higher
    const ForceValues raised(construction, scales, {true, places});
    for (int n = 1; n <= 9; ++n) {
        QVERIFY(raised.heights[n]);
        QVERIFY2(std::abs(*raised.heights[n] - (*before.heights[n] + 12 * metresPerPixel)) < 1e-9, qPrintable(QString::number(n)));
    }
    QVERIFY(raised.rise && std::abs(*raised.rise - *before.rise) < 1e-9);
    // The rise: the largest distance of a suspension point from the closing line.
    double largest = 0;
    for (int n = 2; n < 9; ++n)
        largest = std::max(largest, std::abs(*raised.heights[n] - (*raised.heights[1] + (*raised.heights[9] - *raised.heights[1]) * (n - 1) / 8)));
    QVERIFY(std::abs(*raised.rise - largest) < 1e-9);

    // F4 a pixel lower still fits its neighbours: the values stay the exact arch's.
    statics::FigurePlaces nudged = places;
    nudged[4] += QPoint(0, 1);
    QVERIFY(construction.pieceFits(3, nudged[3], nudged[4]) && construction.pieceFits(4, nudged[4], nudged[5]));
    const ForceValues withinTolerance(construction, scales, {true, nudged});
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(withinTolerance.heights[n], raised.heights[n]);

    // The deck itself is height 0: F1's suspension point at y = 301, the rest fitting.
    statics::FigurePlaces onDeck = places;
    const int down = 301 - construction.suspensionPoint(1, places[1]).y();
    for (int n = 1; n <= 9; ++n)
        onDeck[n] += QPoint(0, down);
    QCOMPARE(*ForceValues(construction, scales, {true, onDeck}).heights[1], 0.0);

    statics::FigurePlaces unfit = places;
    unfit[4] += QPoint(0, -12);
    const ForceValues notFitting(construction, scales, {true, unfit});
    QVERIFY(!notFitting.rise);
    for (int n = 1; n <= 9; ++n)
        QVERIFY(!notFitting.heights[n]);
    QVERIFY(notFitting.thrust); // the forces do not depend on the figures

    places[4] += QPoint(1, 0);
    const ForceValues aside(construction, scales, {true, places});
    QVERIFY(!aside.rise);
    for (int n = 1; n <= 9; ++n)
        QVERIFY(!aside.heights[n]);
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
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown"); // 1234.5678 in German
    QTest::newRow("forces") << int(statics::Unit::Kilonewton) << 1 << QStringLiteral("1234,6 kN");
    QTest::newRow("lengths") << int(statics::Unit::Metre) << 2 << QStringLiteral("1234,57 m");
    QTest::newRow("moments") << int(statics::Unit::KilonewtonMetre) << 0 << QStringLiteral("1235 kNm");
    QTest::newRow("angles") << int(statics::Unit::Degree) << 1 << QStringLiteral("1234,6°");
}

// One rule of decimals for every unit, whatever the scales.
void TestForceValues::decimals()
{
    QFETCH(int, unit);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QCOMPARE(statics::decimalsOf(statics::Unit(unit)), decimals);
    QCOMPARE(statics::formatShown(1234.5678, statics::Unit(unit), QLocale(QLocale::German, QLocale::Germany)), shown);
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

void TestForceValues::riseCheckSigns_data()
{
    QTest::addColumn<double>("thrust");  // kN; 0: undetermined
    QTest::addColumn<double>("rise");    // m
    QTest::addColumn<double>("moment");  // M0, kNm
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    // 146,3 × 20,50 = 2999,15: not the shown 3000, which is M0 as shown.
    QTest::newRow("≈ then =") << 60 * 700 / 287.0 << 20.5 << 3000.0 << QStringLiteral("H · f = 146,3 kN · 20,50 m ≈ 3000 kNm = M₀")
                               << QStringLiteral("H · f = 146.3 kN · 20.50 m ≈ 3000 kNm = M₀");
    QTest::newRow("= then =") << 100.0 << 30.0 << 3000.0 << QStringLiteral("H · f = 100,0 kN · 30,00 m = 3000 kNm = M₀")
                               << QStringLiteral("H · f = 100.0 kN · 30.00 m = 3000 kNm = M₀");
    // 100,0 × 30,04 = 3004 exactly, the shown product; M0 is another number.
    QTest::newRow("= then ≈") << 100.0 << 30.04 << 3000.0 << QStringLiteral("H · f = 100,0 kN · 30,04 m = 3004 kNm ≈ M₀ = 3000 kNm")
                               << QStringLiteral("H · f = 100.0 kN · 30.04 m = 3004 kNm ≈ M₀ = 3000 kNm");
    QTest::newRow("≈ then ≈") << 146.34 << 20.5 << 3006.0 << QStringLiteral("H · f = 146,3 kN · 20,50 m ≈ 3000 kNm ≈ M₀ = 3006 kNm")
                               << QStringLiteral("H · f = 146.3 kN · 20.50 m ≈ 3000 kNm ≈ M₀ = 3006 kNm");
    // The figures round up to 100,0 × 30,00 = 3000, the product 2999,4 down.
    QTest::newRow("figures up, product down") << 99.98 << 30.0 << 2999.6 << QStringLiteral("H · f = 100,0 kN · 30,00 m ≈ 2999 kNm ≈ M₀ = 3000 kNm")
                                              << QStringLiteral("H · f = 100.0 kN · 30.00 m ≈ 2999 kNm ≈ M₀ = 3000 kNm");
    // H · f is M0 = 3187,5 exactly, but the double product comes out a hair below
    // the half: it rounds as the half does, up, like M0.
    QTest::newRow("product on a half") << 3187.5 / 21.434201 << 21.434201 << 3187.5
                                       << QStringLiteral("H · f = 148,7 kN · 21,43 m ≈ 3188 kNm = M₀")
                                       << QStringLiteral("H · f = 148.7 kN · 21.43 m ≈ 3188 kNm = M₀");
    QTest::newRow("undetermined") << 0.0 << 0.0 << 3000.0 << QStringLiteral("H · f = – · – ; M₀ = 3000 kNm")
                                  << QStringLiteral("H · f = – · – ; M₀ = 3000 kNm");
}

// The check line writes "=" only between numbers that are equal as shown: the
// shown H times the shown f against the shown product, the product against M0.
void TestForceValues::riseCheckSigns()
{
    QFETCH(double, thrust);
    QFETCH(double, rise);
    QFETCH(double, moment);
    QFETCH(QString, german);
    QFETCH(QString, english);
    ForceValues values(Construction(), Scales{}, DrawnSoFar{});
    values.largestMoment = moment;
    if (thrust > 0) {
        values.thrust = thrust;
        values.rise = rise;
    }
    QCOMPARE(statics::riseCheckText(values, QLocale(QLocale::German, QLocale::Germany)), german);
    QCOMPARE(statics::riseCheckText(values, QLocale(QLocale::English, QLocale::UnitedKingdom)), english);
}

// The clipboard's table: column titles, one row per value with each piece's slope
// after its force, the default locale's decimal sign, the one rule of decimals,
// "–" for what is not determined, and the check line last.
void TestForceValues::tableText()
{
    const Construction construction; // 7 equal loads, pole 60: 700 / 287 kN and 40 / 408 m per pixel
    const ForceValues closed(construction, Scales{}, demonstrated(construction));
    const ForceValues open(construction, Scales{}, DrawnSoFar{});
    const QLocale saved;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList german = statics::valuesTableText(closed).split('\n');
    const QStringList germanOpen = statics::valuesTableText(open).split('\n');
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QStringList english = statics::valuesTableText(closed).split('\n');
    QLocale::setDefault(saved);

    QCOMPARE(german.size(), 1 + 7 + 1 + 2 * 6 + 2 + 7 + 1 + 1 + 1 + 1);
    QCOMPARE(german[0], QStringLiteral("Größe\tWert\tEinheit\tArt")); // no translation loaded
    QCOMPARE(german[1], QStringLiteral("F1\t100\tkN\t"));
    QCOMPARE(german[8], QStringLiteral("H\t146,3\tkN\t")); // 60 × 700 / 287 = 146.34
    QVERIFY(german[9].startsWith(QStringLiteral("S1\t")) && german[9].endsWith(QStringLiteral("\tkN\tDruck")));
    QVERIFY(german[10].startsWith(QStringLiteral("α1\t")) && german[10].endsWith(QStringLiteral("\t°\t")));
    QCOMPARE(german[10].count(','), 1);
    // The supports share the load; both ends of the arch hang 15 pixels above the
    // deck at 40 / 408 m each.
    QCOMPARE(german[21], QStringLiteral("Av\t350,0\tkN\t"));
    QCOMPARE(german[22], QStringLiteral("Bv\t350,0\tkN\t"));
    QCOMPARE(german[23], QStringLiteral("h1\t1,47\tm\t"));
    QCOMPARE(german[29], QStringLiteral("h7\t1,47\tm\t"));
    QCOMPARE(english[23], QStringLiteral("h1\t1.47\tm\t"));
    QCOMPARE(german[30], QStringLiteral("f\t20,50\tm\t")); // M0 / H = 3000 × 287 / 42000
    QCOMPARE(german[31], QStringLiteral("M0\t3000\tkNm\t"));
    QCOMPARE(german[32], QStringLiteral("H · f = 146,3 kN · 20,50 m ≈ 3000 kNm = M₀"));
    QCOMPARE(english[32], QStringLiteral("H · f = 146.3 kN · 20.50 m ≈ 3000 kNm = M₀"));
    QCOMPARE(german[32], statics::riseCheckText(closed, QLocale(QLocale::German, QLocale::Germany)));
    QVERIFY(german[33].isEmpty());
    QCOMPARE(germanOpen[8], QStringLiteral("H\t–\tkN\t"));
    QCOMPARE(germanOpen[23], QStringLiteral("h1\t–\tm\t"));
    QCOMPARE(germanOpen[31], german[31]); // M0 from the start
    QCOMPARE(germanOpen[32], QStringLiteral("H · f = – · – ; M₀ = 3000 kNm"));

    // In English the column titles too.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/i18n/woelbkraft_en.qm")));
    QCoreApplication::installTranslator(&translator);
    const QString englishTitles = statics::valuesTableText(closed, QLocale(QLocale::English)).section('\n', 0, 0);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(englishTitles, QStringLiteral("Quantity\tValue\tUnit\tKind"));
}

QTEST_GUILESS_MAIN(TestForceValues)
#include "tst_forcevalues.moc"
