// The stage repaints only what changed: a moving picture only where it shows
// something. These tests hold the screen after every change against the whole
// stage painted anew: each visible picture painted with QPainter, bottom first,
// over the stage's background, or magnified, the whole stage rendered at once.

#include "drawing/stage.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>
#include <vector>

using drawing::Picture;
using drawing::Stage;
namespace colors = drawing::colors;

namespace {

constexpr QSize kStageSize(240, 180);

QImage reference(Stage &stage)
{
    QImage image(stage.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), stage.palette().color(QPalette::Window));
    for (Picture *picture : stage.stackingOrder())
        if (picture->isVisible())
            picture->paint(painter, image.rect());
    return image;
}

// What has been painted on the screen so far, read without processing any event.
QImage onScreen(Stage &stage)
{
    return stage.screen()->grabWindow(stage.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage grabbed(Stage &stage)
{
    return stage.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Empty when equal, else where and how the first pixel differs.
QString difference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y) | 0xff000000u;
            const QRgb e = expected.pixel(x, y) | 0xff000000u;
            if (a != e)
                return QStringLiteral("(%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(a, 8, 16, QLatin1Char('0'))
                    .arg(e, 8, 16, QLatin1Char('0'));
        }
    return {};
}

void line(Picture &picture, QPoint from, QPoint to, QRgb color, int width = 1)
{
    drawing::Canvas &canvas = picture.canvas();
    canvas.pen() = drawing::Pen{color, width, drawing::PenStyle::Solid, drawing::PenMode::Copy};
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
}

// A photograph-like opaque picture: smooth colour ramps, so stretching shows.
QImage photograph(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x * y) % 256));
    return image;
}

// A drawing with soft edges, like the rendered train: opaque inside, fully clear
// outside, partly transparent between.
QImage softDrawing(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 90, 200), 3));
    painter.setBrush(QColor(230, 40, 40, 160));
    painter.drawEllipse(QRectF(4.5, 3.5, size.width() - 9, size.height() - 7));
    return image;
}

// The construction's kind of stage: a photograph, a partly transparent drawing on
// it, transparent drawings with lines and text on white, a hidden picture and an
// opaque surface, some reaching past the stage's edge.
struct Scene {
    Stage stage;
    Picture *photo = nullptr;
    Picture *soft = nullptr;
    Picture *forceA = nullptr;
    Picture *forceB = nullptr;
    Picture *copy = nullptr;
    Picture *arrow = nullptr;
    Picture *panel = nullptr;
    Picture *hidden = nullptr;

    Scene()
    {
        stage.setFixedSize(kStageSize);
        photo = &stage.addPicture("photo", QRect(10, 10, 150, 110));
        photo->setStretchedPicture(photograph(QSize(97, 61)));
        soft = &stage.addPicture("soft", QRect(20, 80, 120, 30));
        soft->setStretchedPicture(softDrawing(QSize(60, 20)));
        forceA = &stage.addPicture("forceA", QRect(120, 5, 100, 160), true);
        line(*forceA, {40, 20}, {40, 70}, colors::blue, 3);
        line(*forceA, {40, 70}, {90, 120}, colors::black, 2);
        line(*forceA, {90, 120}, {40, 20}, colors::black);
        forceA->canvas().textOut(10, 30, QStringLiteral("F1"));
        forceB = &stage.addPicture("forceB", QRect(120, 5, 100, 160), true);
        line(*forceB, {40, 70}, {40, 120}, colors::blue, 3);
        line(*forceB, {40, 120}, {90, 120}, colors::silver);
        copy = &stage.addPicture("copy", QRect(150, 30, 65, 120), true);
        line(*copy, {5, 20}, {60, 100}, colors::black, 2);
        arrow = &stage.addPicture("arrow", QRect(30, 125, 41, 42), true);
        line(*arrow, {20, 0}, {20, 40}, colors::blue, 3);
        line(*arrow, {15, 36}, {25, 36}, colors::blue, 3);
        arrow->canvas().textOut(0, 12, QStringLiteral("F2"));
        panel = &stage.addPicture("panel", QRect(200, 150, 60, 50));
        panel->canvas().fillWhite();
        line(*panel, {0, 0}, {60, 50}, colors::black);
        hidden = &stage.addPicture("hidden", QRect(0, 0, 100, 100));
        line(*hidden, {0, 50}, {100, 50}, colors::black, 3);
        hidden->hide();
    }

    bool shown()
    {
        stage.show();
        return QTest::qWaitForWindowExposed(&stage);
    }
};

using Change = std::function<void(Scene &)>;
struct Step {
    const char *what;
    Change change;
    bool repaintAtOnce; // the changed picture is repainted at once, no event processed
    Picture *Scene::*repainted = nullptr;
};
using Steps = std::vector<Step>;

void slide(Picture &picture, int dx, int dy)
{
    picture.setGeometry(picture.geometry().translated(dx, dy));
}

