#include "platform/canvas.h"
#include "platform/programfont.h"

#include <QFontMetrics>
#include <QPainter>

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

void Canvas::plot(int x, int y, QRgb color)
{
    if (x < 0 || y < 0 || x >= m_surface.width() || y >= m_surface.height())
        return;
    reinterpret_cast<QRgb *>(m_surface.scanLine(y))[x] = color;
}

void Canvas::lineTo(int x, int y)
{
    const QRgb penColor = m_pen.mode == PenMode::Copy ? (m_pen.color | 0xff000000u)
                                                      : (~m_pen.color | 0xff000000u);
    const bool dotted = m_pen.style == PenStyle::Dotted;
    const int width = dotted ? 1 : std::clamp(m_pen.width, 1, 3);
    const int back = width / 2;

    int cx = m_pos.x();
    int cy = m_pos.y();
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    int err = dx + dy;
    for (int step = 0; cx != x || cy != y; ++step) {
        QRgb color = penColor;
        if (dotted && (step / kDotLength) % 2 == 1)
            color = colors::white;
        for (int oy = 0; oy < width; ++oy)
            for (int ox = 0; ox < width; ++ox)
                plot(cx - back + ox, cy - back + oy, color);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
    m_pos = QPoint(x, y);
    m_onChanged();
}

void Canvas::textOut(int x, int y, const QString &text)
{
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
