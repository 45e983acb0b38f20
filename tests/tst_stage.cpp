// The stage with a few bare pictures: what the user sees of them (stacking,
// see-through white, hidden pictures, resized surfaces, stretched pictures)
// and which picture the mouse reaches (hit test, capture, lost capture).

#include "drawing/stage.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <cstdlib>
#include <map>

using drawing::Picture;
using drawing::Stage;
namespace colors = drawing::colors;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 160, 0);
constexpr QRgb kNearWhite = qRgb(254, 255, 255);

// Paints the whole surface of `picture` in `color` through its canvas.
void fill(Picture &picture, QRgb color)
{
    drawing::Canvas &canvas = picture.canvas();
    canvas.pen() = drawing::Pen{color, 1, drawing::PenStyle::Solid, drawing::PenMode::Copy};
    for (int y = 0; y < picture.height(); ++y) {
        canvas.moveTo(0, y);
        canvas.lineTo(picture.width(), y);
    }
}

// One pixel of the surface in `color`.
void dot(Picture &picture, QPoint p, QRgb color)
{
    drawing::Canvas &canvas = picture.canvas();
    canvas.pen() = drawing::Pen{color, 1, drawing::PenStyle::Solid, drawing::PenMode::Copy};
    canvas.moveTo(p.x(), p.y());
    canvas.lineTo(p.x() + 1, p.y());
}

QImage grabbed(Stage &stage)
{
    return stage.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb at(const QImage &image, QPoint p)
{
    return image.pixel(p) | 0xff000000u;
}

QString rgbText(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

bool colourClose(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// What a picture's mouse handlers received, in order.
struct MouseLog {
    struct Entry {
        char kind; // 'D'own, 'M'ove, 'U'p
        Qt::MouseButton button;
        QPoint pos;
        bool operator==(const Entry &) const = default;
    };
    QList<Entry> entries;

    void attach(Picture &picture)
    {
        picture.onMouseDown = [this](const drawing::PictureMouseEvent &e) { entries.push_back({'D', e.button, e.pos}); };
        picture.onMouseMove = [this](const drawing::PictureMouseEvent &e) { entries.push_back({'M', e.button, e.pos}); };
        picture.onMouseUp = [this](const drawing::PictureMouseEvent &e) { entries.push_back({'U', e.button, e.pos}); };
    }
    QString text() const
    {
        QStringList list;
        for (const Entry &e : entries)
            list << QStringLiteral("%1%2(%3,%4)").arg(QLatin1Char(e.kind)).arg(int(e.button)).arg(e.pos.x()).arg(e.pos.y());
        return list.join(QLatin1Char(' '));
    }
};

// A move with exactly `buttons` held, sent as the window system would.
void moveWith(Stage &stage, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, pos, stage.mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&stage, &move);
}

// A bare stage on the offscreen screen, its background a colour no picture uses.
struct ShownStage {
    ShownStage()
    {
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(kBackground));
        stage.setPalette(palette);
        stage.resize(240, 160);
        stage.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&stage); }

    static constexpr QRgb kBackground = qRgb(90, 60, 30);
    Stage stage;
};

} // namespace

class TestStage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stackingDecidesWhatShowsAndWhoIsPressed_data();
    void stackingDecidesWhatShowsAndWhoIsPressed();
    void exactWhiteIsSeeThrough();
    void hiddenPicturesNeitherPaintNorTakePresses();
    void surfaceFollowsResize_data();
    void surfaceFollowsResize();
    void stretchedPictureFillsItsRectangle();
    void pressOnSeeThroughPixelGoesToTheTopPicture();
    void pictureLettingMouseThroughShowsButTakesNoEvent();
    void leftPressCaptures_data();
    void leftPressCaptures();
    void otherButtonsDuringCaptureGoToTheCapturedPicture();
    void rightPressDoesNotCapture();
    void pressReachesThePixelShown_data();
    void pressReachesThePixelShown();
    void lostCaptureDeliversRelease_data();
    void lostCaptureDeliversRelease();
    void changesReachTheScreenWhenEventsAreProcessed();
    void repaintNowPaintsBeforeReturning();
};

