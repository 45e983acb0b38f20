// Drawing surfaces at a magnification: lines and text are drawn at the device's
// resolution, not as the 100 % picture grown into blocks. A pen keeps one width
// in device pixels along the whole line, text takes the larger font, the same
// calls give the same device pixels (so erasing by drawing again leaves nothing),
// and the drawing pixels themselves stay what they are at 100 %.

#include "drawing/programfont.h"
#include "drawing/stage.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using drawing::Pen;
using drawing::PenMode;
using drawing::PenStyle;
using drawing::Picture;
using drawing::Stage;
namespace colors = drawing::colors;

namespace {

constexpr QSize kStageSize(200, 140);
constexpr QRgb kBackground = qRgb(90, 160, 90); // neither white nor a pen's colour

struct Bare {
    Stage stage;
    Bare()
    {
        stage.setFixedSize(kStageSize);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(kBackground));
        stage.setPalette(palette);
    }
    QImage rendered(int percent) { return stage.render(QRect(QPoint(0, 0), stage.drawingSize()), percent / 100.0); }
};

void line(Picture &picture, QPoint from, QPoint to, const Pen &pen)
{
    drawing::Canvas &canvas = picture.canvas();
    canvas.pen() = pen;
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
}

Pen solid(int width, QRgb color = colors::black, PenMode mode = PenMode::Copy)
{
    return Pen{color, width, PenStyle::Solid, mode};
}

bool isBackground(QRgb pixel)
{
    return (pixel & 0xffffffu) == (kBackground & 0xffffffu);
}

// Device pixels of a drawing pixel span at `percent`: drawing pixel x starts at
// device pixel ceil(x · percent / 100).
int firstDevice(int drawing, int percent)
{
    return static_cast<int>(std::ceil(double(drawing) * percent / 100));
}

// The run of drawn pixels in column `x` (or row `y`) of `image` that holds or
// follows `from`: its length.
int columnRun(const QImage &image, int x, int from)
{
    int y = from;
    while (y < image.height() && isBackground(image.pixel(x, y)))
        ++y;
    int length = 0;
    while (y < image.height() && !isBackground(image.pixel(x, y))) {
        ++length;
        ++y;
    }
    return length;
}

int rowRun(const QImage &image, int y, int from)
{
    int x = from;
    while (x < image.width() && isBackground(image.pixel(x, y)))
        ++x;
    int length = 0;
    while (x < image.width() && !isBackground(image.pixel(x, y))) {
        ++length;
        ++x;
    }
    return length;
}

QString differenceFrom(const QImage &actual, const std::function<QRgb(int, int)> &expected)
{
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((actual.pixel(x, y) | 0xff000000u) != (expected(x, y) | 0xff000000u))
                return QStringLiteral("(%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y) & 0xffffffu, 6, 16, QLatin1Char('0'))
                    .arg(expected(x, y) & 0xffffffu, 6, 16, QLatin1Char('0'));
    return {};
}

// A construction's kind of drawing on one transparent picture: solid lines of
// every width in every direction, a dotted line, a polyline and, in colour, a
// label. Not-copy erases black only (it paints the inverse colour), so the figure
// the scene erases is black.
void drawFigure(Picture &picture, PenMode mode, bool inColour)
{
    const QRgb blue = inColour ? colors::blue : colors::black;
    const QRgb silver = inColour ? colors::silver : colors::black;
    const QPoint a(12, 15), b(80, 97), c(150, 30), d(47, 120);
    line(picture, a, b, solid(1, colors::black, mode));
    line(picture, b, c, solid(2, blue, mode));
    line(picture, c, a, solid(3, colors::black, mode));
    line(picture, d, c, solid(1, silver, mode));
    line(picture, {5, 60}, {170, 61}, solid(2, colors::black, mode));
    line(picture, {100, 5}, {101, 130}, solid(1, blue, mode));
    picture.canvas().pen() = Pen{colors::black, 1, PenStyle::Dotted, mode};
    picture.canvas().moveTo(15, 125);
    picture.canvas().lineTo(175, 20);
    drawing::Canvas &canvas = picture.canvas();
    canvas.pen() = Pen{colors::black, 1, PenStyle::Solid, mode};
    canvas.moveTo(30, 100);
    for (const QPoint p : {QPoint(60, 110), QPoint(90, 70), QPoint(120, 118), QPoint(150, 90)})
        canvas.lineTo(p.x(), p.y());
    if (inColour)
        canvas.textOut(120, 100, QStringLiteral("F11"));
}

} // namespace

class TestSharpDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void diagonalKeepsOneWidth_data();
    void diagonalKeepsOneWidth();
    void straightLinesKeepOneWidthAtEveryRow_data();
    void straightLinesKeepOneWidthAtEveryRow();
    void textTakesTheLargerFont_data();
    void textTakesTheLargerFont();
    void eraseByRedrawLeavesNothing_data();
    void eraseByRedrawLeavesNothing();
    void drawingPixelsStayThoseOfHundredPercent_data();
    void drawingPixelsStayThoseOfHundredPercent();
    void changeOfMagnificationDrawsTheSameCallsAgain_data();
    void changeOfMagnificationDrawsTheSameCallsAgain();
    void restoredSnapshotShowsWhatWasDrawn_data();
    void restoredSnapshotShowsWhatWasDrawn();
    void grownSurfaceKeepsWhatWasClipped_data();
    void grownSurfaceKeepsWhatWasClipped();
    void slidingThenGrowingKeepsTheDrawing_data();
    void slidingThenGrowingKeepsTheDrawing();
    void farOffLineCrossesAtOneWidth_data();
    void farOffLineCrossesAtOneWidth();
    void groundAroundALabelLeavesItsGlyphsWhole_data();
    void groundAroundALabelLeavesItsGlyphsWhole();
};

void TestSharpDrawing::initTestCase()
{
    QVERIFY(drawing::installProgramFonts());
}

namespace {
void addScales()
{
    QTest::addColumn<int>("percent");
    // 173: a full screen's kind of factor, where drawing pixels start at fractions.
    for (const int percent : {150, 173, 200})
        QTest::addRow("%d %%", percent) << percent;
}
void addScalesWithHundred()
{
    QTest::addColumn<int>("percent");
    for (const int percent : {100, 150, 173, 200})
        QTest::addRow("%d %%", percent) << percent;
}
} // namespace

void TestSharpDrawing::diagonalKeepsOneWidth_data()
{
    addScales();
}

// A 1-pixel line at 45°, grown into blocks, is alternately one and two device
// pixels thick at 150 %; drawn at the device's resolution every column across it
// holds the same run of pixels.
void TestSharpDrawing::diagonalKeepsOneWidth()
{
    QFETCH(int, percent);
    Bare s;
    Picture &picture = s.stage.addPicture("line", QRect(10, 10, 120, 120), true);
    line(picture, {0, 0}, {110, 110}, solid(1));
    s.stage.setMagnification(percent / 100.0);
    const QImage image = s.rendered(percent);
    std::vector<int> runs;
    for (int x = firstDevice(20, percent); x < firstDevice(110, percent); ++x)
        runs.push_back(columnRun(image, x, 0));
    const auto [least, most] = std::minmax_element(runs.begin(), runs.end());
    QVERIFY2(*least == *most, qPrintable(QStringLiteral("columns %1 to %2 device pixels thick").arg(*least).arg(*most)));
    // A square pen of round(scale) pixels on a diagonal: 2 w - 1 across each column.
    QCOMPARE(*least, 2 * qRound(percent / 100.0) - 1);
}

void TestSharpDrawing::straightLinesKeepOneWidthAtEveryRow_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("width");
    for (const int percent : {150, 173, 200})
        for (const int width : {1, 2, 3})
            QTest::addRow("%d %%, width %d", percent, width) << percent << width;
}

