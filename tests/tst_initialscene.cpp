// "Ausgangszustand": the load arrows below the deck, their labels and lines of
// action, the force images empty at home, the force buttons' places, the status
// text, and what it does to force images beyond the number of loads.

#include "fastclock.h"
#include "homeplace.h"
#include "programfixture.h"

#include "drawing/canvas.h"
#include "animation/clock.h"
#include "scene/scene.h"

namespace {

constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

bool allWhite(const drawing::Picture &picture)
{
    const QImage &surface = picture.surface();
    if (surface.size() != picture.geometry().size())
        return false;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.pixel(x, y) != kWhite)
                return false;
    return true;
}

QSet<QPoint> pixelsOf(const QImage &image, QRgb colour)
{
    QSet<QPoint> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                found.insert(QPoint(x, y));
    return found;
}

// Chooses the settings of a data row: loads and pole distance.
void choose(fixture::ProgramFixture &f, const QString &loadsItem, const QString &poleItem)
{
    f.trigger(loadsItem);
    f.trigger(poleItem);
    f.trigger("initialSceneAction");
}

void addSettingRows()
{
    QTest::addColumn<QString>("loadsItem");
    QTest::addColumn<QString>("poleItem");
    QTest::addColumn<int>("loadCount");
    QTest::addColumn<int>("loadSpacing");
    QTest::addColumn<int>("loadLength");
    QTest::addColumn<QList<int>>("buttonTops");

    QTest::newRow("7 loads") << "loads7Action" << "poleDistance60Action" << 7 << 68 << 41
                             << QList<int>{124, 165, 206, 247, 288, 329, 370};
    QTest::newRow("9 loads, pole 80") << "loads9Action" << "poleDistance80Action" << 9 << 51 << 32
                                      << QList<int>{119, 151, 183, 215, 247, 279, 311, 343, 375};
    QTest::newRow("11 loads, pole 100") << "loads11Action" << "poleDistance100Action" << 11 << 41 << 26
                                        << QList<int>{116, 142, 168, 194, 220, 246, 272, 298, 324, 350, 376};
}

} // namespace

class TestInitialScene : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrowsAndLinesOfAction_data() { addSettingRows(); }
    void arrowsAndLinesOfAction();
    void arrowLabels_data() { addSettingRows(); }
    void arrowLabels();
    void forceImagesAtHomeAndStacking_data() { addSettingRows(); }
    void forceImagesAtHomeAndStacking();
    void forceButtonsWithImagesAtHome_data() { addSettingRows(); }
    void forceButtonsWithImagesAtHome();
    void restoresSceneAfterConstruction();
    void forceImagesBeyondLoadsAreEmptied();
    void unusedForceImagesKeepTheirFirstPlace();
};

