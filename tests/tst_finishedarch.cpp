// "Bogen zeigen": once every figure hangs on its line of action, the arch is drawn
// as one bold line through the suspension points on two supports, over the
// construction, in saved pictures too; with the item off nothing changes. And
// every setting the program accepts stands above the deck and inside the drawing.

#include "fastclock.h"
#include "programfixture.h"

#include "scene/scene.h"
#include "startup/commandline.h"
#include "window/preferences.h"
#include "statics/construction.h"
#include "statics/loadsandpole.h"

#include <QtTest>

namespace {

using statics::Construction;
using statics::LoadsAndPole;
using statics::LoadWeights;

const QRect kArea(0, 0, 792, 537);
constexpr int kDeck = 301;

enum class Weights { Equal, HeavyLocomotive, Uneven };

LoadWeights weightsOf(Weights kind, int count)
{
    LoadWeights w = statics::equalWeights();
    if (kind == Weights::HeavyLocomotive)
        return statics::heavyLocomotiveWeights(count);
    if (kind == Weights::Uneven) {
        // Heavier towards the right end, one light load left of the middle.
        for (int n = 1; n <= count; ++n)
            w[n] = n == count / 2 ? 5 : std::min(20, 10 + n);
    }
    return w;
}

QString weightsArgument(const LoadWeights &w, int count)
{
    QStringList parts;
    for (int n = 1; n <= count; ++n)
        parts << QString::number(w[n] / 10.0, 'f', 1);
    return parts.join(QLatin1Char(','));
}

bool isArch(QRgb pixel)
{
    return (pixel & 0xffffff) == (scene::finishedArchColor & 0xffffff);
}

// The picture as it is saved and printed: everything but the screen's marks.
QImage rendered(fixture::ProgramFixture &f)
{
    return f.stage().render(kArea, 1.0).convertToFormat(QImage::Format_RGB32);
}

void choose(fixture::ProgramFixture &f, const QString &name)
{
    f.trigger(name);
    QCoreApplication::processEvents();
}

} // namespace

class TestFinishedArch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyAcceptedSettingStands_data();
    void everyAcceptedSettingStands();
    void offLeavesThePicturesAsTheyAre_data();
    void offLeavesThePicturesAsTheyAre();
    void followsDragsAndUndo();
    void rememberedAndForOneRun();

private:
    // One program for the drawing tests: a new setting blanks the drawing, and
    // starting a program costs more than a demonstration.
    std::unique_ptr<fixture::ProgramFixture> m_f;
};

void TestFinishedArch::initTestCase()
{
    m_f = std::make_unique<fixture::ProgramFixture>();
    QVERIFY(m_f->startUp());
}

void TestFinishedArch::cleanupTestCase()
{
    m_f.reset();
}

void TestFinishedArch::everyAcceptedSettingStands_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("weights");
    QTest::addColumn<int>("poleDistance");
    QTest::addColumn<int>("poleHeight"); // as the scene counts: positive is lower
    // A sample of the ranges, shifted from row to row so that together they reach
    // the smallest and largest distances and both sides of the middle.
    const int distances[] = {30, 48, 60, 75, 100, 127, 90, 128};
    const int heights[] = {0, -10, 12, -40, 60, 0, 5, -100};
    int k = 0;
    for (int count : {7, 9, 11})
        for (const auto &[name, kind] : {std::pair{"equal", Weights::Equal}, std::pair{"heavy locomotive", Weights::HeavyLocomotive},
                                         std::pair{"uneven", Weights::Uneven}})
            for (int i = 0; i < 2; ++i, ++k) {
                const int distance = distances[(k + 4 * i) % 8];
                const int height = heights[(k + i) % 8];
                QTest::addRow("%d %s, pole %d at %d", count, name, distance, height) << count << int(kind) << distance << height;
            }
    for (const auto &[count, distance] : {std::pair{7, 60}, std::pair{9, 80}, std::pair{11, 100}})
        QTest::addRow("%d equal, pole %d (the settings menu's)", count, distance) << count << int(Weights::Equal) << distance << 0;
}

