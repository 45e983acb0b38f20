// Pixel tests of the drawing canvas. Expected pictures are built here from a
// reference line path written independently of the canvas: for a line from a to b
// with n = max(|dx|, |dy|) steps, step i (0 <= i < n) lies i pixels along the
// major axis and round(i * |minor| / n) pixels along the minor one, a tie going to
// the pixel nearer b. The end point itself (step n) is never part of the line.

#include "drawing/canvas.h"
#include "drawing/programfont.h"

#include <QFontMetrics>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

using drawing::Canvas;
using drawing::PenMode;
using drawing::PenStyle;
namespace colors = drawing::colors;

namespace {

std::int64_t referenceSteps(QPoint a, QPoint b)
{
    return std::max(std::abs(std::int64_t{b.x()} - a.x()), std::abs(std::int64_t{b.y()} - a.y()));
}

// Step i of the path from a to b, in 64 bits: exact while 2 * i * minor + n stays
// below 2^64, so for every line with coordinates within ±2^30 and for any line
// whose minor extent is small.
QPoint referenceStep(QPoint a, QPoint b, std::int64_t i)
{
    const std::int64_t dx = std::int64_t{b.x()} - a.x();
    const std::int64_t dy = std::int64_t{b.y()} - a.y();
    const auto n = static_cast<std::uint64_t>(referenceSteps(a, b));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const auto minor = static_cast<std::uint64_t>(xMajor ? std::abs(dy) : std::abs(dx));
    const std::int64_t sx = dx < 0 ? -1 : 1;
    const std::int64_t sy = dy < 0 ? -1 : 1;
    const std::int64_t along = i;
    const auto across = static_cast<std::int64_t>((2 * static_cast<std::uint64_t>(i) * minor + n) / (2 * n)); // nearest, ties towards b
    return xMajor ? QPoint(int(a.x() + sx * along), int(a.y() + sy * across))
                  : QPoint(int(a.x() + sx * across), int(a.y() + sy * along));
}

std::vector<QPoint> referencePath(QPoint a, QPoint b)
{
    std::vector<QPoint> path;
    for (std::int64_t i = 0; i < referenceSteps(a, b); ++i)
        path.push_back(referenceStep(a, b, i));
    return path;
}

QImage whiteSurface(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colors::white);
    return image;
}

void paintSquare(QImage &image, QPoint centre, int width, QRgb color)
{
    const int back = width / 2;
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x) {
            const QPoint p(centre.x() - back + x, centre.y() - back + y);
            if (image.rect().contains(p))
                image.setPixel(p, color);
        }
}

// The picture a solid line of `width` in copy mode should leave on `image`.
void paintReference(QImage &image, QPoint a, QPoint b, int width, QRgb color)
{
    for (QPoint p : referencePath(a, b))
        paintSquare(image, p, width, color);
}

// The picture a line in copy mode with `pen` should leave on `image`, for lines of
// any length: only the steps whose major coordinate lies within the image widened
// by the pen are painted, as no other step's pen square can reach the image.
void paintReferenceNear(QImage &image, QPoint a, QPoint b, const drawing::Pen &pen)
{
    const bool dotted = pen.style == PenStyle::Dotted;
    const int width = dotted ? 1 : pen.width;
    const bool xMajor = std::abs(std::int64_t{b.x()} - a.x()) >= std::abs(std::int64_t{b.y()} - a.y());
    const std::int64_t start = xMajor ? a.x() : a.y();
    const std::int64_t end = xMajor ? b.x() : b.y();
    const std::int64_t extent = xMajor ? image.width() : image.height();
    // Step i lies at start + i or start - i along the major axis.
    const std::int64_t nearLow = start <= end ? -width - start : start - extent - width;
    const std::int64_t nearHigh = start <= end ? extent + width - start : start + width;
    const std::int64_t first = std::max<std::int64_t>(0, nearLow);
    const std::int64_t last = std::min(referenceSteps(a, b) - 1, nearHigh);
    for (std::int64_t i = first; i <= last; ++i) {
        const QRgb color = dotted && (i / 2) % 2 == 1 ? colors::white : pen.color;
        paintSquare(image, referenceStep(a, b, i), width, color);
    }
}

