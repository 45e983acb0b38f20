// The pole in kN: H for its distance, A_v and B_v for its height, the height for
// level supports, and the sentence that says what fits, checked against the
// force polygon worked out here from the weights.

#include "statics/fitreason.h"
#include "statics/poleunits.h"
#include "window/language.h"
#include "weights.h"

#include <QTest>

#include <cmath>

namespace {

using statics::LoadsAndPole;
using statics::LoadWeights;

using testweights::weightsOf;

int equalLengthOf(int count) { return count == 7 ? 41 : count == 9 ? 32 : 26; }

// The exact force polygon, pixels down from the load line's top: load n runs
// from joint n + 1 down to joint n, joint 1 the bottom; the pole at the middle
// plus its height. The arch falls from load k to k + 1 by spacing × (pole − joint
// k + 1) / distance; the ends' difference is the sum of these (spacing 1).
double endsApart(const LoadsAndPole &settings)
{
    const int count = settings.count;
    double total = 0;
    for (int n = 1; n <= count; ++n)
        total += settings.weights[n];
    const double length = count * equalLengthOf(count);
    const double pole = length / 2 + settings.poleHeight;
    double below = 0; // weight of loads 1 … k
    double fall = 0;
    for (int k = 1; k < count; ++k) {
        below += settings.weights[k];
        const double joint = length - length * below / total; // upper end of load k
        fall += (pole - joint) / settings.poleDistance;
    }
    return fall;
}

} // namespace

class TestPoleUnits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thrustAndSupportForces_data();
    void thrustAndSupportForces();
    void levelSupports_data();
    void levelSupports();
    void thrustKeptWithinLimits_data();
    void thrustKeptWithinLimits();
    void reasons_data();
    void reasons();
    void reasonsInEnglish();
    void cleanup() { window::applyLanguage(window::Language::German); }
};

void TestPoleUnits::thrustAndSupportForces_data()
{
    QTest::addColumn<LoadsAndPole>("settings");
    QTest::addColumn<int>("kilonewtons");
    QTest::addColumn<double>("total");        // ΣF, kN
    QTest::addColumn<double>("perPixel");     // kN per pixel
    QTest::addColumn<double>("leftReaction"); // A_v, kN
    QTest::newRow("7 equal, pole 60 in the middle") << LoadsAndPole{7, statics::equalWeights(), 60, 0} << 100 << 700.0
                                                    << 700.0 / 287 << 350.0;
    QTest::newRow("7 heavy locomotive, 20 higher") << LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 80, -20} << 100
                                                   << 780.0 << 780.0 / 287 << 390 + 20 * 780.0 / 287;
    QTest::newRow("9 light, 200 kN, 35.5 lower") << LoadsAndPole{9, weightsOf({5, 5, 5, 5, 5, 5, 5, 5, 5}), 45.5, 35.5} << 200
                                                 << 900.0 << 900.0 / 288 << 450 - 35.5 * 900.0 / 288;
    QTest::newRow("11 mixed, 10 kN, the highest") << LoadsAndPole{11, weightsOf({20, 5, 12}), 150, -100} << 10 << 117.0
                                                  << 117.0 / 286 << 58.5 + 100 * 117.0 / 286;
}

void TestPoleUnits::thrustAndSupportForces()
{
    QFETCH(LoadsAndPole, settings);
    QFETCH(int, kilonewtons);
    QFETCH(double, total);
    QFETCH(double, perPixel);
    QFETCH(double, leftReaction);
    const statics::Scales scales{kilonewtons, 40};
    QCOMPARE(statics::totalLoadOf(settings, scales), total);
    QCOMPARE(statics::kilonewtonsPerPixel(settings, scales), perPixel);
    QCOMPARE(statics::thrustOf(settings, scales), settings.poleDistance * perPixel);
    QCOMPARE(statics::leftReactionOf(settings, scales), leftReaction);
    QCOMPARE(statics::rightReactionOf(settings, scales), total - leftReaction);
    // And back.
    QCOMPARE(statics::poleDistanceForThrust(statics::thrustOf(settings, scales), settings, scales), settings.poleDistance);
    QVERIFY(std::abs(statics::poleHeightForLeftReaction(leftReaction, settings, scales) - settings.poleHeight) < 1e-9);
    QCOMPARE(statics::thrustRange(settings, scales), (statics::KilonewtonRange{30 * perPixel, 127 * perPixel}));
    const statics::KilonewtonRange reactions = statics::leftReactionRange(settings, scales);
    QVERIFY(std::abs(reactions.low - (total / 2 - 100 * perPixel)) < 1e-9);
    QVERIFY(std::abs(reactions.high - (total / 2 + 100 * perPixel)) < 1e-9);
}

