// "Tafel": the figures and the measuring lines by finger (touch events), pen or
// mouse on an interactive board: a generous reach, the nearest line winning, drags,
// the tap that picks and the tap that places, the mark and the status of a choice,
// undo of a placement, a second finger changing nothing, and, with the item off,
// the mouse exactly as without it.
// Coordinates are client pixels of the drawing area (drawing pixels).

#include "fastclock.h"
#include "homeplace.h"
#include "programfixture.h"

#include "startup/commandline.h"
#include "window/history.h"
#include "window/language.h"
#include "window/magnifier.h"
#include "window/mainwindow.h"
#include "window/preferences.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointingDevice>
#include <QtMath>

namespace {

enum class Via { Mouse, Touch };

QPointingDevice *touchScreen()
{
    static QPointingDevice *device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

drawing::Picture &forceImage(fixture::ProgramFixture &f, int j)
{
    return f.picture(QStringLiteral("forceImage%1").arg(j));
}

drawing::Picture &mark(fixture::ProgramFixture &f)
{
    return f.picture(QStringLiteral("boardMark"));
}

// The widget pixel that shows drawing pixel `p` (its first one) at the stage's magnification.
QPoint onWidget(fixture::ProgramFixture &f, QPoint p)
{
    const qreal m = f.stage().magnification();
    return QPoint(qCeil(p.x() * m - 1e-9), qCeil(p.y() * m - 1e-9));
}

void press(fixture::ProgramFixture &f, Via via, QPoint p)
{
    if (via == Via::Mouse)
        QTest::mousePress(&f.stage(), Qt::LeftButton, {}, onWidget(f, p));
    else
        QTest::touchEvent(&f.stage(), touchScreen()).press(0, onWidget(f, p), &f.stage());
}

void move(fixture::ProgramFixture &f, Via via, QPoint p)
{
    if (via == Via::Mouse)
        QTest::mouseMove(&f.stage(), onWidget(f, p));
    else
        QTest::touchEvent(&f.stage(), touchScreen()).move(0, onWidget(f, p), &f.stage());
}

void release(fixture::ProgramFixture &f, Via via, QPoint p)
{
    if (via == Via::Mouse)
        QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, onWidget(f, p));
    else
        QTest::touchEvent(&f.stage(), touchScreen()).release(0, onWidget(f, p), &f.stage());
}

void tap(fixture::ProgramFixture &f, Via via, QPoint p)
{
    press(f, via, p);
    release(f, via, p);
}

// A drag in steps of a few pixels, as a finger moves.
void drag(fixture::ProgramFixture &f, Via via, QPoint from, QPoint by)
{
    press(f, via, from);
    for (int k = 1; k <= 10; ++k)
        move(f, via, from + by * k / 10);
    release(f, via, from + by);
}

// 7 loads, pole distance 60, the components drawn and the force buttons shown.
void buildForces(fixture::ProgramFixture &f, int loads = 7)
{
    f.trigger(QStringLiteral("loads%1Action").arg(loads));
    f.trigger(QStringLiteral("poleDistance60Action"));
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
}

void boardOn(fixture::ProgramFixture &f)
{
    QAction *board = f.action(QStringLiteral("boardAction"));
    QVERIFY(board && !board->isChecked());
    board->trigger();
    QVERIFY(f.scene().board());
    QVERIFY(board->isChecked());
}

// The middle of the load on force image i, in client pixels.
QPoint loadMiddle(fixture::ProgramFixture &f, int i)
{
    const statics::ForceFigure &figure = f.scene().construction().figure(i);
    return forceImage(f, i).geometry().topLeft() + QPoint(figure.loadTop.x(), (figure.loadTop.y() + figure.loadTip.y()) / 2);
}

QPoint suspensionPoint(fixture::ProgramFixture &f, int i)
{
    return forceImage(f, i).geometry().topLeft() + f.scene().construction().figure(i).loadTop;
}

std::vector<QRect> imagePlaces(fixture::ProgramFixture &f)
{
    std::vector<QRect> places;
    for (int j = 1; j <= statics::kMaxLoads; ++j)
        places.push_back(forceImage(f, j).geometry());
    return places;
}

QString pickedText(int load)
{
    return QStringLiteral("F%1 gewählt: auf ihre Wirkungslinie tippen").arg(load);
}

const QString kLinesPicked = QStringLiteral("Messlinien gewählt: auf die neue Höhe tippen");
constexpr QRgb kMarkColour = qRgb(255, 120, 0);

int markPixels(const QImage &screen, const QRect &where)
{
    int count = 0;
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x)
            count += screen.pixel(x, y) == (kMarkColour | 0xff000000u);
    return count;
}

} // namespace

