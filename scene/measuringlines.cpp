// "Messlinien": a see-through overlay of thin horizontal lines at a typed spacing,
// dragged up and down to read off the heights of the suspension points.

#include "scene/scene.h"

#include "platform/integerconversion.h"
#include "platform/picture.h"

#include <QLineEdit>
#include <QStatusBar>

namespace scene {

void Scene::drawMeasuringLines()
{
    sceneChanged();
    showSpacingControls(true);
    showForceButtons(false);
    m_c.bridgePhoto->sendToBack();

    platform::Picture &overlay = *m_c.measuringLines;
    platform::Canvas &canvas = overlay.canvas();
    canvas.fillWhite();
    overlay.show();
    overlay.bringToFront();
    canvas.pen().color = platform::colors::silver;

    const QString text = m_c.spacingEdit->text();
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
    m_lineSpacing = *spacing;

    const int height = overlay.height();
    const int width = overlay.width();
    for (long long y = 0; y < height - 2; y += m_lineSpacing) {
        canvas.moveTo(0, static_cast<int>(y) + 1);
        canvas.lineTo(width, static_cast<int>(y) + 1);
    }
    setStatus(texts::measuringLines);
}

// As with the force images, only the left button drags the overlay.
void Scene::linesPressed(const platform::PictureMouseEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    m_draggingLines = true;
    m_dragStart = event.pos;
}

void Scene::linesMoved(const platform::PictureMouseEvent &event)
{
    if (m_draggingLines)
        m_c.measuringLines->setTop(m_c.measuringLines->top() + event.pos.y() - m_dragStart.y());
}

void Scene::linesReleased(const platform::PictureMouseEvent &)
{
    m_draggingLines = false;
}

} // namespace scene
