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
    void seenFromTheBackOfTheRoom_data();
    void seenFromTheBackOfTheRoom();
    void offDrawsAsNeverOn();
    void largerLabelsAndCaptions_data();
    void largerLabelsAndCaptions();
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
    QCOMPARE(f.action(QStringLiteral("boardAction"))->text(), QStringLiteral("Taf&el"));
}

namespace {

// The width across a line of `image` at the point a fraction `t` along it from a
// to b (pixels of `image`, `scale` of them per drawing pixel): the run of
// non-white pixels across its major axis that lies nearest that point.
int widthAcross(const QImage &image, QPointF a, QPointF b, double t, double scale)
{
    const QPointF p = (a + (b - a) * t) * scale;
    const bool xMajor = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    const auto ink = [&](int k) {
        const QPoint q = xMajor ? QPoint(qFloor(p.x()), qFloor(p.y()) + k) : QPoint(qFloor(p.x()) + k, qFloor(p.y()));
        return image.rect().contains(q) && (image.pixel(q) & 0xffffffu) != 0xffffffu;
    };
    const int reach = qCeil(4 * scale);
    int start = 0;
    while (std::abs(start) <= reach && !ink(start))
        start = start > 0 ? -start : -start + 1; // 0, 1, -1, 2, -2, ...
    if (std::abs(start) > reach)
        return 0;
    int from = start, to = start;
    while (ink(from - 1))
        --from;
    while (ink(to + 1))
        ++to;
    return to - from + 1;
}

} // namespace

void TestBoard::seenFromTheBackOfTheRoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("150 %") << 150;
}

// "Tafel" on: after "Kräfteparallelogramme" every solid line of the figures is at
// least 2 pixels wide (3 screen pixels at 150 %), the moving copy erased by
// drawing it again leaves nothing, and the force buttons are at least 24 pixels
// high, in their column and apart; off again, they are as before.
void TestBoard::seenFromTheBackOfTheRoom()
{
    QFETCH(int, percent);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    if (percent != 100)
        f.trigger(QStringLiteral("zoom%1Action").arg(percent));
    QCOMPARE(f.mainWindow().magnifier().percent(), percent);
    boardOn(f);
    f.trigger(QStringLiteral("loads7Action"));
    f.trigger(QStringLiteral("poleDistance60Action"));
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("parallelogramsAction"));
    f.finishAnimations();
    QCOMPARE(f.status(), QStringLiteral("nächster Schritt:  Einzelkräfte wieder an die Brücke schieben"));

    drawing::Picture &rayCopy = f.picture(QStringLiteral("rayCopy"));
    QVERIFY(rayCopy.canvas().board());
    for (int y = 0; y < rayCopy.surface().height(); ++y)
        for (int x = 0; x < rayCopy.surface().width(); ++x)
            QVERIFY2((rayCopy.surface().pixel(x, y) & 0xffffffu) == 0xffffffu, qPrintable(QStringLiteral("copy (%1, %2)").arg(x).arg(y)));

    const QImage shot = f.grabStage();
    const double screen = f.stage().magnification() * shot.devicePixelRatio();
    const int loads = f.scene().loadCount();
    int sampled = 0;
    for (int i = 1; i <= loads; ++i) {
        drawing::Picture &image = forceImage(f, i);
        QVERIFY(image.canvas().board());
        const statics::ForceFigure &g = f.scene().construction().figure(i);
        const QPointF corner = image.geometry().topLeft();
        // The solid lines: the load, the upper ray and the side from the load's top to
        // the fourth corner; the dotted ones: the lower ray and the side from the tip.
        struct Side {
            QPoint a, b;
            bool dotted;
        };
        for (const Side &side : {Side{g.loadTop, g.loadTip, false}, Side{g.pole, g.loadTop, false}, Side{g.loadTop, g.fourthCorner, false},
                                 Side{g.pole, g.loadTip, true}, Side{g.loadTip, g.fourthCorner, true}}) {
            int inked = 0;
            for (const double t : {0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7}) {
                const QString where = QStringLiteral("image %1, line (%2, %3)-(%4, %5) at %6")
                                          .arg(i).arg(side.a.x()).arg(side.a.y()).arg(side.b.x()).arg(side.b.y()).arg(t);
                const int drawn = widthAcross(image.surface(), side.a, side.b, t, 1);
                const int seen = widthAcross(shot, corner + QPointF(side.a), corner + QPointF(side.b), t, screen);
                if (side.dotted && drawn == 0)
                    continue; // between two dots
                ++inked;
                QVERIFY2(drawn >= 2, qPrintable(QStringLiteral("%1: %2 wide").arg(where).arg(drawn)));
                QVERIFY2(seen >= qRound(2 * screen), qPrintable(QStringLiteral("%1 on the screen: %2 wide").arg(where).arg(seen)));
                ++sampled;
            }
            QVERIFY(inked >= (side.dotted ? 2 : 9));
        }
    }
    QVERIFY(sampled >= loads * 31);

    f.trigger(QStringLiteral("moveForcesAction"));
    const auto checkButtons = [&](int height) {
        std::vector<QRect> places;
        for (int j = 1; j <= loads; ++j) {
            const auto *button = f.control<QPushButton>(QStringLiteral("forceButton%1").arg(j));
            QVERIFY(button && button->isVisible());
            QCOMPARE(f.stage().widgetGeometry(button).height(), height);
            QCOMPARE(f.stage().widgetGeometry(button).left(), 744);
            QVERIFY2(button->height() >= height, qPrintable(QString::number(button->height())));
            for (const QRect &other : places)
                QVERIFY2(!other.intersects(button->geometry()), qPrintable(QStringLiteral("button %1").arg(j)));
            places.push_back(button->geometry());
        }
    };
    checkButtons(24);
    f.action(QStringLiteral("boardAction"))->trigger();
    QVERIFY(!f.scene().board());
    checkButtons(17);
    f.action(QStringLiteral("boardAction"))->trigger();
    checkButtons(24);
    // Undone to a step taken while it was off, the buttons keep the board's height.
    f.action(QStringLiteral("boardAction"))->trigger();
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
    checkButtons(17);
    f.action(QStringLiteral("boardAction"))->trigger();
    f.trigger(QStringLiteral("undoAction"));
    f.trigger(QStringLiteral("undoAction"));
    f.trigger(QStringLiteral("redoAction"));
    f.trigger(QStringLiteral("redoAction"));
    checkButtons(24);
}

