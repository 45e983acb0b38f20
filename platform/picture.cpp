/*
 * Keeps what one picture shows on the stage and puts it on screen: a surface drawn through the
 * canvas or, without one, a design image or SVG scaled to the picture's size. Changes only mark
 * the derived data stale and invalidate the stage; the transparent copy, the scaled design and the
 * pixel runs are rebuilt when painting or a move next needs them. paint() draws through a QPainter
 * at any device scale, composeInto() writes the same content straight into a frame's pixels at
 * scale 1, and both share the one cached scaled design.
 */
#include "platform/picture.h"

#include "platform/stage.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Exactly white is see-through on transparent pictures; the alpha byte of an RGB32
// pixel carries no meaning.
inline bool isWhite(QRgb pixel)
{
    return (pixel & 0x00ffffffu) == 0x00ffffffu;
}

// x * a / 255 per channel, rounded as the raster paint engine rounds it, so that a
// blended pixel comes out as QPainter's source-over gives it.
inline QRgb byteMul(QRgb x, unsigned a)
{
    // Spreads the four channels over 16-bit lanes, so that one multiplication scales them all; 255
    // * 255 still fits a lane. For a channel of 200 and a = 128: 25600, plus 25600 >> 8 = 100,
    // plus 128 gives 25828, and >> 8 gives 100.
    std::uint64_t t = ((std::uint64_t{x} | (std::uint64_t{x} << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return static_cast<QRgb>(t) | static_cast<QRgb>(t >> 24);
}

} // namespace

// The canvas gets m_surface by reference and reports each drawing to surfaceChanged() of this very
// object, so moveTo() and canvas() can assign a new image without telling the canvas.
Picture::Picture(Stage &stage, const QString &name, const QRect &geometry, bool transparent)
    : m_stage(stage)
    , m_name(name)
    , m_geometry(geometry)
    , m_transparent(transparent)
    , m_canvas(m_surface, [this] { surfaceChanged(); })
{
}

void Picture::setLeft(int left)
{
    moveTo(QRect(left, top(), width(), height()));
}

void Picture::setTop(int top)
{
    moveTo(QRect(left(), top, width(), height()));
}

void Picture::setWidth(int width)
{
    moveTo(QRect(left(), top(), width, height()));
}

void Picture::setHeight(int height)
{
    moveTo(QRect(left(), top(), width(), height));
}

void Picture::setGeometry(const QRect &geometry)
{
    moveTo(geometry);
}

void Picture::moveTo(const QRect &geometry)
{
    if (geometry == m_geometry)
        return;
    const QRect old = m_geometry;
    // A negative size becomes 0: a width of -5 is stored as 0.
    m_geometry = QRect(geometry.topLeft(), geometry.size().expandedTo(QSize(0, 0)));
    const bool resized = old.size() != m_geometry.size();
    if (hasSurface() && resized) {
        // The surface follows the control's size; what fits keeps its pixels.
        QImage grown(m_geometry.size(), QImage::Format_RGB32);
        grown.fill(colors::white);
        // An empty size gives a null image, which cannot be painted on. The old pixels are then
        // dropped, and the drawing starts white again once the picture has a size.
        if (!grown.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, m_surface);
        }
        m_surface = grown;
        m_composedStale = true;
        m_surfaceRunsStale = true;
    }
    if (!m_visible)
        return;
    // A new size can change every pixel, as the design is rescaled, so both rectangles are
    // repainted whole.
    if (resized) {
        m_stage.invalidate(*this, old);
        m_stage.invalidate(*this, m_geometry);
        return;
    }
    // A move changes the screen only where the picture shows something: a moving
    // transparent drawing repaints the bounds of its lines, not its whole rectangle.
    // Should the surface have changed since it was last painted, that change has
    // already invalidated the old rectangle.
    const QRect shown = shownBounds();
    // The bounds are relative to the picture: an area at x = 5 in a picture moved from x = 100 to
    // 103 is passed as 105 before and 108 after.
    m_stage.invalidateMove(*this, shown.translated(old.topLeft()), shown.translated(m_geometry.topLeft()));
}

QRect Picture::shownBounds()
{
    if (hasSurface())
        return m_transparent ? surfaceRuns().bounds : QRect(QPoint(0, 0), m_surface.size());
    if (!m_design.isNull() || m_svg)
        return QRect(QPoint(0, 0), m_geometry.size());
    return {};
}

void Picture::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Hiding must repaint the area as well, so this does not depend on m_visible as the other
    // setters do.
    m_stage.invalidate(*this, m_geometry);
}