// Lists the first few pixels in which two equally sized pictures differ.
QString differences(const QImage &got, const QImage &want)
{
    if (got.size() != want.size())
        return QStringLiteral("sizes differ");
    QStringList list;
    int count = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if ((got.pixel(x, y) & 0xffffff) != (want.pixel(x, y) & 0xffffff)) {
                if (++count <= 8)
                    list << QStringLiteral("(%1,%2) got %3 want %4")
                                .arg(x).arg(y)
                                .arg(got.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                                .arg(want.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
            }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ: ").arg(count) + list.join(QStringLiteral("; "));
}

bool allOf(const QImage &image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != (color & 0xffffff))
                return false;
    return true;
}

QRgb rgb(const QImage &image, QPoint p)
{
    return image.pixel(p) | 0xff000000u;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void lineMatchesReference_data();
    void lineMatchesReference();
    void everyDirectionAndLengthMatchesReference();
    void tinyLinesPixelByPixel_data();
    void tinyLinesPixelByPixel();
    void wideLineSquares_data();
    void wideLineSquares();
    void consecutiveLinesContinueFromTheEndPoint();
    void clipsAtTheSurfaceEdges_data();
    void clipsAtTheSurfaceEdges();
    void farOffLinesChangeNothing_data();
    void farOffLinesChangeNothing();
    void farOffEndsAcrossTheSurface_data();
    void farOffEndsAcrossTheSurface();
    void linesAroundTheSurfaceMatchTheWholeWalk();
    void lineAcrossTheWholeRangeFinishes();
    void surfaceOfNoSizeTakesEveryDrawing();

    void penModePaintsColourOrItsInverse_data();
    void penModePaintsColourOrItsInverse();

    void dottedLinePattern_data();
    void dottedLinePattern();
    void laterDottedLineDecides();

    void textCellIsPaintedWhole_data();
    void textCellIsPaintedWhole();
    void textLeavesTheCurrentPointAlone();
    void textClipsAtTheSurfaceEdge();

    void fillWhiteKeepsPenAndPoint();
    void everyDrawingReportsTheChange();
};

void TestCanvas::initTestCase()
{
    QVERIFY(drawing::installProgramFonts());
}

// Lines from the centre of a 41 × 41 surface in every octant, along the axes and
// the diagonals, single steps and lines with a tie at every other step.
void TestCanvas::lineMatchesReference_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");

    const struct {
        const char *name;
        QPoint delta;
    } lines[] = {
        {"octant ENE", {10, 3}},   {"octant NNE", {3, -10}}, {"octant NNW", {-3, -10}},
        {"octant WNW", {-10, -3}}, {"octant WSW", {-10, 3}}, {"octant SSW", {-3, 10}},
        {"octant SSE", {3, 10}},   {"octant ESE", {10, -3}}, {"steep, odd", {5, -13}},
        {"flat, ties", {14, 7}},   {"steep, ties", {-7, -14}},
        {"diagonal SE", {9, 9}},   {"diagonal NW", {-9, -9}}, {"diagonal NE", {9, -9}},
        {"diagonal SW", {-9, 9}},  {"horizontal E", {15, 0}}, {"horizontal W", {-15, 0}},
        {"vertical S", {0, 15}},   {"vertical N", {0, -15}},  {"step E", {1, 0}},
        {"step W", {-1, 0}},       {"step S", {0, 1}},        {"step N", {0, -1}},
        {"step SE", {1, 1}},       {"step NW", {-1, -1}},     {"knight ENE", {2, -1}},
        {"knight SSW", {-1, 2}},   {"zero length", {0, 0}},
    };
    for (int width : {1, 2, 3})
        for (const auto &line : lines)
            QTest::addRow("%s, width %d", line.name, width) << QPoint(20, 20) + line.delta << width;
}

