/*
 * Keeps the stage's pictures in order, paints them and hands mouse and touch input either to them
 * or to a single pointer handler. A change goes through invalidate, which adds it to m_stale in
 * drawing pixels and asks Qt for an update in widget pixels; paintEvent later paints the area and
 * takes it off m_stale. At a device grid other than 100, the screen shares paintDevicePixels with
 * render. Input positions pass through toDrawing before a handler sees them, and m_lastPos keeps
 * the latest one, so that releaseCapture can deliver a release when no event brings one.
 */
#include "drawing/stage.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace drawing {

Stage::Stage(QWidget *parent)
    : QWidget(parent)
{
    // Qt then leaves the background unerased, so paintEvent has to fill every clip itself before
    // it paints pictures.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is down, and onMouseMove would not hear
    // of a hovering pointer.
    setMouseTracking(true);
    setAutoFillBackground(false);
}

Stage::~Stage() = default;

Picture &Stage::addPicture(const QString &name, const QRect &geometry, bool transparent)
{
    // m_pictures owns the pictures and keeps the order of adding, which snapshot relies on for its
    // indices; only m_order is rearranged. The unique_ptr keeps each address fixed when the vector
    // grows, so the raw pointers in m_order stay valid.
    m_pictures.push_back(std::make_unique<Picture>(*this, name, geometry, transparent));
    Picture &picture = *m_pictures.back();
    // useDeviceGrid reaches only the pictures that exist when it runs, so one added while
    // magnified has to get the current grid here.
    picture.setDeviceGrid(m_pictureGrid);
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
    const QRect inside = rect & drawingRect();
    if (inside.isEmpty())
        return;
    m_stale += inside;
    update(m_grid.deviceRectAround(inside));
}

void Stage::invalidateMove(const QRect &from, const QRect &to)
{
    // A step of a few pixels: one rectangle covers both places with little to spare.
    const QRect both = from | to;
    // The 64-bit product cannot overflow for large rectangles. A 100 x 100 picture moved 3 to the
    // right spans 103 x 100 = 10300, less than the 20000 of both places, so one rectangle is
    // enough; moved by 150 it spans 25000, and the two places are invalidated separately.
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
    // With nothing stale inside `rect`, the whole of it is still repainted, because the repaint is
    // what brings the other invalid areas to the screen.
    const QRegion drawing = stale.isEmpty() ? QRegion(rect) : stale;
    if (m_grid.hundredths == 100) {
        repaint(drawing);
        return;
    }
    QRegion widget;
    for (const QRect &part : drawing)
        widget += m_grid.deviceRectAround(part);
    repaint(widget);
}

Stage::Snapshot Stage::snapshot() const
{
    Snapshot snapshot;
    snapshot.pictures.reserve(m_pictures.size());
    for (const auto &picture : m_pictures)
        snapshot.pictures.push_back(picture->state());
    snapshot.order.reserve(m_order.size());
    for (const Picture *picture : m_order) {
        // The order is stored as positions in m_pictures: with A, B and C added in turn and C then
        // sent to the back, it reads 2, 0, 1.
        const auto it = std::find_if(m_pictures.begin(), m_pictures.end(), [picture](const auto &p) { return p.get() == picture; });
        snapshot.order.push_back(static_cast<int>(it - m_pictures.begin()));
    }
    return snapshot;
}

void Stage::restore(const Snapshot &snapshot)
{
    // A snapshot fits only while the stage has as many pictures as when it was taken; adding one
    // afterwards breaks this.
    Q_ASSERT(snapshot.pictures.size() == m_pictures.size() && snapshot.order.size() == m_order.size());
    // The pictures go first, so that the loop over the order below tests their restored visibility
    // and invalidates their restored rectangles.
    for (std::size_t k = 0; k < m_pictures.size(); ++k)
        m_pictures[k]->restore(snapshot.pictures[k]);
    for (std::size_t k = 0; k < m_order.size(); ++k) {
        Picture *picture = m_pictures[static_cast<std::size_t>(snapshot.order[k])].get();
        // A picture that changes its place in the order changes the screen where it lies.
        if (m_order[k] != picture) {
            // Both the picture leaving this place and the one taking it are invalidated. While the
            // loop runs, m_order may hold one picture twice and lack another; it is whole again
            // only after the last step.
            if (m_order[k]->isVisible())
                invalidate(m_order[k]->geometry());
            if (picture->isVisible())
                invalidate(picture->geometry());
        }
        m_order[k] = picture;
    }
}

void Stage::raise(Picture &picture)
{
    auto it = std::find(m_order.begin(), m_order.end(), &picture);
    // Moves the picture to the end and closes the gap, the others keeping their order: raising B
    // in A B C D gives A C D B. The picture must belong to this stage, or `it + 1` would lie past
    // the end.
    std::rotate(it, it + 1, m_order.end());
    if (picture.isVisible())
        invalidate(picture.geometry());
}

