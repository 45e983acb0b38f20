// The main window as the user meets it: the start-up with the about box, the
// layout of the drawing area and its controls, the menu, the fixed size, the status
// bar, "Info ..." and "Ende".

#include "fastclock.h"
#include "programfixture.h"

#include "animation/clock.h"
#include "scene/scene.h"
#include "window/history.h"

#include <QActionGroup>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QToolButton>

namespace {

// The pixels of the drawing area above the status bar that differ from its
// background colour.
int pixelsOffBackground(const QImage &shot, QRgb background)
{
    int count = 0;
    for (int y = 0; y < 537; ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) != background;
    return count;
}

QRgb stageBackground(fixture::ProgramFixture &f)
{
    return f.stage().palette().color(QPalette::Window).rgb();
}

// Names of a menu's entries in their order, separators included.
QStringList actionNames(const QWidget *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names << action->objectName();
    return names;
}

// Keeps every activation from one window, as a window manager that hands a new
// window no focus would.
class NoActivation : public QObject {
public:
    explicit NoActivation(QWidget &window)
        : m_window(window)
    {
        m_window.installEventFilter(this);
    }
    ~NoActivation() override { m_window.removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == &m_window && event->type() == QEvent::WindowActivate;
    }

private:
    QWidget &m_window;
};

QList<QWidget *> layoutControls(fixture::ProgramFixture &f)
{
    QList<QWidget *> controls{f.control("spacingLabel"), f.control("spacingEdit"), f.control("redrawButton")};
    for (int j = 1; j <= 11; ++j)
        controls << f.control(QStringLiteral("forceButton%1").arg(j));
    return controls;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpShowsAboutBoxThenEmptyArea();
    void startUpRunsOnlyAtFirstActivation();
    void firstFrameShowsNoLayout();
    void startUpRunsWithoutActivation();
    void captionIsExactlyTheProgramName();
    void drawingAreaLiesBelowMenu();
    void picturesStartInPlace_data();
    void picturesStartInPlace();
    void picturesStartHidden();
    void childWidgetsStartInPlace_data();
    void childWidgetsStartInPlace();
    void tabOrderFollowsCreationOrder();
    void picturesStackByRule();
    void childWidgetsLieAbovePictures();
    void menuItems_data();
    void menuItems();
    void menuStructure();
    void menuCommandsThatAreSteps_data();
    void menuCommandsThatAreSteps();
    void menuBarShowsAllEntriesWhole();
    void windowKeepsItsSize();
    void menuHoverKeepsStatusText();
    void infoShowsAboutBoxModally();
    void aboutBoxLayout_data();
    void aboutBoxLayout();
    void endeOutsideEventLoopLeavesModalWindowsWorking();
    void endeQuitsAfterRunningHandlerReturns_data();
    void endeQuitsAfterRunningHandlerReturns();
};

void TestMainWindow::startUpShowsAboutBoxThenEmptyArea()
{
    fixture::ProgramFixture f;
    // What the about box sees of the main window while it is open.
    int offBackgroundWhileAboutBox = -1;
    bool aboutBoxModal = false;
    fixture::onNextModal([&](QWidget *modal) {
        aboutBoxModal = modal == &f.program->aboutDialog && static_cast<QDialog *>(modal)->isModal();
        offBackgroundWhileAboutBox = pixelsOffBackground(f.grabStage(), stageBackground(f));
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    f.mainWindow().show();
    f.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow()));
    QTRY_VERIFY(offBackgroundWhileAboutBox >= 0);
    QVERIFY(aboutBoxModal);
    QCOMPARE(offBackgroundWhileAboutBox, 0);
    QTRY_VERIFY(!f.program->aboutDialog.isVisible());

    QCOMPARE(f.status(), QString());
    QCOMPARE(pixelsOffBackground(f.grabStage(), stageBackground(f)), 0);
    QCOMPARE(f.scene().loadCount(), 7);
    QCOMPARE(f.scene().poleDistance(), 60);
    QCOMPARE(f.scene().speedStep(), 9);
}

void TestMainWindow::startUpRunsOnlyAtFirstActivation()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    const QImage built = f.grabStage();
    QVERIFY(pixelsOffBackground(built, stageBackground(f)) > 0);

    // Any modal window opening from here on would be a second start-up.
    fixture::ModalWatch watch;

