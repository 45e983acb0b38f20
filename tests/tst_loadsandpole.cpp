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

#include <QComboBox>
#include <QScreen>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include <cmath>
#include <numeric>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

using statics::LoadWeights;

// Weights in tenths from a list, F1 first; the rest 1.0.
LoadWeights weightsOf(std::initializer_list<int> tenths)
{
    LoadWeights w = statics::equalWeights();
    int n = 1;
    for (int t : tenths)
        w[n++] = t;
    return w;
}

int spacingOf(int count) { return count == 7 ? 68 : count == 9 ? 51 : 41; }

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
    void dialogOkAppliesCancelKeeps();
    void dialogOkEmptiesTheStatus_data();
    void dialogOkEmptiesTheStatus();
    void dialogOkOnlyWhenTheArchFits();
    void menuSettingGivesWayToFit();
    void dialogInsideAnAnimation();
    void startSettingsFromCommandLine();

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
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("poleDistanceBox"))->value(), 80);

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
    auto *height = dialog.findChild<QSpinBox *>(QStringLiteral("poleHeightBox"));
    // "+" in the field is higher: the scene's height counts downwards.
    height->setValue(40);
    QCOMPARE(dialog.loadsAndPole().poleHeight, -40);
    height->setValue(-250);
    QCOMPARE(height->value(), -100);
    QCOMPARE(dialog.loadsAndPole().poleHeight, 100);
    QCOMPARE(LoadsDialog({7, statics::equalWeights(), 60, 30}).findChild<QSpinBox *>(QStringLiteral("poleHeightBox"))->value(), -30);
    // The menu's word for the pole.
    QStringList captions;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        captions << label->text();
    QVERIFY2(captions.contains(QStringLiteral("Abstand des Zentralpunkts:")), qPrintable(captions.join(QLatin1Char('|'))));
    QVERIFY2(captions.contains(QStringLiteral("Höhe des Zentralpunkts (+ höher, − tiefer):")), qPrintable(captions.join(QLatin1Char('|'))));

    preset->setCurrentIndex(0);
    Q_EMIT preset->activated(0);
    QCOMPARE(dialog.loadsAndPole().weights, statics::equalWeights());

    // Opened on weights of its own, the dialog shows "eigene".
    LoadsDialog own({7, weightsOf({12, 12}), 60, 0});
    QCOMPARE(own.preset(), LoadsDialog::Preset::Own);
    LoadsDialog heavy({11, statics::heavyLocomotiveWeights(11), 60, 0});
    QCOMPARE(heavy.preset(), LoadsDialog::Preset::HeavyLocomotive);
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
        modal->findChild<QSpinBox *>(QStringLiteral("poleDistanceBox"))->setValue(120);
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
        modal->findChild<QSpinBox *>(QStringLiteral("poleDistanceBox"))->setValue(120);
        modal->findChild<QSpinBox *>(QStringLiteral("poleHeightBox"))->setValue(40); // 40 higher
        modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    f.trigger(QStringLiteral("loadsAndPoleAction"));
    const statics::LoadsAndPole applied = f.scene().loadsAndPole();
    QCOMPARE(applied, (statics::LoadsAndPole{7, statics::heavyLocomotiveWeights(7), 120, -40}));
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
        modal->findChild<QSpinBox *>(QStringLiteral("poleDistanceBox"))->setValue(90);
        static_cast<QDialog *>(modal)->accept();
    });
    f.trigger(QStringLiteral("loadsAndPoleAction"));
    QCOMPARE(f.scene().poleDistance(), 90);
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

    // The pole 40 above or below the middle tilts the arch too far for pole distance 60.
    for (int height : {-40, 40}) {
        dialog.findChild<QSpinBox *>(QStringLiteral("poleHeightBox"))->setValue(height);
        const statics::Fit expected = statics::Construction(dialog.loadsAndPole()).fit();
        QVERIFY(!expected.fits);
        QCOMPARE(fit->text(), expected.reason());
        QVERIFY(fit->text().startsWith(QStringLiteral("Der Bogen passt nicht in die Zeichenfläche; er passt ab einem Zentralpunktabstand von ")));
        QVERIFY(!ok->isEnabled());
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // A larger pole distance makes room; so do the weights' presets.
    dialog.findChild<QSpinBox *>(QStringLiteral("poleDistanceBox"))->setValue(100);
    QCOMPARE(fit->text(), QStringLiteral("Der Bogen passt in die Zeichenfläche."));
    QVERIFY(ok->isEnabled());
    // A pole beyond the drawing area's right edge: x 535 + 2 × 128.
    dialog.findChild<QSpinBox *>(QStringLiteral("poleDistanceBox"))->setValue(128);
    QVERIFY(!ok->isEnabled());
    dialog.findChild<QSpinBox *>(QStringLiteral("poleDistanceBox"))->setValue(60);
    dialog.findChild<QSpinBox *>(QStringLiteral("poleHeightBox"))->setValue(0);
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
            modal->findChild<QSpinBox *>(QStringLiteral("poleHeightBox"))->setValue(-50); // 50 lower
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

QTEST_MAIN(TestLoadsAndPole)
#include "tst_loadsandpole.moc"