void Stage::lower(Picture &picture)
{
    auto it = std::find(m_order.begin(), m_order.end(), &picture);
    // The mirror of raise: lowering C in A B C D gives C A B D.
    std::rotate(m_order.begin(), it, it + 1);
    if (picture.isVisible())
        invalidate(picture.geometry());
}

void Stage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const DeviceGrid grid = deviceGrid();
    // setMagnification already updates m_pictureGrid, so a difference here comes from the device
    // pixel ratio. This event may cover only part of the widget, hence the update for the rest.
    if (grid.hundredths != m_pictureGrid.hundredths) {
        // On a screen of another device pixel ratio: everything anew, at its grid.
        useDeviceGrid();
        update();
    }
    if (grid.hundredths == 100) {
        // Each picture painted straight onto the screen, bottom first, device pixel
        // for drawing pixel.
        for (const QRect &clip : event->region()) {
            painter.fillRect(clip, palette().color(QPalette::Window));
            for (Picture *picture : m_order)
                if (picture->isVisible())
                    picture->paint(painter, clip);
        }
        // At 100 a widget pixel is a drawing pixel, so the event's region can be subtracted
        // without conversion.
        m_stale -= event->region();
        return;
    }
    // Magnified (or on a screen with more device pixels than widget pixels), the
    // pictures are laid down device pixel by device pixel on one grid, drawing
    // surfaces from their device surfaces (QPainter's own scaling rounds
    // differently for each clip at fractional factors).
    const qreal dpr = devicePixelRatioF();
    for (const QRect &clip : event->region()) {
        // Rounded outwards, so that device pixels only partly under the clip are painted too. At a
        // ratio of 1.5, a clip over widget pixels 3 to 5 runs from 4.5 to 9 and gives device
        // pixels 4 to 8; the + 1 and - 1 are there because QRect's right and bottom are inclusive.
        const QRect device(QPoint(qFloor(clip.left() * dpr), qFloor(clip.top() * dpr)),
                           QPoint(qCeil((clip.right() + 1) * dpr) - 1, qCeil((clip.bottom() + 1) * dpr) - 1));
        QImage buffer(device.size(), QImage::Format_RGB32);
        if (buffer.isNull())
            continue; // out of memory: the area stays stale
        paintDevicePixels(buffer, device, grid);
        // Makes one buffer pixel cover one device pixel when the painter, which works in widget
        // pixels, draws it at the divided position.
        buffer.setDevicePixelRatio(dpr);
        painter.drawImage(QPointF(device.topLeft()) / dpr, buffer);
        // A drawing pixel only partly inside `clip` is not painted whole yet.
        m_stale -= grid.drawingRectWithin(device);
    }
}

void Stage::paintDevicePixels(QImage &image, const QRect &device, const DeviceGrid &grid, const RenderOptions &options)
{
    image.fill(options.background.value_or(palette().color(QPalette::Window)));
    for (Picture *picture : m_order)
        if (picture->isVisible() && !options.leftOut.contains(picture))
            picture->paintDevicePixels(image, device, grid);
}

QImage Stage::render(const QRect &rect, qreal scale, const RenderOptions &options)
{
    // Built from `scale` alone, so a rendering does not depend on the stage's magnification or the
    // screen's ratio.
    const DeviceGrid grid{qRound(scale * 100)};
    const QRect device = grid.deviceRect(rect);
    QImage image(device.size(), QImage::Format_RGB32);
    if (!image.isNull()) {
        RenderOptions rendering = options;
        rendering.leftOut += m_screenOnly;
        paintDevicePixels(image, device, grid, rendering);
    }
    return image;
}

void Stage::setScreenOnly(const Picture &picture)
{
    if (!m_screenOnly.contains(&picture))
        m_screenOnly.append(&picture);
}

void Stage::setMagnification(qreal factor)
{
    // Factors below 1 count as 1.
    const int hundredths = std::max(qRound(factor * 100), 100);
    if (hundredths == m_grid.hundredths)
        return;
    releaseCapture();
    // Must be read before m_grid changes: drawingSize answers with the widget's size at 100 and
    // with m_drawingSize otherwise, so afterwards it would choose by the new magnification.
    const QSize drawing = drawingSize();
    m_drawingSize = drawing;
    m_grid.hundredths = hundredths;
    // A drawing 101 pixels wide becomes 152 widget pixels at 150, 151.5 rounded up. Back at 100
    // the widget has the drawing's own size again, which drawingSize then relies on.
    setFixedSize(m_grid.first(drawing.width()), m_grid.first(drawing.height()));
    layOutChildren();
    useDeviceGrid();
    m_stale = QRegion(drawingRect());
    update();
}