// Three overlapping opaque pictures A (red), B (green), C (blue), added in this
// order; all three cover the stage point (60, 50).
void TestStage::stackingDecidesWhatShowsAndWhoIsPressed_data()
{
    QTest::addColumn<QString>("moves"); // "A+" brings A to the front, "C-" sends C to the back
    QTest::addColumn<QString>("top");

    QTest::newRow("as added") << "" << "C";
    QTest::newRow("A to the front") << "A+" << "A";
    QTest::newRow("C to the back") << "C-" << "B";
    QTest::newRow("the top to the front again") << "C+" << "C";
    QTest::newRow("B to the front, then to the back") << "B+ B-" << "C";
    QTest::newRow("C and B to the back") << "C- B-" << "A";
    QTest::newRow("the bottom to the back again") << "A- A- A-" << "C";
    QTest::newRow("A to the front, C to the back") << "A+ C-" << "A";
}

void TestStage::stackingDecidesWhatShowsAndWhoIsPressed()
{
    QFETCH(QString, moves);
    QFETCH(QString, top);
    ShownStage s;
    QVERIFY(s.exposed());
    const std::map<QString, QRgb> color{{"A", kRed}, {"B", kGreen}, {"C", colors::blue}};
    std::map<QString, Picture *> pictures;
    std::map<QString, MouseLog> logs;
    pictures["A"] = &s.stage.addPicture("A", QRect(20, 20, 60, 40));
    pictures["B"] = &s.stage.addPicture("B", QRect(40, 30, 60, 40));
    pictures["C"] = &s.stage.addPicture("C", QRect(50, 40, 60, 40));
    for (auto &[name, picture] : pictures) {
        fill(*picture, color.at(name));
        logs[name].attach(*picture);
    }
    for (const QString &move : moves.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Picture &picture = *pictures.at(move.left(1));
        if (move.endsWith(QLatin1Char('+')))
            picture.bringToFront();
        else
            picture.sendToBack();
    }

    const QPoint overlap(60, 50);
    QCOMPARE(rgbText(at(grabbed(s.stage), overlap)), rgbText(color.at(top)));
    QCOMPARE(s.stage.pictureAt(overlap), pictures.at(top));
    QTest::mouseClick(&s.stage, Qt::LeftButton, {}, overlap);
    for (auto &[name, log] : logs) {
        if (name == top)
            QCOMPARE(log.text(), QStringLiteral("D1(%1,%2) U1(%1,%2)")
                                     .arg(overlap.x() - pictures.at(name)->left())
                                     .arg(overlap.y() - pictures.at(name)->top()));
        else
            QCOMPARE(log.text(), QString());
    }
    // Where only A lies, A shows and is pressed whatever the order.
    QCOMPARE(rgbText(at(grabbed(s.stage), {25, 25})), rgbText(kRed));
    QCOMPARE(s.stage.pictureAt({25, 25}), pictures.at("A"));
}

void TestStage::exactWhiteIsSeeThrough()
{
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &below = s.stage.addPicture("below", QRect(10, 10, 100, 60));
    fill(below, colors::blue);
    Picture &above = s.stage.addPicture("above", QRect(40, 30, 100, 60), true);
    above.canvas(); // white at first
    dot(above, {5, 5}, kNearWhite);
    dot(above, {6, 5}, colors::black);
    dot(above, {7, 5}, colors::silver);
    dot(above, {80, 5}, kNearWhite); // over the stage background

    QImage shot = grabbed(s.stage);
    QCOMPARE(rgbText(at(shot, {40 + 5, 30 + 5})), rgbText(kNearWhite));
    QCOMPARE(rgbText(at(shot, {40 + 6, 30 + 5})), rgbText(colors::black));
    QCOMPARE(rgbText(at(shot, {40 + 7, 30 + 5})), rgbText(colors::silver));
    QCOMPARE(rgbText(at(shot, {40 + 8, 30 + 5})), rgbText(colors::blue)); // white: see-through
    QCOMPARE(rgbText(at(shot, {40 + 0, 30 + 0})), rgbText(colors::blue));
    QCOMPARE(rgbText(at(shot, {40 + 80, 30 + 5})), rgbText(kNearWhite));
    QCOMPARE(rgbText(at(shot, {40 + 81, 30 + 5})), rgbText(ShownStage::kBackground));
    QCOMPARE(rgbText(at(shot, {139, 89})), rgbText(ShownStage::kBackground));

    // Drawing white again after other colours makes the pixel see-through again.
    dot(above, {6, 5}, colors::white);
    shot = grabbed(s.stage);
    QCOMPARE(rgbText(at(shot, {40 + 6, 30 + 5})), rgbText(colors::blue));

    // An opaque picture's white covers what lies beneath.
    above.setTransparent(false);
    shot = grabbed(s.stage);
    QCOMPARE(rgbText(at(shot, {40 + 8, 30 + 5})), rgbText(colors::white));
    QCOMPARE(rgbText(at(shot, {40 + 81, 30 + 5})), rgbText(colors::white));
    QCOMPARE(rgbText(at(shot, {40 + 5, 30 + 5})), rgbText(kNearWhite));

    above.setTransparent(true);
    shot = grabbed(s.stage);
    QCOMPARE(rgbText(at(shot, {40 + 8, 30 + 5})), rgbText(colors::blue));
}