class TestBoard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemStandsAfterMagnificationAndIsRemembered();
    void commandLineTurnsItOnForOneRun();
    void pressWithinReachDrags_data();
    void pressWithinReachDrags();
    void nearestOfTwoFiguresWins_data();
    void nearestOfTwoFiguresWins();
    void tapPicksThenTapPlaces_data();
    void tapPicksThenTapPlaces();
    void tappedPlaceSnapsWithFeedback();
    void forceButtonPicks_data();
    void forceButtonPicks();
    void choiceIsDropped_data();
    void choiceIsDropped();
    void measuringLines_data();
    void measuringLines();
    void secondFingerChangesNothing_data();
    void secondFingerChangesNothing();
    void offKeepsTheMouseAsSpecified_data();
    void offKeepsTheMouseAsSpecified();
    void choiceSpeaksTheLanguage_data();
    void choiceSpeaksTheLanguage();
};

void TestBoard::itemStandsAfterMagnificationAndIsRemembered()
{
    {
        fixture::ProgramFixture f;
        QVERIFY(f.startUp());
        const QList<QAction *> extras = f.control<QMenu>(QStringLiteral("extrasMenu"))->actions();
        const auto at = std::find_if(extras.begin(), extras.end(),
                                     [](const QAction *a) { return a->objectName() == QLatin1String("magnificationMenu"); });
        QVERIFY(at != extras.end() && at + 1 != extras.end());
        QCOMPARE((*(at + 1))->objectName(), QStringLiteral("boardAction"));
        QVERIFY((*(at + 1))->isCheckable());
        QVERIFY(!f.scene().board());
        QVERIFY(!window::Preferences().board());
        boardOn(f);
        QVERIFY(window::Preferences().board());
        QVERIFY(f.stage().hasPointerHandler());
        QVERIFY(f.stage().testAttribute(Qt::WA_AcceptTouchEvents));
    }
    fixture::ProgramFixture f(window::Language::German, fixture::ProgramFixture::Preferences::FromEarlierRun);
    QVERIFY(f.startUp());
    QVERIFY(f.scene().board());
    QVERIFY(f.action(QStringLiteral("boardAction"))->isChecked());
    QVERIFY(f.stage().hasPointerHandler());
    f.action(QStringLiteral("boardAction"))->trigger();
    QVERIFY(!f.scene().board());
    QVERIFY(!window::Preferences().board());
    QVERIFY(!f.stage().hasPointerHandler());
    QVERIFY(!f.stage().testAttribute(Qt::WA_AcceptTouchEvents));
}

void TestBoard::commandLineTurnsItOnForOneRun()
{
    const startup::ParsedCommandLine parsed = startup::parseCommandLine({QStringLiteral("woelbkraft"), QStringLiteral("--board")});
    QVERIFY(!parsed.exitCode);
    QVERIFY(parsed.options.board);
    QVERIFY(!startup::parseCommandLine({QStringLiteral("woelbkraft")}).options.board);
    const startup::ParsedCommandLine help = startup::parseCommandLine({QStringLiteral("woelbkraft"), QStringLiteral("--help")});
    QVERIFY2(help.output.contains(QLatin1String("--board")), qPrintable(help.output));

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    startup::applyOptions(parsed.options, f.scene());
    QVERIFY(f.scene().board());
    QVERIFY(f.action(QStringLiteral("boardAction"))->isChecked());
    QVERIFY(f.stage().hasPointerHandler());
    QVERIFY(!window::Preferences().board()); // for this run only
}

