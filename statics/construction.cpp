// The construction's geometry: the loads' lengths, the figures and their home
// rectangles, the lines of action, and the arch that the figures build.

#include "statics/construction.h"


#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <tuple>
#include <utility>

namespace statics {

namespace {

constexpr std::array<LoadSetting, 3> kLoadSettings{{
    {7, 41, 68},
    {9, 32, 51},
    {11, 26, 41},
}};

LoadsAndPole withinLimits(LoadsAndPole settings)
{
    settings.count = loadSetting(settings.count).count;
    for (int n = 1; n <= kMaxLoads; ++n)
        settings.weights[n] = std::clamp(settings.weights[n], limits::minWeight, limits::maxWeight);
    const LoadsAndPole usual;
    if (!std::isfinite(settings.poleDistance))
        settings.poleDistance = usual.poleDistance;
    if (!std::isfinite(settings.poleHeight))
        settings.poleHeight = usual.poleHeight;
    settings.poleDistance = std::clamp(settings.poleDistance, double(limits::minPoleDistance), double(limits::maxPoleDistance));
    settings.poleHeight = std::clamp(settings.poleHeight, -double(limits::maxPoleHeight), double(limits::maxPoleHeight));
    return settings;
}

LoadLengths lengthsByWeight(const LoadSetting &setting, const LoadWeights &weights)
{
    const int count = setting.count;
    const int total = count * setting.length;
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
    std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) { return remainders[a] > remainders[b]; });
    for (int k = 0; k < total - given; ++k)
        ++lengths[order[k]];
    return lengths;
}

// The force polygon in real numbers: the load line from the home place's
// loadLineTop, count × equalLength long, each load its weight's share; the pole
// poleDistance right of it (left of it for the cable) and poleHeight below its
// middle.
ExactPolygon exactPolygonOf(const LoadsAndPole &settings, const LoadSetting &setting, int loadLineX)
{
    const int count = setting.count;
    const double total = count * setting.length;
    const int weightSum = std::accumulate(settings.weights.begin() + 1, settings.weights.begin() + 1 + count, 0);
    ExactPolygon p;
    p.loadLineX = geometry::homeLeft + loadLineX;
    p.top = geometry::homeTop + geometry::loadLineTop;
    p.bottom = p.top + total;
    p.middle = p.top + total / 2;
    const double side = settings.cable ? -1 : 1;
    p.pole = QPointF(p.loadLineX + side * settings.poleDistance, p.middle + settings.poleHeight);
    // Each joint from the whole weight below it, so that rounding does not add up.
    int below = 0;
    p.joints[1] = p.bottom;
    for (int n = 1; n <= count; ++n) {
        below += settings.weights[n];
        p.joints[n + 1] = n == count ? p.top : p.bottom - total * below / weightSum;
    }
    return p;
}

// The rectangle of a force image whose figure, in pixels from the home place, is
// `home`. A 3-pixel pen paints one pixel beyond its path on every side.
QRect homeRectangle(const ForceFigure &home, int i, int count)
{
    constexpr int margin = 1;
    const int usualHeight = i <= count / 3 ? geometry::shortForceImage : geometry::tallForceImage;
    const auto [lowest, highest] = std::minmax({home.loadTop.y(), home.loadTip.y(), home.pole.y(), home.fourthCorner.y()});
    const int top = std::min(0, lowest - margin);
    const int bottom = std::max(usualHeight, highest + margin + 1);
    const int right = std::max(geometry::forceImageWidth,
                               std::max({home.pole.x(), home.loadTop.x(), home.fourthCorner.x()}) + margin + 1);
    return QRect(geometry::homeLeft, geometry::homeTop + top, right, bottom - top);
}

} // namespace

int roundedPixel(double value)
{
    return static_cast<int>(std::lround(value));
}

long long roundedQuotient(long long numerator, long long denominator)
{
    const long long magnitude = (2 * std::llabs(numerator) + denominator) / (2 * denominator);
    return numerator < 0 ? -magnitude : magnitude;
}

QPoint pieceMiddle(QPoint left, QPoint right)
{
    // Whole-number division truncates: halves toward zero.
    return QPoint((left.x() + right.x()) / 2, (left.y() + right.y()) / 2);
}

