// Every load has one force button that can be seen and pressed, for every setting
// the program accepts and wherever the figures lie: inside the drawing area above
// the status bar (client y 0 ... 536), no two overlapping, none under the spacing
// field, its caption or "neu zeichnen", and each bringing its own force image to
// the front. The whole program runs; one instance serves every row.

#include "fastclock.h"
#include "programfixture.h"

#include "statics/loadsandpole.h"
#include "scene/scene.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace {

using statics::LoadsAndPole;
using statics::LoadWeights;

constexpr QRect kDrawingArea(0, 0, 792, 537);

enum class Weights { Equal, HeavyLocomotive, Extreme };

// Every second load 0.5, the others 2.0: rows as short and as tall as the limits allow.
LoadWeights extremeWeights()
{
    LoadWeights weights = statics::equalWeights();
    for (int n = 1; n <= statics::kMaxLoads; ++n)
        weights[n] = n % 2 ? 5 : 20;
    return weights;
}

LoadsAndPole settingsOf(int count, Weights weights, int poleDistance, int poleHeight)
{
    LoadsAndPole settings;
    settings.count = count;
    settings.weights = weights == Weights::Equal         ? statics::equalWeights()
        : weights == Weights::HeavyLocomotive ? statics::heavyLocomotiveWeights(count)
                                              : extremeWeights();
    settings.poleDistance = poleDistance;
    settings.poleHeight = poleHeight;
    return settings;
}

const char *nameOf(Weights weights)
{
    return weights == Weights::Equal ? "equal" : weights == Weights::HeavyLocomotive ? "heavy locomotive" : "extreme";
}

// Where the figures lie when "Kräfte verschieben" lays the buttons out.
enum class Situation {
    Home,            // the parallelograms drawn, every figure at home
    // "Bogen vorführen" (the buttons laid out before the figures left home), then
    // "Kräfte verschieben" again with the figures on the demonstrated arch
    Arch,
    DraggedAway,     // "Kräfte verschieben" again after figures were dragged out of the window
};

const char *nameOf(Situation situation)
{
    switch (situation) {
    case Situation::Home:
        return "home";
    case Situation::Arch:
        return "arch";
    case Situation::DraggedAway:
        break;
    }
    return "dragged away";
}

// Drags force image i by its load, brought to the front by its button first.
void dragBy(fixture::ProgramFixture &f, int i, QPoint by)
{
    scene::Scene &s = f.scene();
    QTest::mouseClick(s.forceButtons()[i], Qt::LeftButton);
    const statics::ForceFigure &figure = s.construction().figure(i);
    const QPoint grip = s.forceImages()[i]->geometry().topLeft() + QPoint(figure.loadTop.x(), figure.loadTop.y() + 2);
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(&f.stage(), grip + by);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, grip + by);
}

} // namespace

class TestForceButtons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void reachableForEverySetting_data();
    void reachableForEverySetting();

private:
    void checkButtons(const QString &where);
    std::unique_ptr<fixture::ProgramFixture> m_f;
    std::unique_ptr<FastClock> m_clock;
};

void TestForceButtons::initTestCase()
{
    m_clock = std::make_unique<FastClock>();
    animation::Clock::setSleep([](int) {});
    m_f = std::make_unique<fixture::ProgramFixture>();
    QVERIFY(m_f->startUp());
}

void TestForceButtons::cleanupTestCase()
{
    m_f.reset();
    animation::Clock::setSleep({});
    m_clock.reset();
}

// Every shown button inside, clear of the others and of the measuring controls,
// captioned for its load, and bringing its own image to the front.
void TestForceButtons::checkButtons(const QString &where)
{
    fixture::ProgramFixture &f = *m_f;
    scene::Scene &s = f.scene();
    const int count = s.loadCount();
    const drawing::Stage &stage = f.stage();
    const QRect others[] = {
        stage.widgetGeometry(f.control<QLabel>(QStringLiteral("spacingLabel"))),
        stage.widgetGeometry(f.control<QLineEdit>(QStringLiteral("spacingEdit"))),
        stage.widgetGeometry(f.control<QPushButton>(QStringLiteral("redrawButton"))),
    };
    for (int j = 1; j <= statics::kMaxLoads; ++j) {
        QPushButton *button = s.forceButtons()[j];
        const QString name = QStringLiteral("%1: forceButton%2").arg(where).arg(j);
        if (j > count) {
            QVERIFY2(!button->isVisible(), qPrintable(name));
            continue;
        }
        QVERIFY2(button->isVisible(), qPrintable(name));
        QCOMPARE(button->text(), QStringLiteral("F%1").arg(count + 1 - j));
        const QRect place = stage.widgetGeometry(button);
        QVERIFY2(kDrawingArea.contains(place), qPrintable(name + QStringLiteral(" at y %1").arg(place.top())));
        for (const QRect &other : others)
            QVERIFY2(!place.intersects(other), qPrintable(name));
        for (int k = 1; k < j; ++k) {
            const QRect earlier = stage.widgetGeometry(s.forceButtons()[k]);
            QVERIFY2(!place.intersects(earlier),
                     qPrintable(name + QStringLiteral(" at y %1 overlaps forceButton%2 at y %3").arg(place.top()).arg(k).arg(earlier.top())));
        }
    }
    // A click in the middle of each button reaches it and raises its own image.
    for (int j = 1; j <= count; ++j) {
        QPushButton *button = s.forceButtons()[j];
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(stage.stackingOrder().back(), s.forceImages()[j]);
        QCOMPARE(f.status(), QStringLiteral("Kraft F%1 kann verschoben werden").arg(count + 1 - j));
    }
}

