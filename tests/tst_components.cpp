// "Teilkräfte": every force image carries its load as a blue arrow on the load
// line and the two rays from the load's ends to the pole; the load arrows vanish.
// Checked on each force image's own surface and on the grabbed drawing area.

#include "fastclock.h"
#include "homeplace.h"
#include "programfixture.h"

#include "animation/clock.h"
#include "scene/scene.h"

#include <QStatusBar>

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// Ten seconds per clock reading: every wait of an animation ends at its first check.
constexpr std::int64_t kFast = 10'000'000;

QRgb pixelAt(const QImage &image, QPoint p)
{
    return image.valid(p) ? (image.pixel(p) | 0xff000000u) : qRgb(255, 255, 255);
}

// Whether a pixel of `color` lies within one pixel of `p`, across the line's main axis.
bool colorNear(const QImage &image, QPointF p, QRgb color, bool steep)
{
    const QPoint centre(qRound(p.x()), qRound(p.y()));
    for (int d = -1; d <= 1; ++d)
        if (pixelAt(image, steep ? centre + QPoint(d, 0) : centre + QPoint(0, d)) == color)
            return true;
    return false;
}

// The first point of the line from a to b, between 15 % and 85 % of its length,
// that has no pixel of `color` within one pixel of it: one sample per pixel along
// the line's main axis, so a gap of one pixel is found.
std::optional<QPoint> gapInLine(const QImage &image, QPoint a, QPoint b, QRgb color)
{
    const QPoint d = b - a;
    const bool steep = std::abs(d.y()) >= std::abs(d.x());
    const int length = steep ? std::abs(d.y()) : std::abs(d.x());
    for (int s = length * 15 / 100; s <= length * 85 / 100; ++s) {
        const double t = double(s) / length;
        const QPointF p = QPointF(a) + t * QPointF(d);
        if (!colorNear(image, p, color, steep))
            return QPoint(qRound(p.x()), qRound(p.y()));
    }
    return std::nullopt;
}

// The width of the black line through the middle of a to b, counted across its
// main axis.
int lineWidthAtMiddle(const QImage &image, QPoint a, QPoint b)
{
    const QPoint d = b - a;
    const bool steep = std::abs(d.y()) >= std::abs(d.x());
    const QPoint mid(qRound(a.x() + d.x() / 2.0), qRound(a.y() + d.y() / 2.0));
    const QPoint across = steep ? QPoint(1, 0) : QPoint(0, 1);
    QPoint start = mid;
    for (int k = -2; k <= 2; ++k)
        if (pixelAt(image, mid + k * across) == kBlack) {
            start = mid + k * across;
            break;
        }
    if (pixelAt(image, start) != kBlack)
        return 0;
    int width = 1;
    for (QPoint p = start + across; pixelAt(image, p) == kBlack; p += across)
        ++width;
    for (QPoint p = start - across; pixelAt(image, p) == kBlack; p -= across)
        ++width;
    return width;
}

QString where(int i, QPoint p)
{
    return QStringLiteral("forceImage%1 at (%2, %3)").arg(i).arg(p.x()).arg(p.y());
}

} // namespace

class TestComponents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachImageCarriesItsLoadAndRays_data();
    void eachImageCarriesItsLoadAndRays();
    void sameDrawingWithOrWithoutTotalForce();
};

void TestComponents::eachImageCarriesItsLoadAndRays_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("poleDistance");
    QTest::addColumn<bool>("totalForceFirst");

    QTest::newRow("7 loads, pole 60, after total force") << 7 << 60 << true;
    QTest::newRow("7 loads, pole 60, straight after initial state") << 7 << 60 << false;
    QTest::newRow("9 loads, pole 80, after total force") << 9 << 80 << true;
    QTest::newRow("11 loads, pole 100, straight after initial state") << 11 << 100 << false;
}