void TestStage::hiddenPicturesNeitherPaintNorTakePresses()
{
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &below = s.stage.addPicture("below", QRect(10, 10, 80, 80));
    Picture &above = s.stage.addPicture("above", QRect(30, 30, 80, 80));
    fill(below, kGreen);
    fill(above, kRed);
    MouseLog belowLog;
    MouseLog aboveLog;
    belowLog.attach(below);
    aboveLog.attach(above);

    above.hide();
    QVERIFY(!above.isVisible());
    QCOMPARE(rgbText(at(grabbed(s.stage), {50, 50})), rgbText(kGreen));
    QCOMPARE(rgbText(at(grabbed(s.stage), {100, 100})), rgbText(ShownStage::kBackground));
    QTest::mouseClick(&s.stage, Qt::LeftButton, {}, {50, 50});
    QCOMPARE(belowLog.text(), QStringLiteral("D1(40,40) U1(40,40)"));
    QCOMPARE(aboveLog.text(), QString());

    below.hide();
    belowLog.entries.clear();
    QCOMPARE(rgbText(at(grabbed(s.stage), {50, 50})), rgbText(ShownStage::kBackground));
    QTest::mouseClick(&s.stage, Qt::LeftButton, {}, {50, 50});
    moveWith(s.stage, {60, 60}, Qt::NoButton);
    QCOMPARE(s.stage.pictureAt({50, 50}), nullptr);
    QCOMPARE(belowLog.text(), QString());
    QCOMPARE(aboveLog.text(), QString());

    // Drawing on a hidden picture shows when it is shown again.
    dot(above, {20, 20}, colors::black);
    above.show();
    const QImage shot = grabbed(s.stage);
    QCOMPARE(rgbText(at(shot, {50, 50})), rgbText(colors::black));
    QCOMPARE(rgbText(at(shot, {51, 50})), rgbText(kRed));
    QTest::mouseClick(&s.stage, Qt::RightButton, {}, {51, 50});
    QCOMPARE(aboveLog.text(), QStringLiteral("D2(21,20) U2(21,20)"));
}

void TestStage::surfaceFollowsResize_data()
{
    QTest::addColumn<QRect>("to");
    QTest::newRow("wider and higher") << QRect(20, 20, 70, 50);
    QTest::newRow("moved and grown") << QRect(5, 40, 60, 60);
    QTest::newRow("narrower, higher") << QRect(20, 20, 12, 45);
    QTest::newRow("smaller") << QRect(20, 20, 8, 5);
    QTest::newRow("only moved") << QRect(100, 90, 40, 30);
}