void TestCanvas::lineMatchesReference()
{
    QFETCH(QPoint, to);
    QFETCH(int, width);
    const QPoint from(20, 20);

    QImage surface = whiteSurface(41, 41);
    Canvas canvas(surface, [] {});
    canvas.pen().width = width;
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
    QCOMPARE(canvas.penPos(), to);

    QImage want = whiteSurface(41, 41);
    paintReference(want, from, to, width, colors::black);
    const QString diff = differences(surface, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    if (from != to) {
        QCOMPARE(rgb(surface, from), colors::black);
        if (width == 1)
            QCOMPARE(rgb(surface, to), colors::white);
    } else {
        QVERIFY(allOf(surface, colors::white));
    }

    // The same line again, black pen in not-copy mode, leaves no trace.
    canvas.pen().mode = PenMode::NotCopy;
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
    QVERIFY2(allOf(surface, colors::white), qPrintable(differences(surface, whiteSurface(41, 41))));
}

void TestCanvas::everyDirectionAndLengthMatchesReference()
{
    const QPoint from(20, 20);
    QImage surface = whiteSurface(41, 41);
    Canvas canvas(surface, [] {});
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            for (const auto &[a, b] : {std::pair{from, QPoint(x, y)}, std::pair{QPoint(x, y), from}}) {
                surface.fill(colors::white);
                canvas.moveTo(a.x(), a.y());
                canvas.lineTo(b.x(), b.y());
                QImage want = whiteSurface(41, 41);
                paintReference(want, a, b, 1, colors::black);
                const QString diff = differences(surface, want);
                QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("(%1,%2) to (%3,%4): ")
                                                        .arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()) + diff));
            }
        }
    }
}

void TestCanvas::tinyLinesPixelByPixel_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("pixels");

    QTest::newRow("three right, one down") << QPoint(1, 1) << QPoint(4, 2)
                                           << QList<QPoint>{{1, 1}, {2, 1}, {3, 2}};
    QTest::newRow("same line backwards") << QPoint(4, 2) << QPoint(1, 1)
                                         << QList<QPoint>{{4, 2}, {3, 2}, {2, 1}};
    QTest::newRow("one left, four up") << QPoint(3, 5) << QPoint(2, 1)
                                       << QList<QPoint>{{3, 5}, {3, 4}, {2, 3}, {2, 2}};
    QTest::newRow("diagonal") << QPoint(0, 4) << QPoint(3, 1) << QList<QPoint>{{0, 4}, {1, 3}, {2, 2}};
    QTest::newRow("one pixel") << QPoint(2, 2) << QPoint(3, 2) << QList<QPoint>{{2, 2}};
    QTest::newRow("zero length draws nothing") << QPoint(2, 2) << QPoint(2, 2) << QList<QPoint>{};
}

void TestCanvas::tinyLinesPixelByPixel()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, pixels);
    QImage surface = whiteSurface(6, 6);
    Canvas canvas(surface, [] {});
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
    QImage want = whiteSurface(6, 6);
    for (QPoint p : pixels)
        want.setPixel(p, colors::black);
    const QString diff = differences(surface, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// A wide pen paints the width × width square from (x - width / 2, y - width / 2) at
// every path pixel: spelled out for a two-pixel line.
void TestCanvas::wideLineSquares_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("painted");
    QTest::newRow("width 2 grows up and left") << 2 << QRect(QPoint(4, 4), QPoint(6, 5));
    QTest::newRow("width 3 is centred") << 3 << QRect(QPoint(4, 4), QPoint(7, 6));
}