void TestPoleUnits::levelSupports_data()
{
    QTest::addColumn<LoadsAndPole>("settings");
    QTest::addColumn<double>("leftReaction"); // at 100 kN a load
    for (int count : {7, 9, 11}) {
        // Equal loads: half of the load line.
        QTest::addRow("%d equal", count) << LoadsAndPole{count, statics::equalWeights(), 60, 0} << count * 50.0;
    }
    // F1 + Σ F_k (n − k) / (n − 1), k = 2 … n − 1.
    QTest::newRow("7 heavy locomotive") << LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 80, 0}
                                        << 160 + 120 * 5.0 / 6 + 100 * (4 + 3 + 2 + 1) / 6.0;
    QTest::newRow("9 heavy locomotive") << LoadsAndPole{9, statics::heavyLocomotiveWeights(9), 100, 30}
                                        << 160 + 160 * 7.0 / 8 + 120 * 6.0 / 8 + 100 * (5 + 4 + 3 + 2 + 1) / 8.0;
    QTest::newRow("11 heavy at the right") << LoadsAndPole{11, weightsOf({5, 5, 5, 5, 5, 5, 5, 5, 5, 20, 20}), 120, 0}
                                           << 50 + 50 * (9 + 8 + 7 + 6 + 5 + 4 + 3 + 2) / 10.0 + 200 * 1 / 10.0;
}

// The pole for level supports puts the arch's two ends at the same height on the
// exact force polygon, at every scale.
void TestPoleUnits::levelSupports()
{
    QFETCH(LoadsAndPole, settings);
    QFETCH(double, leftReaction);
    QVERIFY(std::abs(statics::levelSupportsLeftReaction(settings, {}) - leftReaction) < 1e-9);
    QVERIFY(std::abs(statics::levelSupportsLeftReaction(settings, {250, 40}) - 2.5 * leftReaction) < 1e-9);
    LoadsAndPole level = settings;
    level.poleHeight = statics::levelSupportsPoleHeight(settings);
    QVERIFY2(std::abs(endsApart(level)) < 1e-9, qPrintable(QString::number(endsApart(level))));
    QVERIFY(std::abs(statics::leftReactionOf(level, {300, 40}) - 3 * leftReaction) < 1e-9);
    // Any other height leaves the ends apart.
    level.poleHeight += 1;
    QVERIFY(std::abs(endsApart(level)) > 0.01);
}

void TestPoleUnits::thrustKeptWithinLimits_data()
{
    QTest::addColumn<double>("thrust");
    QTest::addColumn<double>("poleDistance");
    // 7 equal loads of 100 kN: 700 / 287 kN per pixel.
    QTest::newRow("inside") << 146.5 << 146.5 * 287 / 700;
    QTest::newRow("below") << 10.0 << 30.0;
    QTest::newRow("above") << 1000.0 << 127.0;
    // The farthest pole inside the drawing area is at 127 pixels; 128's and 150's H are not offered.
    QTest::newRow("pole distance 128's") << 128 * 700.0 / 287 << 127.0;
    QTest::newRow("pole distance 150's") << 150 * 700.0 / 287 << 127.0;
    QTest::newRow("at the most") << 127 * 700.0 / 287 << 127.0;
    QTest::newRow("at the least") << 30 * 700.0 / 287 << 30.0;
}

void TestPoleUnits::thrustKeptWithinLimits()
{
    QFETCH(double, thrust);
    QFETCH(double, poleDistance);
    const LoadsAndPole kept = statics::withThrust({7, statics::equalWeights(), 60, -20}, thrust, {});
    QVERIFY(std::abs(kept.poleDistance - poleDistance) < 1e-9);
    QCOMPARE(kept.poleHeight, -20.0);
}