void Picture::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    // No cache goes stale here, because the transparent copy and the runs are derived from the
    // surface alone.
    m_transparent = transparent;
    if (m_visible)
        m_stage.invalidate(*this, m_geometry);
}

void Picture::bringToFront()
{
    m_stage.raise(*this);
}

void Picture::sendToBack()
{
    m_stage.lower(*this);
}

void Picture::repaintNow()
{
    m_stage.repaintArea(m_geometry);
}

// The surface comes into being on the first call with a non-empty size. Painting prefers a surface
// to the design picture, so from then on the white surface covers the design even if nothing is
// drawn.
Canvas &Picture::canvas()
{
    if (m_surface.isNull() && !m_geometry.isEmpty()) {
        m_surface = QImage(m_geometry.size(), QImage::Format_RGB32);
        m_surface.fill(colors::white);
        surfaceChanged();
    }
    return m_canvas;
}

void Picture::surfaceChanged()
{
    // Marked even while hidden; otherwise the picture would show its old drawing when made visible
    // again.
    m_composedStale = true;
    m_surfaceRunsStale = true;
    if (m_visible)
        m_stage.invalidate(*this, m_geometry);
}

void Picture::setDesignPicture(const QImage &image)
{
    m_design = image;
    m_svg.reset();
    // Dropping the scaled copy forces scaledDesign() to rebuild; with an unchanged size it would
    // otherwise go on returning the previous design.
    m_scaled = QImage();
    m_designRunsStale = true;
    if (m_visible)
        m_stage.invalidate(*this, m_geometry);
}

void Picture::setDesignPicture(std::shared_ptr<QSvgRenderer> svg)
{
    m_design = QImage();
    m_svg = std::move(svg);
    m_scaled = QImage();
    m_designRunsStale = true;
    if (m_visible)
        m_stage.invalidate(*this, m_geometry);
}

const QImage &Picture::composed()
{
    if (!m_composedStale)
        return m_composed;
    m_composedStale = false;
    if (m_composed.size() != m_surface.size())
        m_composed = QImage(m_surface.size(), QImage::Format_ARGB32_Premultiplied);
    // Each pixel is overwritten, so a reused image needs no clearing. Alpha ends up as 0 or 255
    // only, which makes the colours valid as premultiplied ones unchanged.
    for (int y = 0; y < m_surface.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(m_surface.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(m_composed.scanLine(y));
        for (int x = 0; x < m_surface.width(); ++x)
            dst[x] = (src[x] | 0xff000000u) == 0xffffffffu ? 0u : (src[x] | 0xff000000u);
    }
    return m_composed;
}

const QImage &Picture::scaledDesign(qreal deviceScale)
{
    // Rounded to whole device pixels: a width of 33 at scale 1.5 gives 50. Only one size is
    // cached, so switching between scales rebuilds the image each time.
    const QSize deviceSize(qRound(width() * deviceScale), qRound(height() * deviceScale));
    if (m_scaled.size() == deviceSize && !m_scaled.isNull())
        return m_scaled;
    if (m_svg) {
        m_scaled = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
        m_scaled.fill(Qt::transparent);
        QPainter painter(&m_scaled);
        painter.setRenderHint(QPainter::Antialiasing);
        m_svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
    } else {
        m_scaled = m_design.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Only these two 32-bit formats may leave here, since composeInto() reads the pixels as
        // QRgb and picks copying or blending by the alpha channel.
        if (m_scaled.format() != QImage::Format_RGB32 && m_scaled.format() != QImage::Format_ARGB32_Premultiplied)
            m_scaled = m_scaled.convertToFormat(m_scaled.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                           : QImage::Format_RGB32);
    }
    m_designRunsStale = true;
    return m_scaled;
}

void Picture::paint(QPainter &painter, const QRect &clip, qreal deviceScale)
{
    const QRect target = m_geometry & clip;
    if (target.isEmpty())
        return;
    const QPoint offset = target.topLeft() - m_geometry.topLeft();
    if (hasSurface()) {
        const QImage &image = m_transparent ? composed() : m_surface;
        painter.drawImage(target, image, QRect(offset, target.size()));
    } else if (!m_design.isNull() || m_svg) {
        const qreal dpr = deviceScale;
        const QImage &image = scaledDesign(dpr);
        // The design is already in device pixels, so the source rectangle is scaled too: an offset
        // of 10 at scale 1.5 starts at 15. The surface above stays in logical pixels and is left
        // to the painter to scale.
        const QRectF source(offset.x() * dpr, offset.y() * dpr, target.width() * dpr, target.height() * dpr);
        painter.drawImage(QRectF(target), image, source);
    }
}

} // namespace platform

