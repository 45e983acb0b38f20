// Moving the forces: the force buttons beside the load rows, bringing a force image
// to the front, the hit test on a load, dragging a force image with the mouse and
// moving the front one with the arrow keys.
// Coordinates are client pixels of the drawing area unless named image pixels; a
// force image at home has its top-left corner at (530, 13).

#include "homeplace.h"
#include "programfixture.h"

#include "window/history.h"
#include "window/mainwindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

using drawing::colors::blue;

const QPoint kHome(530, 13);
const QString kComponentsDone = QStringLiteral("nächster Schritt:  Kräfteparallelogramme herstellen");

QPushButton *forceButton(fixture::ProgramFixture &f, int j)
{
    return f.control<QPushButton>(QStringLiteral("forceButton%1").arg(j));
}

drawing::Picture &forceImage(fixture::ProgramFixture &f, int j)
{
    return f.picture(QStringLiteral("forceImage%1").arg(j));
}

QString loadsCommand(int loads)
{
    return QStringLiteral("loads%1Action").arg(loads);
}

int loadLength(int loads)
{
    return loads == 7 ? 41 : loads == 9 ? 32 : 26;
}

// Loads and pole distance chosen, the force polygon drawn, the buttons shown.
void buildForces(fixture::ProgramFixture &f, int loads, int poleDistance)
{
    f.trigger(loadsCommand(loads));
    f.trigger(QStringLiteral("poleDistance%1Action").arg(poleDistance));
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
}

std::vector<QRect> imagePlaces(fixture::ProgramFixture &f)
{
    std::vector<QRect> places;
    for (int j = 1; j <= statics::kMaxLoads; ++j)
        places.push_back(forceImage(f, j).geometry());
    return places;
}

// The middle of the load on force image i, where a press grabs the figure.
QPoint loadPoint(fixture::ProgramFixture &f, int i)
{
    const statics::ForceFigure &figure = f.scene().construction().figure(i);
    return forceImage(f, i).geometry().topLeft() + QPoint(figure.loadTop.x(), (figure.loadTop.y() + figure.loadTip.y()) / 2);
}

} // namespace

class TestMoveForces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonsStandBesideRowsAndRaiseImages_data();
    void buttonsStandBesideRowsAndRaiseImages();
    void pressStartsDragOnlyOnLoad_data();
    void pressStartsDragOnlyOnLoad();
    void dragFollowsPointerBeyondWindow();
    void otherButtonsStartNoDrag_data();
    void otherButtonsStartNoDrag();
    void imageNotRaisedLiesUnderPhotograph();
    void unusedImagesAreHiddenAndCatchNoPress_data();
    void unusedImagesAreHiddenAndCatchNoPress();
    void arrowKeysMoveTheFrontFigure_data();
    void arrowKeysMoveTheFrontFigure();
    void heldArrowKeyIsOneStep();
    void arrowKeysLeaveOtherThingsAlone_data();
    void arrowKeysLeaveOtherThingsAlone();
};

void TestMoveForces::buttonsStandBesideRowsAndRaiseImages_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<QString>("topButtonText");

    QTest::newRow("7 loads") << 7 << QList<int>{124, 165, 206, 247, 288, 329, 370}
                             << QStringLiteral("Kraft F7 kann verschoben werden");
    QTest::newRow("9 loads") << 9 << QList<int>{119, 151, 183, 215, 247, 279, 311, 343, 375}
                             << QStringLiteral("Kraft F9 kann verschoben werden");
    QTest::newRow("11 loads") << 11 << QList<int>{116, 142, 168, 194, 220, 246, 272, 298, 324, 350, 376}
                              << QStringLiteral("Kraft F11 kann verschoben werden");
}

