#include "app/mainwindow.h"

#include "app/aboutdialog.h"
#include "app/magnifier.h"
#include "app/pictureexport.h"
#include "infopages/infowindow.h"
#include "platform/jpegdecoder.h"
#include "platform/picture.h"
#include "platform/programfont.h"
#include "platform/stage.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QThread>

namespace {

const QString kTitle = QStringLiteral("Wölbkraft");

struct PictureDesign {
    const char *name;
    QRect geometry;
    bool transparent;
};

// The drawing area's pictures in creation order, which is their first stacking
// order (later ones lie above earlier ones).
constexpr PictureDesign kPictures[] = {
    {"bridgePhoto", {16, 60, 481, 355}, false},
    {"measuringLines", {16, 60, 481, 245}, true},
    {"forceImage2", {512, 32, 161, 49}, true},
    {"forceImage1", {480, 0, 161, 41}, true},
    {"forceImage4", {504, 144, 161, 41}, true},
    {"linesOfAction", {16, 60, 481, 161}, true},
    {"loadArrow1", {64, 96, 41, 30}, true},
    {"loadArrow2", {88, 96, 41, 41}, true},
    {"loadArrow3", {120, 96, 41, 30}, true},
    {"loadArrow4", {152, 96, 41, 41}, true},
    {"loadArrow5", {184, 96, 41, 30}, true},
    {"loadArrow6", {216, 96, 41, 41}, true},
    {"loadArrow7", {256, 96, 41, 41}, true},
    {"forceImage3", {504, 96, 161, 41}, true},
    {"forceImage5", {504, 192, 161, 41}, true},
    {"forceImage7", {512, 312, 161, 41}, true},
    {"forceImage6", {504, 248, 161, 41}, true},
    {"rayCopy", {504, 368, 161, 73}, true},
    {"train", {16, 251, 473, 49}, false},
    {"loadArrow8", {264, 104, 41, 41}, true},
    {"loadArrow9", {272, 112, 41, 41}, true},
    {"loadArrow10", {280, 120, 41, 41}, true},
    {"loadArrow11", {288, 128, 41, 41}, true},
    {"forceImage8", {520, 320, 161, 41}, true},
    {"forceImage9", {528, 328, 161, 41}, true},
    {"forceImage10", {536, 336, 161, 41}, true},
    {"forceImage11", {544, 344, 161, 41}, true},
};

// Force buttons in creation order: forceButton1 ... forceButton7 come before the
// redraw button and the status bar, forceButton8 ... forceButton11 after them.
constexpr int kButtonTops[] = {0, 80, 112, 144, 176, 208, 240, 272, 304, 336, 368, 400};
constexpr int kButtonLeft = 744;

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(kTitle);
    createControls();
    createMenu();
    m_scene = std::make_unique<scene::Scene>(m_controls);
    setFixedSize(m_stage->width(), menuBar()->sizeHint().height() + m_stage->height());
}

MainWindow::~MainWindow()
{
    // Children are destroyed after the members: the drawing area, taken down with
    // the window, would hand a held mouse capture's release to the scene that has
    // already gone. Destroy it first.
    delete m_stage;
}

void MainWindow::setWindows(AboutDialog *aboutDialog, InfoWindow *infoWindow)
{
    m_aboutDialog = aboutDialog;
    m_infoWindow = infoWindow;
}

