#include "drawing/canvas.h"
#include "drawing/programfont.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace drawing {

namespace {

constexpr int kDotLength = 2; // pixels of pen colour, then as many white ones

// floor((p * q + c) / d) for d > 0, exact even where p * q leaves 64 bits (the
// line arithmetic below multiplies two 33-bit lengths): a floating-point estimate,
// off by at most one for quotients below 2^40, is corrected with the remainder.
// The remainder is small, so its value modulo 2^64 is its true value.
std::int64_t floorOfRatio(std::int64_t p, std::int64_t q, std::int64_t c, std::int64_t d)
{
    auto quotient = static_cast<std::int64_t>(std::floor((double(p) * double(q) + double(c)) / double(d)));
    const auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
    auto remainder = static_cast<std::int64_t>(u(p) * u(q) + u(c) - u(d) * u(quotient));
    for (; remainder < 0; remainder += d)
        --quotient;
    for (; remainder >= d; remainder -= d)
        ++quotient;
    return quotient;
}

// The steps k for which origin + sign * k lies in [low, high], as [first, last].
struct StepRange {
    std::int64_t first;
    std::int64_t last;
};

StepRange stepsWithin(std::int64_t origin, int sign, std::int64_t low, std::int64_t high)
{
    return sign > 0 ? StepRange{low - origin, high - origin} : StepRange{origin - high, origin - low};
}

// Rounded towards minus infinity; `d` > 0.
std::int64_t floorDiv(std::int64_t n, std::int64_t d)
{
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

} // namespace

int DeviceGrid::first(int drawing) const
{
    return static_cast<int>(-floorDiv(-std::int64_t{drawing} * hundredths, 100));
}

int DeviceGrid::drawingAt(int device) const
{
    return static_cast<int>(floorDiv(std::int64_t{device} * 100, hundredths));
}

QRect DeviceGrid::deviceRect(const QRect &drawing) const
{
    if (drawing.isEmpty())
        return {};
    return QRect(QPoint(first(drawing.left()), first(drawing.top())),
                 QPoint(first(drawing.right() + 1) - 1, first(drawing.bottom() + 1) - 1));
}

QRect DeviceGrid::drawingRectWithin(const QRect &device) const
{
    // Drawing pixel x lies whole inside from the first one that starts at or after
    // device.left() up to the last one whose successor starts at or before the end.
    const auto from = [this](int d) { return drawingAt(d - 1) + 1; };
    const auto to = [this](int end) { return drawingAt(end) - 1; };
    return QRect(QPoint(from(device.left()), from(device.top())), QPoint(to(device.right() + 1), to(device.bottom() + 1)));
}

QRect DeviceGrid::deviceRectAround(const QRect &drawing) const
{
    if (drawing.isEmpty())
        return {};
    const auto start = [this](int x) { return static_cast<int>(floorDiv(std::int64_t{x} * hundredths, 100)); };
    return QRect(QPoint(start(drawing.left()), start(drawing.top())),
                 QPoint(first(drawing.right() + 1) - 1, first(drawing.bottom() + 1) - 1));
}

DevicePlacement DevicePlacement::of(const DeviceGrid &grid, QPoint corner)
{
    const auto phase = [&](int c) { return static_cast<int>((std::int64_t{c} * grid.hundredths % 100 + 100) % 100); };
    return DevicePlacement{grid.hundredths, QPoint(phase(corner.x()), phase(corner.y()))};
}

std::int64_t DevicePlacement::at(int phase, std::int64_t drawing) const
{
    // ceil((phase + drawing · hundredths) / 100) - ceil(phase / 100)
    return -floorDiv(-(phase + drawing * hundredths), 100) - (phase > 0 ? 1 : 0);
}

QSize DevicePlacement::deviceSize(const QSize &drawing) const
{
    return QSize(static_cast<int>(x(drawing.width())), static_cast<int>(y(drawing.height())));
}

Canvas::Canvas(QImage &surface, std::function<void()> onChanged)
    : m_surface(surface), m_onChanged(std::move(onChanged))
{
}

void Canvas::setDeviceSurface(QImage *device, const DevicePlacement &placement)
{
    m_device = device;
    m_placement = placement;
}

void Canvas::call(const DrawingCall &call)
{
    if (m_recording)
        m_recording->calls.push_back(call);
    if (m_device && !m_device->isNull())
        draw(*m_device, m_placement, call);
}

void Canvas::fillWhite()
{
    m_board = m_boardWanted;
    m_surface.fill(colors::white);
    if (m_device)
        m_device->fill(colors::white);
    if (m_recording) {
        m_recording->size = m_surface.size();
        m_recording->board = m_board;
        m_recording->calls.clear();
    }
    m_onChanged();
}

void Canvas::resized(const QSize &size)
{
    DrawingCall change;
    change.kind = DrawingCall::Kind::Resize;
    change.to = QPoint(size.width(), size.height());
    call(change);
}

void Canvas::moveTo(int x, int y)
{
    m_pos = QPoint(x, y);
}

void Canvas::line(QPoint from, QPoint to)
{
    moveTo(from.x(), from.y());
    lineTo(to.x(), to.y());
}

void Canvas::lineTo(int x, int y)
{
    DrawingCall line;
    line.from = m_pos;
    line.to = QPoint(x, y);
    line.pen = m_pen;
    line.board = board();
    m_pos = QPoint(x, y);
    const bool overWhite = drawLine(m_surface, DevicePlacement{}, line.from, line.to, line.pen, false, line.board);
    if (overWhite && m_recording) {
        // A label's ground painted around its glyphs: the larger glyphs stay whole.
        const int width = lineWidth(line.pen, line.board);
        const QRect pen = QRect(line.from, line.to).normalized().adjusted(-(width / 2), -(width / 2), width - width / 2, width - width / 2);
        for (const DrawingCall &earlier : m_recording->calls)
            if (earlier.kind == DrawingCall::Kind::Text && QRect(earlier.from, QSize(earlier.to.x(), earlier.to.y())).intersects(pen)) {
                line.overWhite = true;
                break;
            }
    }
    call(line);
    m_onChanged();
}

void Canvas::textOut(int x, int y, const QString &text)
{
    if (m_surface.isNull())
        return; // a picture of no size has nothing to paint on
    const QRect drawn = drawText(m_surface, DevicePlacement{}, QPoint(x, y), text, board());
    DrawingCall cell;
    cell.kind = DrawingCall::Kind::Text;
    cell.from = QPoint(x, y);
    cell.to = QPoint(drawn.width(), drawn.height());
    cell.board = board();
    cell.text = text;
    call(cell);
    m_onChanged();
}

void Canvas::textOnColour(const QRect &ground, QPoint at, const QString &text, QRgb colour)
{
    if (m_surface.isNull())
        return;
    drawText(m_surface, DevicePlacement{}, at, text, board(), ground, colour);
    DrawingCall cell;
    cell.kind = DrawingCall::Kind::TextOnColour;
    cell.from = at;
    cell.board = board();
    cell.ground = ground;
    cell.groundColour = colour;
    cell.text = text;
    call(cell);
    m_onChanged();
}

int Canvas::fontPixels(bool board)
{
    return board ? (kProgramFontPixels * 3 + 1) / 2 : kProgramFontPixels;
}

int Canvas::lineWidth(const Pen &pen, bool board)
{
    if (pen.style == PenStyle::Dotted)
        return board ? 2 : 1;
    return std::clamp(pen.width, board ? 2 : 1, 3);
}

QImage Canvas::drawnAt(const Recording &recording, const DevicePlacement &grid)
{
    QImage image(grid.deviceSize(recording.size), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(colors::white);
    for (const DrawingCall &call : recording.calls)
        draw(image, grid, call);
    return image;
}

void Canvas::draw(QImage &target, const DevicePlacement &grid, const DrawingCall &call)
{
    switch (call.kind) {
    case DrawingCall::Kind::Line:
        drawLine(target, grid, call.from, call.to, call.pen, call.overWhite, call.board);
        break;
    case DrawingCall::Kind::Text:
        drawText(target, grid, call.from, call.text, call.board);
        break;
    case DrawingCall::Kind::TextOnColour:
        drawText(target, grid, call.from, call.text, call.board, call.ground, call.groundColour);
        break;
    case DrawingCall::Kind::Resize:
        resize(target, grid.deviceSize(QSize(call.to.x(), call.to.y())));
        break;
    }
}

void Canvas::resize(QImage &target, const QSize &deviceSize)
{
    if (target.size() == deviceSize)
        return;
    QImage grown(deviceSize, QImage::Format_RGB32);
    if (grown.isNull()) {
        target = grown; // out of memory: no device surface
        return;
    }
    grown.fill(colors::white);
    const int width = std::min(grown.width(), target.width());
    for (int y = 0; y < std::min(grown.height(), target.height()); ++y)
        std::copy_n(reinterpret_cast<const QRgb *>(target.constScanLine(y)), width, reinterpret_cast<QRgb *>(grown.scanLine(y)));
    target = grown;
}

bool Canvas::drawLine(QImage &target, const DevicePlacement &grid, QPoint fromPoint, QPoint toPoint, const Pen &pen,
                      bool overWhite, bool board)
{
    const QRgb penColor = pen.mode == PenMode::Copy ? (pen.color | 0xff000000u) : (~pen.color | 0xff000000u);
    const bool dotted = pen.style == PenStyle::Dotted;
    const int drawingWidth = lineWidth(pen, board);
    // In device pixels: round(scale × width), for a label's ground a drawing pixel's
    // largest block (its rows then leave no gaps); set back by round(scale ×
    // (width / 2)). At 100 % the width itself.
    const int h = grid.hundredths;
    const int width = std::max(1, drawingWidth == 1 && overWhite ? DeviceGrid{h}.first(1) : (drawingWidth * h + 50) / 100);
    const int back = (drawingWidth / 2 * h + 50) / 100;
    const int surfaceWidth = target.width();
    const int surfaceHeight = target.height();
    bool allWhite = true;
    const auto plot = [&](std::int64_t px, std::int64_t py, QRgb color) {
        if (px < 0 || py < 0 || px >= surfaceWidth || py >= surfaceHeight)
            return;
        QRgb &pixel = reinterpret_cast<QRgb *>(target.scanLine(static_cast<int>(py)))[px];
        const bool white = (pixel & 0x00ffffffu) == 0x00ffffffu;
        // A wide pen paints over its own pixels: those are no change.
        allWhite = allWhite && (white || (pixel | 0xff000000u) == color);
        if (white || !overWhite)
            pixel = color;
    };

    // 64-bit, so that no pair of int points overflows the differences or the error,
    // at 100 % or scaled. Step t of the path (0 <= t < major) lies t pixels from the
    // start along the major axis (x where dx >= |dy|) and minorAt(t) along the minor
    // one. After i steps in x and j in y the walk's error term is
    // dx * (j + 1) - |dy| * (i + 1), so the walk can begin at any step: it begins at
    // the first step whose pen square can touch the surface and ends after the last
    // one, and the pixels it paints are those of the whole walk.
    const std::int64_t x0 = grid.x(fromPoint.x());
    const std::int64_t y0 = grid.y(fromPoint.y());
    const std::int64_t x = grid.x(toPoint.x());
    const std::int64_t y = grid.y(toPoint.y());
    const std::int64_t dx = std::abs(x - x0);
    const std::int64_t dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    const bool xMajor = dx >= -dy;
    const std::int64_t major = xMajor ? dx : -dy;
    const std::int64_t minor = xMajor ? -dy : dx;
    const auto minorAt = [&](std::int64_t t) { return floorOfRatio(2 * minor, t, major, 2 * major); };

    // A pixel's pen square touches the surface when the pixel lies in these bounds.
    const std::int64_t low = back - width + 1;
    const StepRange along = xMajor ? stepsWithin(x0, sx, low, surfaceWidth - 1 + back)
                                   : stepsWithin(y0, sy, low, surfaceHeight - 1 + back);
    const StepRange across = xMajor ? stepsWithin(y0, sy, low, surfaceHeight - 1 + back)
                                    : stepsWithin(x0, sx, low, surfaceWidth - 1 + back);
    if (across.first > minor || across.last < 0)
        return true;
    // minorAt never falls, so the steps across the surface are one run too: from the
    // first step whose minorAt reaches across.first to the last that stays within
    // across.last (minorAt(t) >= k exactly when 2 * minor * t >= major * (2k - 1)).
    const std::int64_t acrossFirst = across.first <= 0 ? 0
        : floorOfRatio(major, 2 * across.first - 1, 2 * minor - 1, 2 * minor);
    const std::int64_t acrossLast = across.last >= minor ? major - 1
        : floorOfRatio(major, 2 * across.last + 1, 2 * minor - 1, 2 * minor) - 1;
    const std::int64_t first = std::max({std::int64_t{0}, along.first, acrossFirst});
    const std::int64_t last = std::min({major - 1, along.last, acrossLast});
    if (first > last)
        return true;

    const std::int64_t i = xMajor ? first : minorAt(first);
    const std::int64_t j = xMajor ? minorAt(first) : first;
    std::int64_t cx = x0 + sx * i;
    std::int64_t cy = y0 + sy * j;
    // Exact modulo 2^64, and the true value is below 2^36 in size.
    std::int64_t err = static_cast<std::int64_t>(static_cast<std::uint64_t>(dx) * static_cast<std::uint64_t>(j + 1)
                                                 - static_cast<std::uint64_t>(-dy) * static_cast<std::uint64_t>(i + 1));
    // "Tafel"'s dotted lines are wide enough for neighbouring squares to overlap:
    // the gaps are painted first, so that every dot keeps its whole squares.
    const bool gapsFirst = dotted && board;
    const std::int64_t startX = cx, startY = cy, startErr = err;
    for (int pass = gapsFirst ? 0 : 1; pass < 2; ++pass) {
        cx = startX;
        cy = startY;
        err = startErr;
        for (std::int64_t step = first; step <= last; ++step) {
            QRgb color = penColor;
            // Dots counted in drawing pixels along the line.
            const bool gap = dotted && (step * 100 / h / kDotLength) % 2 == 1;
            if (gap)
                color = colors::white;
            if (!gapsFirst || gap == (pass == 0))
                for (int oy = 0; oy < width; ++oy)
                    for (int ox = 0; ox < width; ++ox)
                        plot(cx - back + ox, cy - back + oy, color);
            const std::int64_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                cx += sx;
            }
            if (e2 <= dx) {
                err += dx;
                cy += sy;
            }
        }
    }
    return allWhite;
}

QRect Canvas::drawText(QImage &target, const DevicePlacement &grid, QPoint at, const QString &text, bool board,
                       const QRect &ground, QRgb groundColour)
{
    // Unsmoothed glyphs keep every pixel black or white, so the see-through white of
    // a transparent picture leaves no pale fringe around the letters.
    QFont font = programFont();
    font.setStyleStrategy(QFont::NoAntialias);
    const int pixels100 = fontPixels(board);
    if (board)
        font.setPixelSize(pixels100);
    const QFontMetrics metrics(font);
    const QRect drawingCell(at.x(), at.y(), metrics.horizontalAdvance(text), metrics.height());
    QRect cell = drawingCell;
    QRect groundCell = ground;
    if (grid.hundredths != 100) {
        if (!ground.isEmpty()) {
            const auto dx = [&](std::int64_t v) { return int(std::clamp<std::int64_t>(grid.x(v), -1, target.width() + 1)); };
            const auto dy = [&](std::int64_t v) { return int(std::clamp<std::int64_t>(grid.y(v), -1, target.height() + 1)); };
            groundCell = QRect(QPoint(dx(ground.left()), dy(ground.top())),
                               QPoint(dx(std::int64_t{ground.left()} + ground.width()) - 1,
                                      dy(std::int64_t{ground.top()} + ground.height()) - 1));
        }
        const std::int64_t left = grid.x(drawingCell.left());
        const std::int64_t top = grid.y(drawingCell.top());
        const std::int64_t right = grid.x(std::int64_t{drawingCell.left()} + drawingCell.width());
        const std::int64_t bottom = grid.y(std::int64_t{drawingCell.top()} + drawingCell.height());
        if (right <= 0 || bottom <= 0 || left >= target.width() || top >= target.height()) {
            if (!groundCell.isEmpty()) {
                QPainter painter(&target);
                painter.fillRect(groundCell, QColor::fromRgb(groundColour));
            }
            return drawingCell; // nothing of the text on the surface
        }
        cell = QRect(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1));
        // The larger font, as large as fits the grown cell.
        for (int pixels = (pixels100 * grid.hundredths + 50) / 100; pixels > 1; --pixels) {
            font.setPixelSize(pixels);
            const QFontMetrics larger(font);
            if (larger.horizontalAdvance(text) <= cell.width() && larger.height() <= cell.height())
                break;
        }
    }
    QPainter painter(&target);
    if (ground.isEmpty())
        painter.fillRect(cell, Qt::white);
    else
        painter.fillRect(groundCell, QColor::fromRgb(groundColour));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return drawingCell;
}

} // namespace drawing
