#pragma once

// A picture on the stage, painted by the stage rather than being a widget of its
// own: a rectangle in the stage's client pixels, a visibility, a place in the
// stage's stacking order, and either a stretched picture (an image or vector drawing
// stretched to the rectangle) or a drawing surface of exactly the rectangle's size
// that the scene draws on through a canvas.
//
// A drawing surface is kept in drawing pixels (what tests, hit tests, snapshots and
// renderings at 100 % read) and, while the stage shows it larger, also at the
// screen's resolution: a device surface of exactly the device pixels of the
// picture's rectangle, on the stage's grid where the picture lies (DevicePlacement),
// that the canvas draws on alongside; it is drawn afresh from the canvas's recorded
// calls when the scale changes and when a move at a fractional scale puts the
// picture on another placement (the one before is kept, for a picture that slides).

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
        std::shared_ptr<const Recording> recording;   // the calls that drew it, with it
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
    // drawing surface from its device surface at that grid (drawn for the occasion
    // when the screen's is at another one; at 100 % the surface itself), a stretched
    // picture from a copy scaled smoothly to its device pixels.
    void paintDevicePixels(QImage &target, const QRect &device, const DeviceGrid &grid);
    // For the stage: the grid the screen shows the picture on. While it is not 100,
    // the canvas draws on a device surface at it too, made when first needed.
    void setDeviceGrid(const DeviceGrid &grid);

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
    // The device surface at the screen's grid, drawn from the recording if need be;
    // null at 100 %.
    const QImage *deviceSurface();
    // In the device surface's pixels, the bounds of what it shows when transparent.
    const QRect &deviceDrawnBounds();
    void dropDeviceSurface();
    // The drawing pixels as blocks of device pixels, inside `shown`.
    void paintBlocks(QImage &target, const QRect &device, const DeviceGrid &grid, const QRect &shown);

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

    Recording m_recording; // the canvas's calls since the surface was made, filled or restored
    DeviceGrid m_deviceGrid;
    QImage m_device; // the surface at m_deviceGrid while it is not 100, for the picture's placement on it
    DevicePlacement m_devicePlacement;
    bool m_deviceDrawn = false;
    QImage m_spareDevice; // the one before, at another placement, while nothing was drawn since
    DevicePlacement m_sparePlacement;
    bool m_spareDrawn = false;
    QRect m_spareDrawnBounds;
    bool m_spareDrawnBoundsStale = true;
    QRect m_deviceDrawnBounds;
    bool m_deviceDrawnBoundsStale = true;

    QImage m_stretched;
    std::shared_ptr<const VectorPicture> m_drawing;
    QImage m_scaled; // the stretched picture at the device size it was last painted at

    // The surface as last packed or restored; stale once the surface changed since.
    mutable std::shared_ptr<const PackedSurface> m_packed;
    mutable std::shared_ptr<const Recording> m_packedRecording;
    mutable bool m_packedStale = true;
};

} // namespace drawing
