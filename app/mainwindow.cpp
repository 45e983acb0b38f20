#include "app/mainwindow.h"

#include "app/aboutdialog.h"
#include "app/language.h"
#include "app/loadsdialog.h"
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
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QThread>
#include <QTimer>
#include <QtMath>

namespace {

const QString kTitle = QStringLiteral("Wölbkraft");

struct PicturePlace {
    const char *name;
    QRect geometry;
    bool transparent;
};

// The drawing area's pictures in creation order, which is their first stacking
// order (later ones lie above earlier ones).
constexpr PicturePlace kPictures[] = {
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

// A window shown but not activated this long after its show event runs the
// start-up routine anyway: some window managers hand a new window no focus, and
// without one it would wait for a click before the about box ever showed.
constexpr int kStartUpWithoutActivationMs = 300;

// The caption in front of the spacing field, laid out for its German text; a
// wider translation grows the label to the left by as much as it is wider.
constexpr QRect kSpacingLabel(456, 10, 42, 13);
const char *const kSpacingCaption = QT_TRANSLATE_NOOP("MainWindow", "Abstand:");

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(kTitle);
    createControls();
    createMenu();
    m_scene = std::make_unique<scene::Scene>(m_controls);
    addArchItems();
    // The first frame already shows what the start-up routine leaves: nothing.
    m_scene->hideEverything();
    // Once every menu exists, so that each takes the magnified font.
    m_magnifier->start();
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

    for (const PicturePlace &place : kPictures)
        m_stage->addPicture(QString::fromLatin1(place.name), place.geometry, place.transparent);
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

    // Marks on the arch, above every picture; shown only while it has some.
    m_controls.archMarks = &m_stage->addPicture(QStringLiteral("archMarks"), QRect(0, 0, kClientWidth, kClientHeight), true);
    m_controls.archMarks->setLetsMouseThrough(true);
    m_controls.archMarks->hide();

    m_controls.bridgePhoto->setStretchedPicture(platform::loadJpegResource(QStringLiteral(":/pictures/bridge.jpg")));
    m_controls.train->setStretchedPicture(std::make_shared<QSvgRenderer>(QStringLiteral(":/pictures/train.svg")));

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

    // Child widgets, in creation order, which is also their tab order.
    m_controls.spacingLabel = new QLabel(m_stage);
    m_controls.spacingLabel->setObjectName(QStringLiteral("spacingLabel"));
    app::setCaption(m_controls.spacingLabel, "MainWindow", kSpacingCaption);
    m_stage->setWidgetGeometry(m_controls.spacingLabel, kSpacingLabel);
    fitSpacingLabel();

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
    m_controls.redrawButton = makeButton(QStringLiteral("redrawButton"), QString(), QRect(544, 8, 97, 21));
    app::setCaption(m_controls.redrawButton, "MainWindow", QT_TR_NOOP("neu zeichnen"));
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

    // Tab order, as created: spacingEdit, forceButton1 ... 7, redrawButton,
    // forceButton8 ... 11 (the status bar takes no focus).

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

QAction *MainWindow::addCommand(QWidget *menu, const QString &name, const char *caption, void (MainWindow::*handler)())
{
    auto *action = new QAction(this);
    action->setObjectName(name);
    app::setCaption(action, "MainWindow", caption);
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

void MainWindow::addSetting(QActionGroup *group, const QString &name, const char *caption, int value, bool checked,
                            std::function<void(scene::Scene &, int)> apply)
{
    auto *action = new QAction(group);
    action->setObjectName(name);
    app::setCaption(action, "MainWindow", caption);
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

    QMenu *info = bar->addMenu(QString());
    info->setObjectName(QStringLiteral("infoMenu"));
    info->menuAction()->setObjectName(QStringLiteral("infoMenu"));
    app::setCaption(info->menuAction(), "MainWindow", QT_TR_NOOP("Informationen"));
    addCommand(info, QStringLiteral("bridgeExamplesAction"), QT_TR_NOOP("Brückenbeispiele"), &MainWindow::showBridgeExamples);
    addCommand(info, QStringLiteral("programPageAction"), QT_TR_NOOP("zum Programm"), &MainWindow::showProgramPage);
    info->addSeparator();
    addCommand(info, QStringLiteral("aboutAction"), QT_TR_NOOP("Info ..."), &MainWindow::showAbout);

    QMenu *settings = bar->addMenu(QString());
    settings->setObjectName(QStringLiteral("settingsMenu"));
    settings->menuAction()->setObjectName(QStringLiteral("settingsMenu"));
    app::setCaption(settings->menuAction(), "MainWindow", QT_TR_NOOP("Einstellungen"));
    const auto setLoads = [](scene::Scene &s, int count) { s.setLoadCount(count); };
    const auto setPole = [](scene::Scene &s, int distance) { s.setPoleDistance(distance); };
    const auto setSpeed = [](scene::Scene &s, int speed) { s.setSpeed(static_cast<scene::Speed>(speed)); };

    m_controls.loadCountGroup = addSettingGroup(settings);
    addSetting(m_controls.loadCountGroup, QStringLiteral("loads7Action"), QT_TR_NOOP("7 Kräfte"), 7, true, setLoads);
    addSetting(m_controls.loadCountGroup, QStringLiteral("loads9Action"), QT_TR_NOOP("9 Kräfte"), 9, false, setLoads);
    addSetting(m_controls.loadCountGroup, QStringLiteral("loads11Action"), QT_TR_NOOP("11 Kräfte"), 11, false, setLoads);
    settings->addSeparator();
    m_controls.poleDistanceGroup = addSettingGroup(settings);
    addSetting(m_controls.poleDistanceGroup, QStringLiteral("poleDistance60Action"),
               QT_TR_NOOP("\"Zentralpunktabstand\"  60 Pixel"), 60, true, setPole);
    addSetting(m_controls.poleDistanceGroup, QStringLiteral("poleDistance80Action"),
               QT_TR_NOOP("\"Zentralpunktabstand\"  80 Pixel"), 80, false, setPole);
    addSetting(m_controls.poleDistanceGroup, QStringLiteral("poleDistance100Action"),
               QT_TR_NOOP("\"Zentralpunktabstand\"  100 Pixel"), 100, false, setPole);
    settings->addSeparator();
    m_controls.speedGroup = addSettingGroup(settings);
    addSetting(m_controls.speedGroup, QStringLiteral("speedSlowAction"), QT_TR_NOOP("Verschiebe-Geschwindigkeit  -  langsam"),
               static_cast<int>(scene::Speed::Slow), false, setSpeed);
    addSetting(m_controls.speedGroup, QStringLiteral("speedMediumAction"), QT_TR_NOOP("Verschiebe-Geschwindigkeit  -  mittel"),
               static_cast<int>(scene::Speed::Medium), true, setSpeed);
    addSetting(m_controls.speedGroup, QStringLiteral("speedFastAction"), QT_TR_NOOP("Verschiebe-Geschwindigkeit  -  schnell"),
               static_cast<int>(scene::Speed::Fast), false, setSpeed);

    struct Command {
        const char *name;
        const char *caption;
        void (scene::Scene::*handler)();
    };
    static const Command commands[] = {
        {"initialSceneAction", QT_TRANSLATE_NOOP("MainWindow", "Ausgangszustand"), &scene::Scene::showInitialScene},
        {"totalForceAction", QT_TRANSLATE_NOOP("MainWindow", "Gesamtkraft"), &scene::Scene::animateTotalForce},
        {"componentsAction", QT_TRANSLATE_NOOP("MainWindow", "Teilkräfte"), &scene::Scene::drawComponents},
        {"parallelogramsAction", QT_TRANSLATE_NOOP("MainWindow", "Kräfteparallelogramme"), &scene::Scene::animateParallelograms},
        {"moveForcesAction", QT_TRANSLATE_NOOP("MainWindow", "Kräfte verschieben"), &scene::Scene::startMovingForces},
        {"measuringLinesAction", QT_TRANSLATE_NOOP("MainWindow", "Messlinien"), &scene::Scene::drawMeasuringLines},
    };
    for (const Command &command : commands) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(command.name));
        app::setCaption(action, "MainWindow", command.caption);
        bar->addAction(action);
        connect(action, &QAction::triggered, this, [this, handler = command.handler] { (m_scene.get()->*handler)(); });
    }
    addCommand(bar, QStringLiteral("quitAction"), QT_TR_NOOP("Ende"), &MainWindow::quit);

    QMenu *extras = extrasMenu();
    extras->addSeparator();
    addCommand(extras, QStringLiteral("loadsAndPoleAction"), QT_TR_NOOP("Lasten und Pol …"), &MainWindow::showLoadsDialog);
    createPresentationCommands();
    addLanguageMenu();
}

QMenu *MainWindow::extrasMenu()
{
    if (!m_extrasMenu) {
        m_extrasMenu = new QMenu(menuBar());
        m_extrasMenu->setObjectName(QStringLiteral("extrasMenu"));
        m_extrasMenu->menuAction()->setObjectName(QStringLiteral("extrasMenu"));
        app::setCaption(m_extrasMenu->menuAction(), "MainWindow", QT_TR_NOOP("Extras"));
        menuBar()->insertMenu(findChild<QAction *>(QStringLiteral("quitAction")), m_extrasMenu);
    }
    return m_extrasMenu;
}

// "Extras" ▸ "Sprache": each language is named in itself, in either language.
void MainWindow::addLanguageMenu()
{
    QMenu *extras = extrasMenu();
    extras->addSeparator();
    QMenu *menu = extras->addMenu(QString());
    menu->setObjectName(QStringLiteral("languageMenu"));
    menu->menuAction()->setObjectName(QStringLiteral("languageMenu"));
    app::setCaption(menu->menuAction(), "MainWindow", QT_TR_NOOP("Sprache"));
    m_languageGroup = new QActionGroup(menu);
    const std::pair<const char *, app::Language> languages[] = {
        {"Deutsch", app::Language::German},
        {"English", app::Language::English},
    };
    for (const auto &[caption, language] : languages) {
        auto *action = new QAction(QString::fromUtf8(caption), m_languageGroup);
        action->setObjectName(language == app::Language::German ? QStringLiteral("languageGermanAction")
                                                                : QStringLiteral("languageEnglishAction"));
        action->setCheckable(true);
        action->setData(app::languageCode(language));
        menu->addAction(action);
        connect(action, &QAction::triggered, this, [language] {
            app::saveLanguage(language);
            app::applyLanguage(language);
        });
    }
    showLanguageChecked();
}

void MainWindow::showLanguageChecked()
{
    const QString current = app::languageCode(app::currentLanguage());
    for (QAction *action : m_languageGroup->actions())
        action->setChecked(action->data().toString() == current);
}

void MainWindow::fitSpacingLabel()
{
    // At 100 % the label keeps its place for the German caption and grows to the
    // left by as much as a translation is wider. Magnified, the font's pixel size
    // is rounded up and grows faster than the label: there the label takes the
    // room that its caption's ink needs, at least its own magnified width.
    QLabel *label = m_controls.spacingLabel;
    const QFontMetrics metrics = label->fontMetrics();
    const qreal m = m_stage->magnification();
    int width = kSpacingLabel.width();
    if (m == 1.0) {
        const int wider = metrics.horizontalAdvance(label->text()) - metrics.horizontalAdvance(QString::fromUtf8(kSpacingCaption));
        width += std::max(0, wider);
    } else {
        width = std::max(width, qCeil((metrics.tightBoundingRect(label->text()).right() + 1) / m));
    }
    m_stage->setWidgetGeometry(label, QRect(kSpacingLabel.right() + 1 - width, kSpacingLabel.top(), width, kSpacingLabel.height()));
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        app::retranslateCaptions(this);
        showLanguageChecked();
        fitSpacingLabel();
        if (m_scene)
            m_scene->retranslateStatus();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::showLoadsDialog()
{
    LoadsDialog dialog(m_scene->loadsAndPole(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_scene->setLoadsAndPole(dialog.loadsAndPole());
}

void MainWindow::addArchItems()
{
    QMenu *extras = extrasMenu();
    auto *demonstration = new QAction(this);
    app::setCaption(demonstration, "MainWindow", QT_TR_NOOP("Bogen vorführen"));
    demonstration->setObjectName(QStringLiteral("demonstrationAction"));
    connect(demonstration, &QAction::triggered, this, [this] { m_scene->demonstrateArch(); });

    auto *feedback = new QAction(this);
    app::setCaption(feedback, "MainWindow", QT_TR_NOOP("Rückmeldung beim Verschieben"));
    feedback->setObjectName(QStringLiteral("feedbackAction"));
    feedback->setCheckable(true);
    feedback->setChecked(QSettings().value(QStringLiteral("feedback"), false).toBool());
    m_scene->setFeedback(feedback->isChecked());
    connect(feedback, &QAction::toggled, this, [this](bool on) {
        m_scene->setFeedback(on);
        QSettings().setValue(QStringLiteral("feedback"), on);
    });

    // The first two items of the menu, whatever else it holds.
    const QList<QAction *> items = extras->actions();
    QAction *before = items.isEmpty() ? nullptr : items.constFirst();
    extras->insertAction(before, demonstration);
    extras->insertAction(before, feedback);
    if (before && !before->isSeparator())
        extras->insertSeparator(before);
}

void MainWindow::createPresentationCommands()
{
    QMenu *extras = extrasMenu();
    extras->addSeparator();
    m_magnifier = new app::Magnifier(*this, *m_stage, extras);
    addCommand(extras, QStringLiteral("savePictureAction"), QT_TR_NOOP("Bild speichern …"), &MainWindow::savePicture)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(extras, QStringLiteral("printPictureAction"), QT_TR_NOOP("Drucken …"), &MainWindow::printPicture)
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

void MainWindow::centreOn(const QPoint &centre, const QSize &size)
{
    QPoint topLeft = centre - QPoint(size.width() / 2, size.height() / 2);
    if (const QScreen *s = screen()) {
        // Inside the screen as far as it goes; larger than the screen (magnified on
        // a low screen), the window keeps its top-left corner, and so its menu bar,
        // on the screen.
        const QRect available = s->availableGeometry();
        topLeft.setX(std::max(available.left(), std::min(topLeft.x(), available.right() + 1 - size.width())));
        topLeft.setY(std::max(available.top(), std::min(topLeft.y(), available.bottom() + 1 - size.height())));
    }
    move(topLeft);
}

void MainWindow::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *s = screen())
            centreOn(s->availableGeometry().center(), size());
    }
    QMainWindow::showEvent(event);
    if (!m_startUpScheduled) {
        // A minimised window waits for its first activation, when it is restored.
        QTimer::singleShot(kStartUpWithoutActivationMs, this, [this] {
            if (isVisible() && !isMinimized())
                scheduleStartUp();
        });
    }
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        scheduleStartUp();
    return QMainWindow::event(event);
}

void MainWindow::scheduleStartUp()
{
    if (m_startUpScheduled)
        return;
    m_startUpScheduled = true;
    // Run from the event loop, once the event that asked for it has been delivered.
    QMetaObject::invokeMethod(this, &MainWindow::startUp, Qt::QueuedConnection);
}

void MainWindow::startUp()
{
    m_scene->startUp();
    if (m_startSettings)
        m_startSettings(*m_scene);
}
