// "Messlinien": a see-through overlay of thin horizontal lines at a typed spacing,
// dragged up and down to read off the heights of the suspension points. With the
// forces and dimensions shown, the overlay reaches over the drawing area's whole
// height.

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

// The overlay's tops a drag may reach: its last line at the drawing area's top
// edge, its first on the area's last row above the status bar. One line always
// stays inside the drawing area, where it can be grabbed again.
int highestTop(int spacing, int overlayHeight)
{
    return -lastLineRow(spacing, overlayHeight);
}
constexpr int kLowestTop = geometry::areaHeight - 1 - kFirstLineRow;

// The overlay as the drawing area lays it is 245 rows high, at home 60 rows below
// the area's top edge, and covers the photograph's upper part only.
constexpr int kPlainHeight = 245;
constexpr int kPlainHomeTop = 60;
// With the values shown it starts that much higher (at home: at the top edge) and
// its lines run down to the area's last row: every suspension point the
// construction can have inside the drawing area then lies among the lines, and a
// drag shorter than the spacing brings one level with it.
constexpr int kTallHeight = geometry::areaHeight + 2;

// The overlay's rectangle with the values shown or not: the plain one grows into
// the tall one and back, its top kept inside the drag's range.
QRect overlayRect(const QRect &now, bool valuesShown, int spacing)
{
    if ((now.height() == kTallHeight) == valuesShown)
        return now;
    const int height = valuesShown ? kTallHeight : kPlainHeight;
    const int top = now.top() + (valuesShown ? -kPlainHomeTop : kPlainHomeTop);
    return QRect(now.left(), std::clamp(top, highestTop(spacing, height), kLowestTop), now.width(), height);
}

// Lines at rows 1, 1 + spacing, ... across the overlay, in the canvas's pen.
void drawLines(drawing::Canvas &canvas, int spacing, QSize size)
{
    for (long long y = 0; y < size.height() - 2; y += spacing) {
        canvas.moveTo(0, static_cast<int>(y) + kFirstLineRow);
        canvas.lineTo(size.width(), static_cast<int>(y) + kFirstLineRow);
    }
}

} // namespace

void Scene::fitMeasuringOverlay()
{
    if (!m_c.measuringLines)
        return;
    drawing::Picture &overlay = *m_c.measuringLines;
    const QRect rect = overlayRect(overlay.geometry(), m_valuesShown || m_numbersHidden, m_lineSpacing);
    if (rect == overlay.geometry())
        return;
    overlay.setGeometry(rect);
    drawing::Canvas &canvas = overlay.canvas();
    canvas.fillWhite();
    if (m_measuringLinesDrawn) {
        canvas.pen().color = drawing::colors::silver;
        drawLines(canvas, m_lineSpacing, rect.size());
    }
}

void Scene::drawMeasuringLines()
{
    sceneChanged();
    showSpacingControls(true);
    showForceButtons(false);
    m_c.bridgePhoto->sendToBack();

    drawing::Picture &overlay = *m_c.measuringLines;
    fitMeasuringOverlay();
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

    drawLines(canvas, m_lineSpacing, overlay.geometry().size());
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

// The drag stops at the ends of its range (highestTop, kLowestTop). The status
// bar's top is taken in drawing pixels: magnified, its widget lies lower.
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
    const int top = static_cast<int>(std::clamp<long long>(wanted, highestTop(m_lineSpacing, overlay.height()), kLowestTop));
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
