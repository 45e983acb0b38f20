// A load case on the finished arch: the case's loads from the design loads, and
// the thrust line of the three-hinged arch with the eccentricities and moments
// that it leaves.

#include "statics/loadcase.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace statics {

namespace {

int countInRange(int count)
{
    return loadSetting(count).count;
}

} // namespace

int middleHinge(int count)
{
    return (count + 1) / 2;
}

CaseWeights designCase(const LoadWeights &design, int count)
{
    count = countInRange(count);
    CaseWeights weights{};
    for (int n = 1; n <= count; ++n)
        weights[n] = design[n];
    return clampedCase(weights, count);
}

CaseWeights movedTrain(const LoadWeights &design, int count, int spacings)
{
    count = countInRange(count);
    CaseWeights weights{};
    for (int n = 1; n <= count; ++n) {
        const long long from = (long long)n - spacings;
        if (from >= 1 && from <= count)
            weights[n] = design[from];
    }
    return clampedCase(weights, count);
}

CaseWeights withExtraLoad(const LoadWeights &design, int count, int hanger, int extra)
{
    CaseWeights weights = designCase(design, count);
    count = countInRange(count);
    if (hanger >= 1 && hanger <= count)
        weights[hanger] = std::clamp(weights[hanger] + std::max(extra, 0), limits::minCaseWeight, limits::maxCaseWeight);
    return weights;
}

CaseWeights halfLoaded(const LoadWeights &design, int count, Half half)
{
    count = countInRange(count);
    const int middle = middleHinge(count);
    CaseWeights weights{};
    const int first = half == Half::Left ? 1 : middle;
    const int last = half == Half::Left ? middle : count;
    for (int n = first; n <= last; ++n)
        weights[n] = design[n];
    return clampedCase(weights, count);
}

CaseWeights clampedCase(const CaseWeights &weights, int count)
{
    count = countInRange(count);
    CaseWeights clamped{};
    for (int n = 1; n <= count; ++n)
        clamped[n] = std::clamp(weights[n], limits::minCaseWeight, limits::maxCaseWeight);
    return clamped;
}

double LoadCaseValues::totalLoad() const
{
    return std::accumulate(loads.begin() + 1, loads.begin() + count + 1, 0.0);
}

LoadCaseValues loadCaseValues(const Construction &construction, const Scales &scales, const CaseWeights &given)
{
    // The design's own values give the length scale as the values window uses it.
    const ForceValues design(construction, scales, DrawnSoFar{});
    const int count = construction.count();
    const double span = std::clamp(scales.spanMetres, limits::minSpanMetres, limits::maxSpanMetres);
    const double bay = span / (count - 1);
    const long long kilonewtons
        = std::clamp(scales.kilonewtonsPerLoad, limits::minKilonewtonsPerLoad, limits::maxKilonewtonsPerLoad);
    const CaseWeights weights = clampedCase(given, count);

    LoadCaseValues values;
    values.count = count;
    values.middle = middleHinge(count);
    for (int n = 1; n <= count; ++n)
        values.loads[n] = fromTenths(weights[n] * kilonewtons);

    // The arch in metres, positive up, then above its closing line.
    const std::array<double, kMaxLoads + 1> hanging = construction.suspensionHeights(); // pixels, positive lower
    for (int n = 1; n <= count; ++n) {
        const double height = -hanging[n] * design.metresPerPixel;
        const double last = -hanging[count] * design.metresPerPixel;
        const double chord = last * (n - 1) / (count - 1);
        values.archHeights[n] = height - chord;
    }
    values.archHeights[1] = 0;
    values.archHeights[count] = 0;

    // The thrust line is the beam's moment line scaled to pass through the middle
    // hinge: z_n = M0_n / H with H = M0_middle / d_middle. So it passes through the
    // supports and the middle hinge on whichever side of the closing line the arch
    // lies, and H is the thrust's size either way.
    const std::array<double, kMaxLoads + 1> beam = beamMoments(values.loads, count, bay);
    const double middleHeight = values.archHeights[values.middle];
    const double middleMoment = beam[values.middle];
    double signedThrust = 0;
    const double tiny = 1e-9 * std::max(1.0, values.totalLoad() * bay * count);
    if (std::abs(middleHeight) > 1e-12 && std::abs(middleMoment) > tiny) {
        // Signed, the thrust says on which side of the load line the pole lies:
        // right for an arch above its closing line, left for a cable below it.
        signedThrust = middleMoment / middleHeight;
        values.thrust = std::abs(signedThrust);
        for (int n = 1; n <= count; ++n) {
            const double line = n == values.middle ? middleHeight : middleHeight * beam[n] / middleMoment;
            const double e = line - values.archHeights[n];
            const double moment = values.thrust * e;
            values.thrustLine[n] = line;
            values.eccentricities[n] = e;
            values.moments[n] = moment;
            if (std::abs(moment) > values.largestMoment + 1e-9) {
                values.largestMoment = std::abs(moment);
                values.largestMomentHanger = n;
            }
        }
    } else {
        // Nothing between the supports: they carry the case, the arch carries nothing.
        for (int n = 1; n <= count; ++n)
            values.moments[n] = 0.0;
    }

    // The case's force polygon: the load line from load 1's tip upwards, the pole
    // H to its right; each ray's slope is its thrust line piece's (the pieces rise
    // by V_n / H per metre), so the left support's vertical force is V_1 + Fc_1.
    CasePolygon &polygon = values.polygon;
    for (int n = 1; n <= count; ++n)
        polygon.joints[n + 1] = polygon.joints[n] + values.loads[n];
    polygon.poleRight = signedThrust;
    if (values.thrustLine[1] && values.thrustLine[2]) {
        // Heights above the closing line: add the closing line's own rise back.
        const double last = -hanging[count] * design.metresPerPixel;
        const double chordRise = last / (count - 1);
        const double firstRise = *values.thrustLine[2] - *values.thrustLine[1] + chordRise;
        polygon.poleAbove = signedThrust * firstRise / bay + values.loads[1];
    } else {
        polygon.poleAbove = values.loads[1];
    }
    return values;
}

QList<ValueRow> loadCaseRows(const LoadCaseValues &values)
{
    QList<ValueRow> rows;
    for (int n = 1; n <= values.count; ++n)
        rows.append({QStringLiteral("Fc%1").arg(n), values.loads[n], Unit::Kilonewton});
    rows.append({QStringLiteral("Hc"), values.thrust, Unit::Kilonewton});
    for (int n = 1; n <= values.count; ++n)
        rows.append({QStringLiteral("e%1").arg(n), values.eccentricities[n], Unit::Metre});
    for (int n = 1; n <= values.count; ++n)
        rows.append({QStringLiteral("M%1").arg(n), values.moments[n], Unit::KilonewtonMetre});
    rows.append({QStringLiteral("Mmax"), values.largestMoment, Unit::KilonewtonMetre});
    return rows;
}

QStringList loadCaseTableLines(const LoadCaseValues &values, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList lines;
    for (const ValueRow &row : loadCaseRows(values)) {
        QString value = kUndetermined;
        if (row.value) {
            const bool load = row.key.startsWith(QLatin1String("Fc"));
            const int decimals = load ? loadDecimals(*row.value) : decimalsOf(row.unit);
            value = plain.toString(roundedTo(*row.value, decimals), 'f', decimals);
        }
        lines.append(row.key + QLatin1Char('\t') + value + QLatin1Char('\t') + unitSymbol(row.unit));
    }
    return lines;
}

} // namespace statics