// Either refused (by the fit, and on the command line with status 2), or "Bogen
// vorführen" with "Bogen zeigen" on draws one bold line through every suspension
// point, both supports, every suspension point at or above the deck, and all of
// it, the pole and the saved picture's arch inside the drawing area.
void TestFinishedArch::everyAcceptedSettingStands()
{
    QFETCH(int, count);
    QFETCH(int, weights);
    QFETCH(int, poleDistance);
    QFETCH(int, poleHeight);
    const LoadsAndPole settings{count, weightsOf(Weights(weights), count), double(poleDistance), double(poleHeight)};
    const Construction c(settings);
    if (!c.fits()) {
        QVERIFY(!c.fit().fits);
        const startup::ParsedCommandLine parsed = startup::parseCommandLine(
            {QStringLiteral("woelbkraft"), QStringLiteral("--loads"), QString::number(count), QStringLiteral("--weights"),
             weightsArgument(settings.weights, count), QStringLiteral("--pole-distance"), QString::number(poleDistance),
             QStringLiteral("--pole-height"), QString::number(-poleHeight)});
        QCOMPARE(parsed.exitCode, std::optional<int>(2));
        return;
    }
    QVERIFY(c.homePolygon().pole.x() + 1 <= 791);

    FastClock clock;
    fixture::ProgramFixture &f = *m_f;
    f.scene().setLoadsAndPole(settings);
    if (!f.action(QStringLiteral("showArchAction"))->isChecked())
        choose(f, QStringLiteral("showArchAction"));
    QVERIFY(f.scene().archShown());
    QVERIFY(!f.picture(QStringLiteral("finishedArch")).isVisible());
    choose(f, QStringLiteral("demonstrationAction"));
    QVERIFY(f.picture(QStringLiteral("finishedArch")).isVisible());

    std::array<QPoint, statics::kMaxLoads + 1> points{};
    for (int n = 1; n <= count; ++n) {
        points[n] = c.suspensionPoint(n, f.scene().figurePlace(n));
        QCOMPARE(points[n].x(), c.lineOfActionX(n));
        QVERIFY2(points[n].y() <= kDeck, qPrintable(QString::number(n)));
        QVERIFY(kArea.contains(points[n]));
    }
    const QImage screen = f.grabStage();
    const QImage saved = rendered(f);
    for (const QImage *image : {&screen, &saved}) {
        // The bold line: every pixel along each piece, its ends included.
        for (int n = 1; n < count; ++n)
            for (int t = 0; t <= 10; ++t) {
                const QPoint p = points[n] + (points[n + 1] - points[n]) * t / 10;
                QVERIFY2(isArch(image->pixel(p)), qPrintable(QStringLiteral("piece %1 at %2, %3").arg(n).arg(p.x()).arg(p.y())));
            }
        // A support under each end: its ground line 12 pixels below.
        for (const QPoint support : {points[1], points[count]})
            for (int dx = -8; dx <= 8; dx += 4)
                QVERIFY(isArch(image->pixel(support + QPoint(dx, 12))));
    }
    // Nothing of the arch below the drawing area or at its edges, and no label
    // cut off: the plate lies whole inside.
    const QImage &surface = f.picture(QStringLiteral("finishedArch")).surface();
    bool plate = false;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const QRgb pixel = surface.pixel(x, y) & 0xffffff;
            if (pixel == 0xffffff)
                continue;
            QVERIFY2(kArea.adjusted(1, 1, -1, -1).contains(x, y), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            plate = plate || pixel == (scene::finishedArchPlateColor & 0xffffff);
        }
    QVERIFY(plate);
    QVERIFY(kArea.contains(c.archBounds(c.demonstratedPlaces())));
}

void TestFinishedArch::offLeavesThePicturesAsTheyAre_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("poleDistance");
    QTest::newRow("9 loads, pole 80") << 9 << 80;
}

// With the item never chosen, and chosen and taken back (before the arch is
// built or after), the screen and the saved picture are the same pixels.
void TestFinishedArch::offLeavesThePicturesAsTheyAre()
{
    QFETCH(int, count);
    QFETCH(int, poleDistance);
    FastClock clock;
    fixture::ProgramFixture &f = *m_f;
    if (f.action(QStringLiteral("showArchAction"))->isChecked())
        choose(f, QStringLiteral("showArchAction"));
    auto build = [&](bool before, bool after, QImage &screen, QImage &saved) {
        f.scene().setLoadsAndPole({count, statics::equalWeights(), double(poleDistance), 0});
        if (before) {
            choose(f, QStringLiteral("showArchAction"));
            choose(f, QStringLiteral("showArchAction"));
        }
        choose(f, QStringLiteral("demonstrationAction"));
        if (after) {
            choose(f, QStringLiteral("showArchAction"));
            QVERIFY(f.picture(QStringLiteral("finishedArch")).isVisible());
            QVERIFY(rendered(f) != saved);
            choose(f, QStringLiteral("showArchAction"));
        }
        QVERIFY(!f.action(QStringLiteral("showArchAction"))->isChecked());
        QVERIFY(!f.picture(QStringLiteral("finishedArch")).isVisible());
        screen = f.grabStage();
        saved = rendered(f);
    };
    QImage screen;
    QImage saved;
    build(false, false, screen, saved);
    QVERIFY(!QTest::currentTestFailed());
    for (const auto &[before, after] : {std::pair{true, false}, std::pair{false, true}}) {
        QImage otherScreen;
        QImage otherSaved = saved;
        build(before, after, otherScreen, otherSaved);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(otherScreen, screen);
        QCOMPARE(otherSaved, saved);
    }
}

