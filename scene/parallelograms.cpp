// "Kräfteparallelogramme": for every load a copy of its lower ray slides across to
// the far side of the load, completing the load's parallelogram of forces.

#include "scene/scene.h"

#include "animation/clock.h"
#include "drawing/picture.h"
#include "scene/stepwait.h"

#include <QStatusBar>

#include <algorithm>
#include <cstdlib>

namespace scene {

using drawing::PenMode;
using drawing::PenStyle;
using drawing::colors::black;
using drawing::colors::silver;

namespace {
constexpr int kPauseAfterLoadMs = 400;
} // namespace

void Scene::animateParallelograms()
{
    m_scheduler.start(parallelograms());
}

animation::Routine Scene::parallelograms()
{
    const AnimationScope animation(*this);
    sceneChanged();
    showForceButtons(false);
    drawing::Picture &copy = *m_c.rayCopy;
    copy.setWidth(rayCopyWidth());
    copy.setHeight(geometry::copyHeight);
    drawing::Canvas &moving = copy.canvas();

    const int loads = m_construction.count();
    for (int i = 1; i <= loads; ++i) {
        // Read afresh for every load: a nested command may have changed the settings.
        const ForceFigure f = m_construction.figure(i);
        // The copy slides from the lower ray to the load's far side: to the left
        // for the arch, to the right for the cable (its pole lies left of the load
        // line). `shift` is the copy's x in the image's pixels at the start.
        const int shift = m_construction.cable() ? 0 : m_construction.poleDistance();
        const int slide = m_construction.poleSide();
        const int width = i == m_construction.count() ? 2 : 1;

        // The copy lies over force image i at home and shares its pixels' rows.
        copy.setHeight(std::max(geometry::copyHeight, std::max(f.loadTip.y(), f.pole.y()) + 2));
        moving.fillWhite();
        copy.show();
        copy.setLeft(shift + geometry::homeLeft);
        copy.setTop(m_construction.imageHome(i).top());

        moving.pen() = {black, width, PenStyle::Solid, PenMode::Copy};
        moving.moveTo(f.loadTip.x() - shift, f.loadTip.y());
        moving.lineTo(f.pole.x() - shift, f.pole.y());

        for (int step = 0; step < m_construction.poleDistance(); ++step) {
            copy.setLeft(copy.left() - slide);
            co_await waitStep(stepPauseUs());
        }
        const int d = f.pole.y() - f.loadTop.y();
        for (int step = 0; step < std::abs(d); ++step) {
            copy.setTop(copy.top() + (d > 0 ? -1 : 1));
            co_await waitStep(stepPauseUs());
        }

        moving.pen().mode = PenMode::NotCopy;
        moving.moveTo(f.loadTip.x() - shift, f.loadTip.y());
        moving.lineTo(f.pole.x() - shift, f.pole.y());
        moving.pen().mode = PenMode::Copy;
        copy.hide();

        drawing::Picture &image = *m_c.forceImages[i];
        drawing::Canvas &canvas = image.canvas();
        canvas.pen() = {black, width, PenStyle::Solid, PenMode::Copy};
        canvas.moveTo(f.loadTop.x(), f.loadTop.y());
        canvas.lineTo(f.fourthCorner.x(), f.fourthCorner.y());

        // Remove this load's lower ray: the next load's image carries it as its upper
        // ray. The bottom outer ray has no other image and turns silver instead.
        if (i != m_construction.count())
            canvas.pen().mode = PenMode::NotCopy;
        else
            canvas.pen().color = silver;
        canvas.moveTo(f.loadTip.x(), f.loadTip.y());
        canvas.lineTo(f.pole.x(), f.pole.y());

        canvas.pen() = {black, 1, PenStyle::Dotted, PenMode::Copy};
        canvas.moveTo(f.pole.x(), f.pole.y());
        canvas.lineTo(f.loadTip.x(), f.loadTip.y());
        canvas.lineTo(f.pole.x(), f.pole.y());
        canvas.moveTo(f.loadTip.x(), f.loadTip.y());
        canvas.lineTo(f.fourthCorner.x(), f.fourthCorner.y());

        canvas.pen().style = PenStyle::Solid;
        image.repaintNow();
        // The finished figure stands still and nothing else happens meanwhile: the
        // pause delivers no events.
        animation::Clock::sleep(kPauseAfterLoadMs);
    }
    // Complete figures only where the components stood ready.
    if (m_progress == Progress::Components)
        m_progress = Progress::Parallelograms;
    setStatus(texts::nextMoveForces);
    valuesMayHaveChanged();
}

} // namespace scene