// Grown into blocks, a 1-pixel line at 150 % is one or two device pixels thick
// depending on the row it lies in; drawn sharp, every horizontal and vertical line
// of one pen width has one thickness wherever it lies: round(scale × width)
// device pixels.
void TestSharpDrawing::straightLinesKeepOneWidthAtEveryRow()
{
    QFETCH(int, percent);
    QFETCH(int, width);
    Bare s;
    Picture &picture = s.stage.addPicture("lines", QRect(0, 0, 200, 140), true);
    for (int k = 0; k < 6; ++k) {
        line(picture, {20, 20 + 13 * k + k % 2}, {180, 20 + 13 * k + k % 2}, solid(width));
        line(picture, {110 + 13 * k + k % 2, 5}, {110 + 13 * k + k % 2, 15}, solid(width));
    }
    s.stage.setMagnification(percent / 100.0);
    const QImage image = s.rendered(percent);
    const int expected = qRound(percent * width / 100.0);
    for (int k = 0; k < 6; ++k) {
        const int y = 20 + 13 * k + k % 2;
        const int from = firstDevice(y - 4, percent);
        for (const int x : {firstDevice(30, percent), firstDevice(90, percent) + 1, firstDevice(170, percent)})
            QCOMPARE(columnRun(image, x, from), expected);
        const int vx = 110 + 13 * k + k % 2;
        QCOMPARE(rowRun(image, firstDevice(10, percent), firstDevice(vx - 4, percent)), expected);
    }
}

void TestSharpDrawing::textTakesTheLargerFont_data()
{
    addScales();
}

// A label at 200 % is not the 100 % glyphs doubled: its strokes are drawn in the
// larger font, so many 2 x 2 blocks of it are not of one colour; and it keeps to
// the cell that the text has at 100 %, grown.
void TestSharpDrawing::textTakesTheLargerFont()
{
    QFETCH(int, percent);
    Bare s;
    Picture &picture = s.stage.addPicture("label", QRect(20, 20, 120, 40));
    picture.canvas().fillWhite();
    picture.canvas().textOut(5, 5, QStringLiteral("F11 Kräfte"));
    s.stage.setMagnification(percent / 100.0);
    const QImage image = s.rendered(percent);

    QImage small(picture.surface());
    QRect ink100;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            if ((small.pixel(x, y) & 0xffffffu) == 0)
                ink100 |= QRect(x, y, 1, 1);
    QVERIFY(!ink100.isEmpty());
    // Every device pixel that a block-grown glyph would give, compared: a sharp
    // label differs in many of them.
    int differing = 0;
    int black = 0;
    const QRect device(QPoint(firstDevice(20, percent), firstDevice(20, percent)),
                       QPoint(firstDevice(140, percent) - 1, firstDevice(60, percent) - 1));
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xffffffu;
            QVERIFY2(pixel == 0 || pixel == 0xffffffu, qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(pixel, 6, 16)));
            const int dx = static_cast<int>(std::floor(x * 100.0 / percent)) - 20;
            const int dy = static_cast<int>(std::floor(y * 100.0 / percent)) - 20;
            const QRgb grown = small.pixel(dx, dy) & 0xffffffu;
            differing += pixel != grown;
            black += pixel == 0;
        }
    QVERIFY2(differing * 10 > black, qPrintable(QStringLiteral("%1 of %2 black pixels differ from blocks").arg(differing).arg(black)));
    // The ink stays inside the grown cell (a row and a column to spare).
    QRect ink;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if ((image.pixel(x, y) & 0xffffffu) == 0)
                ink |= QRect(x, y, 1, 1);
    const int cellWidth = QFontMetrics(drawing::programFont()).horizontalAdvance(QStringLiteral("F11 Kräfte"));
    const int cellHeight = QFontMetrics(drawing::programFont()).height();
    const QRect cell(QPoint(firstDevice(25, percent), firstDevice(25, percent)),
                     QPoint(firstDevice(25 + cellWidth, percent), firstDevice(25 + cellHeight, percent)));
    QVERIFY2(cell.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside the cell")
                                                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // And it is as large as the larger font's letters: about as wide as the cell.
    QVERIFY2(ink.width() * 10 >= cell.width() * 8, qPrintable(QStringLiteral("ink %1 of %2").arg(ink.width()).arg(cell.width())));
}

void TestSharpDrawing::eraseByRedrawLeavesNothing_data()
{
    addScalesWithHundred();
}

