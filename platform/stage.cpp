/*
 * Shows the stacked pictures on one widget and sends mouse input to them. Changes arrive through
 * the invalidate functions, which collect drawing pixels in m_stale and ask Qt for an update;
 * paintEvent() then brings those parts of m_frame up to date and copies the frame to the screen.
 * While one picture keeps moving, everything beneath it is held ready composed in m_under, so a
 * step costs only a row copy plus the layers from that picture upwards. With a scale other than 1,
 * or before the first move, the pictures are painted directly instead and no frame is kept.
 * Geometry is stored in drawing pixels and converted at the widget's edge.
 */
#include "platform/stage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstring>

namespace platform {

Stage::Stage(QWidget *parent)
    : QWidget(parent)
{
    // Qt does not erase the widget before a paint event, so paintEvent() has to cover the whole
    // region it is given, background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and onMouseMove would stay
    // silent during plain hovering.
    setMouseTracking(true);
    setAutoFillBackground(false);
}

Stage::~Stage() = default;

// m_pictures owns the object, m_order holds a plain pointer to it. The unique_ptr keeps the
// address stable while the vector grows, so the returned reference and the pointers in m_order
// stay valid.
Picture &Stage::addPicture(const QString &name, const QRect &geometry, bool transparent)
{
    m_pictures.push_back(std::make_unique<Picture>(*this, name, geometry, transparent));
    Picture &picture = *m_pictures.back();
    m_order.push_back(&picture);
    invalidate(geometry);
    return picture;
}

// A linear search in the order of adding: with duplicate names the picture added first is found,
// and an unknown name gives null.
Picture *Stage::picture(const QString &name) const
{
    for (const auto &picture : m_pictures)
        if (picture->objectName() == name)
            return picture.get();
    return nullptr;
}

// m_order runs from bottom to top, so the reverse walk meets the topmost picture first.
Picture *Stage::pictureAt(const QPoint &pos) const
{
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        if ((*it)->isVisible() && (*it)->geometry().contains(pos))
            return *it;
    return nullptr;
}

// For changes that cannot be tied to one place in the stacking order: the layer below the moving
// picture is marked along with the frame.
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
    // From the first move on, paintEvent() works with the composed frame.
    m_framed = true;
    if (&picture != m_mover) {
        if (m_mover) {
            // The layer below changes where the pictures between the two lie, and
            // where it may still hold this picture at its old place.
            const std::size_t a = indexOf(*m_mover);
            const std::size_t b = indexOf(picture);
            // Example: when the mover changes from index 2 to 5, pictures 2, 3 and 4 enter the
            // layer; from 5 to 2, the same three leave it. The upper of the two movers is in the
            // layer neither before nor after, so the loop stops short of it.
            for (std::size_t i = std::min(a, b); i < std::max(a, b); ++i)
                if (m_order[i]->isVisible())
                    m_underStale += m_order[i]->geometry() & drawingRect();
            m_underStale += from & drawingRect();
        } else {
            // With no mover before, nothing is known about what the layer holds, so all of it is
            // rebuilt.
            m_underStale = QRegion(drawingRect());
        }
        m_mover = &picture;
    }
    // A step of a few pixels: one rectangle covers both places with little to spare.
    const QRect both = from | to;
    // A 100 x 100 picture moved 3 pixels sideways gives 103 x 100 = 10300, below 20000, so one
    // rectangle is marked. Moved 300 pixels it gives 40000, and the two places are marked
    // separately. The 64-bit products cannot overflow for int sides.
    if (static_cast<qint64>(both.width()) * both.height() <=
        static_cast<qint64>(from.width()) * from.height() + static_cast<qint64>(to.width()) * to.height()) {
        markStale(both, false);
        return;
    }
    markStale(from, false);
    markStale(to, false);
}

// Takes drawing pixels, and m_stale stays in them; only update() gets widget pixels. Parts outside
// the drawing are cut off, since the compose functions write rows without checking bounds.
void Stage::markStale(const QRect &rect, bool underToo)
{
    const QRect inside = rect & drawingRect();
    if (inside.isEmpty())
        return;
    m_stale += inside;
    // While no layer exists there is nothing to mark: compose() declares it wholly stale when it
    // creates it.
    if (underToo && !m_under.isNull())
        m_underStale += inside;
    update(toWidget(inside));
}