// A figure moved off its line hides the arch, and back on it shows it again; undo
// and redo of the demonstration take it away and bring it back.
void TestFinishedArch::followsDragsAndUndo()
{
    FastClock clock;
    fixture::ProgramFixture &f = *m_f;
    f.scene().setLoadsAndPole({});
    if (!f.action(QStringLiteral("showArchAction"))->isChecked())
        choose(f, QStringLiteral("showArchAction"));
    choose(f, QStringLiteral("demonstrationAction"));
    drawing::Picture &arch = f.picture(QStringLiteral("finishedArch"));
    QVERIFY(arch.isVisible());
    const QImage shown = arch.surface().copy();

    scene::Scene &s = f.scene();
    s.bringForceToFront(3);
    QVERIFY(arch.isVisible());
    QCOMPARE(f.stage().stackingOrder().back(), &arch);
    QVERIFY(s.nudgeFrontFigure({1, 0}));
    QVERIFY(!arch.isVisible());
    // Up a pixel on its line: shown again, through the figure's new suspension point.
    QVERIFY(s.nudgeFrontFigure({-1, -1}));
    QVERIFY(arch.isVisible());
    const int load = s.construction().loadOfImage(3);
    const QPoint moved = s.construction().suspensionPoint(load, s.figurePlace(load));
    QVERIFY(isArch(arch.surface().pixel(moved)));
    QVERIFY(arch.surface() != shown);

    choose(f, QStringLiteral("undoAction"));
    QVERIFY(!arch.isVisible());
    choose(f, QStringLiteral("redoAction"));
    QVERIFY(arch.isVisible());

    // Taken off, it hides; on again, it is drawn for the arch as it stands.
    choose(f, QStringLiteral("showArchAction"));
    QVERIFY(!arch.isVisible());
    choose(f, QStringLiteral("showArchAction"));
    QVERIFY(arch.isVisible());
    // A new setting blanks the drawing and the arch with it.
    choose(f, QStringLiteral("loads9Action"));
    QVERIFY(!arch.isVisible());
}

// The choice is a preference, kept for the next start; --show-arch turns it on for
// one run without keeping it.
void TestFinishedArch::rememberedAndForOneRun()
{
    m_f.reset();
    QSettings().clear();
    {
        fixture::ProgramFixture f;
        QVERIFY(f.startUp());
        QVERIFY(!f.action(QStringLiteral("showArchAction"))->isChecked());
        choose(f, QStringLiteral("showArchAction"));
    }
    {
        fixture::ProgramFixture f(window::Language::German, fixture::ProgramFixture::Preferences::FromEarlierRun);
        QVERIFY(f.startUp());
        QVERIFY(f.action(QStringLiteral("showArchAction"))->isChecked());
        QVERIFY(f.scene().archShown());
        choose(f, QStringLiteral("showArchAction"));
    }
    const startup::ParsedCommandLine parsed
        = startup::parseCommandLine({QStringLiteral("woelbkraft"), QStringLiteral("--show-arch")});
    QVERIFY(!parsed.exitCode);
    QVERIFY(parsed.options.showArch);
    fixture::ProgramFixture f(window::Language::German, fixture::ProgramFixture::Preferences::FromEarlierRun);
    QVERIFY(f.startUp());
    QVERIFY(!f.scene().archShown());
    startup::applyOptions(parsed.options, f.scene());
    QVERIFY(f.scene().archShown());
    QVERIFY(f.action(QStringLiteral("showArchAction"))->isChecked());
    QVERIFY(!window::Preferences().archShown());
}

QTEST_MAIN(TestFinishedArch)
#include "tst_finishedarch.moc"
