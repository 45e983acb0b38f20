#include "platform/stage.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

Stage::Stage(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAutoFillBackground(false);
}

Stage::~Stage() = default;

Picture &Stage::addPicture(const QString &name, const QRect &geometry, bool transparent)
{
    m_pictures.push_back(std::make_unique<Picture>(*this, name, geometry, transparent));
    Picture &picture = *m_pictures.back();
    m_order.push_back(&picture);
    invalidate(geometry);
    return picture;
}

Picture *Stage::picture(const QString &name) const
{
    for (const auto &picture : m_pictures)
        if (picture->objectName() == name)
            return picture.get();
    return nullptr;
}

Picture *Stage::pictureAt(const QPoint &pos) const
{
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        if ((*it)->isVisible() && !(*it)->letsMouseThrough() && (*it)->geometry().contains(pos))
            return *it;
    return nullptr;
}

void Stage::invalidate(const QRect &rect)
{
    const QRect inside = rect & this->rect();
    if (inside.isEmpty())
        return;
    m_stale += inside;
    update(inside);
}

void Stage::invalidateMove(const QRect &from, const QRect &to)
{
    // A step of a few pixels: one rectangle covers both places with little to spare.
    const QRect both = from | to;
    if (static_cast<qint64>(both.width()) * both.height() <=
        static_cast<qint64>(from.width()) * from.height() + static_cast<qint64>(to.width()) * to.height()) {
        invalidate(both);
        return;
    }
    invalidate(from);
    invalidate(to);
}

void Stage::repaintArea(const QRect &rect)
{
    // Outside the stale region the screen already shows the pictures as they are;
    // painting the stale part of `rect` paints every other invalid area along with it.
    const QRegion stale = m_stale & rect;
    if (stale.isEmpty())
        repaint(rect);
    else
        repaint(stale);
}

void Stage::raise(Picture &picture)
{
    auto it = std::find(m_order.begin(), m_order.end(), &picture);
    std::rotate(it, it + 1, m_order.end());
    if (picture.isVisible())
        invalidate(picture.geometry());
}

void Stage::lower(Picture &picture)
{
    auto it = std::find(m_order.begin(), m_order.end(), &picture);
    std::rotate(m_order.begin(), it, it + 1);
    if (picture.isVisible())
        invalidate(picture.geometry());
}

void Stage::paintEvent(QPaintEvent *event)
{
    // Each picture painted straight onto the screen, bottom first. At a high device
    // pixel ratio each scales itself to the device pixels: drawing surfaces stay
    // sharp, stretched pictures smooth.
    QPainter painter(this);
    for (const QRect &clip : event->region()) {
        painter.fillRect(clip, palette().color(QPalette::Window));
        for (Picture *picture : m_order)
            if (picture->isVisible())
                picture->paint(painter, clip);
    }
    m_stale -= event->region();
}

void Stage::deliver(Picture &picture, const Picture::MouseHandler &handler,
                    Qt::MouseButton button, const QPoint &stagePos)
{
    if (handler)
        handler(PictureMouseEvent{button, stagePos - picture.geometry().topLeft()});
}

void Stage::mousePressEvent(QMouseEvent *event)
{
    m_lastPos = event->position().toPoint();
    Picture *target = m_captured ? m_captured : pictureAt(m_lastPos);
    if (!target)
        return;
    if (event->button() == Qt::LeftButton)
        m_captured = target;
    deliver(*target, target->onMouseDown, event->button(), m_lastPos);
}

void Stage::mouseMoveEvent(QMouseEvent *event)
{
    m_lastPos = event->position().toPoint();
    if (m_captured && !(event->buttons() & Qt::LeftButton))
        releaseCapture(); // the release never reached us
    Picture *target = m_captured ? m_captured : pictureAt(m_lastPos);
    if (target)
        deliver(*target, target->onMouseMove, Qt::NoButton, m_lastPos);
}

void Stage::mouseReleaseEvent(QMouseEvent *event)
{
    m_lastPos = event->position().toPoint();
    if (m_captured) {
        Picture *target = m_captured;
        if (event->button() == Qt::LeftButton)
            m_captured = nullptr;
        deliver(*target, target->onMouseUp, event->button(), m_lastPos);
        return;
    }
    if (Picture *target = pictureAt(m_lastPos))
        deliver(*target, target->onMouseUp, event->button(), m_lastPos);
}

void Stage::releaseCapture()
{
    if (!m_captured)
        return;
    Picture *target = m_captured;
    m_captured = nullptr;
    deliver(*target, target->onMouseUp, Qt::LeftButton, m_lastPos);
}

void Stage::hideEvent(QHideEvent *event)
{
    releaseCapture();
    QWidget::hideEvent(event);
}

bool Stage::event(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        // The background colour.
        m_stale = QRegion(rect());
    }
    if (event->type() == QEvent::WindowDeactivate)
        releaseCapture();
    return QWidget::event(event);
}

} // namespace platform
