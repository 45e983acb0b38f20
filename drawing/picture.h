#pragma once

// A picture on the stage, painted by the stage rather than being a widget of its
// own: a rectangle in the stage's client pixels, a visibility, a place in the
// stage's stacking order, and either a stretched picture (an image or vector drawing
// stretched to the rectangle) or a drawing surface of exactly the rectangle's size
// that the scene draws on through a canvas.

#include "drawing/canvas.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace drawing {

class Stage;
class VectorPicture;

// Device pixels for drawing pixels shown `hundredths` / 100 times larger: device
// pixel d shows drawing pixel floor(d · 100 / hundredths), so drawing pixel x
// covers the device pixels [first(x), first(x + 1)). Whole-number arithmetic, so
// that a partial repaint, a whole one and the mouse agree at every factor.
struct DeviceGrid {
    int hundredths = 100;

    int first(int drawing) const;
    int drawingAt(int device) const;
    // The device pixels that show `drawing`.
    QRect deviceRect(const QRect &drawing) const;
    // The drawing pixels all of whose device pixels lie inside `device`.
    QRect drawingRectWithin(const QRect &device) const;
    // From floor(x · hundredths / 100) to the end of deviceRect: the device pixels
    // that show `drawing`, whatever finer grid (a high device pixel ratio) lies
    // below this one.
    QRect deviceRectAround(const QRect &drawing) const;
};

// A drawing surface kept for later, run-length packed: a surface is mostly white,
// and a run of equal pixels costs 8 bytes. Immutable once made, so any number of
// states may share one.
class PackedSurface {
public:
    explicit PackedSurface(const QImage &surface); // Format_RGB32
    QImage unpacked() const;                         // equal to the surface it was made from
    std::size_t bytes() const { return m_runs.size() * sizeof(Run); }

private:
    struct Run {
        quint32 length;
        QRgb pixel;
    };
    QSize m_size;
    std::vector<Run> m_runs;
};

struct PictureMouseEvent {
    Qt::MouseButton button = Qt::NoButton; // the button pressed or released; none on a move
    QPoint pos;                            // in the picture's own pixels, may lie outside it
};

class Picture {
public:
    using MouseHandler = std::function<void(const PictureMouseEvent &)>;

    Picture(Stage &stage, const QString &name, const QRect &geometry, bool transparent);
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    const QString &objectName() const { return m_name; }

    // Everything about the picture that drawing and moving change: its rectangle,
    // visibility, see-through flag, mouse pass-through, its surface's pixels and
    // the canvas's pen and current point. A design picture is not part of it.
    struct State {
        QRect geometry;
        bool visible = true;
        bool transparent = false;
        bool letsMouseThrough = false;
        std::shared_ptr<const PackedSurface> surface; // null while the picture has none
        Pen pen;
        QPoint penPos;
    };
    // Packs the surface only when it changed since the picture last packed or
    // restored it; otherwise the state shares the earlier packing.
    State state() const;
    // Puts the picture back as it was in `state`, invalidating what it showed
    // before and what it shows now; calls no mouse handler.
    void restore(const State &state);

    QRect geometry() const { return m_geometry; }
    int left() const { return m_geometry.x(); }
    int top() const { return m_geometry.y(); }
    int width() const { return m_geometry.width(); }
    int height() const { return m_geometry.height(); }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setGeometry(const QRect &geometry);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // Exactly white pixels of a transparent picture's surface are see-through.
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // A picture that lets the mouse through is never the target of a press, move or
    // release: the stage hands them to the pictures below it.
    bool letsMouseThrough() const { return m_letsMouseThrough; }
    void setLetsMouseThrough(bool through) { m_letsMouseThrough = through; }

    void bringToFront();
    void sendToBack();

    // Paints every invalid area of the stage, this picture's rectangle included,
    // before returning; delivers no other event.
    void repaintNow();

    // The drawing surface, created white at the picture's size on first use.
    Canvas &canvas();
    bool hasSurface() const { return !m_surface.isNull(); }
    const QImage &surface() const { return m_surface; }

    // Shows `image` or `drawing` stretched to the rectangle, smoothly.
    void setStretchedPicture(const QImage &image);
    void setStretchedPicture(std::shared_ptr<const VectorPicture> drawing);
    bool hasStretchedPicture() const { return !m_stretched.isNull() || m_drawing; }

    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;

    // For the stage: paints the part of this picture inside `clip` (the stage's
    // pixels, which are drawing pixels) with `painter`; at a high device pixel ratio
    // a stretched picture from a copy scaled smoothly to the device's size.
    void paint(QPainter &painter, const QRect &clip);
    // For the stage, magnified: paints the device pixels `device` of `grid` that this
    // picture shows into `target`, an opaque Format_RGB32 image of `device`'s size: a
    // drawing surface as blocks of whole device pixels, a stretched picture from a
    // copy scaled smoothly to its device pixels.
    void paintDevicePixels(QImage &target, const QRect &device, const DeviceGrid &grid);

private:
    void moveTo(const QRect &geometry);
    void surfaceChanged();
    const QImage &composed();
    // In the picture's own pixels, the bounds of what a transparent surface shows.
    const QRect &drawnBounds();
    const QImage &scaledToDevice(qreal devicePixelRatio);
    const QImage &scaledTo(const QSize &size);
    // In the picture's own pixels: outside it, the picture shows nothing.
    QRect shownBounds();

    Stage &m_stage;
    QString m_name;
    QRect m_geometry;
    bool m_visible = true;
    bool m_transparent = false;
    bool m_letsMouseThrough = false;

    QImage m_surface; // Format_RGB32, always the picture's size once created
    Canvas m_canvas;
    QImage m_composed; // premultiplied copy with white see-through, for transparent pictures
    bool m_composedStale = true;
    QRect m_drawnBounds; // of the surface's pixels that are not see-through, for transparent pictures
    bool m_drawnBoundsStale = true;

    QImage m_stretched;
    std::shared_ptr<const VectorPicture> m_drawing;
    QImage m_scaled; // the stretched picture at the device size it was last painted at

    // The surface as last packed or restored; stale once the surface changed since.
    mutable std::shared_ptr<const PackedSurface> m_packed;
    mutable bool m_packedStale = true;
};

} // namespace drawing
