// The starting picture: the bridge photograph with the train, a blue load arrow
// hanging below each load position and a thin silver line of action above it; the
// force images wait, empty, at their home place.

#include "scene/scene.h"

#include "drawing/picture.h"

#include <QStatusBar>

#include <algorithm>

namespace scene {

using drawing::colors::blue;
using drawing::colors::silver;

void Scene::drawInitialScene()
{
    sceneChanged();
    m_progress = Progress::None;
    for (int n = 1; n <= kMaxLoads; ++n)
        m_c.loadArrows[n]->hide();
    m_c.measuringLines->hide();
    showSpacingControls(false);

    const int loads = loadCount();
    for (int n = 1; n <= loads; ++n) {
        drawing::Picture &arrow = *m_c.loadArrows[n];
        const int length = m_construction.loadLength(n);
        arrow.setHeight(length + 1);
        drawing::Canvas &canvas = arrow.canvas();
        canvas.fillWhite();
        arrow.show();
        canvas.pen().width = 3;
        canvas.pen().color = blue;
        arrow.setTop(geometry::arrowTop);
        arrow.setLeft(m_construction.lineOfActionX(n) - geometry::arrowShaft);
        // A short arrow keeps its label's top on the picture.
        canvas.textOut(0, std::max(0, length / 2 - 8), QStringLiteral("F%1").arg(n));
        canvas.moveTo(geometry::arrowShaft, 0);
        canvas.lineTo(geometry::arrowShaft, length - 1);
        canvas.lineTo(geometry::arrowShaft - 5, length - 5);
        canvas.lineTo(geometry::arrowShaft + 4, length - 5);
        canvas.lineTo(geometry::arrowShaft, length - 1);

        drawing::Picture &image = *m_c.forceImages[n];
        image.setGeometry(m_construction.imageHome(n));
        image.canvas().fillWhite();
        image.setTransparent(true);
        image.show();
        image.sendToBack();
    }
    // Force images beyond the load count take no part: hidden, they neither show
    // an old figure nor catch a press meant for a figure below them.
    for (int n = loads + 1; n <= kMaxLoads; ++n) {
        drawing::Picture &image = *m_c.forceImages[n];
        image.hide();
        if (image.hasSurface())
            image.canvas().fillWhite();
    }

    drawing::Picture &lines = *m_c.linesOfAction;
    lines.setGeometry(QRect(lines.left(), geometry::linesTop, lines.width(), geometry::linesHeight));
    drawing::Canvas &canvas = lines.canvas();
    canvas.fillWhite();
    lines.bringToFront();
    canvas.pen().color = silver;
    canvas.pen().width = 1;
    for (int l = 1; l <= loads; ++l) {
        const int x = m_construction.lineOfActionX(l) - lines.left();
        canvas.moveTo(x, 0);
        canvas.lineTo(x, geometry::actionLineBottom);
    }

    m_c.measuringLines->show();
    m_c.train->show();
    m_c.bridgePhoto->show();
    lines.show();
    for (int n = 1; n <= loads; ++n)
        m_c.loadArrows[n]->show();
}

void Scene::showInitialScene()
{
    showSpacingControls(false);
    showForceButtons(false);
    drawInitialScene();
    setStatus(texts::nextTotalForce);
    valuesMayHaveChanged();
}

} // namespace scene