// A press left of figure 4's load line, where no other line lies within reach: within
// 24 pixels of the screen it drags, at 100 % and 150 %, by finger and by mouse.
void TestBoard::pressWithinReachDrags_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("beside"); // drawing pixels left of the load line
    QTest::addColumn<bool>("drags");

    for (const auto &[name, via] : {std::pair{"touch", Via::Touch}, std::pair{"mouse", Via::Mouse}}) {
        QTest::addRow("100 %% %s on the line", name) << 100 << via << 0 << true;
        QTest::addRow("100 %% %s 7 beside", name) << 100 << via << 7 << true;
        QTest::addRow("100 %% %s 24 beside", name) << 100 << via << 24 << true;
        QTest::addRow("100 %% %s 25 beside", name) << 100 << via << 25 << false;
        QTest::addRow("150 %% %s 16 beside", name) << 150 << via << 16 << true;
        QTest::addRow("150 %% %s 17 beside", name) << 150 << via << 17 << false;
    }
}

void TestBoard::pressWithinReachDrags()
{
    QFETCH(int, percent);
    QFETCH(Via, via);
    QFETCH(int, beside);
    QFETCH(bool, drags);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    if (percent != 100)
        f.trigger(QStringLiteral("zoom%1Action").arg(percent));
    QCOMPARE(f.mainWindow().magnifier().percent(), percent);
    buildForces(f);
    boardOn(f);
    QCOMPARE(f.scene().boardReach(), percent == 100 ? 24 : 16);
    const std::vector<QRect> before = imagePlaces(f);
    const int undos = f.mainWindow().history().undoCount();

    const QPoint by(-180, 70);
    drag(f, via, loadMiddle(f, 4) - QPoint(beside, 0), by);
    const std::vector<QRect> after = imagePlaces(f);
    for (int j = 1; j <= 11; ++j)
        QCOMPARE(after[j - 1], j == 4 && drags ? before[j - 1].translated(by) : before[j - 1]);
    QCOMPARE(f.mainWindow().history().undoCount(), undos + (drags ? 1 : 0));
    QVERIFY(!mark(f).isVisible()); // a drag picks nothing
    if (!drags)
        return;
    QCOMPARE(f.stage().stackingOrder().back(), &forceImage(f, 4));
    QCOMPARE(f.scene().frontFigure(), 4);
    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(forceImage(f, 4).geometry(), before[3]);
}

// Two figures at home meet where one's load ends and the next one's begins: a press
// 3 pixels to either side of that joint takes the figure whose load is nearer.
void TestBoard::nearestOfTwoFiguresWins_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("offset"); // from the joint, downwards
    QTest::newRow("touch above the joint") << Via::Touch << -3;
    QTest::newRow("touch below the joint") << Via::Touch << 3;
    QTest::newRow("mouse above the joint") << Via::Mouse << -3;
    QTest::newRow("mouse below the joint") << Via::Mouse << 3;
}

void TestBoard::nearestOfTwoFiguresWins()
{
    QFETCH(Via, via);
    QFETCH(int, offset);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f);
    boardOn(f);
    // The figure whose load begins where figure 4's ends.
    const statics::ForceFigure &four = f.scene().construction().figure(4);
    const QPoint joint = forceImage(f, 4).geometry().topLeft() + four.loadTip;
    int below = 0;
    for (int i = 1; i <= 7; ++i)
        if (suspensionPoint(f, i) == joint)
            below = i;
    QVERIFY(below != 0);
    const int expected = offset < 0 ? 4 : below;
    const std::vector<QRect> before = imagePlaces(f);
    const QPoint by(-150, 40);
    drag(f, via, joint + QPoint(-5, offset), by);
    const std::vector<QRect> after = imagePlaces(f);
    for (int j = 1; j <= 11; ++j)
        QCOMPARE(after[j - 1], j == expected ? before[j - 1].translated(by) : before[j - 1]);
}

