// "Gesamtkraft": the load arrows leave the bridge one by one, from the right, slide
// past the photograph and stack up into one vertical load line, the total force.

#include "scene/scene.h"

#include "drawing/picture.h"
#include "scene/stepwait.h"

#include <QStatusBar>

namespace scene {

animation::Routine Scene::slideRightFast(drawing::Picture &arrow, int edge)
{
    while (arrow.left() <= edge) {
        arrow.setLeft(arrow.left() + speedStep());
        co_await waitStep(1);
    }
}

animation::Routine Scene::slideRightSlowly(drawing::Picture &arrow, int targetLeft)
{
    while (arrow.left() < targetLeft) {
        arrow.setLeft(arrow.left() + 1);
        co_await waitStep(stepPauseUs());
    }
}

animation::Routine Scene::riseToSlot(drawing::Picture &arrow, int n)
{
    while (arrow.top() > m_construction.stackSlotTop(n)) {
        arrow.setTop(arrow.top() - 1);
        co_await waitStep(stepPauseUs());
    }
}

animation::Routine Scene::sinkToSlot(drawing::Picture &arrow, int n)
{
    while (arrow.top() < m_construction.stackSlotTop(n)) {
        arrow.setTop(arrow.top() + 1);
        co_await waitStep(stepPauseUs());
    }
}

void Scene::animateTotalForce()
{
    m_scheduler.start(totalForce());
}

animation::Routine Scene::totalForce()
{
    const AnimationScope animation(*this);
    sceneChanged();
    showSpacingControls(false);
    showForceButtons(false);
    // Arrows end with their shaft on the load line of the force images at home.
    const int targetLeft = m_construction.homePolygon().loadLineX - geometry::arrowShaft;
    const int edge = m_c.bridgePhoto->left() + m_c.bridgePhoto->width();
    const int loads = m_construction.count();

    // An arrow whose slot lies above the deck slides across and rises; one whose
    // slot lies lower sinks first and then slides in. Slots are read afresh for
    // every arrow: a nested command may have changed the loads.
    for (int n = loads; n >= 1; --n) {
        drawing::Picture &arrow = *m_c.loadArrows[n];
        co_await slideRightFast(arrow, edge);
        if (m_construction.stackSlotTop(n) < arrow.top()) {
            co_await slideRightSlowly(arrow, targetLeft);
            co_await riseToSlot(arrow, n);
        } else {
            co_await sinkToSlot(arrow, n);
            co_await slideRightSlowly(arrow, targetLeft);
        }
    }
    if (m_progress == Progress::None)
        m_progress = Progress::TotalForce;
    setStatus(texts::nextComponents);
    valuesMayHaveChanged();
}

} // namespace scene