void TestMoveForces::buttonsStandBesideRowsAndRaiseImages()
{
    QFETCH(int, loads);
    QFETCH(QList<int>, tops);
    QFETCH(QString, topButtonText);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f, loads, 60);
    QCOMPARE(f.status(), kComponentsDone); // the command leaves the status alone

    for (int j = 1; j <= 11; ++j) {
        QPushButton *button = forceButton(f, j);
        QCOMPARE(button->isVisible(), j <= loads);
        if (j > loads)
            continue;
        QCOMPARE(button->text(), QStringLiteral("F%1").arg(loads + 1 - j));
        QCOMPARE(button->x(), 744);
        QCOMPARE(button->y(), tops.at(j - 1));
    }

    QTest::mouseClick(forceButton(f, 1), Qt::LeftButton);
    QCOMPARE(f.stage().stackingOrder().back(), &forceImage(f, 1));
    QCOMPARE(f.status(), topButtonText);
    // From the bottom row up, so that every click has to change the topmost image.
    for (int j = loads; j >= 1; --j) {
        QTest::mouseClick(forceButton(f, j), Qt::LeftButton);
        QCOMPARE(f.stage().stackingOrder().back(), &forceImage(f, j));
        QCOMPARE(f.status(), QStringLiteral("Kraft F%1 kann verschoben werden").arg(loads + 1 - j));
        QCOMPARE(forceImage(f, j).geometry(), homeplace::imageHome(j, loads, loadLength(loads)));
    }
}

void TestMoveForces::pressStartsDragOnlyOnLoad_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("poleDistance");
    QTest::addColumn<int>("j");
    QTest::addColumn<QPoint>("press"); // pixels from the home place
    QTest::addColumn<bool>("drags");

    struct Setting {
        int loads, poleDistance, j;
    };
    for (Setting s : {Setting{7, 60, 1}, Setting{7, 60, 7}, Setting{9, 80, 9}, Setting{11, 100, 5}}) {
        const int loadX = s.poleDistance + 5;
        const int loadTop = 99 + (s.j - 1) * loadLength(s.loads);
        const int loadTip = loadTop + loadLength(s.loads);
        const int mid = (loadTop + loadTip) / 2;
        const struct {
            const char *where;
            QPoint at;
            bool drags;
        } cases[] = {
            {"on the line", {loadX, mid}, true},
            {"6 left", {loadX - 6, mid}, true},
            {"6 right", {loadX + 6, mid}, true},
            {"at P0", {loadX, loadTop}, true},
            {"at P1", {loadX, loadTip}, true},
            {"6 left of P0", {loadX - 6, loadTop}, true},
            {"6 right of P1", {loadX + 6, loadTip}, true},
            {"7 left", {loadX - 7, mid}, false},
            {"7 right", {loadX + 7, mid}, false},
            {"1 above P0", {loadX, loadTop - 1}, false},
            {"1 below P1", {loadX, loadTip + 1}, false},
            {"on the pole", {2 * s.poleDistance + 5, 243}, false},
            {"elsewhere", {loadX - 40, mid + 3}, false},
        };
        for (const auto &c : cases)
            QTest::addRow("%d loads poleDistance %d forceImage%d %s", s.loads, s.poleDistance, s.j, c.where)
                << s.loads << s.poleDistance << s.j << c.at << c.drags;
    }
}

void TestMoveForces::pressStartsDragOnlyOnLoad()
{
    QFETCH(int, loads);
    QFETCH(int, poleDistance);
    QFETCH(int, j);
    QFETCH(QPoint, press);
    QFETCH(bool, drags);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f, loads, poleDistance);
    QTest::mouseClick(forceButton(f, j), Qt::LeftButton);
    drawing::Picture &image = forceImage(f, j);
    const QRect home = image.geometry();
    QCOMPARE(home, homeplace::imageHome(j, loads, loadLength(loads)));

    const QPoint at = kHome + press;
    const QPoint by(-123, 45);
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, at);
    QCOMPARE(f.scene().draggingFigure(), drags);
    QTest::mouseMove(&f.stage(), at + by);
    QCOMPARE(image.geometry(), drags ? home.translated(by) : home);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, at + by);
    QVERIFY(!f.scene().draggingFigure());
    QCOMPARE(image.geometry(), drags ? home.translated(by) : home);
}

