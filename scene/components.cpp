// "Teilkräfte": every load is drawn on its own force image as a blue arrow on the
// load line, with the two rays that join its ends to the pole: its components.

#include "scene/scene.h"

#include "drawing/picture.h"

#include <QStatusBar>

namespace scene {

using drawing::colors::black;
using drawing::colors::blue;

void Scene::drawComponents()
{
    sceneChanged();
    showSpacingControls(false);
    showForceButtons(false);
    const int loads = m_construction.count();
    for (int i = 1; i <= loads; ++i)
        m_c.loadArrows[i]->hide();

    for (int i = loads; i >= 1; --i) {
        const ForceFigure &f = m_construction.figure(i);
        drawing::Canvas &canvas = m_c.forceImages[i]->canvas();
        canvas.pen().color = blue;
        canvas.pen().width = 3;
        canvas.moveTo(f.loadTop.x(), f.loadTop.y());
        canvas.lineTo(f.loadTip.x(), f.loadTip.y());
        canvas.lineTo(f.loadTip.x() - 5, f.loadTip.y() - 4);
        canvas.lineTo(f.loadTip.x() + 4, f.loadTip.y() - 4);
        canvas.lineTo(f.loadTip.x(), f.loadTip.y());

        // The two outer rays of the whole polygon are drawn 2 pixels wide.
        canvas.pen().color = black;
        canvas.pen().width = i == loads ? 2 : 1;
        canvas.lineTo(f.pole.x(), f.pole.y());
        canvas.pen().width = i == 1 ? 2 : 1;
        canvas.lineTo(f.loadTop.x(), f.loadTop.y());

        canvas.pen().width = 1;
        // The name beside the load, on the side away from the pole.
        const int nameX = m_construction.cable() ? f.loadTop.x() + 6 : f.loadTop.x() - 20;
        canvas.textOut(nameX, f.loadTop.y() + (f.loadTip.y() - f.loadTop.y()) / 2 - 8, QStringLiteral("F%1").arg(m_construction.loadOfImage(i)));
    }
    m_progress = Progress::Components;
    setStatus(texts::nextParallelograms);
    valuesMayHaveChanged();
}

} // namespace scene