void TestCanvas::wideLineSquares()
{
    QFETCH(int, width);
    QFETCH(QRect, painted);
    QImage surface = whiteSurface(12, 12);
    Canvas canvas(surface, [] {});
    canvas.pen().width = width;
    canvas.pen().color = colors::blue;
    canvas.moveTo(5, 5);
    canvas.lineTo(7, 5);
    QImage want = whiteSurface(12, 12);
    for (int y = painted.top(); y <= painted.bottom(); ++y)
        for (int x = painted.left(); x <= painted.right(); ++x)
            want.setPixel(x, y, colors::blue);
    const QString diff = differences(surface, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestCanvas::consecutiveLinesContinueFromTheEndPoint()
{
    QImage surface = whiteSurface(30, 30);
    Canvas canvas(surface, [] {});
    canvas.moveTo(2, 3);
    canvas.lineTo(20, 9);
    canvas.lineTo(11, 27);
    canvas.lineTo(2, 3);
    QCOMPARE(canvas.penPos(), QPoint(2, 3));
    QImage want = whiteSurface(30, 30);
    paintReference(want, {2, 3}, {20, 9}, 1, colors::black);
    paintReference(want, {20, 9}, {11, 27}, 1, colors::black);
    paintReference(want, {11, 27}, {2, 3}, 1, colors::black);
    const QString diff = differences(surface, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestCanvas::clipsAtTheSurfaceEdges_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");

    QTest::newRow("across the whole surface") << QPoint(-10, -5) << QPoint(35, 22) << 1;
    QTest::newRow("leaving to the right") << QPoint(10, 7) << QPoint(40, 12) << 1;
    QTest::newRow("entering from below") << QPoint(3, 30) << QPoint(9, 2) << 1;
    QTest::newRow("wide, along the top edge") << QPoint(-3, 0) << QPoint(24, 0) << 3;
    QTest::newRow("wide, along the left edge") << QPoint(0, -2) << QPoint(0, 18) << 2;
    QTest::newRow("wholly left of the surface") << QPoint(-30, -4) << QPoint(-2, 25) << 1;
    QTest::newRow("wholly below, wide") << QPoint(-5, 17) << QPoint(40, 16) << 3;
    QTest::newRow("far away, long") << QPoint(-60000, 7) << QPoint(60000, 8) << 1;
}

void TestCanvas::clipsAtTheSurfaceEdges()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    QImage surface = whiteSurface(20, 15);
    Canvas canvas(surface, [] {});
    canvas.pen().width = width;
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
    QCOMPARE(canvas.penPos(), to);
    QImage want = whiteSurface(20, 15);
    paintReference(want, from, to, width, colors::black);
    const QString diff = differences(surface, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// Lines between points anywhere in the int range that miss the surface: nothing
// changes, nothing overflows, and the current point still moves.
void TestCanvas::farOffLinesChangeNothing_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");

    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    QTest::newRow("across the whole range, above") << QPoint(lo, lo) << QPoint(hi, lo) << 3;
    QTest::newRow("corner to corner of the range, left") << QPoint(lo, hi) << QPoint(-5, lo) << 1;
    QTest::newRow("far below, backwards") << QPoint(hi, hi) << QPoint(lo, 2000000000) << 2;
    QTest::newRow("just beyond the right edge, wide") << QPoint(21, -50) << QPoint(21, 80) << 3;
    QTest::newRow("just above the top edge, wide") << QPoint(-9, -2) << QPoint(40, -2) << 3;
}

void TestCanvas::farOffLinesChangeNothing()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    QImage surface = whiteSurface(20, 15);
    Canvas canvas(surface, [] {});
    canvas.pen().width = width;
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
    QCOMPARE(canvas.penPos(), to);
    QVERIFY(allOf(surface, colors::white));
}

// Lines whose ends lie far off the surface but whose path crosses it, or passes
// near enough for a wide pen: the pixels on the surface are those of the whole
// path, dots counted from its far-off start.
void TestCanvas::farOffEndsAcrossTheSurface_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<drawing::Pen>("pen");
    QTest::addColumn<bool>("reaches"); // whether any pixel on the surface changes

    constexpr int e = 1 << 30;
    constexpr int third = e / 3;
    const struct {
        const char *name;
        QPoint from;
        QPoint to;
        int narrowestPen = 1; // that reaches the surface
    } lines[] = {
        // Through the 20 × 15 surface, one line per octant (y grows downwards).
        {"ESE", {-e, 7 - e / 2}, {e, 7 + e / 2}},
        {"WNW", {e, 7 + e / 2}, {-e, 7 - e / 2}},
        {"ENE", {-e, 7 + e / 2}, {e, 7 - e / 2}},
        {"WSW", {e, 7 - e / 2}, {-e, 7 + e / 2}},
        {"SSE", {10 - third, -e}, {10 + third, e}},
        {"NNW", {10 + third, e}, {10 - third, -e}},
        {"NNE", {10 - third, e}, {10 + third, -e}},
        {"SSW", {10 + third, -e}, {10 - third, e}},
        {"diagonal", {10 - e, 7 - e}, {10 + e, 7 + e}},
        {"nearly flat, ties", {-e, 3}, {e - 1, 11}},
        {"starts on the surface", {4, 5}, {-e, e - 77}},
        {"ends on the surface", {e, -e + 1}, {12, 9}},
        // Past the bottom-right corner: only a pen square of width 2 or 3 reaches it.
        {"past the corner", {-e, 35 + e}, {35 + e, -e}, 2},
        {"across the whole int range", {std::numeric_limits<int>::max(), 7}, {std::numeric_limits<int>::min(), 8}},
    };
    const struct {
        const char *name;
        drawing::Pen pen;
    } pens[] = {
        {"width 1", {colors::black, 1, PenStyle::Solid, PenMode::Copy}},
        {"width 2", {colors::black, 2, PenStyle::Solid, PenMode::Copy}},
        {"width 3", {colors::black, 3, PenStyle::Solid, PenMode::Copy}},
        {"dotted", {colors::blue, 1, PenStyle::Dotted, PenMode::Copy}},
    };
    for (const auto &line : lines)
        for (const auto &pen : pens)
            QTest::addRow("%s, %s", line.name, pen.name)
                << line.from << line.to << pen.pen << ((pen.pen.style == PenStyle::Dotted ? 1 : pen.pen.width) >= line.narrowestPen);
}

void TestCanvas::farOffEndsAcrossTheSurface()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(drawing::Pen, pen);
    QFETCH(bool, reaches);
    QImage surface(20, 15, QImage::Format_RGB32);
    surface.fill(colors::silver); // the dotted line's white gaps show
    Canvas canvas(surface, [] {});
    canvas.pen() = pen;
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
    QCOMPARE(canvas.penPos(), to);

    QImage want(20, 15, QImage::Format_RGB32);
    want.fill(colors::silver);
    paintReferenceNear(want, from, to, pen);
    const QString diff = differences(surface, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(!allOf(surface, colors::silver), reaches);
}

// Lines of every direction with ends up to 300 pixels off a small surface, most of
// them crossing it, with every pen: the pixels equal those of the whole reference path, so the walk enters
// and leaves the surface at exactly the right steps.
void TestCanvas::linesAroundTheSurfaceMatchTheWholeWalk()
{
    QRandomGenerator random(20240611);
    const auto far = [&] { return QPoint(random.bounded(-300, 313), random.bounded(-300, 309)); };
    const auto near = [&] { return QPoint(random.bounded(-3, 16), random.bounded(-3, 12)); };
    const drawing::Pen pens[] = {
        {colors::black, 1, PenStyle::Solid, PenMode::Copy},
        {colors::black, 2, PenStyle::Solid, PenMode::Copy},
        {colors::black, 3, PenStyle::Solid, PenMode::Copy},
        {colors::blue, 1, PenStyle::Dotted, PenMode::Copy},
    };
    QImage surface(13, 9, QImage::Format_RGB32);
    QImage want(13, 9, QImage::Format_RGB32);
    Canvas canvas(surface, [] {});
    int crossing = 0;
    for (int n = 0; n < 4000; ++n) {
        // Through a point near the surface, or starting or ending there.
        const QPoint through = near();
        QPoint from = far();
        QPoint to = 2 * through - from + QPoint(random.bounded(-2, 3), random.bounded(-2, 3));
        if (n % 3 == 1)
            to = through;
        else if (n % 3 == 2)
            from = through;
        const drawing::Pen &pen = pens[n % 4];
        surface.fill(colors::silver);
        canvas.pen() = pen;
        canvas.moveTo(from.x(), from.y());
        canvas.lineTo(to.x(), to.y());

        want.fill(colors::silver);
        const std::vector<QPoint> path = referencePath(from, to);
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (pen.style == PenStyle::Dotted)
                paintSquare(want, path[i], 1, (i / 2) % 2 == 0 ? pen.color : colors::white);
            else
                paintSquare(want, path[i], pen.width, pen.color);
        }
        const QString diff = differences(surface, want);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("(%1,%2) to (%3,%4), pen %5: ")
                                                .arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()).arg(n % 4) + diff));
        crossing += allOf(surface, colors::silver) ? 0 : 1;
    }
    QVERIFY2(crossing > 2000, qPrintable(QStringLiteral("only %1 lines crossed the surface").arg(crossing)));
}