void TestMoveForces::dragFollowsPointerBeyondWindow()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f, 7, 60);
    QPushButton *button = forceButton(f, 3);
    QTest::mouseClick(button, Qt::LeftButton);
    drawing::Picture &image = forceImage(f, 3);
    const QRect home = image.geometry();
    const QImage drawing = image.surface().copy();

    // Row 3's load lies at image x 65, y 181 ... 222.
    const QPoint grab(65, 201);
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, kHome + grab);
    QVERIFY(f.scene().draggingFigure());
    // Within the image, out of it, out of the drawing area to negative client
    // coordinates and beyond the window's far corner, then back in.
    for (QPoint to : {QPoint(590, 220), QPoint(400, 250), QPoint(-60, -25), QPoint(-300, 40), QPoint(1000, 800),
                      QPoint(170, 200)}) {
        QTest::mouseMove(&f.stage(), to);
        QCOMPARE(image.geometry().topLeft() + grab, to);
        QCOMPARE(image.geometry().size(), home.size());
    }
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, QPoint(170, 200));
    QVERIFY(!f.scene().draggingFigure());
    const QRect placed(QPoint(170, 200) - grab, home.size());
    QCOMPARE(image.geometry(), placed);
    QCOMPARE(image.surface(), drawing);

    // A new left press elsewhere on the image neither drags nor moves it.
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, placed.topLeft() + QPoint(150, 200));
    QVERIFY(!f.scene().draggingFigure());
    QTest::mouseMove(&f.stage(), placed.topLeft() + QPoint(180, 120));
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, placed.topLeft() + QPoint(180, 120));
    QCOMPARE(image.geometry(), placed);

    // The button keeps its place until "Kräfte verschieben" lays the buttons out again.
    QCOMPARE(button->y(), 206);
    f.trigger(QStringLiteral("moveForcesAction"));
    QCOMPARE(button->y(), 206 + placed.top() - home.top());
    QCOMPARE(button->x(), 744);
    QCOMPARE(image.geometry(), placed);

    // The load shows on the screen at its new place.
    const QImage shot = f.grabStage();
    int blueOnScreen = 0;
    for (int y = 181; y < 222; ++y) {
        const QPoint p = placed.topLeft() + QPoint(65, y);
        QCOMPARE(shot.pixel(p), drawing.pixel(65, y) | 0xff000000u);
        blueOnScreen += shot.pixel(p) == blue;
    }
    QVERIFY2(blueOnScreen >= 35, qPrintable(QString::number(blueOnScreen)));
}

void TestMoveForces::otherButtonsStartNoDrag_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestMoveForces::otherButtonsStartNoDrag()
{
    QFETCH(Qt::MouseButton, button);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f, 7, 60);
    QTest::mouseClick(forceButton(f, 2), Qt::LeftButton);
    drawing::Picture &image = forceImage(f, 2);
    const QRect home = image.geometry();

    // Row 2's load lies at image x 65, y 140 ... 181.
    const QPoint at = kHome + QPoint(65, 160);
    QTest::mousePress(&f.stage(), button, {}, at);
    QVERIFY(!f.scene().draggingFigure());
    for (QPoint by : {QPoint(3, 2), QPoint(-20, 10), QPoint(40, -30)}) {
        QTest::mouseMove(&f.stage(), at + by);
        QCOMPARE(image.geometry(), home);
    }
    QTest::mouseRelease(&f.stage(), button, {}, at + QPoint(40, -30));
    QVERIFY(!f.scene().draggingFigure());
    for (int j = 1; j <= 7; ++j)
        QCOMPARE(forceImage(f, j).geometry(), homeplace::imageHome(j, 7, 41));

    // The same place still grabs with the left button.
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, at);
    QVERIFY(f.scene().draggingFigure());
    QTest::mouseMove(&f.stage(), at + QPoint(-7, 9));
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, at + QPoint(-7, 9));
    QCOMPARE(image.geometry(), home.translated(-7, 9));
}