    // Another window takes the focus, then the main window again.
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow()));
    // An activation event that reaches the window directly.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&f.mainWindow(), &activate);
    QTest::qWait(600);
    QCOMPARE(watch.count(), 0);

    // Returning from the about box of "Info ..." does not run it either.
    f.trigger("aboutAction");
    QCOMPARE(watch.count(), 1);
    QVERIFY(!f.program->aboutDialog.isVisible());
    QTest::qWait(600);
    QCOMPARE(watch.count(), 1);

    QCOMPARE(f.status(), scene::texts::nextTotalForce);
    QCOMPARE(f.grabStage(), built);
}

// Shown, never activated: the window paints what the start-up routine leaves
// behind, long before it runs.
void TestMainWindow::firstFrameShowsNoLayout()
{
    fixture::ProgramFixture f;
    NoActivation noActivation(f.mainWindow());
    f.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow()));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    QCOMPARE(pixelsOffBackground(f.grabStage(), stageBackground(f)), 0);
    for (const QWidget *control : layoutControls(f))
        QVERIFY2(!control->isVisible(), qPrintable(control->objectName()));
    for (const drawing::Picture *picture : f.stage().stackingOrder())
        QVERIFY2(!picture->isVisible(), qPrintable(picture->objectName()));
    QVERIFY(f.statusBar()->isVisible());
    QCOMPARE(f.status(), QString());
    // Hidden where they were made: the start-up routine places them.
    QCOMPARE(f.control("forceButton1")->geometry(), QRect(744, 80, 33, 17));
    QCOMPARE(f.control<QPushButton>("forceButton1")->text(), QStringLiteral("F7"));
}

// A window manager that focuses no new window: the start-up routine runs a moment
// after the window shows, once, and a later activation does not run it again.
void TestMainWindow::startUpRunsWithoutActivation()
{
    fixture::ProgramFixture f;
    QWidget *firstModal = nullptr;
    int modals = 0;
    int offBackgroundWhileAboutBox = -1;
    QElapsedTimer sinceShow;
    qint64 aboutAfterMs = -1;
    fixture::onNextModal([&](QWidget *modal) {
        aboutAfterMs = sinceShow.elapsed();
        firstModal = modal;
        ++modals;
        offBackgroundWhileAboutBox = pixelsOffBackground(f.grabStage(), stageBackground(f));
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    {
        NoActivation noActivation(f.mainWindow());
        sinceShow.start();
        f.mainWindow().show();
        QTRY_COMPARE_WITH_TIMEOUT(modals, 1, 10000);
    }
    // Not at once: an activation that follows the show closely runs it instead.
    QVERIFY2(aboutAfterMs >= 250, qPrintable(QString::number(aboutAfterMs)));
    QCOMPARE(firstModal, &f.program->aboutDialog);
    QCOMPARE(offBackgroundWhileAboutBox, 0);
    QTRY_VERIFY(!f.program->aboutDialog.isVisible());
    QCOMPARE(f.scene().loadCount(), 7);
    QCOMPARE(f.scene().poleDistance(), 60);
    QCOMPARE(f.scene().speedStep(), 9);
    QCOMPARE(f.status(), QString());
    for (int n = 1; n <= 7; ++n)
        QVERIFY(f.scene().forceImages()[n]->isVisible());

    // The first activation that does reach the window comes too late to run it: a
    // modal window from here on would be a second start-up.
    fixture::ModalWatch watch;
    f.mainWindow().activateWindow();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&f.mainWindow(), &activate);
    QTest::qWait(800);
    QCOMPARE(watch.count(), 0);
    f.trigger("initialSceneAction");
    QCOMPARE(f.status(), scene::texts::nextTotalForce);
}

void TestMainWindow::captionIsExactlyTheProgramName()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QCOMPARE(f.mainWindow().windowTitle(), QStringLiteral("Wölbkraft"));
    QCOMPARE(f.mainWindow().windowHandle()->title(), QStringLiteral("Wölbkraft"));
    // The window system would append a non-empty display name to every title.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
}

void TestMainWindow::drawingAreaLiesBelowMenu()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    const QMenuBar *bar = f.mainWindow().menuBar();
    QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(bar->width(), 792);
    QCOMPARE(QRect(f.stage().mapTo(&f.mainWindow(), QPoint(0, 0)), f.stage().size()), QRect(0, bar->height(), 792, 554));
    QCOMPARE(f.mainWindow().size(), QSize(792, bar->height() + 554));
    QCOMPARE(f.statusBar()->geometry(), QRect(0, 537, 792, 17));
    QCOMPARE(f.statusBar()->parentWidget(), &f.stage());
    QVERIFY(f.statusBar()->isVisible());
}

