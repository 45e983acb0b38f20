// Unequal loads and a free pole: the heavy locomotive's weights, the dialog
// "Lasten und Pol", the construction that follows every step from the weights and
// the pole, and the arch that the learner drags together from the figures. The
// lengths and figures themselves are the construction's (tst_construction).
//
// With WOELBKRAFT_SHOTS=<folder> in the environment the arch test also saves the
// window with the finished arch there, as the screen shows it.

#include "fastclock.h"
#include "programfixture.h"

#include "window/loadsdialog.h"
#include "animation/clock.h"
#include "scene/scene.h"
#include "statics/fitreason.h"
#include "statics/poleunits.h"
#include "weights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QScreen>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <numeric>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

using statics::LoadWeights;

using testweights::weightsOf;

int spacingOf(int count) { return count == 7 ? 68 : count == 9 ? 51 : 41; }
int equalLengthOf(int count) { return count == 7 ? 41 : count == 9 ? 32 : 26; }

// The force polygon's scale, computed here: ΣF over count × the equal length.
double kilonewtonsPerPixelOf(int count, const LoadWeights &weights, int kilonewtonsPerLoad = 100)
{
    int tenths = 0;
    for (int n = 1; n <= count; ++n)
        tenths += weights[n];
    return tenths * kilonewtonsPerLoad / 10.0 / (count * equalLengthOf(count));
}

QDoubleSpinBox *thrustBox(QWidget *dialog) { return dialog->findChild<QDoubleSpinBox *>(QStringLiteral("thrustBox")); }
QDoubleSpinBox *leftReactionBox(QWidget *dialog) { return dialog->findChild<QDoubleSpinBox *>(QStringLiteral("leftReactionBox")); }
QCheckBox *levelSupportsBox(QWidget *dialog) { return dialog->findChild<QCheckBox *>(QStringLiteral("levelSupportsBox")); }

// Selects the whole text of `box` and types `value` as the learner would, in the
// box's language.
void typeInto(QDoubleSpinBox *box, double value)
{
    box->selectAll();
    QTest::keyClicks(box, box->locale().toString(value, 'f', box->decimals()));
    box->interpretText();
}

// Every text the dialog shows to read: captions, box texts and suffixes, items,
// tooltips.
QStringList textsOf(const QWidget *dialog)
{
    QStringList texts{dialog->windowTitle()};
    for (const QWidget *w : dialog->findChildren<QWidget *>()) {
        texts << w->toolTip() << w->whatsThis();
        if (auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << button->text();
        if (auto *group = qobject_cast<const QGroupBox *>(w))
            texts << group->title();
        if (auto *box = qobject_cast<const QAbstractSpinBox *>(w))
            texts << box->text();
        if (auto *combo = qobject_cast<const QComboBox *>(w))
            for (int row = 0; row < combo->count(); ++row)
                texts << combo->itemText(row);
    }
    texts.removeAll(QString());
    return texts;
}

// Runs the construction up to "Kräfte verschieben" with the given loads and pole,
// chosen through the dialog's own result applied to the scene.
void buildConstruction(fixture::ProgramFixture &f, const statics::LoadsAndPole &setup)
{
    f.scene().setLoadsAndPole(setup);
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("totalForceAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("parallelogramsAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
}

} // namespace

class TestLoadsAndPole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heavyLocomotive_data();
    void heavyLocomotive();

    void stepsFollowLoadsAndPole_data();
    void stepsFollowLoadsAndPole();
    void figuresStayInsideTheirImages_data();
    void figuresStayInsideTheirImages();
    void archIsContinuous_data();
    void archIsContinuous();

    void checkMarksShowMatchingEntry();
    void menuLoadCountMakesLoadsEqual();
    void dialogPresetsAndOwnWeights();
    void dialogNamesThePresetTyped_data();
    void dialogNamesThePresetTyped();
    void dialogLoadsInOrder_data();
    void dialogLoadsInOrder();
    void dialogSpeaksKilonewtons_data();
    void dialogSpeaksKilonewtons();
    void dialogKeepsTheThrust_data();
    void dialogKeepsTheThrust();
    void dialogSplitsTheLoadLine_data();
    void dialogSplitsTheLoadLine();
    void dialogLevelsTheSupports_data();
    void dialogLevelsTheSupports();
    void dialogKeepsItsSize_data();
    void dialogKeepsItsSize();
    void dialogOkAppliesCancelKeeps();
    void lastUsedAfterRestart_data();
    void lastUsedAfterRestart();
    void dialogOkEmptiesTheStatus_data();
    void dialogOkEmptiesTheStatus();
    void dialogOkOnlyWhenTheArchFits();
    void menuSettingGivesWayToFit();
    void dialogInsideAnAnimation();
    void startSettingsFromCommandLine();
    void thrustAndLevelSupportsFromCommandLine_data();
    void thrustAndLevelSupportsFromCommandLine();

private:
    // The pause after each parallelogram is skipped in every test.
    SleepGuard m_sleeps;
};

void TestLoadsAndPole::heavyLocomotive_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("expected");
    // The train drawing stands at client x 16; its locomotive spans drawing x
    // 1 ... 105.5 (client 17 ... 121.5) and its tender 107.5 ... 163.5 (client
    // 123.5 ... 179.5). Lines of action at 64 + (n - 1) * spacing:
    // 7 loads: 64 | 132 | 200 ...; 9: 64, 115 | 166 | 217 ...; 11: 64, 105 | 146 | 187 ...
    QTest::newRow("7") << 7 << QList<int>{16, 12, 10, 10, 10, 10, 10};
    QTest::newRow("9") << 9 << QList<int>{16, 16, 12, 10, 10, 10, 10, 10, 10};
    QTest::newRow("11") << 11 << QList<int>{16, 16, 12, 10, 10, 10, 10, 10, 10, 10, 10};
}

void TestLoadsAndPole::heavyLocomotive()
{
    QFETCH(int, count);
    QFETCH(QList<int>, expected);
    const LoadWeights weights = statics::heavyLocomotiveWeights(count);
    QCOMPARE(QList<int>(weights.begin() + 1, weights.begin() + 1 + count), expected);
}

void TestLoadsAndPole::stepsFollowLoadsAndPole_data()
{
    QTest::addColumn<statics::LoadsAndPole>("setup");
    QTest::newRow("7, heavy locomotive, pole 60") << statics::LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 60, 0};
    QTest::newRow("9, light middle, pole 45 higher") << statics::LoadsAndPole{9, weightsOf({20, 20, 20, 5, 5, 5, 20, 20, 20}), 45, -60};
    QTest::newRow("11, one light, pole 120 lower") << statics::LoadsAndPole{11, weightsOf({5, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}), 120, 60};
    QTest::newRow("11, one heavy, pole 30") << statics::LoadsAndPole{11, weightsOf({5, 5, 5, 5, 5, 20, 5, 5, 5, 5, 5}), 30, 100};
}

