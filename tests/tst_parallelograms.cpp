// "Kräfteparallelogramme": a copy of each load's lower ray slides across to the
// far side of the load and stays there; the lower ray turns dotted (the bottom one
// silver under dots) and the side from the lower end to the far corner is dotted.
// The 400 ms pause after each load is replaced by a recorder, so the tests do not
// sleep; the clock is scripted where the steps are watched.

#include "fastclock.h"
#include "homeplace.h"
#include "programfixture.h"

#include "animation/clock.h"
#include "scene/scene.h"

#include <QScreen>
#include <QStatusBar>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kWhite = qRgb(255, 255, 255);
const QPoint kHome(530, 13); // force images at home, client pixels

// Ten seconds per reading: every wait ends at its first check.
ScriptedClock fastClock() { return ScriptedClock(10'000'000); }

// While it lives, replaces the pause after each load: records its length and
// runs `probe`.
class PauseRecorder : public SleepGuard {
public:
    PauseRecorder()
        : SleepGuard([this](int ms) {
            pauses.push_back(ms);
            if (probe)
                probe();
        })
    {
    }

    std::vector<int> pauses;
    std::function<void()> probe;
};

void chooseLoads(fixture::ProgramFixture &f, int loads)
{
    f.trigger(loads == 7 ? QStringLiteral("loads7Action") : loads == 9 ? QStringLiteral("loads9Action") : QStringLiteral("loads11Action"));
}

