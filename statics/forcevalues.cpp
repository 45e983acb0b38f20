// The construction in numbers: forces from the force polygon and the force scale,
// heights from the figures' places and the length scale, the beam's moment from
// the loads; and their CSV and clipboard texts.

#include "statics/forcevalues.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace statics {

namespace {

// The figures' suspension points, when every arch piece fits: every figure on its
// line of action and each piece within fitTolerance of its rise.
std::optional<std::array<QPoint, kMaxLoads + 1>> fittingArch(const Construction &construction,
                                                             const std::optional<FigurePlaces> &places)
{
    if (!places)
        return std::nullopt;
    for (int piece = 1; piece <= construction.pieces(); ++piece)
        if (!construction.pieceFits(piece, (*places)[piece], (*places)[piece + 1]))
            return std::nullopt;
    std::array<QPoint, kMaxLoads + 1> points{};
    for (int n = 1; n <= construction.count(); ++n)
        points[n] = construction.suspensionPoint(n, (*places)[n]);
    return points;
}

} // namespace

std::array<double, kMaxLoads + 1> beamMoments(const std::array<double, kMaxLoads + 1> &loads, int count, double bay)
{
    double right = 0;
    for (int k = 1; k <= count; ++k)
        right += loads[k] * (k - 1) / (count - 1);
    const double left = std::accumulate(loads.begin() + 1, loads.begin() + count + 1, 0.0) - right;
    std::array<double, kMaxLoads + 1> moments{};
    for (int i = 1; i <= count; ++i) {
        double moment = left * (i - 1) * bay;
        for (int k = 1; k < i; ++k)
            moment -= loads[k] * (i - k) * bay;
        moments[i] = moment;
    }
    // The supports' own moments are nothing; take off the sum's rounding.
    moments[1] = 0;
    moments[count] = 0;
    return moments;
}

ForceValues::ForceValues(const Construction &construction, const Scales &givenScales, const DrawnSoFar &drawn)
    : count(construction.count())
    , pieces(construction.pieces())
{
    const int kilonewtons
        = std::clamp(givenScales.kilonewtonsPerLoad, limits::minKilonewtonsPerLoad, limits::maxKilonewtonsPerLoad);
    const int span = std::clamp(givenScales.spanMetres, limits::minSpanMetres, limits::maxSpanMetres);
    const double bay = double(span) / pieces;

    for (int n = 1; n <= count; ++n)
        loads[n] = fromTenths(construction.weights()[n] * kilonewtons);
    kilonewtonsPerPixel = totalLoad() / (count * construction.equalLength());
    const int spanPixels = construction.lineOfActionX(count) - construction.lineOfActionX(1);
    metresPerPixel = double(span) / spanPixels;
    polePixels = construction.exactPoleDistance();
    tension = construction.cable();
    const double side = construction.poleSide(); // the cable's pieces fall where the arch's rise
    {
        const std::array<double, kMaxLoads + 1> beam = beamMoments(loads, count, bay);
        largestMoment = std::max(0.0, *std::max_element(beam.begin() + 1, beam.begin() + count + 1));
    }

    // The force polygon: load 1 is the load line's lowest row, load count its
    // highest; the ray between rows n and n + 1 belongs to arch piece n, the ray to
    // the bottom end to the left support, the one to the top end to the right
    // support. Measured from the pole, the bottom end lies (bottom − pole y)
    // lower: the upward force A_v with which the left support holds the arch and
    // load 1; each further load takes its F_n off it.
    const ExactPolygon &polygon = construction.exactPolygon();
    const double h = polePixels * kilonewtonsPerPixel;
    const double a = (polygon.bottom - polygon.pole.y()) * kilonewtonsPerPixel;
    std::array<double, kMaxLoads + 1> vertical{}; // V_n, n = 1 ... pieces
    double v = a;
    for (int n = 1; n <= pieces; ++n) {
        v -= loads[n];
        vertical[n] = v;
    }

    if (drawn.components) {
        thrust = h;
        leftReaction = a;
        rightReaction = totalLoad() - a;
        for (int n = 1; n <= pieces; ++n) {
            pieceForces[n] = std::hypot(h, vertical[n]);
            pieceSlopes[n] = std::atan2(side * vertical[n], h) * 180 / std::numbers::pi;
        }
    }

    if (const auto points = fittingArch(construction, drawn.figures)) {
        // The exact arch through F1's suspension point: each piece rises by the bay
        // as its force does by H.
        std::array<double, kMaxLoads + 1> metres{};
        metres[1] = (geometry::arrowTop - (*points)[1].y()) * metresPerPixel;
        for (int n = 1; n < count; ++n)
            metres[n + 1] = metres[n] + side * bay * vertical[n] / h;
        for (int n = 1; n <= count; ++n)
            heights[n] = metres[n];
        // The arch is straight between suspension points, so it lies farthest from
        // its closing line at one of them.
        const std::optional<ArchRise> farthest = archRise(metres, count);
        rise = farthest ? farthest->distance : 0.0;
        if (farthest)
            riseHanger = farthest->load;
    }
}

double ForceValues::totalLoad() const
{
    return std::accumulate(loads.begin() + 1, loads.begin() + count + 1, 0.0);
}