void MainWindow::createControls()
{
    // The drawing area sits centred in the space below the menu bar, which it fills
    // exactly except in full screen.
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("stageArea"));
    auto *layout = new QGridLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stage = new platform::Stage(area);
    m_stage->setObjectName(QStringLiteral("stage"));
    m_stage->setFixedSize(kClientWidth, kClientHeight);
    layout->addWidget(m_stage, 0, 0, Qt::AlignCenter);
    setCentralWidget(area);
    m_controls.stage = m_stage;

    for (const PictureDesign &design : kPictures)
        m_stage->addPicture(QString::fromLatin1(design.name), design.geometry, design.transparent);
    for (int n = 1; n <= scene::kMaxLoads; ++n) {
        m_controls.loadArrows[n] = m_stage->picture(QStringLiteral("loadArrow%1").arg(n));
        m_controls.forceImages[n] = m_stage->picture(QStringLiteral("forceImage%1").arg(n));
    }
    m_controls.bridgePhoto = m_stage->picture(QStringLiteral("bridgePhoto"));
    m_controls.measuringLines = m_stage->picture(QStringLiteral("measuringLines"));
    m_controls.linesOfAction = m_stage->picture(QStringLiteral("linesOfAction"));
    m_controls.train = m_stage->picture(QStringLiteral("train"));
    m_controls.rayCopy = m_stage->picture(QStringLiteral("rayCopy"));
    m_controls.rayCopy->hide();

    m_controls.bridgePhoto->setDesignPicture(platform::loadJpegResource(QStringLiteral(":/pictures/bridge.jpg")));
    m_controls.train->setDesignPicture(std::make_shared<QSvgRenderer>(QStringLiteral(":/pictures/train.svg")));

    for (int i = 1; i <= scene::kMaxLoads; ++i) {
        platform::Picture &image = *m_controls.forceImages[i];
        image.onMouseDown = [this, i](const platform::PictureMouseEvent &e) { m_scene->figurePressed(i, e); };
        image.onMouseMove = [this, i](const platform::PictureMouseEvent &e) { m_scene->figureMoved(i, e); };
        image.onMouseUp = [this, i](const platform::PictureMouseEvent &e) { m_scene->figureReleased(i, e); };
    }
    platform::Picture &overlay = *m_controls.measuringLines;
    overlay.onMouseDown = [this](const platform::PictureMouseEvent &e) { m_scene->linesPressed(e); };
    overlay.onMouseMove = [this](const platform::PictureMouseEvent &e) { m_scene->linesMoved(e); };
    overlay.onMouseUp = [this](const platform::PictureMouseEvent &e) { m_scene->linesReleased(e); };

    // Windowed controls, in creation order.
    m_controls.spacingLabel = new QLabel(QStringLiteral("Abstand:"), m_stage);
    m_controls.spacingLabel->setObjectName(QStringLiteral("spacingLabel"));
    m_stage->setWidgetGeometry(m_controls.spacingLabel, QRect(456, 10, 42, 13));

    m_controls.spacingEdit = new QLineEdit(QStringLiteral("30"), m_stage);
    m_controls.spacingEdit->setObjectName(QStringLiteral("spacingEdit"));
    m_stage->setWidgetGeometry(m_controls.spacingEdit, QRect(504, 8, 33, 21));

    auto makeButton = [this](const QString &name, const QString &caption, const QRect &geometry) {
        auto *button = new QPushButton(caption, m_stage);
        button->setObjectName(name);
        m_stage->setWidgetGeometry(button, geometry);
        button->setAutoDefault(false);
        return button;
    };
    auto makeForceButton = [&](int j) {
        // Captions before the first use: F7 ... F1 from the top, then F8 ... F11.
        const int load = j <= 7 ? 8 - j : j;
        QPushButton *button = makeButton(QStringLiteral("forceButton%1").arg(j), QStringLiteral("F%1").arg(load),
                                         QRect(kButtonLeft, kButtonTops[j], 33, scene::geometry::buttonHeight));
        connect(button, &QPushButton::clicked, this, [this, j] { m_scene->bringForceToFront(j); });
        m_controls.forceButtons[j] = button;
    };
    for (int j = 1; j <= 7; ++j)
        makeForceButton(j);
    m_controls.redrawButton = makeButton(QStringLiteral("redrawButton"), QStringLiteral("neu zeichnen"), QRect(544, 8, 97, 21));
    connect(m_controls.redrawButton, &QPushButton::clicked, this, [this] { m_scene->drawMeasuringLines(); });

    auto *statusBar = new QStatusBar(m_stage);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(false);
    // A child widget paints its own face: pictures dragged below y = 537 stay
    // hidden behind the status bar.
    statusBar->setAutoFillBackground(true);
    m_stage->setWidgetGeometry(statusBar, QRect(0, kStatusBarTop, kClientWidth, kClientHeight - kStatusBarTop));
    m_controls.statusBar = statusBar;

    for (int j = 8; j <= scene::kMaxLoads; ++j)
        makeForceButton(j);

    // The creation order above is the tab order: spacingEdit, forceButton1 ... 7,
    // redrawButton, forceButton8 ... 11 (the status bar takes no focus).

    m_controls.showAboutBox = [this] {
        if (m_aboutDialog)
            m_aboutDialog->exec();
    };
    m_controls.showError = [this](const QString &text) {
        QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("errorBox"));
        box.exec();
    };
}