// Yields m_order.size() for a picture that is not in the list.
std::size_t Stage::indexOf(const Picture &picture) const
{
    return static_cast<std::size_t>(std::find(m_order.begin(), m_order.end(), &picture) - m_order.begin());
}

void Stage::repaintArea(const QRect &rect)
{
    // Outside the stale region the screen shows the frame as it stands; painting the
    // stale part of `rect` paints every other invalid area along with it.
    const QRegion stale = m_stale & rect;
    // repaint() paints before it returns, unlike update(). It ignores an empty region, so when
    // nothing in `rect` is stale the whole rectangle is passed instead.
    if (m_magnification == 1.0) {
        if (stale.isEmpty())
            repaint(rect);
        else
            repaint(stale);
        return;
    }
    QRegion widget;
    for (const QRect &part : stale.isEmpty() ? QRegion(rect) : stale)
        widget += toWidget(part);
    repaint(widget);
}

void Stage::raise(Picture &picture)
{
    if (&picture == m_mover)
        m_mover = nullptr; // what lies below it changes
    auto it = std::find(m_order.begin(), m_order.end(), &picture);
    // Moves one element to the end and keeps the others in order: A B C D with B raised becomes A
    // C D B. The rectangle form of invalidate() follows because the picture may have crossed the
    // mover and so entered or left the layer beneath it.
    std::rotate(it, it + 1, m_order.end());
    if (picture.isVisible())
        invalidate(picture.geometry());
}

void Stage::lower(Picture &picture)
{
    if (&picture == m_mover)
        m_mover = nullptr;
    auto it = std::find(m_order.begin(), m_order.end(), &picture);
    // The mirror image of raise(): A B C D with C lowered becomes C A B D.
    std::rotate(m_order.begin(), it, it + 1);
    if (picture.isVisible())
        invalidate(picture.geometry());
}

// Draws the pictures with indexes from ... to - 1 into `rect`, which must lie inside the image.
// Only a start at 0 lays down the background; any other start builds on the pixels already there.
void Stage::composeLayers(QImage &image, const QRect &rect, std::size_t from, std::size_t to)
{
    const QRgb background = palette().color(QPalette::Window).rgb() | 0xff000000u;
    if (from == 0) {
        uchar *bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(bits + y * stride);
            // QRect::right() is the last column inside the rectangle, hence the + 1 for the
            // exclusive end.
            std::fill(row + rect.left(), row + rect.right() + 1, background);
        }
    }
    for (std::size_t i = from; i < to; ++i)
        if (m_order[i]->isVisible())
            m_order[i]->composeInto(image, rect);
}

// Brings `rect` of m_frame up to date. With a mover, the layer beneath it is copied in first,
// which also wipes the mover's old image, and then the mover and all above it are drawn.
void Stage::compose(const QRect &rect)
{
    if (!m_mover) {
        composeLayers(m_frame, rect, 0, m_order.size());
        return;
    }
    const std::size_t mover = indexOf(*m_mover);
    // Also true after the frame was resized or the layer dropped; the new image has undefined
    // pixels, so all of it counts as stale.
    if (m_under.size() != m_frame.size()) {
        m_under = QImage(m_frame.size(), QImage::Format_RGB32);
        m_underStale = QRegion(drawingRect());
    }
    if (m_underStale.intersects(rect)) {
        // Rebuilt in one piece: it goes stale only when something beneath the moving
        // picture changes, not while that picture moves.
        composeLayers(m_under, m_underStale.boundingRect() & drawingRect(), 0, mover);
        m_underStale = QRegion();
    }
    // Both images have the same size and format, so one stride and one byte offset serve for both.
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
    const bool scaled = devicePixelRatioF() != 1.0 || m_magnification != 1.0;
    if (scaled || !m_framed) {
        // Each picture painted straight onto the screen. Scaled (a high device pixel
        // ratio or a magnification) each scales itself to the device pixels
        // (surfaces sharp, design pictures smooth) and the frames are dropped, to
        // be composed anew back at ratio 1. Before any picture has moved the frame
        // is not needed yet, and the first paint comes sooner without it.
        if (scaled) {
            // An empty frame never matches the widget's size, so the next framed paint allocates
            // it and composes everything.
            m_frame = QImage();
            m_under = QImage();
        }
        paintScaled(painter, event->region());
        return;
    }
    if (m_frame.size() != size()) {
        m_frame = QImage(size(), QImage::Format_RGB32);
        m_stale = QRegion(rect());
    }
    QRegion region = event->region();
    if (!rect().contains(region.boundingRect()))
        region &= rect();
    // Only the part that is both stale and asked for is composed. The rest of the region is copied
    // from the frame as it stands, and stale parts outside the region wait for their own paint.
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
    // The position is relative to the picture's present corner, so it turns negative or exceeds
    // the size when a captured drag leaves the picture.
    if (handler)
        handler(PictureMouseEvent{button, stagePos - picture.geometry().topLeft()});
}

