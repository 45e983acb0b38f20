#pragma once

// How the program writes its numbers: units, decimals, loads, weights in tenths,
// the pole's height, and the round values of scale bars. The same rules serve the
// drawing, the values window, the copied table, the CSV, the worksheets, the
// loads dialog and the command line.

#include <QLocale>
#include <QString>

#include <optional>

namespace statics {

// How the numbers are written.
enum class Unit { Kilonewton, KilonewtonMetre, Metre, Degree };
QString unitSymbol(Unit unit); // kN, kNm, m, °: the same in every language

// The one rule of decimals for what the learner reads (the drawing's labels,
// the values table, the copied table, the worksheets): forces in kN with 1
// decimal, lengths in m with 2, moments in kNm with 0, angles in degrees with 1.
// A load keeps loadDecimals; the CSV writes every value with 3.
int decimalsOf(Unit unit);
// `value` written by that rule: formatValue at decimalsOf(unit).
QString formatShown(double value, Unit unit, const QLocale &locale = QLocale());

// "160,0 kN" in German, "160.0 kN" in English (the locale's decimal sign, no
// group separators); "°" follows the number without a space.
QString formatValue(double value, int decimals, Unit unit, const QLocale &locale = QLocale());
// A load is written as exact as it is: 0 decimals for a whole number, else 1.
int loadDecimals(double kilonewtons);
// "F1 = 160 kN", "F3 = 7,5 kN": at loadDecimals.
QString formatLoad(int n, double kilonewtons, const QLocale &locale = QLocale());

// Weights are kept in tenths of the usual load: 15 is 1.5 times it. The learner
// reads and writes them as that factor, with one decimal.
inline constexpr int weightDecimals = 1;
// A count of tenths as the number it stands for: 15 → 1.5. (Multiply whole
// numbers first: a weight times 100 kN in tenths is exact, the factor need not be.)
double fromTenths(long long tenths);
// The nearest count of tenths: 1.5 → 15.
int toTenths(double value);
// `value` in tenths if it is a whole count of them (within a millionth of a
// tenth); else nothing.
std::optional<long> exactTenths(double value);
// "1.5": the number with its one decimal after a point, in every language (as
// the command line reads weights).
QString tenthsText(int tenths);

// The pole's height as the learner reads and gives it, in pixels with positive
// higher, from LoadsAndPole::poleHeight, which counts downwards; and back.
int shownPoleHeight(int poleHeight);
int poleHeightFromShown(int shown);

// `value` rounded to `decimals`, halves away from zero (a value a hair beside a
// half counts as the half), with no negative zero.
double roundedTo(double value, int decimals);

// What a table shows for a value that is not determined yet.
inline const QString kUndetermined = QStringLiteral("–");

// The roundest value 1, 5 or 2 × 10^k (in this order of preference, the lowest k
// first) whose bar at `perPixel` units per pixel is shortest ... longest pixels
// long. longest ≥ 2.5 × shortest always leaves one.
double roundScaleValue(double perPixel, int shortest, int longest);

} // namespace statics
