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
        if ((*it)->isVisible() && (*it)->geometry().contains(pos))
            return *it;
    return nullptr;
}

void Stage::invalidate(const QRect &rect)
{
    if (!rect.isEmpty())
        update(rect);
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
    QPainter painter(this);
    for (const QRect &clip : event->region()) {
        painter.fillRect(clip, palette().color(QPalette::Window));
        for (Picture *picture : m_order)
            if (picture->isVisible())
                picture->paint(painter, clip);
    }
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
    if (event->type() == QEvent::WindowDeactivate)
        releaseCapture();
    return QWidget::event(event);
}

} // namespace platform