// After every step the arrows, their slots, the figures and the buttons stand
// where the lengths and the pole put them, computed here from the lengths.
void TestLoadsAndPole::stepsFollowLoadsAndPole()
{
    QFETCH(statics::LoadsAndPole, setup);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    FastClock fast;
    scene::Scene &s = f.scene();
    const int count = setup.count;
    const statics::LoadLengths len = statics::Construction(setup).loadLengths();

    s.setLoadsAndPole(setup);
    f.trigger(QStringLiteral("initialSceneAction"));
    for (int n = 1; n <= count; ++n) {
        const drawing::Picture &arrow = *s.loadArrows()[n];
        QCOMPARE(arrow.geometry(), QRect(44 + (n - 1) * spacingOf(count), 301, 41, len[n] + 1));
        // The shaft runs the arrow's whole length in blue.
        QCOMPARE(arrow.surface().pixel(20, len[n] / 2) | 0xff000000u, qRgb(0, 0, 255));
    }

    f.trigger(QStringLiteral("totalForceAction"));
    int below = 0; // length of the loads 1 ... n
    for (int n = 1; n <= count; ++n) {
        below += len[n];
        QCOMPARE(s.loadArrows()[n]->geometry().topLeft(), QPoint(530 + setup.poleDistance + 5 - 20, 400 - below));
    }

    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("parallelogramsAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
    // The pole on the load line's middle, halves rounded down; client pixels.
    const QPoint pole(530 + 2 * int(setup.poleDistance) + 5, 13 + (2 * 99 + count * s.construction().equalLength() + 1) / 2 + int(setup.poleHeight));
    int rowTop = 13 + 99;                                                              // client
    for (int i = 1; i <= count; ++i) {
        const int n = count + 1 - i;
        const drawing::Picture &image = *s.forceImages()[i];
        const statics::ForceFigure &fig = s.construction().figures()[i];
        const QPoint origin = image.geometry().topLeft();
        QCOMPARE(origin.x(), 530);
        QCOMPARE(origin + fig.loadTop, QPoint(530 + setup.poleDistance + 5, rowTop));
        QCOMPARE(origin + fig.loadTip, QPoint(530 + setup.poleDistance + 5, rowTop + len[n]));
        QCOMPARE(origin + fig.pole, pole);
        QCOMPARE(fig.fourthCorner, fig.loadTop + fig.loadTip - fig.pole);
        // The load in blue (a steep ray may cover part of it), the ray to the pole
        // and the far side in black.
        const QImage &surface = image.surface();
        bool blue = false;
        for (int y = fig.loadTop.y(); y < fig.loadTip.y() && !blue; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                blue = blue || (surface.pixel(fig.loadTop.x() + dx, y) | 0xff000000u) == qRgb(0, 0, 255);
        QVERIFY2(blue, qPrintable(QStringLiteral("load of row %1").arg(i)));
        const QPoint towardsPole = fig.loadTop + (fig.pole - fig.loadTop) * 3 / 5;
        const QPoint towardsCorner = fig.loadTop + (fig.fourthCorner - fig.loadTop) * 3 / 5;
        auto blackNear = [&](QPoint p) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (surface.valid(p + QPoint(dx, dy)) && (surface.pixel(p + QPoint(dx, dy)) | 0xff000000u) == kBlack)
                        return true;
            return false;
        };
        QVERIFY2(blackNear(towardsPole), qPrintable(QStringLiteral("ray of row %1").arg(i)));
        QVERIFY2(blackNear(towardsCorner), qPrintable(QStringLiteral("far side of row %1").arg(i)));

        // Button i stands level with row i, its middle within a pixel of the row's,
        // where a neighbouring row's button would not overlap it there; else below
        // the button of the row above, clear of it.
        const QPushButton *button = s.forceButtons()[i];
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("F%1").arg(n));
        const bool crowded = (i > 1 && len[n + 1] + len[n] < 2 * 17) || (i < count && len[n] + len[n - 1] < 2 * 17);
        if (!crowded)
            QVERIFY(std::abs(button->y() + 17 / 2 - (rowTop + len[n] / 2)) <= 1);
        if (i > 1)
            QVERIFY(button->y() >= s.forceButtons()[i - 1]->y() + 17);
        rowTop += len[n];
    }
}

void TestLoadsAndPole::figuresStayInsideTheirImages_data()
{
    QTest::addColumn<statics::LoadsAndPole>("setup");
    for (int count : {7, 9, 11})
        for (int height : {-100, 0, 100})
            for (int distance : {30, 150}) {
                LoadWeights top{}, bottom{};
                for (int n = 1; n <= count; ++n) {
                    top[n] = n == count ? 20 : 5;
                    bottom[n] = n == 1 ? 20 : 5;
                }
                QTest::addRow("%d, heavy top, pole %d/%d", count, distance, height) << statics::LoadsAndPole{count, top, double(distance), double(height)};
                QTest::addRow("%d, heavy bottom, pole %d/%d", count, distance, height) << statics::LoadsAndPole{count, bottom, double(distance), double(height)};
            }
}

// Whatever the loads and the pole, every figure lies inside its force image with
// a blank border: no side is cut off at an edge.
void TestLoadsAndPole::figuresStayInsideTheirImages()
{
    QFETCH(statics::LoadsAndPole, setup);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    FastClock fast;
    buildConstruction(f, setup);
    const scene::Scene &s = f.scene();
    for (int i = 1; i <= setup.count; ++i) {
        const QImage &surface = s.forceImages()[i]->surface();
        const QRect inner = surface.rect().adjusted(1, 1, -1, -1);
        const statics::ForceFigure &fig = s.construction().figures()[i];
        for (QPoint p : {fig.loadTop, fig.loadTip, fig.pole, fig.fourthCorner})
            QVERIFY2(inner.contains(p), qPrintable(QStringLiteral("row %1").arg(i)));
        for (int x = 0; x < surface.width(); ++x)
            QVERIFY((surface.pixel(x, 0) | 0xff000000u) == kWhite && (surface.pixel(x, surface.height() - 1) | 0xff000000u) == kWhite);
        for (int y = 0; y < surface.height(); ++y)
            QVERIFY((surface.pixel(0, y) | 0xff000000u) == kWhite && (surface.pixel(surface.width() - 1, y) | 0xff000000u) == kWhite);
    }
}

void TestLoadsAndPole::archIsContinuous_data()
{
    QTest::addColumn<statics::LoadsAndPole>("setup");
    QTest::addColumn<QString>("shot"); // file name for WOELBKRAFT_SHOTS, or empty
    QTest::newRow("7, heavy locomotive") << statics::LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 80, 0} << QStringLiteral("heavy-locomotive-7.png");
    QTest::newRow("9, heavy locomotive") << statics::LoadsAndPole{9, statics::heavyLocomotiveWeights(9), 80, 0} << QStringLiteral("heavy-locomotive-9.png");
    QTest::newRow("11, heavy locomotive, pole 100") << statics::LoadsAndPole{11, statics::heavyLocomotiveWeights(11), 100, 0} << QStringLiteral("heavy-locomotive-11.png");
    QTest::newRow("7, pole 60 higher") << statics::LoadsAndPole{7, statics::equalWeights(), 80, -60} << QStringLiteral("pole-height-minus60.png");
    QTest::newRow("7, pole 60 lower") << statics::LoadsAndPole{7, statics::equalWeights(), 80, 60} << QStringLiteral("pole-height-plus60.png");
    QTest::newRow("9, own weights, pole 120 lower") << statics::LoadsAndPole{9, weightsOf({5, 8, 20, 12, 10, 15, 6, 9, 20}), 120, 40} << QString();
    QTest::newRow("11, own weights, pole 70 higher") << statics::LoadsAndPole{11, weightsOf({20, 5, 5, 20, 12, 7, 18, 10, 10, 6, 14}), 70, -30} << QString();
}

