// "Kräfte verschieben": one button per load brings that load's force image to the
// front, and the learner drags the figure by its load arrow onto the bridge.

#include "scene/scene.h"

#include "platform/picture.h"

#include <QStatusBar>

namespace scene {

void Scene::kr_verschClick()
{
    messanzeige(false);
    knoepfe(true);
}

void Scene::ButtonClick(int j)
{
    if (j < 1 || j > kMaxLoads)
        return;
    vk[j]->bringToFront();
    setStatus(texts::forceMovable(anzahl + 1 - j));
}

bool Scene::treffer(int i, int X, int Y) const
{
    const Kraftfigur &f = figur[i];
    return f.y0 <= Y && Y <= f.y1 && f.x0 - 6 <= X && X <= f.x0 + 6;
}

void Scene::ziehe(int i, int X, int Y)
{
    if (!ziehen)
        return;
    vk[i]->setGeometry(vk[i]->geometry().translated(X - startx, Y - starty));
}

// Only the left button drags: it alone captures the mouse, so a drag begun with
// another button could lose its release and move whatever lies under the pointer.
void Scene::vkMouseDown(int i, const platform::PictureMouseEvent &event)
{
    if (event.button != Qt::LeftButton || !treffer(i, event.pos.x(), event.pos.y()))
        return;
    ziehen = true;
    startx = event.pos.x();
    starty = event.pos.y();
}

void Scene::vkMouseMove(int i, const platform::PictureMouseEvent &event)
{
    ziehe(i, event.pos.x(), event.pos.y());
}

void Scene::vkMouseUp(int, const platform::PictureMouseEvent &)
{
    ziehen = false;
}

} // namespace scene