// Turned on and off again before the drawing starts, "Tafel" leaves every picture
// pixel for pixel as in a run where it was never on.
void TestBoard::offDrawsAsNeverOn()
{
    const auto run = [](bool wasOn) {
        std::vector<QImage> shots;
        fixture::ProgramFixture f;
        if (!f.startUp())
            return shots;
        if (wasOn) {
            f.action(QStringLiteral("boardAction"))->trigger();
            f.action(QStringLiteral("boardAction"))->trigger();
        }
        f.trigger(QStringLiteral("loads7Action"));
        f.trigger(QStringLiteral("poleDistance60Action"));
        f.trigger(QStringLiteral("initialSceneAction"));
        shots.push_back(f.grabStage());
        f.trigger(QStringLiteral("componentsAction"));
        shots.push_back(f.grabStage());
        f.trigger(QStringLiteral("parallelogramsAction"));
        f.finishAnimations();
        shots.push_back(f.grabStage());
        f.trigger(QStringLiteral("moveForcesAction"));
        shots.push_back(f.grabStage());
        return shots;
    };
    const std::vector<QImage> never = run(false);
    const std::vector<QImage> wasOn = run(true);
    QCOMPARE(never.size(), std::size_t{4});
    QCOMPARE(wasOn.size(), never.size());
    for (std::size_t k = 0; k < never.size(); ++k)
        QVERIFY2(never[k] == wasOn[k], qPrintable(QStringLiteral("step %1").arg(k)));
}

void TestBoard::largerLabelsAndCaptions_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
}

// "Tafel" on over the finished arch with "Kräfte und Maße": the value labels, the
// arch's f plate and the force buttons' captions are written larger (the glyphs'
// ink about 1.5² times as much), at every magnification; off again, every label
// and caption is as it was before it was turned on.
void TestBoard::largerLabelsAndCaptions()
{
    QFETCH(int, percent);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    if (percent != 100)
        f.trigger(QStringLiteral("zoom%1Action").arg(percent));
    QCOMPARE(f.mainWindow().magnifier().percent(), percent);
    f.trigger(QStringLiteral("valuesAction"));
    f.trigger(QStringLiteral("showArchAction"));
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("demonstrationAction"));
    f.finishAnimations();
    drawing::Picture &labels = f.picture(QStringLiteral("valueLabels"));
    drawing::Picture &arch = f.picture(QStringLiteral("finishedArch"));
    QVERIFY(labels.isVisible() && arch.isVisible());

    const auto ink = [](const QImage &image) {
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += (image.pixel(x, y) & 0xffffff) == 0;
        return black;
    };
    const auto *button = f.control<QPushButton>(QStringLiteral("forceButton1"));
    QVERIFY(button && button->isVisible());
    const QImage labelsBefore = labels.surface().copy();
    const QImage archBefore = arch.surface().copy();
    const QFont captionBefore = button->font();
    const int captionHeight = QFontMetrics(captionBefore).height();
    QCOMPARE(captionBefore, f.stage().font());

    boardOn(f);
    const int labelsInk = ink(labels.surface());
    const int archInk = ink(arch.surface());
    QVERIFY2(labelsInk > 1.8 * ink(labelsBefore), qPrintable(QStringLiteral("%1 of %2").arg(labelsInk).arg(ink(labelsBefore))));
    QVERIFY2(archInk > 1.8 * ink(archBefore), qPrintable(QStringLiteral("%1 of %2").arg(archInk).arg(ink(archBefore))));
    for (int j = 1; j <= f.scene().loadCount(); ++j) {
        const auto *b = f.control<QPushButton>(QStringLiteral("forceButton%1").arg(j));
        const int height = QFontMetrics(b->font()).height();
        QVERIFY2(height >= 1.4 * captionHeight, qPrintable(QStringLiteral("F%1: %2 of %3").arg(j).arg(height).arg(captionHeight)));
        // The caption still fits its button.
        QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width(), qPrintable(b->text()));
        QVERIFY2(height <= b->height(), qPrintable(b->text()));
    }

    f.action(QStringLiteral("boardAction"))->trigger();
    QVERIFY(!f.scene().board());
    QCOMPARE(labels.surface(), labelsBefore);
    QCOMPARE(arch.surface(), archBefore);
    QCOMPARE(button->font(), captionBefore);
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