// The learner drags each figure by its load until the load's upper end meets the
// load's line of action at the suspension height that the force polygon gives:
// going right from load n to n + 1 the arch climbs by spacing × (pole's height
// above the top of load n's row) / pole distance. The figures' sides then join
// into one arch without a gap.
void TestLoadsAndPole::archIsContinuous()
{
    QFETCH(statics::LoadsAndPole, setup);
    QFETCH(QString, shot);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    FastClock fast;
    buildConstruction(f, setup);
    scene::Scene &s = f.scene();
    const int count = setup.count;
    const int spacing = spacingOf(count);
    const statics::LoadLengths len = statics::Construction(setup).loadLengths();

    // Suspension heights (client y, growing downwards) from the exact force
    // polygon: the top of load n's row lies `above[n]` below the load line's top,
    // each load its weight's share of the whole; the pole lies at the load line's
    // middle and pole height below it.
    const double whole = std::accumulate(len.begin() + 1, len.begin() + count + 1, 0);
    double weightSum = 0;
    for (int n = 1; n <= count; ++n)
        weightSum += setup.weights[n];
    std::vector<double> above(count + 2, 0.0);
    for (int n = count - 1; n >= 1; --n)
        above[n] = above[n + 1] + whole * setup.weights[n + 1] / weightSum;
    const double pole = whole / 2 + setup.poleHeight;
    std::vector<double> y(count + 1, 0.0);
    for (int n = 1; n < count; ++n)
        y[n + 1] = y[n] + spacing * (pole - above[n]) / setup.poleDistance;
    // The construction offers the same heights to whatever places the figures itself.
    const auto offered = s.construction().suspensionHeights();
    for (int n = 1; n <= count; ++n)
        QVERIFY(std::abs(offered[n] - y[n]) < 1e-9);
    // Lift the arch so that its highest point lies at y = 80.
    const double lift = 80 - *std::min_element(y.begin() + 1, y.end());
    std::vector<QPoint> points(count + 1);
    for (int n = 1; n <= count; ++n)
        points[n] = QPoint(64 + (n - 1) * spacing, qRound(y[n] + lift));

    for (int n = 1; n <= count; ++n) {
        const int i = count + 1 - n;
        QTest::mouseClick(s.forceButtons()[i], Qt::LeftButton);
        const drawing::Picture &image = *s.forceImages()[i];
        const statics::ForceFigure &fig = s.construction().figures()[i];
        const QPoint grip = fig.loadTop + QPoint(0, len[n] / 2);
        const QPoint from = image.geometry().topLeft() + grip;
        QTest::mousePress(&f.stage(), Qt::LeftButton, {}, from);
        QVERIFY(s.draggingFigure());
        const QPoint to = points[n] + (grip - fig.loadTop);
        QTest::mouseMove(&f.stage(), to);
        QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, to);
        QCOMPARE(image.geometry().topLeft() + fig.loadTop, points[n]);
    }

    if (const QString folder = qEnvironmentVariable("WOELBKRAFT_SHOTS"); !folder.isEmpty() && !shot.isEmpty())
    {
        // What the window system shows: under Xvfb, the X server's own pixels.
        QTest::qWait(200);
        f.mainWindow().screen()->grabWindow(f.mainWindow().winId()).save(folder + QLatin1Char('/') + shot);
    }

    // Only the figures in the picture: no photograph, train or lines of action.
    for (const char *name : {"bridgePhoto", "train", "linesOfAction", "measuringLines"})
        f.picture(QString::fromLatin1(name)).hide();
    const QImage grab = f.grabStage();
    // Every column between two neighbouring loads holds a black pixel within two
    // rows of the straight line that joins their suspension points.
    for (int n = 1; n < count; ++n) {
        const QPoint a = points[n], b = points[n + 1];
        for (int x = a.x() + 1; x < b.x(); ++x) {
            const double exact = a.y() + double(b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
            bool hit = false;
            for (int dy = -2; dy <= 2 && !hit; ++dy) {
                const QPoint p(x, qRound(exact) + dy);
                hit = grab.valid(p) && (grab.pixel(p) | 0xff000000u) == kBlack;
            }
            QVERIFY2(hit, qPrintable(QStringLiteral("gap between F%1 and F%2 at x = %3, y = %4")
                                         .arg(n).arg(n + 1).arg(x).arg(exact)));
        }
    }
}

void TestLoadsAndPole::checkMarksShowMatchingEntry()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    auto checked = [&](int distance) { return f.action(QStringLiteral("poleDistance%1Action").arg(distance))->isChecked(); };
    f.scene().setLoadsAndPole({9, statics::equalWeights(), 70, 0});
    QVERIFY(!checked(60) && !checked(80) && !checked(100));
    QVERIFY(f.action(QStringLiteral("loads9Action"))->isChecked());
    f.scene().setLoadsAndPole({9, statics::equalWeights(), 100, -20});
    QVERIFY(!checked(60) && !checked(80) && checked(100));
    f.trigger(QStringLiteral("poleDistance80Action"));
    QVERIFY(!checked(60) && checked(80) && !checked(100));
    // The menu's pole distance keeps the pole's height.
    QCOMPARE(f.scene().construction().poleHeight(), -20);
}

void TestLoadsAndPole::menuLoadCountMakesLoadsEqual()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.scene().setLoadsAndPole({7, statics::heavyLocomotiveWeights(7), 60, 0});
    QCOMPARE(f.scene().construction().loadLengths()[1], 59);
    f.trigger(QStringLiteral("loads11Action"));
    for (int n = 1; n <= 11; ++n)
        QCOMPARE(f.scene().construction().loadLengths()[n], 26);
}

void TestLoadsAndPole::dialogPresetsAndOwnWeights()
{
    LoadsDialog dialog({9, statics::equalWeights(), 80, 0});
    auto *preset = dialog.findChild<QComboBox *>(QStringLiteral("presetBox"));
    QCOMPARE(dialog.preset(), LoadsDialog::Preset::Equal);
    QVERIFY(!dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight10Box")));
    auto *weight1 = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight1Box"));
    auto *weight3 = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight3Box"));
    QCOMPARE(weight1->minimum(), 0.5);
    QCOMPARE(weight1->maximum(), 2.0);
    QCOMPARE(weight1->singleStep(), 0.1);
    QCOMPARE(weight1->decimals(), 1);
    // 9 loads of 100 kN on 9 × 32 pixels, the pole 80 pixels off: H = 250 kN.
    QCOMPARE(thrustBox(&dialog)->value(), 250.0);

    preset->setCurrentIndex(1);
    Q_EMIT preset->activated(1);
    QCOMPARE(dialog.loadsAndPole().weights, statics::heavyLocomotiveWeights(9));
    QCOMPARE(dialog.preset(), LoadsDialog::Preset::HeavyLocomotive);

    // Typing a weight switches to "eigene"; values beyond the range cannot be entered.
    weight3->selectAll();
    QTest::keyClicks(weight3, weight3->locale().toString(0.7, 'f', 1));
    QCOMPARE(dialog.preset(), LoadsDialog::Preset::Own);
    QCOMPARE(dialog.loadsAndPole().weights[3], 7);
    weight3->setValue(3.5);
    QCOMPARE(dialog.loadsAndPole().weights[3], 20);

    preset->setCurrentIndex(0);
    Q_EMIT preset->activated(0);
    QCOMPARE(dialog.loadsAndPole().weights, statics::equalWeights());

    // Opened on weights of its own, the dialog shows "eigene".
    LoadsDialog own({7, weightsOf({12, 12}), 60, 0});
    QCOMPARE(own.preset(), LoadsDialog::Preset::Own);
    LoadsDialog heavy({11, statics::heavyLocomotiveWeights(11), 60, 0});
    QCOMPARE(heavy.preset(), LoadsDialog::Preset::HeavyLocomotive);
}

void TestLoadsAndPole::dialogNamesThePresetTyped_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("start"); // tenths, F1 first; the rest 1.0
    QTest::addColumn<QList<double>>("typed"); // F1, F2, … typed in turn
    QTest::addColumn<int>("preset");          // LoadsDialog::Preset afterwards
    const int equal = int(LoadsDialog::Preset::Equal), heavy = int(LoadsDialog::Preset::HeavyLocomotive),
              own = int(LoadsDialog::Preset::Own);
    QTest::newRow("7: the locomotive typed") << 7 << QList<int>{} << QList<double>{1.6, 1.2} << heavy;
    QTest::newRow("9: the locomotive typed") << 9 << QList<int>{} << QList<double>{1.6, 1.6, 1.2} << heavy;
    QTest::newRow("11: the locomotive typed") << 11 << QList<int>{} << QList<double>{1.6, 1.6, 1.2} << heavy;
    QTest::newRow("7: own weights typed back to 1.0") << 7 << QList<int>{12, 5} << QList<double>{1.0, 1.0} << equal;
    QTest::newRow("7: the locomotive typed back") << 7 << QList<int>{16, 12} << QList<double>{1.0, 1.0} << equal;
    QTest::newRow("9: the locomotive but one") << 9 << QList<int>{} << QList<double>{1.6, 1.2} << own;
    QTest::newRow("7: the locomotive, then one more") << 7 << QList<int>{} << QList<double>{1.6, 1.2, 1.1} << own;
}

