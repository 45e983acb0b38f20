// "Kräfte verschieben": one button per load brings that load's force image to the
// front, and the learner drags the figure by its load arrow onto the bridge.

#include "scene/scene.h"

#include "drawing/picture.h"

#include <QStatusBar>

#include <cstdlib>

namespace scene {

void Scene::startMovingForces()
{
    sceneChanged();
    showSpacingControls(false);
    showForceButtons(true);
    valuesMayHaveChanged();
}

void Scene::bringForceToFront(int j)
{
    if (j < 1 || j > kMaxLoads)
        return;
    m_c.forceImages[j]->bringToFront();
    m_frontFigure = j;
    // The finished arch and the labels stay above every figure.
    if (m_c.finishedArch && m_c.finishedArch->isVisible())
        m_c.finishedArch->bringToFront();
    if (m_c.valueLabels && m_c.valueLabels->isVisible())
        m_c.valueLabels->bringToFront();
    setStatus(texts::Status(m_construction.loadOfImage(j)));
}

bool Scene::hitsLoad(int i, QPoint point) const
{
    const ForceFigure &f = m_construction.figure(i);
    return f.loadTop.y() <= point.y() && point.y() <= f.loadTip.y()
        && std::abs(point.x() - f.loadTop.x()) <= geometry::hitTolerance;
}

void Scene::dragFigure(int i, QPoint point)
{
    if (!m_draggingFigure)
        return;
    drawing::Picture &image = *m_c.forceImages[i];
    image.setGeometry(image.geometry().translated(point - m_dragStart));
}

// Only the left button drags: it alone captures the mouse, so a drag begun with
// another button could lose its release and move whatever lies under the pointer.
void Scene::figurePressed(int i, const drawing::PictureMouseEvent &event)
{
    if (event.button != Qt::LeftButton || !hitsLoad(i, event.pos))
        return;
    sceneChanged();
    m_draggingFigure = true;
    m_dragStart = event.pos;
    if (m_forceButtonsShown)
        m_frontFigure = i;
}

void Scene::figureMoved(int i, const drawing::PictureMouseEvent &event)
{
    dragFigure(i, event.pos);
}

void Scene::figureReleased(int i, const drawing::PictureMouseEvent &)
{
    const bool dropped = m_draggingFigure;
    m_draggingFigure = false;
    if (dropped)
        dropFigure(i);
}

bool Scene::nudgeFrontFigure(QPoint offset)
{
    const int i = m_frontFigure;
    if (!m_forceButtonsShown || i < 1 || i > m_construction.count() || m_draggingFigure || m_draggingLines)
        return false;
    sceneChanged();
    drawing::Picture &image = *m_c.forceImages[i];
    image.setGeometry(image.geometry().translated(offset));
    dropFigure(i, offset);
    return true;
}

} // namespace scene
