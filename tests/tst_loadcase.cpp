// Load cases on the finished arch, checked against a three-hinged arch worked out
// here as on paper: the arch built for the design loads lies above its closing
// line by M0_design / H_design (a funicular polygon of its own loads); hinged at
// the supports and the middle hanger m, the case's thrust is H_c = M0_case(m) /
// d(m), and the moment it leaves at hanger i is M_i = M0_case(i) − H_c · d(i), the
// beam's moment less the arch's lever. The beam's moments come from influence
// lines, the support's force from moments about the other support with the thrust's
// lever between supports at different heights.
//
// The drawing's figures used here: the load line is count × 41, 32 or 26 pixels
// long for 7, 9 or 11 loads; H of the design is its pole distance times ΣF over
// that length.

#include "statics/loadcase.h"
#include "weights.h"

#include <QTest>

#include <cmath>
#include <vector>

namespace {

using statics::CaseWeights;
using statics::Construction;
using statics::LoadCaseValues;
using statics::LoadsAndPole;
using statics::LoadWeights;
using statics::Scales;

int loadLineOf(int count)
{
    return count == 11 ? 26 : count == 9 ? 32 : 41;
}

// Beam moments at every hanger by influence lines, x in m from the left support.
std::vector<double> beamMoments(const std::vector<double> &loads, double span)
{
    const int count = int(loads.size()) - 1;
    std::vector<double> moments(count + 1, 0.0);
    for (int i = 1; i <= count; ++i) {
        const double b = span * (i - 1) / (count - 1);
        for (int k = 1; k <= count; ++k) {
            const double a = span * (k - 1) / (count - 1);
            moments[i] += loads[k] * (a <= b ? a * (span - b) : b * (span - a)) / span;
        }
    }
    return moments;
}

std::vector<double> kilonewtons(const std::array<int, statics::kMaxLoads + 1> &tenths, int count, int perLoad)
{
    std::vector<double> loads(count + 1, 0.0);
    for (int n = 1; n <= count; ++n)
        loads[n] = tenths[n] / 10.0 * perLoad;
    return loads;
}

// The three-hinged arch as the test works it out.
struct ThreeHinges {
    double thrust = 0;
    std::vector<double> e, moment;
    double largest = 0;
    double leftVertical = 0; // A_v of the case, kN
};

ThreeHinges threeHinges(const LoadsAndPole &settings, const Scales &scales, const CaseWeights &caseTenths)
{
    const int count = settings.count;
    const std::vector<double> design = kilonewtons(settings.weights, count, scales.kilonewtonsPerLoad);
    const std::vector<double> loads = kilonewtons(caseTenths, count, scales.kilonewtonsPerLoad);
    double designTotal = 0;
    for (int n = 1; n <= count; ++n)
        designTotal += design[n];
    const double designThrust = settings.poleDistance * designTotal / (count * loadLineOf(count));
    const std::vector<double> designMoments = beamMoments(design, scales.spanMetres);
    const std::vector<double> caseMoments = beamMoments(loads, scales.spanMetres);
    const int m = (count + 1) / 2;

    ThreeHinges result;
    result.thrust = designThrust * caseMoments[m] / designMoments[m];
    result.e.assign(count + 1, 0.0);
    result.moment.assign(count + 1, 0.0);
    for (int i = 1; i <= count; ++i) {
        const double d = designMoments[i] / designThrust; // the arch above its closing line
        result.moment[i] = caseMoments[i] - result.thrust * d;
        result.e[i] = result.moment[i] / result.thrust;
        result.largest = std::max(result.largest, std::abs(result.moment[i]));
    }
    // The supports' heights differ by the design's closing line: from the design's
    // own A_v = (Σ F (L − x) + H (y_n − y_1)) / L, with the pole height h below the
    // load line's middle, A_v = ΣF / 2 − h × (ΣF / load line).
    const double span = scales.spanMetres;
    auto lever = [&](const std::vector<double> &f) {
        double sum = 0;
        for (int k = 1; k <= count; ++k)
            sum += f[k] * (span - span * (k - 1) / (count - 1));
        return sum;
    };
    const double designLeft = designTotal / 2 - settings.poleHeight * designTotal / (count * loadLineOf(count));
    const double supportRise = (designLeft * span - lever(design)) / designThrust;
    result.leftVertical = (lever(loads) + result.thrust * supportRise) / span;
    return result;
}

LoadsAndPole settingsOf(int count, LoadWeights weights, double poleDistance = 60, double poleHeight = 0)
{
    LoadsAndPole settings;
    settings.count = count;
    settings.weights = weights;
    settings.poleDistance = poleDistance;
    settings.poleHeight = poleHeight;
    return settings;
}

// The test's own case builders.
CaseWeights shifted(const LoadWeights &design, int count, int k)
{
    CaseWeights w{};
    for (int i = 1; i <= count; ++i)
        w[i] = (i - k >= 1 && i - k <= count) ? design[i - k] : 0;
    return w;
}

CaseWeights caseOf(std::initializer_list<int> tenths)
{
    CaseWeights w{};
    int n = 1;
    for (int t : tenths)
        w[n++] = t;
    return w;
}

} // namespace

