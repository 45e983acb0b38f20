#pragma once

// How the program writes its numbers: units, decimals, loads, and the round
// values of scale bars. The same rules serve the drawing, the values window, the
// copied table, the CSV and the worksheets.

#include <QLocale>
#include <QString>

namespace statics {

// How the numbers are written.
enum class Unit { Kilonewton, KilonewtonMetre, Metre, Degree };
QString unitSymbol(Unit unit); // kN, kNm, m, °: the same in every language

// Decimals for a value read off a drawing whose one pixel stands for
// `perPixel` of its unit: the fewest (0 ... 3) whose last digit is no coarser
// than one pixel's worth, i.e. the smallest d ≥ 0 with 10^-d ≤ perPixel. At
// 2.44 kN per pixel forces get 0 decimals, at 0.098 m per pixel lengths get 2.
int decimalsFor(double perPixel);

inline constexpr int drawingDecimals = 1; // labels in the drawing

// "160,0 kN" in German, "160.0 kN" in English (the locale's decimal sign, no
// group separators); "°" follows the number without a space.
QString formatValue(double value, int decimals, Unit unit, const QLocale &locale = QLocale());
// A load as exact as it is (0 or 1 decimals): "F1 = 160 kN", "F3 = 7,5 kN".
QString formatLoad(int n, double kilonewtons, const QLocale &locale = QLocale());

// `value` rounded to `decimals`, with no negative zero.
double roundedTo(double value, int decimals);

// What a table shows for a value that is not determined yet.
inline const QString kUndetermined = QStringLiteral("–");

// The roundest value 1, 5 or 2 × 10^k (in this order of preference, the lowest k
// first) whose bar at `perPixel` units per pixel is shortest ... longest pixels
// long. longest ≥ 2.5 × shortest always leaves one.
double roundScaleValue(double perPixel, int shortest, int longest);

} // namespace statics