void TestMainWindow::picturesStartInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("transparent");

    // The pictures whose place the scene keeps: the photograph and the train are
    // stretched to these rectangles, the two overlays lie on the photograph, and
    // the arch marks and the value labels cover the whole drawing area.
    QTest::newRow("bridgePhoto") << "bridgePhoto" << QRect(16, 60, 481, 355) << false;
    QTest::newRow("train") << "train" << QRect(16, 251, 473, 49) << false;
    QTest::newRow("measuringLines") << "measuringLines" << QRect(16, 60, 481, 245) << true;
    QTest::newRow("linesOfAction") << "linesOfAction" << QRect(16, 60, 481, 161) << true;
    QTest::newRow("finishedArch") << "finishedArch" << QRect(0, 0, 792, 554) << true;
    QTest::newRow("loadCase") << "loadCase" << QRect(0, 0, 792, 554) << true;
    QTest::newRow("archMarks") << "archMarks" << QRect(0, 0, 792, 554) << true;
    QTest::newRow("valueLabels") << "valueLabels" << QRect(0, 0, 792, 554) << true;
    QTest::newRow("boardMark") << "boardMark" << QRect(0, 0, 792, 554) << true;
    QTest::newRow("ruler") << "ruler" << QRect(0, 0, 792, 554) << true;
}

// Where those pictures start, before the first activation lets the scene move
// anything.
void TestMainWindow::picturesStartInPlace()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, transparent);

    fixture::ProgramFixture f;
    const drawing::Picture *picture = f.stage().picture(name);
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), place);
    QCOMPARE(picture->isTransparent(), transparent);
}

// Every picture exists once, hidden and without a surface until the scene draws
// it; only the photograph and the train are opaque.
void TestMainWindow::picturesStartHidden()
{
    fixture::ProgramFixture f;
    QStringList expected = {"bridgePhoto", "measuringLines", "linesOfAction", "rayCopy", "train", "finishedArch", "loadCase", "archMarks", "valueLabels", "boardMark", "ruler"};
    for (int n = 1; n <= 11; ++n)
        expected << QStringLiteral("loadArrow%1").arg(n) << QStringLiteral("forceImage%1").arg(n);
    QStringList names;
    for (const drawing::Picture *picture : f.stage().stackingOrder()) {
        names << picture->objectName();
        QVERIFY2(!picture->isVisible(), qPrintable(picture->objectName()));
        QVERIFY2(!picture->hasSurface(), qPrintable(picture->objectName()));
        const bool opaque = picture->objectName() == "bridgePhoto" || picture->objectName() == "train";
        QCOMPARE(picture->isTransparent(), !opaque);
    }
    expected.sort();
    names.sort();
    QCOMPARE(names, expected);
}

void TestMainWindow::childWidgetsStartInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");

    QTest::newRow("spacingLabel") << "spacingLabel" << QRect(456, 10, 42, 13) << "Abstand:";
    QTest::newRow("spacingEdit") << "spacingEdit" << QRect(504, 8, 33, 21) << "30";
    const char *captions[] = {"", "F7", "F6", "F5", "F4", "F3", "F2", "F1", "F8", "F9", "F10", "F11"};
    for (int j = 1; j <= 11; ++j) {
        const QString name = QStringLiteral("forceButton%1").arg(j);
        QTest::newRow(qPrintable(name)) << name << QRect(744, 48 + 32 * j, 33, 17) << QString::fromLatin1(captions[j]);
    }
    QTest::newRow("redrawButton") << "redrawButton" << QRect(544, 8, 97, 21) << "neu zeichnen";
    QTest::newRow("statusBar") << "statusBar" << QRect(0, 537, 792, 17) << "";
}

void TestMainWindow::childWidgetsStartInPlace()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);

    fixture::ProgramFixture f;
    QWidget *control = f.control(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &f.stage());
    QCOMPARE(control->geometry(), place);
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        QCOMPARE(edit->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    else if (auto *bar = qobject_cast<QStatusBar *>(control))
        QCOMPARE(bar->currentMessage(), text);
    else
        QFAIL("unexpected kind of control");
}

