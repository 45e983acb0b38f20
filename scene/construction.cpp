// The construction's geometry: the loads' lengths, the figures and their home
// rectangles, the lines of action, and the arch that the figures build.

#include "scene/construction.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace scene {

namespace {

// The rows keep the drawing about equally large: 7 x 41, 9 x 32 and 11 x 26 give 287, 288 and 286,
// and the third number times one less than the first gives 408, 408 and 410. The first row is also
// the fallback of loadSetting().
constexpr std::array<LoadSetting, 3> kLoadSettings{{
    {7, 41, 68},
    {9, 32, 51},
    {11, 26, 41},
}};

// Runs before anything is derived from the settings. The weight sum and the pole distance are
// later used as divisors, so their lower limits must stay above zero.
LoadsAndPole withinLimits(LoadsAndPole settings)
{
    settings.count = loadSetting(settings.count).count;
    for (int n = 1; n <= kMaxLoads; ++n)
        settings.weights[n] = std::clamp(settings.weights[n], limits::minWeight, limits::maxWeight);
    settings.poleDistance = std::clamp(settings.poleDistance, limits::minPoleDistance, limits::maxPoleDistance);
    settings.poleHeight = std::clamp(settings.poleHeight, -limits::maxPoleHeight, limits::maxPoleHeight);
    return settings;
}

// Shares the fixed total among the loads in whole pixels, so that the lengths add up to it
// exactly. Example: total 287, weights 1 1 1 1 1 1 2, sum 8. Division gives six times 35
// (remainder 7) and once 71 (remainder 6), together 281; the 6 missing pixels go to the largest
// remainders, making six times 36 plus 71 = 287.
LoadLengths lengthsByWeight(const LoadSetting &setting, const LoadWeights &weights)
{
    const int count = setting.count;
    const int total = count * setting.length;
    // Index 0 is unused: loads count from 1.
    const int weightSum = std::accumulate(weights.begin() + 1, weights.begin() + 1 + count, 0);

    LoadLengths lengths{};
    std::array<int, kMaxLoads + 1> remainders{};
    int given = 0;
    for (int n = 1; n <= count; ++n) {
        lengths[n] = total * weights[n] / weightSum;
        remainders[n] = total * weights[n] % weightSum;
        given += lengths[n];
    }
    std::array<int, kMaxLoads> order{};
    std::iota(order.begin(), order.begin() + count, 1);
    // A stable sort, so among equal remainders the lower load number gets its pixel first.
    std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) { return remainders[a] > remainders[b]; });
    // The remainders sum to (total - given) * weightSum and each is below weightSum, so fewer than
    // `count` pixels are left and no load gets two.
    for (int k = 0; k < total - given; ++k)
        ++lengths[order[k]];
    return lengths;
}

// The rectangle of a force image whose figure, in pixels from the home place, is
// `home`. A 3-pixel pen paints one pixel beyond its path on every side.
QRect homeRectangle(const ForceFigure &home, int i, int count)
{
    constexpr int margin = 1;
    // Integer division: with 7 loads images 1 and 2 are short, with 9 or 11 loads images 1 to 3.
    const int usualHeight = i <= count / 3 ? geometry::shortForceImage : geometry::tallForceImage;
    const auto [lowest, highest] = std::minmax({home.loadTop.y(), home.loadTip.y(), home.pole.y(), home.fourthCorner.y()});
    // The rectangle grows beyond its usual size only where the figure needs it: upwards past the
    // home place, downwards, or to the right. The bottom is exclusive, hence the + 1.
    const int top = std::min(0, lowest - margin);
    const int bottom = std::max(usualHeight, highest + margin + 1);
    const int right = std::max(geometry::forceImageWidth, std::max(home.pole.x(), home.loadTop.x()) + margin + 1);
    return QRect(geometry::homeLeft, geometry::homeTop + top, right, bottom - top);
}

} // namespace

