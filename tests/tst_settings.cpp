// The "Einstellungen" menu: number of loads, pole distance and speed, their check
// marks, the rebuild that blanks the scene, and the force figures they yield.

#include "homeplace.h"
#include "programfixture.h"

#include "scene/scene.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The three items of each group of the settings menu.
const QStringList kLoads = {"loads7Action", "loads9Action", "loads11Action"};
const QStringList kPoles = {"poleDistance60Action", "poleDistance80Action", "poleDistance100Action"};
const QStringList kSpeeds = {"speedSlowAction", "speedMediumAction", "speedFastAction"};

QStringList groupOf(const QString &item)
{
    for (const QStringList &group : {kLoads, kPoles, kSpeeds})
        if (group.contains(item))
            return group;
    return {};
}

QStringList checkedItems(fixture::ProgramFixture &f)
{
    QStringList checked;
    for (const QStringList &group : {kLoads, kPoles, kSpeeds})
        for (const QString &item : group)
            if (f.action(item)->isChecked())
                checked << item;
    return checked;
}

// Pixels of the drawing area above the status bar that are not its background.
int pixelsOffBackground(fixture::ProgramFixture &f)
{
    const QImage shot = f.grabStage();
    const QRgb background = f.stage().palette().color(QPalette::Window).rgb();
    int count = 0;
    for (int y = 0; y < 537; ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) != background;
    return count;
}

int countColour(const QImage &shot, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) == colour;
    return count;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingSetsStateAndOneCheckMark_data();
    void settingSetsStateAndOneCheckMark();
    void checkedItemKeepsItsCheckMark_data();
    void checkedItemKeepsItsCheckMark();
    void checkedItemChosenInMenuKeepsItsCheckMark();
    void sceneChangesShowInTheMenu();
    void startUpShowsItsDefaultsInTheMenu();
    void loadsOrPoleChangeBlanksScene_data();
    void loadsOrPoleChangeBlanksScene();
    void speedChangeKeepsScene_data();
    void speedChangeKeepsScene();
    void forceFigures_data();
    void forceFigures();
    void figuresBeyondLoadsAreEmpty();
};

void TestSettings::settingSetsStateAndOneCheckMark_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("loadCount");
    QTest::addColumn<int>("loadLength");
    QTest::addColumn<int>("loadSpacing");
    QTest::addColumn<int>("poleDistance");
    QTest::addColumn<int>("speedStep");

    // The other settings stay at their start values 7 loads, pole distance 60, medium.
    QTest::newRow("loads7Action") << "loads7Action" << 7 << 41 << 68 << 60 << 9;
    QTest::newRow("loads9Action") << "loads9Action" << 9 << 32 << 51 << 60 << 9;
    QTest::newRow("loads11Action") << "loads11Action" << 11 << 26 << 41 << 60 << 9;
    QTest::newRow("poleDistance60Action") << "poleDistance60Action" << 7 << 41 << 68 << 60 << 9;
    QTest::newRow("poleDistance80Action") << "poleDistance80Action" << 7 << 41 << 68 << 80 << 9;
    QTest::newRow("poleDistance100Action") << "poleDistance100Action" << 7 << 41 << 68 << 100 << 9;
    QTest::newRow("speedSlowAction") << "speedSlowAction" << 7 << 41 << 68 << 60 << 3;
    QTest::newRow("speedMediumAction") << "speedMediumAction" << 7 << 41 << 68 << 60 << 9;
    QTest::newRow("speedFastAction") << "speedFastAction" << 7 << 41 << 68 << 60 << 17;
}

