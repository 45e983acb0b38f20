// Unequal loads and a free pole: the scene's command that applies a new set of
// weights and pole place like a change of the settings.

#include "scene/scene.h"

#include <QStatusBar>

namespace scene {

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