namespace platform {

const Picture::Runs &Picture::surfaceRuns()
{
    if (m_surfaceRunsStale) {
        m_surfaceRunsStale = false;
        findSurfaceRuns(m_surface, m_surfaceRuns);
    }
    return m_surfaceRuns;
}

// Lists the stretches of non-white pixels row by row. The runs of row y are those from rowStart[y]
// up to but excluding rowStart[y + 1], hence the extra entry at the end. A run excludes its end:
// pixels 3 to 6 give {3, 7}.
void Picture::findSurfaceRuns(const QImage &surface, Runs &runs)
{
    const int w = surface.width();
    const int h = surface.height();
    runs.rowStart.assign(static_cast<std::size_t>(h) + 1, 0);
    runs.runs.clear();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        runs.rowStart[y] = static_cast<int>(runs.runs.size());
        const auto *row = reinterpret_cast<const QRgb *>(surface.constScanLine(y));
        int x = 0;
        while (x < w) {
            if (x + 8 <= w) {
                // Most of a drawing is white: skip it eight pixels at a time.
                QRgb all = row[x];
                // The AND of eight pixels is white only if each of them is, as one cleared colour
                // bit survives in the result.
                for (int i = 1; i < 8; ++i)
                    all &= row[x + i];
                if (isWhite(all)) {
                    x += 8;
                    continue;
                }
            }
            if (isWhite(row[x])) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < w && !isWhite(row[x]))
                ++x;
            runs.runs.push_back({begin, x, false});
            left = std::min(left, begin);
            right = std::max(right, x - 1);
            top = std::min(top, y);
            bottom = y;
        }
    }
    runs.rowStart[h] = static_cast<int>(runs.runs.size());
    // An all-white surface has null bounds, so composeRuns() returns at once and a move has
    // nothing to show.
    runs.bounds = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Splits each row where the kind of pixel changes: alphas 0, 0, 255, 255, 128 give a copy run {2,
// 4} and a blend run {4, 5}. The bounds are not tightened to the visible pixels.
void Picture::findDesignRuns(const QImage &design, Runs &runs)
{
    const int w = design.width();
    const int h = design.height();
    runs.rowStart.assign(static_cast<std::size_t>(h) + 1, 0);
    runs.runs.clear();
    // 0: nothing to draw, 1: copy, 2: blend.
    const auto kind = [](QRgb pixel) { return qAlpha(pixel) == 0 ? 0 : qAlpha(pixel) == 255 ? 1 : 2; };
    for (int y = 0; y < h; ++y) {
        runs.rowStart[y] = static_cast<int>(runs.runs.size());
        const auto *row = reinterpret_cast<const QRgb *>(design.constScanLine(y));
        int x = 0;
        while (x < w) {
            const int k = kind(row[x]);
            const int begin = x;
            while (x < w && kind(row[x]) == k)
                ++x;
            if (k != 0)
                runs.runs.push_back({begin, x, k == 2});
        }
    }
    runs.rowStart[h] = static_cast<int>(runs.runs.size());
    runs.bounds = QRect(QPoint(0, 0), design.size());
}

// Composes `source`, whose pixel (0, 0) lies at `origin` in the frame, onto the
// frame inside `target`, run by run.
void Picture::composeRuns(QImage &frame, const QRect &target, const QImage &source, const QPoint &origin,
                          const Runs &runs)
{
    const QRect rows = target & runs.bounds.translated(origin);
    if (rows.isEmpty())
        return;
    // The target's columns in source coordinates, end excluded: with the origin at 100 and a
    // target from 110 to 149, from is 10 and to is 50.
    const int from = target.left() - origin.x();
    const int to = target.right() + 1 - origin.x();
    uchar *frameBits = frame.bits();
    const qsizetype frameStride = frame.bytesPerLine();
    const uchar *sourceBits = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        const int sy = y - origin.y();
        const Run *run = runs.runs.data() + runs.rowStart[sy];
        const Run *end = runs.runs.data() + runs.rowStart[sy + 1];
        const auto *src = reinterpret_cast<const QRgb *>(sourceBits + sy * sourceStride);
        // Shifted by the origin so that the same x indexes source and frame.
        auto *dst = reinterpret_cast<QRgb *>(frameBits + y * frameStride) + origin.x();
        for (; run != end && run->begin < to; ++run) {
            // A run wholly left of the target gets stop <= begin, and its loops do nothing.
            const int begin = std::max(run->begin, from);
            const int stop = std::min(run->end, to);
            if (!run->blend) {
                for (int x = begin; x < stop; ++x)
                    dst[x] = src[x] | 0xff000000u;
            } else {
                // Source-over with premultiplied colours: a channel of 128 at alpha 128 over 200
                // gives 128 + 100 = 228. An opaque frame pixel stays opaque.
                for (int x = begin; x < stop; ++x)
                    dst[x] = src[x] + byteMul(dst[x], 255u - qAlpha(src[x]));
            }
        }
    }
}