void TestMainWindow::tabOrderFollowsCreationOrder()
{
    fixture::ProgramFixture f;
    const QStringList expected = {"spacingEdit", "forceButton1", "forceButton2", "forceButton3", "forceButton4", "forceButton5", "forceButton6",
                                "forceButton7", "redrawButton", "forceButton8", "forceButton9", "forceButton10", "forceButton11"};
    QStringList chain;
    QWidget *w = f.control("spacingEdit");
    for (int guard = 0; guard < 200 && chain.size() < expected.size(); ++guard) {
        if (expected.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    }
    QCOMPARE(chain, expected);
}

// The stacking that the drawing relies on, before the scene brings anything to
// the front: the photograph with the measuring overlay on it at the bottom, the
// lines of action below the load arrows that hang on them, the moving copy of a
// ray above the first seven figures it passes, the pictures of loads 8 ... 11
// above everything of the first seven and the train, a load case over the
// finished arch, the arch marks, the value labels and the board's mark on top.
void TestMainWindow::picturesStackByRule()
{
    fixture::ProgramFixture f;
    QStringList order;
    for (const drawing::Picture *picture : f.stage().stackingOrder())
        order << picture->objectName();
    const auto level = [&](const QString &name) { return order.indexOf(name); };
    const auto arrow = [](int n) { return QStringLiteral("loadArrow%1").arg(n); };
    const auto image = [](int n) { return QStringLiteral("forceImage%1").arg(n); };

    QCOMPARE(level("bridgePhoto"), 0);
    QCOMPARE(level("measuringLines"), 1);
    QCOMPARE(level("finishedArch"), order.size() - 6);
    QCOMPARE(level("loadCase"), order.size() - 5);
    QCOMPARE(level("archMarks"), order.size() - 4);
    QCOMPARE(level("valueLabels"), order.size() - 3);
    QCOMPARE(level("boardMark"), order.size() - 2);
    QCOMPARE(level("ruler"), order.size() - 1);
    for (int n = 1; n <= 11; ++n)
        QVERIFY2(level("linesOfAction") < level(arrow(n)), qPrintable(arrow(n)));
    for (int n = 1; n <= 7; ++n) {
        QVERIFY2(level(image(n)) < level("rayCopy"), qPrintable(image(n)));
        for (int later = 8; later <= 11; ++later) {
            QVERIFY(level(arrow(n)) < level(arrow(later)));
            QVERIFY(level(image(n)) < level(image(later)));
            QVERIFY(level("train") < level(arrow(later)));
        }
    }
    // Loads 8 ... 11 in order, their arrows below their figures.
    for (int n = 8; n < 11; ++n) {
        QVERIFY(level(arrow(n)) < level(arrow(n + 1)));
        QVERIFY(level(image(n)) < level(image(n + 1)));
    }
    QVERIFY(level(arrow(11)) < level(image(8)));
}

// A picture brought to the front and painted black over a force button and the
// status bar still shows them: child widgets paint above every picture and
// take the clicks there.
void TestMainWindow::childWidgetsLieAbovePictures()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    f.trigger("moveForcesAction");
    auto *button = f.control<QPushButton>("forceButton1");
    QVERIFY(button->isVisible());

    drawing::Picture &cover = f.picture("forceImage1");
    cover.setGeometry(QRect(700, 0, 92, 554));
    cover.setTransparent(false);
    cover.canvas().fillWhite();
    cover.canvas().pen().width = 3;
    for (int y = 0; y < 554; ++y) {
        cover.canvas().moveTo(0, y);
        cover.canvas().lineTo(92, y);
    }
    cover.bringToFront();
    bool pressed = false;
    cover.onMouseDown = [&](const drawing::PictureMouseEvent &) { pressed = true; };

    const QImage shot = f.grabStage();
    const QPoint centre = button->geometry().center();
    QVERIFY(shot.pixel(centre) != qRgb(0, 0, 0));
    QVERIFY(shot.pixel(750, 545) != qRgb(0, 0, 0));
    // Beside the controls the picture shows.
    QCOMPARE(shot.pixel(720, 10), qRgb(0, 0, 0));

    QTest::mouseClick(f.mainWindow().windowHandle(), Qt::LeftButton, {}, f.stage().mapTo(&f.mainWindow(), centre));
    QVERIFY(!pressed);
    QCOMPARE(f.status(), scene::texts::forceMovable(7));
}

