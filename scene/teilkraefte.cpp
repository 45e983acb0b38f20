// "Teilkräfte": every load is drawn on its own force image as a blue arrow on the
// load line, with the two rays that join its ends to the pole: its components.

#include "scene/scene.h"

#include "platform/picture.h"

#include <QStatusBar>

namespace scene {

using platform::colors::black;
using platform::colors::blue;

void Scene::teilkraefteClick()
{
    messanzeige(false);
    knoepfe(false);
    const int loads = anzahl;
    for (int i = 1; i <= loads; ++i)
        k[i]->hide();

    for (int i = loads; i >= 1; --i) {
        const Kraftfigur &f = figur[i];
        platform::Canvas &canvas = vk[i]->canvas();
        canvas.pen().color = blue;
        canvas.pen().width = 3;
        canvas.moveTo(f.x0, f.y0);
        canvas.lineTo(f.x1, f.y1);
        canvas.lineTo(f.x1 - 5, f.y1 - 4);
        canvas.lineTo(f.x1 + 4, f.y1 - 4);
        canvas.lineTo(f.x1, f.y1);

        // The two outer rays of the whole polygon are drawn 2 pixels wide.
        canvas.pen().color = black;
        canvas.pen().width = i == loads ? 2 : 1;
        canvas.lineTo(f.x2, f.y2);
        canvas.pen().width = i == 1 ? 2 : 1;
        canvas.lineTo(f.x0, f.y0);

        canvas.pen().width = 1;
        canvas.textOut(f.x0 - 20, f.y0 + kraftlaenge / 2 - 8, QStringLiteral("F%1").arg(loads + 1 - i));
    }
    setStatus(texts::nextParallelograms);
}

} // namespace scene