// Weights equal to a preset show its name, however they came about.
void TestLoadsAndPole::dialogNamesThePresetTyped()
{
    QFETCH(int, count);
    QFETCH(QList<int>, start);
    QFETCH(QList<double>, typed);
    QFETCH(int, preset);
    LoadWeights weights = statics::equalWeights();
    for (int n = 1; n <= start.size(); ++n)
        weights[n] = start[n - 1];
    LoadsDialog dialog({count, weights, 80, 0});
    for (int n = 1; n <= typed.size(); ++n)
        typeInto(dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight%1Box").arg(n)), typed[n - 1]);
    QCOMPARE(int(dialog.preset()), preset);
    const auto *box = dialog.findChild<QComboBox *>(QStringLiteral("presetBox"));
    QCOMPARE(box->currentText(), box->itemText(preset));
    // Chosen by hand, "eigene" gives way to the preset that the weights are.
    if (preset != int(LoadsDialog::Preset::Own)) {
        auto *presetBox = dialog.findChild<QComboBox *>(QStringLiteral("presetBox"));
        presetBox->setCurrentIndex(int(LoadsDialog::Preset::Own));
        Q_EMIT presetBox->activated(int(LoadsDialog::Preset::Own));
        QCOMPARE(int(dialog.preset()), preset);
    }
}

void TestLoadsAndPole::dialogLoadsInOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("7") << 7;
    QTest::newRow("9") << 9;
    QTest::newRow("11") << 11;
}

// F1, F2, … read in order, left to right and then down, each box beside its
// caption.
void TestLoadsAndPole::dialogLoadsInOrder()
{
    QFETCH(int, count);
    LoadsDialog dialog({count, statics::equalWeights(), 60, 0});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto place = [&](int n) { return dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight%1Box").arg(n))->geometry(); };
    for (int n = 1; n < count; ++n) {
        const QRect a = place(n), b = place(n + 1);
        const bool sameRow = a.top() == b.top();
        QVERIFY2((sameRow && a.right() < b.left()) || (!sameRow && a.bottom() < b.top()),
                 qPrintable(QStringLiteral("F%1 and F%2").arg(n).arg(n + 1)));
    }
    // No row holds more than half of the loads, rounded up.
    int inFirstRow = 0;
    for (int n = 1; n <= count; ++n)
        inFirstRow += place(n).top() == place(1).top();
    QCOMPARE(inFirstRow, (count + 1) / 2);
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (!label->text().startsWith(QLatin1Char('F')) || !label->buddy())
            continue;
        QCOMPARE(label->text(), label->buddy()->objectName().replace(QStringLiteral("weight"), QStringLiteral("F"))
                                    .replace(QStringLiteral("Box"), QStringLiteral(":")));
        QVERIFY(label->geometry().right() < label->buddy()->geometry().left());
        QCOMPARE(label->geometry().center().y(), label->buddy()->geometry().center().y());
    }
}

void TestLoadsAndPole::dialogSpeaksKilonewtons_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::newRow("Deutsch") << window::Language::German;
    QTest::newRow("English") << window::Language::English;
}

// No pixel anywhere: not in a caption, a box, a tooltip or a refusal, whatever
// the dialog is asked to show; the pole is the "Zentralpunkt (Pol)".
void TestLoadsAndPole::dialogSpeaksKilonewtons()
{
    QFETCH(window::Language, language);
    window::applyLanguage(language);
    LoadsDialog dialog({7, statics::equalWeights(), 60, 0});
    dialog.show();
    QStringList seen = textsOf(&dialog);
    auto *fit = dialog.findChild<QLabel *>(QStringLiteral("fitLabel"));
    QStringList refusals;
    // A pole too high or too low for its distance, one too close, a heavy load
    // at the side.
    for (double reaction : {leftReactionBox(&dialog)->minimum(), leftReactionBox(&dialog)->maximum()}) {
        leftReactionBox(&dialog)->setValue(reaction);
        refusals << fit->text();
        seen << textsOf(&dialog);
    }
    leftReactionBox(&dialog)->setValue((leftReactionBox(&dialog)->minimum() + leftReactionBox(&dialog)->maximum()) / 2);
    thrustBox(&dialog)->setValue(thrustBox(&dialog)->minimum());
    refusals << fit->text();
    leftReactionBox(&dialog)->setValue((leftReactionBox(&dialog)->minimum() + leftReactionBox(&dialog)->maximum()) / 2);
    for (int n : {1, 2})
        dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight%1Box").arg(n))->setValue(2.0);
    refusals << fit->text();
    seen << textsOf(&dialog);
    // A refusal that names a range of A_v, as the weights in their limits do not give it.
    statics::Fit heights;
    heights.highestPole = -40;
    heights.lowestPole = 20;
    refusals << statics::fitReason(heights, dialog.loadsAndPole(), dialog.scales());
    refusals << statics::fitReason(statics::Fit{}, dialog.loadsAndPole(), dialog.scales());
    window::applyLanguage(window::Language::German);

    QCOMPARE(refusals.size(), 6);
    for (const QString &refusal : std::as_const(refusals))
        QVERIFY2(refusal.contains(QStringLiteral(" kN")) || refusal.contains(QStringLiteral("Last"))
                     || refusal.contains(QStringLiteral("load")), qPrintable(refusal));
    // At pole distance 60 no distance fits the lowest pole, but heights do; pole
    // distance 30 at the middle: the H range.
    QVERIFY2(refusals[0].contains(QStringLiteral("A_v ")), qPrintable(refusals[0]));
    QVERIFY2(refusals[2].contains(QStringLiteral(" H ")), qPrintable(refusals[2]));
    QVERIFY2(refusals[4].contains(QStringLiteral("A_v")), qPrintable(refusals[4]));
    for (const QString &text : std::as_const(seen) + refusals) {
        QVERIFY2(!text.contains(QStringLiteral("Pixel"), Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\bpx\\b"))), qPrintable(text));
    }
    const QString pole = language == window::Language::German ? QStringLiteral("Zentralpunkt (Pol)") : QStringLiteral("Pole");
    QVERIFY2(seen.contains(pole), qPrintable(seen.join(QLatin1Char('|'))));
}

void TestLoadsAndPole::dialogKeepsTheThrust_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("typed");        // H, kN
    QTest::addColumn<QList<int>>("weights");  // tenths afterwards, F1 first; the rest 1.0
    QTest::addColumn<int>("kilonewtons");     // a load of weight 1.0 afterwards
    QTest::addColumn<double>("thrust");       // H kept, or the limit it gives way to
    // 7 loads of 100 kN on 287 pixels: 2.44 kN per pixel, H 73.2 … 365.9 kN.
    QTest::newRow("7, a load heavier") << 7 << 146.5 << QList<int>{20} << 100 << 146.5;
    QTest::newRow("7, the locomotive") << 7 << 200.0 << QList<int>{16, 12} << 100 << 200.0;
    QTest::newRow("9, all lighter") << 9 << 150.0 << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 5} << 100 << 150.0;
    QTest::newRow("11, a larger scale") << 11 << 300.0 << QList<int>{} << 150 << 300.0;
    // At 10 kN a load, 127 pixels give 31.0 kN: the pole stops there, the last
    // one inside the drawing area.
    QTest::newRow("7, the scale too small") << 7 << 200.0 << QList<int>{} << 10 << 127 * 70.0 / 287;
    // All loads 2.0: 30 pixels give 146.3 kN, more than the H typed.
    QTest::newRow("7, heavy loads, the least H") << 7 << 80.0 << QList<int>{20, 20, 20, 20, 20, 20, 20} << 100 << 30 * 1400.0 / 287;
}