void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");

    QTest::newRow("infoMenu") << "infoMenu" << "Informationen" << false << false;
    QTest::newRow("bridgeExamplesAction") << "bridgeExamplesAction" << "Brückenbeispiele" << false << false;
    QTest::newRow("programPageAction") << "programPageAction" << "zum Programm" << false << false;
    QTest::newRow("aboutAction") << "aboutAction" << "Info ..." << false << false;
    QTest::newRow("settingsMenu") << "settingsMenu" << "Einstellungen" << false << false;
    QTest::newRow("loads7Action") << "loads7Action" << "7 Kräfte" << true << true;
    QTest::newRow("loads9Action") << "loads9Action" << "9 Kräfte" << true << false;
    QTest::newRow("loads11Action") << "loads11Action" << "11 Kräfte" << true << false;
    QTest::newRow("poleDistance60Action") << "poleDistance60Action" << "\"Zentralpunktabstand\"  60 Pixel" << true << true;
    QTest::newRow("poleDistance80Action") << "poleDistance80Action" << "\"Zentralpunktabstand\"  80 Pixel" << true << false;
    QTest::newRow("poleDistance100Action") << "poleDistance100Action" << "\"Zentralpunktabstand\"  100 Pixel" << true << false;
    QTest::newRow("speedSlowAction") << "speedSlowAction" << "Verschiebe-Geschwindigkeit  -  langsam" << true << false;
    QTest::newRow("speedMediumAction") << "speedMediumAction" << "Verschiebe-Geschwindigkeit  -  mittel" << true << true;
    QTest::newRow("speedFastAction") << "speedFastAction" << "Verschiebe-Geschwindigkeit  -  schnell" << true << false;
    QTest::newRow("initialSceneAction") << "initialSceneAction" << "Ausgangszustand" << false << false;
    QTest::newRow("totalForceAction") << "totalForceAction" << "Gesamtkraft" << false << false;
    QTest::newRow("componentsAction") << "componentsAction" << "Teilkräfte" << false << false;
    QTest::newRow("parallelogramsAction") << "parallelogramsAction" << "Kräfteparallelogramme" << false << false;
    QTest::newRow("moveForcesAction") << "moveForcesAction" << "Kräfte verschieben" << false << false;
    QTest::newRow("measuringLinesAction") << "measuringLinesAction" << "Messlinien" << false << false;
    QTest::newRow("quitAction") << "quitAction" << "Ende" << false << false;
    QTest::newRow("extrasMenu") << "extrasMenu" << "Extras" << false << false;
    QTest::newRow("demonstrationAction") << "demonstrationAction" << "Bogen vorführen" << false << false;
    QTest::newRow("feedbackAction") << "feedbackAction" << "Rückmeldung beim Verschieben" << true << false;
    QTest::newRow("valuesAction") << "valuesAction" << "Kräfte und Maße" << true << false;
}

// Caption and check mark as the menu shows them after start-up.
void TestMainWindow::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    const QList<QAction *> found = f.mainWindow().findChildren<QAction *>(name);
    QVERIFY(!found.isEmpty());
    QAction *action = found.constFirst();
    for (QAction *other : found)
        QCOMPARE(other, action);
    QCOMPARE(action->text().remove(QLatin1Char('&')), caption);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(action->isChecked(), checked);
    QVERIFY(action->isVisible());
    QVERIFY(action->isEnabled());
}

void TestMainWindow::menuStructure()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    const QMenuBar *bar = f.mainWindow().menuBar();
    QCOMPARE(actionNames(bar), QStringList({"infoMenu", "settingsMenu", "initialSceneAction", "totalForceAction",
                                            "componentsAction", "parallelogramsAction", "moveForcesAction", "measuringLinesAction", "extrasMenu", "quitAction"}));
    // The three submenus; every other entry of the bar is a command of its own.
    for (QAction *action : bar->actions())
        QCOMPARE(action->menu() != nullptr, action->objectName() == "infoMenu" || action->objectName() == "settingsMenu"
                                                || action->objectName() == "extrasMenu");
    // "Extras" holds what goes beyond the construction itself.
    QCOMPARE(f.action("extrasMenu")->text().remove(QLatin1Char('&')), QStringLiteral("Extras"));
    QCOMPARE(actionNames(f.action("extrasMenu")->menu()), QStringList({"demonstrationAction", "feedbackAction", "valuesAction", "showArchAction", "loadCaseAction", "", "undoAction", "redoAction", "startOverAction", "", "loadsAndPoleAction", "taskAction", "", "openLessonAction", "saveLessonAction", "savePictureAction", "worksheetAction", "printPictureAction", "", "magnificationMenu", "boardAction", "", "languageMenu"}));

    const QMenu *info = f.action("infoMenu")->menu();
    // Separators carry no name: they show as empty entries here.
    QCOMPARE(actionNames(info), QStringList({"bridgeExamplesAction", "programPageAction", "", "aboutAction"}));
    const QMenu *settings = f.action("settingsMenu")->menu();
    QCOMPARE(actionNames(settings), QStringList({"loads7Action", "loads9Action", "loads11Action", "", "poleDistance60Action", "poleDistance80Action",
                                                 "poleDistance100Action", "", "speedSlowAction", "speedMediumAction", "speedFastAction"}));
    for (const QMenu *menu : {info, settings})
        for (QAction *action : menu->actions())
            QCOMPARE(action->isSeparator(), action->objectName().isEmpty());
    // Each block of settings is one group: checking one entry unchecks the others.
    const QList<QAction *> entries = settings->actions();
    for (int block : {0, 4, 8}) {
        QActionGroup *group = entries[block]->actionGroup();
        QVERIFY(group);
        QCOMPARE(group->actions(), entries.mid(block, 3));
    }
}