// "Ausgangszustand" sends the force images below the photograph; one dragged onto
// the bridge without its button stays hidden there until the button raises it.
void TestMoveForces::imageNotRaisedLiesUnderPhotograph()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    drawing::Picture &image = forceImage(f, 1);
    const QPoint by(-430, 50); // row 1's load from x 595 to x 165, over the photograph
    const QRect destination = image.geometry().translated(by);
    const QImage before = f.grabStage();

    // forceImage1 is the topmost force image at home, so it takes the press without its button.
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, QPoint(595, 130));
    QVERIFY(f.scene().draggingFigure());
    QTest::mouseMove(&f.stage(), QPoint(595, 130) + by);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, QPoint(595, 130) + by);
    QCOMPARE(image.geometry(), destination);
    const auto &order = f.stage().stackingOrder();
    QVERIFY(std::find(order.begin(), order.end(), &image)
            < std::find(order.begin(), order.end(), &f.picture(QStringLiteral("bridgePhoto"))));

    // The figure's non-white pixels that fall on the photograph.
    const QRect photo = f.picture(QStringLiteral("bridgePhoto")).geometry();
    QList<QPoint> figure;
    const QImage &drawing = image.surface();
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) {
            const QPoint client = destination.topLeft() + QPoint(x, y);
            if ((drawing.pixel(x, y) | 0xff000000u) != drawing::colors::white && photo.contains(client))
                figure.append(client);
        }
    QVERIFY2(figure.size() > 100, qPrintable(QString::number(figure.size())));

    QImage under = f.grabStage();
    for (QPoint p : figure)
        QCOMPARE(under.pixel(p), before.pixel(p));

    f.trigger(QStringLiteral("moveForcesAction"));
    QPushButton *button = forceButton(f, 1);
    // Level with its row it would stand at 124 + 50 = 174, on F6's button at 165:
    // the two part evenly, 4 pixels each way.
    QCOMPARE(button->y(), 124 + by.y() + 4);
    QCOMPARE(forceButton(f, 2)->y(), 165 - 4);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.stage().stackingOrder().back(), &image);
    const QImage above = f.grabStage();
    for (QPoint p : figure)
        QCOMPARE(above.pixel(p), drawing.pixel(p - destination.topLeft()) | 0xff000000u);
    // The load itself is blue on the bridge: x 165, y 162 ... 202 (its ends meet the rays).
    int blueOnScreen = 0;
    for (int y = 162; y < 203; ++y)
        blueOnScreen += above.pixel(165, y) == blue;
    QVERIFY2(blueOnScreen >= 35, qPrintable(QString::number(blueOnScreen)));
}

// Force images beyond the load count take no part. With 7 loads from the start
// forceImage8 keeps its first place (520, 320), over row 6's load at home; after
// 11 loads and then 7, forceImage8 ... 11 lie at home with their old figures.
// Hidden, they neither show a figure nor catch a press: the press reaches the
// figures in use, and only a load of the raised figure starts a drag.
void TestMoveForces::unusedImagesAreHiddenAndCatchNoPress_data()
{
    QTest::addColumn<bool>("elevenFirst");
    QTest::newRow("7 loads from the start") << false;
    QTest::newRow("11 loads, then 7") << true;
}

void TestMoveForces::unusedImagesAreHiddenAndCatchNoPress()
{
    QFETCH(bool, elevenFirst);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    if (elevenFirst)
        buildForces(f, 11, 60);
    buildForces(f, 7, 60);
    QRect unusedPlaces[statics::kMaxLoads + 1];
    for (int n = 8; n <= statics::kMaxLoads; ++n) {
        QVERIFY(!forceImage(f, n).isVisible());
        unusedPlaces[n] = forceImage(f, n).geometry();
    }

    // Row 6's load (F2) lies at image x 65, y 304 ... 345; with 11 loads the old
    // figure of forceImage8 (F4 then) had its load at image y 281 ... 307.
    drawing::Picture &image = forceImage(f, 6);
    const QRect home = image.geometry();
    for (const QPoint at : {kHome + QPoint(65, 310), kHome + QPoint(65, 290)}) {
        drawing::Picture *target = f.stage().pictureAt(at);
        QVERIFY(target);
        QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
        QTest::mousePress(&f.stage(), Qt::LeftButton, {}, at);
        QTest::mouseMove(&f.stage(), at + QPoint(-200, -100));
        QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, at + QPoint(-200, -100));
        for (int n = 8; n <= statics::kMaxLoads; ++n)
            QCOMPARE(forceImage(f, n).geometry(), unusedPlaces[n]);
        QCOMPARE(image.geometry(), home);
    }

    const QPoint at = kHome + QPoint(65, 310);
    QTest::mouseClick(forceButton(f, 6), Qt::LeftButton);
    QCOMPARE(f.status(), QStringLiteral("Kraft F2 kann verschoben werden"));
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, at);
    QVERIFY(f.scene().draggingFigure());
    QTest::mouseMove(&f.stage(), at + QPoint(-200, -100));
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, at + QPoint(-200, -100));
    QCOMPARE(image.geometry(), home.translated(-200, -100));
}

