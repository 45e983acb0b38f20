// "Gesamtkraft": the load arrows leave the bridge one by one, from the right, slide
// past the photograph and stack up into one vertical load line, the total force.

#include "scene/scene.h"

#include "platform/picture.h"
#include "scene/warte.h"

#include <QStatusBar>

namespace scene {

void Scene::schnellrechts(platform::Picture &c, int rand)
{
    while (c.left() <= rand) {
        c.setLeft(c.left() + vg);
        warte(1);
    }
}

void Scene::langsamrechts(platform::Picture &c, int zielX)
{
    while (c.left() < zielX) {
        c.setLeft(c.left() + 1);
        warte(schrittpause);
    }
}

void Scene::hoch(platform::Picture &c, int n)
{
    while (c.top() > geometry::stackBase - n * kraftlaenge) {
        c.setTop(c.top() - 1);
        warte(schrittpause);
    }
}

void Scene::runter(platform::Picture &c, int n)
{
    while (c.top() < geometry::stackBase - n * kraftlaenge) {
        c.setTop(c.top() + 1);
        warte(schrittpause);
    }
}

void Scene::vektorenzusammenClick()
{
    schrittpause = 5000 / vg;
    messanzeige(false);
    knoepfe(false);
    // Arrows end with their shaft on the load line of the force images at home.
    const int zielX = geometry::homeLeft + (zpa + 5) - geometry::arrowShaft;
    const int rand = m_c.hauptbild->left() + m_c.hauptbild->width();
    const int loads = anzahl;

    for (int n = loads; n >= 4; --n) {
        schnellrechts(*k[n], rand);
        langsamrechts(*k[n], zielX);
        hoch(*k[n], n);
    }
    if (geometry::stackBase - 3 * kraftlaenge < k[3]->top()) {
        schnellrechts(*k[3], rand);
        langsamrechts(*k[3], zielX);
        hoch(*k[3], 3);
    } else {
        schnellrechts(*k[3], rand);
        runter(*k[3], 3);
        langsamrechts(*k[3], zielX);
    }
    for (int n = 2; n >= 1; --n) {
        schnellrechts(*k[n], rand);
        runter(*k[n], n);
        langsamrechts(*k[n], zielX);
    }
    setStatus(texts::nextComponents);
}

} // namespace scene
