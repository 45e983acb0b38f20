/*
 * Holds a picture's pixels, hands out the canvas that draws on them, and paints them either
 * through a QPainter or directly into device pixels. Drawing arrives through canvas(), whose
 * callback surfaceChanged() marks everything derived from the surface as stale and asks the stage
 * to repaint; the derived data is rebuilt when next asked for. For a scale other than 100 % the
 * recorded calls are replayed onto a device surface, with enlarged blocks of drawing pixels as the
 * fallback. state() and restore() exchange run-length packed snapshots that are shared by pointer.
 * A new way of changing the surface must set the same stale flags, or old pixels stay on the
 * screen.
 */
#include "drawing/picture.h"

#include "drawing/stage.h"
#include "drawing/vectorpicture.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace drawing {

namespace {

// Exactly white is see-through on transparent pictures; the alpha byte of an RGB32
// pixel carries no meaning.
inline bool isWhite(QRgb pixel)
{
    return (pixel & 0x00ffffffu) == 0x00ffffffu;
}

// In `image`'s pixels, the bounds of its pixels that are not exactly white.
QRect boundsOfNonWhite(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int x = 0;
        while (x < w) {
            if (x + 8 <= w) {
                // Most of a drawing is white: skip it eight pixels at a time.
                QRgb all = row[x];
                for (int i = 1; i < 8; ++i)
                    all &= row[x + i];
                // The AND of eight pixels has all its colour bits set only if each of the eight
                // does, so one test stands for eight: a single black pixel among them makes the
                // result black, and the pixels are then looked at singly.
                if (isWhite(all)) {
                    x += 8;
                    continue;
                }
            }
            if (!isWhite(row[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                // Rows are visited downwards, so the latest row with a find is the lowest and
                // needs no max.
                bottom = y;
            }
            ++x;
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

// Stores the surface as runs of equal pixels, row after row, and a run may go on into the next
// row: a 4 × 2 surface filled with one value becomes a single run of length 8. Whole 32-bit values
// are compared, alpha byte included, so unpacking gives back the same bits.
PackedSurface::PackedSurface(const QImage &surface)
    : m_size(surface.size())
{
    for (int y = 0; y < surface.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(surface.constScanLine(y));
        for (int x = 0; x < surface.width(); ++x) {
            if (!m_runs.empty() && m_runs.back().pixel == line[x])
                ++m_runs.back().length;
            else
                m_runs.push_back({1, line[x]});
        }
    }
    m_runs.shrink_to_fit();
}

QImage PackedSurface::unpacked() const
{
    QImage image(m_size, QImage::Format_RGB32);
    // A null image, from an empty size or lack of memory, has no row 0 for the loop below to write
    // to.
    if (image.isNull())
        return image;
    // Runs continue across rows; the image's rows lie apart by bytesPerLine().
    int x = 0;
    int y = 0;
    QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(0));
    for (const Run &run : m_runs) {
        for (quint32 k = 0; k < run.length; ++k) {
            line[x] = run.pixel;
            // y is advanced only when a row is full. After the last pixel of the last row the line
            // pointer stays put, which is harmless because the run lengths add up to exactly width
            // × height.
            if (++x == m_size.width() && ++y < m_size.height()) {
                x = 0;
                line = reinterpret_cast<QRgb *>(image.scanLine(y));
            }
        }
    }
    return image;
}

// The canvas keeps a reference to m_surface and the callback captures this, so the picture must
// stay at one address for as long as its canvas is used. Replacing the surface means assigning to
// m_surface, which the canvas then sees too.
Picture::Picture(Stage &stage, const QString &name, const QRect &geometry, bool transparent)
    : m_stage(stage)
    , m_name(name)
    , m_geometry(geometry)
    , m_transparent(transparent)
    , m_canvas(m_surface, [this] { surfaceChanged(); })
{
    m_canvas.setRecording(&m_recording);
}

// Packs the surface only if it changed since the last snapshot; otherwise the new state shares the
// earlier packed surface and recording. restore() relies on that sharing, as it recognises
// unchanged pixels by the pointer. A picture without a surface leaves both pointers null.
Picture::State Picture::state() const
{
    State state;
    state.geometry = m_geometry;
    state.visible = m_visible;
    state.transparent = m_transparent;
    state.letsMouseThrough = m_letsMouseThrough;
    if (!m_surface.isNull()) {
        if (!m_packed || m_packedStale) {
            m_packed = std::make_shared<const PackedSurface>(m_surface);
            m_packedRecording = std::make_shared<const Recording>(m_recording);
            m_packedStale = false;
        }
        state.surface = m_packed;
        state.recording = m_packedRecording;
    }
    state.pen = m_canvas.pen();
    state.penPos = m_canvas.penPos();
    return state;
}

void Picture::restore(const State &state)
{
    // Compares pointers, not pixels: the packed surface must be the one the current pixels were
    // packed into or unpacked from, with nothing drawn since. A state without a surface matches
    // when there is none now.
    const bool samePixels = state.surface ? state.surface == m_packed && !m_packedStale && !m_surface.isNull() : m_surface.isNull();
    // With nothing visible changed, only the pen, the current point and the mouse setting are
    // taken over, and no repaint is asked for.
    if (samePixels && state.geometry == m_geometry && state.visible == m_visible && state.transparent == m_transparent) {
        m_letsMouseThrough = state.letsMouseThrough;
        m_canvas.pen() = state.pen;
        m_canvas.moveTo(state.penPos.x(), state.penPos.y());
        return;
    }
    const QRect old = m_geometry;
    const bool wasVisible = m_visible;
    m_geometry = state.geometry;
    m_visible = state.visible;
    m_transparent = state.transparent;
    m_letsMouseThrough = state.letsMouseThrough;
    if (!samePixels) {
        m_surface = state.surface ? state.surface->unpacked() : QImage();
        // The recording is copied, since the canvas goes on adding calls to m_recording while the
        // state's own copy must stay as it was. It has to change together with the surface,
        // because device surfaces are drawn from it alone.
        m_recording = state.recording ? *state.recording : Recording{m_surface.size(), {}};
        // Keeping the state's packed data lets the next state() reuse it and lets a repeated
        // restore of this state skip the unpacking.
        m_packed = state.surface;
        m_packedRecording = state.recording;
        m_packedStale = false;
        dropDeviceSurface();
        m_composedStale = true;
        m_drawnBoundsStale = true;
    }
    m_canvas.pen() = state.pen;
    m_canvas.moveTo(state.penPos.x(), state.penPos.y());
    if (wasVisible)
        m_stage.invalidate(old);
    if (m_visible)
        m_stage.invalidate(m_geometry);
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

// Every change of position or size made through the setters ends here. A pure move keeps the
// surface and repaints only what is shown; a change of size rebuilds the surface and repaints both
// the old and the new rectangle.
void Picture::moveTo(const QRect &geometry)
{
    if (geometry == m_geometry)
        return;
    const QRect old = m_geometry;
    // What it shows where it is (at a fractional scale a move may show it from
    // another device surface).
    const QRect oldShown = m_visible ? shownBounds() : QRect();
    // Negative sizes become 0: a width of -5 is stored as 0.
    m_geometry = QRect(geometry.topLeft(), geometry.size().expandedTo(QSize(0, 0)));
    const bool resized = old.size() != m_geometry.size();
    if (hasSurface() && resized) {
        // The surface follows the picture's size; what fits keeps its pixels.
        QImage grown(m_geometry.size(), QImage::Format_RGB32);
        // Pixels gained by growing are white, so they are see-through on a transparent picture.
        grown.fill(colors::white);
        if (!grown.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, m_surface);
        }
        m_surface = grown;
        m_canvas.resized(m_geometry.size());
        // The device surface kept aside has the old size.
        m_spareDevice = QImage();
        m_spareDrawn = false;
        m_packedStale = true;
        m_composedStale = true;
        m_drawnBoundsStale = true;
        m_deviceDrawnBoundsStale = true;
    }
    if (!m_visible)
        return;
    if (resized) {
        m_stage.invalidate(old);
        m_stage.invalidate(m_geometry);
        return;
    }
    // A move changes the screen only where the picture shows something: a moving
    // transparent drawing repaints the bounds of its lines, not its whole rectangle.
    // Should the surface have changed since it was last painted, that change has
    // already invalidated the old rectangle.
    m_stage.invalidateMove(oldShown.translated(old.topLeft()), shownBounds().translated(m_geometry.topLeft()));
}

// Returns drawing pixels relative to the picture's top-left corner. An opaque surface or a
// stretched picture counts as its full rectangle, a transparent surface as the bounds of its
// pixels that are not white, and a picture with nothing to show as empty.
QRect Picture::shownBounds()
{
    // Calling deviceSurface() here also brings m_device up to date for the current position, which
    // deviceDrawnBounds() below needs.
    if (hasSurface() && m_transparent && deviceSurface()) {
        // Drawn larger, a line's pen or a text's glyphs may reach a drawing pixel
        // further: the drawing pixels that show the device surface's bounds.
        const QRect device = deviceDrawnBounds();
        QRect shown = drawnBounds();
        if (!device.isEmpty()) {
            // The way back to drawing pixels goes through the stage's grid, not the picture's own
            // corner. At 150 % with left() 3, the picture starts at device pixel first(3) = 5; its
            // device pixel 2 is the grid's 7, which shows drawing pixel floor(700 / 150) = 4, so
            // pixel 1 of the picture.
            const QPoint origin(m_deviceGrid.first(left()), m_deviceGrid.first(top()));
            const QRect at = device.translated(origin);
            shown |= QRect(QPoint(m_deviceGrid.drawingAt(at.left()), m_deviceGrid.drawingAt(at.top())),
                           QPoint(m_deviceGrid.drawingAt(at.right()), m_deviceGrid.drawingAt(at.bottom())))
                         .translated(-m_geometry.topLeft());
        }
        return shown;
    }
    if (hasSurface())
        return m_transparent ? drawnBounds() : QRect(QPoint(0, 0), m_surface.size());
    if (hasStretchedPicture())
        return QRect(QPoint(0, 0), m_geometry.size());
    return {};
}

void Picture::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Invalidated whichever way the flag went, since hiding uncovers what lies below.
    m_stage.invalidate(m_geometry);
}

void Picture::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    if (m_visible)
        m_stage.invalidate(m_geometry);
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

// The surface is made on the first request, filled white, with an empty recording of the same size
// to match. An empty geometry makes none, and the canvas is returned all the same. From then on
// the surface is painted in preference to a stretched picture.
Canvas &Picture::canvas()
{
    if (m_surface.isNull() && !m_geometry.isEmpty()) {
        m_surface = QImage(m_geometry.size(), QImage::Format_RGB32);
        m_surface.fill(colors::white);
        m_recording = Recording{m_surface.size(), {}};
        dropDeviceSurface();
        surfaceChanged();
    }
    return m_canvas;
}

// Runs after each canvas operation that may have changed a pixel. m_device itself stays valid, as
// the canvas has drawn the same call on it; only its bounds have to be found again.
void Picture::surfaceChanged()
{
    // The canvas drew on the device surface in use, not on the one kept aside.
    m_spareDevice = QImage();
    m_spareDrawn = false;
    m_packedStale = true;
    m_composedStale = true;
    m_drawnBoundsStale = true;
    m_deviceDrawnBoundsStale = true;
    if (m_visible)
        m_stage.invalidate(m_geometry);
}

void Picture::setStretchedPicture(const QImage &image)
{
    m_stretched = image;
    m_drawing.reset();
    // scaledTo() compares nothing but the size, so without this reset a new picture of the same
    // size would go on showing the old one. The same holds for the overload below.
    m_scaled = QImage();
    if (m_visible)
        m_stage.invalidate(m_geometry);
}

void Picture::setStretchedPicture(std::shared_ptr<const VectorPicture> drawing)
{
    m_stretched = QImage();
    m_drawing = std::move(drawing);
    m_scaled = QImage();
    if (m_visible)
        m_stage.invalidate(m_geometry);
}

// The surface as an image QPainter can blend: white becomes fully transparent, every other pixel
// opaque. Every pixel is rewritten on a rebuild, so the image needs no clearing first.
const QImage &Picture::composed()
{
    if (!m_composedStale)
        return m_composed;
    m_composedStale = false;
    if (m_composed.size() != m_surface.size())
        m_composed = QImage(m_surface.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < m_surface.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(m_surface.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(m_composed.scanLine(y));
        for (int x = 0; x < m_surface.width(); ++x)
            dst[x] = (src[x] | 0xff000000u) == 0xffffffffu ? 0u : (src[x] | 0xff000000u);
    }
    return m_composed;
}

const QImage &Picture::scaledToDevice(qreal devicePixelRatio)
{
    const QImage &scaled = scaledTo(QSize(qRound(width() * devicePixelRatio), qRound(height() * devicePixelRatio)));
    // Set after scaledTo(), which resets the ratio to 1 when it finds its cached image. The
    // returned reference is to m_scaled itself, so it carries the ratio too.
    m_scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

// Keeps one scaled image, for the size asked for last; alternating between two sizes renders anew
// each time. A vector drawing is rendered at the exact size, a bitmap is scaled smoothly without
// keeping its proportions.
const QImage &Picture::scaledTo(const QSize &size)
{
    if (m_scaled.size() == size && !m_scaled.isNull()) {
        // The image may last have been used by scaledToDevice(); with its ratio left on,
        // paintDevicePixels() would draw it too small.
        m_scaled.setDevicePixelRatio(1.0);
        return m_scaled;
    }
    if (m_drawing) {
        m_scaled = m_drawing->rendered(size);
    } else {
        m_scaled = m_stretched.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (m_scaled.format() != QImage::Format_RGB32 && m_scaled.format() != QImage::Format_ARGB32_Premultiplied)
            m_scaled = m_scaled.convertToFormat(m_scaled.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                           : QImage::Format_RGB32);
    }
    return m_scaled;
}

void Picture::paint(QPainter &painter, const QRect &clip)
{
    const QRect target = m_geometry & clip;
    if (target.isEmpty())
        return;
    const QPoint offset = target.topLeft() - m_geometry.topLeft();
    if (hasSurface()) {
        const QImage &image = m_transparent ? composed() : m_surface;
        painter.drawImage(target, image, QRect(offset, target.size()));
    } else if (hasStretchedPicture()) {
        const qreal dpr = painter.device()->devicePixelRatioF();
        const QImage &image = scaledToDevice(dpr);
        // The source rectangle counts the image's own pixels, not the painter's units: at a ratio
        // of 1.5 an offset of 10 begins at image pixel 15.
        const QRectF source(offset.x() * dpr, offset.y() * dpr, target.width() * dpr, target.height() * dpr);
        painter.drawImage(QRectF(target), image, source);
    }
}

// Paints the part of the picture inside `device` into `target`, whose pixel (0, 0) is the top-left
// pixel of `device`. Target pixels are written directly as 32-bit values, and see-through ones are
// left as they were, so pictures have to be painted from back to front.
void Picture::paintDevicePixels(QImage &target, const QRect &device, const DeviceGrid &grid)
{
    const QRect whole = grid.deviceRect(m_geometry);
    const QRect shown = whole & device;
    if (shown.isEmpty())
        return;
    if (hasSurface()) {
        // The device surface at this grid: the screen's, or drawn for a rendering at
        // another scale. At 100 % (or out of memory) the drawing pixels in blocks.
        QImage drawnHere;
        const QImage *fine = nullptr;
        if (grid.hundredths != 100) {
            if (grid.hundredths == m_deviceGrid.hundredths) {
                fine = deviceSurface();
            } else {
                // Another scale than the stage's gets a device surface of its own for this call,
                // leaving the cached one and its placement alone.
                drawnHere = Canvas::drawnAt(m_recording, DevicePlacement::of(grid, m_geometry.topLeft()));
                fine = drawnHere.isNull() ? nullptr : &drawnHere;
            }
        }
        if (fine) {
            // The device surface covers exactly the picture's device pixels.
            const QPoint origin = whole.topLeft();
            QRect area = shown;
            // Skips the white margins. The cached bounds describe m_device only, so a surface
            // drawn just for this call is gone through in full. If nothing but white is there, the
            // area becomes empty and the loop does not run.
            if (m_transparent && fine == &m_device)
                area &= deviceDrawnBounds().translated(origin);
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const auto *src = reinterpret_cast<const QRgb *>(fine->constScanLine(y - origin.y())) + (area.left() - origin.x());
                auto *dst = reinterpret_cast<QRgb *>(target.scanLine(y - device.top())) + (area.left() - device.left());
                if (m_transparent) {
                    for (int i = 0; i < area.width(); ++i)
                        if (!isWhite(src[i]))
                            dst[i] = src[i] | 0xff000000u;
                } else {
                    for (int i = 0; i < area.width(); ++i)
                        dst[i] = src[i] | 0xff000000u;
                }
            }
            return;
        }
        paintBlocks(target, device, grid, shown);
    } else if (hasStretchedPicture()) {
        // The whole picture is scaled and a part of it copied, so that a partial repaint shows the
        // same pixels as a full one.
        const QImage &image = scaledTo(whole.size());
        QPainter painter(&target);
        painter.drawImage(shown.topLeft() - device.topLeft(), image, shown.translated(-whole.topLeft()));
    }
}

void Picture::paintBlocks(QImage &target, const QRect &device, const DeviceGrid &grid, const QRect &shown)
{
    // Every device pixel takes its drawing pixel's colour; see-through ones keep
    // what lies below.
    std::vector<int> columns(static_cast<std::size_t>(shown.width()));
    // The column lookup is the same for every row, so it is done once. At 250 % with left() 0,
    // device pixels 0 to 4 take drawing pixels 0, 0, 0, 1, 1. `shown` must lie within the
    // picture's device rectangle, or the indices would leave the surface.
    for (int i = 0; i < shown.width(); ++i)
        columns[static_cast<std::size_t>(i)] = grid.drawingAt(shown.left() + i) - left();
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(m_surface.constScanLine(grid.drawingAt(y) - top()));
        auto *dst = reinterpret_cast<QRgb *>(target.scanLine(y - device.top())) + (shown.left() - device.left());
        if (m_transparent) {
            for (int i = 0; i < shown.width(); ++i) {
                const QRgb pixel = src[columns[static_cast<std::size_t>(i)]];
                if (!isWhite(pixel))
                    dst[i] = pixel | 0xff000000u;
            }
        } else {
            for (int i = 0; i < shown.width(); ++i)
                dst[i] = src[columns[static_cast<std::size_t>(i)]] | 0xff000000u;
        }
    }
}

const QRect &Picture::drawnBounds()
{
    if (m_drawnBoundsStale) {
        m_drawnBounds = boundsOfNonWhite(m_surface);
        m_drawnBoundsStale = false;
    }
    return m_drawnBounds;
}

// Only drops what was drawn for the old scale; deviceSurface() draws for the new one when next
// asked.
void Picture::setDeviceGrid(const DeviceGrid &grid)
{
    if (grid.hundredths == m_deviceGrid.hundredths)
        return;
    m_deviceGrid = grid;
    dropDeviceSurface();
}

void Picture::dropDeviceSurface()
{
    m_device = QImage();
    m_deviceDrawn = false;
    m_spareDevice = QImage();
    m_spareDrawn = false;
    m_deviceDrawnBoundsStale = true;
    // The canvas holds a pointer to m_device and would otherwise go on drawing on it at the old
    // placement.
    m_canvas.setDeviceSurface(nullptr, DevicePlacement{});
}

// Gives the surface drawn for the current scale and position, replaying the recording if neither
// kept image fits. Returns null at 100 %, without a surface, or when memory ran out, and callers
// then work from the drawing pixels.
const QImage *Picture::deviceSurface()
{
    if (m_deviceGrid.hundredths == 100 || !hasSurface())
        return nullptr;
    const DevicePlacement placement = DevicePlacement::of(m_deviceGrid, m_geometry.topLeft());
    if (!m_deviceDrawn || m_devicePlacement != placement) {
        // A picture sliding by single drawing pixels at a fractional scale goes back
        // and forth between placements: the last one is kept while nothing is drawn.
        std::swap(m_device, m_spareDevice);
        std::swap(m_devicePlacement, m_sparePlacement);
        std::swap(m_deviceDrawn, m_spareDrawn);
        std::swap(m_deviceDrawnBounds, m_spareDrawnBounds);
        std::swap(m_deviceDrawnBoundsStale, m_spareDrawnBoundsStale);
        if (!m_deviceDrawn || m_devicePlacement != placement) {
            m_device = Canvas::drawnAt(m_recording, placement);
            m_devicePlacement = placement;
            // Set even if the image came back null, so a failed attempt is not repeated on every
            // paint at the same placement.
            m_deviceDrawn = true;
            m_deviceDrawnBoundsStale = true;
        }
        // The address of m_device stays the same through a swap, but the canvas must learn the new
        // placement, or later lines would land on the wrong device pixels.
        m_canvas.setDeviceSurface(&m_device, m_devicePlacement);
    }
    // Out of memory, the surface is shown in blocks.
    return m_device.isNull() ? nullptr : &m_device;
}

// Relative to the device surface's corner, in device pixels. Call deviceSurface() first: this
// scans m_device as it stands and does not check its placement.
const QRect &Picture::deviceDrawnBounds()
{
    if (m_deviceDrawnBoundsStale) {
        m_deviceDrawnBounds = boundsOfNonWhite(m_device);
        m_deviceDrawnBoundsStale = false;
    }
    return m_deviceDrawnBounds;
}

} // namespace drawing