// A line from one corner of the int range to the other (2^32 steps, the surface
// near its middle) draws its diagonal through the surface and returns.
void TestCanvas::lineAcrossTheWholeRangeFinishes()
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    QImage surface = whiteSurface(20, 15);
    Canvas canvas(surface, [] {});
    canvas.moveTo(lo, lo);
    canvas.lineTo(hi, hi);
    QCOMPARE(canvas.penPos(), QPoint(hi, hi));
    QImage want = whiteSurface(20, 15);
    for (int k = 0; k < 15; ++k)
        want.setPixel(k, k, colors::black);
    const QString diff = differences(surface, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// A picture of no size has a null surface; drawing on it is no error.
void TestCanvas::surfaceOfNoSizeTakesEveryDrawing()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QImage surface;
    Canvas canvas(surface, [] {});
    canvas.fillWhite();
    canvas.moveTo(-3, 2);
    canvas.lineTo(10, 10);
    canvas.textOut(0, 0, QStringLiteral("F1"));
    QCOMPARE(canvas.penPos(), QPoint(10, 10));
    QVERIFY(surface.isNull());
}

void TestCanvas::penModePaintsColourOrItsInverse_data()
{
    QTest::addColumn<QRgb>("pen");
    QTest::addColumn<bool>("notCopy");
    QTest::addColumn<QRgb>("painted");

    QTest::newRow("copy black") << colors::black << false << colors::black;
    QTest::newRow("copy blue") << colors::blue << false << colors::blue;
    QTest::newRow("copy silver") << colors::silver << false << colors::silver;
    QTest::newRow("not-copy black paints white") << colors::black << true << colors::white;
    QTest::newRow("not-copy white paints black") << colors::white << true << colors::black;
    QTest::newRow("not-copy silver") << colors::silver << true << qRgb(63, 63, 63);
    QTest::newRow("not-copy blue") << colors::blue << true << qRgb(255, 255, 0);
    QTest::newRow("not-copy, pen colour without alpha") << QRgb(0x00c0c0c0) << true << qRgb(63, 63, 63);
}