void TestBoard::tapPicksThenTapPlaces_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("j");
    QTest::addColumn<QPoint>("touched"); // from the load's middle
    QTest::addColumn<int>("height");     // where the suspension point goes
    QTest::addColumn<int>("beside");     // the second tap, right of the line of action

    QTest::newRow("touch 7 loads F7 on its load") << Via::Touch << 7 << 1 << QPoint(0, 0) << 150 << 0;
    QTest::newRow("touch 7 loads F4 beside its load") << Via::Touch << 7 << 4 << QPoint(-15, 0) << 190 << 12;
    QTest::newRow("touch 9 loads F1 on a component") << Via::Touch << 9 << 9 << QPoint(0, 999) << 210 << -20;
    QTest::newRow("mouse 7 loads F4 on its load") << Via::Mouse << 7 << 4 << QPoint(0, 0) << 190 << 5;
    QTest::newRow("mouse 11 loads F6 beside its load") << Via::Mouse << 11 << 6 << QPoint(-10, 0) << 160 << -8;
}

void TestBoard::tapPicksThenTapPlaces()
{
    QFETCH(Via, via);
    QFETCH(int, loads);
    QFETCH(int, j);
    QFETCH(QPoint, touched);
    QFETCH(int, height);
    QFETCH(int, beside);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f, loads);
    boardOn(f);
    drawing::Picture &image = forceImage(f, j);
    const QRect home = image.geometry();
    const int load = f.scene().construction().loadOfImage(j);
    const QString statusBefore = f.status();
    const QImage surfaceBefore = image.surface();
    const QImage screenBefore = f.grabStage();
    const int undos = f.mainWindow().history().undoCount();

    QPoint at = loadMiddle(f, j) + touched;
    if (touched.y() == 999) {
        // A third of the way along the lower component, from the load's tip to the pole.
        const statics::ForceFigure &figure = f.scene().construction().figure(j);
        at = home.topLeft() + figure.loadTip + (figure.pole - figure.loadTip) / 3;
    }
    tap(f, via, at);
    QCOMPARE(f.scene().pickedFigure(), j);
    QCOMPARE(f.status(), pickedText(load));
    QCOMPARE(image.geometry(), home); // a tap moves nothing
    QCOMPARE(f.mainWindow().history().undoCount(), undos);
    // Marked on its own picture: the figure's pixels stay as drawn, the screen shows
    // the load line in the mark's colour.
    QVERIFY(mark(f).isVisible());
    QCOMPARE(image.surface(), surfaceBefore);
    const QImage marked = f.grabStage();
    const QPoint middle = loadMiddle(f, j);
    QVERIFY(markPixels(marked, QRect(middle - QPoint(1, 3), QSize(3, 7))) >= 15);
    QCOMPARE(markPixels(screenBefore, screenBefore.rect()), 0);

    const int lineX = f.scene().construction().lineOfActionX(load);
    tap(f, via, QPoint(lineX + beside, height));
    QCOMPARE(suspensionPoint(f, j), QPoint(lineX, height));
    QCOMPARE(f.scene().pickedFigure(), 0);
    QVERIFY(!mark(f).isVisible());
    QCOMPARE(f.status(), statusBefore);
    QCOMPARE(image.surface(), surfaceBefore);
    QCOMPARE(f.mainWindow().history().undoCount(), undos + 1);
    QCOMPARE(f.mainWindow().history().undoLabel(), QStringLiteral("Kraft F%1 verschieben").arg(load));

    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(image.geometry(), home);
    QVERIFY(!mark(f).isVisible());
    QCOMPARE(f.status(), statusBefore);
    QCOMPARE(markPixels(f.grabStage(), screenBefore.rect()), 0);
    f.trigger(QStringLiteral("redoAction"));
    QCOMPARE(suspensionPoint(f, j), QPoint(lineX, height));
}