class TestLoadCase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builders_data();
    void builders();
    void againstThreeHinges_data();
    void againstThreeHinges();
    void designLoadsDoNotBend_data();
    void designLoadsDoNotBend();
    void mirroredTrainMirrorsTheMoments();
    void loadsOnTheSupportsAloneBendNothing();
    void rowsAfterTheDesign();
};

void TestLoadCase::builders_data()
{
    QTest::addColumn<CaseWeights>("built");
    QTest::addColumn<CaseWeights>("expected");
    const LoadWeights rising = testweights::weightsOf({5, 6, 7, 8, 9, 10, 11});
    QTest::newRow("right by 1") << statics::movedTrain(rising, 7, 1) << caseOf({0, 5, 6, 7, 8, 9, 10});
    QTest::newRow("right by 2") << statics::movedTrain(rising, 7, 2) << caseOf({0, 0, 5, 6, 7, 8, 9});
    QTest::newRow("left by 3") << statics::movedTrain(rising, 7, -3) << caseOf({8, 9, 10, 11, 0, 0, 0});
    QTest::newRow("right by 6, one load left") << statics::movedTrain(rising, 7, 6) << caseOf({0, 0, 0, 0, 0, 0, 5});
    QTest::newRow("right by 7, empty") << statics::movedTrain(rising, 7, 7) << caseOf({});
    QTest::newRow("left beyond the count") << statics::movedTrain(rising, 7, -2000000000) << caseOf({});
    QTest::newRow("extra at 2") << statics::withExtraLoad(rising, 7, 2, 8) << caseOf({5, 14, 7, 8, 9, 10, 11});
    QTest::newRow("extra stops at 2.0") << statics::withExtraLoad(rising, 7, 7, 15) << caseOf({5, 6, 7, 8, 9, 10, 20});
    QTest::newRow("extra beyond the count ignored") << statics::withExtraLoad(rising, 7, 8, 5) << caseOf({5, 6, 7, 8, 9, 10, 11});
    QTest::newRow("left half of 7") << statics::halfLoaded(rising, 7, statics::Half::Left) << caseOf({5, 6, 7, 8, 0, 0, 0});
    QTest::newRow("right half of 7") << statics::halfLoaded(rising, 7, statics::Half::Right) << caseOf({0, 0, 0, 8, 9, 10, 11});
    QTest::newRow("right half of 11") << statics::halfLoaded(statics::equalWeights(), 11, statics::Half::Right)
                                      << caseOf({0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10});
    QTest::newRow("typed clamped, beyond the count cleared")
        << statics::clampedCase(caseOf({-3, 0, 25, 20, 1, 7, 9, 13}), 7) << caseOf({0, 0, 20, 20, 1, 7, 9});
}

void TestLoadCase::builders()
{
    QFETCH(CaseWeights, built);
    QFETCH(CaseWeights, expected);
    QCOMPARE(built, expected);
}