std::optional<ArchRise> archRise(const std::array<double, kMaxLoads + 1> &heights, int count)
{
    count = std::min(count, kMaxLoads);
    std::optional<ArchRise> farthest;
    for (int n = 2; n < count; ++n) {
        const double chord = heights[1] + (heights[count] - heights[1]) * (n - 1) / (count - 1);
        const double distance = std::abs(heights[n] - chord);
        if (!farthest || distance > farthest->distance)
            farthest = ArchRise{n, distance, chord};
    }
    return farthest;
}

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

Construction::Construction(const LoadsAndPole &settings)
    : m_settings(withinLimits(settings))
    , m_load(loadSetting(m_settings.count))
    , m_lengths(lengthsByWeight(m_load, m_settings.weights))
    , m_exact(exactPolygonOf(m_settings, m_load, loadLineX()))
{
    const int count = m_load.count;
    const HomePolygon polygon = homePolygon();
    const QPoint homePlace(geometry::homeLeft, geometry::homeTop);
    // Image i holds load n's row of the load line.
    for (int i = 1; i <= count; ++i) {
        const int n = loadOfImage(i);
        ForceFigure home; // in pixels from the home place
        home.loadTop = QPoint(polygon.loadLineX, polygon.joints[n + 1]) - homePlace;
        home.loadTip = QPoint(polygon.loadLineX, polygon.joints[n]) - homePlace;
        home.pole = polygon.pole - homePlace;
        home.fourthCorner = home.loadTop + home.loadTip - home.pole;

        m_imageHomes[i] = homeRectangle(home, i, count);
        const QPoint shift(0, geometry::homeTop - m_imageHomes[i].top());
        m_figures[i] = {home.loadTop + shift, home.loadTip + shift, home.pole + shift, home.fourthCorner + shift};
    }
}

HomePolygon Construction::homePolygon() const
{
    HomePolygon p;
    p.loadLineX = geometry::homeLeft + loadLineX();
    p.top = geometry::homeTop + geometry::loadLineTop;
    p.bottom = p.top + m_load.count * m_load.length;
    p.pole = QPoint(p.loadLineX + poleSide() * poleDistance(), roundedPixel(m_exact.pole.y()));
    p.joints[1] = p.bottom;
    for (int n = 1; n <= m_load.count; ++n)
        p.joints[n + 1] = p.joints[n] - m_lengths[n];
    return p;
}

std::optional<ArchRise> Construction::rise(const FigurePlaces &places) const
{
    std::array<double, kMaxLoads + 1> heights{};
    for (int n = 1; n <= count(); ++n)
        heights[n] = suspensionPoint(n, places[n]).y();
    return archRise(heights, count());
}

int Construction::lineOfActionX(int n) const
{
    return geometry::arrowLeft + geometry::arrowShaft + (n - 1) * m_load.spacing;
}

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
    const double vertical = m_exact.pole.y() - m_exact.joints[piece + 1];
    return roundedPixel(poleSide() * m_load.spacing * vertical / m_settings.poleDistance);
}

double Construction::exactLoadLength(int n) const
{
    if (n < 1 || n > count())
        return 0;
    return m_exact.joints[n] - m_exact.joints[n + 1];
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
        while (neighbour >= 1 && neighbour <= count && !onLineOfAction(neighbour, places[neighbour]))
            neighbour += side;
        if (neighbour < 1 || neighbour > count)
            continue;
        int hang = suspensionPoint(neighbour, places[neighbour]).y();
        for (int piece = std::min(n, neighbour); piece < std::max(n, neighbour); ++piece)
            hang += side < 0 ? pieceRise(piece) : -pieceRise(piece);
        const QPoint place(onLineLeft, placeFor(n, {0, hang}).y());
        const bool adjacent = std::abs(neighbour - n) == 1;
        const bool fits = !adjacent
            || (side < 0 ? pieceFits(neighbour, places[neighbour], place) : pieceFits(n, place, places[neighbour]));
        const int distance = std::abs(place.y() - dropped.y());
        if (fits && distance < bestDistance) {
            best = place;
            bestDistance = distance;
        }
    }
    return best;
}

std::array<double, kMaxLoads + 1> Construction::suspensionHeights() const
{
    std::array<double, kMaxLoads + 1> heights{};
    for (int n = 1; n < m_load.count; ++n)
        heights[n + 1] = heights[n] + poleSide() * m_load.spacing * (m_exact.pole.y() - m_exact.joints[n + 1]) / m_settings.poleDistance;
    return heights;
}