// With the feedback on in "Kräfte verschieben", a tapped place is a drop like the
// mouse's: it snaps, and the status counts the fitting pieces.
void TestBoard::tappedPlaceSnapsWithFeedback()
{
    FastClock clock;
    SleepGuard sleeps;
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("feedbackAction"));
    QVERIFY(f.scene().feedback());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("parallelogramsAction"));
    f.finishAnimations();
    f.trigger(QStringLiteral("moveForcesAction"));
    boardOn(f);

    const scene::Construction &c = f.scene().construction();
    // F1 first, then F2 placed 2 pixels off the height at which its piece fits.
    const int i1 = c.imageOfLoad(1);
    const int i2 = c.imageOfLoad(2);
    tap(f, Via::Touch, loadMiddle(f, i1));
    tap(f, Via::Touch, QPoint(c.lineOfActionX(1), 200));
    QCOMPARE(suspensionPoint(f, i1), QPoint(c.lineOfActionX(1), 200));
    tap(f, Via::Touch, loadMiddle(f, i2));
    QCOMPARE(f.status(), pickedText(2));
    const int fitting = 200 + c.pieceRise(1); // load 2 hangs the piece's rise below load 1
    tap(f, Via::Touch, QPoint(c.lineOfActionX(2), fitting + 2));
    QCOMPARE(suspensionPoint(f, i2), QPoint(c.lineOfActionX(2), fitting));
    QVERIFY(f.scene().pieceFits(1));
    QCOMPARE(f.status(), QStringLiteral("1 von %1 Bogenstücken passen.").arg(c.pieces()));
    QVERIFY(f.picture(QStringLiteral("archMarks")).isVisible());
}

void TestBoard::forceButtonPicks_data()
{
    QTest::addColumn<Via>("via");
    QTest::newRow("touch") << Via::Touch;
    QTest::newRow("mouse") << Via::Mouse;
}

void TestBoard::forceButtonPicks()
{
    QFETCH(Via, via);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f);
    boardOn(f);
    QPushButton *button = f.control<QPushButton>(QStringLiteral("forceButton3"));
    const QPoint centre = button->rect().center();
    if (via == Via::Mouse) {
        QTest::mouseClick(button, Qt::LeftButton, {}, centre);
    } else {
        const QPoint onStage = button->mapTo(&f.stage(), centre);
        QTest::touchEvent(&f.stage(), touchScreen()).press(0, onStage, &f.stage());
        QTest::touchEvent(&f.stage(), touchScreen()).release(0, onStage, &f.stage());
    }
    QCOMPARE(f.scene().pickedFigure(), 3);
    QCOMPARE(f.status(), pickedText(5));
    QVERIFY(mark(f).isVisible());
    QCOMPARE(f.stage().stackingOrder().back(), &mark(f));
    // Escape leaves the button's own status.
    QTest::keyClick(&f.mainWindow(), Qt::Key_Escape);
    QCOMPARE(f.scene().pickedFigure(), 0);
    QCOMPARE(f.status(), QStringLiteral("Kraft F5 kann verschoben werden"));
}

void TestBoard::choiceIsDropped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("a tap where nothing lies") << QStringLiteral("tap");
    QTest::newRow("a tap beside another line of action") << QStringLiteral("other line");
    QTest::newRow("a menu command") << QStringLiteral("command");
    QTest::newRow("an arrow key") << QStringLiteral("arrow");
    QTest::newRow("the item turned off") << QStringLiteral("off");
}