// The scene erases a line by drawing it again in not-copy mode. The same calls give
// the same device pixels at every scale, so nothing is left, neither on the
// picture's drawing pixels nor on the screen; a copy moving over it meanwhile
// changes nothing of that.
void TestSharpDrawing::eraseByRedrawLeavesNothing()
{
    QFETCH(int, percent);
    Bare s;
    Picture &figure = s.stage.addPicture("figure", QRect(10, 5, 180, 130), true);
    Picture &copy = s.stage.addPicture("copy", QRect(60, 20, 60, 60), true);
    line(copy, {0, 0}, {59, 59}, solid(2));
    s.stage.setMagnification(percent / 100.0);
    s.stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.stage));
    drawFigure(figure, PenMode::Copy, false);
    QApplication::processEvents();
    for (int i = 0; i < 7; ++i) {
        copy.setGeometry(copy.geometry().translated(3, 2));
        QApplication::processEvents();
    }
    drawFigure(figure, PenMode::NotCopy, false);
    copy.hide();
    QApplication::processEvents();

    for (int y = 0; y < figure.height(); ++y)
        for (int x = 0; x < figure.width(); ++x)
            QCOMPARE(figure.surface().pixel(x, y) | 0xff000000u, colors::white);
    const QString rendered = differenceFrom(s.rendered(percent), [](int, int) { return kBackground; });
    QVERIFY2(rendered.isEmpty(), qPrintable(QStringLiteral("rendered: ") + rendered));
    const QImage screen = s.stage.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString shown = differenceFrom(screen, [](int, int) { return kBackground; });
    QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("screen: ") + shown));
}

void TestSharpDrawing::drawingPixelsStayThoseOfHundredPercent_data()
{
    addScales();
}