// Rounds to nearest, halves away from zero, for a positive denominator: 5 / 2 gives (10 + 2) / 4 =
// 3, and -5 / 2 gives -3. Plain division would cut towards zero.
long long roundedQuotient(long long numerator, long long denominator)
{
    const long long magnitude = (2 * std::llabs(numerator) + denominator) / (2 * denominator);
    return numerator < 0 ? -magnitude : magnitude;
}

// A count without a row of its own gets the first row, so callers must read the count back from
// the result.
const LoadSetting &loadSetting(int count)
{
    for (const LoadSetting &setting : kLoadSettings)
        if (setting.count == count)
            return setting;
    return kLoadSettings.front();
}

Construction::Construction()
    : Construction(LoadsAndPole{})
{
}

// Each initialiser uses the one before it, and C++ runs them in the order in which the members are
// declared, so the declarations must keep this order.
Construction::Construction(const LoadsAndPole &settings)
    : m_settings(withinLimits(settings))
    , m_load(loadSetting(m_settings.count))
    , m_lengths(lengthsByWeight(m_load, m_settings.weights))
{
    const int count = m_load.count;
    const int loadLineX = this->loadLineX();
    const QPoint pole(loadLineX + m_settings.poleDistance, geometry::poleY + m_settings.poleHeight);
    // Image i holds load n's row; the rows above it hold the loads n + 1 ... count.
    int rowTop = geometry::loadLineTop;
    for (int i = 1; i <= count; ++i) {
        const int n = loadOfImage(i);
        ForceFigure home; // in pixels from the home place
        home.loadTop = {loadLineX, rowTop};
        home.loadTip = {loadLineX, rowTop + m_lengths[n]};
        home.pole = pole;
        // Completes the parallelogram whose diagonal is the load: top (100, 50), tip (100, 91) and
        // pole (180, 90) give (20, 51).
        home.fourthCorner = home.loadTop + home.loadTip - home.pole;
        rowTop += m_lengths[n];

        m_imageHomes[i] = homeRectangle(home, i, count);
        // When the rectangle starts above the home place, the figure moves down by the same amount
        // in its own image and so stays put on the stage. A topmost point at -4 gives a top of -5
        // and a shift of 5.
        const QPoint shift(0, geometry::homeTop - m_imageHomes[i].top());
        m_figures[i] = {home.loadTop + shift, home.loadTip + shift, home.pole + shift, home.fourthCorner + shift};
    }
}

int Construction::lineOfActionX(int n) const
{
    return geometry::arrowLeft + geometry::arrowShaft + (n - 1) * m_load.spacing;
}

// Adds the lengths of loads 1 to n upwards from the base; n = 0 gives the base itself.
int Construction::stackSlotTop(int n) const
{
    return geometry::stackBase - std::accumulate(m_lengths.begin() + 1, m_lengths.begin() + 1 + n, 0);
}

// Load n's figure carries the shared ray as its upper component, load n + 1's as
// the component that faces load n. On the bridge both start at their suspension
// points, so they lie on one line when the points differ by the ray's slope over
// the spacing.
int Construction::pieceRise(int piece) const
{
    if (piece < 1 || piece > pieces())
        return 0;
    // Only differences within one figure are used, so the shift into its image does not matter.
    const ForceFigure &left = m_figures[imageOfLoad(piece)];
    const long long vertical = left.pole.y() - left.loadTop.y();
    const long long horizontal = left.pole.x() - left.loadTop.x(); // the pole distance
    // Example: spacing 68, vertical 40 and horizontal 100 give 27.2, rounded to 27. As y grows
    // downwards, a positive rise means that the right-hand point hangs lower.
    return static_cast<int>(roundedQuotient(m_load.spacing * vertical, horizontal));
}

bool Construction::pieceFits(int piece, QPoint leftPlace, QPoint rightPlace) const
{
    if (piece < 1 || piece > pieces())
        return false;
    if (!onLineOfAction(piece, leftPlace) || !onLineOfAction(piece + 1, rightPlace))
        return false;
    const long long leftHang = static_cast<long long>(suspensionPoint(piece, leftPlace).y());
    const long long rightHang = static_cast<long long>(suspensionPoint(piece + 1, rightPlace).y());
    return std::llabs(rightHang - leftHang - pieceRise(piece)) <= geometry::fitTolerance;
}