// A 40 × 30 surface holding a black diagonal from its top-left corner and a blue dot
// near its far corner. After a resize the surface has the new size, keeps what fits
// at its top-left and is white elsewhere, on the surface and on the stage.
void TestStage::surfaceFollowsResize()
{
    QFETCH(QRect, to);
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &picture = s.stage.addPicture("p", QRect(20, 20, 40, 30));
    drawing::Canvas &canvas = picture.canvas();
    canvas.moveTo(0, 0);
    canvas.lineTo(30, 30);
    dot(picture, {38, 28}, colors::blue);
    const QImage before = picture.surface().copy();

    picture.setGeometry(to);
    QCOMPARE(picture.geometry(), to);
    QCOMPARE(picture.surface().size(), to.size());
    const QImage shot = grabbed(s.stage);
    for (int y = 0; y < to.height(); ++y) {
        for (int x = 0; x < to.width(); ++x) {
            const QRgb want = before.rect().contains(x, y) ? (before.pixel(x, y) | 0xff000000u) : colors::white;
            QVERIFY2((picture.surface().pixel(x, y) | 0xff000000u) == want,
                     qPrintable(QStringLiteral("surface (%1,%2)").arg(x).arg(y)));
            QVERIFY2(at(shot, to.topLeft() + QPoint(x, y)) == want,
                     qPrintable(QStringLiteral("stage at surface (%1,%2)").arg(x).arg(y)));
        }
    }
    // The old place no longer shows the picture where the new one does not cover it.
    for (QPoint p : {QPoint(20, 20), QPoint(59, 49), QPoint(40, 35)})
        if (!to.contains(p))
            QCOMPARE(rgbText(at(shot, p)), rgbText(ShownStage::kBackground));

    // Drawing after the resize reaches the whole new surface.
    canvas.pen().color = colors::black;
    canvas.moveTo(to.width() - 1, to.height() - 1);
    canvas.lineTo(to.width() + 5, to.height() - 1);
    QCOMPARE(at(picture.surface(), {to.width() - 1, to.height() - 1}), colors::black);
}

void TestStage::stretchedPictureFillsItsRectangle()
{
    ShownStage s;
    QVERIFY(s.exposed());
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, kRed);
    image.setPixel(1, 0, kGreen);
    image.setPixel(0, 1, colors::blue);
    image.setPixel(1, 1, colors::white);
    Picture &picture = s.stage.addPicture("stretched", QRect(30, 20, 160, 100));
    picture.setStretchedPicture(image);
    const QImage shot = grabbed(s.stage);
    const struct {
        QPoint p;
        QRgb color;
    } expected[] = {
        {{30 + 20, 20 + 12}, kRed},        {{30 + 140, 20 + 12}, kGreen},
        {{30 + 20, 20 + 88}, colors::blue}, {{30 + 140, 20 + 88}, colors::white},
        {{30 + 1, 20 + 1}, kRed},          {{30 + 158, 20 + 98}, colors::white},
        {{29, 70}, ShownStage::kBackground}, {{190, 70}, ShownStage::kBackground},
        {{100, 19}, ShownStage::kBackground}, {{100, 120}, ShownStage::kBackground},
    };
    for (const auto &e : expected)
        QVERIFY2(colourClose(at(shot, e.p), e.color, 12),
                 qPrintable(QStringLiteral("(%1,%2) is %3, want %4")
                                .arg(e.p.x()).arg(e.p.y()).arg(rgbText(at(shot, e.p)), rgbText(e.color))));

    // Resized, it is stretched again to the new rectangle.
    picture.setGeometry(QRect(10, 10, 40, 20));
    const QImage small = grabbed(s.stage);
    QVERIFY(colourClose(at(small, {12, 12}), kRed, 12));
    QVERIFY(colourClose(at(small, {47, 27}), colors::white, 12));
    QCOMPARE(rgbText(at(small, {100, 60})), rgbText(ShownStage::kBackground));
}

void TestStage::pressOnSeeThroughPixelGoesToTheTopPicture()
{
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &below = s.stage.addPicture("below", QRect(10, 10, 100, 100));
    fill(below, kGreen);
    Picture &above = s.stage.addPicture("above", QRect(50, 50, 60, 60), true);
    above.canvas();
    dot(above, {30, 30}, colors::black);
    MouseLog belowLog;
    MouseLog aboveLog;
    belowLog.attach(below);
    aboveLog.attach(above);

    // (60, 60) shows the picture beneath, yet the press goes to the one above.
    QCOMPARE(rgbText(at(grabbed(s.stage), {60, 60})), rgbText(kGreen));
    QCOMPARE(s.stage.pictureAt({60, 60}), &above);
    QTest::mouseClick(&s.stage, Qt::LeftButton, {}, {60, 60});
    QCOMPARE(aboveLog.text(), QStringLiteral("D1(10,10) U1(10,10)"));
    QCOMPARE(belowLog.text(), QString());

    QTest::mouseClick(&s.stage, Qt::LeftButton, {}, {49, 49});
    QCOMPARE(belowLog.text(), QStringLiteral("D1(39,39) U1(39,39)"));
    // The rectangle's last pixel still belongs to it, the next one not.
    QCOMPARE(s.stage.pictureAt({109, 109}), &above);
    QCOMPARE(s.stage.pictureAt({110, 109}), nullptr);
}

