// "Bogen zeigen": once every figure hangs on its line of action, the finished arch
// is drawn over the construction as the learner would draw it on the board: one
// bold line through the suspension points, a hanger from each down to the deck, a
// support under each end with the support force's direction beyond it, the closing
// line between the supports, and the rise f as a dimension with its value.
// The hanging cable is drawn as a suspension bridge: the cable, its hangers and
// backstays in tension, as a hollow double line, on two towers in compression,
// solid like the arch, so that the two stand apart without their colours.

#include "scene/scene.h"

#include "drawing/picture.h"
#include "drawing/stage.h"
#include "scene/valuelabels.h"
#include "statics/numberformat.h"

#include <QPushButton>

#include <QList>

#include <cmath>
#include <utility>

namespace scene {

namespace {

using drawing::Canvas;
using drawing::PenMode;
using drawing::PenStyle;

constexpr int kDimensionOffset = 5; // the rise's dimension line lies this far right of its hanger
constexpr int kDimensionTick = 3;   // its end ticks reach this far to either side
constexpr int kArrowWing = 7;       // the support directions' arrow heads: wing length, pixels

// A fixed support under `point`: a triangle standing on a ground line.
void drawSupport(Canvas &canvas, QPoint point)
{
    namespace g = statics::geometry;
    canvas.pen() = {finishedArchColor, 1, PenStyle::Solid, PenMode::Copy};
    const QPoint left = point + QPoint(-g::supportSide + 2, g::supportBelow - 3);
    const QPoint right = point + QPoint(g::supportSide - 2, g::supportBelow - 3);
    canvas.line(point, left);
    canvas.line(left, right);
    canvas.line(right, point);
    canvas.line(point + QPoint(-g::supportSide, g::supportBelow), point + QPoint(g::supportSide + 1, g::supportBelow));
}

// The support force's direction: from `far` towards the support, its head at the support.
void drawSupportForce(Canvas &canvas, QPoint support, QPoint far)
{
    canvas.pen() = {finishedArchColor, 2, PenStyle::Solid, PenMode::Copy};
    canvas.line(far, support);
    const double dx = far.x() - support.x();
    const double dy = far.y() - support.y();
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return;
    canvas.pen().width = 1;
    for (const double turn : {0.4, -0.4}) {
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        const QPoint wing(statics::roundedPixel(kArrowWing * (c * dx - s * dy) / length),
                          statics::roundedPixel(kArrowWing * (s * dx + c * dy) / length));
        canvas.line(support, support + wing);
    }
}

// A tower on the deck under the cable's end `top`, its head a little above it.
void drawTower(Canvas &canvas, QPoint top, int deck)
{
    namespace g = statics::geometry;
    canvas.pen() = {finishedArchColor, 3, PenStyle::Solid, PenMode::Copy};
    canvas.line(top - QPoint(0, g::towerAbove - 1), QPoint(top.x(), deck));
    canvas.pen().width = 1;
    canvas.line(QPoint(top.x() - g::supportSide, deck), QPoint(top.x() + g::supportSide + 1, deck));
}

// A piece in tension along the 1-pixel path through `points`: 3 pixels wide in
// the cable's colour with a white (see-through) core.
void drawTensionPath(Canvas &canvas, const QList<QPoint> &points)
{
    for (const auto &[width, colour] : {std::pair{3, finishedCableColor}, std::pair{1, drawing::colors::white}}) {
        canvas.pen() = {colour, width, PenStyle::Solid, PenMode::Copy};
        canvas.moveTo(points.first().x(), points.first().y());
        for (qsizetype k = 1; k < points.size(); ++k)
            canvas.lineTo(points[k].x(), points[k].y());
    }
}

// The plate around a text's cell: its frame and a little ground left and right.
constexpr QSize kPlateMargin(2 * 1 + 2 * 3, 2 * 1);

// `text` centred on a light plate filling `plate`, framed in the arch's colour.
void drawPlate(Canvas &canvas, const QRect &plate, const QString &text)
{
    const QSize cell = labelTextSize(text, canvas.board());
    const QPoint at(plate.left() + (plate.width() - cell.width()) / 2, plate.top() + (plate.height() - cell.height()) / 2);
    canvas.textOnColour(plate, at, text, finishedArchPlateColor);
    canvas.pen() = {finishedArchColor, 1, PenStyle::Solid, PenMode::Copy};
    canvas.line(plate.topLeft(), plate.topRight());
    canvas.line(plate.topRight(), plate.bottomRight());
    canvas.line(plate.bottomRight(), plate.bottomLeft());
    canvas.line(plate.bottomLeft(), plate.topLeft());
}

} // namespace

void Scene::setArchShown(bool on)
{
    m_archShown = on;
    reportSettings();
    showFinishedArch();
}

bool Scene::finishedArchApplies() const
{
    if (!m_archShown || !m_c.finishedArch || !m_c.bridgePhoto->isVisible() || m_progress != Progress::Parallelograms)
        return false;
    for (int n = 1; n <= m_construction.count(); ++n) {
        if (!m_c.forceImages[m_construction.imageOfLoad(n)]->isVisible() || !m_construction.onLineOfAction(n, figurePlace(n)))
            return false;
    }
    return true;
}

void Scene::showFinishedArch()
{
    drawing::Picture *picture = m_c.finishedArch;
    if (!picture)
        return;
    if (!finishedArchApplies()) {
        if (picture->isVisible()) {
            picture->canvas().fillWhite();
            picture->hide();
        }
        return;
    }
    const int count = m_construction.count();
    const Construction::FinishedArch arch = m_construction.finishedArch(figurePlaces());
    const QPoint origin = picture->geometry().topLeft();
    auto at = [&](QPoint p) { return p - origin; };
    Canvas &canvas = picture->canvas();
    canvas.fillWhite();

    const bool cable = m_construction.cable();
    const QRgb colour = cable ? finishedCableColor : finishedArchColor;
    // The hangers first, so that the arch lies over their upper ends.
    canvas.pen() = {colour, 1, PenStyle::Solid, PenMode::Copy};
    for (int n = 1; n <= count; ++n)
        canvas.line(at(arch.points[n]), at(QPoint(arch.points[n].x(), statics::geometry::arrowTop)));
    canvas.pen() = {colour, 1, PenStyle::Dotted, PenMode::Copy};
    canvas.line(at(arch.points[1]), at(arch.points[count]));

    if (cable) {
        drawTensionPath(canvas, {at(arch.leftRayEnd), at(arch.points[1])});
        drawTensionPath(canvas, {at(arch.rightRayEnd), at(arch.points[count])});
        drawTower(canvas, at(arch.points[1]), at(QPoint(0, statics::geometry::arrowTop)).y());
        drawTower(canvas, at(arch.points[count]), at(QPoint(0, statics::geometry::arrowTop)).y());
        QList<QPoint> points;
        for (int n = 1; n <= count; ++n)
            points.append(at(arch.points[n]));
        points.append(points.last() + QPoint(1, 0)); // lineTo leaves out its end pixel
        drawTensionPath(canvas, points);
    } else {
        drawSupportForce(canvas, at(arch.points[1]), at(arch.leftRayEnd));
        drawSupportForce(canvas, at(arch.points[count]), at(arch.rightRayEnd));
        drawSupport(canvas, at(arch.points[1]));
        drawSupport(canvas, at(arch.points[count]));

        canvas.pen() = {finishedArchColor, 3, PenStyle::Solid, PenMode::Copy};
        canvas.moveTo(at(arch.points[1]).x(), at(arch.points[1]).y());
        for (int n = 2; n <= count; ++n)
            canvas.lineTo(at(arch.points[n]).x(), at(arch.points[n]).y());
        // lineTo leaves out its end pixel: the last support's.
        canvas.lineTo(at(arch.points[count]).x() + 1, at(arch.points[count]).y());
    }

    picture->show();
    const ForceValues values = this->values();
    if (arch.riseLoad && values.rise && arch.riseArch != arch.riseChord) {
        const QPoint offset(kDimensionOffset, 0);
        canvas.pen() = {colour, 1, PenStyle::Solid, PenMode::Copy};
        canvas.line(at(arch.riseArch + offset), at(arch.riseChord + offset));
        for (const QPoint end : {arch.riseArch, arch.riseChord})
            canvas.line(at(end + offset - QPoint(kDimensionTick, 0)), at(end + offset + QPoint(kDimensionTick + 1, 0)));

        // The label where it covers nothing of the construction but its own line,
        // as the value labels stand.
        const QString text = QStringLiteral("f = ") + statics::formatShown(*values.rise, statics::Unit::Metre);
        ValueLabelInput input{m_construction, values};
        input.photo = m_c.bridgePhoto->geometry();
        input.forceButtonsShown = m_c.forceButtons[1] && m_c.forceButtons[1]->isVisible();
        if (m_measuringLinesDrawn && m_c.measuringLines->isVisible())
            input.measuringLines = m_c.measuringLines->geometry();
        drawing::Stage::RenderOptions options;
        options.background = QColor(drawing::colors::white);
        options.leftOut = {m_c.bridgePhoto, m_c.train};
        if (m_c.valueLabels)
            options.leftOut.append(m_c.valueLabels);
        const QRect area(0, 0, statics::geometry::areaWidth, statics::geometry::areaHeight);
        input.drawn = m_c.stage->render(area, 1.0, options);
        const QSize size = labelTextSize(text, canvas.board()) + kPlateMargin;
        const QLine dimension(arch.riseArch + offset, arch.riseChord + offset);
        std::optional<RisePlate> plate = placeRisePlate(input, dimension, size);
        // Measuring lines closer than the plate is high leave it no rows of its
        // own: it stands over them, clear of the rest.
        if (!plate && input.measuringLines) {
            options.leftOut.append(m_c.measuringLines);
            input.drawn = m_c.stage->render(area, 1.0, options);
            plate = placeRisePlate(input, dimension, size);
        }
        if (plate) {
            if (plate->extension) {
                const QLine &e = *plate->extension;
                canvas.pen() = {finishedArchColor, 1, PenStyle::Dotted, PenMode::Copy};
                canvas.line(at(e.p1()), at(e.p2() + QPoint(0, 1)));
            }
            drawPlate(canvas, plate->rect.translated(-origin), text);
        }
    }
    picture->bringToFront();
    if (m_c.archMarks->isVisible())
        m_c.archMarks->bringToFront();
    if (m_c.valueLabels && m_c.valueLabels->isVisible())
        m_c.valueLabels->bringToFront();
}

} // namespace scene
