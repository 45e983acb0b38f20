// "Kräfteparallelogramme": for every load a copy of its lower ray slides across to
// the far side of the load, completing the load's parallelogram of forces.

#include "scene/scene.h"

#include "platform/perfcounter.h"
#include "platform/picture.h"
#include "scene/warte.h"

#include <QStatusBar>

#include <cstdlib>

namespace scene {

using platform::PenMode;
using platform::PenStyle;
using platform::colors::black;
using platform::colors::silver;

namespace {
constexpr int kPauseAfterLoadMs = 400;
} // namespace

void Scene::krparalClick()
{
    knoepfe(false);
    platform::Picture &copy = *m_c.vv;
    copy.setWidth(zpa + 5);
    copy.setHeight(geometry::copyHeight);
    platform::Canvas &moving = copy.canvas();

    const int loads = anzahl;
    for (int i = 1; i <= loads; ++i) {
        // Read afresh for every load: a nested command may have changed the settings.
        const Kraftfigur f = figur[i];
        const int shift = zpa;
        const int width = i == anzahl ? 2 : 1;

        moving.fillWhite();
        copy.show();
        copy.setLeft(shift + geometry::homeLeft);
        copy.setTop(geometry::homeTop);

        moving.pen() = {black, width, PenStyle::Solid, PenMode::Copy};
        moving.moveTo(f.x1 - shift, f.y1);
        moving.lineTo(f.x2 - shift, f.y2);

        for (int step = 0; step < shift; ++step) {
            copy.setLeft(copy.left() - 1);
            copy.repaintNow();
            warte(schrittpause);
        }
        const int d = f.y2 - f.y0;
        for (int step = 0; step < std::abs(d); ++step) {
            copy.setTop(copy.top() + (d > 0 ? -1 : 1));
            copy.repaintNow();
            warte(schrittpause);
        }

        moving.pen().mode = PenMode::NotCopy;
        moving.moveTo(f.x1 - shift, f.y1);
        moving.lineTo(f.x2 - shift, f.y2);
        moving.pen().mode = PenMode::Copy;
        copy.hide();

        platform::Picture &image = *vk[i];
        platform::Canvas &canvas = image.canvas();
        canvas.pen() = {black, width, PenStyle::Solid, PenMode::Copy};
        canvas.moveTo(f.x0, f.y0);
        canvas.lineTo(f.x3, f.y3);

        // Remove this load's lower ray: the next load's image carries it as its upper
        // ray. The bottom outer ray has no other image and turns silver instead.
        if (i != anzahl)
            canvas.pen().mode = PenMode::NotCopy;
        else
            canvas.pen().color = silver;
        canvas.moveTo(f.x1, f.y1);
        canvas.lineTo(f.x2, f.y2);

        canvas.pen() = {black, 1, PenStyle::Dotted, PenMode::Copy};
        canvas.moveTo(f.x2, f.y2);
        canvas.lineTo(f.x1, f.y1);
        canvas.lineTo(f.x2, f.y2);
        canvas.moveTo(f.x1, f.y1);
        canvas.lineTo(f.x3, f.y3);

        canvas.pen().style = PenStyle::Solid;
        image.repaintNow();
        platform::sleepMilliseconds(kPauseAfterLoadMs);
    }
    setStatus(texts::nextMoveForces);
}

} // namespace scene
