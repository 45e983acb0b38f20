#pragma once

// The drawing area: one widget that owns the pictures (which are no widgets), keeps
// their stacking order, paints them and routes the mouse to them. Child widgets
// (buttons, edit fields, the status bar) always lie above every picture.
//
// Mouse routing: a press goes to the topmost visible picture whose rectangle holds
// the pointer, see-through pixels included, passing over pictures that let the
// mouse through. A left press captures the mouse for
// that picture: every event goes to it, in its own coordinates, until the left
// button is released; losing the capture (the window is deactivated or hidden, or
// a move arrives without the left button) delivers a release at once. Without a
// capture, moves and releases go to the topmost visible picture under the pointer.
//
// Sharp at every scale: drawing surfaces are drawn at the device's resolution, not
// grown from their drawing pixels. At a magnification, or on a screen whose device
// pixel ratio is not 1, each picture's canvas draws on a device surface too (see
// canvas.h): lines keep one width in whole device pixels, text takes the larger
// font. Drawing pixels stay what the scene, hit tests, snapshots and a rendering
// at 100 % see, and at 100 % on a plain screen they are exactly the screen's pixels.
//
// Drawing pixels and widget pixels: pictures, their invalid areas and the mouse
// positions handed to them are in drawing pixels. At a magnification m (in
// hundredths) the widget is m times the drawing's size (rounded up), widget pixel
// p shows drawing pixel floor(p / m), so drawing pixel x covers the widget pixels
// [ceil(x·m), ceil((x + 1)·m)) (see DeviceGrid; at a device pixel ratio r the same
// holds for device pixels with m · r, rounded to hundredths). The mouse follows
// the same rule at every magnification and ratio, 100 % included: a position is
// the drawing pixel that the device pixel under it shows. Child widgets placed with
// setWidgetGeometry keep their place in drawing pixels and are laid out at every
// magnification; their fonts are the window's business.

#include "drawing/picture.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTouchEvent;

namespace drawing {

class Stage : public QWidget {
    Q_OBJECT
public:
    explicit Stage(QWidget *parent = nullptr);
    ~Stage() override;

    // Adds a picture above all existing ones; pictures live as long as the stage.
    Picture &addPicture(const QString &name, const QRect &geometry, bool transparent = false);

    Picture *picture(const QString &name) const;
    // Bottom first.
    const std::vector<Picture *> &stackingOrder() const { return m_order; }
    Picture *pictureAt(const QPoint &pos) const;

    // Every picture's state and the stacking order, to be put back later with
    // restore(): pictures in the order they were added, the order as indices into
    // it, bottom first. Surfaces unchanged since the last snapshot are shared with
    // it. The capture of the mouse and the magnification are no part of it.
    struct Snapshot {
        std::vector<Picture::State> pictures;
        std::vector<int> order;
    };
    Snapshot snapshot() const;
    // Everything the stage shows is painted afresh when events are next processed.
    void restore(const Snapshot &snapshot);
    Picture *capturedPicture() const { return m_captured; }

    // The pointer taken from the pictures: while a handler is set, every press, move
    // and release of the mouse (a pen's included, as the window system turns it into
    // mouse events) and a single finger's touch go to it, in drawing pixels, and no
    // picture hears of them. A left press (a finger's touch) is held until its
    // release; losing it, as a capture is lost, delivers a release, and a second
    // finger cancels it (the rest of that touch goes nowhere). A touch that begins
    // on a child widget is left to the widget. Without a handler, touches reach the
    // pictures as the window system's mouse events.
    struct PointerEvent {
        enum class Type { Press, Move, Release, Cancel };
        Type type = Type::Move;
        QPoint pos; // drawing pixels
        Qt::MouseButton button = Qt::NoButton; // pressed or released; a finger is the left button
        bool touch = false;
    };
    using PointerHandler = std::function<void(const PointerEvent &)>;
    void setPointerHandler(PointerHandler handler);
    bool hasPointerHandler() const { return static_cast<bool>(m_pointerHandler); }

