// "Messlinien": a see-through overlay of thin horizontal lines at a typed spacing,
// dragged up and down to read off the heights of the suspension points.

#include "scene/scene.h"

#include "platform/integerconversion.h"
#include "platform/picture.h"

#include <QLineEdit>
#include <QStatusBar>

namespace scene {

void Scene::linienClick()
{
    messanzeige(true);
    knoepfe(false);
    m_c.hauptbild->sendToBack();

    platform::Picture &overlay = *m_c.Image1;
    platform::Canvas &canvas = overlay.canvas();
    canvas.fillWhite();
    overlay.show();
    overlay.bringToFront();
    canvas.pen().color = platform::colors::silver;

    const QString text = m_c.Edit1->text();
    const std::optional<std::int32_t> spacing = platform::parseInteger(text);
    if (!spacing) {
        m_c.showError(platform::invalidIntegerMessage(text));
        return;
    }
    // A spacing below 1 would never leave the loop below.
    if (*spacing < 1) {
        m_c.showError(texts::spacingBelowOne);
        return;
    }
    messabstand = *spacing;

    const int height = overlay.height();
    const int width = overlay.width();
    for (long long y = 0; y < height - 2; y += messabstand) {
        canvas.moveTo(0, static_cast<int>(y) + 1);
        canvas.lineTo(width, static_cast<int>(y) + 1);
    }
    setStatus(texts::measuringLines);
}

void Scene::neuClick()
{
    linienClick();
}

// As with the force images, only the left button drags the overlay.
void Scene::Image1MouseDown(const platform::PictureMouseEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    linienziehen = true;
    starty = event.pos.y();
}

void Scene::Image1MouseMove(const platform::PictureMouseEvent &event)
{
    if (linienziehen)
        m_c.Image1->setTop(m_c.Image1->top() + event.pos.y() - starty);
}

void Scene::Image1MouseUp(const platform::PictureMouseEvent &)
{
    linienziehen = false;
}

} // namespace scene