// A picture on top that lets the mouse through shows its pixels, yet presses,
// moves and releases go to the picture beneath it, which captures as usual.
void TestStage::pictureLettingMouseThroughShowsButTakesNoEvent()
{
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &below = s.stage.addPicture("below", QRect(10, 10, 100, 100));
    fill(below, kGreen);
    Picture &marks = s.stage.addPicture("marks", QRect(0, 0, 240, 160), true);
    dot(marks, {60, 60}, kRed);
    marks.setLetsMouseThrough(true);
    MouseLog belowLog;
    MouseLog marksLog;
    belowLog.attach(below);
    marksLog.attach(marks);

    QCOMPARE(rgbText(at(grabbed(s.stage), {60, 60})), rgbText(kRed));
    QCOMPARE(s.stage.pictureAt({60, 60}), &below);
    QCOMPARE(s.stage.pictureAt({150, 150}), nullptr);
    QTest::mousePress(&s.stage, Qt::LeftButton, {}, {60, 60});
    QCOMPARE(s.stage.capturedPicture(), &below);
    QTest::mouseMove(&s.stage, {200, 150});
    QTest::mouseRelease(&s.stage, Qt::LeftButton, {}, {200, 150});
    QCOMPARE(belowLog.text(), QStringLiteral("D1(50,50) M0(190,140) U1(190,140)"));
    QCOMPARE(marksLog.text(), QString());

    // Taking the mouse again, it is pressed like any other picture.
    marks.setLetsMouseThrough(false);
    QTest::mouseClick(&s.stage, Qt::LeftButton, {}, {60, 60});
    QCOMPARE(marksLog.text(), QStringLiteral("D1(60,60) U1(60,60)"));
}

void TestStage::leftPressCaptures_data()
{
    QTest::addColumn<QList<QPoint>>("moves"); // stage coordinates, left button held
    QTest::addColumn<QPoint>("release");

    QTest::newRow("inside") << QList<QPoint>{{25, 25}, {60, 55}} << QPoint(30, 40);
    QTest::newRow("left and above the picture") << QList<QPoint>{{15, 30}, {2, 3}} << QPoint(5, 0);
    QTest::newRow("beyond its size") << QList<QPoint>{{75, 30}, {230, 150}} << QPoint(200, 100);
    QTest::newRow("outside the stage") << QList<QPoint>{{-40, -7}, {300, 500}} << QPoint(-3, 250);
    QTest::newRow("over the other picture") << QList<QPoint>{{110, 30}, {140, 60}} << QPoint(130, 40);
}

// A (20, 20, 50, 50) is pressed with the left button; B (100, 20, 60, 60) lies
// beside it. Every move and the release go to A, in A's coordinates.
void TestStage::leftPressCaptures()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPoint, release);
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &a = s.stage.addPicture("A", QRect(20, 20, 50, 50));
    Picture &b = s.stage.addPicture("B", QRect(100, 20, 60, 60));
    MouseLog aLog;
    MouseLog bLog;
    aLog.attach(a);
    bLog.attach(b);

    QTest::mousePress(&s.stage, Qt::LeftButton, {}, {30, 35});
    QCOMPARE(s.stage.capturedPicture(), &a);
    QList<MouseLog::Entry> want{{'D', Qt::LeftButton, {10, 15}}};
    for (QPoint p : moves) {
        QTest::mouseMove(&s.stage, p);
        want.push_back({'M', Qt::NoButton, p - a.geometry().topLeft()});
    }
    QTest::mouseRelease(&s.stage, Qt::LeftButton, {}, release);
    want.push_back({'U', Qt::LeftButton, release - a.geometry().topLeft()});
    MouseLog wantLog;
    wantLog.entries = want;
    QCOMPARE(aLog.text(), wantLog.text());
    QCOMPARE(bLog.text(), QString());
    QCOMPARE(s.stage.capturedPicture(), nullptr);

    // Released, the pointer's moves go to the topmost picture beneath it.
    aLog.entries.clear();
    moveWith(s.stage, {120, 30}, Qt::NoButton);
    moveWith(s.stage, {25, 21}, Qt::NoButton);
    moveWith(s.stage, {85, 21}, Qt::NoButton);
    QCOMPARE(bLog.text(), QStringLiteral("M0(20,10)"));
    QCOMPARE(aLog.text(), QStringLiteral("M0(5,1)"));
}