void TestComponents::eachImageCarriesItsLoadAndRays()
{
    QFETCH(int, loads);
    QFETCH(int, poleDistance);
    QFETCH(bool, totalForceFirst);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(loads == 7 ? QStringLiteral("loads7Action") : loads == 9 ? QStringLiteral("loads9Action") : QStringLiteral("loads11Action"));
    f.trigger(QStringLiteral("poleDistance%1Action").arg(poleDistance));
    f.trigger(QStringLiteral("initialSceneAction"));
    if (totalForceFirst) {
        ScriptedClock fast(kFast);
        f.trigger(QStringLiteral("totalForceAction"));
    }
    f.trigger(QStringLiteral("componentsAction"));

    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Kräfteparallelogramme herstellen"));
    for (int n = 1; n <= statics::kMaxLoads; ++n)
        QVERIFY2(!f.picture(QStringLiteral("loadArrow%1").arg(n)).isVisible(), qPrintable(QString::number(n)));

    const int loadLength = f.scene().loadLength();
    const int x = poleDistance + 5; // the load line, in force-image pixels
    const QImage shot = f.grabStage();

    for (int i = 1; i <= loads; ++i) {
        // An image grown upwards to hold its whole figure starts above the home
        // place and holds the figure `lift` pixels lower.
        const int lift = homeplace::lift(i, loads, loadLength);
        const QPoint home(530, 13 - lift);
        const QPoint pole(2 * poleDistance + 5, homeplace::poleRow(loads, loadLength) + lift);
        const drawing::Picture &image = f.picture(QStringLiteral("forceImage%1").arg(i));
        QCOMPARE(image.geometry().topLeft(), home);
        const QImage &s = image.surface();
        const int loadTop = 99 + (i - 1) * loadLength + lift;
        const int loadTip = loadTop + loadLength;
        const QPoint p0(x, loadTop), p1(x, loadTip);

        // The load: blue, 3 pixels wide on the load line, its head at the lower end.
        // The black rays leave its ends towards the right, over the blue.
        for (int y = loadTop + 4; y <= loadTip - 6; ++y)
            QVERIFY2(pixelAt(s, {x, y}) == kBlue, qPrintable(where(i, {x, y})));
        for (int y = loadTop + 8; y <= loadTip - 8; ++y)
            for (int dx : {-1, 1})
                QVERIFY2(pixelAt(s, {x + dx, y}) == kBlue, qPrintable(where(i, {x + dx, y})));
        // The head's left barb ends 5 pixels left of the shaft; the pen adds one more.
        for (int hx = x - 6; hx <= x - 1; ++hx)
            QVERIFY2(pixelAt(s, {hx, loadTip - 4}) == kBlue, qPrintable(where(i, {hx, loadTip - 4})));
        QVERIFY2(pixelAt(s, {x - 7, loadTip - 4}) != kBlue, qPrintable(where(i, {x - 7, loadTip - 4})));
        QVERIFY2(pixelAt(s, {x, loadTop - 3}) != kBlue, qPrintable(where(i, {x, loadTop - 3})));
        QVERIFY2(pixelAt(s, {x, loadTip + 3}) != kBlue, qPrintable(where(i, {x, loadTip + 3})));
        // The same load on the screen.
        QCOMPARE(shot.pixel(home + QPoint(x, (loadTop + loadTip) / 2)) | 0xff000000u, kBlue);

        // Both rays are unbroken and meet at the pole.
        if (const auto gap = gapInLine(s, p1, pole, kBlack))
            QFAIL(qPrintable(QStringLiteral("lower ray broken on ") + where(i, *gap)));
        if (const auto gap = gapInLine(s, pole, p0, kBlack))
            QFAIL(qPrintable(QStringLiteral("upper ray broken on ") + where(i, *gap)));
        QCOMPARE(pixelAt(s, pole), kBlack);
        for (QPoint end : {p0, p1}) {
            const QPointF towardsEnd = QPointF(end - pole) / std::hypot(end.x() - pole.x(), end.y() - pole.y());
            for (double r : {2.0, 4.0})
                QVERIFY2(colorNear(s, QPointF(pole) + r * towardsEnd, kBlack, std::abs(end.y() - pole.y()) >= std::abs(end.x() - pole.x())),
                         qPrintable(where(i, end)));
        }

        // The outer rays of the whole polygon are 2 pixels wide, the inner ones 1.
        const int lowerWidth = lineWidthAtMiddle(s, p1, pole);
        const int upperWidth = lineWidthAtMiddle(s, pole, p0);
        if (i == loads)
            QVERIFY2(lowerWidth >= 2 && lowerWidth <= 3, qPrintable(QString::number(lowerWidth)));
        else
            QCOMPARE(lowerWidth, 1);
        if (i == 1)
            QVERIFY2(upperWidth >= 2 && upperWidth <= 3, qPrintable(QString::number(upperWidth)));
        else
            QCOMPARE(upperWidth, 1);

        // The label beside the load names it as its arrow on the bridge did: row i
        // carries load F(loads + 1 - i), the label that arrow's own surface shows.
        const int load = loads + 1 - i;
        const QImage &arrow = f.picture(QStringLiteral("loadArrow%1").arg(load)).surface();
        const QRect onArrow(0, loadLength / 2 - 8, 18, 13);
        const QImage expected = arrow.copy(onArrow);
        const QImage label = s.copy(onArrow.translated(x - 20, loadTop));
        int ink = 0;
        for (int ly = 0; ly < expected.height(); ++ly)
            for (int lx = 0; lx < expected.width(); ++lx)
                ink += (expected.pixel(lx, ly) | 0xff000000u) == kBlack;
        QVERIFY(ink > 5);
        QVERIFY2(label == expected, qPrintable(QStringLiteral("label of forceImage%1 is not F%2").arg(i).arg(load)));
    }
}

// The polygon does not depend on where the arrows stand, and drawing it again
// changes no pixel.
void TestComponents::sameDrawingWithOrWithoutTotalForce()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    std::vector<QImage> direct;
    for (int i = 1; i <= 7; ++i)
        direct.push_back(f.picture(QStringLiteral("forceImage%1").arg(i)).surface().copy());
    const QImage directShot = f.grabStage();

    f.trigger(QStringLiteral("initialSceneAction"));
    ScriptedClock fast(kFast);
    f.trigger(QStringLiteral("totalForceAction"));
    f.trigger(QStringLiteral("componentsAction"));
    for (int i = 1; i <= 7; ++i)
        QVERIFY2(f.picture(QStringLiteral("forceImage%1").arg(i)).surface() == direct[i - 1], qPrintable(QString::number(i)));
    QVERIFY(f.grabStage() == directShot);

    f.trigger(QStringLiteral("componentsAction"));
    for (int i = 1; i <= 7; ++i)
        QVERIFY2(f.picture(QStringLiteral("forceImage%1").arg(i)).surface() == direct[i - 1], qPrintable(QString::number(i)));
}

QTEST_MAIN(TestComponents)
#include "tst_components.moc"
