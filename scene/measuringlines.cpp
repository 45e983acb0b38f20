// "Messlinien": a see-through overlay of thin horizontal lines at a typed spacing,
// dragged up and down to read off the heights of the suspension points.

#include "scene/scene.h"

#include "statics/integerconversion.h"
#include "drawing/picture.h"

#include <QLineEdit>

#include <algorithm>

namespace scene {

namespace {

// Lines lie at overlay rows 1, 1 + spacing, 1 + 2 spacing, ... while the row stays
// above the overlay's last two rows.
constexpr int kFirstLineRow = 1;

int lastLineRow(int spacing, int overlayHeight)
{
    if (spacing < 1)
        return kFirstLineRow;
    return kFirstLineRow + (overlayHeight - 3) / spacing * spacing;
}

} // namespace

void Scene::drawMeasuringLines()
{
    sceneChanged();
    showSpacingControls(true);
    showForceButtons(false);
    m_c.bridgePhoto->sendToBack();

    drawing::Picture &overlay = *m_c.measuringLines;
    drawing::Canvas &canvas = overlay.canvas();
    canvas.fillWhite();
    overlay.show();
    overlay.bringToFront();
    canvas.pen().color = drawing::colors::silver;

    const QString text = m_c.spacingEdit->text();
    const std::optional<std::int32_t> spacing = statics::parseInteger(text);
    m_measuringLinesDrawn = false;
    if (!spacing) {
        valuesMayHaveChanged();
        m_c.showError(statics::invalidIntegerMessage(text));
        return;
    }
    // A spacing below 1 would never leave the loop below.
    if (*spacing < 1) {
        valuesMayHaveChanged();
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
    m_measuringLinesDrawn = true;
    setStatus(texts::measuringLines);
    valuesMayHaveChanged();
}

bool Scene::measuringLinesStepShown() const
{
    return !m_c.spacingEdit->isHidden();
}

// As with the force images, only the left button drags the overlay.
void Scene::linesPressed(const drawing::PictureMouseEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    m_draggingLines = true;
    m_dragStart = event.pos;
}

// The drag stops where the last line would pass the drawing area's top edge or the
// first line would reach the status bar: one line always stays inside the drawing
// area, where it can be grabbed again. The status bar's top is taken in drawing
// pixels: magnified, its widget lies lower.
void Scene::linesMoved(const drawing::PictureMouseEvent &event)
{
    if (!m_draggingLines)
        return;
    const drawing::Picture &overlay = *m_c.measuringLines;
    moveLinesTo(static_cast<long long>(overlay.top()) + event.pos.y() - m_dragStart.y());
}

void Scene::moveLinesTo(long long wanted)
{
    drawing::Picture &overlay = *m_c.measuringLines;
    const int highest = -lastLineRow(m_lineSpacing, overlay.height());
    const int lowest = geometry::areaHeight - 1 - kFirstLineRow;
    const int top = static_cast<int>(std::clamp<long long>(wanted, highest, lowest));
    if (top == overlay.top())
        return;
    overlay.setTop(top);
    // The heights written on the lines go with them.
    if (m_valuesShown && m_measuringLinesDrawn)
        showValueLabels();
}

int Scene::nearestLineRow(int row) const
{
    const int last = lastLineRow(m_lineSpacing, m_c.measuringLines->height());
    if (m_lineSpacing < 1 || row <= kFirstLineRow)
        return kFirstLineRow;
    if (row >= last)
        return last;
    const int below = kFirstLineRow + (row - kFirstLineRow) / m_lineSpacing * m_lineSpacing;
    return row - below <= below + m_lineSpacing - row ? below : below + m_lineSpacing;
}

void Scene::linesReleased(const drawing::PictureMouseEvent &)
{
    m_draggingLines = false;
}

} // namespace scene
