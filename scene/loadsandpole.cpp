// Unequal loads and a free pole: the preset weights, and the scene's command that
// applies a new set of weights and pole place like a change of the settings.

#include "scene/loadsandpole.h"

#include "scene/scene.h"

#include <QStatusBar>

#include <algorithm>

namespace scene {

namespace {

// The train drawing stands at client x = kTrainLeft, one drawing unit to a client
// pixel; its locomotive and tender span these x ranges in drawing units.
constexpr double kTrainLeft = 16;
constexpr double kLocomotive[2] = {1.0, 105.5};
constexpr double kTender[2] = {107.5, 163.5};
constexpr int kLocomotiveWeight = 16;
constexpr int kTenderWeight = 12;

bool passesThrough(int x, const double (&range)[2])
{
    return kTrainLeft + range[0] <= x && x <= kTrainLeft + range[1];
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
    LoadsAndPole settings;
    settings.count = count;
    const Construction construction(settings);
    for (int n = 1; n <= construction.count(); ++n) {
        const int x = construction.lineOfActionX(n);
        if (passesThrough(x, kLocomotive))
            weights[n] = kLocomotiveWeight;
        else if (passesThrough(x, kTender))
            weights[n] = kTenderWeight;
    }
    return weights;
}

LoadsAndPole Scene::loadsAndPole() const
{
    return m_construction.settings();
}

void Scene::setLoadsAndPole(const LoadsAndPole &setup)
{
    applySettings(setup);
    // The construction starts again from the empty drawing area, which the start-up
    // routine leaves without a status: no step's text fits it any more.
    m_status = {};
    m_stepStatus = {};
    m_c.statusBar->clearMessage();
}

} // namespace scene