QList<ValueRow> valueRows(const ForceValues &values, bool withSlopes)
{
    QList<ValueRow> rows;
    for (int n = 1; n <= values.count; ++n)
        rows.append({QStringLiteral("F%1").arg(n), values.loads[n], Unit::Kilonewton});
    rows.append({QStringLiteral("H"), values.thrust, Unit::Kilonewton});
    for (int n = 1; n <= values.pieces; ++n) {
        rows.append({QStringLiteral("S%1").arg(n), values.pieceForces[n], Unit::Kilonewton});
        if (withSlopes)
            rows.append({QStringLiteral("α%1").arg(n), values.pieceSlopes[n], Unit::Degree});
    }
    rows.append({QStringLiteral("Av"), values.leftReaction, Unit::Kilonewton});
    rows.append({QStringLiteral("Bv"), values.rightReaction, Unit::Kilonewton});
    for (int n = 1; n <= values.count; ++n)
        rows.append({QStringLiteral("h%1").arg(n), values.heights[n], Unit::Metre});
    rows.append({QStringLiteral("f"), values.rise, Unit::Metre});
    rows.append({QStringLiteral("M0"), values.largestMoment, Unit::KilonewtonMetre});
    return rows;
}

QByteArray valuesCsv(const ForceValues &values, const QList<ValueRow> &moreRows)
{
    QByteArray csv = "name,value,unit\n";
    for (const ValueRow &row : valueRows(values, false) + moreRows) {
        csv += row.key.toUtf8() + ',';
        if (row.value)
            csv += QByteArray::number(roundedTo(*row.value, 3), 'f', 3);
        csv += ',' + unitSymbol(row.unit).toUtf8() + '\n';
    }
    return csv;
}

QStringList valuesTableLines(const ForceValues &values, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList lines{QCoreApplication::translate("statics::ForceValues", "Größe") + QLatin1Char('\t')
                      + QCoreApplication::translate("statics::ForceValues", "Wert") + QLatin1Char('\t')
                      + QCoreApplication::translate("statics::ForceValues", "Einheit")};
    lines.first() += QLatin1Char('\t') + QCoreApplication::translate("statics::ForceValues", "Art");
    for (const ValueRow &row : valueRows(values, true)) {
        QString value = kUndetermined;
        if (row.value) {
            const bool load = row.key.startsWith(QLatin1Char('F'));
            const int decimals = load ? loadDecimals(*row.value) : decimalsOf(row.unit);
            value = plain.toString(roundedTo(*row.value, decimals), 'f', decimals);
        }
        QString line = row.key + QLatin1Char('\t') + value + QLatin1Char('\t') + unitSymbol(row.unit);
        // Every row has the fourth cell, empty but for the pieces' forces.
        line += QLatin1Char('\t');
        if (row.key.startsWith(QLatin1Char('S')))
            line += values.tension ? QCoreApplication::translate("statics::ForceValues", "Zug")
                                   : QCoreApplication::translate("statics::ForceValues", "Druck");
        lines.append(line);
    }
    return lines;
}

QString valuesTableText(const ForceValues &values, const QLocale &locale, const QStringList &moreLines)
{
    QStringList lines = valuesTableLines(values, locale) + moreLines;
    lines.append(riseCheckText(values, locale));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {

// A value as shown at `decimals`, as a whole number of its last digit's units.
long long shownDigits(double value, int decimals)
{
    return std::llround(roundedTo(value, decimals) * std::pow(10.0, decimals));
}

} // namespace

QString riseCheckText(const ForceValues &values, const QLocale &locale)
{
    const QString moment = formatShown(values.largestMoment, Unit::KilonewtonMetre, locale);
    if (!values.thrust || !values.rise)
        return QCoreApplication::translate("statics::ForceValues", "H · f = – · – ; M₀ = %1").arg(moment);

    const int forceDecimals = decimalsOf(Unit::Kilonewton);
    const int lengthDecimals = decimalsOf(Unit::Metre);
    const int momentDecimals = decimalsOf(Unit::KilonewtonMetre);
    const double product = *values.thrust * *values.rise;
    // The shown figures' product, exactly, against the shown product: both as
    // whole numbers of 10^-(force and length decimals) kNm.
    const long long figures = shownDigits(*values.thrust, forceDecimals) * shownDigits(*values.rise, lengthDecimals);
    const long long shownProduct
        = shownDigits(product, momentDecimals) * std::llround(std::pow(10.0, forceDecimals + lengthDecimals - momentDecimals));
    const QString first = figures == shownProduct ? QStringLiteral("=") : QStringLiteral("≈");
    const QString thrust = formatShown(*values.thrust, Unit::Kilonewton, locale);
    const QString rise = formatShown(*values.rise, Unit::Metre, locale);
    const QString productText = formatShown(product, Unit::KilonewtonMetre, locale);
    if (shownDigits(product, momentDecimals) == shownDigits(values.largestMoment, momentDecimals))
        return QCoreApplication::translate("statics::ForceValues", "H · f = %1 · %2 %3 %4 = M₀")
            .arg(thrust, rise, first, productText);
    return QCoreApplication::translate("statics::ForceValues", "H · f = %1 · %2 %3 %4 ≈ M₀ = %5")
        .arg(thrust, rise, first, productText, moment);
}

} // namespace statics
