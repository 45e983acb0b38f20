#include "platform/stage.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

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
    markStale(rect, true);
}

void Stage::invalidate(const Picture &picture, const QRect &rect)
{
    // The layer below the moving picture holds neither it nor anything above it.
    markStale(rect, !m_mover || indexOf(picture) < indexOf(*m_mover));
}

void Stage::invalidateMove(const Picture &picture, const QRect &from, const QRect &to)
{
    m_framed = true;
    if (&picture != m_mover) {
        if (m_mover) {
            // The layer below changes where the pictures between the two lie, and
            // where it may still hold this picture at its old place.
            const std::size_t a = indexOf(*m_mover);
            const std::size_t b = indexOf(picture);
            for (std::size_t i = std::min(a, b); i < std::max(a, b); ++i)
                if (m_order[i]->isVisible())
                    m_underStale += m_order[i]->geometry() & rect();
            m_underStale += from & rect();
        } else {
            m_underStale = QRegion(rect());
        }
        m_mover = &picture;
    }
    // A step of a few pixels: one rectangle covers both places with little to spare.
    const QRect both = from | to;
    if (static_cast<qint64>(both.width()) * both.height() <=
        static_cast<qint64>(from.width()) * from.height() + static_cast<qint64>(to.width()) * to.height()) {
        markStale(both, false);
        return;
    }
    markStale(from, false);
    markStale(to, false);
}

void Stage::markStale(const QRect &rect, bool underToo)
{
    const QRect inside = rect & this->rect();
    if (inside.isEmpty())
        return;
    m_stale += inside;
    if (underToo && !m_under.isNull())
        m_underStale += inside;
    update(inside);
}

std::size_t Stage::indexOf(const Picture &picture) const
{
    return static_cast<std::size_t>(std::find(m_order.begin(), m_order.end(), &picture) - m_order.begin());
}

void Stage::repaintArea(const QRect &rect)
{
    // Outside the stale region the screen shows the frame as it stands; painting the
    // stale part of `rect` paints every other invalid area along with it.
    const QRegion stale = m_stale & rect;
    if (stale.isEmpty())
        repaint(rect);
    else
        repaint(stale);
}

void Stage::raise(Picture &picture)
{
    if (&picture == m_mover)
        m_mover = nullptr; // what lies below it changes
    auto it = std::find(m_order.begin(), m_order.end(), &picture);
    std::rotate(it, it + 1, m_order.end());
    if (picture.isVisible())
        invalidate(picture.geometry());
}

void Stage::lower(Picture &picture)
{
    if (&picture == m_mover)
        m_mover = nullptr;
    auto it = std::find(m_order.begin(), m_order.end(), &picture);
    std::rotate(m_order.begin(), it, it + 1);
    if (picture.isVisible())
        invalidate(picture.geometry());
}

void Stage::composeLayers(QImage &image, const QRect &rect, std::size_t from, std::size_t to)
{
    const QRgb background = palette().color(QPalette::Window).rgb() | 0xff000000u;
    if (from == 0) {
        uchar *bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(bits + y * stride);
            std::fill(row + rect.left(), row + rect.right() + 1, background);
        }
    }
    for (std::size_t i = from; i < to; ++i)
        if (m_order[i]->isVisible())
            m_order[i]->composeInto(image, rect);
}

void Stage::compose(const QRect &rect)
{
    if (!m_mover) {
        composeLayers(m_frame, rect, 0, m_order.size());
        return;
    }
    const std::size_t mover = indexOf(*m_mover);
    if (m_under.size() != m_frame.size()) {
        m_under = QImage(m_frame.size(), QImage::Format_RGB32);
        m_underStale = QRegion(this->rect());
    }
    if (m_underStale.intersects(rect)) {
        // Rebuilt in one piece: it goes stale only when something beneath the moving
        // picture changes, not while that picture moves.
        composeLayers(m_under, m_underStale.boundingRect() & this->rect(), 0, mover);
        m_underStale = QRegion();
    }
    const auto bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
    uchar *frame = m_frame.bits() + rect.left() * sizeof(QRgb);
    const uchar *under = m_under.constBits() + rect.left() * sizeof(QRgb);
    const qsizetype stride = m_frame.bytesPerLine();
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memcpy(frame + y * stride, under + y * stride, bytes);
    composeLayers(m_frame, rect, mover, m_order.size());
}

void Stage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const bool highDpi = devicePixelRatioF() != 1.0;
    if (highDpi || !m_framed) {
        // Each picture painted straight onto the screen. At a high device pixel ratio
        // each scales itself to the device pixels (surfaces sharp, stretched pictures
        // smooth) and the frames are dropped, to be composed anew back at ratio 1.
        // Before any picture has moved the frame is not needed yet, and the first
        // paint comes sooner without it.
        if (highDpi) {
            m_frame = QImage();
            m_under = QImage();
        }
        for (const QRect &clip : event->region()) {
            painter.fillRect(clip, palette().color(QPalette::Window));
            for (Picture *picture : m_order)
                if (picture->isVisible())
                    picture->paint(painter, clip);
        }
        m_stale -= event->region();
        return;
    }
    if (m_frame.size() != size()) {
        m_frame = QImage(size(), QImage::Format_RGB32);
        m_stale = QRegion(rect());
    }
    QRegion region = event->region();
    if (!rect().contains(region.boundingRect()))
        region &= rect();
    const QRegion stale = m_stale & region;
    for (const QRect &part : stale)
        compose(part);
    m_stale -= stale;
    // A copy under a rectangular clip is a plain copy of rows; under a clip of several
    // rectangles the raster engine blends span by span, spread over threads.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const bool severalRects = region.rectCount() > 1;
    for (const QRect &part : region) {
        if (severalRects)
            painter.setClipRect(part);
        painter.drawImage(part.topLeft(), m_frame, part);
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
    if (event->type() == QEvent::PaletteChange) {
        // The background colour.
        m_stale = QRegion(rect());
        m_underStale = QRegion(rect());
    }
    if (event->type() == QEvent::WindowDeactivate)
        releaseCapture();
    return QWidget::event(event);
}

} // namespace platform