// The copy of a ray sliding left, then up, one pixel at a time, each step repainted
// at once; then the parallelogram drawn on a force image below it.
Steps parallelogramSteps()
{
    Steps steps;
    for (int i = 0; i < 25; ++i)
        steps.push_back({"copy one pixel left", [](Scene &s) { slide(*s.copy, -1, 0); }, true, &Scene::copy});
    for (int i = 0; i < 20; ++i)
        steps.push_back({"copy one pixel up", [](Scene &s) { slide(*s.copy, 0, -1); }, true, &Scene::copy});
    steps.push_back({"force image below the copy drawn on",
                     [](Scene &s) { line(*s.forceA, {40, 20}, {5, 70}, colors::black, 2); }, true, &Scene::forceA});
    for (int i = 0; i < 10; ++i)
        steps.push_back({"copy one pixel down", [](Scene &s) { slide(*s.copy, 0, 1); }, true, &Scene::copy});
    steps.push_back({"copy wiped white and hidden", [](Scene &s) {
                         s.copy->canvas().fillWhite();
                         s.copy->hide();
                     },
                     false});
    return steps;
}

// An arrow leaving the bridge in jumps and then pixel by pixel over the photograph,
// the soft drawing and the force images, repainted when events are processed;
// meanwhile pictures below and above it change, another picture starts moving, and
// the arrow changes its place in the stacking order.
Steps arrowSteps()
{
    Steps steps;
    for (int i = 0; i < 6; ++i)
        steps.push_back({"arrow jumps right", [](Scene &s) { slide(*s.arrow, 9, -4); }, false});
    for (int i = 0; i < 12; ++i)
        steps.push_back({"arrow one pixel right", [](Scene &s) { slide(*s.arrow, 1, 0); }, false});
    steps.push_back({"photograph below the arrow hidden", [](Scene &s) { s.photo->hide(); }, false});
    for (int i = 0; i < 5; ++i)
        steps.push_back({"arrow one pixel up", [](Scene &s) { slide(*s.arrow, 0, -1); }, false});
    steps.push_back({"photograph shown again", [](Scene &s) { s.photo->show(); }, false});
    steps.push_back({"force image drawn on while below the arrow",
                     [](Scene &s) { line(*s.forceB, {0, 100}, {99, 159}, colors::blue, 2); }, false});
    for (int i = 0; i < 5; ++i)
        steps.push_back({"arrow one pixel up", [](Scene &s) { slide(*s.arrow, 0, -1); }, false});
    steps.push_back({"another picture moves", [](Scene &s) { slide(*s.forceB, -3, 2); }, false});
    steps.push_back({"arrow moves again", [](Scene &s) { slide(*s.arrow, 1, 1); }, false});
    steps.push_back({"picture just below the arrow jumps away", [](Scene &s) { slide(*s.copy, -70, 40); }, false});
    steps.push_back({"arrow moves once more", [](Scene &s) { slide(*s.arrow, 0, -1); }, false});
    steps.push_back({"arrow sent to the back", [](Scene &s) { s.arrow->sendToBack(); }, false});
    steps.push_back({"arrow moves below everything", [](Scene &s) { slide(*s.arrow, 1, 0); }, false});
    steps.push_back({"arrow brought to the front", [](Scene &s) { s.arrow->bringToFront(); }, false});
    steps.push_back({"arrow moves above everything", [](Scene &s) { slide(*s.arrow, 0, 1); }, false});
    steps.push_back({"force image below sent to the back", [](Scene &s) { s.forceA->sendToBack(); }, false});
    steps.push_back({"arrow moves", [](Scene &s) { slide(*s.arrow, -1, 0); }, false});
    steps.push_back({"arrow drawn on", [](Scene &s) { line(*s.arrow, {0, 41}, {40, 0}, colors::black); }, false});
    steps.push_back({"arrow moves with its new line", [](Scene &s) { slide(*s.arrow, 0, 1); }, false});
    return steps;
}

// Changes that alter a picture's size, transparency or visibility between moves.
Steps reshapeSteps()
{
    return {
        {"copy moves", [](Scene &s) { slide(*s.copy, -2, 0); }, false},
        {"copy grows", [](Scene &s) { s.copy->setWidth(90); }, false},
        {"copy moves grown", [](Scene &s) { slide(*s.copy, 0, 1); }, true, &Scene::copy},
        {"copy made opaque", [](Scene &s) { s.copy->setTransparent(false); }, false},
        {"opaque copy moves", [](Scene &s) { slide(*s.copy, -1, 0); }, true, &Scene::copy},
        {"copy made transparent", [](Scene &s) { s.copy->setTransparent(true); }, false},
        {"hidden picture moves", [](Scene &s) { slide(*s.hidden, 5, 5); }, false},
        {"hidden picture shown", [](Scene &s) { s.hidden->show(); }, false},
        {"copy moves past the edge", [](Scene &s) { slide(*s.copy, 60, 50); }, false},
        {"photograph gets a new picture", [](Scene &s) { s.photo->setStretchedPicture(photograph(QSize(40, 40))); },
         false},
        {"soft drawing moves", [](Scene &s) { slide(*s.soft, 1, 0); }, false},
        {"copy moves back", [](Scene &s) { slide(*s.copy, -60, -50); }, true, &Scene::copy},
        {"background colour changes",
         [](Scene &s) {
             QPalette palette = s.stage.palette();
             palette.setColor(QPalette::Window, QColor(200, 220, 180));
             s.stage.setPalette(palette);
         },
         false},
        {"copy moves on the new background", [](Scene &s) { slide(*s.copy, 1, 1); }, false},
    };
}

