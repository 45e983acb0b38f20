#pragma once

// The construction in numbers: the loads, the horizontal thrust, the force and
// slope of every arch piece, the support reactions, the suspension heights, the
// arch's rise and the largest moment of the simply supported beam; as a value
// computed from a Construction, the two scales and what has been drawn so far,
// written as CSV and as a table for the clipboard.
//
// Units: kN, m, kNm, degrees. Every geometric value is read off the drawing
// (Construction and the figures' places), so it is as exact as one drawing pixel
// of its scale. A value that the drawing does not determine yet is absent
// (std::nullopt), never 0.
//
// Sign conventions: a vertical force is positive upwards; a height is positive
// above the deck; an arch piece's slope is positive when it rises from load n to
// load n + 1 (left to right). Loads are numbered n = 1 ... count from the left;
// arch piece n joins loads n and n + 1.

#include "statics/construction.h"
#include "statics/numberformat.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace statics {

// The scales that turn pixels into kN and m.
struct Scales {
    int kilonewtonsPerLoad = 100; // the force of a load of weight 1.0, kN
    int spanMetres = 40;          // the distance between the first and the last line of action, m
    bool operator==(const Scales &) const = default;
};

namespace limits {
inline constexpr int minKilonewtonsPerLoad = 10;
inline constexpr int maxKilonewtonsPerLoad = 1000;
inline constexpr int minSpanMetres = 10;
inline constexpr int maxSpanMetres = 200;
} // namespace limits

// What the drawing shows so far, as far as the values depend on it.
struct DrawnSoFar {
    // "Teilkräfte" has drawn the components of the load line: the pole's rays,
    // and with them the thrust and the arch pieces' forces, are on the screen.
    bool components = false;
    // The force images' places (client pixels, by load number) while they are
    // shown; the heights are measured once every figure hangs on its line of
    // action.
    std::optional<FigurePlaces> figures;
};

using OptionalValues = std::array<std::optional<double>, kMaxLoads + 1>;

struct ForceValues {
    // Scales outside their limits are clamped to them, as Construction clamps the settings.
    ForceValues(const Construction &construction, const Scales &scales, const DrawnSoFar &drawn);

    int count = 7;
    int pieces = 6;
    double kilonewtonsPerPixel = 0; // force scale: Σ weights × kN per load over the load line's length
    double metresPerPixel = 0;      // length scale: the span over the first to last line of action
    double polePixels = 0;          // the pole distance, pixels of the force polygon

    // By load number n = 1 ... count (index 0 and those beyond the count unused).
    std::array<double, kMaxLoads + 1> loads{}; // F_n = weight × kN per load, kN; exact
    OptionalValues heights;                    // h_n: suspension point above the deck, m

    std::optional<double> thrust;         // H, kN
    OptionalValues pieceForces;           // S_n = √(H² + V_n²), kN, n = 1 ... pieces
    OptionalValues pieceSlopes;           // atan(V_n / H), degrees, n = 1 ... pieces
    std::optional<double> leftReaction;   // A_v, kN: the first piece's vertical component plus F_1
    std::optional<double> rightReaction;  // B_v, kN: the last piece's vertical component plus F_count
    std::optional<double> rise;           // f: the largest vertical distance of the arch from its chord, m
    double largestMoment = 0;             // M0 of the simply supported beam, kNm

    double totalLoad() const;
};

// The table's decimals for each unit at these values' scales: forces by the
// force scale, lengths by the length scale, moments by what one pixel of rise
// means under the thrust (H × metres per pixel), slopes 1 decimal.
int tableDecimals(const ForceValues &values, Unit unit);

// The check line under the values: "H · f = … = M₀ = …", in the table's decimals;
QString riseCheckText(const ForceValues &values, const QLocale &locale = QLocale());

// One row of the values as the CSV and the table list them: its key (F1, H, S1,
// α1, Av, h1, f, M0, …), its value if determined, its unit.
struct ValueRow {
    QString key;
    std::optional<double> value;
    Unit unit;
};
// F1 ... Fn, H, S1 ... S(n-1) (each followed by its slope α when withSlopes),
// Av, Bv, h1 ... hn, f, M0.
QList<ValueRow> valueRows(const ForceValues &values, bool withSlopes);

// The values as UTF-8 CSV: the header "name,value,unit", then one line each for
// F1 ... Fn, H, S1 ... S(n-1), Av, Bv, h1 ... hn, f and M0; the value with a
// decimal point and three decimals, left empty while undetermined ("H,,kN").
// Lines end in "\n". The names are keys, the same in every language.
QByteArray valuesCsv(const ForceValues &values);

// The table for the clipboard: tab-separated, one line per row, a header line of
// translated column titles (quantity, value, unit), the rows of the CSV with each
// piece's slope after its force (α1 ... α(n-1), °), the values in the locale's
// decimals at tableDecimals, "–" while undetermined.
QString valuesTableText(const ForceValues &values, const QLocale &locale = QLocale());

} // namespace statics