void TestStage::otherButtonsDuringCaptureGoToTheCapturedPicture()
{
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &a = s.stage.addPicture("A", QRect(20, 20, 50, 50));
    Picture &b = s.stage.addPicture("B", QRect(100, 20, 60, 60));
    MouseLog aLog;
    MouseLog bLog;
    aLog.attach(a);
    bLog.attach(b);

    QTest::mousePress(&s.stage, Qt::LeftButton, {}, {30, 30});
    QTest::mousePress(&s.stage, Qt::RightButton, {}, {120, 30});
    QTest::mouseRelease(&s.stage, Qt::RightButton, {}, {121, 30});
    QCOMPARE(s.stage.capturedPicture(), &a); // the left button still holds it
    QTest::mouseMove(&s.stage, {122, 31});
    QTest::mouseRelease(&s.stage, Qt::LeftButton, {}, {123, 32});
    QCOMPARE(aLog.text(), QStringLiteral("D1(10,10) D2(100,10) U2(101,10) M0(102,11) U1(103,12)"));
    QCOMPARE(bLog.text(), QString());
}

void TestStage::rightPressDoesNotCapture()
{
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &a = s.stage.addPicture("A", QRect(20, 20, 50, 50));
    Picture &b = s.stage.addPicture("B", QRect(100, 20, 60, 60));
    MouseLog aLog;
    MouseLog bLog;
    aLog.attach(a);
    bLog.attach(b);

    QTest::mousePress(&s.stage, Qt::RightButton, {}, {30, 30});
    QCOMPARE(s.stage.capturedPicture(), nullptr);
    QTest::mouseMove(&s.stage, {40, 45});  // over A
    QTest::mouseMove(&s.stage, {110, 30}); // over B
    QTest::mouseMove(&s.stage, {90, 30});  // over neither
    QTest::mouseRelease(&s.stage, Qt::RightButton, {}, {120, 40});
    QCOMPARE(aLog.text(), QStringLiteral("D2(10,10) M0(20,25)"));
    QCOMPARE(bLog.text(), QStringLiteral("M0(10,10) U2(20,20)"));

    QTest::mouseClick(&s.stage, Qt::MiddleButton, {}, {30, 30});
    QCOMPARE(s.stage.capturedPicture(), nullptr);
    QCOMPARE(aLog.entries.size(), 4);
}

void TestStage::pressReachesThePixelShown_data()
{
    QTest::addColumn<int>("percent");
    // 187 and 190: full screen's factors on a 1920 x 1080 screen.
    for (const int percent : {100, 150, 187, 200})
        QTest::addRow("%d %%", percent) << percent;
}