QAction *MainWindow::addCommand(QWidget *menu, const QString &name, const QString &caption, void (MainWindow::*handler)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

QActionGroup *MainWindow::addSettingGroup(QMenu *menu)
{
    auto *group = new QActionGroup(menu);
    // Optional: a pole distance outside the menu's three leaves none checked.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    return group;
}

void MainWindow::addSetting(QActionGroup *group, const QString &name, const QString &caption, int value, bool checked,
                            std::function<void(scene::Scene &, int)> apply)
{
    auto *action = new QAction(caption, group);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    action->setData(value);
    qobject_cast<QMenu *>(group->parent())->addAction(action);
    connect(action, &QAction::triggered, this, [this, value, apply = std::move(apply)] { apply(*m_scene, value); });
}

void MainWindow::createMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    QMenu *info = bar->addMenu(QStringLiteral("Informationen"));
    info->setObjectName(QStringLiteral("infoMenu"));
    info->menuAction()->setObjectName(QStringLiteral("infoMenu"));
    addCommand(info, QStringLiteral("bridgeExamplesAction"), QStringLiteral("Brückenbeispiele"), &MainWindow::showBridgeExamples);
    addCommand(info, QStringLiteral("programPageAction"), QStringLiteral("zum Programm"), &MainWindow::showProgramPage);
    info->addSeparator();
    addCommand(info, QStringLiteral("aboutAction"), QStringLiteral("Info ..."), &MainWindow::showAbout);

    QMenu *settings = bar->addMenu(QStringLiteral("Einstellungen"));
    settings->setObjectName(QStringLiteral("settingsMenu"));
    settings->menuAction()->setObjectName(QStringLiteral("settingsMenu"));
    const auto setLoads = [](scene::Scene &s, int count) { s.setLoadCount(count); };
    const auto setPole = [](scene::Scene &s, int distance) { s.setPoleDistance(distance); };
    const auto setSpeed = [](scene::Scene &s, int speed) { s.setSpeed(static_cast<scene::Speed>(speed)); };

    m_controls.loadCountGroup = addSettingGroup(settings);
    addSetting(m_controls.loadCountGroup, QStringLiteral("loads7Action"), QStringLiteral("7 Kräfte"), 7, true, setLoads);
    addSetting(m_controls.loadCountGroup, QStringLiteral("loads9Action"), QStringLiteral("9 Kräfte"), 9, false, setLoads);
    addSetting(m_controls.loadCountGroup, QStringLiteral("loads11Action"), QStringLiteral("11 Kräfte"), 11, false, setLoads);
    settings->addSeparator();
    m_controls.poleDistanceGroup = addSettingGroup(settings);
    for (const int distance : {60, 80, 100})
        addSetting(m_controls.poleDistanceGroup, QStringLiteral("poleDistance%1Action").arg(distance),
                   QStringLiteral("\"Zentralpunktabstand\"  %1 Pixel").arg(distance), distance, distance == 60, setPole);
    settings->addSeparator();
    m_controls.speedGroup = addSettingGroup(settings);
    addSetting(m_controls.speedGroup, QStringLiteral("speedSlowAction"), QStringLiteral("Verschiebe-Geschwindigkeit  -  langsam"),
               static_cast<int>(scene::Speed::Slow), false, setSpeed);
    addSetting(m_controls.speedGroup, QStringLiteral("speedMediumAction"), QStringLiteral("Verschiebe-Geschwindigkeit  -  mittel"),
               static_cast<int>(scene::Speed::Medium), true, setSpeed);
    addSetting(m_controls.speedGroup, QStringLiteral("speedFastAction"), QStringLiteral("Verschiebe-Geschwindigkeit  -  schnell"),
               static_cast<int>(scene::Speed::Fast), false, setSpeed);

    struct Command {
        const char *name;
        const char *caption;
        void (scene::Scene::*handler)();
    };
    static const Command commands[] = {
        {"initialSceneAction", "Ausgangszustand", &scene::Scene::showInitialScene},
        {"totalForceAction", "Gesamtkraft", &scene::Scene::animateTotalForce},
        {"componentsAction", "Teilkräfte", &scene::Scene::drawComponents},
        {"parallelogramsAction", "Kräfteparallelogramme", &scene::Scene::animateParallelograms},
        {"moveForcesAction", "Kräfte verschieben", &scene::Scene::startMovingForces},
        {"measuringLinesAction", "Messlinien", &scene::Scene::drawMeasuringLines},
    };
    for (const Command &command : commands) {
        auto *action = new QAction(QString::fromUtf8(command.caption), this);
        action->setObjectName(QString::fromLatin1(command.name));
        bar->addAction(action);
        connect(action, &QAction::triggered, this, [this, handler = command.handler] { (m_scene.get()->*handler)(); });
    }
    addCommand(bar, QStringLiteral("quitAction"), QStringLiteral("Ende"), &MainWindow::quit);
    createPresentationCommands();
}