// The thrust typed stays while the weights or the scale change; the pole
// distance follows it, and stops at its limits.
void TestLoadsAndPole::dialogKeepsTheThrust()
{
    QFETCH(int, count);
    QFETCH(double, typed);
    QFETCH(QList<int>, weights);
    QFETCH(int, kilonewtons);
    QFETCH(double, thrust);
    LoadsDialog dialog({count, statics::equalWeights(), 60, 0});
    typeInto(thrustBox(&dialog), typed);
    QCOMPARE(dialog.loadsAndPole().poleDistance, typed / kilonewtonsPerPixelOf(count, statics::equalWeights()));
    for (int n = 1; n <= weights.size(); ++n)
        typeInto(dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight%1Box").arg(n)), weights[n - 1] / 10.0);
    auto *kilonewtonsBox = dialog.findChild<QSpinBox *>(QStringLiteral("kilonewtonsBox"));
    kilonewtonsBox->selectAll();
    QTest::keyClicks(kilonewtonsBox, QString::number(kilonewtons));
    kilonewtonsBox->interpretText();
    QCOMPARE(dialog.scales().kilonewtonsPerLoad, kilonewtons);

    const statics::LoadsAndPole shown = dialog.loadsAndPole();
    const double perPixel = kilonewtonsPerPixelOf(count, shown.weights, kilonewtons);
    QVERIFY2(std::abs(shown.poleDistance * perPixel - thrust) < 1e-9, qPrintable(QString::number(shown.poleDistance * perPixel)));
    QVERIFY(shown.poleDistance >= 30 && shown.poleDistance <= 127);
    QCOMPARE(thrustBox(&dialog)->value(), std::round(thrust * 10) / 10);
    QCOMPARE(thrustBox(&dialog)->minimum(), std::round(30 * perPixel * 10) / 10);
    QCOMPARE(thrustBox(&dialog)->maximum(), std::round(127 * perPixel * 10) / 10);
}

void TestLoadsAndPole::dialogSplitsTheLoadLine_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("weights"); // tenths, F1 first; the rest 1.0
    QTest::addColumn<double>("leftReaction"); // typed, kN
    QTest::newRow("7 equal, the middle") << 7 << QList<int>{} << 350.0;
    QTest::newRow("7 equal, more to the left") << 7 << QList<int>{} << 400.5;
    QTest::newRow("9, the locomotive, less to the left") << 9 << QList<int>{16, 16, 12} << 420.0;
    QTest::newRow("11, light and heavy") << 11 << QList<int>{5, 20, 5, 20} << 600.0;
}

// A_v splits the load line: B_v = ΣF − A_v, and the pole lies (ΣF / 2 − A_v) / kN
// per pixel below the load line's middle.
void TestLoadsAndPole::dialogSplitsTheLoadLine()
{
    QFETCH(int, count);
    QFETCH(QList<int>, weights);
    QFETCH(double, leftReaction);
    const LoadWeights w = weightsOf(std::initializer_list<int>{}); // equal, then the listed ones
    LoadWeights given = w;
    for (int n = 1; n <= weights.size(); ++n)
        given[n] = weights[n - 1];
    LoadsDialog dialog({count, given, 100, 0});
    double total = 0;
    for (int n = 1; n <= count; ++n)
        total += given[n] * 10.0;
    // The pole at the middle takes half of the load line to each side.
    QCOMPARE(leftReactionBox(&dialog)->value(), std::round(total / 2 * 10) / 10);
    typeInto(leftReactionBox(&dialog), leftReaction);
    const double perPixel = kilonewtonsPerPixelOf(count, given);
    QVERIFY(std::abs(dialog.loadsAndPole().poleHeight - (total / 2 - leftReaction) / perPixel) < 1e-9);
    const QString rightReaction = dialog.findChild<QLabel *>(QStringLiteral("rightReactionLabel"))->text();
    QCOMPARE(rightReaction, QLocale().toString(total - leftReaction, 'f', 1) + QStringLiteral(" kN"));
    // The pole distance stays.
    QCOMPARE(dialog.loadsAndPole().poleDistance, 100.0);
    // The range: the pole at most 100 pixels from the middle.
    QCOMPARE(leftReactionBox(&dialog)->minimum(), std::round((total / 2 - 100 * perPixel) * 10) / 10);
    QCOMPARE(leftReactionBox(&dialog)->maximum(), std::round((total / 2 + 100 * perPixel) * 10) / 10);
}

void TestLoadsAndPole::dialogLevelsTheSupports_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("poleDistance");
    QTest::addColumn<int>("kilonewtons");
    QTest::newRow("7, heavy locomotive") << 7 << 80.0 << 100;
    QTest::newRow("9, heavy locomotive") << 9 << 100.0 << 100;
    QTest::newRow("11, heavy locomotive, 250 kN") << 11 << 120.0 << 250;
}

// "Auflager auf gleicher Höhe" puts the pole where the arch's two ends lie at
// the same height: A_v = F1 + Σ F_k (n − k) / (n − 1) for k = 2 … n − 1; it
// stays so while the weights change, and the arch fits.
void TestLoadsAndPole::dialogLevelsTheSupports()
{
    QFETCH(int, count);
    QFETCH(double, poleDistance);
    QFETCH(int, kilonewtons);
    const LoadWeights heavy = statics::heavyLocomotiveWeights(count);
    LoadsDialog dialog({count, heavy, poleDistance, 0});
    dialog.setScales({kilonewtons, 40});
    // Measured from the pole, how far the last suspension point lies below the first.
    auto endsApart = [&] {
        const std::array<double, statics::kMaxLoads + 1> h = statics::Construction(dialog.loadsAndPole()).suspensionHeights();
        return std::abs(h[count] - h[1]);
    };
    const double atTheMiddle = endsApart();
    QVERIFY2(atTheMiddle > 20, qPrintable(QString::number(atTheMiddle)));
    QVERIFY(leftReactionBox(&dialog)->isEnabled());
    levelSupportsBox(&dialog)->click();
    QVERIFY(!leftReactionBox(&dialog)->isEnabled());
    double expected = heavy[1] * kilonewtons / 10.0;
    for (int k = 2; k < count; ++k)
        expected += heavy[k] * kilonewtons / 10.0 * (count - k) / (count - 1);
    QCOMPARE(leftReactionBox(&dialog)->value(), std::round(expected * 10) / 10);
    // The pole exactly there: A_v = ΣF / 2 − height × kN per pixel.
    double total = 0;
    for (int n = 1; n <= count; ++n)
        total += heavy[n] * kilonewtons / 10.0;
    const double perPixel = kilonewtonsPerPixelOf(count, heavy, kilonewtons);
    QVERIFY(std::abs(dialog.loadsAndPole().poleHeight - (total / 2 - expected) / perPixel) < 1e-9);
    QCOMPARE(dialog.loadsAndPole().poleDistance, poleDistance);
    // Within what the construction's whole pixels allow: it draws the load line's
    // joints rounded and the pole at a whole pixel, 243 below the home place's top
    // at height 0, up to a pixel off the load line's exact middle (242 with 11
    // loads): about 2.5 pixels of pole height, each piece off by spacing / pole
    // distance for each. (On the exact polygon the ends lie level: tst_poleunits.)
    const double withinPixels = (count - 1) * spacingOf(count) * 2.5 / poleDistance;
    QVERIFY(atTheMiddle > 2 * withinPixels);
    QVERIFY2(endsApart() < withinPixels, qPrintable(QString::number(endsApart())));
    QVERIFY(dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok)->isEnabled());

    // Another weight: the supports stay level.
    typeInto(dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight%1Box").arg(count)), 1.8);
    QVERIFY2(endsApart() < withinPixels, qPrintable(QString::number(endsApart())));
    // Off again, the pole stays where it is and A_v can be typed.
    const statics::LoadsAndPole level = dialog.loadsAndPole();
    levelSupportsBox(&dialog)->click();
    QVERIFY(leftReactionBox(&dialog)->isEnabled());
    QCOMPARE(dialog.loadsAndPole(), level);
}

void TestLoadsAndPole::dialogKeepsItsSize_data()
{
    QTest::addColumn<int>("pointSize"); // the dialog's font, as the magnification sets it
    QTest::addColumn<window::Language>("language");
    QTest::newRow("8 pt, Deutsch") << 8 << window::Language::German;
    QTest::newRow("8 pt, English") << 8 << window::Language::English;
    QTest::newRow("12 pt, Deutsch") << 12 << window::Language::German;
    QTest::newRow("16 pt, Deutsch") << 16 << window::Language::German;
}