void TestCanvas::penModePaintsColourOrItsInverse()
{
    QFETCH(QRgb, pen);
    QFETCH(bool, notCopy);
    QFETCH(QRgb, painted);
    for (int width : {1, 3}) {
        for (PenStyle style : {PenStyle::Solid, PenStyle::Dotted}) {
            QImage surface(9, 9, QImage::Format_RGB32);
            surface.fill(qRgb(10, 120, 200)); // neither the pen colour nor its inverse
            Canvas canvas(surface, [] {});
            canvas.pen() = drawing::Pen{pen, width, style, notCopy ? PenMode::NotCopy : PenMode::Copy};
            canvas.moveTo(4, 4);
            canvas.lineTo(8, 4);
            // The first pixel: a dot of a dotted line, the middle of a wide one.
            QCOMPARE(rgb(surface, {4, 4}), painted | 0xff000000u);
            // The image stays opaque: the picture's see-through test reads whole pixels.
            QCOMPARE(qAlpha(surface.pixel(4, 4)), 255);
        }
    }
}

void TestCanvas::dottedLinePattern_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");

    QTest::newRow("horizontal") << QPoint(1, 10) << QPoint(30, 10) << 1;
    QTest::newRow("vertical, upwards") << QPoint(12, 28) << QPoint(12, 0) << 1;
    QTest::newRow("shallow, leftwards") << QPoint(30, 3) << QPoint(0, 14) << 1;
    QTest::newRow("steep") << QPoint(5, 2) << QPoint(14, 29) << 1;
    QTest::newRow("wide pen stays one pixel") << QPoint(2, 20) << QPoint(29, 25) << 3;
    QTest::newRow("entering from outside") << QPoint(-5, 7) << QPoint(25, 7) << 1;
}