// What has been painted into the main window's backing store: the screen as the
// user sees it, without painting anything afresh. Client pixels of the drawing area.
QImage onScreen(fixture::ProgramFixture &f)
{
    const QPoint origin = f.stage().mapTo(&f.mainWindow(), QPoint(0, 0));
    return f.mainWindow().screen()->grabWindow(f.mainWindow().winId(), origin.x(), origin.y(), 792, 554)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QRgb pixelAt(const QImage &image, QPoint p)
{
    return image.valid(p) ? (image.pixel(p) | 0xff000000u) : kWhite;
}

// The corners of one load's parallelogram, in force-image pixels.
struct Figure {
    QPoint p0, p1, p2, p3;
};

Figure figureOf(int i, int loadLength, int poleDistance)
{
    const int loads = loadLength == homeplace::loadLength(7) ? 7 : loadLength == homeplace::loadLength(9) ? 9 : 11;
    Figure g;
    g.p0 = {poleDistance + 5, 99 + (i - 1) * loadLength};
    g.p1 = {poleDistance + 5, 99 + i * loadLength};
    g.p2 = {2 * poleDistance + 5, homeplace::poleRow(loads, loadLength)};
    g.p3 = g.p0 + g.p1 - g.p2;
    return g;
}

// The figure in the pixels of an image that starts `lift` pixels above the home place.
Figure lifted(Figure g, int lift)
{
    const QPoint by(0, lift);
    return {g.p0 + by, g.p1 + by, g.p2 + by, g.p3 + by};
}

// The label of load row i with a margin, in force-image pixels.
QRect labelCell(int i, int loadLength, int poleDistance)
{
    return QRect(poleDistance - 17, 99 + (i - 1) * loadLength + loadLength / 2 - 10, 24, 18);
}

// Samples a line from a to b, one sample per pixel along its main axis between
// 20 % and 80 % of its length (where no other side of the figure comes within two
// pixels). Each sample is 1 if a pixel of `color` lies within one pixel of the line,
// across its axis, else 0; samples inside `skip` or outside `bounds` are -1.
std::vector<int> sampleLine(const QImage &image, QPoint a, QPoint b, QRgb color, const QRect &bounds,
                            const std::vector<QRect> &skip = {})
{
    std::vector<int> hits;
    const QPoint d = b - a;
    const bool steep = std::abs(d.y()) >= std::abs(d.x());
    const int length = steep ? std::abs(d.y()) : std::abs(d.x());
    for (int s = length * 20 / 100; s <= length * 80 / 100; ++s) {
        const QPointF p = QPointF(a) + double(s) / length * QPointF(d);
        const QPoint centre(qRound(p.x()), qRound(p.y()));
        const bool skipped = !bounds.adjusted(0, 1, 0, -1).contains(centre)
            || std::any_of(skip.begin(), skip.end(), [&](const QRect &r) { return r.contains(centre); });
        if (skipped) {
            hits.push_back(-1);
            continue;
        }
        bool hit = false;
        for (int k = -1; k <= 1; ++k)
            hit = hit || pixelAt(image, steep ? centre + QPoint(k, 0) : centre + QPoint(0, k)) == color;
        hits.push_back(hit ? 1 : 0);
    }
    return hits;
}

int sampled(const std::vector<int> &hits) { return int(std::count_if(hits.begin(), hits.end(), [](int h) { return h >= 0; })); }
int hitCount(const std::vector<int> &hits) { return int(std::count(hits.begin(), hits.end(), 1)); }

bool isSolid(const std::vector<int> &hits)
{
    return sampled(hits) >= 5 && hitCount(hits) == sampled(hits);
}

// At least `share` of the samples hit.
bool isMostly(const std::vector<int> &hits, double share)
{
    return sampled(hits) >= 5 && hitCount(hits) >= share * sampled(hits);
}

// Two pixels of pen colour, two of white: about half the samples hit, and neither
// a dot nor a gap runs longer than three samples.
bool isDotted(const std::vector<int> &hits)
{
    if (sampled(hits) < 8)
        return false;
    int run = 0;
    for (std::size_t k = 0; k < hits.size(); ++k) {
        if (hits[k] < 0) {
            run = 0;
            continue;
        }
        run = (k > 0 && hits[k] == hits[k - 1]) ? run + 1 : 1;
        if (run > 3)
            return false;
    }
    const int on = hitCount(hits);
    return on * 10 >= sampled(hits) * 3 && on * 10 <= sampled(hits) * 7;
}

// The dotted lower ray is drawn twice, towards the pole and back; where a tie makes
// the two passes take neighbouring pixels, dots of the first pass stay beside the
// second. It still shows gaps, and dots.
bool isBroken(const std::vector<int> &hits)
{
    const int on = hitCount(hits);
    return sampled(hits) >= 8 && on * 100 <= sampled(hits) * 85 && on * 10 >= sampled(hits) * 3;
}

bool anyHit(const std::vector<int> &hits)
{
    return hitCount(hits) > 0;
}

// How many of the last `count` pixels on the image along the line from a to b
// (by its main axis, b excluded) have a black pixel within one pixel across it.
int blackBeforeEnd(const QImage &image, QPoint a, QPoint b, int count)
{
    const QPoint d = b - a;
    const bool steep = std::abs(d.y()) >= std::abs(d.x());
    const int length = steep ? std::abs(d.y()) : std::abs(d.x());
    int found = 0;
    for (int s = length - 1, taken = 0; s >= 0 && taken < count; --s) {
        const QPointF p = QPointF(a) + double(s) / length * QPointF(d);
        const QPoint centre(qRound(p.x()), qRound(p.y()));
        if (!image.valid(centre))
            continue;
        ++taken;
        bool hit = false;
        for (int k = -1; k <= 1; ++k)
            hit = hit || pixelAt(image, steep ? centre + QPoint(k, 0) : centre + QPoint(0, k)) == kBlack;
        found += hit;
    }
    return found;
}

QString describe(const char *what, int i)
{
    return QStringLiteral("%1 of load row %2").arg(QLatin1String(what)).arg(i);
}

} // namespace

class TestParallelograms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parallelogramsAreComplete_data();
    void parallelogramsAreComplete();
    void copyTravelsToTheFarSide_data();
    void copyTravelsToTheFarSide();
};

void TestParallelograms::parallelogramsAreComplete_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("poleDistance");

    QTest::newRow("7 loads, pole 60") << 7 << 60;
    QTest::newRow("7 loads, pole 100") << 7 << 100;
    QTest::newRow("9 loads, pole 60") << 9 << 60;
    QTest::newRow("11 loads, pole 80") << 11 << 80;
}