void TestBoard::choiceIsDropped()
{
    QFETCH(QString, how);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f);
    boardOn(f);
    const QString statusBefore = f.status();
    const std::vector<QRect> before = imagePlaces(f);
    tap(f, Via::Touch, loadMiddle(f, 4));
    QCOMPARE(f.scene().pickedFigure(), 4);
    QVERIFY(mark(f).isVisible());
    const int undos = f.mainWindow().history().undoCount();

    const int load = f.scene().construction().loadOfImage(4);
    if (how == QLatin1String("escape")) {
        QTest::keyClick(&f.mainWindow(), Qt::Key_Escape);
    } else if (how == QLatin1String("tap")) {
        tap(f, Via::Touch, QPoint(700, 480));
    } else if (how == QLatin1String("other line")) {
        tap(f, Via::Touch, QPoint(f.scene().construction().lineOfActionX(load + 2), 200));
    } else if (how == QLatin1String("command")) {
        f.trigger(QStringLiteral("componentsAction"));
    } else if (how == QLatin1String("arrow")) {
        QTest::keyClick(&f.mainWindow(), Qt::Key_Left);
        QCOMPARE(forceImage(f, 4).geometry(), before[3].translated(-1, 0));
    } else {
        f.action(QStringLiteral("boardAction"))->trigger();
        QVERIFY(!f.stage().hasPointerHandler());
    }
    QCOMPARE(f.scene().pickedFigure(), 0);
    QVERIFY(!mark(f).isVisible());
    QVERIFY(f.status() != pickedText(load));
    if (how == QLatin1String("escape") || how == QLatin1String("tap") || how == QLatin1String("other line")
        || how == QLatin1String("off")) {
        QCOMPARE(f.status(), statusBefore);
        QCOMPARE(imagePlaces(f), before);
        QCOMPARE(f.mainWindow().history().undoCount(), undos);
    }
    if (how == QLatin1String("command")) {
        // Its undo shows no choice either.
        f.trigger(QStringLiteral("undoAction"));
        QVERIFY(!mark(f).isVisible());
        QCOMPARE(f.status(), statusBefore);
    }
}

// The measuring lines by finger and by mouse: dragged by a line within reach, or a
// line picked with a tap and put at the height tapped next.
void TestBoard::measuringLines_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<bool>("tapped");
    QTest::newRow("touch drag") << Via::Touch << false;
    QTest::newRow("touch tap and tap") << Via::Touch << true;
    QTest::newRow("mouse drag") << Via::Mouse << false;
    QTest::newRow("mouse tap and tap") << Via::Mouse << true;
}

void TestBoard::measuringLines()
{
    QFETCH(Via, via);
    QFETCH(bool, tapped);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("measuringLinesAction"));
    boardOn(f);
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));
    QCOMPARE(overlay.geometry().topLeft(), QPoint(16, 60)); // lines at 61, 91, ..., 301
    const QString statusBefore = f.status();
    const int undos = f.mainWindow().history().undoCount();
    const QImage surfaceBefore = overlay.surface();

    if (!tapped) {
        // 10 pixels below the line at 121.
        drag(f, via, QPoint(200, 131), QPoint(30, 45));
        QCOMPARE(overlay.geometry().topLeft(), QPoint(16, 105));
        QVERIFY(!f.scene().linesPicked());
    } else {
        tap(f, via, QPoint(480, 128)); // the line at 121, near the overlay's right end
        QVERIFY(f.scene().linesPicked());
        QCOMPARE(f.status(), kLinesPicked);
        QVERIFY(mark(f).isVisible());
        const QImage marked = f.grabStage();
        QVERIFY(markPixels(marked, QRect(100, 120, 50, 3)) >= 150); // the line picked, 3 thick
        QVERIFY(markPixels(marked, QRect(100, 91, 50, 1)) >= 50);   // the others
        QCOMPARE(overlay.surface(), surfaceBefore);
        tap(f, via, QPoint(505, 250)); // just beside the overlay
        QCOMPARE(overlay.geometry().topLeft(), QPoint(16, 250 - 61));
        QVERIFY(!f.scene().linesPicked());
        QVERIFY(!mark(f).isVisible());
        QCOMPARE(f.status(), statusBefore);
    }
    QCOMPARE(f.mainWindow().history().undoCount(), undos + 1);
    QCOMPARE(f.mainWindow().history().undoLabel(), QStringLiteral("Messlinien verschieben"));
    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(overlay.geometry().topLeft(), QPoint(16, 60));
}