// Over a black background: pixels 0 and 1 of the path in the pen colour, 2 and 3
// white, and so on, counted from the start pixel; nothing off the path changes.
void TestCanvas::dottedLinePattern()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    QImage surface(32, 32, QImage::Format_RGB32);
    surface.fill(colors::black);
    Canvas canvas(surface, [] {});
    canvas.pen() = drawing::Pen{colors::blue, width, PenStyle::Dotted, PenMode::Copy};
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());

    QImage want(32, 32, QImage::Format_RGB32);
    want.fill(colors::black);
    const std::vector<QPoint> path = referencePath(from, to);
    for (std::size_t i = 0; i < path.size(); ++i)
        if (want.rect().contains(path[i]))
            want.setPixel(path[i], (i / 2) % 2 == 0 ? colors::blue : colors::white);
    const QString diff = differences(surface, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestCanvas::laterDottedLineDecides()
{
    QImage surface = whiteSurface(24, 5);
    Canvas canvas(surface, [] {});
    canvas.pen().style = PenStyle::Dotted;
    canvas.moveTo(0, 2);
    canvas.lineTo(23, 2); // dots at x = 0, 1, 4, 5, 8, 9, ...
    canvas.moveTo(1, 2);
    canvas.lineTo(23, 2); // dots at x = 1, 2, 5, 6, 9, 10, ...
    for (int x = 0; x < 23; ++x) {
        const bool dot = x == 0 || ((x - 1) / 2) % 2 == 0;
        QVERIFY2(rgb(surface, {x, 2}) == (dot ? colors::black : colors::white), qPrintable(QString::number(x)));
    }

    // The same segment backwards, in another colour, replaces both.
    canvas.pen().color = colors::blue;
    canvas.moveTo(22, 2);
    canvas.lineTo(-1, 2); // dots at x = 22, 21, 18, 17, ...
    for (int x = 0; x <= 22; ++x) {
        const bool dot = ((22 - x) / 2) % 2 == 0;
        QVERIFY2(rgb(surface, {x, 2}) == (dot ? colors::blue : colors::white), qPrintable(QString::number(x)));
    }
    QCOMPARE(rgb(surface, {23, 2}), colors::white);
    for (int y : {0, 1, 3, 4})
        for (int x = 0; x < 24; ++x)
            QCOMPARE(rgb(surface, {x, y}), colors::white);
}

void TestCanvas::textCellIsPaintedWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QPoint>("at");

    QTest::newRow("label on black") << "F11" << colors::black << QPoint(10, 7);
    QTest::newRow("label on blue") << "F7" << colors::blue << QPoint(3, 20);
    QTest::newRow("umlauts on silver") << QStringLiteral("Kräfte") << colors::silver << QPoint(40, 0);
    QTest::newRow("blank inside on black") << "F 1" << colors::black << QPoint(0, 30);
}

// The cell is the run of painted pixels: its top-left corner lies at the given
// point, it is as high as a line of the program font, it holds nothing but white
// and the black glyphs, and nothing outside it changes.
void TestCanvas::textCellIsPaintedWhole()
{
    QFETCH(QString, text);
    QFETCH(QRgb, background);
    QFETCH(QPoint, at);
    QImage surface(120, 50, QImage::Format_RGB32);
    surface.fill(background);
    Canvas canvas(surface, [] {});
    canvas.pen().color = colors::blue; // the text ignores the pen
    canvas.textOut(at.x(), at.y(), text);

    QRect cell;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (rgb(surface, {x, y}) != (background | 0xff000000u))
                cell |= QRect(x, y, 1, 1);
    QVERIFY(!cell.isEmpty());
    QCOMPARE(cell.topLeft(), at);
    QCOMPARE(cell.height(), QFontMetrics(drawing::programFont()).height());
    // Wide enough for its letters: at least 3 pixels per character of 8-point text.
    QVERIFY2(cell.width() >= 3 * text.size(), qPrintable(QString::number(cell.width())));

    int white = 0;
    int black = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb c = rgb(surface, {x, y});
            QVERIFY2(c == colors::white || c == colors::black,
                     qPrintable(QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(c & 0xffffff, 6, 16)));
            (c == colors::white ? white : black) += 1;
        }
    QVERIFY(white > black);
    QVERIFY(black > 0); // the glyphs
}