void TestParallelograms::parallelogramsAreComplete()
{
    QFETCH(int, loads);
    QFETCH(int, poleDistance);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    chooseLoads(f, loads);
    f.trigger(QStringLiteral("poleDistance%1Action").arg(poleDistance));
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    PauseRecorder pauses;
    f.trigger(QStringLiteral("parallelogramsAction"));

    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben"));
    QCOMPARE(pauses.pauses, std::vector<int>(loads, 400));
    const drawing::Picture &rayCopy = f.picture(QStringLiteral("rayCopy"));
    QVERIFY(!rayCopy.isVisible());
    QCOMPARE(rayCopy.geometry().size(), QSize(poleDistance + 5, 395));
    // The last copy was drawn over once more in the inverse colour: nothing is left.
    QImage blank(poleDistance + 5, 395, QImage::Format_RGB32);
    blank.fill(kWhite);
    QVERIFY(rayCopy.surface() == blank);

    const int loadLength = f.scene().loadLength();
    const QImage shot = f.grabStage();
    // The labels stand beside the loads; a line may cross a label's white cell.
    std::vector<QRect> labelsAtHome;
    for (int i = 1; i <= loads; ++i)
        labelsAtHome.push_back(labelCell(i, loadLength, poleDistance));
    std::vector<QRect> labelsOnScreen;
    for (const QRect &r : labelsAtHome)
        labelsOnScreen.push_back(r.translated(kHome));

    for (int i = 1; i <= loads; ++i) {
        const drawing::Picture &image = f.picture(QStringLiteral("forceImage%1").arg(i));
        const int lift = homeplace::lift(i, loads, loadLength);
        QCOMPARE(image.geometry(), homeplace::imageHome(i, loads, loadLength));
        const QImage &s = image.surface();
        const QRect bounds = s.rect();
        const Figure home = figureOf(i, loadLength, poleDistance);
        const Figure g = lifted(home, lift);
        std::vector<QRect> labels;
        for (const QRect &r : labelsAtHome)
            labels.push_back(r.translated(0, lift));
        const bool last = i == loads;

        // On the force image itself: the load, the solid ray to the upper end and
        // the solid far side P0 P3 are the two components acting at P0 ...
        QCOMPARE(pixelAt(s, (g.p0 + g.p1) / 2), kBlue);
        QVERIFY2(isSolid(sampleLine(s, g.p2, g.p0, kBlack, bounds, labels)), qPrintable(describe("upper ray", i)));
        QVERIFY2(isSolid(sampleLine(s, g.p0, g.p3, kBlack, bounds, labels)), qPrintable(describe("side P0 P3", i)));
        // ... and the other two sides are dotted.
        QVERIFY2(isDotted(sampleLine(s, g.p1, g.p3, kBlack, bounds, labels)), qPrintable(describe("side P1 P3", i)));
        QVERIFY2(isBroken(sampleLine(s, g.p1, g.p2, kBlack, bounds, labels)), qPrintable(describe("lower ray", i)));
        const std::vector<int> silver = sampleLine(s, g.p1, g.p2, kSilver, bounds, labels);
        // Where a tie makes the two dotted passes take different pixels, the silver
        // beside the path is covered too.
        if (last)
            QVERIFY2(isMostly(silver, 0.75), qPrintable(describe("silver bottom ray", i)));
        else
            QVERIFY2(!anyHit(silver), qPrintable(describe("removed lower ray", i)));

        // On the screen, with every image at home: the side P0 P3 solid, P1 P3
        // dotted (nothing lies beneath it), each inner ray solid, because the
        // image of the load below carries it solid beneath the dots.
        const QPoint p0 = kHome + home.p0, p1 = kHome + home.p1, p2 = kHome + home.p2, p3 = kHome + home.p3;
        const QRect onStage = image.geometry();
        QVERIFY2(isSolid(sampleLine(shot, p0, p3, kBlack, onStage, labelsOnScreen)), qPrintable(describe("screen side P0 P3", i)));
        QVERIFY2(isDotted(sampleLine(shot, p1, p3, kBlack, onStage, labelsOnScreen)), qPrintable(describe("screen side P1 P3", i)));
        QVERIFY2(isSolid(sampleLine(shot, p2, p0, kBlack, onStage)), qPrintable(describe("screen upper ray", i)));
        if (!last) {
            QVERIFY2(isSolid(sampleLine(shot, p1, p2, kBlack, onStage)), qPrintable(describe("screen inner ray", i)));
        } else {
            QVERIFY2(isBroken(sampleLine(shot, p1, p2, kBlack, onStage)), qPrintable(describe("screen bottom ray", i)));
            QVERIFY2(isMostly(sampleLine(shot, p1, p2, kSilver, onStage), 0.75), qPrintable(describe("screen bottom ray", i)));
        }
    }

    // The top load's far corner lies above the home place, and with 9 or 11 loads
    // the bottom load's below the usual 490 pixels. Their images reach that far,
    // so both sides of each run all the way to the corner on the screen.
    for (const int i : {1, loads}) {
        const Figure g = figureOf(i, loadLength, poleDistance);
        const QRect image = f.picture(QStringLiteral("forceImage%1").arg(i)).geometry();
        QVERIFY(image.contains(kHome + g.p3));
        const QPoint p0 = kHome + g.p0, p1 = kHome + g.p1, p3 = kHome + g.p3;
        // Near the corner the dotted side's gaps cross the solid one and may clear
        // a pixel of it; both still show among their last 4 pixels.
        QVERIFY2(blackBeforeEnd(shot, p0, p3, 4) >= 2, qPrintable(describe("side P0 P3 to its corner", i)));
        QVERIFY2(blackBeforeEnd(shot, p1, p3, 4) >= 1, qPrintable(describe("side P1 P3 to its corner", i)));
    }
    QVERIFY(figureOf(1, loadLength, poleDistance).p3.y() < 0);
    QCOMPARE(figureOf(loads, loadLength, poleDistance).p3.y() >= 490, loads > 7);
}

