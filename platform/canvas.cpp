#include "platform/canvas.h"
#include "platform/programfont.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {
constexpr int kDotLength = 2; // pixels of pen colour, then as many white ones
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
    // A line whose pen squares all miss the surface changes nothing; skipping it also
    // keeps lines between far-off points from running through billions of steps.
    const std::int64_t left = std::min(from.x(), x);
    const std::int64_t right = std::max(from.x(), x);
    const std::int64_t top = std::min(from.y(), y);
    const std::int64_t bottom = std::max(from.y(), y);
    if (right + (width - 1 - back) < 0 || left - back >= m_surface.width()
        || bottom + (width - 1 - back) < 0 || top - back >= m_surface.height())
        return;

    std::int64_t cx = from.x();
    std::int64_t cy = from.y();
    const std::int64_t dx = std::abs(std::int64_t{x} - cx);
    const std::int64_t dy = -std::abs(std::int64_t{y} - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    std::int64_t err = dx + dy;
    for (std::int64_t step = 0; cx != x || cy != y; ++step) {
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

} // namespace platform
