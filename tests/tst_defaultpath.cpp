// The construction with the settings menu's loads and pole distances, step by
// step, compared with reference pictures of the drawing area kept in tests/data.
// The references pin the default path: equal loads and the pole at its middle
// height draw exactly these pictures. They end at the edges of the force images'
// standard rectangles (530, 13, 210 wide, 490 high), which the program's images
// grow past to hold the whole figure: the top load's far corner lies above the
// home place, and with 9 or 11 loads the bottom load's below it. Those sides show
// in full, in the bands above y = 13 and below y = 503 right of the photograph;
// there, and only there, a pixel may differ from its reference, and only as black.
//
// With WOELBKRAFT_WRITE_REFERENCES=1 in the environment the test writes the
// pictures instead of comparing them.

#include "fastclock.h"
#include "programfixture.h"

#include "animation/clock.h"

#include <QDir>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);

// The arrows hanging from the deck (initial scene), and the part of the drawing
// area right of the photograph where the loads stack and the figures are drawn.
const QRect kDeckStrip(40, 296, 460, 50);
const QRect kForceSide(497, 0, 295, 537);

// Where the figures' sides may reach past the references: above and below the
// force images' standard rectangles (530, 13, 210, 490).
bool inBandBeyondReferences(QPoint p)
{
    return p.x() >= 530 && p.x() < 740 && (p.y() < 13 || p.y() >= 503);
}

QString referencePath(const QString &name)
{
    return QStringLiteral(WOELBKRAFT_TEST_DATA "/defaultpath/%1.png").arg(name);
}

bool writing()
{
    return qEnvironmentVariableIntValue("WOELBKRAFT_WRITE_REFERENCES") == 1;
}

} // namespace

class TestDefaultPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stepsMatchReferences_data();
    void stepsMatchReferences();

private:
    // Compares the grab's `area` with the reference `name`; differences are allowed
    // only in the bands beyond the references, and only as black. Returns the
    // number of such pixels.
    int compare(const QImage &grab, const QRect &area, const QString &name);
};

int TestDefaultPath::compare(const QImage &grab, const QRect &area, const QString &name)
{
    const QImage actual = grab.copy(area);
    if (writing()) {
        QDir().mkpath(QStringLiteral(WOELBKRAFT_TEST_DATA "/defaultpath"));
        if (!actual.save(referencePath(name)))
            qWarning("cannot write %s", qPrintable(referencePath(name)));
        return 0;
    }
    QImage expected(referencePath(name));
    if (expected.isNull()) {
        qWarning("missing reference %s", qPrintable(referencePath(name)));
        return -1;
    }
    expected = expected.convertToFormat(QImage::Format_RGB32);
    if (expected.size() != actual.size())
        return -1;
    int beyond = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y) | 0xff000000u;
            const QRgb e = expected.pixel(x, y) | 0xff000000u;
            if (a == e)
                continue;
            const QPoint client = area.topLeft() + QPoint(x, y);
            if (!inBandBeyondReferences(client) || a != kBlack) {
                qWarning("%s: pixel (%d, %d) is %08x, was %08x", qPrintable(name), client.x(), client.y(), a, e);
                return -1;
            }
            ++beyond;
        }
    return beyond;
}

void TestDefaultPath::stepsMatchReferences_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("poleDistance");
    for (const int loads : {7, 9, 11})
        for (const int pole : {60, 80, 100})
            QTest::addRow("%d loads, pole %d", loads, pole) << loads << pole;
}

void TestDefaultPath::stepsMatchReferences()
{
    QFETCH(int, loads);
    QFETCH(int, poleDistance);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    FastClock fast;
    SleepGuard noPauses;
    f.trigger(QStringLiteral("loads%1Action").arg(loads));
    f.trigger(QStringLiteral("poleDistance%1Action").arg(poleDistance));
    const QString prefix = QStringLiteral("%1-%2-").arg(loads).arg(poleDistance);

    // The arrows on the deck do not depend on the pole.
    f.trigger(QStringLiteral("initialSceneAction"));
    QCOMPARE(compare(f.grabStage(), kDeckStrip, QStringLiteral("%1-initial").arg(loads)), 0);
    f.trigger(QStringLiteral("totalForceAction"));
    QCOMPARE(compare(f.grabStage(), kForceSide, prefix + QStringLiteral("totalforce")), 0);
    f.trigger(QStringLiteral("componentsAction"));
    QCOMPARE(compare(f.grabStage(), kForceSide, prefix + QStringLiteral("components")), 0);
    f.trigger(QStringLiteral("parallelogramsAction"));
    const int beyond = compare(f.grabStage(), kForceSide, prefix + QStringLiteral("parallelograms"));
    QVERIFY(beyond >= 0);
    f.trigger(QStringLiteral("moveForcesAction"));
    QCOMPARE(compare(f.grabStage(), kForceSide, prefix + QStringLiteral("moveforces")), beyond);
    if (writing())
        return;

    // The top figure's far side reaches above the standard rectangle in every
    // setting; the bottom one's below it with 9 and 11 loads.
    const QImage shot = f.grabStage();
    auto blackInRows = [&](int first, int last) {
        for (int y = first; y <= last; ++y)
            for (int x = 530; x < 740; ++x)
                if ((shot.pixel(x, y) | 0xff000000u) == kBlack)
                    return true;
        return false;
    };
    QVERIFY(blackInRows(10, 12));
    QCOMPARE(blackInRows(503, 512), loads > 7);
}

QTEST_MAIN(TestDefaultPath)
#include "tst_defaultpath.moc"