// A refusal appears and goes without the dialog changing its size, and the
// whole sentence shows.
void TestLoadsAndPole::dialogKeepsItsSize()
{
    QFETCH(int, pointSize);
    QFETCH(window::Language, language);
    window::applyLanguage(language);
    LoadsDialog dialog({11, statics::equalWeights(), 60, 0});
    QFont font = dialog.font();
    font.setPointSize(pointSize);
    dialog.setFont(font);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize size = dialog.size();
    auto *fit = dialog.findChild<QLabel *>(QStringLiteral("fitLabel"));
    auto wholeSentence = [&] { return fit->heightForWidth(fit->contentsRect().width()) <= fit->contentsRect().height(); };
    QVERIFY(wholeSentence());
    const QString fits = fit->text();
    // The longest sentences: a range of A_v in four-digit kN, the least H.
    dialog.findChild<QSpinBox *>(QStringLiteral("kilonewtonsBox"))->setValue(1000);
    leftReactionBox(&dialog)->setValue(leftReactionBox(&dialog)->maximum());
    QApplication::processEvents();
    QVERIFY(fit->text() != fits);
    QCOMPARE(dialog.size(), size);
    QVERIFY2(wholeSentence(), qPrintable(fit->text()));
    statics::Fit heights;
    heights.highestPole = -100;
    heights.lowestPole = 100;
    fit->setText(statics::fitReason(heights, dialog.loadsAndPole(), dialog.scales()));
    QApplication::processEvents();
    QCOMPARE(dialog.size(), size);
    QVERIFY2(wholeSentence(), qPrintable(fit->text()));
    statics::Fit distances;
    distances.smallestPoleDistance = 53;
    distances.largestPoleDistance = 127;
    fit->setText(statics::fitReason(distances, dialog.loadsAndPole(), dialog.scales()));
    QVERIFY(fit->text().contains(QStringLiteral(" H ")));
    QApplication::processEvents();
    QCOMPARE(dialog.size(), size);
    QVERIFY2(wholeSentence(), qPrintable(fit->text()));
    // The thrust kept over the new scale put the pole at 30 pixels; back to 60.
    leftReactionBox(&dialog)->setValue((leftReactionBox(&dialog)->minimum() + leftReactionBox(&dialog)->maximum()) / 2);
    thrustBox(&dialog)->setValue(60 * 11000.0 / 286);
    QApplication::processEvents();
    QCOMPARE(fit->text(), fits);
    QCOMPARE(dialog.size(), size);
    if (const QString folder = qEnvironmentVariable("WOELBKRAFT_SHOTS"); !folder.isEmpty())
        dialog.grab().save(folder + QStringLiteral("/loads-dialog-%1pt-%2.png").arg(pointSize).arg(window::languageCode(language)));
    window::applyLanguage(window::Language::German);
}

void TestLoadsAndPole::dialogOkAppliesCancelKeeps()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    FastClock fast;
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("totalForceAction"));
    QVERIFY(f.picture(QStringLiteral("bridgePhoto")).isVisible());

    // Cancel changes nothing.
    fixture::onNextModal([](QWidget *modal) {
        thrustBox(modal)->setValue(300);
        static_cast<QDialog *>(modal)->reject();
    });
    f.trigger(QStringLiteral("loadsAndPoleAction"));
    QCOMPARE(f.scene().poleDistance(), 60);
    QVERIFY(f.picture(QStringLiteral("bridgePhoto")).isVisible());

    fixture::onNextModal([](QWidget *modal) {
        QCOMPARE(modal->windowTitle(), QStringLiteral("Lasten und Pol"));
        auto *preset = modal->findChild<QComboBox *>(QStringLiteral("presetBox"));
        preset->setCurrentIndex(1);
        Q_EMIT preset->activated(1);
        thrustBox(modal)->setValue(300);
        leftReactionBox(modal)->setValue(450); // of 780 kN: the pole above the middle
        modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    f.trigger(QStringLiteral("loadsAndPoleAction"));
    const statics::LoadsAndPole applied = f.scene().loadsAndPole();
    const double perPixel = 780.0 / 287;
    QCOMPARE(applied.count, 7);
    QCOMPARE(applied.weights, statics::heavyLocomotiveWeights(7));
    QVERIFY(std::abs(applied.poleDistance - 300 / perPixel) < 1e-9);
    QVERIFY(std::abs(applied.poleHeight - (390 - 450) / perPixel) < 1e-9);
    // Like a change of the settings: the drawing area is blank.
    QVERIFY(!f.picture(QStringLiteral("bridgePhoto")).isVisible());
    QVERIFY(!f.picture(QStringLiteral("loadArrow1")).isVisible());
    for (int distance : {60, 80, 100})
        QVERIFY(!f.action(QStringLiteral("poleDistance%1Action").arg(distance))->isChecked());
}

void TestLoadsAndPole::dialogOkEmptiesTheStatus_data()
{
    QTest::addColumn<QStringList>("steps"); // menu commands, or "forceButton<j>"
    QTest::addColumn<QString>("status");    // what the status bar says before the dialog
    const QStringList built{QStringLiteral("initialSceneAction"), QStringLiteral("totalForceAction"),
                            QStringLiteral("componentsAction"), QStringLiteral("parallelogramsAction"),
                            QStringLiteral("moveForcesAction")};
    QTest::newRow("Ausgangszustand") << built.mid(0, 1) << QStringLiteral("nächster Schritt:  Gesamtkraft darstellen");
    QTest::newRow("Kräfte verschieben")
        << built << QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben");
    QTest::newRow("a force in front") << built + QStringList{QStringLiteral("forceButton1")}
                                      << QStringLiteral("Kraft F7 kann verschoben werden");
    QTest::newRow("Messlinien") << built + QStringList{QStringLiteral("measuringLinesAction")}
                                << QStringLiteral("Messlinien können mit der linken Maustaste vertikal verschoben werden");
}

// OK starts the construction again from the empty drawing area that the start-up
// routine leaves, and the status bar says what it says then: nothing. Cancel keeps
// the status with the drawing.
void TestLoadsAndPole::dialogOkEmptiesTheStatus()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, status);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    const QString atStart = f.status();
    QCOMPARE(atStart, QString());
    FastClock fast;
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("forceButton")))
            f.control<QPushButton>(step)->click();
        else
            f.trigger(step);
    }
    QCOMPARE(f.status(), status);

    fixture::onNextModal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    f.trigger(QStringLiteral("loadsAndPoleAction"));
    QCOMPARE(f.status(), status);

    fixture::onNextModal([](QWidget *modal) {
        thrustBox(modal)->setValue(90 * 700.0 / 287);
        static_cast<QDialog *>(modal)->accept();
    });
    f.trigger(QStringLiteral("loadsAndPoleAction"));
    QCOMPARE(f.scene().construction().poleDistance(), 90);
    QVERIFY(!f.picture(QStringLiteral("bridgePhoto")).isVisible());
    QCOMPARE(f.status(), atStart);
    // A change of language shows no status again.
    f.trigger(QStringLiteral("languageEnglishAction"));
    f.trigger(QStringLiteral("languageGermanAction"));
    QCOMPARE(f.status(), atStart);

    // The construction starts from "Ausgangszustand" as always.
    f.trigger(QStringLiteral("initialSceneAction"));
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Gesamtkraft darstellen"));
}