void TestMainWindow::menuCommandsThatAreSteps_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer"); // of the modal window the command opens, if any
    QTest::addColumn<QString>("step"); // what "Rückgängig" then names; empty: no step
    const int none = -1;
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    QTest::newRow("Ausgangszustand") << "initialSceneAction" << none << "Ausgangszustand";
    QTest::newRow("Gesamtkraft") << "totalForceAction" << none << "Gesamtkraft";
    QTest::newRow("9 Kräfte") << "loads9Action" << none << "9 Kräfte";
    QTest::newRow("Zentralpunktabstand 100") << "poleDistance100Action" << none << "\"Zentralpunktabstand\"  100 Pixel";
    QTest::newRow("langsam") << "speedSlowAction" << none << "Verschiebe-Geschwindigkeit  -  langsam";
    QTest::newRow("Bogen vorführen") << "demonstrationAction" << none << "Bogen vorführen";
    QTest::newRow("Rückmeldung") << "feedbackAction" << none << "Rückmeldung beim Verschieben";
    QTest::newRow("Neu beginnen") << "startOverAction" << none << "Neu beginnen";
    QTest::newRow("Lasten und Pol, accepted") << "loadsAndPoleAction" << accepted << "Lasten und Pol";
    QTest::newRow("Lasten und Pol, cancelled") << "loadsAndPoleAction" << rejected << "";
    QTest::newRow("Übung, accepted") << "taskAction" << accepted << "Übung";
    QTest::newRow("Übung, cancelled") << "taskAction" << rejected << "";
    QTest::newRow("Kräfte und Maße") << "valuesAction" << none << "";
    QTest::newRow("English") << "languageEnglishAction" << none << "";
    QTest::newRow("Vollbild") << "fullScreenAction" << none << "";
    QTest::newRow("Info") << "aboutAction" << accepted << "";
    QTest::newRow("Brückenbeispiele") << "bridgeExamplesAction" << accepted << "";
    QTest::newRow("Bild speichern, cancelled") << "savePictureAction" << rejected << "";
    QTest::newRow("Stunde öffnen, cancelled") << "openLessonAction" << rejected << "";
    QTest::newRow("Stunde speichern, cancelled") << "saveLessonAction" << rejected << "";
}

// The commands that undo takes back one at a time, each named by its caption; the
// others (the windows, the language, the magnification, a dialog cancelled) leave
// the history as it was.
void TestMainWindow::menuCommandsThatAreSteps()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QString, step);

    FastClock fast;
    SleepGuard noPause;
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    const window::History &history = f.mainWindow().history();
    const int kept = history.undoCount();
    const QString before = history.undoLabel();
    if (answer >= 0)
        fixture::onNextModal([answer](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(answer);
        });
    f.trigger(command);
    QCOMPARE(history.undoCount(), kept + (step.isEmpty() ? 0 : 1));
    QCOMPARE(history.undoLabel(), step.isEmpty() ? before : step);
    QCOMPARE(history.redoCount(), 0);
}

void TestMainWindow::menuBarShowsAllEntriesWhole()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QMenuBar *bar = f.mainWindow().menuBar();
    QVERIFY(bar->isVisible());
    int right = 0;
    for (QAction *action : bar->actions()) {
        const QRect place = bar->actionGeometry(action);
        QVERIFY2(!place.isEmpty(), qPrintable(action->objectName()));
        QVERIFY2(bar->rect().contains(place), qPrintable(action->objectName()));
        // The entry is wide enough for its caption.
        QVERIFY2(place.width() > bar->fontMetrics().horizontalAdvance(action->text().remove(QLatin1Char('&'))),
                 qPrintable(action->objectName()));
        QVERIFY(place.left() >= right);
        right = place.right();
    }
    auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(!extension || !extension->isVisible());
}