    // Magnification (1 unless set): the widget takes the drawing's size times
    // `factor` (>= 1), pictures are painted that much larger (drawing surfaces drawn
    // again at the device's resolution from their canvases' calls, stretched pictures
    // smoothly at it), mouse positions are divided by it, placed child widgets move
    // and grow with it. A held mouse capture ends first, with a release.
    // The factor counts in hundredths.
    void setMagnification(qreal factor);
    qreal magnification() const { return m_grid.hundredths / 100.0; }
    // The drawing's size in drawing pixels.
    QSize drawingSize() const { return m_grid.hundredths == 100 ? size() : m_drawingSize; }
    // Places a child widget at `rect` in drawing pixels, now and at every magnification.
    void setWidgetGeometry(QWidget *child, const QRect &rect);
    QRect widgetGeometry(const QWidget *child) const;
    // What a rendering differs in from the screen: another background colour in
    // place of the stage's, and pictures left out.
    struct RenderOptions {
        std::optional<QColor> background;
        QList<const Picture *> leftOut;
    };
    // The drawing pixels of `rect` painted `scale` times larger (in hundredths, on
    // the same grid as the screen at that magnification: drawing surfaces sharp,
    // drawn at that scale as the screen draws them, at 1 exactly their drawing
    // pixels; stretched pictures smooth) on the stage's background colour, without
    // child widgets and without the pictures shown on the screen only. A null image
    // when memory runs out.
    QImage render(const QRect &rect, qreal scale, const RenderOptions &options = {});
    // `picture` is shown on the screen and left out of every rendering (feedback
    // that means something only while the learner works).
    void setScreenOnly(const Picture &picture);

    // For pictures.
    // What the stage shows inside `rect` changed.
    void invalidate(const QRect &rect);
    // A picture moved without changing its pixels: it showed something inside `from`
    // and now inside `to`.
    void invalidateMove(const QRect &from, const QRect &to);
    // Paints every invalid area at once, delivering no other event; `rect` then shows
    // the pictures as they are now.
    void repaintArea(const QRect &rect);
    void raise(Picture &picture);
    void lower(Picture &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    void releaseCapture();
    void sendPointer(PointerEvent::Type type, const QPoint &pos, Qt::MouseButton button, bool touch);
    bool touchEvent(QTouchEvent *event);
    QRect toWidget(const QRect &drawing) const;
    void paintDevicePixels(QImage &image, const QRect &device, const DeviceGrid &grid, const RenderOptions &options = {});
    // Device pixels for drawing pixels: the magnification times the device pixel ratio.
    DeviceGrid deviceGrid() const;
    // Gives every picture the device grid of now (their device surfaces are drawn
    // anew) and marks the whole drawing stale.
    void useDeviceGrid();
    // The drawing pixel that the device pixel under `widget` shows.
    QPoint toDrawing(const QPointF &widget) const;
    QRect drawingRect() const { return QRect(QPoint(0, 0), drawingSize()); }
    void layOutChildren();
    static void deliver(Picture &picture, const Picture::MouseHandler &handler,
                        Qt::MouseButton button, const QPoint &stagePos);

    std::vector<std::unique_ptr<Picture>> m_pictures;
    std::vector<Picture *> m_order;
    // Invalidated and not painted since (drawing pixels): only there may the screen
    // differ from the pictures.
    QRegion m_stale;
    Picture *m_captured = nullptr;
    QPoint m_lastPos; // drawing pixels
    DeviceGrid m_grid; // widget pixels for drawing pixels
    DeviceGrid m_pictureGrid; // the device grid the pictures' device surfaces are drawn on
    QSize m_drawingSize; // while the magnification is not 1
    // Child widgets in drawing pixels; one that is destroyed first turns null here.
    std::vector<std::pair<QPointer<QWidget>, QRect>> m_placed;
    QList<const Picture *> m_screenOnly;
    PointerHandler m_pointerHandler;
    bool m_pointerHeld = false; // a left press or a finger handed to the handler, not yet released
    bool m_touchIgnored = false; // the touch under way has had a second finger, or began on a child
};

} // namespace drawing
