#pragma once

// A windowless picture control on the stage: a rectangle in the stage's client
// pixels, a visibility, a place in the stage's stacking order, and either a design
// picture drawn stretched to the rectangle or a drawing surface of exactly the
// rectangle's size that the scene draws on through a canvas.

#include "platform/canvas.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QSvgRenderer;

namespace platform {

class Stage;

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

    void bringToFront();
    void sendToBack();

    // Paints every invalid area of the stage, this picture's rectangle included,
    // before returning; delivers no other event.
    void repaintNow();

    // The drawing surface, created white at the picture's size on first use.
    Canvas &canvas();
    bool hasSurface() const { return !m_surface.isNull(); }
    const QImage &surface() const { return m_surface; }

    void setDesignPicture(const QImage &image);
    void setDesignPicture(std::shared_ptr<QSvgRenderer> svg);

    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;

    // For the stage: paints the part of this picture inside `clip` (drawing pixels)
    // with `painter`, whose device pixels are `deviceScale` times smaller than drawing
    // pixels: a drawing surface pixel for pixel (nearest-neighbour), a design picture
    // from a copy scaled smoothly to the device's size.
    void paint(QPainter &painter, const QRect &clip, qreal deviceScale);

    // For the stage: composes the part of this picture inside `clip` onto `frame`, an
    // opaque Format_RGB32 image in the stage's pixels at device pixel ratio 1. The
    // pixels come out exactly as paint() gives them there.
    void composeInto(QImage &frame, const QRect &clip);

private:
    // What a picture shows, row by row: runs of pixels [begin, end) in its own
    // pixels, each copied, or blended where a design picture is partly transparent.
    // `bounds` holds every run.
    struct Run {
        int begin;
        int end;
        bool blend;
    };
    struct Runs {
        std::vector<int> rowStart; // runs of row y: rowStart[y] ... rowStart[y + 1] - 1
        std::vector<Run> runs;
        QRect bounds;
    };
    static void findSurfaceRuns(const QImage &surface, Runs &runs);
    static void findDesignRuns(const QImage &design, Runs &runs);
    static void composeRuns(QImage &frame, const QRect &target, const QImage &source, const QPoint &origin,
                            const Runs &runs);

    void moveTo(const QRect &geometry);
    void surfaceChanged();
    const QImage &composed();
    const Runs &surfaceRuns();
    const QImage &scaledDesign(qreal deviceScale);
    // In the picture's own pixels: outside it, the picture shows nothing.
    QRect shownBounds();

    Stage &m_stage;
    QString m_name;
    QRect m_geometry;
    bool m_visible = true;
    bool m_transparent = false;

    QImage m_surface; // Format_RGB32, always the picture's size once created
    Canvas m_canvas;
    QImage m_composed; // premultiplied copy with white see-through, for transparent pictures
    bool m_composedStale = true;
    Runs m_surfaceRuns; // the surface's pixels that are not see-through, for transparent pictures
    bool m_surfaceRunsStale = true;

    QImage m_design;
    std::shared_ptr<QSvgRenderer> m_svg;
    QImage m_scaled; // the design picture at the device size it was last painted at
    Runs m_designRuns; // of m_scaled, when it has an alpha channel
    bool m_designRunsStale = true;
};

} // namespace platform