// The dialog says while values change whether the arch fits, and OK (by click or
// Return) takes only values whose arch fits.
void TestLoadsAndPole::dialogOkOnlyWhenTheArchFits()
{
    LoadsDialog dialog({7, statics::equalWeights(), 60, 0});
    auto *fit = dialog.findChild<QLabel *>(QStringLiteral("fitLabel"));
    QVERIFY(fit);
    QPushButton *ok = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok);
    QCOMPARE(fit->text(), QStringLiteral("Der Bogen passt in die Zeichenfläche."));
    QVERIFY(ok->isEnabled());

    // The pole 40 above or below the middle tilts the arch too far for pole
    // distance 60, and so does the pole at its highest or lowest.
    QDoubleSpinBox *reaction = leftReactionBox(&dialog);
    const double perPixel = 700.0 / 287;
    for (double kilonewtons : {350 + 40 * perPixel, 350 - 40 * perPixel, reaction->minimum(), reaction->maximum()}) {
        reaction->setValue(kilonewtons);
        const statics::Fit expected = statics::Construction(dialog.loadsAndPole()).fit();
        QVERIFY(!expected.fits);
        QCOMPARE(fit->text(), statics::fitReason(expected, dialog.loadsAndPole(), dialog.scales()));
        QVERIFY(!ok->isEnabled());
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Both ends of the range it names fit, about a pixel beyond either does not.
        const bool thrust = fit->text().contains(QStringLiteral("mit H zwischen "));
        QVERIFY2(thrust || fit->text().contains(QStringLiteral("mit A_v zwischen ")), qPrintable(fit->text()));
        QDoubleSpinBox *box = thrust ? thrustBox(&dialog) : reaction;
        const QString named = fit->text().section(QStringLiteral(" zwischen "), 1);
        bool read = false;
        const double low = QLocale().toDouble(named.section(QLatin1Char(' '), 0, 0), &read);
        QVERIFY2(read, qPrintable(named));
        const double high = QLocale().toDouble(named.section(QLatin1Char(' '), 2, 2), &read);
        QVERIFY2(read, qPrintable(named));
        QVERIFY(low < high);
        const double kept = box->value();
        for (double end : {low, high}) {
            box->setValue(end);
            QCOMPARE(fit->text(), QStringLiteral("Der Bogen passt in die Zeichenfläche."));
            QVERIFY(ok->isEnabled());
        }
        for (double beyond : {low - 2.5, high + 2.5}) {
            if (beyond < box->minimum() || beyond > box->maximum())
                continue;
            box->setValue(beyond);
            QVERIFY2(!ok->isEnabled(), qPrintable(QString::number(beyond)));
        }
        box->setValue(kept);
        thrustBox(&dialog)->setValue(60 * perPixel);
    }
    reaction->setValue(350);
    // A larger pole distance makes room; so do the weights' presets.
    thrustBox(&dialog)->setValue(100 * perPixel);
    QCOMPARE(fit->text(), QStringLiteral("Der Bogen passt in die Zeichenfläche."));
    QVERIFY(ok->isEnabled());
    // The dialog offers no pole beyond the drawing area's right edge (x 535 + 2 × 128):
    // its largest H is pole distance 127's, which fits.
    QCOMPARE(thrustBox(&dialog)->maximum(), std::round(127 * perPixel * 10) / 10);
    for (int distance : {128, 150}) {
        thrustBox(&dialog)->setValue(distance * perPixel);
        QCOMPARE(thrustBox(&dialog)->value(), thrustBox(&dialog)->maximum());
        QVERIFY(dialog.loadsAndPole().poleDistance <= 127);
        QCOMPARE(fit->text(), QStringLiteral("Der Bogen passt in die Zeichenfläche."));
        QVERIFY(ok->isEnabled());
    }
    // Its smallest, pole distance 30's, does not fit (the arch's top leaves the area).
    thrustBox(&dialog)->setValue(thrustBox(&dialog)->minimum());
    QVERIFY(!ok->isEnabled());
    thrustBox(&dialog)->setValue(60 * perPixel);
    QVERIFY(ok->isEnabled());
    dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight1Box"))->setValue(2.0);
    dialog.findChild<QDoubleSpinBox *>(QStringLiteral("weight2Box"))->setValue(2.0);
    QVERIFY(!ok->isEnabled());
    auto *preset = dialog.findChild<QComboBox *>(QStringLiteral("presetBox"));
    preset->setCurrentIndex(0);
    Q_EMIT preset->activated(0);
    QVERIFY(ok->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// A new pole distance or load count from the menu keeps the pole's height and the
// weights where the arch then fits, else takes the pole back to the middle.
void TestLoadsAndPole::menuSettingGivesWayToFit()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.scene().setLoadsAndPole({7, statics::heavyLocomotiveWeights(7), 120, -60});
    f.trigger(QStringLiteral("poleDistance100Action"));
    QCOMPARE(f.scene().loadsAndPole(), (statics::LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 100, -60}));
    f.trigger(QStringLiteral("poleDistance60Action"));
    QCOMPARE(f.scene().loadsAndPole(), (statics::LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 60, 0}));
    QVERIFY(f.action(QStringLiteral("poleDistance60Action"))->isChecked());

    // Equal loads at height 0 that still reach above the area: the nearest pole
    // distance that fits.
    f.scene().setLoadsAndPole({7, statics::equalWeights(), 50, 0});
    QVERIFY(f.scene().construction().fits());
    f.trigger(QStringLiteral("loads11Action"));
    QCOMPARE(f.scene().loadsAndPole(), (statics::LoadsAndPole{11, statics::equalWeights(), 53, 0}));
    QVERIFY(f.scene().construction().fits());
}

// Chosen while "Gesamtkraft" runs, the dialog waits modally; OK rebuilds the
// blank scene as a settings command would, and the animation runs to its end
// without harm.
void TestLoadsAndPole::dialogInsideAnAnimation()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    ScriptedClock clock(10'000'000);
    bool opened = false;
    clock->probe = [&] {
        if (opened)
            return;
        opened = true;
        fixture::onNextModal([](QWidget *modal) {
            leftReactionBox(modal)->setValue(350 - 50 * 700.0 / 287); // 50 pixels lower
            static_cast<QDialog *>(modal)->accept();
        });
        f.trigger(QStringLiteral("loadsAndPoleAction"));
    };
    f.trigger(QStringLiteral("totalForceAction"));
    QVERIFY(opened);
    QCOMPARE(f.scene().construction().poleHeight(), 50);
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Teilkräfte darstellen"));
    // The construction runs again from the start with the new pole.
    FastClock fast;
    buildConstruction(f, f.scene().loadsAndPole());
    QCOMPARE(f.picture(QStringLiteral("forceImage1")).geometry().topLeft() + f.scene().construction().figures()[1].pole,
             QPoint(530 + 125, 13 + 243 + 50));
}

void TestLoadsAndPole::startSettingsFromCommandLine()
{
    startup::configureApplication(*qApp);
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(
        {QStringLiteral("woelbkraft"), QStringLiteral("--loads"), QStringLiteral("9"), QStringLiteral("--weights"),
         QStringLiteral("1.6,1.6,1.2,1,1,1,1,1,0.5"), QStringLiteral("--pole-distance"), QStringLiteral("110"),
         QStringLiteral("--pole-height"), QStringLiteral("20"), QStringLiteral("--speed"), QStringLiteral("fast")});
    QVERIFY(!parsed.exitCode);
    fixture::ProgramFixture f;
    f.program = std::make_unique<startup::Program>(parsed.options);
    QVERIFY(f.startUp());
    const statics::LoadsAndPole setup = f.scene().loadsAndPole();
    // 20 higher: the scene counts downwards.
    QCOMPARE(setup, (statics::LoadsAndPole{9, weightsOf({16, 16, 12, 10, 10, 10, 10, 10, 5}), 110, -20}));
    QCOMPARE(f.scene().speedStep(), 17);
    QVERIFY(f.action(QStringLiteral("loads9Action"))->isChecked());
    QVERIFY(f.action(QStringLiteral("speedFastAction"))->isChecked());
    QVERIFY(!f.action(QStringLiteral("poleDistance60Action"))->isChecked());
}

void TestLoadsAndPole::thrustAndLevelSupportsFromCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kilonewtons"); // a load of weight 1.0 in this run
    QTest::addColumn<double>("thrust");   // H asked for, kN; 0: the usual pole distance 60
    QTest::addColumn<bool>("level");
    QTest::newRow("thrust") << QStringList{"--thrust", "146.5"} << 7 << 100 << 146.5 << false;
    QTest::newRow("thrust at 200 kN a load") << QStringList{"--kn-per-load", "200", "--thrust", "500.25"} << 7 << 200 << 500.25 << false;
    QTest::newRow("level, the heavy locomotive") << QStringList{"--weights", "1.6,1.2,1,1,1,1,1", "--level-supports"} << 7 << 100
                                                 << 0.0 << true;
    QTest::newRow("both, as in the README")
        << QStringList{"--weights", "1.6,1.2,1,1,1,1,1", "--thrust", "146.5", "--level-supports"} << 7 << 100 << 146.5 << true;
    QTest::newRow("both, 11 loads") << QStringList{"--loads", "11", "--weights", "1.6,1.6,1.2,1,1,1,1,1,1,1,1", "--thrust",
                                                   "400", "--level-supports"}
                                    << 11 << 100 << 400.0 << true;
}