void Stage::useDeviceGrid()
{
    m_pictureGrid = deviceGrid();
    for (const auto &picture : m_pictures)
        picture->setDeviceGrid(m_pictureGrid);
    m_stale = QRegion(drawingRect());
}

void Stage::setWidgetGeometry(QWidget *child, const QRect &rect)
{
    auto it = std::find_if(m_placed.begin(), m_placed.end(), [child](const auto &p) { return p.first == child; });
    if (it == m_placed.end()) {
        // Entries of destroyed children are dropped whenever a new one is added, which keeps the
        // list from growing with them.
        std::erase_if(m_placed, [](const auto &p) { return p.first.isNull(); });
        m_placed.emplace_back(child, rect);
    } else {
        it->second = rect;
    }
    child->setGeometry(toWidget(rect));
}

QRect Stage::widgetGeometry(const QWidget *child) const
{
    for (const auto &[widget, rect] : m_placed)
        if (widget == child)
            return rect;
    // A child never placed through setWidgetGeometry has no drawing rectangle, so its geometry
    // comes back in widget pixels.
    return child->geometry();
}

void Stage::layOutChildren()
{
    for (const auto &[widget, rect] : m_placed)
        if (widget)
            widget->setGeometry(toWidget(rect));
}

QRect Stage::toWidget(const QRect &drawing) const
{
    return m_grid.deviceRect(drawing);
}

DeviceGrid Stage::deviceGrid() const
{
    // A magnification of 150 on a screen of ratio 1.25 gives 187.5, rounded to 188.
    return DeviceGrid{qRound(m_grid.hundredths * devicePixelRatioF())};
}

QPoint Stage::toDrawing(const QPointF &widget) const
{
    // The window system hands a press on device pixel d to the widget at d / ratio;
    // the nudge undoes that division's rounding, so d comes back whole, and any
    // point inside d stays in d.
    const qreal ratio = devicePixelRatioF();
    const DeviceGrid grid = deviceGrid();
    // At ratio 1.25, device pixel 13 arrives as 10.4; should the product come out a hair under 13,
    // the floor alone would give 12.
    const auto drawing = [&](qreal w) { return grid.drawingAt(qFloor(w * ratio + 1e-6)); };
    return QPoint(drawing(widget.x()), drawing(widget.y()));
}

void Stage::deliver(Picture &picture, const Picture::MouseHandler &handler,
                    Qt::MouseButton button, const QPoint &stagePos)
{
    // During a capture the position may lie outside the picture: stage position (50, 40) for a
    // picture at (60, 30) becomes (-10, 10).
    if (handler)
        handler(PictureMouseEvent{button, stagePos - picture.geometry().topLeft()});
}

void Stage::mousePressEvent(QMouseEvent *event)
{
    m_lastPos = toDrawing(event->position());
    if (m_pointerHandler) {
        if (event->button() == Qt::LeftButton)
            m_pointerHeld = true;
        sendPointer(PointerEvent::Type::Press, m_lastPos, event->button(), false);
        return;
    }
    // While the left button holds a capture, presses of other buttons go to the captured picture
    // as well, wherever the pointer is.
    Picture *target = m_captured ? m_captured : pictureAt(m_lastPos);
    if (!target)
        return;
    // Set before the handler runs, so that a capture lost inside it, say by hiding the stage,
    // still delivers its release.
    if (event->button() == Qt::LeftButton)
        m_captured = target;
    deliver(*target, target->onMouseDown, event->button(), m_lastPos);
}

void Stage::mouseMoveEvent(QMouseEvent *event)
{
    m_lastPos = toDrawing(event->position());
    if (m_pointerHandler) {
        if (m_pointerHeld && !(event->buttons() & Qt::LeftButton))
            releaseCapture(); // the release never reached us
        sendPointer(PointerEvent::Type::Move, m_lastPos, Qt::NoButton, false);
        return;
    }
    // After this the move itself goes to whatever picture lies under the pointer.
    if (m_captured && !(event->buttons() & Qt::LeftButton))
        releaseCapture(); // the release never reached us
    Picture *target = m_captured ? m_captured : pictureAt(m_lastPos);
    if (target)
        deliver(*target, target->onMouseMove, Qt::NoButton, m_lastPos);
}