void Stage::mousePressEvent(QMouseEvent *event)
{
    m_lastPos = toDrawing(event->position());
    Picture *target = m_captured ? m_captured : pictureAt(m_lastPos);
    if (!target)
        return;
    // Set before the handler runs, so that the handler already sees the capture. Other buttons
    // pressed during a capture go to the same picture without changing it.
    if (event->button() == Qt::LeftButton)
        m_captured = target;
    deliver(*target, target->onMouseDown, event->button(), m_lastPos);
}

void Stage::mouseMoveEvent(QMouseEvent *event)
{
    m_lastPos = toDrawing(event->position());
    if (m_captured && !(event->buttons() & Qt::LeftButton))
        releaseCapture(); // the release never reached us
    // After a lost release this same move still goes on, now to whichever picture lies under the
    // pointer.
    Picture *target = m_captured ? m_captured : pictureAt(m_lastPos);
    if (target)
        deliver(*target, target->onMouseMove, Qt::NoButton, m_lastPos);
}

void Stage::mouseReleaseEvent(QMouseEvent *event)
{
    m_lastPos = toDrawing(event->position());
    if (m_captured) {
        Picture *target = m_captured;
        // Releasing another button leaves the capture in place; the local pointer keeps the target
        // once the capture is cleared.
        if (event->button() == Qt::LeftButton)
            m_captured = nullptr;
        deliver(*target, target->onMouseUp, event->button(), m_lastPos);
        return;
    }
    if (Picture *target = pictureAt(m_lastPos))
        deliver(*target, target->onMouseUp, event->button(), m_lastPos);
}

void Stage::paintScaled(QPainter &painter, const QRegion &region)
{
    const qreal m = m_magnification;
    for (const QRect &clip : region) {
        painter.fillRect(clip, palette().color(QPalette::Window));
        // Rounded outwards, so that drawing pixels only partly inside the clip are painted too.
        const QRect drawingClip = toDrawingOuter(clip);
        painter.save();
        // The clip is in widget pixels and must be set before scale(); restore() brings those
        // units back for the next fillRect().
        painter.setClipRect(clip);
        painter.scale(m, m);
        for (Picture *picture : m_order)
            if (picture->isVisible())
                picture->paint(painter, drawingClip, m * painter.device()->devicePixelRatioF());
        painter.restore();
        // Rounded inwards: a drawing pixel that the clip cuts through was painted only in part and
        // stays stale.
        m_stale -= toDrawingInner(clip);
    }
}

// Paints into an image of its own and leaves m_frame and m_stale alone. For `rect` at (10, 20)
// sized 100 x 50 and scale 2, the image is 200 x 100 and drawing pixel (11, 20) starts at (2, 0).
// An empty or too large size returns a null image.
QImage Stage::render(const QRect &rect, qreal scale)
{
    QImage image(qRound(rect.width() * scale), qRound(rect.height() * scale), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-rect.topLeft());
    for (Picture *picture : m_order)
        if (picture->isVisible())
            picture->paint(painter, rect, scale);
    return image;
}

