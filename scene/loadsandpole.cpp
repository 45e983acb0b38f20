// Unequal loads and a free pole: the scene's command that applies a new set of
// weights and pole place like a change of the settings.

#include "scene/scene.h"

namespace scene {

LoadsAndPole Scene::loadsAndPole() const
{
    return m_construction.settings();
}

void Scene::setLoadsAndPole(const LoadsAndPole &setup)
{
    applySettings(setup);
}

} // namespace scene