// Each item, chosen after the other two of its group, leaves its own check mark
// the only one in the group and the other groups as they were.
void TestSettings::settingSetsStateAndOneCheckMark()
{
    QFETCH(QString, item);
    QFETCH(int, loadCount);
    QFETCH(int, loadLength);
    QFETCH(int, loadSpacing);
    QFETCH(int, poleDistance);
    QFETCH(int, speedStep);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    const QStringList group = groupOf(item);
    const QStringList start = checkedItems(f);
    QCOMPARE(start, QStringList({"loads7Action", "poleDistance60Action", "speedMediumAction"}));

    for (const QString &other : group)
        if (other != item)
            f.trigger(other);
    f.trigger(item);

    QStringList expected = start;
    for (const QString &other : group)
        expected.removeAll(other);
    expected << item;
    QStringList checked = checkedItems(f);
    checked.sort();
    expected.sort();
    QCOMPARE(checked, expected);

    const scene::Scene &s = f.scene();
    QCOMPARE(s.loadCount(), loadCount);
    QCOMPARE(s.loadLength(), loadLength);
    QCOMPARE(s.loadSpacing(), loadSpacing);
    QCOMPARE(s.poleDistance(), poleDistance);
    QCOMPARE(s.speedStep(), speedStep);
    QCOMPARE(s.stepPauseUs(), 5000 / speedStep); // a slow step pauses 5 ms in all
}

void TestSettings::checkedItemKeepsItsCheckMark_data()
{
    QTest::addColumn<QString>("item");
    for (const QStringList &group : {kLoads, kPoles, kSpeeds})
        for (const QString &item : group)
            QTest::newRow(qPrintable(item)) << item;
}

// A checkable action unchecks itself before its handler runs; the handler's
// check mark must be what stays.
void TestSettings::checkedItemKeepsItsCheckMark()
{
    QFETCH(QString, item);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(item);
    QVERIFY(f.action(item)->isChecked());
    const QStringList before = checkedItems(f);
    f.trigger(item);
    QCOMPARE(checkedItems(f), before);
    f.action(item)->activate(QAction::Trigger);
    QCOMPARE(checkedItems(f), before);
}

// The same through the open menu with the mouse, on the items checked at start.
void TestSettings::checkedItemChosenInMenuKeepsItsCheckMark()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("loads9Action");
    f.trigger("initialSceneAction");
    QMenuBar *bar = f.mainWindow().menuBar();
    QMenu *settings = f.action("settingsMenu")->menu();
    for (const char *item : {"loads9Action", "poleDistance60Action", "speedMediumAction"}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(f.action("settingsMenu")).center());
        QTRY_VERIFY(settings->isVisible());
        QTest::mouseClick(settings, Qt::LeftButton, {}, settings->actionGeometry(f.action(item)).center());
        QTRY_VERIFY(!settings->isVisible());
        QCOMPARE(checkedItems(f), QStringList({"loads9Action", "poleDistance60Action", "speedMediumAction"}));
    }
    // The loads and pole items rebuilt: the scene is blank again.
    QCOMPARE(f.scene().loadCount(), 9);
    QCOMPARE(pixelsOffBackground(f), 0);
}

// Settings changed through the scene, not the menu, tick the menu all the same.
void TestSettings::sceneChangesShowInTheMenu()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.scene().setLoadCount(11);
    f.scene().setPoleDistance(100);
    f.scene().setSpeed(scene::Speed::Slow);
    QCOMPARE(checkedItems(f), QStringList({"loads11Action", "poleDistance100Action", "speedSlowAction"}));
    f.scene().setFeedback(true);
    QVERIFY(f.action("feedbackAction")->isChecked());
    f.scene().setFeedback(false);
    QVERIFY(!f.action("feedbackAction")->isChecked());
    // A pole distance that is none of the menu's leaves its group unticked.
    f.scene().setPoleDistance(70);
    QCOMPARE(checkedItems(f), QStringList({"loads11Action", "speedSlowAction"}));
}

