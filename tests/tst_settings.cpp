// The "Einstellungen" menu: number of loads, pole distance and speed, their check
// marks, the rebuild that blanks the scene, and the force figures they yield.

#include "programfixture.h"

#include "scene/scene.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The three items of each group of the settings menu.
const QStringList kLoads = {"N7Krfte1", "N9Krfte1", "N11Krfte1"};
const QStringList kPoles = {"ZPA60", "ZPA80", "ZPA100"};
const QStringList kSpeeds = {"vgl", "vgm", "vgs"};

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
    void loadsOrPoleChangeBlanksScene_data();
    void loadsOrPoleChangeBlanksScene();
    void speedChangeKeepsScene_data();
    void speedChangeKeepsScene();
    void forceFigures_data();
    void forceFigures();
    void figuresBeyondLoadsKeepEarlierValues();
};

void TestSettings::settingSetsStateAndOneCheckMark_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("kraftlaenge");
    QTest::addColumn<int>("lastabstand");
    QTest::addColumn<int>("zpa");
    QTest::addColumn<int>("vg");

    // The other settings stay at their start values 7 loads, pole distance 60, medium.
    QTest::newRow("N7Krfte1") << "N7Krfte1" << 7 << 41 << 68 << 60 << 9;
    QTest::newRow("N9Krfte1") << "N9Krfte1" << 9 << 32 << 51 << 60 << 9;
    QTest::newRow("N11Krfte1") << "N11Krfte1" << 11 << 26 << 41 << 60 << 9;
    QTest::newRow("ZPA60") << "ZPA60" << 7 << 41 << 68 << 60 << 9;
    QTest::newRow("ZPA80") << "ZPA80" << 7 << 41 << 68 << 80 << 9;
    QTest::newRow("ZPA100") << "ZPA100" << 7 << 41 << 68 << 100 << 9;
    QTest::newRow("vgl") << "vgl" << 7 << 41 << 68 << 60 << 3;
    QTest::newRow("vgm") << "vgm" << 7 << 41 << 68 << 60 << 9;
    QTest::newRow("vgs") << "vgs" << 7 << 41 << 68 << 60 << 17;
}

// Each item, chosen after the other two of its group, leaves its own check mark
// the only one in the group and the other groups as they were.
void TestSettings::settingSetsStateAndOneCheckMark()
{
    QFETCH(QString, item);
    QFETCH(int, anzahl);
    QFETCH(int, kraftlaenge);
    QFETCH(int, lastabstand);
    QFETCH(int, zpa);
    QFETCH(int, vg);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    const QStringList group = groupOf(item);
    const QStringList start = checkedItems(f);
    QCOMPARE(start, QStringList({"N7Krfte1", "ZPA60", "vgm"}));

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
    QCOMPARE(s.anzahl, anzahl);
    QCOMPARE(s.kraftlaenge, kraftlaenge);
    QCOMPARE(s.lastabstand, lastabstand);
    QCOMPARE(s.zpa, zpa);
    QCOMPARE(s.vg, vg);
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
    f.trigger("N9Krfte1");
    f.trigger("ausgangszust");
    QMenuBar *bar = f.form().menuBar();
    QMenu *settings = f.action("Einstellungen1")->menu();
    for (const char *item : {"N9Krfte1", "ZPA60", "vgm"}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(f.action("Einstellungen1")).center());
        QTRY_VERIFY(settings->isVisible());
        QTest::mouseClick(settings, Qt::LeftButton, {}, settings->actionGeometry(f.action(item)).center());
        QTRY_VERIFY(!settings->isVisible());
        QCOMPARE(checkedItems(f), QStringList({"N9Krfte1", "ZPA60", "vgm"}));
    }
    // The loads and pole items rebuilt: the scene is blank again.
    QCOMPARE(f.scene().anzahl, 9);
    QCOMPARE(pixelsOffBackground(f), 0);
}

void TestSettings::loadsOrPoleChangeBlanksScene_data()
{
    QTest::addColumn<QString>("item");
    // N7Krfte1 and ZPA60 carry the check mark already: they rebuild all the same.
    for (const QStringList &group : {kLoads, kPoles})
        for (const QString &item : group)
            QTest::newRow(qPrintable(item)) << item;
}

