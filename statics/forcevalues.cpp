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

// The thrust H and the vertical components follow from the force polygon. Load 1
// is the load line's lowest row, load count its highest; the ray between rows n
// and n + 1 belongs to arch piece n, the ray to the bottom end to the left
// support, the one to the top end to the right support. Measured from the pole,
// the bottom end lies (bottom − pole y) pixels lower: that is the upward force
// A_v with which the left support holds the arch and load 1; each further load
// takes its F_n off it.
double leftReactionPixels(const Construction &construction)
{
    const HomePolygon polygon = construction.homePolygon();
    return polygon.bottom - polygon.pole.y();
}

// The figures' suspension points, when every figure hangs on its line of action.
std::optional<std::array<QPoint, kMaxLoads + 1>> suspensionPoints(const Construction &construction,
                                                                  const std::optional<FigurePlaces> &places)
{
    if (!places)
        return std::nullopt;
    std::array<QPoint, kMaxLoads + 1> points{};
    for (int n = 1; n <= construction.count(); ++n) {
        if (!construction.onLineOfAction(n, (*places)[n]))
            return std::nullopt;
        points[n] = construction.suspensionPoint(n, (*places)[n]);
    }
    return points;
}

// The largest bending moment of a simply supported beam from the first to the last
// line of action, the loads at their lines of action (the first and the last on
// the supports): the moment at each load from the section to its left.
double largestBeamMoment(const std::array<double, kMaxLoads + 1> &loads, int count, double bay)
{
    double rightSupport = 0;
    for (int k = 1; k <= count; ++k)
        rightSupport += loads[k] * (k - 1) / (count - 1);
    const double leftSupport = std::accumulate(loads.begin() + 1, loads.begin() + count + 1, 0.0) - rightSupport;
    double largest = 0;
    for (int i = 1; i <= count; ++i) {
        double moment = leftSupport * (i - 1) * bay;
        for (int k = 1; k < i; ++k)
            moment -= loads[k] * (i - k) * bay;
        largest = std::max(largest, moment);
    }
    return largest;
}


} // namespace

ForceValues::ForceValues(const Construction &construction, const Scales &givenScales, const DrawnSoFar &drawn)
    : count(construction.count())
    , pieces(construction.pieces())
{
    const int kilonewtons
        = std::clamp(givenScales.kilonewtonsPerLoad, limits::minKilonewtonsPerLoad, limits::maxKilonewtonsPerLoad);
    const int span = std::clamp(givenScales.spanMetres, limits::minSpanMetres, limits::maxSpanMetres);

    for (int n = 1; n <= count; ++n)
        loads[n] = fromTenths(construction.weights()[n] * kilonewtons);
    kilonewtonsPerPixel = totalLoad() / (count * construction.equalLength());
    const int spanPixels = construction.lineOfActionX(count) - construction.lineOfActionX(1);
    metresPerPixel = double(span) / spanPixels;
    polePixels = construction.poleDistance();
    largestMoment = largestBeamMoment(loads, count, double(span) / pieces);

    if (drawn.components) {
        const double h = polePixels * kilonewtonsPerPixel;
        const double a = leftReactionPixels(construction) * kilonewtonsPerPixel;
        thrust = h;
        leftReaction = a;
        rightReaction = totalLoad() - a;
        double vertical = a;
        for (int n = 1; n <= pieces; ++n) {
            vertical -= loads[n];
            pieceForces[n] = std::hypot(h, vertical);
            pieceSlopes[n] = std::atan2(vertical, h) * 180 / std::numbers::pi;
        }
    }

    if (const auto points = suspensionPoints(construction, drawn.figures)) {
        for (int n = 1; n <= count; ++n)
            heights[n] = (geometry::arrowTop - (*points)[n].y()) * metresPerPixel;
        // The arch is straight between suspension points, so it lies farthest from
        // its chord at one of them.
        std::array<double, kMaxLoads + 1> metres{};
        for (int n = 1; n <= count; ++n)
            metres[n] = *heights[n];
        const std::optional<ArchRise> farthest = archRise(metres, count);
        rise = farthest ? farthest->distance : 0.0;
    }
}

double ForceValues::totalLoad() const
{
    return std::accumulate(loads.begin() + 1, loads.begin() + count + 1, 0.0);
}



int tableDecimals(const ForceValues &values, Unit unit)
{
    switch (unit) {
    case Unit::Kilonewton:
        return decimalsFor(values.kilonewtonsPerPixel);
    case Unit::Metre:
        return decimalsFor(values.metresPerPixel);
    case Unit::KilonewtonMetre:
        return decimalsFor(values.polePixels * values.kilonewtonsPerPixel * values.metresPerPixel);
    case Unit::Degree:
        return 1;
    }
    return 1;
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

QByteArray valuesCsv(const ForceValues &values)
{
    QByteArray csv = "name,value,unit\n";
    for (const ValueRow &row : valueRows(values, false)) {
        csv += row.key.toUtf8() + ',';
        if (row.value)
            csv += QByteArray::number(roundedTo(*row.value, 3), 'f', 3);
        csv += ',' + unitSymbol(row.unit).toUtf8() + '\n';
    }
    return csv;
}

QString valuesTableText(const ForceValues &values, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList lines{QCoreApplication::translate("statics::ForceValues", "Größe") + QLatin1Char('\t')
                      + QCoreApplication::translate("statics::ForceValues", "Wert") + QLatin1Char('\t')
                      + QCoreApplication::translate("statics::ForceValues", "Einheit")};
    for (const ValueRow &row : valueRows(values, true)) {
        QString value = kUndetermined;
        if (row.value) {
            const bool load = row.key.startsWith(QLatin1Char('F'));
            const int decimals = load ? loadDecimals(*row.value) : tableDecimals(values, row.unit);
            value = plain.toString(roundedTo(*row.value, decimals), 'f', decimals);
        }
        lines.append(row.key + QLatin1Char('\t') + value + QLatin1Char('\t') + unitSymbol(row.unit));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString riseCheckText(const ForceValues &values, const QLocale &locale)
{
    const int decimals = tableDecimals(values, Unit::KilonewtonMetre);
    QString product = kUndetermined;
    if (values.thrust && values.rise)
        product = formatValue(*values.thrust * *values.rise, decimals, Unit::KilonewtonMetre, locale);
    return QCoreApplication::translate("statics::ForceValues", "H · f = %1 = M₀ = %2")
        .arg(product, formatValue(values.largestMoment, decimals, Unit::KilonewtonMetre, locale));
}

} // namespace statics
