// "Lineal" during a task: laid by a drag or by two taps, it reads the distance
// of its two points in the drawing's millimetres (25.4 / 96 mm a drawing pixel)
// and is drawn between them; while it is on a press moves no figure, and off the
// figures are dragged as always, on the board too.
// Coordinates are client pixels of the drawing area (drawing pixels).

#include "fastclock.h"
#include "programfixture.h"

#include "window/mainwindow.h"
#include "window/taskpanel.h"

#include <QPushButton>

namespace {

void drag(fixture::ProgramFixture &f, QPoint from, QPoint to)
{
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&f.stage(), (from + to) / 2);
    QTest::mouseMove(&f.stage(), to);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, to);
}

// Where load n's figure is taken by the middle of its load, brought to the front first.
QPoint gripOf(fixture::ProgramFixture &f, int n)
{
    scene::Scene &s = f.scene();
    const int i = s.construction().imageOfLoad(n);
    QTest::mouseClick(s.forceButtons()[i], Qt::LeftButton);
    const statics::ForceFigure &figure = s.construction().figure(i);
    return s.forceImages()[i]->geometry().topLeft() + QPoint(figure.loadTop.x(), (figure.loadTop.y() + figure.loadTip.y()) / 2);
}

void tap(fixture::ProgramFixture &f, QPoint at)
{
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, at);
}

QPushButton *rulerButton(fixture::ProgramFixture &f)
{
    return f.mainWindow().taskPanel() ? f.mainWindow().taskPanel()->findChild<QPushButton *>(QStringLiteral("rulerButton")) : nullptr;
}

// Pixels of the ruler's colour on its picture.
int rulerPixels(fixture::ProgramFixture &f, const QRect &within)
{
    const drawing::Picture &ruler = f.picture(QStringLiteral("ruler"));
    if (!ruler.isVisible() || !ruler.hasSurface())
        return 0;
    const QImage &surface = ruler.surface();
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (surface.rect().contains(x, y) && surface.pixel(x, y) == scene::Scene::rulerColour)
                ++count;
    return count;
}

} // namespace

class TestRuler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readsTheDistance_data();
    void readsTheDistance();
    void twoTapsLayIt();
    void drawnBetweenItsPoints();
    void leavesTheFiguresAloneWhileOn();
    void offGivesThePointerBack();
    void boardKeepsItsPointer();

private:
    // A task started and the ruler on.
    void startWithRuler();
    std::unique_ptr<fixture::ProgramFixture> m_f;
};

void TestRuler::init()
{
    m_f = std::make_unique<fixture::ProgramFixture>();
    QVERIFY(m_f->startUp());
}

void TestRuler::cleanup()
{
    m_f.reset();
}

void TestRuler::startWithRuler()
{
    m_f->mainWindow().startTask(QStringLiteral("LINEAL"));
    QPushButton *button = rulerButton(*m_f);
    QVERIFY(button);
    button->click();
    QVERIFY(m_f->scene().rulerOn());
}

void TestRuler::readsTheDistance_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<double>("millimetres");
    QTest::addColumn<QString>("shown");
    // 96 drawing pixels are an inch.
    QTest::newRow("96 pixels across") << QPoint(100, 200) << QPoint(196, 200) << 25.4 << QStringLiteral("25,4 mm");
    QTest::newRow("96 pixels down") << QPoint(300, 100) << QPoint(300, 196) << 25.4 << QStringLiteral("25,4 mm");
    QTest::newRow("300 by 400, leftwards and up") << QPoint(500, 480) << QPoint(200, 80) << 500 * 25.4 / 96
                                                  << QStringLiteral("132,3 mm");
    QTest::newRow("4 pixels: no tap") << QPoint(50, 50) << QPoint(54, 50) << 4 * 25.4 / 96 << QStringLiteral("1,1 mm");
}

void TestRuler::readsTheDistance()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(double, millimetres);
    QFETCH(QString, shown);
    startWithRuler();
    drag(*m_f, from, to);
    const auto ends = m_f->scene().rulerEnds();
    QVERIFY(ends);
    QCOMPARE(ends->first, from);
    QCOMPARE(ends->second, to);
    QVERIFY(qAbs(m_f->scene().rulerMillimetres() - millimetres) < 1e-9);
    QCOMPARE(scene::Scene::millimetresText(m_f->scene().rulerMillimetres()), shown);
}