// The parallelogram's copy sliding and force images drawn on while the
// magnification changes between steps, as when the user picks another size in the
// middle of an animation: the pictures are drawn again at the new scale.
Steps magnificationSteps()
{
    Steps steps;
    const auto magnify = [](int percent) {
        return [percent](Scene &s) { s.stage.setMagnification(percent / 100.0); };
    };
    for (const int percent : {150, 200, 173, 100, 187, 150}) {
        steps.push_back({"magnification changes", magnify(percent), false});
        for (int i = 0; i < 3; ++i)
            steps.push_back({"copy one pixel left", [](Scene &s) { slide(*s.copy, -1, 0); }, true, &Scene::copy});
        steps.push_back({"copy one pixel up", [](Scene &s) { slide(*s.copy, 0, -1); }, true, &Scene::copy});
        steps.push_back({"arrow one pixel right", [](Scene &s) { slide(*s.arrow, 1, 0); }, false});
    }
    steps.push_back({"force image drawn on",
                     [](Scene &s) { line(*s.forceA, {10, 20}, {95, 150}, colors::black, 2); }, true, &Scene::forceA});
    steps.push_back({"the line erased again", [](Scene &s) {
                         drawing::Canvas &canvas = s.forceA->canvas();
                         canvas.pen() = drawing::Pen{colors::black, 2, drawing::PenStyle::Solid, drawing::PenMode::NotCopy};
                         canvas.moveTo(10, 20);
                         canvas.lineTo(95, 150);
                     },
                     true, &Scene::forceA});
    steps.push_back({"label written", [](Scene &s) { s.copy->canvas().textOut(2, 2, QStringLiteral("F10")); }, false});
    steps.push_back({"magnification changes", magnify(200), false});
    steps.push_back({"labelled copy moves", [](Scene &s) { slide(*s.copy, 1, 1); }, false});
    return steps;
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestStagePaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screenFollowsEveryChange_data();
    void screenFollowsEveryChange();
};

void TestStagePaint::screenFollowsEveryChange_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("magnification"); // hundredths
    const std::pair<const char *, Steps> kinds[] = {
        {"parallelogram copy, repainted at once", parallelogramSteps()},
        {"arrow, repainted by the event processing", arrowSteps()},
        {"size, transparency and visibility", reshapeSteps()},
        {"magnification changed between moves", magnificationSteps()},
    };
    // 173, 187 and 190: full screen's kind of factors (187 and 190 on a 1920 x 1080
    // screen), where drawing pixels start at fractions of a widget pixel.
    for (const int magnification : {100, 150, 173, 187, 190, 200})
        for (const auto &[what, steps] : kinds)
            QTest::addRow("%s, %d %%", what, magnification) << steps << magnification;
}

// Magnified, the reference is the whole stage rendered at once at that size: what
// a partial repaint leaves must not differ from it, also after a change of the
// magnification in the middle of the steps.
void TestStagePaint::screenFollowsEveryChange()
{
    QFETCH(Steps, steps);
    QFETCH(int, magnification);
    Scene s;
    s.stage.setMagnification(magnification / 100.0);
    const auto expectedNow = [&] {
        const int now = qRound(s.stage.magnification() * 100);
        return now == 100 ? reference(s.stage) : s.stage.render(QRect(QPoint(0, 0), kStageSize), now / 100.0);
    };
    QVERIFY(s.shown());
    QApplication::processEvents();
    const QImage first = onScreen(s.stage);
    if (first.size() != s.stage.size())
        QSKIP("this platform cannot read back the screen");
    const QString shown = difference(first, expectedNow());
    QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("at first: ") + shown));

    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step &step = steps[i];
        step.change(s);
        if (step.repaintAtOnce)
            (s.*step.repainted)->repaintNow();
        else
            QApplication::processEvents();
        const QImage expected = expectedNow();
        const QString screen = difference(onScreen(s.stage), expected);
        QVERIFY2(screen.isEmpty(),
                 qPrintable(QStringLiteral("step %1, %2: screen %3").arg(i).arg(QLatin1String(step.what), screen)));
        const QString grab = difference(grabbed(s.stage), expected);
        QVERIFY2(grab.isEmpty(),
                 qPrintable(QStringLiteral("step %1, %2: grab %3").arg(i).arg(QLatin1String(step.what), grab)));
    }
}

QTEST_MAIN(TestStagePaint)
#include "tst_stagepaint.moc"
