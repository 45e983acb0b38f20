// The starting picture: the bridge photograph with the train, a blue load arrow
// hanging below each load position and a thin silver line of action above it; the
// force images wait, empty, at their home place.

#include "scene/scene.h"

#include "platform/picture.h"

#include <QStatusBar>

namespace scene {

using platform::colors::blue;
using platform::colors::silver;

// Rebuilds the picture for the current load count without touching the status bar;
// ausgangszustClick adds the status text afterwards.
void Scene::grundbild()
{
    // Covers every slot, not just the current count: arrows left from a larger count would
    // otherwise stay on the bridge.
    for (int n = 1; n <= kMaxLoads; ++n)
        k[n]->hide();
    // Must precede the drawing below: arrow heights and the spacing of arrows and lines come from
    // these two, and vektorenzusammenClick later stacks by the same kraftlaenge.
    lastabstand = loadSetting(anzahl).lastabstand;
    kraftlaenge = loadSetting(anzahl).kraftlaenge;
    m_c.Image1->hide();
    messanzeige(false);

    const int loads = anzahl;
    for (int n = 1; n <= loads; ++n) {
        platform::Picture &arrow = *k[n];
        // The tip lies on row kraftlaenge - 1, so the extra row leaves room below it for the
        // 3-pixel pen.
        arrow.setHeight(kraftlaenge + 1);
        platform::Canvas &canvas = arrow.canvas();
        canvas.fillWhite();
        arrow.show();
        canvas.pen().width = 3;
        canvas.pen().color = blue;
        arrow.setTop(geometry::arrowTop);
        arrow.setLeft(geometry::arrowLeft + (n - 1) * lastabstand);
        canvas.textOut(0, kraftlaenge / 2 - 8, QStringLiteral("F%1").arg(n));
        canvas.moveTo(20, 0);
        canvas.lineTo(20, kraftlaenge - 1);
        canvas.lineTo(15, kraftlaenge - 5);
        canvas.lineTo(24, kraftlaenge - 5);
        canvas.lineTo(20, kraftlaenge - 1);

        platform::Picture &image = *vk[n];
        // Integer division: with 7 loads, 7 / 3 gives 2, so images 1 and 2 are short and 3 to 7
        // tall.
        image.setGeometry(QRect(geometry::homeLeft, geometry::homeTop, geometry::forceImageWidth,
                                n <= loads / 3 ? geometry::shortForceImage : geometry::tallForceImage));
        image.canvas().fillWhite();
        image.setTransparent(true);
        image.sendToBack();
    }
    // Wipes figures left from a larger load count.
    for (int n = loads + 1; n <= kMaxLoads; ++n)
        if (vk[n]->hasSurface())
            vk[n]->canvas().fillWhite();

    platform::Picture &lines = *m_c.Image4;
    lines.setGeometry(QRect(lines.left(), geometry::linesTop, lines.width(), geometry::linesHeight));
    platform::Canvas &canvas = lines.canvas();
    canvas.fillWhite();
    lines.bringToFront();
    canvas.pen().color = silver;
    canvas.pen().width = 1;
    for (int l = 1; l <= loads; ++l) {
        // Same step as the arrows, so line and arrow stay aligned: load 3 lies 2 * lastabstand
        // right of load 1.
        const int x = geometry::actionLineLeft + (l - 1) * lastabstand;
        canvas.moveTo(x, 0);
        canvas.lineTo(x, geometry::actionLineBottom);
    }

    m_c.Image1->show();
    m_c.zug->show();
    m_c.hauptbild->show();
    lines.show();
    for (int n = 1; n <= loads; ++n)
        k[n]->show();
}

void Scene::ausgangszustClick()
{
    messanzeige(false);
    knoepfe(false);
    grundbild();
    setStatus(texts::nextTotalForce);
}

} // namespace scene