void TestMoveForces::arrowKeysMoveTheFrontFigure_data()
{
    QTest::addColumn<bool>("byDrag"); // brought to the front by a drag, else by its button
    QTest::addColumn<bool>("toWindow"); // the key goes to the window, else to the force button
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("offset");

    QTest::newRow("left") << false << false << int(Qt::Key_Left) << int(Qt::NoModifier) << QPoint(-1, 0);
    QTest::newRow("right") << false << false << int(Qt::Key_Right) << int(Qt::NoModifier) << QPoint(1, 0);
    QTest::newRow("up") << false << false << int(Qt::Key_Up) << int(Qt::NoModifier) << QPoint(0, -1);
    QTest::newRow("down") << false << false << int(Qt::Key_Down) << int(Qt::NoModifier) << QPoint(0, 1);
    QTest::newRow("Shift+left") << false << false << int(Qt::Key_Left) << int(Qt::ShiftModifier) << QPoint(-10, 0);
    QTest::newRow("Shift+up") << false << false << int(Qt::Key_Up) << int(Qt::ShiftModifier) << QPoint(0, -10);
    QTest::newRow("Shift+right, keypad") << false << false << int(Qt::Key_Right)
                                         << int(Qt::ShiftModifier | Qt::KeypadModifier) << QPoint(10, 0);
    QTest::newRow("Shift+down to the window") << false << true << int(Qt::Key_Down) << int(Qt::ShiftModifier) << QPoint(0, 10);
    QTest::newRow("left after a drag") << true << true << int(Qt::Key_Left) << int(Qt::NoModifier) << QPoint(-1, 0);
}

// The figure brought to the front last moves by one pixel, with Shift by ten, and
// nothing else does; each press is a step that "Rückgängig" takes back, after
// which the keys still move that figure.
void TestMoveForces::arrowKeysMoveTheFrontFigure()
{
    QFETCH(bool, byDrag);
    QFETCH(bool, toWindow);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, offset);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f, 7, 60);
    int j = 3;
    if (byDrag) {
        // forceImage1 is the topmost at home: its row 1 load takes the press.
        j = 1;
        QTest::mousePress(&f.stage(), Qt::LeftButton, {}, QPoint(595, 130));
        QTest::mouseMove(&f.stage(), QPoint(575, 150));
        QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, QPoint(575, 150));
    } else {
        QTest::mouseClick(forceButton(f, j), Qt::LeftButton);
    }
    QCOMPARE(f.scene().frontFigure(), j);
    const std::vector<QRect> before = imagePlaces(f);
    const QString status = f.status();
    window::History &history = f.mainWindow().history();
    const int steps = history.undoCount();

    QWidget *target = toWindow ? static_cast<QWidget *>(&f.mainWindow()) : forceButton(f, j);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    std::vector<QRect> expected = before;
    expected[j - 1].translate(offset);
    QCOMPARE(imagePlaces(f), expected);
    QCOMPARE(f.status(), status); // without feedback the status stays
    QCOMPARE(history.undoCount(), steps + 1);
    QCOMPARE(history.undoLabel(), QStringLiteral("Kraft F%1 verschieben").arg(8 - j));

    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(imagePlaces(f), before);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(imagePlaces(f), expected);
}