// A second finger, at once or during a drag, and a pinch: nothing moves, nothing is
// picked, no step is kept; afterwards a single finger works again.
void TestBoard::secondFingerChangesNothing_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("two fingers at once") << QStringLiteral("both");
    QTest::newRow("a second finger during a drag") << QStringLiteral("during");
    QTest::newRow("a pinch on a figure") << QStringLiteral("pinch");
    QTest::newRow("a second finger on a picked figure") << QStringLiteral("picked");
}

void TestBoard::secondFingerChangesNothing()
{
    QFETCH(QString, gesture);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f);
    boardOn(f);
    drawing::Stage *stage = &f.stage();
    QPointingDevice *device = touchScreen();
    const QPoint a = loadMiddle(f, 4);
    const QPoint b = loadMiddle(f, 2);
    if (gesture == QLatin1String("picked")) {
        tap(f, Via::Touch, a);
        QCOMPARE(f.scene().pickedFigure(), 4);
    }
    const QString statusBefore = f.status();
    const std::vector<QRect> before = imagePlaces(f);
    const int undos = f.mainWindow().history().undoCount();

    if (gesture == QLatin1String("both")) {
        QTest::touchEvent(stage, device).press(0, a, stage).press(1, b, stage);
        QTest::touchEvent(stage, device).move(0, a + QPoint(-100, 20), stage).move(1, b + QPoint(-100, 20), stage);
        QTest::touchEvent(stage, device).release(0, a + QPoint(-100, 20), stage).release(1, b + QPoint(-100, 20), stage);
    } else if (gesture == QLatin1String("during")) {
        QTest::touchEvent(stage, device).press(0, a, stage);
        QTest::touchEvent(stage, device).move(0, a + QPoint(-60, 10), stage);
        QTest::touchEvent(stage, device).move(0, a + QPoint(-120, 20), stage);
        QCOMPARE(forceImage(f, 4).geometry(), before[3].translated(-120, 20)); // it was dragging
        QTest::touchEvent(stage, device).stationary(0).press(1, b, stage);
        QTest::touchEvent(stage, device).move(0, a + QPoint(-200, 30), stage).move(1, b + QPoint(-50, 0), stage);
        QTest::touchEvent(stage, device).release(1, b + QPoint(-50, 0), stage).stationary(0);
        QTest::touchEvent(stage, device).move(0, a + QPoint(-250, 30), stage);
        QTest::touchEvent(stage, device).release(0, a + QPoint(-250, 30), stage);
    } else {
        // Two fingers moving apart over figure 4, the first one on its load.
        QTest::touchEvent(stage, device).press(0, a, stage);
        QTest::touchEvent(stage, device).stationary(0).press(1, a + QPoint(30, 0), stage);
        for (int k = 1; k <= 5; ++k)
            QTest::touchEvent(stage, device).move(0, a - QPoint(10 * k, 5 * k), stage).move(1, a + QPoint(30 + 10 * k, 5 * k), stage);
        QTest::touchEvent(stage, device).release(0, a - QPoint(50, 25), stage).release(1, a + QPoint(80, 25), stage);
    }
    QCOMPARE(imagePlaces(f), before);
    QCOMPARE(f.mainWindow().history().undoCount(), undos);
    QCOMPARE(f.status(), statusBefore);
    QCOMPARE(f.scene().pickedFigure(), gesture == QLatin1String("picked") ? 4 : 0);

    // One finger again.
    const QPoint by(-100, 50);
    drag(f, Via::Touch, loadMiddle(f, 4), by);
    QCOMPARE(forceImage(f, 4).geometry(), before[3].translated(by));
}