// What the learner sees on the bridge: blue arrows hanging from y = 301 and silver
// lines of action above them up to y = 60. The photograph and the train lie under
// them, so only the exact colours on the line pixels are compared.
void TestInitialScene::arrowsAndLinesOfAction()
{
    QFETCH(QString, loadsItem);
    QFETCH(QString, poleItem);
    QFETCH(int, loadCount);
    QFETCH(int, loadSpacing);
    QFETCH(int, loadLength);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    choose(f, loadsItem, poleItem);
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Gesamtkraft darstellen"));
    const QImage shot = f.grabStage();
    const scene::Scene &s = f.scene();
    QCOMPARE(s.loadSpacing(), loadSpacing);
    QCOMPARE(s.loadLength(), loadLength);

    for (int n = 1; n <= loadCount; ++n) {
        const int x = 64 + (n - 1) * loadSpacing;
        QCOMPARE(s.loadArrows()[n]->geometry(), QRect(x - 20, 301, 41, loadLength + 1));
        QVERIFY(s.loadArrows()[n]->isVisible());
        // The shaft, three pixels wide.
        for (int y = 301; y <= 301 + loadLength - 2; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                QVERIFY2(shot.pixel(x + dx, y) == kBlue, qPrintable(QStringLiteral("F%1 shaft at y %2").arg(n).arg(y)));
        // The head: five pixels to the left of the shaft and four to the right.
        const int headY = 301 + loadLength - 5;
        QCOMPARE(shot.pixel(x - 5, headY), kBlue);
        QCOMPARE(shot.pixel(x + 4, headY), kBlue);
        QCOMPARE(shot.pixel(x - 2, headY + 2), kBlue);
        QCOMPARE(shot.pixel(x + 2, headY + 2), kBlue);
        QCOMPARE(shot.pixel(x, 301 + loadLength - 1), kBlue);
        QVERIFY(shot.pixel(x - 8, headY) != kBlue);
        QVERIFY(shot.pixel(x + 7, headY) != kBlue);
        // The line of action ends where the arrow begins.
        for (int y = 60; y <= 300; ++y)
            QVERIFY2(shot.pixel(x, y) == kSilver, qPrintable(QStringLiteral("line %1 at y %2").arg(n).arg(y)));
        QVERIFY(shot.pixel(x, 59) != kSilver);
    }
    // Exactly one line per load: in a row of the lines' picture, the silver columns.
    const drawing::Picture &lines = f.picture("linesOfAction");
    QCOMPARE(lines.geometry(), QRect(16, 60, 481, 250));
    QList<int> columns;
    for (int x = 0; x < lines.width(); ++x)
        if (lines.surface().pixel(x, 100) == kSilver)
            columns << lines.left() + x;
    QList<int> expected;
    for (int n = 1; n <= loadCount; ++n)
        expected << 64 + (n - 1) * loadSpacing;
    QCOMPARE(columns, expected);
    // Arrows beyond the number of loads stay hidden.
    for (int n = loadCount + 1; n <= statics::kMaxLoads; ++n)
        QVERIFY(!s.loadArrows()[n]->isVisible());
    for (const char *name : {"bridgePhoto", "train", "measuringLines", "linesOfAction"})
        QVERIFY2(f.picture(name).isVisible(), name);
}

// Each arrow carries "Fn" to the left of its shaft, n counting from the left: its
// black pixels are those of the text drawn alone at the label's place.
void TestInitialScene::arrowLabels()
{
    QFETCH(QString, loadsItem);
    QFETCH(QString, poleItem);
    QFETCH(int, loadCount);
    QFETCH(int, loadLength);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    choose(f, loadsItem, poleItem);
    const QImage shot = f.grabStage();
    const scene::Scene &s = f.scene();
    for (int n = 1; n <= loadCount; ++n) {
        QImage expected(41, loadLength + 1, QImage::Format_RGB32);
        expected.fill(kWhite);
        drawing::Canvas canvas(expected, [] {});
        canvas.textOut(0, loadLength / 2 - 8, QStringLiteral("F%1").arg(n));
        const QSet<QPoint> text = pixelsOf(expected, kBlack);
        QVERIFY(!text.isEmpty());
        QCOMPARE(pixelsOf(s.loadArrows()[n]->surface(), kBlack), text);
        for (const QPoint &p : text) {
            QVERIFY(p.x() < 19);
            QCOMPARE(shot.pixel(s.loadArrows()[n]->geometry().topLeft() + p), kBlack);
        }
    }
}

void TestInitialScene::forceImagesAtHomeAndStacking()
{
    QFETCH(QString, loadsItem);
    QFETCH(QString, poleItem);
    QFETCH(int, loadCount);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    choose(f, loadsItem, poleItem);
    const scene::Scene &s = f.scene();
    for (int n = 1; n <= loadCount; ++n) {
        QCOMPARE(s.forceImages()[n]->geometry(), homeplace::imageHome(n, loadCount, s.loadLength()));
        QVERIFY(s.forceImages()[n]->isTransparent());
        QVERIFY(s.forceImages()[n]->isVisible());
        QVERIFY(allWhite(*s.forceImages()[n]));
    }
    QCOMPARE(s.forceImages()[2]->geometry(), QRect(530, 13, 210, 260));
    QCOMPARE(s.forceImages()[3]->geometry(), QRect(530, 13, 210, loadCount == 7 ? 490 : 260));
    QCOMPARE(s.forceImages()[4]->geometry(), QRect(530, 13, 210, 490));
    // The top figure's far corner lies above the home place, and with 9 or 11
    // loads the bottom one's below the usual 490 pixels: those images grow.
    QCOMPARE(s.forceImages()[1]->geometry().top(), loadCount == 7 ? 8 : loadCount == 9 ? -1 : -6);
    QCOMPARE(s.forceImages()[loadCount]->geometry().bottom() + 1, loadCount == 7 ? 503 : loadCount == 9 ? 514 : 517);

    // Bottom first: forceImages[loadCount] ... forceImages[1], then everything else with the
    // photograph among it, and the lines of action on top.
    QStringList order;
    for (const drawing::Picture *picture : f.stage().stackingOrder())
        order << picture->objectName();
    for (int n = 1; n <= loadCount; ++n)
        QCOMPARE(order.indexOf(QStringLiteral("forceImage%1").arg(n)), loadCount - n);
    QVERIFY(order.indexOf("bridgePhoto") > loadCount - 1);
    QCOMPARE(order.constLast(), QStringLiteral("linesOfAction"));
    // At home the force images do not overlap the photograph.
    QVERIFY(!s.forceImages()[1]->geometry().intersects(f.picture("bridgePhoto").geometry()));
}

// "Kräfte verschieben" right after: one button per row of the force images at
// home, captioned from F<loadCount> at the top down to F1.
void TestInitialScene::forceButtonsWithImagesAtHome()
{
    QFETCH(QString, loadsItem);
    QFETCH(QString, poleItem);
    QFETCH(int, loadCount);
    QFETCH(QList<int>, buttonTops);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    choose(f, loadsItem, poleItem);
    for (int j = 1; j <= statics::kMaxLoads; ++j)
        QVERIFY(!f.control(QStringLiteral("forceButton%1").arg(j))->isVisible());
    f.trigger("moveForcesAction");
    for (int j = 1; j <= statics::kMaxLoads; ++j) {
        auto *button = f.control<QPushButton>(QStringLiteral("forceButton%1").arg(j));
        QCOMPARE(button->isVisible(), j <= loadCount);
        if (j > loadCount)
            continue;
        QCOMPARE(button->geometry(), QRect(744, buttonTops.at(j - 1), 33, 17));
        QCOMPARE(button->text(), QStringLiteral("F%1").arg(loadCount + 1 - j));
    }
    // The status is still the one of "Ausgangszustand".
    QCOMPARE(f.status(), scene::texts::nextTotalForce);
}

// After a construction has drawn on the force images and moved the arrows away,
// "Ausgangszustand" brings back the starting picture exactly.
void TestInitialScene::restoresSceneAfterConstruction()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("loads9Action");
    f.trigger("initialSceneAction");
    const QImage start = f.grabStage();

    FastClock fast;
    f.trigger("totalForceAction");
    f.trigger("componentsAction");
    f.trigger("moveForcesAction");
    f.control<QPushButton>("forceButton4")->click();
    const scene::Scene &s = f.scene();
    for (int n = 1; n <= 9; ++n)
        QVERIFY(!allWhite(*s.forceImages()[n]));
    QVERIFY(f.grabStage() != start);

    f.trigger("initialSceneAction");
    for (int n = 1; n <= 9; ++n)
        QVERIFY(allWhite(*s.forceImages()[n]));
    for (int j = 1; j <= statics::kMaxLoads; ++j)
        QVERIFY(!s.forceButtons()[j]->isVisible());
    QCOMPARE(f.status(), scene::texts::nextTotalForce);
    QCOMPARE(f.grabStage(), start);
}