// The start-up routine sets the defaults like any other change of the settings:
// the menu shows them, whatever was chosen before it ran.
void TestSettings::startUpShowsItsDefaultsInTheMenu()
{
    fixture::ProgramFixture f;
    f.scene().setLoadCount(9);
    f.scene().setPoleDistance(80);
    f.scene().setSpeed(scene::Speed::Fast);
    QCOMPARE(checkedItems(f), QStringList({"loads9Action", "poleDistance80Action", "speedFastAction"}));
    QStringList checkedWhileAboutBox;
    fixture::onNextModal([&](QWidget *modal) {
        checkedWhileAboutBox = checkedItems(f);
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    f.mainWindow().show();
    f.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow()));
    QTRY_VERIFY(!checkedWhileAboutBox.isEmpty());
    QTRY_VERIFY(!f.program->aboutDialog.isVisible());
    // The loads and the pole before the about box, the speed after it.
    QCOMPARE(checkedWhileAboutBox, QStringList({"loads7Action", "poleDistance60Action", "speedFastAction"}));
    QCOMPARE(checkedItems(f), QStringList({"loads7Action", "poleDistance60Action", "speedMediumAction"}));
    QCOMPARE(f.scene().loadCount(), 7);
    QCOMPARE(f.scene().poleDistance(), 60);
    QCOMPARE(f.scene().speed(), scene::Speed::Medium);
}

void TestSettings::loadsOrPoleChangeBlanksScene_data()
{
    QTest::addColumn<QString>("item");
    // loads7Action and poleDistance60Action carry the check mark already: they rebuild all the same.
    for (const QStringList &group : {kLoads, kPoles})
        for (const QString &item : group)
            QTest::newRow(qPrintable(item)) << item;
}

void TestSettings::loadsOrPoleChangeBlanksScene()
{
    QFETCH(QString, item);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    const QImage built = f.grabStage();
    QVERIFY(countColour(built, qRgb(0, 0, 255)) > 0);
    QVERIFY(pixelsOffBackground(f) > 100000);
    f.trigger("componentsAction");
    QCOMPARE(f.status(), scene::texts::nextParallelograms);

    f.trigger(item);
    QCOMPARE(pixelsOffBackground(f), 0);
    QCOMPARE(f.status(), scene::texts::nextParallelograms);
    const scene::Scene &s = f.scene();
    for (int i = 1; i <= statics::kMaxLoads; ++i) {
        QVERIFY(!s.loadArrows()[i]->isVisible());
        QVERIFY(!s.forceButtons()[i]->isVisible());
    }
    for (int i = 1; i <= s.loadCount(); ++i)
        QCOMPARE(countColour(s.forceImages()[i]->surface(), qRgb(255, 255, 255)), s.forceImages()[i]->width() * s.forceImages()[i]->height());
    for (const char *name : {"bridgePhoto", "train", "measuringLines", "linesOfAction", "rayCopy"})
        QVERIFY2(!f.picture(name).isVisible(), name);
    // The copy of a ray follows the pole distance.
    QCOMPARE(f.picture("rayCopy").width(), s.poleDistance() + 5);
    QCOMPARE(f.picture("rayCopy").left(), s.poleDistance() + 530);
}

void TestSettings::speedChangeKeepsScene_data()
{
    QTest::addColumn<QString>("item");
    for (const QString &item : kSpeeds)
        QTest::newRow(qPrintable(item)) << item;
}

void TestSettings::speedChangeKeepsScene()
{
    QFETCH(QString, item);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("loads11Action");
    f.trigger("initialSceneAction");
    f.trigger("componentsAction");
    const QImage before = f.grabStage();
    const QString status = f.status();
    f.trigger(item);
    QCOMPARE(f.grabStage(), before);
    QCOMPARE(f.status(), status);
    QCOMPARE(f.scene().loadCount(), 11);
}

void TestSettings::forceFigures_data()
{
    QTest::addColumn<QString>("loadsItem");
    QTest::addColumn<QString>("poleItem");
    QTest::addColumn<int>("loadCount");
    QTest::addColumn<int>("loadLength");
    QTest::addColumn<int>("poleDistance");
    QTest::addColumn<int>("loadLineEnd");

    const struct {
        const char *item;
        int loadCount, loadLength, end;
    } loads[] = {{"loads7Action", 7, 41, 386}, {"loads9Action", 9, 32, 387}, {"loads11Action", 11, 26, 385}};
    const struct {
        const char *item;
        int poleDistance;
    } poles[] = {{"poleDistance60Action", 60}, {"poleDistance80Action", 80}, {"poleDistance100Action", 100}};
    for (const auto &l : loads)
        for (const auto &p : poles)
            QTest::addRow("%s %s", l.item, p.item)
                << QString::fromLatin1(l.item) << QString::fromLatin1(p.item) << l.loadCount << l.loadLength << p.poleDistance
                << l.end;
}