// The run starts with the pole that --thrust and --level-supports ask for: the
// pole distance H over ΣF / (count × equal length), the ends of the arch level.
void TestLoadsAndPole::thrustAndLevelSupportsFromCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, count);
    QFETCH(int, kilonewtons);
    QFETCH(double, thrust);
    QFETCH(bool, level);
    startup::configureApplication(*qApp);
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments);
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    fixture::ProgramFixture f;
    f.program = std::make_unique<startup::Program>(parsed.options);
    QVERIFY(f.startUp());
    const statics::LoadsAndPole setup = f.scene().loadsAndPole();
    QCOMPARE(setup.count, count);
    QCOMPARE(f.scene().scales().kilonewtonsPerLoad, kilonewtons);
    const double perPixel = kilonewtonsPerPixelOf(count, setup.weights, kilonewtons);
    if (thrust > 0)
        QVERIFY2(std::abs(setup.poleDistance * perPixel - thrust) < 1e-9, qPrintable(QString::number(setup.poleDistance * perPixel)));
    else
        QCOMPARE(setup.poleDistance, 60.0);
    if (!level) {
        QCOMPARE(setup.poleHeight, 0.0);
        return;
    }
    // The heavy locomotive at the left: level supports want the pole higher.
    QVERIFY(setup.poleHeight < -5);
    const auto heights = statics::Construction(setup).suspensionHeights();
    // Within the drawing's whole pixels, as in dialogLevelsTheSupports.
    const double withinPixels = (count - 1) * spacingOf(count) * 2.5 / setup.poleDistance;
    QVERIFY2(std::abs(heights[count] - heights[1]) < withinPixels, qPrintable(QString::number(heights[count] - heights[1])));
}

void TestLoadsAndPole::lastUsedAfterRestart_data()
{
    QTest::addColumn<int>("count");           // chosen in the menu before the dialog
    QTest::addColumn<QList<double>>("weights"); // typed, F1 first; empty: the preset
    QTest::addColumn<int>("preset");          // LoadsDialog::Preset chosen first
    QTest::addColumn<double>("thrust");       // kN typed
    QTest::addColumn<double>("leftReaction"); // kN typed; 0: "Auflager auf gleicher Höhe"
    QTest::addColumn<bool>("cable");          // "Seil (Hängebrücke)" checked
    const int equal = int(LoadsDialog::Preset::Equal);
    const int heavy = int(LoadsDialog::Preset::HeavyLocomotive);
    QTest::newRow("9 own weights, H and A_v")
        << 9 << QList<double>{1.0, 1.2, 1.4, 1.6, 1.8, 1.6, 1.4, 1.2, 1.0} << equal << 420.0 << 700.0 << false;
    QTest::newRow("11, heavy locomotive, level supports") << 11 << QList<double>{} << heavy << 500.0 << 0.0 << false;
    QTest::newRow("7 equal, pole lower") << 7 << QList<double>{} << equal << 250.0 << 300.0 << false;
    QTest::newRow("7 equal, cable") << 7 << QList<double>{} << equal << 250.0 << 300.0 << true;
    QTest::newRow("9 own weights, cable, level supports")
        << 9 << QList<double>{1.0, 1.2, 1.4, 1.6, 1.8, 1.6, 1.4, 1.2, 1.0} << equal << 420.0 << 0.0 << true;
}

// What "Lasten und Pol …" accepted comes back after a restart through "Zuletzt
// verwendet": the count, the weights, the pole (H and A_v, or the level
// supports) and the cable as they were accepted; the program itself starts from the default
// loads and pole. Before anything was accepted, and after a cancel, the button is
// disabled.
void TestLoadsAndPole::lastUsedAfterRestart()
{
    QFETCH(int, count);
    QFETCH(QList<double>, weights);
    QFETCH(int, preset);
    QFETCH(double, thrust);
    QFETCH(double, leftReaction);
    QFETCH(bool, cable);
    auto lastUsed = [](QWidget *modal) { return modal->findChild<QPushButton *>(QStringLiteral("lastUsedButton")); };

    statics::LoadsAndPole accepted;
    double acceptedThrust = 0;
    double acceptedLeftReaction = 0;
    {
        fixture::ProgramFixture f;
        QVERIFY(f.startUp());
        f.trigger(QStringLiteral("loads%1Action").arg(count));
        bool disabled = false;
        fixture::onNextModal([&](QWidget *modal) {
            disabled = lastUsed(modal) && !lastUsed(modal)->isEnabled();
            thrustBox(modal)->setValue(300);
            static_cast<QDialog *>(modal)->reject();
        });
        f.trigger(QStringLiteral("loadsAndPoleAction"));
        QVERIFY2(disabled, "with nothing accepted yet, \"Zuletzt verwendet\" is not disabled");
        fixture::onNextModal([&](QWidget *modal) {
            disabled = !lastUsed(modal)->isEnabled();
            auto *presetBox = modal->findChild<QComboBox *>(QStringLiteral("presetBox"));
            presetBox->setCurrentIndex(preset);
            Q_EMIT presetBox->activated(preset);
            for (int n = 1; n <= weights.size(); ++n)
                typeInto(modal->findChild<QDoubleSpinBox *>(QStringLiteral("weight%1Box").arg(n)), weights[n - 1]);
            typeInto(thrustBox(modal), thrust);
            modal->findChild<QCheckBox *>(QStringLiteral("cableBox"))->setChecked(cable);
            if (leftReaction == 0)
                levelSupportsBox(modal)->setChecked(true);
            else
                typeInto(leftReactionBox(modal), leftReaction);
            auto *dialog = static_cast<LoadsDialog *>(modal);
            accepted = dialog->loadsAndPole();
            acceptedThrust = thrustBox(modal)->value();
            acceptedLeftReaction = leftReactionBox(modal)->value();
            modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        f.trigger(QStringLiteral("loadsAndPoleAction"));
        QVERIFY2(disabled, "a cancelled dialog was kept");
        QCOMPARE(f.scene().loadsAndPole(), accepted);
    }
    QCOMPARE(accepted.count, count);
    QCOMPARE(accepted.cable, cable);

    // The next start: the default construction, and the dialog shows it.
    fixture::ProgramFixture f(window::Language::German, fixture::ProgramFixture::Preferences::FromEarlierRun);
    QVERIFY(f.startUp());
    QCOMPARE(f.scene().loadsAndPole(), statics::LoadsAndPole{});
    QVERIFY(f.action(QStringLiteral("loads7Action"))->isChecked());
    bool filled = false;
    fixture::onNextModal([&](QWidget *modal) {
        auto *dialog = static_cast<LoadsDialog *>(modal);
        QVERIFY(!modal->findChild<QDoubleSpinBox *>(QStringLiteral("weight8Box")));
        QCOMPARE(dialog->loadsAndPole(), statics::LoadsAndPole{});
        QVERIFY(lastUsed(modal)->isEnabled());
        // The cable box the other way first: the button sets it either way.
        auto *cableBox = modal->findChild<QCheckBox *>(QStringLiteral("cableBox"));
        cableBox->setChecked(!cable);
        lastUsed(modal)->click();
        QVERIFY(modal->isVisible());
        QCOMPARE(cableBox->isChecked(), cable);
        QCOMPARE(dialog->loadsAndPole(), accepted);
        QCOMPARE(thrustBox(modal)->value(), acceptedThrust);
        QCOMPARE(leftReactionBox(modal)->value(), acceptedLeftReaction);
        QCOMPARE(levelSupportsBox(modal)->isChecked(), leftReaction == 0);
        QCOMPARE(int(dialog->preset()), weights.isEmpty() ? preset : int(LoadsDialog::Preset::Own));
        for (int n = 1; n <= statics::kMaxLoads; ++n) {
            auto *box = modal->findChild<QDoubleSpinBox *>(QStringLiteral("weight%1Box").arg(n));
            QCOMPARE(box != nullptr, n <= count);
            if (box)
                QCOMPARE(box->value(), statics::fromTenths(accepted.weights[n]));
        }
        filled = true;
        modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    f.trigger(QStringLiteral("loadsAndPoleAction"));
    QVERIFY(filled);
    QCOMPARE(f.scene().loadsAndPole(), accepted);
    QVERIFY(f.action(QStringLiteral("loads%1Action").arg(count))->isChecked());
}

QTEST_MAIN(TestLoadsAndPole)
#include "tst_loadsandpole.moc"
