// "Lineal": a ruler laid between two points of the drawing, reading their
// distance in millimetres; and the numbers hidden while a task is worked on.

#include "scene/scene.h"

#include "drawing/canvas.h"
#include "drawing/picture.h"
#include "drawing/programfont.h"
#include "drawing/stage.h"

#include <QFontMetrics>
#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace scene {

namespace {

const QString kRulerPicture = QStringLiteral("ruler");
constexpr int kEndTick = 5; // half the length of the ticks across the ruler's ends
constexpr int kTapMark = 4; // half the size of the cross on a first tap's point

bool isTap(QPoint press, QPoint release)
{
    return std::abs(release.x() - press.x()) <= Scene::rulerTapSlop && std::abs(release.y() - press.y()) <= Scene::rulerTapSlop;
}

} // namespace

void Scene::setNumbersHidden(bool hidden)
{
    if (m_numbersHidden == hidden)
        return;
    m_numbersHidden = hidden;
    fitMeasuringOverlay();
    reportSettings();
    valuesMayHaveChanged();
}

void Scene::setRulerOn(bool on)
{
    m_rulerOn = on;
    if (!on)
        clearRuler();
}

void Scene::clearRuler()
{
    m_rulerPress.reset();
    m_rulerFirstTap.reset();
    m_rulerEnds.reset();
    drawRuler();
}

void Scene::rulerPressed(QPoint point)
{
    if (!m_rulerOn)
        return;
    m_rulerPress = point;
}

void Scene::rulerMoved(QPoint point)
{
    if (!m_rulerOn || !m_rulerPress || isTap(*m_rulerPress, point))
        return;
    // A drag lays the ruler afresh from its press; a first tap made before is forgotten.
    m_rulerFirstTap.reset();
    m_rulerEnds = std::pair(*m_rulerPress, point);
    drawRuler();
}

void Scene::rulerReleased(QPoint point)
{
    if (!m_rulerOn || !m_rulerPress)
        return;
    const QPoint press = *m_rulerPress;
    m_rulerPress.reset();
    if (!isTap(press, point)) {
        m_rulerFirstTap.reset();
        m_rulerEnds = std::pair(press, point);
    } else if (m_rulerFirstTap) {
        m_rulerEnds = std::pair(*m_rulerFirstTap, press);
        m_rulerFirstTap.reset();
    } else {
        m_rulerFirstTap = press;
        m_rulerEnds.reset();
    }
    drawRuler();
}

double Scene::rulerMillimetres() const
{
    if (!m_rulerEnds)
        return 0;
    const QPoint d = m_rulerEnds->second - m_rulerEnds->first;
    return std::hypot(double(d.x()), double(d.y())) * millimetresPerPixel;
}

QString Scene::millimetresText(double millimetres)
{
    return QLocale().toString(millimetres, 'f', 1) + QStringLiteral(" mm");
}

void Scene::drawRuler()
{
    drawing::Picture *picture = m_c.stage ? m_c.stage->picture(kRulerPicture) : nullptr;
    if (!picture)
        return;
    if (!m_rulerEnds && !m_rulerFirstTap) {
        if (picture->isVisible())
            picture->hide();
        return;
    }
    drawing::Canvas &canvas = picture->canvas();
    canvas.fillWhite();
    drawing::Pen &pen = canvas.pen();
    pen = drawing::Pen{};
    pen.color = rulerColour;
    if (m_rulerFirstTap) {
        const QPoint p = *m_rulerFirstTap;
        canvas.line(p - QPoint(kTapMark, kTapMark), p + QPoint(kTapMark + 1, kTapMark + 1));
        canvas.line(p + QPoint(-kTapMark, kTapMark), p + QPoint(kTapMark + 1, -kTapMark - 1));
    }
    if (m_rulerEnds) {
        const auto [from, to] = *m_rulerEnds;
        // The end pixel drawn too: the ruler reaches both points.
        canvas.line(from, to);
        canvas.line(to, to + QPoint(1, 0));
        // Ticks across the ends.
        const QPointF d = QPointF(to - from);
        const double length = std::hypot(d.x(), d.y());
        const QPointF across = length > 0 ? QPointF(-d.y() / length, d.x() / length) * kEndTick : QPointF(0, kEndTick);
        for (const QPoint end : {from, to}) {
            const QPoint a = end + across.toPoint();
            const QPoint b = end - across.toPoint();
            canvas.line(a, b);
            canvas.line(b, b + QPoint(1, 0));
        }
        // The reading beside the middle, on a plate so that it reads on the photograph.
        const QString text = millimetresText(rulerMillimetres());
        QFont font = drawing::programFont();
        font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics metrics(font);
        const QSize size(metrics.horizontalAdvance(text) + 2, metrics.height());
        const QPoint middle = (from + to) / 2;
        // Beside the line, on the side away from it: above a line that falls, below one that rises.
        QPoint at = middle + QPoint(6, across.y() <= 0 ? -size.height() - 4 : 4);
        const QRect area(QPoint(0, 0), picture->geometry().size());
        at.setX(std::clamp(at.x(), 0, area.width() - size.width()));
        at.setY(std::clamp(at.y(), 0, area.height() - size.height()));
        canvas.textOnColour(QRect(at, size), at + QPoint(1, 0), text, qRgb(254, 254, 254));
    }
    picture->show();
    picture->bringToFront();
}

} // namespace scene
