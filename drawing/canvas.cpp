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

} // namespace

Canvas::Canvas(QImage &surface, std::function<void()> onChanged)
    : m_surface(surface), m_onChanged(std::move(onChanged))
{
}

void Canvas::fillWhite()
{
    m_surface.fill(colors::white);
    m_onChanged();
}

void Canvas::moveTo(int x, int y)
{
    m_pos = QPoint(x, y);
}

void Canvas::plot(std::int64_t x, std::int64_t y, QRgb color)
{
    if (x < 0 || y < 0 || x >= m_surface.width() || y >= m_surface.height())
        return;
    reinterpret_cast<QRgb *>(m_surface.scanLine(static_cast<int>(y)))[x] = color;
}

void Canvas::lineTo(int x, int y)
{
    const QRgb penColor = m_pen.mode == PenMode::Copy ? (m_pen.color | 0xff000000u)
                                                      : (~m_pen.color | 0xff000000u);
    const bool dotted = m_pen.style == PenStyle::Dotted;
    const int width = dotted ? 1 : std::clamp(m_pen.width, 1, 3);
    const int back = width / 2;
    const QPoint from = m_pos;
    m_pos = QPoint(x, y);

    // 64-bit, so that no pair of int points overflows the differences or the error.
    // Step t of the path (0 <= t < major) lies t pixels from the start along the
    // major axis (x where dx >= |dy|) and minorAt(t) along the minor one. After i
    // steps in x and j in y the walk's error term is dx * (j + 1) - |dy| * (i + 1),
    // so the walk can begin at any step: it begins at the first step whose pen
    // square can touch the surface and ends after the last one, and the pixels it
    // paints are those of the whole walk.
    const std::int64_t x0 = from.x();
    const std::int64_t y0 = from.y();
    const std::int64_t dx = std::abs(std::int64_t{x} - x0);
    const std::int64_t dy = -std::abs(std::int64_t{y} - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    const bool xMajor = dx >= -dy;
    const std::int64_t major = xMajor ? dx : -dy;
    const std::int64_t minor = xMajor ? -dy : dx;
    const auto minorAt = [&](std::int64_t t) { return floorOfRatio(2 * minor, t, major, 2 * major); };

    // A pixel's pen square touches the surface when the pixel lies in these bounds.
    const std::int64_t low = back - width + 1;
    const StepRange along = xMajor ? stepsWithin(x0, sx, low, m_surface.width() - 1 + back)
                                   : stepsWithin(y0, sy, low, m_surface.height() - 1 + back);
    const StepRange across = xMajor ? stepsWithin(y0, sy, low, m_surface.height() - 1 + back)
                                    : stepsWithin(x0, sx, low, m_surface.width() - 1 + back);
    if (across.first > minor || across.last < 0)
        return;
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
        return;

    const std::int64_t i = xMajor ? first : minorAt(first);
    const std::int64_t j = xMajor ? minorAt(first) : first;
    std::int64_t cx = x0 + sx * i;
    std::int64_t cy = y0 + sy * j;
    // Exact modulo 2^64, and the true value is below 2^34 in size.
    std::int64_t err = static_cast<std::int64_t>(static_cast<std::uint64_t>(dx) * static_cast<std::uint64_t>(j + 1)
                                                 - static_cast<std::uint64_t>(-dy) * static_cast<std::uint64_t>(i + 1));
    for (std::int64_t step = first; step <= last; ++step) {
        QRgb color = penColor;
        if (dotted && (step / kDotLength) % 2 == 1)
            color = colors::white;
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
    m_onChanged();
}

void Canvas::textOut(int x, int y, const QString &text)
{
    if (m_surface.isNull())
        return; // a picture of no size has nothing to paint on
    // Unsmoothed glyphs keep every pixel black or white, so the see-through white of
    // a transparent picture leaves no pale fringe around the letters.
    QFont font = programFont();
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    QPainter painter(&m_surface);
    painter.fillRect(cell, Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    m_onChanged();
}

} // namespace drawing
