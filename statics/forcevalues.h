#pragma once

// The construction in numbers: the loads, the horizontal thrust, the force and
// slope of every arch piece, the support reactions, the suspension heights, the
// arch's rise and the largest moment of the simply supported beam; as a value
// computed from a Construction, the two scales and what has been drawn so far,
// written as CSV and as a table for the clipboard.
//
// Units: kN, m, kNm, degrees. Every value comes from the exact construction
// (Construction::exactPolygon: each load its weight's share of the load line,
// the pole where the settings put it), not from the rounded drawing: as graphical
// statics on paper, with no pixel's error. The drawing shows the learner's arch;
// its heights are the exact arch's, anchored at F1's drawn suspension point. The
// supports are the suspension points of F1 and F_count, where the beam for M0
// has its supports too. A value that the drawing does not determine yet is absent
// (std::nullopt), never 0.
//
// Sign conventions: a vertical force is positive upwards; a height is positive
// above the deck; an arch piece's slope is positive when it rises from load n to
// load n + 1 (left to right). Loads are numbered n = 1 ... count from the left;
// arch piece n joins loads n and n + 1. The hanging cable (Construction::cable)
// has the same H, the same forces S_n (in tension, where the arch's are in
// compression), A_v and B_v; its pieces fall where the arch's rise, and f is its
// sag below the closing line.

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
    // shown; the heights are determined once every arch piece fits
    // (Construction::pieceFits).
    std::optional<FigurePlaces> figures;
};

using OptionalValues = std::array<std::optional<double>, kMaxLoads + 1>;

struct ForceValues {
    // Scales outside their limits are clamped to them, as Construction clamps the settings.
    ForceValues(const Construction &construction, const Scales &scales, const DrawnSoFar &drawn);

    int count = 7;
    int pieces = 6;
    double kilonewtonsPerPixel = 0; // force scale: ΣF over the load line's length (count × equalLength)
    double metresPerPixel = 0;      // length scale: the span over the first to last line of action
    double polePixels = 0;          // the exact pole distance, pixels of the force polygon

    // By load number n = 1 ... count (index 0 and those beyond the count unused).
    std::array<double, kMaxLoads + 1> loads{}; // F_n = weight × kN per load, kN; exact
    // h_n: the exact arch's suspension point above the deck, m: h_1 from F1's
    // drawn suspension point, h_(n+1) = h_n + bay × V_n / H (the cable's h_n − bay × V_n / H).
    OptionalValues heights;

    std::optional<double> thrust;         // H = exact pole distance × kN per pixel
    OptionalValues pieceForces;           // S_n = √(H² + V_n²), kN, n = 1 ... pieces
    OptionalValues pieceSlopes;           // α_n = atan(V_n / H), degrees, n = 1 ... pieces
    // A_v, kN: the exact load line's bottom below the exact pole, by the force
    // scale; V_n = A_v − Σ_(k≤n) F_k is piece n's vertical component.
    std::optional<double> leftReaction;
    std::optional<double> rightReaction;  // B_v = ΣF − A_v, kN
    std::optional<double> rise;           // f: the exact arch's largest vertical distance from its closing line, m
    std::optional<int> riseHanger;        // the load n where it lies (archRise), with rise
    double largestMoment = 0;             // M0 of the simply supported beam, kNm
    bool tension = false;                 // every piece in tension (the cable), else in compression (the arch)

    double totalLoad() const;
};

// The check line under the values, with H and f as shown (decimalsOf), their
// product and M₀: "H · f = 146,3 kN · 20,50 m ≈ 3000 kNm = M₀". The first sign is
// "=" when the exact decimal product of the two shown figures equals the shown
// product H · f, else "≈"; then "= M₀" when the shown product equals the shown
// M₀, else "≈ M₀ = 2990 kNm". Never "=" between two different numbers. While H
// or f is undetermined: "H · f = – · – ; M₀ = 3000 kNm".
QString riseCheckText(const ForceValues &values, const QLocale &locale = QLocale());

// The moments of a simply supported beam from the first to the last line of
// action under `loads` (kN, by load number) at the lines of action, `bay` metres
// apart, at every load (kNm): the left support's force times the lever, less every
// load to its left; nothing at the supports. M0 is the largest.
std::array<double, kMaxLoads + 1> beamMoments(const std::array<double, kMaxLoads + 1> &loads, int count, double bay);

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
// Lines end in "\n". The names are keys, the same in every language. `moreRows`
// (a load case's) follow in the same form.
QByteArray valuesCsv(const ForceValues &values, const QList<ValueRow> &moreRows = {});

// The table as the values window shows it: a header line of translated column
// titles (quantity, value, unit), then the rows of the CSV with each piece's
// slope after its force (α1 ... α(n-1), °), tab-separated, the values with the
// locale's decimal sign at decimalsOf (a load at loadDecimals), "–" while
// undetermined. A fourth column, "Art", says for every piece's force whether it
// pulls ("Zug", the cable's) or pushes ("Druck", the arch's); it is empty in the
// other rows.
QStringList valuesTableLines(const ForceValues &values, const QLocale &locale = QLocale());
// The text for the clipboard: valuesTableLines and the check line
// (riseCheckText) as the last, each ending in "\n".
// `moreLines` (a load case's) come after the table's, before the check line.
QString valuesTableText(const ForceValues &values, const QLocale &locale = QLocale(), const QStringList &moreLines = {});

} // namespace statics