FigurePlaces Construction::placesWithLowestAt(int y) const
{
    const int count = m_load.count;
    std::array<int, kMaxLoads + 1> hang{}; // relative to load 1's
    for (int n = 1; n < count; ++n)
        hang[n + 1] = hang[n] + pieceRise(n);
    const int lowest = *std::max_element(hang.begin() + 1, hang.begin() + count + 1);
    FigurePlaces places{};
    for (int n = 1; n <= count; ++n)
        places[n] = placeFor(n, {lineOfActionX(n), hang[n] + y - lowest});
    return places;
}

FigurePlaces Construction::demonstratedPlaces() const
{
    return placesWithLowestAt(geometry::arrowTop - geometry::deckClearance);
}

Construction::FinishedArch Construction::finishedArch(const FigurePlaces &places) const
{
    const int count = m_load.count;
    FinishedArch arch;
    std::array<double, kMaxLoads + 1> heights{};
    for (int n = 1; n <= count; ++n) {
        arch.points[n] = suspensionPoint(n, places[n]);
        heights[n] = arch.points[n].y();
    }
    // Outside the supports the arch would go on along the outer rays: left of
    // load 1 the ray from load 1's tip to the pole, right of load count the one
    // from load count's upper end; each falls (pole's y − its joint's y) / pole
    // distance per pixel to the right. The cable's outer pieces rise outwards at
    // these slopes mirrored: its backstays run from the towers' tops down at the
    // arch's slopes.
    auto rayEnd = [&](QPoint support, double joint, int outwards) {
        const double dx = outwards * m_settings.poleDistance;
        const double dy = outwards * (m_exact.pole.y() - joint);
        const double length = std::hypot(dx, dy);
        return support + QPoint(roundedPixel(geometry::supportRayLength * dx / length), roundedPixel(geometry::supportRayLength * dy / length));
    };
    arch.leftRayEnd = rayEnd(arch.points[1], m_exact.joints[1], -1);
    arch.rightRayEnd = rayEnd(arch.points[count], m_exact.joints[count + 1], 1);

    const std::optional<ArchRise> rise = archRise(heights, count);
    if (!rise)
        return arch;
    const int k = rise->load;
    arch.riseLoad = k;
    arch.riseArch = arch.points[k];
    arch.riseChord = QPoint(arch.points[k].x(), roundedPixel(rise->chord));
    // Above the arch's highest mark at the hanger: its point, the closing line,
    // and the ticks over the two pieces that meet there.
    int top = std::min(arch.riseArch.y(), arch.riseChord.y());
    for (const int piece : {k - 1, k})
        top = std::min(top, pieceMiddle(arch.points[piece], arch.points[piece + 1]).y() - geometry::tickAbove);
    arch.riseLabel = QRect(arch.riseArch.x() - geometry::riseLabelWidth / 2,
                           top - geometry::riseLabelGap - geometry::riseLabelHeight, geometry::riseLabelWidth,
                           geometry::riseLabelHeight);
    return arch;
}

