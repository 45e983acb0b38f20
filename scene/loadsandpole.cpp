// Unequal loads and a free pole: each load's share of the load line, the figures
// and image rectangles that follow, and the scene's command that applies a new
// set of weights and pole place like a change of the settings.

#include "scene/loadsandpole.h"

#include "scene/scene.h"

#include <algorithm>
#include <numeric>

namespace scene {

namespace {

// The train drawing stands at client x = trainLeft, 473 units drawn 473 pixels
// wide; its locomotive and tender span these x ranges in drawing units.
constexpr double kTrainLeft = 16;
constexpr double kTrainScale = 473.0 / 473.0;
constexpr double kLocomotive[2] = {1.0, 105.5};
constexpr double kTender[2] = {107.5, 163.5};
constexpr int kLocomotiveWeight = 16;
constexpr int kTenderWeight = 12;

bool passesThrough(int x, const double (&range)[2])
{
    return kTrainLeft + range[0] * kTrainScale <= x && x <= kTrainLeft + range[1] * kTrainScale;
}

} // namespace

LoadWeights equalWeights()
{
    LoadWeights weights{};
    weights.fill(limits::equalWeight);
    return weights;
}

LoadWeights heavyLocomotiveWeights(int count)
{
    LoadWeights weights = equalWeights();
    const int spacing = loadSetting(count).spacing;
    for (int n = 1; n <= count && n <= kMaxLoads; ++n) {
        const int x = lineOfActionX(n, spacing);
        if (passesThrough(x, kLocomotive))
            weights[n] = kLocomotiveWeight;
        else if (passesThrough(x, kTender))
            weights[n] = kTenderWeight;
    }
    return weights;
}

LoadLengths loadLengths(int count, const LoadWeights &weights)
{
    const LoadSetting &setting = loadSetting(count);
    count = setting.count;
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

int lineOfActionX(int n, int spacing)
{
    return geometry::arrowLeft + geometry::arrowShaft + (n - 1) * spacing;
}

int stackSlotTop(const LoadLengths &lengths, int n)
{
    return geometry::stackBase - std::accumulate(lengths.begin() + 1, lengths.begin() + 1 + n, 0);
}

ForceFigure homeFigure(const LoadsAndPole &setup, const LoadLengths &lengths, int i)
{
    const int count = setup.count;
    const int n = count + 1 - i; // the load in row i
    // Rows above row i hold the loads n + 1 ... count.
    const int rowTop = geometry::loadLineTop
        + std::accumulate(lengths.begin() + n + 1, lengths.begin() + count + 1, 0);
    const int loadLineX = setup.poleDistance + geometry::figureLeft;
    ForceFigure f;
    f.loadTop = {loadLineX, rowTop};
    f.loadTip = {loadLineX, rowTop + lengths[n]};
    f.pole = {loadLineX + setup.poleDistance, geometry::poleY + setup.poleHeight};
    f.fourthCorner = f.loadTop + f.loadTip - f.pole;
    return f;
}

std::array<double, kMaxLoads + 1> suspensionHeights(const LoadsAndPole &setup, const LoadLengths &lengths)
{
    std::array<double, kMaxLoads + 1> heights{};
    const int count = loadSetting(setup.count).count;
    const int spacing = loadSetting(count).spacing;
    for (int n = 1; n < count; ++n) {
        const ForceFigure f = homeFigure(setup, lengths, count + 1 - n);
        heights[n + 1] = heights[n] + double(spacing) * (f.pole.y() - f.loadTop.y()) / setup.poleDistance;
    }
    return heights;
}

QRect forceImageHome(const ForceFigure &home, int i, int count)
{
    // A 3-pixel pen paints one pixel beyond its path on every side.
    constexpr int margin = 1;
    const int usualHeight = i <= count / 3 ? geometry::shortForceImage : geometry::tallForceImage;
    const auto [lowest, highest] = std::minmax({home.loadTop.y(), home.loadTip.y(), home.pole.y(), home.fourthCorner.y()});
    const int top = std::min(0, lowest - margin);
    const int bottom = std::max(usualHeight, highest + margin + 1);
    const int right = std::max(geometry::forceImageWidth, std::max(home.pole.x(), home.loadTop.x()) + margin + 1);
    return QRect(geometry::homeLeft, geometry::homeTop + top, right, bottom - top);
}

LoadsAndPole Scene::loadsAndPole() const
{
    return {m_load.count, m_weights, m_poleDistance, m_poleHeight};
}

void Scene::setLoadsAndPole(const LoadsAndPole &setup)
{
    m_load = loadSetting(setup.count);
    m_weights = setup.weights;
    for (int n = 1; n <= kMaxLoads; ++n)
        m_weights[n] = std::clamp(m_weights[n], limits::minWeight, limits::maxWeight);
    m_poleDistance = std::clamp(setup.poleDistance, limits::minPoleDistance, limits::maxPoleDistance);
    m_poleHeight = std::clamp(setup.poleHeight, -limits::maxPoleHeight, limits::maxPoleHeight);
    if (m_c.settingsChanged)
        m_c.settingsChanged();
    rebuild();
}

} // namespace scene
