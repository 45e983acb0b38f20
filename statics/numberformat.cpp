#include "statics/numberformat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace statics {

// Rounded to `decimals`, halves away from zero, with no negative zero. A value
// within a few units of its last bit of a half counts as that half: the values are
// products and quotients of exact quantities (H · f is M0, which may end in ,5), and
// floating point leaves them a hair to either side.
double roundedTo(double value, int decimals)
{
    const double factor = std::pow(10.0, decimals);
    double scaled = value * factor;
    const double half = std::floor(scaled) + 0.5;
    if (std::abs(scaled - half) <= std::abs(scaled) * 1e-12)
        scaled = half;
    const double rounded = std::round(scaled) / factor;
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

int decimalsOf(Unit unit)
{
    switch (unit) {
    case Unit::Kilonewton:
        return 1;
    case Unit::Metre:
        return 2;
    case Unit::KilonewtonMetre:
        return 0;
    case Unit::Degree:
        return 1;
    }
    return 1;
}

QString formatShown(double value, Unit unit, const QLocale &locale)
{
    return formatValue(value, decimalsOf(unit), unit, locale);
}

QString formatValue(double value, int decimals, Unit unit, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString number = plain.toString(roundedTo(value, decimals), 'f', decimals);
    return unit == Unit::Degree ? number + unitSymbol(unit) : number + QLatin1Char(' ') + unitSymbol(unit);
}

int loadDecimals(double kilonewtons)
{
    return std::round(kilonewtons) == kilonewtons ? 0 : 1;
}

QString formatLoad(int n, double kilonewtons, const QLocale &locale)
{
    return QStringLiteral("F%1 = %2").arg(n).arg(formatValue(kilonewtons, loadDecimals(kilonewtons), Unit::Kilonewton, locale));
}

namespace {
constexpr int kTenths = 10; // tenths in one
} // namespace

double fromTenths(long long tenths)
{
    return tenths / double(kTenths);
}

int toTenths(double value)
{
    return int(std::lround(value * kTenths));
}

std::optional<long> exactTenths(double value)
{
    const double tenths = value * kTenths;
    const long rounded = std::lround(tenths);
    // The tolerance absorbs binary rounding error; 1.25 gives 12.5 tenths, is off by 0.5 and is
    // refused.
    if (std::abs(tenths - double(rounded)) > 1e-6)
        return std::nullopt;
    return rounded;
}

QString tenthsText(int tenths)
{
    return QString::number(fromTenths(tenths), 'f', weightDecimals);
}

int shownPoleHeight(int poleHeight)
{
    return -poleHeight;
}

int poleHeightFromShown(int shown)
{
    return -shown;
}

double roundScaleValue(double perPixel, int shortest, int longest)
{
    // perPixel and shortest must be positive for the logarithm. With 0.1 and 50 the shortest
    // length is worth 5, so the search starts at 10^-1.
    const int lowest = static_cast<int>(std::floor(std::log10(perPixel * shortest))) - 1;
    // Order is preference: at 0.1 per pixel and 50 to 120 pixels, 10 (100 pixels) wins over 5 (50
    // pixels).
    for (const int mantissa : {1, 5, 2}) {
        for (int k = lowest; k <= lowest + 3; ++k) {
            const double value = mantissa * std::pow(10.0, k);
            const long length = std::lround(value / perPixel);
            if (length >= shortest && length <= longest)
                return value;
        }
    }
    // Reached when no candidate fits; the result may then be drawn shorter than shortest.
    return std::pow(10.0, lowest + 1);
}

} // namespace statics
