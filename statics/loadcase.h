#pragma once

// A load case: other loads on the finished arch, which keeps the shape it was
// built for. The arch is taken as hinged at its two supports (the first and the
// last hanger) and at the middle hanger, which makes it statically determinate:
// the new loads' thrust line passes through the three hinges, and where it leaves
// the arch the arch bends. A load on a support goes straight into it.
//
// Units: kN, m, kNm. Every value comes from the exact construction (the arch's
// heights of Construction::suspensionHeights, the force scale of ForceValues),
// not from the drawing. Heights are taken above the arch's closing line between
// its supports (positive is higher); the arch need not lie above it (a cable hangs
// below it), and nothing here assumes on which side it lies.

#include "statics/forcevalues.h"

#include <array>
#include <optional>

namespace statics {

// The case's loads by hanger n = 1 ... count, in tenths (0 ... maxCaseWeight);
// index 0 and those beyond the count unused.
using CaseWeights = std::array<int, kMaxLoads + 1>;

namespace limits {
inline constexpr int minCaseWeight = 0; // tenths: an empty hanger
inline constexpr int maxCaseWeight = 20;
} // namespace limits

// The hinge between the supports: the middle hanger, (count + 1) / 2.
int middleHinge(int count);

// The design loads as a case: every hanger carries its own load.
CaseWeights designCase(const LoadWeights &design, int count);
// The train moved by `spacings` load spacings, right when positive: hanger i
// carries what hanger i − spacings carried, the hangers it has left carry
// nothing. Moved by count or more, the bridge is empty.
CaseWeights movedTrain(const LoadWeights &design, int count, int spacings);
// The design loads and one more of `extra` tenths at `hanger` (1 ... count); the
// sum at that hanger stops at maxCaseWeight.
CaseWeights withExtraLoad(const LoadWeights &design, int count, int hanger, int extra);
// Only one half loaded, the other hangers empty: the left half is hangers
// 1 ... middleHinge, the right half middleHinge ... count.
enum class Half { Left, Right };
CaseWeights halfLoaded(const LoadWeights &design, int count, Half half);
// Every weight brought inside minCaseWeight ... maxCaseWeight, those beyond the
// count set to 0.
CaseWeights clampedCase(const CaseWeights &weights, int count);

// The case's force polygon in kN, for drawing: the load line runs up from its
// bottom (load 1's tip, 0) through joints[n + 1] = joints[n] + Fc_n, so
// joints[count + 1] is its top; the pole lies poleRight to the right of it
// (the case's H; to the left, negative, for a cable hanging below its closing
// line) and poleAbove above its bottom (the left support's vertical force).
struct CasePolygon {
    std::array<double, kMaxLoads + 2> joints{};
    double poleRight = 0;
    double poleAbove = 0;
};

struct LoadCaseValues {
    int count = 7;
    int middle = 4;                           // the middle hinge's hanger
    std::array<double, kMaxLoads + 1> loads{}; // Fc_n, kN
    // The arch built for the design loads, m above its closing line, by hanger.
    std::array<double, kMaxLoads + 1> archHeights{};
    // The case's horizontal thrust, kN, never negative; 0 when the case puts no
    // load between the supports (the supports then take it all, nothing bends).
    double thrust = 0;
    // The thrust line's heights above the closing line (m), e_n = thrust line
    // minus arch (m), M_n = H · e_n (kNm), by hanger; absent, as the thrust
    // line, while the thrust is 0.
    OptionalValues thrustLine;
    OptionalValues eccentricities;
    OptionalValues moments;
    double largestMoment = 0; // max |M_n|, kNm
    int largestMomentHanger = 0; // the first hanger where it lies; 0 while nothing bends
    CasePolygon polygon;

    double totalLoad() const;
};

// The case `weights` on the arch that `construction` builds for its own loads,
// at `scales` (clamped to their limits as ForceValues clamps them).
LoadCaseValues loadCaseValues(const Construction &construction, const Scales &scales, const CaseWeights &weights);

// The case's rows after the design rows: Fc1 ... Fcn, Hc, e1 ... en, M1 ... Mn, Mmax.
QList<ValueRow> loadCaseRows(const LoadCaseValues &values);
// Those rows as the values window lists them after the construction's
// (valuesTableLines): tab-separated, at the shown decimals (a load at
// loadDecimals), "–" where undetermined.
QStringList loadCaseTableLines(const LoadCaseValues &values, const QLocale &locale = QLocale());

} // namespace statics