void TestSettings::loadsOrPoleChangeBlanksScene()
{
    QFETCH(QString, item);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("ausgangszust");
    const QImage built = f.grabStage();
    QVERIFY(countColour(built, qRgb(0, 0, 255)) > 0);
    QVERIFY(pixelsOffBackground(f) > 100000);
    f.trigger("teilkraefte");
    QCOMPARE(f.status(), scene::texts::nextParallelograms);

    f.trigger(item);
    QCOMPARE(pixelsOffBackground(f), 0);
    QCOMPARE(f.status(), scene::texts::nextParallelograms);
    const scene::Scene &s = f.scene();
    for (int i = 1; i <= scene::kMaxLoads; ++i) {
        QVERIFY(!s.k[i]->isVisible());
        QVERIFY(!s.fknopf[i]->isVisible());
    }
    for (int i = 1; i <= s.anzahl; ++i)
        QCOMPARE(countColour(s.vk[i]->surface(), qRgb(255, 255, 255)), s.vk[i]->width() * s.vk[i]->height());
    for (const char *name : {"hauptbild", "zug", "Image1", "Image4", "vv"})
        QVERIFY2(!f.picture(name).isVisible(), name);
    // The copy of a ray follows the pole distance.
    QCOMPARE(f.picture("vv").width(), s.zpa + 5);
    QCOMPARE(f.picture("vv").left(), s.zpa + 530);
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
    f.trigger("N11Krfte1");
    f.trigger("ausgangszust");
    f.trigger("teilkraefte");
    const QImage before = f.grabStage();
    const QString status = f.status();
    f.trigger(item);
    QCOMPARE(f.grabStage(), before);
    QCOMPARE(f.status(), status);
    QCOMPARE(f.scene().anzahl, 11);
}

void TestSettings::forceFigures_data()
{
    QTest::addColumn<QString>("loadsItem");
    QTest::addColumn<QString>("poleItem");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("kraftlaenge");
    QTest::addColumn<int>("zpa");
    QTest::addColumn<int>("loadLineEnd");

    const struct {
        const char *item;
        int anzahl, kraftlaenge, end;
    } loads[] = {{"N7Krfte1", 7, 41, 386}, {"N9Krfte1", 9, 32, 387}, {"N11Krfte1", 11, 26, 385}};
    const struct {
        const char *item;
        int zpa;
    } poles[] = {{"ZPA60", 60}, {"ZPA80", 80}, {"ZPA100", 100}};
    for (const auto &l : loads)
        for (const auto &p : poles)
            QTest::addRow("%s %s", l.item, p.item)
                << QString::fromLatin1(l.item) << QString::fromLatin1(p.item) << l.anzahl << l.kraftlaenge << p.zpa
                << l.end;
}

void TestSettings::forceFigures()
{
    QFETCH(QString, loadsItem);
    QFETCH(QString, poleItem);
    QFETCH(int, anzahl);
    QFETCH(int, kraftlaenge);
    QFETCH(int, zpa);
    QFETCH(int, loadLineEnd);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    // Both orders of choosing: each recomputes the figures from the other's value.
    for (const bool polesFirst : {false, true}) {
        f.trigger(polesFirst ? poleItem : loadsItem);
        f.trigger(polesFirst ? loadsItem : poleItem);
        const scene::Scene &s = f.scene();
        QCOMPARE(s.anzahl, anzahl);
        for (int i = 1; i <= anzahl; ++i) {
            const scene::Kraftfigur &g = s.figur[i];
            QCOMPARE(g.x0, zpa + 5);
            QCOMPARE(g.y0, 99 + (i - 1) * kraftlaenge);
            QCOMPARE(g.x1, zpa + 5);
            QCOMPARE(g.y1, 99 + i * kraftlaenge);
            QCOMPARE(g.x2, 2 * zpa + 5);
            QCOMPARE(g.y2, 243);
            QCOMPARE(g.x3, 5);
            QCOMPARE(g.y3, 2 * 99 + (2 * i - 1) * kraftlaenge - 243);
            QCOMPARE(g.x0 + g.x1, g.x2 + g.x3);
            QCOMPARE(g.y0 + g.y1, g.y2 + g.y3);
            if (i > 1)
                QCOMPARE(g.y0, s.figur[i - 1].y1);
        }
        QCOMPARE(s.figur[1].y0, 99);
        QCOMPARE(s.figur[anzahl].y1, loadLineEnd);
        f.trigger("ZPA80");
        f.trigger("N9Krfte1");
    }
}

// Rows beyond the number of loads keep what an earlier setting with more loads
// computed: a press on such a force image is tested against them.
void TestSettings::figuresBeyondLoadsKeepEarlierValues()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    const scene::Scene &s = f.scene();
    for (int i = 8; i <= scene::kMaxLoads; ++i)
        QCOMPARE(s.figur[i].y2, 0);

    f.trigger("ZPA100");
    f.trigger("N11Krfte1");
    const auto eleven = s.figur;
    f.trigger("N7Krfte1");
    f.trigger("ZPA80");
    for (int i = 8; i <= scene::kMaxLoads; ++i) {
        QCOMPARE(s.figur[i].x0, eleven[i].x0);
        QCOMPARE(s.figur[i].y0, eleven[i].y0);
        QCOMPARE(s.figur[i].x2, 205);
        QCOMPARE(s.figur[i].y3, eleven[i].y3);
    }
    QCOMPARE(s.figur[7].x2, 165);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