void TestPoleUnits::reasons_data()
{
    QTest::addColumn<LoadsAndPole>("settings");
    QTest::addColumn<int>("kilonewtons");
    QTest::addColumn<QString>("reason");
    const QString refused = QStringLiteral("Der Bogen passt nicht in die Zeichenfläche; er passt ");
    QTest::newRow("fits") << LoadsAndPole{7, statics::equalWeights(), 60, 0} << 100
                          << QStringLiteral("Der Bogen passt in die Zeichenfläche.");
    // 7 equal loads of 100 kN, 700 / 287 kN a pixel: pole distances 48 ... 127 fit
    // at height 0, H 117,07 ... 309,76, named inwards.
    QTest::newRow("7, pole 30") << LoadsAndPole{7, statics::equalWeights(), 30, 0} << 100
                                << refused + QStringLiteral("mit H zwischen 117,1 und 309,7 kN.");
    // The heavy locomotive, 780 / 287 kN a pixel: 57 ... 127.
    QTest::newRow("7 heavy locomotive, pole 30") << LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 30, 0} << 100
                                                 << refused + QStringLiteral("mit H zwischen 155,0 und 345,1 kN.");
    // 40 pixels higher or lower, 87 ... 127 fit; at 60, the heights -12 ... 12.
    QTest::newRow("7, 40 higher") << LoadsAndPole{7, statics::equalWeights(), 60, -40} << 100
                                  << refused + QStringLiteral("mit H zwischen 212,2 und 309,7 kN.");
    QTest::newRow("7, 40 lower") << LoadsAndPole{7, statics::equalWeights(), 60, 40} << 100
                                 << refused + QStringLiteral("mit H zwischen 212,2 und 309,7 kN.");
    // 60 lower, 117 ... 127 (780 / 287 × 117 = 317,98); at 150 kN a load 476,97 ... 517,77.
    QTest::newRow("7 heavy locomotive, pole 60 lower") << LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 60, 60} << 100
                                                       << refused + QStringLiteral("mit H zwischen 318,0 und 345,1 kN.");
    QTest::newRow("the same at 150 kN") << LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 60, 60} << 150
                                        << refused + QStringLiteral("mit H zwischen 477,0 und 517,7 kN.");
    // 81 higher only 127 fits: 309,76 holds no number with one decimal on either
    // side, so the H written next to it within the pole's limits, 309,7.
    QTest::newRow("7, pole 30, 81 higher") << LoadsAndPole{7, statics::equalWeights(), 30, -81} << 100
                                           << refused + QStringLiteral("mit H = 309,7 kN.");
    // No pole distance at 99 higher: the heights -8 ... 8 at 60, A_v 550 ∓ 8 × 1100 / 286.
    QTest::newRow("11, 99 higher") << LoadsAndPole{11, statics::equalWeights(), 60, -99} << 100
                                   << refused + QStringLiteral("mit A_v zwischen 519,3 und 580,7 kN.");
    // No pole distance at the highest pole, no height at pole distance 30: the
    // sentence of last resort (equal loads here, so it helps only so far: the
    // pole nearer the middle fits too).
    QTest::newRow("7, pole 30, highest") << LoadsAndPole{7, statics::equalWeights(), 30, -100} << 100
                                         << refused + QStringLiteral("mit gleichmäßigeren Lasten.");
}