// At every magnification and every desktop scale (QT_SCALE_FACTOR; ctest runs this
// at 1, 1.5 and 2), a press on a device pixel reaches the drawing pixel that this
// device pixel shows: at the first and the last device pixel of each drawing
// pixel's block (the first showing that pixel's colour), and anywhere inside a
// device pixel. The window system hands a
// press on device pixel d to the widget at d / ratio.
void TestStage::pressReachesThePixelShown()
{
    QFETCH(int, percent);
    ShownStage s;
    s.stage.setMagnification(percent / 100.0);
    QVERIFY(s.exposed());
    const QRect place(10, 10, 12, 6);
    Picture &picture = s.stage.addPicture("p", place);
    // Every drawing pixel of the picture in a colour of its own.
    const auto colourOf = [](QPoint p) { return qRgb(20 + 19 * p.x(), 30 + 37 * p.y(), 200); };
    for (int y = 0; y < place.height(); ++y)
        for (int x = 0; x < place.width(); ++x)
            dot(picture, {x, y}, colourOf({x, y}));
    MouseLog log;
    log.attach(picture);

    const QImage shot = grabbed(s.stage);
    const qreal ratio = s.stage.devicePixelRatioF();
    QCOMPARE(shot.devicePixelRatio(), ratio);
    // The first and the last device pixel of a drawing pixel: the grid counts
    // device pixels per drawing pixel in hundredths, the magnification times the
    // ratio, rounded.
    const int grid = qRound(percent * ratio);
    const auto deviceSpan = [grid](int drawing) {
        const auto first = [grid](int d) { return (d * grid + 99) / 100; };
        return std::pair{first(drawing), first(drawing + 1) - 1};
    };
    const auto press = [&](QPointF device) {
        log.entries.clear();
        const QPointF widget = device / ratio;
        QMouseEvent down(QEvent::MouseButtonPress, widget, s.stage.mapToGlobal(widget), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.stage, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, widget, s.stage.mapToGlobal(widget), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&s.stage, &up);
        return log.entries.isEmpty() ? QPoint(-1, -1) : log.entries.constFirst().pos;
    };
    for (int x = 1; x < place.width() - 1; ++x) {
        for (int y = 1; y < place.height() - 1; ++y) {
            const auto [left, right] = deviceSpan(place.left() + x);
            const auto [top, bottom] = deviceSpan(place.top() + y);
            for (const QPoint device : {QPoint(left, top), QPoint(right, bottom), QPoint(left, bottom), QPoint(right, top)}) {
                const QString where = QStringLiteral("device pixel (%1, %2) of drawing pixel (%3, %4)")
                                          .arg(device.x()).arg(device.y()).arg(x).arg(y);
                // What the screen shows at the block's first device pixel: that
                // drawing pixel (drawn sharp, a 1-pixel dot is round(scale) device
                // pixels wide and may leave a wider block's last one to its ground).
                if (device == QPoint(left, top))
                    QVERIFY2(shot.pixel(device) == (colourOf({x, y}) | 0xff000000u),
                             qPrintable(where + QStringLiteral(" shows ") + rgbText(shot.pixel(device))));
                for (const QPointF inside : {QPointF(0, 0), QPointF(0.5, 0.5), QPointF(0.9, 0.9)}) {
                    const QPoint got = press(QPointF(device) + inside);
                    QVERIFY2(got == QPoint(x, y),
                             qPrintable(where + QStringLiteral(" + (%1, %2) pressed (%3, %4)")
                                                    .arg(inside.x()).arg(inside.y()).arg(got.x()).arg(got.y())));
                }
            }
        }
    }
}

void TestStage::lostCaptureDeliversRelease_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("window deactivated") << "deactivate";
    QTest::newRow("move without a button") << "move";
    QTest::newRow("stage hidden") << "hide";
}

void TestStage::lostCaptureDeliversRelease()
{
    QFETCH(QString, how);
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &a = s.stage.addPicture("A", QRect(20, 20, 50, 50));
    Picture &b = s.stage.addPicture("B", QRect(100, 20, 60, 60));
    MouseLog aLog;
    MouseLog bLog;
    aLog.attach(a);
    bLog.attach(b);

    QTest::mousePress(&s.stage, Qt::LeftButton, {}, {30, 30});
    QTest::mouseMove(&s.stage, {110, 40});
    if (how == "deactivate") {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&s.stage, &deactivate);
    } else if (how == "move") {
        moveWith(s.stage, {115, 45}, Qt::NoButton);
    } else {
        s.stage.hide();
    }
    QCOMPARE(s.stage.capturedPicture(), nullptr);
    // Exactly one release, with the left button, where the pointer was last seen.
    const QPoint last = how == "move" ? QPoint(115, 45) : QPoint(110, 40);
    QCOMPARE(aLog.text(), QStringLiteral("D1(10,10) M0(90,20) U1(%1,%2)").arg(last.x() - 20).arg(last.y() - 20));
    if (how == "move")
        QCOMPARE(bLog.text(), QStringLiteral("M0(15,25)")); // the move itself, uncaptured
    else
        QCOMPARE(bLog.text(), QString());

    // The late release of the button reaches the picture under the pointer only.
    s.stage.show();
    QTest::mouseRelease(&s.stage, Qt::LeftButton, {}, {120, 50});
    QCOMPARE(aLog.entries.size(), 3);
    QCOMPARE(bLog.entries.last(), (MouseLog::Entry{'U', Qt::LeftButton, {20, 30}}));
}