void TestLoadCase::againstThreeHinges_data()
{
    QTest::addColumn<LoadsAndPole>("settings");
    QTest::addColumn<Scales>("scales");
    QTest::addColumn<CaseWeights>("caseWeights");

    for (int count : {7, 9, 11}) {
        const std::pair<const char *, LoadWeights> designs[]
            = {{"equal", statics::equalWeights()}, {"heavy locomotive", statics::heavyLocomotiveWeights(count)}};
        for (const auto &[name, weights] : designs) {
            // A raised pole tilts the closing line; a second pair of scales.
            const LoadsAndPole settings = settingsOf(count, weights, 60, count == 9 ? -30 : 0);
            const Scales scales = count == 11 ? Scales{37, 23} : Scales{};
            CaseWeights extra = statics::designCase(weights, count);
            extra[2] += 4; // at most 2.0 with the locomotive's 1.6
            CaseWeights left{}, right{};
            for (int n = 1; n <= count; ++n) {
                left[n] = n <= (count + 1) / 2 ? weights[n] : 0;
                right[n] = n >= (count + 1) / 2 ? weights[n] : 0;
            }
            const std::pair<const char *, CaseWeights> cases[] = {
                {"moved right 1", shifted(weights, count, 1)},
                {"moved right 2", shifted(weights, count, 2)},
                {"moved left 1", shifted(weights, count, -1)},
                {"moved left 2", shifted(weights, count, -2)},
                {"extra 0.4 at 2", extra},
                {"left half", left},
                {"right half", right},
            };
            for (const auto &[caseName, caseWeights] : cases)
                QTest::addRow("%d %s, %s", count, name, caseName) << settings << scales << caseWeights;
        }
    }
    QTest::newRow("typed, uneven design, pole 100 low")
        << settingsOf(7, testweights::weightsOf({5, 20, 7, 13, 20, 5, 9}), 100, 40) << Scales{250, 60}
        << caseOf({20, 0, 3, 17, 0, 12, 4});
}

void TestLoadCase::againstThreeHinges()
{
    QFETCH(LoadsAndPole, settings);
    QFETCH(Scales, scales);
    QFETCH(CaseWeights, caseWeights);

    const ThreeHinges expected = threeHinges(settings, scales, caseWeights);
    const LoadCaseValues values = statics::loadCaseValues(Construction(settings), scales, caseWeights);
    const double tolerance = 1e-6 * std::max(1.0, expected.largest);

    QCOMPARE(values.count, settings.count);
    QVERIFY2(std::abs(values.thrust - expected.thrust) < 1e-6 * expected.thrust,
             qPrintable(QStringLiteral("H %1, expected %2").arg(values.thrust).arg(expected.thrust)));
    for (int n = 1; n <= settings.count; ++n) {
        QCOMPARE(values.loads[n], caseWeights[n] / 10.0 * scales.kilonewtonsPerLoad);
        QVERIFY(values.eccentricities[n] && values.moments[n] && values.thrustLine[n]);
        QVERIFY2(std::abs(*values.moments[n] - expected.moment[n]) < tolerance,
                 qPrintable(QStringLiteral("M%1 %2, expected %3").arg(n).arg(*values.moments[n]).arg(expected.moment[n])));
        QVERIFY2(std::abs(*values.eccentricities[n] - expected.e[n]) < 1e-6,
                 qPrintable(QStringLiteral("e%1 %2, expected %3").arg(n).arg(*values.eccentricities[n]).arg(expected.e[n])));
        QCOMPARE(*values.thrustLine[n] - values.archHeights[n], *values.eccentricities[n]);
    }
    // The hinges carry no moment.
    for (int hinge : {1, (settings.count + 1) / 2, settings.count})
        QCOMPARE(*values.moments[hinge], 0.0);
    QVERIFY(std::abs(values.largestMoment - expected.largest) < tolerance);
    if (expected.largest > 1e-6) {
        QVERIFY(values.largestMomentHanger >= 1);
        QCOMPARE(std::abs(*values.moments[values.largestMomentHanger]), values.largestMoment);
    }

    // The case's force polygon: its load line is ΣFc long, its pole H to the right
    // and A_v above the bottom.
    QVERIFY(std::abs(values.polygon.joints[settings.count + 1] - values.totalLoad()) < 1e-9);
    QVERIFY(std::abs(values.polygon.poleRight - expected.thrust) < 1e-6 * expected.thrust);
    QVERIFY2(std::abs(values.polygon.poleAbove - expected.leftVertical) < 1e-6 * values.totalLoad(),
             qPrintable(QStringLiteral("A_v %1, expected %2").arg(values.polygon.poleAbove).arg(expected.leftVertical)));
}

void TestLoadCase::designLoadsDoNotBend_data()
{
    QTest::addColumn<LoadsAndPole>("settings");
    QTest::newRow("7 equal") << settingsOf(7, statics::equalWeights());
    QTest::newRow("9 heavy locomotive, pole raised") << settingsOf(9, statics::heavyLocomotiveWeights(9), 80, -50);
    QTest::newRow("11 uneven, pole 127 low")
        << settingsOf(11, testweights::weightsOf({5, 20, 7, 13, 20, 5, 9, 16, 11, 6, 18}), 127, 70);
}