// A key held down repeats: the figure moves with every repeat, and the whole move
// is one step, as a drag is.
void TestMoveForces::heldArrowKeyIsOneStep()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f, 9, 80);
    QPushButton *button = forceButton(f, 5);
    QTest::mouseClick(button, Qt::LeftButton);
    const QRect home = forceImage(f, 5).geometry();
    window::History &history = f.mainWindow().history();
    const int steps = history.undoCount();

    const auto send = [button](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Up, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(button, &event);
    };
    send(QEvent::KeyPress, false);
    for (int n = 0; n < 4; ++n) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    QCOMPARE(forceImage(f, 5).geometry(), home.translated(0, -5));
    QCOMPARE(history.undoCount(), steps + 1);

    // Let go and pressed again: a step of its own.
    send(QEvent::KeyPress, false);
    send(QEvent::KeyRelease, false);
    QCOMPARE(forceImage(f, 5).geometry(), home.translated(0, -6));
    QCOMPARE(history.undoCount(), steps + 2);
    f.trigger(QStringLiteral("undoAction"));
    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(forceImage(f, 5).geometry(), home);
}

void TestMoveForces::arrowKeysLeaveOtherThingsAlone_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("no figure brought to the front") << "none in front";
    QTest::newRow("Ctrl held") << "ctrl";
    QTest::newRow("Alt held") << "alt";
    QTest::newRow("after Teilkräfte") << "components";
    QTest::newRow("after Messlinien, in the spacing field") << "measuring lines";
    QTest::newRow("an open menu") << "menu";
    QTest::newRow("a drag held") << "drag";
}

// Outside "Kräfte verschieben", without a figure brought to the front, with other
// modifiers and where the keys have another use, no figure moves and no step is
// kept; the keys do what they do there.
void TestMoveForces::arrowKeysLeaveOtherThingsAlone()
{
    QFETCH(QString, situation);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f, 7, 60);
    if (situation != QLatin1String("none in front"))
        QTest::mouseClick(forceButton(f, 2), Qt::LeftButton);

    QWidget *target = forceButton(f, 2);
    Qt::KeyboardModifiers modifiers;
    QLineEdit *edit = f.control<QLineEdit>(QStringLiteral("spacingEdit"));
    if (situation == QLatin1String("none in front")) {
        target = &f.mainWindow();
    } else if (situation == QLatin1String("ctrl")) {
        modifiers = Qt::ControlModifier;
    } else if (situation == QLatin1String("alt")) {
        modifiers = Qt::AltModifier;
    } else if (situation == QLatin1String("components")) {
        f.trigger(QStringLiteral("componentsAction"));
        target = &f.mainWindow();
    } else if (situation == QLatin1String("measuring lines")) {
        f.trigger(QStringLiteral("measuringLinesAction"));
        QVERIFY(edit->isVisible());
        edit->setFocus();
        edit->setCursorPosition(0);
        target = edit;
    } else if (situation == QLatin1String("menu")) {
        f.mainWindow().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow()));
        QTest::keyClick(&f.mainWindow(), Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        target = QApplication::activePopupWidget();
    } else if (situation == QLatin1String("drag")) {
        QTest::mousePress(&f.stage(), Qt::LeftButton, {}, loadPoint(f, 2));
        QVERIFY(f.scene().draggingFigure());
    }
    const std::vector<QRect> before = imagePlaces(f);
    window::History &history = f.mainWindow().history();
    const int steps = history.undoCount();
    QWidget *popup = QApplication::activePopupWidget();

    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : target, key, modifiers);
    QCOMPARE(imagePlaces(f), before);
    QCOMPARE(history.undoCount(), steps);

    if (situation == QLatin1String("measuring lines")) {
        // One line ignores up and down: right, left, right.
        QCOMPARE(edit->cursorPosition(), 1);
    } else if (situation == QLatin1String("menu")) {
        // From the first menu to the second, down and up in it, back and to the
        // second again.
        QVERIFY(popup);
        QVERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("settingsMenu"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    } else if (situation == QLatin1String("drag")) {
        QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, loadPoint(f, 2));
        QCOMPARE(imagePlaces(f), before);
    }
}

QTEST_MAIN(TestMoveForces)
#include "tst_moveforces.moc"