// What the screen shows, read without processing any event.
static QImage onScreen(Stage &stage)
{
    return stage.screen()->grabWindow(stage.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Each change marks what it alters for repainting: after the pending events are
// processed the screen shows it, each change checked on its own.
void TestStage::changesReachTheScreenWhenEventsAreProcessed()
{
    ShownStage s;
    QVERIFY(s.exposed());
    Picture &a = s.stage.addPicture("A", QRect(20, 20, 40, 40));
    Picture &b = s.stage.addPicture("B", QRect(100, 20, 40, 40));
    fill(a, kRed);
    fill(b, kGreen);
    const auto screenAt = [&](QPoint p) {
        QApplication::processEvents();
        return rgbText(at(onScreen(s.stage), p));
    };
    QApplication::processEvents();
    const QImage first = onScreen(s.stage);
    if (first.isNull() || at(first, {30, 30}) != kRed)
        QSKIP("this platform cannot read back the screen");
    QCOMPARE(rgbText(at(first, {110, 30})), rgbText(kGreen));

    a.setLeft(110); // under B
    QCOMPARE(screenAt({30, 30}), rgbText(ShownStage::kBackground));
    QCOMPARE(screenAt({115, 30}), rgbText(kGreen));
    a.bringToFront();
    QCOMPARE(screenAt({115, 30}), rgbText(kRed));
    b.bringToFront();
    QCOMPARE(screenAt({115, 30}), rgbText(kGreen));
    b.sendToBack();
    QCOMPARE(screenAt({115, 30}), rgbText(kRed));
    a.setWidth(20);
    QCOMPARE(screenAt({135, 30}), rgbText(kGreen));
    QCOMPARE(screenAt({115, 30}), rgbText(kRed));
    a.setHeight(10);
    QCOMPARE(screenAt({115, 45}), rgbText(kGreen));
    a.hide();
    QCOMPARE(screenAt({115, 25}), rgbText(kGreen));
    a.show();
    QCOMPARE(screenAt({115, 25}), rgbText(kRed));
    a.setGeometry(QRect(10, 100, 30, 30));
    QCOMPARE(screenAt({115, 25}), rgbText(kGreen));
    QCOMPARE(screenAt({15, 105}), rgbText(kRed));
    dot(b, {30, 30}, colors::black);
    QCOMPARE(screenAt({130, 50}), rgbText(colors::black));
    b.setTransparent(true);
    dot(b, {31, 30}, colors::white);
    QCOMPARE(screenAt({131, 50}), rgbText(ShownStage::kBackground));
    b.setTransparent(false);
    QCOMPARE(screenAt({131, 50}), rgbText(colors::white));
    b.setVisible(false);
    QCOMPARE(screenAt({130, 50}), rgbText(ShownStage::kBackground));
}

namespace {
// Counts the paints of the stage, for the one check that a screen read-back can
// not make alone: that the paint happened inside the call.
class CountingStage : public Stage {
public:
    int paints = 0;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        painted += event->region();
        Stage::paintEvent(event);
    }
};
} // namespace

void TestStage::repaintNowPaintsBeforeReturning()
{
    CountingStage stage;
    stage.resize(200, 120);
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    Picture &picture = stage.addPicture("p", QRect(30, 20, 50, 40));
    Picture &other = stage.addPicture("other", QRect(120, 20, 40, 40));
    fill(picture, kRed);
    fill(other, kGreen);
    QApplication::processEvents();

    bool otherEventDelivered = false;
    QTimer::singleShot(0, &stage, [&] { otherEventDelivered = true; });
    QMetaObject::invokeMethod(&stage, [&] { otherEventDelivered = true; }, Qt::QueuedConnection);

    stage.paints = 0;
    stage.painted = QRegion();
    dot(picture, {5, 5}, colors::blue);
    QCOMPARE(stage.paints, 0); // drawing only marks the picture for the next paint
    const QImage before = onScreen(stage);
    const bool screenReadable = !before.isNull() && at(before, {40, 30}) == kRed;
    if (screenReadable)
        QCOMPARE(rgbText(at(before, {35, 25})), rgbText(kRed));

    picture.repaintNow();
    QVERIFY(stage.paints >= 1);
    QVERIFY(stage.painted.contains(QRect(30, 20, 50, 40)));
    QVERIFY(!otherEventDelivered);
    if (screenReadable)
        QCOMPARE(rgbText(at(onScreen(stage), {35, 25})), rgbText(colors::blue));
    else
        qWarning("this platform cannot read back the screen; only the paint itself was checked");

    QApplication::processEvents();
    QVERIFY(otherEventDelivered);
}

QTEST_MAIN(TestStage)
#include "tst_stage.moc"
