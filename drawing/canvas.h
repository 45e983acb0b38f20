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
// - textOnColour paints a rectangle in a colour, then the glyphs in black with the
//   text's cell's top-left corner at the given point, leaving the rest of the
//   rectangle in its colour (a label on a ground of its own).
// - fillWhite paints every pixel white and leaves the pen and current point alone.
// - "Tafel" (setBoard): from the next fillWhite on, every solid line is at least
//   2 pixels wide (1 becomes 2; 2 and 3 stay), dotted lines are 2 wide (their
//   gaps painted first, then the dots' squares whole over them), and text
//   takes the program's font at 1.5 times its size. The setting waits for the
//   fill so that every line since then has one width: a line drawn again with
//   the same pen to erase it touches the same pixels.
//
// Drawn larger: a picture's canvas draws every call twice while the stage shows
// it larger than its drawing pixels (magnified, or on a screen with more device
// pixels than widget pixels): once on the surface in drawing pixels, exactly as
// above, and once on a device surface at the screen's resolution, `hundredths` /
// 100 device pixels per drawing pixel on the stage's grid where the picture lies
// (DeviceGrid, DevicePlacement: drawing pixel p starts at device pixel first(p)).
// - A line runs with the same algorithm between its end points' first device
//   pixels, with a square pen of round(scale × width) device pixels set back by
//   round(scale × (width / 2)): every line keeps one width along its length (at
//   a fractional scale a drawing pixel spans floor(scale) or ceil(scale) device
//   pixels, the pen always the same). Dots are counted in drawing pixels along
//   the line (two on, two off, as above).
// - A line that touches the cell of a text written since the last fill and
//   paints only white drawing pixels (or pixels of its own colour) paints only
//   white device pixels, and at width 1 is ceil(scale) wide, a drawing pixel's
//   largest block: a label's ground, painted around its glyphs row by row,
//   leaves no gaps and the larger glyphs whole.
// - Text takes the program's font at round(scale × 11) pixels, or the largest
//   size below it whose cell fits the drawing cell's device pixels; it paints
//   that cell white and keeps to it ("Tafel": round(scale × 17) pixels). Text on
//   a colour paints the device pixels of its whole rectangle in that colour.
// - The same calls give the same device pixels, so there too a line drawn again
//   in not-copy mode is gone.
// The canvas keeps its calls since the last fillWhite (with the surface's changes
// of size), so that a device surface can be drawn for any scale and place.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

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

// Where a surface's drawing pixels fall on a device grid when its top-left corner
// lies at drawing pixel `corner` of the grid: its own drawing pixel p starts at
// device pixel first(corner + p) - first(corner) of its device surface. That
// depends on the corner only through corner · hundredths mod 100, the phase (none
// at whole factors), so a surface moved by whole device pixels keeps its device
// surface.
struct DevicePlacement {
    int hundredths = 100;
    QPoint phase;

    static DevicePlacement of(const DeviceGrid &grid, QPoint corner);
    std::int64_t x(std::int64_t drawing) const { return at(phase.x(), drawing); }
    std::int64_t y(std::int64_t drawing) const { return at(phase.y(), drawing); }
    // The device pixels of a surface of `drawing` pixels.
    QSize deviceSize(const QSize &drawing) const;
    bool operator==(const DevicePlacement &) const = default;

private:
    std::int64_t at(int phase, std::int64_t drawing) const;
};

// The calls that drew a surface since it was last filled white (or made), to be
// drawn again at any scale: its size then, and its lines, texts and changes of size.
struct DrawingCall {
    enum class Kind { Line, Text, TextOnColour, Resize };
    Kind kind = Kind::Line;
    QPoint from; // a line's start, a text cell's corner
    QPoint to;   // a line's end; a text cell's or the new size's width and height
    Pen pen;     // a line's
    bool overWhite = false; // a label's ground: see the header's comment
    bool board = false;     // "Tafel": wider lines and larger text
    QRect ground;           // text on a colour: the rectangle painted in `groundColour`
    QRgb groundColour = colors::white;
    QString text;
};
struct Recording {
    QSize size;
    std::vector<DrawingCall> calls;
    bool board = false; // "Tafel" in effect since the fill: kept with the calls, restored with them
};

class Canvas {
public:
    // The canvas draws on `surface` (Format_RGB32); `onChanged` is called after
    // every operation that may have changed a pixel.
    Canvas(QImage &surface, std::function<void()> onChanged);

    // For a picture: every call from now on is also kept in `recording` (null: none)
    // and drawn on `device` (null: none), a device surface placed at `placement`.
    void setRecording(Recording *recording) { m_recording = recording; }
    void setDeviceSurface(QImage *device, const DevicePlacement &placement);
    // The surface grew or shrank to `size` (drawing pixels), keeping what fits:
    // the device surface follows, and the recording keeps the change.
    void resized(const QSize &size);
    // The device surface at `placement` that `recording` draws, white where it
    // draws nothing (a null image when memory runs out).
    static QImage drawnAt(const Recording &recording, const DevicePlacement &placement);

    Pen &pen() { return m_pen; }
    const Pen &pen() const { return m_pen; }
    QPoint penPos() const { return m_pos; }

    void fillWhite();
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    // moveTo(from), then lineTo(to): the current point ends at `to`.
    void line(QPoint from, QPoint to);
    void textOut(int x, int y, const QString &text);
    // Paints `ground` in `colour`, then `text` in black with its cell's top-left
    // corner at `at`, sharp at every scale; neither reads nor moves the current point.
    void textOnColour(const QRect &ground, QPoint at, const QString &text, QRgb colour);

    // "Tafel": wider lines and larger text from the next fillWhite on.
    void setBoard(bool on) { m_boardWanted = on; }
    bool board() const { return m_recording ? m_recording->board : m_board; }
    // The size of the program's font in pixels for text drawn on a canvas at 100 %.
    static int fontPixels(bool board);

private:
    static void draw(QImage &target, const DevicePlacement &grid, const DrawingCall &call);
    // Returns whether every pixel it painted had been white or its colour already;
    // with `overWhite` it paints only pixels that are white.
    static bool drawLine(QImage &target, const DevicePlacement &grid, QPoint from, QPoint to, const Pen &pen, bool overWhite,
                         bool board);
    // Returns the text's cell in drawing pixels. With a `ground` it paints that
    // rectangle in `groundColour` instead of the cell white.
    static QRect drawText(QImage &target, const DevicePlacement &grid, QPoint at, const QString &text, bool board,
                          const QRect &ground = {}, QRgb groundColour = colors::white);
    // The width of `pen` in drawing pixels.
    static int lineWidth(const Pen &pen, bool board);
    static void resize(QImage &target, const QSize &deviceSize);
    void call(const DrawingCall &call);

    QImage &m_surface;
    std::function<void()> m_onChanged;
    Pen m_pen;
    QPoint m_pos;
    bool m_board = false;
    bool m_boardWanted = false;
    Recording *m_recording = nullptr;
    QImage *m_device = nullptr;
    DevicePlacement m_placement;
};

} // namespace drawing