void TestMainWindow::windowKeepsItsSize()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    const QSize size = f.mainWindow().size();
    QCOMPARE(f.mainWindow().minimumSize(), size);
    QCOMPARE(f.mainWindow().maximumSize(), size);
    for (const QSize attempt : {QSize(1000, 800), QSize(400, 300), QSize(792, 700), size + QSize(0, -1)}) {
        f.mainWindow().resize(attempt);
        QCoreApplication::processEvents();
        QCOMPARE(f.mainWindow().size(), size);
    }
    // The size hints the window system gets: a dragged frame cannot change the size.
    QCOMPARE(f.mainWindow().windowHandle()->minimumSize(), size);
    QCOMPARE(f.mainWindow().windowHandle()->maximumSize(), size);
    QCOMPARE(f.stage().size(), QSize(792, 554));
}

// The status bar keeps its text while a menu opens and its entries are hovered:
// nothing but the scene commands sets it.
void TestMainWindow::menuHoverKeepsStatusText()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    const QString text = scene::texts::nextTotalForce;
    QCOMPARE(f.status(), text);

    QMenuBar *bar = f.mainWindow().menuBar();
    QMenu *settings = f.action("settingsMenu")->menu();
    QTest::mouseMove(bar, bar->actionGeometry(f.action("settingsMenu")).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(f.action("settingsMenu")).center());
    QTRY_VERIFY(settings->isVisible());
    for (QAction *action : settings->actions()) {
        if (action->isSeparator())
            continue;
        QTest::mouseMove(settings, settings->actionGeometry(action).center());
        settings->setActiveAction(action);
        QCoreApplication::processEvents();
        QCOMPARE(settings->activeAction(), action);
        QCOMPARE(f.status(), text);
    }
    settings->close();
    QTRY_VERIFY(!settings->isVisible());
    QCOMPARE(f.status(), text);

    // A status tip, empty or not, sent where the window system sends it.
    for (QWidget *target : {static_cast<QWidget *>(&f.mainWindow()), static_cast<QWidget *>(bar),
                            static_cast<QWidget *>(settings), static_cast<QWidget *>(&f.stage())}) {
        QStatusTipEvent empty{QString()};
        QApplication::sendEvent(target, &empty);
        QStatusTipEvent other(QStringLiteral("Hinweis"));
        QApplication::sendEvent(target, &other);
        QCOMPARE(f.status(), text);
    }
    // The one status bar is the program's own.
    QCOMPARE(f.mainWindow().findChildren<QStatusBar *>().size(), 1);
}

void TestMainWindow::infoShowsAboutBoxModally()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    const QImage before = f.grabStage();

    QWidget *shown = nullptr;
    bool modal = false;
    bool mainWindowBlocked = false;
    fixture::onNextModal([&](QWidget *w) {
        shown = w;
        modal = static_cast<QDialog *>(w)->isModal();
        // A click on the main window's menu does not get through.
        QMenuBar *bar = f.mainWindow().menuBar();
        QTest::mouseClick(f.mainWindow().windowHandle(), Qt::LeftButton, {},
                          bar->mapTo(&f.mainWindow(), bar->actionGeometry(f.action("settingsMenu")).center()));
        QCoreApplication::processEvents();
        mainWindowBlocked = !f.action("settingsMenu")->menu()->isVisible();
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("okButton"));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    f.trigger("aboutAction");
    QCOMPARE(shown, &f.program->aboutDialog);
    QVERIFY(modal);
    QVERIFY(mainWindowBlocked);
    QVERIFY(!f.program->aboutDialog.isVisible());
    QCOMPARE(f.program->aboutDialog.result(), int(QDialog::Accepted));
    // The scene and its status are untouched.
    QCOMPARE(f.status(), scene::texts::nextTotalForce);
    QCOMPARE(f.grabStage(), before);
}

void TestMainWindow::aboutBoxLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");

    QTest::newRow("frame") << "frame" << "aboutDialog" << QRect(24, 8, 505, 209);
    QTest::newRow("photo1") << "photo1" << "frame" << QRect(32, 16, 113, 89);
    QTest::newRow("photo2") << "photo2" << "frame" << QRect(196, 16, 113, 89);
    QTest::newRow("photo3") << "photo3" << "frame" << QRect(360, 16, 113, 89);
    QTest::newRow("titleLabel") << "titleLabel" << "frame" << QRect(178, 140, 149, 24);
    QTest::newRow("okButton") << "okButton" << "aboutDialog" << QRect(208, 232, 137, 33);
}