void TestSettings::forceFigures()
{
    QFETCH(QString, loadsItem);
    QFETCH(QString, poleItem);
    QFETCH(int, loadCount);
    QFETCH(int, loadLength);
    QFETCH(int, poleDistance);
    QFETCH(int, loadLineEnd);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    // Both orders of choosing: each recomputes the figures from the other's value.
    for (const bool polesFirst : {false, true}) {
        f.trigger(polesFirst ? poleItem : loadsItem);
        f.trigger(polesFirst ? loadsItem : poleItem);
        const scene::Scene &s = f.scene();
        QCOMPARE(s.loadCount(), loadCount);
        // Figures are in their images' own pixels; an image grown upwards to hold
        // its whole figure holds it `lift` pixels lower.
        for (int i = 1; i <= loadCount; ++i) {
            const statics::ForceFigure &g = s.construction().figures()[i];
            const int lift = homeplace::lift(i, loadCount, loadLength);
            QCOMPARE(g.loadTop.x(), poleDistance + 5);
            QCOMPARE(g.loadTop.y(), 99 + (i - 1) * loadLength + lift);
            QCOMPARE(g.loadTip.x(), poleDistance + 5);
            QCOMPARE(g.loadTip.y(), 99 + i * loadLength + lift);
            QCOMPARE(g.pole.x(), 2 * poleDistance + 5);
            QCOMPARE(g.pole.y(), homeplace::poleRow(loadCount, loadLength) + lift);
            QCOMPARE(g.fourthCorner.x(), 5);
            QCOMPARE(g.fourthCorner.y(), 2 * 99 + (2 * i - 1) * loadLength - homeplace::poleRow(loadCount, loadLength) + lift);
            QCOMPARE(g.loadTop.x() + g.loadTip.x(), g.pole.x() + g.fourthCorner.x());
            QCOMPARE(g.loadTop.y() + g.loadTip.y(), g.pole.y() + g.fourthCorner.y());
            if (i > 1)
                QCOMPARE(s.forceImages()[i]->top() + g.loadTop.y(), s.forceImages()[i - 1]->top() + s.construction().figures()[i - 1].loadTip.y());
        }
        QCOMPARE(s.forceImages()[1]->top() + s.construction().figures()[1].loadTop.y(), 13 + 99);
        QCOMPARE(s.construction().figures()[loadCount].loadTip.y(), loadLineEnd);
        f.trigger("poleDistance80Action");
        f.trigger("loads9Action");
    }
}

// The figures follow from the settings alone: after a setting with more loads,
// the rows beyond the number of loads are empty, their force images hidden (they
// catch no press), and the construction equals one built afresh.
void TestSettings::figuresBeyondLoadsAreEmpty()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    const scene::Scene &s = f.scene();
    for (int i = 8; i <= statics::kMaxLoads; ++i)
        QCOMPARE(s.construction().figure(i), statics::ForceFigure{});

    f.trigger("poleDistance100Action");
    f.trigger("loads11Action");
    QCOMPARE(s.construction().figure(11).pole.x(), 205);
    f.trigger("loads7Action");
    f.trigger("poleDistance80Action");
    for (int i = 8; i <= statics::kMaxLoads; ++i) {
        QCOMPARE(s.construction().figure(i), statics::ForceFigure{});
        QVERIFY(!s.forceImages()[i]->isVisible());
    }
    QCOMPARE(s.construction().figure(7).pole.x(), 165);
    statics::LoadsAndPole settings;
    settings.poleDistance = 80;
    QCOMPARE(s.construction(), statics::Construction(settings));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