void Stage::setMagnification(qreal factor)
{
    factor = std::max<qreal>(factor, 1.0);
    if (factor == m_magnification)
        return;
    // The pending release is delivered while the old factor and layout still hold.
    releaseCapture();
    const QSize drawing = drawingSize();
    m_drawingSize = drawing;
    m_magnification = factor;
    setFixedSize(qRound(drawing.width() * factor), qRound(drawing.height() * factor));
    // Must follow the new factor, because toWidget() computes with it.
    layOutChildren();
    m_frame = QImage();
    m_under = QImage();
    m_stale = QRegion(drawingRect());
    m_underStale = QRegion(drawingRect());
    update();
}

// Remembers the rectangle in drawing pixels, so that each change of magnification starts from the
// exact value and not from a rounded one. Entries whose widget pointer is null are removed when a
// new child is added.
void Stage::setWidgetGeometry(QWidget *child, const QRect &rect)
{
    auto it = std::find_if(m_placed.begin(), m_placed.end(), [child](const auto &p) { return p.first == child; });
    if (it == m_placed.end()) {
        std::erase_if(m_placed, [](const auto &p) { return p.first.isNull(); });
        m_placed.emplace_back(child, rect);
    } else {
        it->second = rect;
    }
    child->setGeometry(toWidget(rect));
}

// A child never placed through setWidgetGeometry() reports its actual geometry, without
// conversion.
QRect Stage::widgetGeometry(const QWidget *child) const
{
    for (const auto &[widget, rect] : m_placed)
        if (widget == child)
            return rect;
    return child->geometry();
}

void Stage::layOutChildren()
{
    for (const auto &[widget, rect] : m_placed)
        if (widget)
            widget->setGeometry(toWidget(rect));
}

// Rounds outwards so that no touched widget pixel is missed. At 1.5, drawing column 0 gives widget
// columns 0 to 1 and column 1 gives 1 to 2: neighbours may share one.
QRect Stage::toWidget(const QRect &drawing) const
{
    if (m_magnification == 1.0)
        return drawing;
    const qreal m = m_magnification;
    const QPoint topLeft(qFloor(drawing.left() * m), qFloor(drawing.top() * m));
    const QPoint end(qCeil((drawing.right() + 1) * m), qCeil((drawing.bottom() + 1) * m));
    return QRect(topLeft, end - QPoint(1, 1));
}

QRect Stage::toDrawingOuter(const QRect &widget) const
{
    if (m_magnification == 1.0)
        return widget;
    const qreal m = m_magnification;
    const QPoint topLeft(qFloor(widget.left() / m), qFloor(widget.top() / m));
    const QPoint end(qCeil((widget.right() + 1) / m), qCeil((widget.bottom() + 1) / m));
    return QRect(topLeft, end - QPoint(1, 1));
}

// Keeps only drawing pixels wholly covered. At 1.5, widget columns 0 to 9 end at 10 / 1.5 = 6.67,
// giving 0 to 5 here and 0 to 6 in toDrawingOuter().
QRect Stage::toDrawingInner(const QRect &widget) const
{
    if (m_magnification == 1.0)
        return widget;
    const qreal m = m_magnification;
    const QPoint topLeft(qCeil(widget.left() / m), qCeil(widget.top() / m));
    const QPoint end(qFloor((widget.right() + 1) / m), qFloor((widget.bottom() + 1) / m));
    return QRect(topLeft, end - QPoint(1, 1));
}

QPoint Stage::toDrawing(const QPointF &widget) const
{
    if (m_magnification == 1.0)
        return widget.toPoint();
    // Floor instead of truncation: a position just left of the stage becomes -1, not 0, and so
    // hits no picture at the edge.
    return QPoint(qFloor(widget.x() / m_magnification), qFloor(widget.y() / m_magnification));
}

void Stage::releaseCapture()
{
    if (!m_captured)
        return;
    Picture *target = m_captured;
    // Cleared before the handler runs: if the handler hides or deactivates the window, the nested
    // call finds no capture and sends no second release.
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
    // The window colour is part of the pixels in both the frame and the layer, so both have to be
    // composed again.
    if (event->type() == QEvent::PaletteChange) {
        // The background colour.
        m_stale = QRegion(drawingRect());
        m_underStale = QRegion(drawingRect());
    }
    if (event->type() == QEvent::WindowDeactivate)
        releaseCapture();
    return QWidget::event(event);
}

} // namespace platform
