#include "statics/numberformat.h"

#include <algorithm>
#include <cmath>

namespace statics {

// Rounded to `decimals`, with no negative zero.
double roundedTo(double value, int decimals)
{
    const double factor = std::pow(10.0, decimals);
    const double rounded = std::round(value * factor) / factor;
    return rounded == 0 ? 0.0 : rounded;
}

QString unitSymbol(Unit unit)
{
    switch (unit) {
    case Unit::Kilonewton:
        return QStringLiteral("kN");
    case Unit::KilonewtonMetre:
        return QStringLiteral("kNm");
    case Unit::Metre:
        return QStringLiteral("m");
    case Unit::Degree:
        return QStringLiteral("°");
    }
    return {};
}

int decimalsFor(double perPixel)
{
    constexpr int most = 3;
    if (!(perPixel > 0))
        return most;
    // The margin keeps an exact power of ten (0.1 per pixel) at its own decimals.
    const int decimals = int(std::ceil(-std::log10(perPixel) - 1e-9));
    return std::clamp(decimals, 0, most);
}

QString formatValue(double value, int decimals, Unit unit, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString number = plain.toString(roundedTo(value, decimals), 'f', decimals);
    return unit == Unit::Degree ? number + unitSymbol(unit) : number + QLatin1Char(' ') + unitSymbol(unit);
}

QString formatLoad(int n, double kilonewtons, const QLocale &locale)
{
    const int decimals = std::round(kilonewtons) == kilonewtons ? 0 : 1;
    return QStringLiteral("F%1 = %2").arg(n).arg(formatValue(kilonewtons, decimals, Unit::Kilonewton, locale));
}

double roundScaleValue(double perPixel, int shortest, int longest)
{
    const int lowest = static_cast<int>(std::floor(std::log10(perPixel * shortest))) - 1;
    for (const int mantissa : {1, 5, 2}) {
        for (int k = lowest; k <= lowest + 3; ++k) {
            const double value = mantissa * std::pow(10.0, k);
            const long length = std::lround(value / perPixel);
            if (length >= shortest && length <= longest)
                return value;
        }
    }
    return std::pow(10.0, lowest + 1);
}

} // namespace statics