// Read while the box is shown by "Info ...".
void TestMainWindow::aboutBoxLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    AboutDialog &box = f.program->aboutDialog;
    QRect seen;
    QString seenParent;
    bool seenVisible = false;
    fixture::onNextModal([&](QWidget *modal) {
        if (QWidget *w = box.findChild<QWidget *>(name)) {
            seen = w->geometry();
            seenParent = w->parentWidget()->objectName();
            seenVisible = w->isVisible();
        }
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    f.trigger("aboutAction");
    QCOMPARE(seenParent, parent);
    QCOMPARE(seen, place);
    QVERIFY(seenVisible);

    QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
    QCOMPARE(box.size(), QSize(555, 279));
    QCOMPARE(box.minimumSize(), QSize(555, 279));
    QCOMPARE(box.maximumSize(), QSize(555, 279));
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("Wölbkraft"));
    QCOMPARE(box.findChild<QPushButton *>(QStringLiteral("okButton"))->text(), QStringLiteral("OK"));
    for (const char *photo : {"photo1", "photo2", "photo3"}) {
        const auto *label = box.findChild<QLabel *>(QString::fromLatin1(photo));
        QVERIFY2(label && !label->pixmap().isNull() && label->hasScaledContents(), photo);
    }
}

void TestMainWindow::endeQuitsAfterRunningHandlerReturns_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("Ende") << false;
    QTest::newRow("closing the main window") << true;
}

// "Ende", or closing the main window, while an animation runs: the animation goes
// on to its end with the window shown, and the event loop ends once the handler
// that runs it has returned; then the windows close.
void TestMainWindow::endeQuitsAfterRunningHandlerReturns()
{
    QFETCH(bool, closeWindow);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    FastClock fast;

    QSignalSpy ended(&f.mainWindow(), &MainWindow::ended);
    int endedAtQuit = -1;
    bool quitChosen = false;
    bool animationRunningAtQuit = false;
    bool windowShownAfterQuit = false;
    bool handlerReturned = false;
    bool windowShownToTheEnd = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        // Chosen at the first wait of the animation.
        QTimer::singleShot(0, &guard, [&] {
            animationRunningAtQuit = f.status() == scene::texts::nextTotalForce;
            if (closeWindow)
                f.mainWindow().close();
            else
                f.trigger("quitAction");
            quitChosen = true;
            endedAtQuit = ended.count();
            windowShownAfterQuit = f.mainWindow().isVisible();
        });
        f.trigger("totalForceAction");
        handlerReturned = true;
        windowShownToTheEnd = f.mainWindow().isVisible() && f.status() == scene::texts::nextComponents;
    });
    // Ends a loop that the quit failed to end, so that the checks below report it.
    QTimer::singleShot(60000, &guard, [] { QCoreApplication::exit(1); });
    const int code = QApplication::exec();

    QCOMPARE(code, 0);
    QVERIFY(quitChosen);
    QVERIFY(animationRunningAtQuit);
    // "Ende" took effect once, after the animation.
    QCOMPARE(endedAtQuit, 0);
    QCOMPARE(ended.count(), 1);
    QVERIFY(windowShownAfterQuit);
    QVERIFY(handlerReturned);
    QVERIFY(windowShownToTheEnd);
    // The animation ran to its end: every arrow in its slot of the load line.
    const scene::Scene &s = f.scene();
    for (int n = 1; n <= s.loadCount(); ++n) {
        QCOMPARE(s.loadArrows()[n]->left(), 530 + s.poleDistance() + 5 - 20);
        QCOMPARE(s.loadArrows()[n]->top(), 400 - n * s.loadLength());
    }
    QVERIFY(!f.mainWindow().isVisible());
}

// Outside the event loop (as in these tests) "Ende" has nothing to end, and the
// next modal window still opens and waits for its answer.
void TestMainWindow::endeOutsideEventLoopLeavesModalWindowsWorking()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("quitAction");
    QVERIFY(f.mainWindow().isVisible());
    bool shown = false;
    fixture::onNextModal([&](QWidget *modal) {
        shown = modal == &f.program->aboutDialog;
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    f.trigger("aboutAction");
    QVERIFY(shown);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