// Whatever an earlier setting with more loads left on a force image is wiped, but
// the image is neither moved nor resized.
void TestInitialScene::forceImagesBeyondLoadsAreEmptied()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("loads11Action");
    f.trigger("initialSceneAction");
    drawing::Picture &image11 = *f.scene().forceImages()[11];
    const QRect home = image11.geometry();
    QCOMPARE(home, QRect(530, 13, 210, 504));

    auto scribble = [&] {
        drawing::Canvas &canvas = image11.canvas();
        canvas.pen().color = kBlack;
        canvas.pen().width = 3;
        canvas.moveTo(10, 10);
        canvas.lineTo(200, 480);
        QVERIFY(!allWhite(image11));
    };
    scribble();
    f.trigger("loads7Action");
    QVERIFY(allWhite(image11));
    scribble();
    f.trigger("initialSceneAction");
    QVERIFY(allWhite(image11));
    QCOMPARE(image11.geometry(), home);
    // Bottom of the stack now holds forceImage7 ... forceImage1; image11 is no longer among them.
    const auto &order = f.stage().stackingOrder();
    QVERIFY(std::find(order.begin(), order.begin() + 7, &image11) == order.begin() + 7);
}

// A force image that no setting has used keeps its first place, size and no
// surface of its own.
void TestInitialScene::unusedForceImagesKeepTheirFirstPlace()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("loads9Action");
    f.trigger("initialSceneAction");
    f.trigger("loads7Action");
    f.trigger("initialSceneAction");
    const scene::Scene &s = f.scene();
    QCOMPARE(s.forceImages()[10]->geometry(), QRect(536, 336, 161, 41));
    QCOMPARE(s.forceImages()[11]->geometry(), QRect(544, 344, 161, 41));
    QVERIFY(!s.forceImages()[10]->hasSurface());
    QVERIFY(!s.forceImages()[11]->hasSurface());
    QCOMPARE(s.forceImages()[9]->geometry(), QRect(530, 13, 210, 501));
    QVERIFY(allWhite(*s.forceImages()[9]));
}

QTEST_MAIN(TestInitialScene)
#include "tst_initialscene.moc"