QMenu *MainWindow::extrasMenu()
{
    if (!m_extrasMenu) {
        m_extrasMenu = new QMenu(QStringLiteral("Extras"), menuBar());
        m_extrasMenu->setObjectName(QStringLiteral("extrasMenu"));
        m_extrasMenu->menuAction()->setObjectName(QStringLiteral("extrasMenu"));
        menuBar()->insertMenu(findChild<QAction *>(QStringLiteral("quitAction")), m_extrasMenu);
    }
    return m_extrasMenu;
}

// "Vergrößerung" ▸ …, "Bild speichern …", "Drucken …".
void MainWindow::createPresentationCommands()
{
    QMenu *extras = extrasMenu();
    extras->addSeparator();
    m_magnifier = new app::Magnifier(*this, *m_stage, extras);
    addCommand(extras, QStringLiteral("savePictureAction"), QStringLiteral("Bild speichern …"), &MainWindow::savePicture)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(extras, QStringLiteral("printPictureAction"), QStringLiteral("Drucken …"), &MainWindow::printPicture)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
}

void MainWindow::savePicture()
{
    app::savePictureWithDialog(this, *m_stage, QRect(0, 0, kClientWidth, kStatusBarTop), m_magnifier->percent() / 100.0);
}

void MainWindow::printPicture()
{
    app::printPictureWithDialog(this, *m_stage, QRect(0, 0, kClientWidth, kStatusBarTop));
}

void MainWindow::showBridgeExamples()
{
    if (m_infoWindow)
        m_infoWindow->showBridgeExamples();
}

void MainWindow::showProgramPage()
{
    if (m_infoWindow)
        m_infoWindow->showProgramPage();
}

void MainWindow::showAbout()
{
    if (m_aboutDialog)
        m_aboutDialog->exec();
}

void MainWindow::quit()
{
    // Ends the event loop once the running handler, and any animation it is in,
    // has returned; until then the windows stay as they are (QApplication::quit()
    // would close them at once and leave the animation running unseen). Without a
    // running loop there is nothing to end, and exit() would make the next modal
    // window return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window is "Ende": the window stays until the running handler
    // has returned, and goes with the program.
    if (QThread::currentThread()->loopLevel() > 0) {
        event->ignore();
        quit();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QMainWindow::showEvent(event);
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        // Run after the activation has been delivered, from the event loop.
        QMetaObject::invokeMethod(this, &MainWindow::startUp, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void MainWindow::startUp()
{
    m_scene->startUp();
}