QRect Construction::archBounds(const FigurePlaces &places) const
{
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    auto take = [&](QPoint p) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    };
    for (int n = 1; n <= m_load.count; ++n) {
        const QPoint hang = suspensionPoint(n, places[n]);
        take(hang + QPoint(-geometry::hitTolerance, 0));
        take(hang + QPoint(geometry::hitTolerance, m_lengths[n]));
        if (n == m_load.count)
            break;
        // The tick where scene/archfit.cpp draws it.
        const QPoint middle = pieceMiddle(hang, suspensionPoint(n + 1, places[n + 1]));
        take(middle + QPoint(-geometry::tickLeft, -geometry::tickAbove));
        take(middle + QPoint(geometry::tickRight, -geometry::tickBelow));
    }
    const FinishedArch arch = finishedArch(places);
    for (const QPoint support : {arch.points[1], arch.points[m_load.count]}) {
        if (cable()) {
            take(support + QPoint(-geometry::supportSide, -geometry::towerAbove));
            take(QPoint(support.x() + geometry::supportSide, std::max(support.y(), geometry::arrowTop)));
            continue;
        }
        take(support + QPoint(-geometry::supportSide, 0));
        take(support + QPoint(geometry::supportSide, geometry::supportBelow));
    }
    take(arch.leftRayEnd);
    take(arch.rightRayEnd);
    if (arch.riseLoad) {
        take(arch.riseLabel.topLeft());
        take(arch.riseLabel.bottomRight());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool Construction::fits() const
{
    // The rays leave the pole for the load line, which lies inside the area at
    // every setting; the widest pen reaches a pixel beyond the pole.
    const QRect area(0, 0, geometry::areaWidth, geometry::areaHeight);
    const QPoint pole = homePolygon().pole;
    return area.contains(QRect(pole - QPoint(1, 1), pole + QPoint(1, 1))) && area.contains(archBounds(demonstratedPlaces()));
}

namespace {

// The pole distances that fit with `settings`' loads and pole height: the
// smallest and the largest, every one between them fitting (a larger distance
// flattens the arch; only the pole itself leaving the area ends the run above,
// and limits::maxPoleDistance is the last pole inside it); 0 and 0 if none does.
std::pair<int, int> fittingPoleDistances(LoadsAndPole settings)
{
    int largest = 0;
    int smallest = 0;
    for (int distance = limits::maxPoleDistance; distance >= limits::minPoleDistance; --distance) {
        settings.poleDistance = distance;
        const bool fits = Construction(settings).fits();
        if (fits && largest == 0)
            largest = distance;
        else if (!fits && largest != 0)
            break;
        if (fits)
            smallest = distance;
    }
    return {smallest, largest};
}

} // namespace

Fit Construction::fit() const
{
    Fit result;
    result.fits = fits();
    if (result.fits)
        return result;
    std::tie(result.smallestPoleDistance, result.largestPoleDistance) = fittingPoleDistances(m_settings);
    LoadsAndPole settings = m_settings;
    bool found = false;
    for (int height = -limits::maxPoleHeight; height <= limits::maxPoleHeight; ++height) {
        settings.poleHeight = height;
        if (!Construction(settings).fits())
            continue;
        if (!found)
            result.highestPole = height;
        found = true;
        result.lowestPole = height;
    }
    return result;
}

LoadsAndPole fittingSettings(const LoadsAndPole &asked)
{
    const Construction given(asked); // within the limits
    const LoadsAndPole &wanted = given.settings();
    if (given.fits())
        return wanted;
    LoadsAndPole settings = wanted;
    settings.poleHeight = 0;
    if (Construction(settings).fits())
        return settings;
    settings.weights = equalWeights();
    if (Construction(settings).fits())
        return settings;
    const auto [smallest, largest] = fittingPoleDistances(settings);
    settings.poleDistance = std::clamp(settings.poleDistance, double(smallest), double(largest));
    return settings;
}

// Isotonic regression by pooling adjacent violators: with the buttons sorted by
// wanted top, button k may stand no higher than k × height below the first, so
// the tops less k × height must not decrease; each block of buttons pushed together
// stands at the mean of its wanted places, then the blocks are clamped into the
// area, which keeps them in order.
std::array<int, kMaxLoads + 1> buttonTops(const std::array<int, kMaxLoads + 1> &wanted, int count, int height)
{
    count = std::clamp(count, 0, kMaxLoads);
    std::array<int, kMaxLoads> order{};
    std::iota(order.begin(), order.begin() + count, 1);
    std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) { return wanted[a] < wanted[b]; });

    struct Block {
        long long sum; // of the members' wanted tops less k × height
        int size;
    };
    std::array<Block, kMaxLoads> blocks{};
    int blockCount = 0;
    for (int k = 0; k < count; ++k) {
        blocks[blockCount++] = {wanted[order[k]] - static_cast<long long>(k) * height, 1};
        // Merge while a block's mean lies above (is less than) the one before it.
        while (blockCount > 1
               && blocks[blockCount - 1].sum * blocks[blockCount - 2].size < blocks[blockCount - 2].sum * blocks[blockCount - 1].size) {
            blocks[blockCount - 2].sum += blocks[blockCount - 1].sum;
            blocks[blockCount - 2].size += blocks[blockCount - 1].size;
            --blockCount;
        }
    }
    const int highest = 0;
    const int lowest = std::max(0, geometry::areaHeight - height - (count - 1) * height);
    std::array<int, kMaxLoads + 1> tops{};
    int k = 0;
    for (int b = 0; b < blockCount; ++b) {
        const int level = std::clamp(static_cast<int>(roundedQuotient(blocks[b].sum, blocks[b].size)), highest, lowest);
        for (int member = 0; member < blocks[b].size; ++member, ++k)
            tops[order[k]] = level + k * height;
    }
    return tops;
}

} // namespace statics