void TestForceButtons::reachableForEverySetting_data()
{
    QTest::addColumn<LoadsAndPole>("settings");
    QTest::addColumn<int>("situation");
    auto add = [](int count, Weights weights, int distance, int height, std::initializer_list<Situation> situations) {
        const LoadsAndPole settings = settingsOf(count, weights, distance, height);
        if (!statics::Construction(settings).fits())
            return;
        for (const Situation situation : situations)
            QTest::addRow("%d %s, pole %d at %d, %s", count, nameOf(weights), distance, height, nameOf(situation))
                << settings << static_cast<int>(situation);
    };
    const auto all = {Situation::Home, Situation::Arch};
    // Seen by a teacher: F11 hidden behind F10 with the heavy locomotive; F7
    // above the window with 7 loads and the pole 60 lower.
    add(11, Weights::HeavyLocomotive, 60, 0, all);
    add(7, Weights::Equal, 60, 60, all);
    // The settings menu's own, and a sample of the whole range that fits.
    for (int count : {7, 9, 11})
        for (int distance : {60, 80, 100})
            add(count, Weights::Equal, distance, 0, all);
    for (int count : {7, 9, 11})
        for (Weights weights : {Weights::Equal, Weights::HeavyLocomotive, Weights::Extreme})
            for (int distance : {30, 70, 127})
                for (int height : {-100, 0, 100})
                    add(count, weights, distance, height, all);
    for (int count : {7, 9, 11})
        for (Weights weights : {Weights::Equal, Weights::Extreme})
            add(count, weights, 60, 0, {Situation::DraggedAway});
}

void TestForceButtons::reachableForEverySetting()
{
    QFETCH(LoadsAndPole, settings);
    QFETCH(int, situation);
    fixture::ProgramFixture &f = *m_f;
    f.scene().setLoadsAndPole(settings);
    QCOMPARE(f.scene().loadsAndPole(), settings);
    switch (static_cast<Situation>(situation)) {
    case Situation::Home:
        for (const char *step : {"initialSceneAction", "componentsAction", "parallelogramsAction", "moveForcesAction"})
            f.trigger(QString::fromLatin1(step));
        break;
    case Situation::Arch:
        f.trigger(QStringLiteral("demonstrationAction"));
        checkButtons(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(", demonstrated"));
        if (QTest::currentTestFailed())
            return;
        f.trigger(QStringLiteral("moveForcesAction"));
        break;
    case Situation::DraggedAway: {
        for (const char *step : {"initialSceneAction", "componentsAction", "parallelogramsAction", "moveForcesAction"})
            f.trigger(QString::fromLatin1(step));
        const int count = f.scene().loadCount();
        dragBy(f, 1, {-2000, -3000});
        dragBy(f, 2, {0, -400});
        dragBy(f, 3, {0, -400});
        dragBy(f, count, {0, 600});
        dragBy(f, count - 1, {100, 600});
        QVERIFY(f.scene().forceImages()[2]->geometry().bottom() < 0);
        f.trigger(QStringLiteral("moveForcesAction"));
        break;
    }
    }
    // At home, with equal loads, the buttons stand where the rows put them.
    if (static_cast<Situation>(situation) == Situation::Home && settings.weights == statics::equalWeights()) {
        const int count = settings.count;
        const int length = count == 7 ? 41 : count == 9 ? 32 : 26;
        for (int j = 1; j <= count; ++j)
            QCOMPARE(f.stage().widgetGeometry(f.scene().forceButtons()[j]).top(), 13 + 99 + (j - 1) * length + (length - 17) / 2);
    }
    checkButtons(QString::fromLatin1(QTest::currentDataTag()));
}

QTEST_MAIN(TestForceButtons)
#include "tst_forcebuttons.moc"