void Stage::mouseReleaseEvent(QMouseEvent *event)
{
    m_lastPos = toDrawing(event->position());
    if (m_pointerHandler) {
        if (event->button() == Qt::LeftButton)
            m_pointerHeld = false;
        sendPointer(PointerEvent::Type::Release, m_lastPos, event->button(), false);
        return;
    }
    if (m_captured) {
        Picture *target = m_captured;
        // Cleared before the handler runs, so that losing the capture inside it cannot deliver a
        // second release. Releasing another button leaves the capture in place.
        if (event->button() == Qt::LeftButton)
            m_captured = nullptr;
        deliver(*target, target->onMouseUp, event->button(), m_lastPos);
        return;
    }
    if (Picture *target = pictureAt(m_lastPos))
        deliver(*target, target->onMouseUp, event->button(), m_lastPos);
}

void Stage::setPointerHandler(PointerHandler handler)
{
    // Comes before the exchange, so that the release reaches whoever got the press: the old
    // handler or the captured picture.
    releaseCapture();
    m_pointerHandler = std::move(handler);
    m_pointerHeld = false;
    m_touchIgnored = false;
    setAttribute(Qt::WA_AcceptTouchEvents, static_cast<bool>(m_pointerHandler));
}

void Stage::sendPointer(PointerEvent::Type type, const QPoint &pos, Qt::MouseButton button, bool touch)
{
    // A copy: the handler may replace itself.
    const PointerHandler handler = m_pointerHandler;
    if (handler)
        handler(PointerEvent{type, pos, button, touch});
}

bool Stage::touchEvent(QTouchEvent *event)
{
    const QList<QEventPoint> &points = event->points();
    switch (event->type()) {
    case QEvent::TouchBegin: {
        // Stays set until the touch ends, so lifting the second finger does not resume the press.
        m_touchIgnored = points.size() != 1;
        if (points.size() == 1 && childAt(points.constFirst().position().toPoint())) {
            // A button's or the field's: the window system makes it a mouse click there.
            m_touchIgnored = true;
            event->ignore();
            return false;
        }
        if (!m_touchIgnored) {
            m_lastPos = toDrawing(points.constFirst().position());
            m_pointerHeld = true;
            sendPointer(PointerEvent::Type::Press, m_lastPos, Qt::LeftButton, true);
        }
        event->accept();
        return true;
    }
    case QEvent::TouchUpdate:
        if (!m_touchIgnored && points.size() != 1) {
            // A second finger: a pinch or a two-finger gesture, which moves nothing.
            m_touchIgnored = true;
            if (m_pointerHeld) {
                m_pointerHeld = false;
                sendPointer(PointerEvent::Type::Cancel, m_lastPos, Qt::LeftButton, true);
            }
        } else if (!m_touchIgnored && m_pointerHeld) {
            // Reached only while the press is held: if releaseCapture ended it in mid-touch, later
            // moves are dropped, and the end of the touch sends nothing more.
            m_lastPos = toDrawing(points.constFirst().position());
            sendPointer(PointerEvent::Type::Move, m_lastPos, Qt::NoButton, true);
        }
        event->accept();
        return true;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        // Read before the flags are reset, and they are reset before the handler is called, so
        // that a handler which replaces itself gets no second release.
        const bool held = !m_touchIgnored && m_pointerHeld;
        m_touchIgnored = false;
        m_pointerHeld = false;
        if (held) {
            // Without exactly one point there is no single place of release, so the press is
            // cancelled at the last known position.
            const bool cancelled = event->type() == QEvent::TouchCancel || points.size() != 1;
            if (!cancelled)
                m_lastPos = toDrawing(points.constFirst().position());
            sendPointer(cancelled ? PointerEvent::Type::Cancel : PointerEvent::Type::Release, m_lastPos, Qt::LeftButton, true);
        }
        event->accept();
        return true;
    }
    default:
        return false;
    }
}

void Stage::releaseCapture()
{
    if (m_pointerHeld) {
        // State is cleared before each delivery here, so a nested call from a handler finds
        // nothing left to release.
        m_pointerHeld = false;
        sendPointer(PointerEvent::Type::Release, m_lastPos, Qt::LeftButton, false);
    }
    if (!m_captured)
        return;
    Picture *target = m_captured;
    m_captured = nullptr;
    deliver(*target, target->onMouseUp, Qt::LeftButton, m_lastPos);
}

void Stage::hideEvent(QHideEvent *event)
{
    // A hidden widget would not get the button's release, so the hold ends here.
    releaseCapture();
    QWidget::hideEvent(event);
}

bool Stage::event(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        // The background colour.
        m_stale = QRegion(drawingRect());
    }
    if (event->type() == QEvent::WindowDeactivate)
        releaseCapture();
    // Without a pointer handler, touches take QWidget's usual path instead.
    if (m_pointerHandler && (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate
                             || event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel))
        return touchEvent(static_cast<QTouchEvent *>(event));
    return QWidget::event(event);
}

} // namespace drawing