void TestRuler::twoTapsLayIt()
{
    startWithRuler();
    tap(*m_f, QPoint(120, 150));
    QCOMPARE(m_f->scene().rulerFirstTap(), std::optional(QPoint(120, 150)));
    QVERIFY(!m_f->scene().rulerEnds());
    // The first tap's point is marked.
    QVERIFY(rulerPixels(*m_f, QRect(115, 145, 11, 11)) > 0);
    tap(*m_f, QPoint(312, 150));
    const auto ends = m_f->scene().rulerEnds();
    QVERIFY(ends);
    QCOMPARE(*ends, std::pair(QPoint(120, 150), QPoint(312, 150)));
    QVERIFY(!m_f->scene().rulerFirstTap());
    QVERIFY(qAbs(m_f->scene().rulerMillimetres() - 50.8) < 1e-9);
    // A drag after a first tap lays the ruler from its own press.
    tap(*m_f, QPoint(400, 400));
    drag(*m_f, QPoint(10, 10), QPoint(10, 106));
    QCOMPARE(*m_f->scene().rulerEnds(), std::pair(QPoint(10, 10), QPoint(10, 106)));
    QVERIFY(!m_f->scene().rulerFirstTap());
}

void TestRuler::drawnBetweenItsPoints()
{
    startWithRuler();
    drag(*m_f, QPoint(100, 300), QPoint(300, 300));
    // The whole row between and including both points, and ticks across the ends.
    QCOMPARE(rulerPixels(*m_f, QRect(100, 300, 201, 1)), 201);
    QVERIFY(rulerPixels(*m_f, QRect(100, 294, 1, 5)) >= 4);
    QVERIFY(rulerPixels(*m_f, QRect(300, 302, 1, 5)) >= 4);
    // Nothing of it far from the line, beside the reading's plate.
    QCOMPARE(rulerPixels(*m_f, QRect(0, 0, 792, 250)), 0);
    // It shows on the screen only.
    const QImage saved = m_f->stage().render(QRect(0, 0, 792, 537), 1.0);
    QVERIFY(saved.pixel(200, 300) != scene::Scene::rulerColour);
    // Switched off it is gone.
    rulerButton(*m_f)->click();
    QVERIFY(!m_f->scene().rulerOn());
    QVERIFY(!m_f->picture(QStringLiteral("ruler")).isVisible());
    QVERIFY(!m_f->scene().rulerEnds());
}

// While the ruler is on, a press on a figure lays the ruler and moves nothing.
void TestRuler::leavesTheFiguresAloneWhileOn()
{
    FastClock fast;
    SleepGuard noPauses;
    m_f->mainWindow().startTask(QStringLiteral("LINEAL"));
    for (const char *step : {"totalForceAction", "componentsAction", "parallelogramsAction", "moveForcesAction"})
        m_f->trigger(QString::fromLatin1(step));
    const QPoint before = m_f->scene().figurePlace(1);
    const QPoint grab = gripOf(*m_f, 1);
    rulerButton(*m_f)->click();
    drag(*m_f, grab, grab + QPoint(-60, -40));
    QCOMPARE(m_f->scene().figurePlace(1), before);
    QVERIFY(!m_f->scene().draggingFigure());
    QVERIFY(m_f->scene().rulerEnds());
}

// Off again, the same drag moves the figure.
void TestRuler::offGivesThePointerBack()
{
    FastClock fast;
    SleepGuard noPauses;
    m_f->mainWindow().startTask(QStringLiteral("LINEAL"));
    for (const char *step : {"totalForceAction", "componentsAction", "parallelogramsAction", "moveForcesAction"})
        m_f->trigger(QString::fromLatin1(step));
    const QPoint before = m_f->scene().figurePlace(1);
    rulerButton(*m_f)->click();
    rulerButton(*m_f)->click();
    QVERIFY(!m_f->stage().hasPointerHandler());
    const QPoint grab = gripOf(*m_f, 1);
    drag(*m_f, grab, grab + QPoint(-60, -40));
    QVERIFY(m_f->scene().figurePlace(1) != before);
    QVERIFY(!m_f->scene().rulerEnds());
}

// With "Tafel" on, the ruler takes the pointer from the board and gives it back.
void TestRuler::boardKeepsItsPointer()
{
    m_f->trigger(QStringLiteral("boardAction"));
    QVERIFY(m_f->scene().board());
    QVERIFY(m_f->stage().hasPointerHandler());
    startWithRuler();
    tap(*m_f, QPoint(100, 100));
    tap(*m_f, QPoint(100, 196));
    QVERIFY(m_f->scene().rulerEnds());
    rulerButton(*m_f)->click();
    QVERIFY(m_f->stage().hasPointerHandler());
    tap(*m_f, QPoint(100, 100));
    QVERIFY(!m_f->scene().rulerEnds());
    QVERIFY(!m_f->scene().rulerFirstTap());
    m_f->trigger(QStringLiteral("boardAction"));
}

QTEST_MAIN(TestRuler)
#include "tst_ruler.moc"