void TestLoadCase::designLoadsDoNotBend()
{
    QFETCH(LoadsAndPole, settings);
    const Construction construction(settings);
    const Scales scales;
    const LoadCaseValues values
        = statics::loadCaseValues(construction, scales, statics::designCase(settings.weights, settings.count));
    const statics::ForceValues design(construction, scales, {true, std::nullopt});
    QVERIFY(std::abs(values.thrust - *design.thrust) < 1e-9 * *design.thrust);
    for (int n = 1; n <= settings.count; ++n) {
        QVERIFY2(std::abs(*values.eccentricities[n]) < 1e-9, qPrintable(QString::number(*values.eccentricities[n])));
        QVERIFY(std::abs(*values.moments[n]) < 1e-6);
    }
    QVERIFY(values.largestMoment < 1e-6);
    QVERIFY(std::abs(values.polygon.poleAbove - *design.leftReaction) < 1e-9 * design.totalLoad());
}

// Equal loads on a symmetric arch: the train moved left by k bends the arch as
// the train moved right by k does, mirrored.
void TestLoadCase::mirroredTrainMirrorsTheMoments()
{
    for (int count : {7, 11}) {
        const Construction construction(settingsOf(count, statics::equalWeights()));
        for (int k = 1; k <= 3; ++k) {
            const LoadCaseValues right = statics::loadCaseValues(construction, {}, statics::movedTrain(statics::equalWeights(), count, k));
            const LoadCaseValues left = statics::loadCaseValues(construction, {}, statics::movedTrain(statics::equalWeights(), count, -k));
            QVERIFY(std::abs(right.thrust - left.thrust) < 1e-9 * right.thrust);
            for (int n = 1; n <= count; ++n)
                QVERIFY(std::abs(*right.moments[n] - *left.moments[count + 1 - n]) < 1e-6);
            // Moved by one, equal loads leave the same loads between the
            // supports: nothing bends; moved further, the arch bends.
            if (k == 1)
                QVERIFY(right.largestMoment < 1e-6);
            else
                QVERIFY(right.largestMoment > 1);
        }
    }
}

// Loads only on the supports, or none: no thrust, no thrust line, no moment.
void TestLoadCase::loadsOnTheSupportsAloneBendNothing()
{
    const Construction construction(settingsOf(7, statics::equalWeights()));
    for (const CaseWeights &weights : {caseOf({}), caseOf({20, 0, 0, 0, 0, 0, 7}), statics::movedTrain(statics::equalWeights(), 7, 6)}) {
        const LoadCaseValues values = statics::loadCaseValues(construction, {}, weights);
        QCOMPARE(values.thrust, 0.0);
        QCOMPARE(values.largestMoment, 0.0);
        QCOMPARE(values.largestMomentHanger, 0);
        for (int n = 1; n <= 7; ++n) {
            QVERIFY(!values.eccentricities[n]);
            QVERIFY(!values.thrustLine[n]);
            QCOMPARE(values.moments[n], std::optional<double>(0.0));
        }
        QCOMPARE(values.polygon.poleAbove, values.loads[1]);
    }
}

void TestLoadCase::rowsAfterTheDesign()
{
    const Construction construction(settingsOf(7, statics::equalWeights()));
    const LoadCaseValues values = statics::loadCaseValues(construction, {}, caseOf({}));
    QStringList keys;
    for (const statics::ValueRow &row : statics::loadCaseRows(values))
        keys.append(row.key);
    QCOMPARE(keys, QStringList({"Fc1", "Fc2", "Fc3", "Fc4", "Fc5", "Fc6", "Fc7", "Hc", "e1", "e2", "e3", "e4", "e5",
                                "e6", "e7", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "Mmax"}));
    // An empty bridge: e undetermined, M nothing.
    const QList<statics::ValueRow> rows = statics::loadCaseRows(values);
    QVERIFY(!rows[8].value);
    QCOMPARE(rows[15].value, std::optional<double>(0.0));
    QCOMPARE(rows[15].unit, statics::Unit::KilonewtonMetre);
    QCOMPARE(rows[8].unit, statics::Unit::Metre);
}

QTEST_GUILESS_MAIN(TestLoadCase)
#include "tst_loadcase.moc"