// Off (never on, or on and off again), a press goes to the picture under it and grabs
// only within 6 pixels of a load line; an image not brought to the front and dragged
// onto the bridge lies below the photograph; a touch is the window system's mouse.
void TestBoard::offKeepsTheMouseAsSpecified_data()
{
    QTest::addColumn<bool>("wasOn");
    QTest::addColumn<Via>("via");
    QTest::newRow("never on, mouse") << false << Via::Mouse;
    QTest::newRow("on and off again, mouse") << true << Via::Mouse;
    QTest::newRow("never on, touch") << false << Via::Touch;
    QTest::newRow("on and off again, touch") << true << Via::Touch;
}

void TestBoard::offKeepsTheMouseAsSpecified()
{
    QFETCH(bool, wasOn);
    QFETCH(Via, via);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    if (wasOn) {
        boardOn(f);
        f.action(QStringLiteral("boardAction"))->trigger();
    }
    QVERIFY(!f.scene().board());
    QVERIFY(!f.stage().hasPointerHandler());
    QVERIFY(!f.stage().testAttribute(Qt::WA_AcceptTouchEvents));

    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    // forceImage1 is the topmost force image at home: a press 7 pixels beside its
    // load line grabs nothing, nor does a tap pick it.
    drawing::Picture &image = forceImage(f, 1);
    const QRect home = image.geometry();
    const QPoint load = loadMiddle(f, 1);
    drag(f, via, load - QPoint(7, 0), QPoint(-100, 30));
    QCOMPARE(image.geometry(), home);
    tap(f, via, load);
    QCOMPARE(image.geometry(), home);
    QVERIFY(!mark(f).isVisible());
    QCOMPARE(f.scene().pickedFigure(), 0);

    // On the load line it drags, and it lies below the photograph.
    const QImage before = f.grabStage();
    const QPoint by(-430, 50);
    drag(f, via, load, by);
    QCOMPARE(image.geometry(), home.translated(by));
    const auto &order = f.stage().stackingOrder();
    QVERIFY(std::find(order.begin(), order.end(), &image)
            < std::find(order.begin(), order.end(), &f.picture(QStringLiteral("bridgePhoto"))));
    const QRect photo = f.picture(QStringLiteral("bridgePhoto")).geometry();
    QCOMPARE(f.grabStage().copy(photo), before.copy(photo));
}

// The status of a choice in English, and again in German once the language changes
// while the choice stands (the menu's choice of a language, a command, drops it).
void TestBoard::choiceSpeaksTheLanguage_data()
{
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("a figure") << false << QStringLiteral("F4 picked: tap its line of action") << pickedText(4);
    QTest::newRow("the measuring lines") << true << QStringLiteral("Measuring lines picked: tap the new height") << kLinesPicked;
}

void TestBoard::choiceSpeaksTheLanguage()
{
    QFETCH(bool, lines);
    QFETCH(QString, english);
    QFETCH(QString, german);
    fixture::ProgramFixture f(window::Language::English);
    QVERIFY(f.startUp());
    QCOMPARE(f.action(QStringLiteral("boardAction"))->text(), QStringLiteral("&Board"));
    if (lines)
        f.trigger(QStringLiteral("measuringLinesAction"));
    else
        buildForces(f);
    boardOn(f);
    tap(f, Via::Touch, lines ? QPoint(200, 91) : loadMiddle(f, 4));
    QCOMPARE(f.status(), english);
    window::applyLanguage(window::Language::German); // the windows hear of it from the event loop
    QTRY_COMPARE(f.status(), german);
    QCOMPARE(f.action(QStringLiteral("boardAction"))->text(), QStringLiteral("&Tafel"));
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
