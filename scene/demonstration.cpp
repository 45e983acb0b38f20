// "Bogen vorführen": the program builds the arch itself. It runs the construction
// steps still missing, then drags the figures from home onto the bridge one after
// the other, from the outside in, until every arch piece fits. Fitting pieces are
// ticked and counted in the status bar as each figure arrives, with the feedback
// switched on or not: that is what the demonstration shows.

#include "scene/scene.h"

#include "drawing/picture.h"
#include "scene/stepwait.h"

#include <QStatusBar>

#include <algorithm>
#include <cstdlib>

namespace scene {

// One pixel per step along the longer axis, the straight line's nearest pixel along
// the other, waiting the step pause after each. Ends as soon as a command chosen in
// a wait has changed the scene: `changes` is the count the scene should still have.
animation::Routine Scene::moveFigureTo(int i, QPoint place, int changes)
{
    drawing::Picture &image = *m_c.forceImages[i];
    const QPoint start = image.geometry().topLeft();
    const QPoint distance = place - start;
    const int steps = std::max(std::abs(distance.x()), std::abs(distance.y()));
    auto along = [steps](int a, int step) { return static_cast<int>(roundedQuotient(static_cast<long long>(a) * step, steps)); };
    for (int step = 1; step <= steps; ++step) {
        image.setGeometry(QRect(start + QPoint(along(distance.x(), step), along(distance.y(), step)), image.geometry().size()));
        co_await waitStep(stepPauseUs());
        if (m_sceneChanges != changes)
            co_return;
    }
}

// Each step the demonstration runs changes the scene once; a command chosen inside
// changes it once more, and the demonstration then leaves the scene to it. Bounds and
// places are fixed before the figures move; a new load count can only arrive with a
// change of the scene, which ends the loop.
void Scene::demonstrateArch()
{
    m_scheduler.start(demonstration());
}

animation::Routine Scene::demonstration()
{
    const AnimationScope animation(*this);
    sceneChanged();
    int changes = m_sceneChanges;
    auto run = [&](void (Scene::*step)()) {
        (this->*step)();
        return m_sceneChanges == ++changes;
    };
    auto ranAlone = [&] { return m_sceneChanges == ++changes; };
    // After a new setting the drawing area is empty: the learner would begin with
    // "Ausgangszustand".
    if (!m_c.bridgePhoto->isVisible() && !run(&Scene::showInitialScene))
        co_return;
    if (m_progress == Progress::None) {
        co_await totalForce();
        if (!ranAlone())
            co_return;
    }
    if (m_progress == Progress::TotalForce && !run(&Scene::drawComponents))
        co_return;
    if (m_progress == Progress::Components) {
        co_await parallelograms();
        if (!ranAlone())
            co_return;
    }

    const int loads = m_construction.count();
    for (int i = 1; i <= loads; ++i)
        m_c.forceImages[i]->setGeometry(QRect(QPoint(geometry::homeLeft, geometry::homeTop), m_c.forceImages[i]->geometry().size()));
    if (!run(&Scene::startMovingForces))
        co_return;

    const FigurePlaces places = m_construction.demonstratedPlaces();
    // From the outside in: loads 1, N, 2, N - 1, ...
    for (int k = 0; k < loads; ++k) {
        const int load = k % 2 == 0 ? 1 + k / 2 : loads - k / 2;
        const int i = m_construction.imageOfLoad(load);
        bringForceToFront(i);
        co_await moveFigureTo(i, places[load], changes);
        if (m_sceneChanges != changes)
            co_return;
        showFitStatus(markFittingPieces());
        valuesMayHaveChanged();
    }
}

} // namespace scene