void Picture::composeInto(QImage &frame, const QRect &clip)
{
    // Clipping to the frame keeps the direct writes below inside its memory; they also need a
    // frame of 32-bit pixels.
    const QRect target = m_geometry & clip & frame.rect();
    if (target.isEmpty())
        return;
    const QImage *source = nullptr;
    const Runs *runs = nullptr;
    if (hasSurface()) {
        source = &m_surface;
        if (m_transparent)
            runs = &surfaceRuns();
    } else if (!m_design.isNull() || m_svg) {
        source = &scaledDesign(1.0);
        if (source->hasAlphaChannel()) {
            // Checked only after scaledDesign(), which sets the flag whenever it rebuilds the
            // image; the runs must match the image being composed.
            if (m_designRunsStale) {
                m_designRunsStale = false;
                findDesignRuns(m_scaled, m_designRuns);
            }
            runs = &m_designRuns;
        }
    } else {
        return;
    }
    // Rows and columns are read straight from the source, so the area must not reach beyond its
    // size.
    const QRect inside = target & QRect(m_geometry.topLeft(), source->size());
    if (inside.isEmpty())
        return;
    if (runs) {
        composeRuns(frame, inside, *source, m_geometry.topLeft(), *runs);
        return;
    }
    // Opaque: whole rows.
    uchar *frameBits = frame.bits();
    const qsizetype frameStride = frame.bytesPerLine();
    // The frame's columns start at inside.left(), the source's at the picture's own left edge.
    const int sx = inside.left() - left();
    const auto bytes = static_cast<std::size_t>(inside.width()) * sizeof(QRgb);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto *dst = reinterpret_cast<QRgb *>(frameBits + y * frameStride) + inside.left();
        const auto *src = reinterpret_cast<const QRgb *>(source->constScanLine(y - top())) + sx;
        std::memcpy(dst, src, bytes);
    }
}

} // namespace platform