// What fits is named in kN, rounded so that the values named fit.
void TestPoleUnits::reasons()
{
    QFETCH(LoadsAndPole, settings);
    QFETCH(int, kilonewtons);
    QFETCH(QString, reason);
    const statics::Scales scales{kilonewtons, 40};
    const statics::Fit fit = statics::Construction(settings).fit();
    QCOMPARE(statics::fitReason(fit, settings, scales), reason);
    if (fit.fits)
        return;
    const double perPixel = statics::kilonewtonsPerPixel(settings, scales);
    // The pole distances named form one run: each fits, one beyond either end does not.
    if (fit.smallestPoleDistance > 0) {
        QVERIFY(fit.smallestPoleDistance <= fit.largestPoleDistance);
        LoadsAndPole near = settings;
        for (int distance = fit.smallestPoleDistance - 1; distance <= fit.largestPoleDistance + 1; ++distance) {
            near.poleDistance = distance;
            const bool inside = distance >= fit.smallestPoleDistance && distance <= fit.largestPoleDistance;
            QVERIFY2(statics::Construction(near).fits() == inside || distance > statics::limits::maxPoleDistance,
                     qPrintable(QString::number(distance)));
        }
    }
    // The H or A_v named fit; a pixel's worth beyond the ends does not.
    const QString named = reason.section(QStringLiteral(" mit "), 1);
    if (named.startsWith(QStringLiteral("H "))) {
        QString text = named.section(QLatin1Char(' '), 2);
        const QStringList ends = text.remove(QStringLiteral(" kN.")).split(QStringLiteral(" und "));
        QVERIFY(!ends.isEmpty() && ends.size() <= 2);
        const double low = QLocale().toDouble(ends.front());
        const double high = QLocale().toDouble(ends.back());
        QVERIFY(statics::Construction(statics::withThrust(settings, low, scales)).fits());
        QVERIFY(statics::Construction(statics::withThrust(settings, high, scales)).fits());
        QVERIFY(!statics::Construction(statics::withThrust(settings, low - perPixel, scales)).fits());
        QVERIFY(high + perPixel > statics::thrustRange(settings, scales).high
                || !statics::Construction(statics::withThrust(settings, high + perPixel, scales)).fits());
    } else if (named.startsWith(QStringLiteral("A_v "))) {
        QString text = named.section(QLatin1Char(' '), 2);
        const QStringList ends = text.remove(QStringLiteral(" kN.")).split(QStringLiteral(" und "));
        for (const QString &end : ends) {
            LoadsAndPole at = settings;
            at.poleHeight = statics::poleHeightForLeftReaction(QLocale().toDouble(end), settings, scales);
            QVERIFY2(statics::Construction(at).fits(), qPrintable(end));
        }
    }

    // With no pole distance that fits: the range of A_v, from the lowest pole's to
    // the highest's, rounded inwards; with no height either: more even loads.
    statics::Fit heights = fit;
    heights.smallestPoleDistance = 0;
    heights.largestPoleDistance = 0;
    heights.highestPole = -40;
    heights.lowestPole = 20;
    const double half = statics::totalLoadOf(settings, scales) / 2;
    const statics::KilonewtonRange range = statics::roundedInwards({half - 20 * perPixel, half + 40 * perPixel});
    QCOMPARE(statics::fitReason(heights, settings, scales),
             QStringLiteral("Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v zwischen %1 und %2 kN.")
                 .arg(QLocale().toString(range.low, 'f', 1), QLocale().toString(range.high, 'f', 1)));
    QVERIFY(range.low >= half - 20 * perPixel && range.low < half - 20 * perPixel + 0.1);
    QVERIFY(range.high <= half + 40 * perPixel && range.high > half + 40 * perPixel - 0.1);
    heights.highestPole = 1;
    heights.lowestPole = 0;
    QCOMPARE(statics::fitReason(heights, settings, scales),
             QStringLiteral("Der Bogen passt nicht in die Zeichenfläche; er passt mit gleichmäßigeren Lasten."));
}

void TestPoleUnits::reasonsInEnglish()
{
    window::applyLanguage(window::Language::English);
    const LoadsAndPole settings{7, statics::equalWeights(), 30, 0};
    statics::Fit fit = statics::Construction(settings).fit();
    QCOMPARE(statics::fitReason(fit, settings, {}),
             QStringLiteral("The arch does not fit the drawing area; it fits with H between 117.1 and 309.7 kN."));
    const LoadsAndPole highest{7, statics::equalWeights(), 30, -81};
    QCOMPARE(statics::fitReason(statics::Construction(highest).fit(), highest, {}),
             QStringLiteral("The arch does not fit the drawing area; it fits with H = 309.7 kN."));
    fit.smallestPoleDistance = 0;
    fit.largestPoleDistance = 0;
    fit.highestPole = 0;
    fit.lowestPole = 0;
    QCOMPARE(statics::fitReason(fit, settings, {}),
             QStringLiteral("The arch does not fit the drawing area; it fits with A_v between 350.0 and 350.0 kN."));
    // A single height whose A_v (337.805) holds no number with one decimal: the one
    // next to it, if it fits (at pole distance 60 the heights -12 ... 12 do).
    const LoadsAndPole at60{7, statics::equalWeights(), 60, 0};
    fit.highestPole = 5;
    fit.lowestPole = 5;
    QCOMPARE(statics::fitReason(fit, at60, {}), QStringLiteral("The arch does not fit the drawing area; it fits with A_v = 337.8 kN."));
    // At pole distance 30 no height fits: what is left.
    QCOMPARE(statics::fitReason(fit, settings, {}), QStringLiteral("The arch does not fit the drawing area; it fits with more even loads."));
    fit.highestPole = 1;
    fit.lowestPole = 0;
    QCOMPARE(statics::fitReason(fit, settings, {}), QStringLiteral("The arch does not fit the drawing area; it fits with more even loads."));
}

QTEST_MAIN(TestPoleUnits)
#include "tst_poleunits.moc"