// Snaps sideways onto the line of action first, then up or down to continue the arch from a figure
// already on its line. Beyond the sideways reach the dropped place comes back unchanged; with no
// suitable neighbour only x changes.
QPoint Construction::snapPlace(int n, QPoint dropped, const FigurePlaces &places) const
{
    const int count = m_load.count;
    const int onLineLeft = placeFor(n, {lineOfActionX(n), 0}).x();
    if (std::abs(dropped.x() - onLineLeft) > geometry::snapReach)
        return dropped;

    QPoint best(onLineLeft, dropped.y());
    int bestDistance = geometry::snapReach + 1;
    for (const int side : {-1, 1}) {
        int neighbour = n + side;
        // Figures not on their line are skipped, so the nearest usable one may be several loads
        // away.
        while (neighbour >= 1 && neighbour <= count && !onLineOfAction(neighbour, places[neighbour]))
            neighbour += side;
        if (neighbour < 1 || neighbour > count)
            continue;
        int hang = suspensionPoint(neighbour, places[neighbour]).y();
        // Coming from the left the rises are added, from the right subtracted. With rises 10 and
        // 12 for pieces 3 and 4, load 3 hanging at 100 puts load 5 at 122, and load 5 at 122 puts
        // load 3 back at 100.
        for (int piece = std::min(n, neighbour); piece < std::max(n, neighbour); ++piece)
            hang += side < 0 ? pieceRise(piece) : -pieceRise(piece);
        const QPoint place(onLineLeft, placeFor(n, {0, hang}).y());
        const bool adjacent = std::abs(neighbour - n) == 1;
        // Only direct neighbours share a piece that can be tested; across a gap the summed rises
        // have to do.
        const bool fits = !adjacent
            || (side < 0 ? pieceFits(neighbour, places[neighbour], place) : pieceFits(n, place, places[neighbour]));
        const int distance = std::abs(place.y() - dropped.y());
        // The start value admits distances up to and including snapReach. On a tie the left
        // neighbour, tried first, wins.
        if (fits && distance < bestDistance) {
            best = place;
            bestDistance = distance;
        }
    }
    return best;
}

// The exact counterpart of the summed pieceRise() values: heights relative to load 1, y downwards,
// with no rounding to add up along the arch. Entries beyond the load count stay 0.
std::array<double, kMaxLoads + 1> Construction::suspensionHeights() const
{
    std::array<double, kMaxLoads + 1> heights{};
    for (int n = 1; n < m_load.count; ++n) {
        const ForceFigure &f = m_figures[imageOfLoad(n)];
        heights[n + 1] = heights[n] + double(m_load.spacing) * (f.pole.y() - f.loadTop.y()) / m_settings.poleDistance;
    }
    return heights;
}

FigurePlaces Construction::demonstratedPlaces() const
{
    const int count = m_load.count;
    std::array<int, kMaxLoads + 1> hang{}; // relative to load 1's
    // Sums the same rounded rises that pieceFits() compares with, so neighbouring places differ by
    // exactly the expected amount.
    for (int n = 1; n < count; ++n)
        hang[n + 1] = hang[n] + pieceRise(n);
    // The largest y is the lowest point on the screen. The shift puts it deckClearance above
    // arrowTop: with hangs 0, 10 and 5, the 10 lands there and the others lie 10 and 5 pixels
    // higher.
    const int lowest = *std::max_element(hang.begin() + 1, hang.begin() + count + 1);
    const int shift = geometry::arrowTop - geometry::deckClearance - lowest;
    FigurePlaces places{};
    for (int n = 1; n <= count; ++n)
        places[n] = placeFor(n, {lineOfActionX(n), hang[n] + shift});
    return places;
}

} // namespace scene