void TestCanvas::textLeavesTheCurrentPointAlone()
{
    QImage surface = whiteSurface(60, 30);
    Canvas canvas(surface, [] {});
    canvas.moveTo(2, 25);
    canvas.textOut(30, 2, QStringLiteral("F3"));
    QCOMPARE(canvas.penPos(), QPoint(2, 25));
    canvas.lineTo(12, 25);
    for (int x = 2; x < 12; ++x)
        QCOMPARE(rgb(surface, {x, 25}), colors::black);
    QCOMPARE(rgb(surface, {12, 25}), colors::white);
}

void TestCanvas::textClipsAtTheSurfaceEdge()
{
    // Part of the cell lies beyond the top-left corner: what remains of it starts at
    // the surface's corner and ends at the cell's bottom row.
    QImage surface(40, 20, QImage::Format_RGB32);
    surface.fill(colors::blue);
    Canvas canvas(surface, [] {});
    canvas.textOut(-4, -5, QStringLiteral("F10"));
    const int cellBottom = -5 + QFontMetrics(drawing::programFont()).height() - 1;
    QVERIFY(cellBottom >= 0 && cellBottom < 19);
    QRect painted;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const QRgb c = rgb(surface, {x, y});
            if (c == colors::blue)
                continue;
            QVERIFY(c == colors::white || c == colors::black);
            painted |= QRect(x, y, 1, 1);
        }
    QCOMPARE(painted.topLeft(), QPoint(0, 0));
    QCOMPARE(painted.bottom(), cellBottom);

    canvas.textOut(38, 19, QStringLiteral("F10")); // almost wholly off the surface
    QVERIFY(rgb(surface, {38, 19}) != colors::blue);
    QVERIFY(rgb(surface, {39, 19}) != colors::blue);
    QCOMPARE(rgb(surface, {37, 19}), colors::blue);
    QCOMPARE(rgb(surface, {39, 18}), colors::blue);
}

void TestCanvas::fillWhiteKeepsPenAndPoint()
{
    QImage surface(16, 16, QImage::Format_RGB32);
    surface.fill(colors::blue);
    Canvas canvas(surface, [] {});
    const drawing::Pen pen{colors::silver, 3, PenStyle::Dotted, PenMode::NotCopy};
    canvas.pen() = pen;
    canvas.moveTo(7, 9);
    canvas.fillWhite();
    QVERIFY(allOf(surface, colors::white));
    QCOMPARE(canvas.penPos(), QPoint(7, 9));
    QCOMPARE(canvas.pen().color, pen.color);
    QCOMPARE(canvas.pen().width, pen.width);
    QCOMPARE(canvas.pen().style, pen.style);
    QCOMPARE(canvas.pen().mode, pen.mode);
}

// The picture repaints only what its canvas reports, so every drawing must report,
// after its pixels are in place.
void TestCanvas::everyDrawingReportsTheChange()
{
    QImage surface = whiteSurface(40, 20);
    QList<QRgb> seen; // the watched pixel at each report
    Canvas canvas(surface, [&] { seen << rgb(surface, {1, 1}); });

    canvas.moveTo(1, 1);
    QCOMPARE(seen.size(), 0);
    canvas.lineTo(5, 1);
    QCOMPARE(seen, QList<QRgb>{colors::black});
    canvas.fillWhite();
    QCOMPARE(seen, (QList<QRgb>{colors::black, colors::white}));
    surface.fill(colors::blue);
    canvas.textOut(0, 0, QStringLiteral("F1"));
    QCOMPARE(seen.size(), 3);
    QVERIFY(seen.last() != colors::blue); // the cell was painted before the report
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
