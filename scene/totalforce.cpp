// "Gesamtkraft": the load arrows leave the bridge one by one, from the right, slide
// past the photograph and stack up into one vertical load line, the total force.

#include "scene/scene.h"

#include "platform/picture.h"
#include "scene/stepwait.h"

#include <QStatusBar>

namespace scene {

void Scene::slideRightFast(platform::Picture &arrow, int edge)
{
    while (arrow.left() <= edge) {
        arrow.setLeft(arrow.left() + m_speedStep);
        waitStep(1);
    }
}

void Scene::slideRightSlowly(platform::Picture &arrow, int targetLeft)
{
    while (arrow.left() < targetLeft) {
        arrow.setLeft(arrow.left() + 1);
        waitStep(m_stepPauseUs);
    }
}

void Scene::riseToSlot(platform::Picture &arrow, int n)
{
    while (arrow.top() > geometry::stackBase - n * m_load.length) {
        arrow.setTop(arrow.top() - 1);
        waitStep(m_stepPauseUs);
    }
}

void Scene::sinkToSlot(platform::Picture &arrow, int n)
{
    while (arrow.top() < geometry::stackBase - n * m_load.length) {
        arrow.setTop(arrow.top() + 1);
        waitStep(m_stepPauseUs);
    }
}

void Scene::animateTotalForce()
{
    sceneChanged();
    showSpacingControls(false);
    showForceButtons(false);
    // Arrows end with their shaft on the load line of the force images at home.
    const int targetLeft = geometry::homeLeft + (m_poleDistance + geometry::figureLeft) - geometry::arrowShaft;
    const int edge = m_c.bridgePhoto->left() + m_c.bridgePhoto->width();
    const int loads = m_load.count;

    for (int n = loads; n >= 4; --n) {
        slideRightFast(*m_c.loadArrows[n], edge);
        slideRightSlowly(*m_c.loadArrows[n], targetLeft);
        riseToSlot(*m_c.loadArrows[n], n);
    }
    if (geometry::stackBase - 3 * m_load.length < m_c.loadArrows[3]->top()) {
        slideRightFast(*m_c.loadArrows[3], edge);
        slideRightSlowly(*m_c.loadArrows[3], targetLeft);
        riseToSlot(*m_c.loadArrows[3], 3);
    } else {
        slideRightFast(*m_c.loadArrows[3], edge);
        sinkToSlot(*m_c.loadArrows[3], 3);
        slideRightSlowly(*m_c.loadArrows[3], targetLeft);
    }
    for (int n = 2; n >= 1; --n) {
        slideRightFast(*m_c.loadArrows[n], edge);
        sinkToSlot(*m_c.loadArrows[n], n);
        slideRightSlowly(*m_c.loadArrows[n], targetLeft);
    }
    if (m_progress == Progress::None)
        m_progress = Progress::TotalForce;
    setStatus(texts::nextComponents);
}

} // namespace scene
