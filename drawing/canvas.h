#pragma once

// Integer-pixel drawing on a picture's surface.
//
// The contract the scene relies on:
// - Coordinates are the surface's own pixels, origin top-left. Pixels outside the
//   surface are clipped silently.
// - lineTo draws from the current point to the given point with Bresenham's
//   algorithm: the start pixel is drawn, the end pixel is not, and the given point
//   becomes the current point. Along the longer axis every pixel is taken once; the
//   other coordinate is the one nearest the exact line, and where the line passes
//   midway between two pixels the one nearer the end point is taken. The path
//   depends only on the two points and the direction, so drawing the same line again
//   in the same direction touches exactly the same pixels (the scene erases lines
//   that way). Only steps whose pen square can reach the surface cost time.
// - Pen width 1, 2 or 3: at every pixel (x, y) of the 1-pixel path the pen paints
//   the width × width square from (x - width / 2, y - width / 2), so a 3-pixel line
//   is centred on its path and a 2-pixel line grows up and to the left.
// - Pen style dotted is always 1 pixel wide and paints every path pixel: counted
//   from the start pixel of each line, pixels 0 and 1 take the pen colour, pixels
//   2 and 3 white, and so on. It replaces whatever the surface held along its path,
//   so of two dotted lines over the same pixels the later one decides.
// - Pen mode copy paints the pen colour; not-copy paints its inverse (a black pen
//   paints white, silver paints (63, 63, 63)).
// - textOut paints the text's whole cell white, then the glyphs in black, in the
//   program's 8-point font, with the cell's top-left corner at the given point.
//   It neither reads nor moves the current point.
// - fillWhite paints every pixel white and leaves the pen and current point alone.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

namespace drawing {

enum class PenStyle { Solid, Dotted };
enum class PenMode { Copy, NotCopy };

namespace colors {
inline constexpr QRgb black = qRgb(0, 0, 0);
inline constexpr QRgb blue = qRgb(0, 0, 255);
inline constexpr QRgb silver = qRgb(192, 192, 192);
inline constexpr QRgb white = qRgb(255, 255, 255);
} // namespace colors

struct Pen {
    QRgb color = colors::black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
};

class Canvas {
public:
    // The canvas draws on `surface` (Format_RGB32); `onChanged` is called after
    // every operation that may have changed a pixel.
    Canvas(QImage &surface, std::function<void()> onChanged);

    Pen &pen() { return m_pen; }
    const Pen &pen() const { return m_pen; }
    QPoint penPos() const { return m_pos; }

    void fillWhite();
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void textOut(int x, int y, const QString &text);

private:
    void plot(std::int64_t x, std::int64_t y, QRgb color);

    QImage &m_surface;
    std::function<void()> m_onChanged;
    Pen m_pen;
    QPoint m_pos;
};

} // namespace drawing