void TestParallelograms::copyTravelsToTheFarSide_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("poleDistance");

    QTest::newRow("7 loads, pole 60") << 7 << 60;
    QTest::newRow("9 loads, pole 100") << 9 << 100;
}

// The copy of the lower ray leaves from over the lower ray, moves poleDistance pixels left
// and then vertically, up by the pole's row less loadTop.y for a load above the pole and down for one
// below, one pixel per step, so that it lies on the far side P3 P0. The finished
// figure is on the screen when the pause after it starts.
void TestParallelograms::copyTravelsToTheFarSide()
{
    QFETCH(int, loads);
    QFETCH(int, poleDistance);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    chooseLoads(f, loads);
    f.trigger(QStringLiteral("poleDistance%1Action").arg(poleDistance));
    f.trigger(QStringLiteral("initialSceneAction"));
    auto clock = fastClock();
    f.trigger(QStringLiteral("totalForceAction"));
    f.trigger(QStringLiteral("componentsAction"));
    QVERIFY(f.scene().stepPauseUs() > 0);
    const int loadLength = f.scene().loadLength();

    drawing::Picture &rayCopy = f.picture(QStringLiteral("rayCopy"));
    struct Sample {
        QPoint place;
        bool visible;
    };
    std::vector<std::vector<Sample>> steps(1); // rayCopy after each step, one list per load
    std::vector<QImage> copies;   // rayCopy's surface at the first step of each load
    std::vector<QImage> arrivals; // the screen after the last step of each load
    std::vector<QImage> finished; // the screen when each pause starts
    clock->probe = [&] {
        std::vector<Sample> &path = steps.back();
        const Sample sample{rayCopy.geometry().topLeft(), rayCopy.isVisible()};
        if (!path.empty() && path.back().place == sample.place)
            return;
        if (path.empty())
            copies.push_back(rayCopy.surface().copy());
        path.push_back(sample);
        const Figure g = figureOf(int(steps.size()), loadLength, poleDistance);
        if (int(path.size()) == poleDistance + std::abs(g.p2.y() - g.p0.y()))
            arrivals.push_back(onScreen(f));
    };
    PauseRecorder pauses;
    pauses.probe = [&] {
        finished.push_back(onScreen(f));
        steps.emplace_back();
    };

    f.trigger(QStringLiteral("parallelogramsAction"));
    clock->probe = nullptr;
    steps.pop_back();

    QCOMPARE(int(steps.size()), loads);
    QCOMPARE(int(arrivals.size()), loads);
    QCOMPARE(int(finished.size()), loads);
    QVERIFY(!rayCopy.isVisible());
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben"));

    std::vector<QRect> labelsOnScreen;
    for (int i = 1; i <= loads; ++i)
        labelsOnScreen.push_back(labelCell(i, loadLength, poleDistance).translated(kHome));
    for (int i = 1; i <= loads; ++i) {
        const std::vector<Sample> &path = steps[i - 1];
        const Figure g = figureOf(i, loadLength, poleDistance);
        const int d = g.p2.y() - g.p0.y();
        QCOMPARE(int(path.size()), poleDistance + std::abs(d));
        const int lift = homeplace::lift(i, loads, loadLength);
        const QPoint imageTop = kHome - QPoint(0, lift);
        QPoint expected = imageTop + QPoint(poleDistance, 0);
        for (int s = 0; s < int(path.size()); ++s) {
            expected += s < poleDistance ? QPoint(-1, 0) : QPoint(0, d > 0 ? -1 : 1);
            QVERIFY2(path[s].place == expected && path[s].visible,
                     qPrintable(QStringLiteral("load row %1, step %2: (%3, %4)")
                                    .arg(i).arg(s).arg(path[s].place.x()).arg(path[s].place.y())));
        }
        QCOMPARE(path.back().place, QPoint(imageTop.x(), imageTop.y() - d));

        // The copy is the lower ray, shifted poleDistance pixels left: 2 pixels wide for the
        // bottom load, else 1.
        const QImage &copy = copies[i - 1];
        const QPoint from = g.p1 + QPoint(-poleDistance, lift), to = g.p2 + QPoint(-poleDistance, lift);
        QCOMPARE(copy.size(), QSize(poleDistance + 5, 395));
        QVERIFY2(isSolid(sampleLine(copy, from, to, kBlack, copy.rect())), qPrintable(describe("copy", i)));
        const QPoint mid = (from + to) / 2;
        int width = 0;
        for (int k = -3; k <= 3; ++k)
            width += pixelAt(copy, std::abs(to.y() - from.y()) >= poleDistance ? mid + QPoint(k, 0) : mid + QPoint(0, k)) == kBlack;
        QVERIFY2(i == loads ? width >= 2 : width == 1, qPrintable(describe("copy width", i)));

        // At its last step the copy is on the screen along P3 P0, before the side is
        // drawn for good; when the pause starts the finished figure is on the screen.
        const QPoint p0 = kHome + g.p0, p1 = kHome + g.p1, p3 = kHome + g.p3;
        const QRect image = homeplace::imageHome(i, loads, loadLength);
        const std::vector<QRect> &labels = labelsOnScreen;
        QVERIFY2(isSolid(sampleLine(arrivals[i - 1], p3, p0, kBlack, image, labels)), qPrintable(describe("arrived copy", i)));
        QVERIFY2(!anyHit(sampleLine(arrivals[i - 1], p1, p3, kBlack, image, labels)), qPrintable(describe("side P1 P3 early", i)));
        QVERIFY2(isSolid(sampleLine(finished[i - 1], p3, p0, kBlack, image, labels)), qPrintable(describe("finished side P0 P3", i)));
        QVERIFY2(isDotted(sampleLine(finished[i - 1], p1, p3, kBlack, image, labels)), qPrintable(describe("finished side P1 P3", i)));
    }
}

QTEST_MAIN(TestParallelograms)
#include "tst_parallelograms.moc"