// Drawing while magnified changes the picture's drawing pixels exactly as at
// 100 %; back at 100 % the screen is the drawing pixels, one for one.
void TestSharpDrawing::drawingPixelsStayThoseOfHundredPercent()
{
    QFETCH(int, percent);
    Bare plain;
    Picture &reference = plain.stage.addPicture("figure", QRect(10, 5, 180, 130), true);
    drawFigure(reference, PenMode::Copy, true);

    Bare s;
    Picture &figure = s.stage.addPicture("figure", QRect(10, 5, 180, 130), true);
    s.stage.setMagnification(percent / 100.0);
    drawFigure(figure, PenMode::Copy, true);
    QCOMPARE(figure.surface(), reference.surface());
    QVERIFY(s.rendered(percent) != s.rendered(100)
                                       .scaled(s.rendered(percent).size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    s.stage.setMagnification(1.0);
    QCOMPARE(s.stage.size(), kStageSize);
    QCOMPARE(s.rendered(100), plain.rendered(100));
    const QImage expected = plain.rendered(100);
    const QString grab = differenceFrom(s.stage.grab().toImage().convertToFormat(QImage::Format_RGB32),
                                        [&](int x, int y) { return expected.pixel(x, y); });
    QVERIFY2(grab.isEmpty(), qPrintable(grab));
}

void TestSharpDrawing::changeOfMagnificationDrawsTheSameCallsAgain_data()
{
    QTest::addColumn<int>("drawnAt");
    QTest::addColumn<int>("shownAt");
    QTest::newRow("100 % to 150 %") << 100 << 150;
    QTest::newRow("200 % to 150 %") << 200 << 150;
    QTest::newRow("150 % to 173 %") << 150 << 173;
    QTest::newRow("173 % to 200 %") << 173 << 200;
}

// Drawn at one magnification and shown at another, the picture is what the same
// calls draw at the second one, and it is so after a fill too.
void TestSharpDrawing::changeOfMagnificationDrawsTheSameCallsAgain()
{
    QFETCH(int, drawnAt);
    QFETCH(int, shownAt);
    Bare direct;
    Picture &wanted = direct.stage.addPicture("figure", QRect(10, 5, 180, 130), true);
    direct.stage.setMagnification(shownAt / 100.0);
    drawFigure(wanted, PenMode::Copy, true);

    Bare s;
    Picture &figure = s.stage.addPicture("figure", QRect(10, 5, 180, 130), true);
    s.stage.setMagnification(drawnAt / 100.0);
    line(figure, {0, 0}, {170, 120}, solid(3)); // wiped by the fill below
    figure.canvas().fillWhite();
    drawFigure(figure, PenMode::Copy, true);
    s.stage.setMagnification(shownAt / 100.0);
    QCOMPARE(s.rendered(shownAt), direct.rendered(shownAt));
    // A rendering at another scale than the screen's draws the calls at that scale.
    QCOMPARE(s.rendered(drawnAt), [&] {
        direct.stage.setMagnification(drawnAt / 100.0);
        return direct.rendered(drawnAt);
    }());
}

void TestSharpDrawing::restoredSnapshotShowsWhatWasDrawn_data()
{
    addScales();
}

// Undo puts a snapshot back: the screen then shows what was drawn when it was
// taken, drawn at the resolution of now.
void TestSharpDrawing::restoredSnapshotShowsWhatWasDrawn()
{
    QFETCH(int, percent);
    Bare s;
    Picture &figure = s.stage.addPicture("figure", QRect(10, 5, 180, 130), true);
    drawFigure(figure, PenMode::Copy, true);
    const Stage::Snapshot before = s.stage.snapshot();
    s.stage.setMagnification(percent / 100.0);
    const QImage drawn = s.rendered(percent);
    figure.canvas().fillWhite();
    line(figure, {0, 0}, {170, 120}, solid(3));
    QVERIFY(s.rendered(percent) != drawn);
    s.stage.restore(before);
    QCOMPARE(s.rendered(percent), drawn);
}

void TestSharpDrawing::grownSurfaceKeepsWhatWasClipped_data()
{
    addScales();
}

// A line drawn on a small surface is cut at its edge; when the picture grows, the
// cut part stays white at every magnification, as in the drawing pixels.
void TestSharpDrawing::grownSurfaceKeepsWhatWasClipped()
{
    QFETCH(int, percent);
    Bare s;
    Picture &picture = s.stage.addPicture("growing", QRect(10, 10, 40, 30), true);
    s.stage.setMagnification(percent / 100.0);
    line(picture, {5, 15}, {150, 15}, solid(1));
    picture.setWidth(160);
    const QImage image = s.rendered(percent);
    // Right of the old edge the row is empty, left of it drawn.
    QCOMPARE(columnRun(image, firstDevice(30, percent), firstDevice(22, percent)), qRound(percent / 100.0));
    for (int x = firstDevice(51, percent); x < firstDevice(170, percent); ++x)
        for (int y = 0; y < image.height(); ++y)
            QVERIFY2(isBackground(image.pixel(x, y)), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
}

void TestSharpDrawing::slidingThenGrowingKeepsTheDrawing_data()
{
    addScales();
}

// At a fractional scale a picture sliding by single pixels goes from one placement
// on the device grid to the next; grown meanwhile and drawn on, it shows what the
// same calls draw on a picture that never moved.
void TestSharpDrawing::slidingThenGrowingKeepsTheDrawing()
{
    QFETCH(int, percent);
    const auto draw = [](Picture &p) {
        line(p, {2, 2}, {55, 35}, solid(2));
        p.canvas().textOut(5, 20, QStringLiteral("F3"));
    };
    Bare s;
    Picture &moving = s.stage.addPicture("p", QRect(20, 20, 60, 40), true);
    s.stage.setMagnification(percent / 100.0);
    draw(moving);
    for (int i = 0; i < 3; ++i) {
        moving.setLeft(moving.left() + 1);
        s.rendered(percent);
    }
    moving.setHeight(60);
    for (int i = 0; i < 3; ++i) {
        moving.setLeft(moving.left() - 1);
        s.rendered(percent);
    }
    line(moving, {0, 50}, {59, 58}, solid(1));

    Bare fresh;
    Picture &still = fresh.stage.addPicture("p", QRect(20, 20, 60, 40), true);
    fresh.stage.setMagnification(percent / 100.0);
    draw(still);
    still.setHeight(60);
    line(still, {0, 50}, {59, 58}, solid(1));
    QCOMPARE(moving.geometry(), still.geometry());
    QCOMPARE(s.rendered(percent), fresh.rendered(percent));
}

void TestSharpDrawing::farOffLineCrossesAtOneWidth_data()
{
    addScales();
}

// A line between points far outside the surface (scaled, beyond 32 bits) is
// walked only where it crosses, and crosses at its one width.
void TestSharpDrawing::farOffLineCrossesAtOneWidth()
{
    QFETCH(int, percent);
    Bare s;
    Picture &picture = s.stage.addPicture("far", QRect(20, 20, 160, 100), true);
    s.stage.setMagnification(percent / 100.0);
    line(picture, {-(1 << 30), 50}, {(1 << 30) - 1, 50}, solid(1));
    line(picture, {80, -(1 << 30)}, {80, 1 << 30}, solid(3));
    const QImage image = s.rendered(percent);
    for (int x = firstDevice(25, percent); x < firstDevice(170, percent); x += 7) {
        if (x >= firstDevice(98, percent) && x < firstDevice(103, percent))
            continue; // the vertical line
        QCOMPARE(columnRun(image, x, firstDevice(60, percent)), qRound(percent / 100.0));
    }
    QCOMPARE(rowRun(image, firstDevice(30, percent), firstDevice(90, percent)), qRound(3 * percent / 100.0));
}

void TestSharpDrawing::groundAroundALabelLeavesItsGlyphsWhole_data()
{
    addScales();
}

// A label on a see-through picture: its text, then a ground colour painted over
// every white pixel of its cell, row by row, run by run between the glyphs, as the
// value labels are written. Drawn larger, the ground leaves the larger glyphs
// whole. (Lines that touch no text paint their pens whole: tst_stage's dots.)
void TestSharpDrawing::groundAroundALabelLeavesItsGlyphsWhole()
{
    QFETCH(int, percent);
    const QString text = QStringLiteral("H = 146,3 kN");
    const QRgb ground = qRgb(255, 250, 240);
    const QPoint at(10, 8);
    Bare plain;
    Picture &glyphsOnly = plain.stage.addPicture("label", QRect(0, 0, 120, 40), true);
    glyphsOnly.canvas().textOut(at.x(), at.y(), text);

    Bare s;
    Picture &label = s.stage.addPicture("label", QRect(0, 0, 120, 40), true);
    s.stage.setMagnification(percent / 100.0);
    plain.stage.setMagnification(percent / 100.0);
    drawing::Canvas &canvas = label.canvas();
    canvas.textOut(at.x(), at.y(), text);
    const QImage cell = label.surface();
    canvas.pen() = Pen{ground, 1, PenStyle::Solid, PenMode::Copy};
    int runs = 0;
    for (int y = at.y(); y < at.y() + QFontMetrics(drawing::programFont()).height(); ++y) {
        int x = at.x() - 2;
        while (x < cell.width()) {
            if ((cell.pixel(x, y) & 0xffffffu) != 0xffffffu) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < cell.width() && (cell.pixel(x, y) & 0xffffffu) == 0xffffffu)
                ++x;
            canvas.moveTo(start, y);
            canvas.lineTo(x, y);
            ++runs;
        }
    }
    QVERIFY(runs > 20);
    const QImage withGround = s.rendered(percent);
    const QImage glyphs = plain.rendered(percent);
    int black = 0;
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x)
            if ((glyphs.pixel(x, y) & 0xffffffu) == 0) {
                ++black;
                QVERIFY2((withGround.pixel(x, y) & 0xffffffu) == 0,
                         qPrintable(QStringLiteral("glyph pixel (%1, %2) is %3").arg(x).arg(y).arg(withGround.pixel(x, y) & 0xffffffu, 6, 16)));
            }
    QVERIFY(black > 100);
    // Around the glyphs, the ground.
    int groundPixels = 0;
    for (int y = 0; y < withGround.height(); ++y)
        for (int x = 0; x < withGround.width(); ++x)
            groundPixels += (withGround.pixel(x, y) & 0xffffffu) == (ground & 0xffffffu);
    QVERIFY2(groundPixels > 3 * black, qPrintable(QString::number(groundPixels)));
}

QTEST_MAIN(TestSharpDrawing)
#include "tst_sharpdrawing.moc"
