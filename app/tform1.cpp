/*
 * Builds the main window and hands its behaviour to a scene::Scene. The window creates the drawing
 * area with its pictures, the buttons and fields on top of it and the menu, and gathers pointers
 * to them in m_controls, from which the scene is then constructed. From there on, mouse events on
 * the pictures, button clicks and menu commands go to the scene, while the information pages, the
 * about box and the end of the program are handled here. The connections are made before the scene
 * exists, so they capture the window and look up m_scene only when they fire.
 */
#include "app/tform1.h"

#include "app/tinfobox.h"
#include "infopages/tform3.h"
#include "platform/jpegdecoder.h"
#include "platform/picture.h"
#include "platform/programfont.h"
#include "platform/stage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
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

// One row of the picture table. The name becomes the object name and is also what createControls()
// goes by to file the picture in m_controls, so renaming a row means changing the lookups there
// too.
struct PictureDesign {
    const char *name;
    // Left, top, width and height, handed to the stage as they stand.
    QRect geometry;
    bool transparent;
};

// The drawing area's pictures in creation order, which is their first stacking
// order (later ones lie above earlier ones).
constexpr PictureDesign kPictures[] = {
    {"hauptbild", {16, 60, 481, 355}, false},
    {"Image1", {16, 60, 481, 245}, true},
    {"vk2", {512, 32, 161, 49}, true},
    {"vk1", {480, 0, 161, 41}, true},
    {"vk4", {504, 144, 161, 41}, true},
    {"Image4", {16, 60, 481, 161}, true},
    {"k1", {64, 96, 41, 30}, true},
    {"k2", {88, 96, 41, 41}, true},
    {"k3", {120, 96, 41, 30}, true},
    {"k4", {152, 96, 41, 41}, true},
    {"k5", {184, 96, 41, 30}, true},
    {"k6", {216, 96, 41, 41}, true},
    {"k7", {256, 96, 41, 41}, true},
    {"vk3", {504, 96, 161, 41}, true},
    {"vk5", {504, 192, 161, 41}, true},
    {"vk7", {512, 312, 161, 41}, true},
    {"vk6", {504, 248, 161, 41}, true},
    {"vv", {504, 368, 161, 73}, true},
    {"zug", {16, 251, 473, 49}, false},
    {"k8", {264, 104, 41, 41}, true},
    {"k9", {272, 112, 41, 41}, true},
    {"k10", {280, 120, 41, 41}, true},
    {"k11", {288, 128, 41, 41}, true},
    {"vk8", {520, 320, 161, 41}, true},
    {"vk9", {528, 328, 161, 41}, true},
    {"vk10", {536, 336, 161, 41}, true},
    {"vk11", {544, 344, 161, 41}, true},
};

// Force buttons in creation order: Button1 ... Button7 come before "neu" and the
// status bar, Button8 ... Button11 after them.
constexpr int kButtonTops[] = {0, 80, 112, 144, 176, 208, 240, 272, 304, 336, 368, 400};
// The force buttons share this left edge; only their tops differ.
constexpr int kButtonLeft = 744;

} // namespace

// The order matters: createControls() and createMenu() fill m_controls, and the scene is built
// from it after both. The height is fixed last because the menu bar's size hint depends on the
// entries it holds, and that height comes on top of the drawing area's.
TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kTitle);
    createControls();
    createMenu();
    m_scene = std::make_unique<scene::Scene>(m_controls);
    setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
}

// Deleting a child widget takes it off its parent's list, so the base class does not delete the
// stage a second time. The labels, buttons and status bar are children of the stage and go with
// it.
TForm1::~TForm1()
{
    // Children are destroyed after the members: the drawing area, taken down with
    // the window, would hand a held mouse capture's release to the scene that has
    // already gone. Destroy it first.
    delete m_stage;
}

// The menu handlers and the about box callback test these pointers when they run, so a null
// argument only leaves the matching command without effect.
void TForm1::setWindows(TInfoBox *infoBox, TForm3 *form3)
{
    m_infoBox = infoBox;
    m_form3 = form3;
}

// Fills m_controls except for the menu settings, which createMenu() adds. The order of creation
// decides which picture lies on top and how the Tab key moves, so moving a block here changes
// both.
void TForm1::createControls()
{
    m_stage = new platform::Stage(this);
    m_stage->setObjectName(QStringLiteral("stage"));
    m_stage->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(m_stage);
    m_controls.stage = m_stage;

    for (const PictureDesign &design : kPictures) {
        platform::Picture &picture =
            m_stage->addPicture(QString::fromLatin1(design.name), design.geometry, design.transparent);
        // The number in the name is the index into the array: "k10" gives k[10] and "vk3" gives
        // vk[3]. Names such as "hauptbild" or "Image1" match neither test and are looked up singly
        // after the loop.
        const QString name = picture.objectName();
        if (name.startsWith(QLatin1Char('k')) && name.size() <= 3)
            m_controls.k[name.mid(1).toInt()] = &picture;
        if (name.startsWith(QLatin1String("vk")) && name != QLatin1String("vv"))
            m_controls.vk[name.mid(2).toInt()] = &picture;
    }
    m_controls.hauptbild = m_stage->picture(QStringLiteral("hauptbild"));
    m_controls.Image1 = m_stage->picture(QStringLiteral("Image1"));
    m_controls.Image4 = m_stage->picture(QStringLiteral("Image4"));
    m_controls.zug = m_stage->picture(QStringLiteral("zug"));
    m_controls.vv = m_stage->picture(QStringLiteral("vv"));
    m_controls.vv->hide();

    // Only the background and "zug" get a picture here, one decoded from a JPEG resource, the
    // other drawn from an SVG.
    m_controls.hauptbild->setDesignPicture(platform::loadJpegResource(QStringLiteral(":/pictures/hauptbild.jpg")));
    m_controls.zug->setDesignPicture(std::make_shared<QSvgRenderer>(QStringLiteral(":/pictures/zug.svg")));

    // Each vk picture reports with its own number, which the handlers copy because they outlive
    // the loop. The table must hold a vk row for each number up to kMaxLoads, since the pointer is
    // dereferenced unchecked.
    for (int i = 1; i <= scene::kMaxLoads; ++i) {
        platform::Picture &image = *m_controls.vk[i];
        image.onMouseDown = [this, i](const platform::PictureMouseEvent &e) { m_scene->vkMouseDown(i, e); };
        image.onMouseMove = [this, i](const platform::PictureMouseEvent &e) { m_scene->vkMouseMove(i, e); };
        image.onMouseUp = [this, i](const platform::PictureMouseEvent &e) { m_scene->vkMouseUp(i, e); };
    }
    platform::Picture &overlay = *m_controls.Image1;
    overlay.onMouseDown = [this](const platform::PictureMouseEvent &e) { m_scene->Image1MouseDown(e); };
    overlay.onMouseMove = [this](const platform::PictureMouseEvent &e) { m_scene->Image1MouseMove(e); };
    overlay.onMouseUp = [this](const platform::PictureMouseEvent &e) { m_scene->Image1MouseUp(e); };

    // Windowed controls, in creation order.
    m_controls.Label1 = new QLabel(QStringLiteral("Abstand:"), m_stage);
    m_controls.Label1->setObjectName(QStringLiteral("Label1"));
    m_controls.Label1->setGeometry(456, 10, 42, 13);

    m_controls.Edit1 = new QLineEdit(QStringLiteral("30"), m_stage);
    m_controls.Edit1->setObjectName(QStringLiteral("Edit1"));
    m_controls.Edit1->setGeometry(504, 8, 33, 21);

    auto makeButton = [this](const QString &name, const QString &caption, const QRect &geometry) {
        auto *button = new QPushButton(caption, m_stage);
        button->setObjectName(name);
        button->setGeometry(geometry);
        button->setAutoDefault(false);
        return button;
    };
    // The button number j picks the place and is what the scene receives on a click; the caption
    // is a different number for the first seven. Button3 sits at top 144, shows F5 and calls
    // ButtonClick(3), while Button8 sits at top 304 and shows F8. kButtonTops is indexed by j
    // directly, so it needs an entry for each j up to kMaxLoads.
    auto makeForceButton = [&](int j) {
        // Design captions: F7 ... F1 from the top, then F8 ... F11 for the larger settings.
        const int load = j <= 7 ? 8 - j : j;
        QPushButton *button = makeButton(QStringLiteral("Button%1").arg(j), QStringLiteral("F%1").arg(load),
                                         QRect(kButtonLeft, kButtonTops[j], 33, scene::geometry::buttonHeight));
        connect(button, &QPushButton::clicked, this, [this, j] { m_scene->ButtonClick(j); });
        m_controls.buttons[j] = button;
    };
    for (int j = 1; j <= 7; ++j)
        makeForceButton(j);
    m_controls.neu = makeButton(QStringLiteral("neu"), QStringLiteral("neu zeichnen"), QRect(544, 8, 97, 21));
    connect(m_controls.neu, &QPushButton::clicked, this, [this] { m_scene->neuClick(); });

    // The status bar is a child of the stage, not installed with setStatusBar(), so it lies inside
    // the drawing area at a fixed place and adds nothing to the window's height.
    StBar = new QStatusBar(m_stage);
    StBar->setObjectName(QStringLiteral("StBar"));
    StBar->setSizeGripEnabled(false);
    // A windowed control paints its own face: pictures dragged below y = 537 stay
    // hidden behind the status bar.
    StBar->setAutoFillBackground(true);
    StBar->setGeometry(0, 537, kClientWidth, 17);
    m_controls.StBar = StBar;

    for (int j = 8; j <= scene::kMaxLoads; ++j)
        makeForceButton(j);

    // The creation order above is the tab order: Edit1, Button1 ... Button7, neu,
    // Button8 ... Button11 (the status bar takes no focus).

    m_controls.showAboutBox = [this] {
        if (m_infoBox)
            m_infoBox->exec();
    };
    // Lets the scene report an error without knowing the window. exec() returns only when the box
    // has been closed, so the calling code waits at that point.
    m_controls.showError = [this](const QString &text) {
        QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("errorBox"));
        box.exec();
    };
}

// Takes a plain QWidget because addAction() works the same for a menu and for the menu bar itself;
// "Ende" uses the latter. The action belongs to the window, not to the menu.
QAction *TForm1::addCommand(QWidget *menu, const QString &name, const QString &caption, void (TForm1::*handler)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// Adds a checkable entry that runs a scene handler. Qt toggles the mark before triggered() is
// sent, so the handler already finds the new state. No action group ties the entries together, so
// nothing here clears the mark of the others.
QAction *TForm1::addSetting(QMenu *menu, const QString &name, const QString &caption, bool checked,
                            void (scene::Scene::*handler)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setCheckable(true);
    // Setting the mark does not send triggered(), so the starting choice runs no scene handler.
    action->setChecked(checked);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, handler] { (m_scene.get()->*handler)(); });
    return action;
}

// Stores the settings' actions in m_controls, so it has to run before the scene is constructed.
void TForm1::createMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *info = bar->addMenu(QStringLiteral("Informationen"));
    info->setObjectName(QStringLiteral("Informationen1"));
    // The menu and the action that opens it carry the same object name, so a search by name finds
    // either type.
    info->menuAction()->setObjectName(QStringLiteral("Informationen1"));
    addCommand(info, QStringLiteral("zumProgramm1"), QStringLiteral("Brückenbeispiele"), &TForm1::zumProgramm1Click);
    addCommand(info, QStringLiteral("zumProgramm2"), QStringLiteral("zum Programm"), &TForm1::zumProgramm2Click);
    info->addSeparator()->setObjectName(QStringLiteral("N3"));
    addCommand(info, QStringLiteral("Info1"), QStringLiteral("Info ..."), &TForm1::Info1Click);

    QMenu *settings = bar->addMenu(QStringLiteral("Einstellungen"));
    settings->setObjectName(QStringLiteral("Einstellungen1"));
    settings->menuAction()->setObjectName(QStringLiteral("Einstellungen1"));
    // The entries marked at the start are 7 forces, 60 pixels and medium speed, one in each group
    // between the separators.
    m_controls.N7Krfte1 = addSetting(settings, QStringLiteral("N7Krfte1"), QStringLiteral("7 Kräfte"), true, &scene::Scene::N7Krfte1Click);
    m_controls.N9Krfte1 = addSetting(settings, QStringLiteral("N9Krfte1"), QStringLiteral("9 Kräfte"), false, &scene::Scene::N9Krfte1Click);
    m_controls.N11Krfte1 = addSetting(settings, QStringLiteral("N11Krfte1"), QStringLiteral("11 Kräfte"), false, &scene::Scene::N11Krfte1Click);
    settings->addSeparator()->setObjectName(QStringLiteral("N1"));
    m_controls.ZPA60 = addSetting(settings, QStringLiteral("ZPA60"), QStringLiteral("\"Zentralpunktabstand\"  60 Pixel"), true, &scene::Scene::ZPA60Click);
    m_controls.ZPA80 = addSetting(settings, QStringLiteral("ZPA80"), QStringLiteral("\"Zentralpunktabstand\"  80 Pixel"), false, &scene::Scene::ZPA80Click);
    m_controls.ZPA100 = addSetting(settings, QStringLiteral("ZPA100"), QStringLiteral("\"Zentralpunktabstand\"  100 Pixel"), false, &scene::Scene::ZPA100Click);
    settings->addSeparator()->setObjectName(QStringLiteral("N2"));
    m_controls.vgl = addSetting(settings, QStringLiteral("vgl"), QStringLiteral("Verschiebe-Geschwindigkeit  -  langsam"), false, &scene::Scene::vglClick);
    m_controls.vgm = addSetting(settings, QStringLiteral("vgm"), QStringLiteral("Verschiebe-Geschwindigkeit  -  mittel"), true, &scene::Scene::vgmClick);
    m_controls.vgs = addSetting(settings, QStringLiteral("vgs"), QStringLiteral("Verschiebe-Geschwindigkeit  -  schnell"), false, &scene::Scene::vgsClick);

    struct Command {
        const char *name;
        const char *caption;
        void (scene::Scene::*handler)();
    };
    // These commands go straight onto the menu bar, so one click runs them without opening a menu.
    // Captions are read as UTF-8 because of their umlauts; the names are plain ASCII.
    static const Command commands[] = {
        {"ausgangszust", "Ausgangszustand", &scene::Scene::ausgangszustClick},
        {"vektorenzusammen", "Gesamtkraft", &scene::Scene::vektorenzusammenClick},
        {"teilkraefte", "Teilkräfte", &scene::Scene::teilkraefteClick},
        {"krparal", "Kräfteparallelogramme", &scene::Scene::krparalClick},
        {"kr_versch", "Kräfte verschieben", &scene::Scene::kr_verschClick},
        {"linien", "Messlinien", &scene::Scene::linienClick},
    };
    for (const Command &command : commands) {
        auto *action = new QAction(QString::fromUtf8(command.caption), this);
        action->setObjectName(QString::fromLatin1(command.name));
        bar->addAction(action);
        // The handler is copied into the connection, which lasts longer than the loop variable.
        connect(action, &QAction::triggered, this, [this, handler = command.handler] { (m_scene.get()->*handler)(); });
    }
    addCommand(bar, QStringLiteral("ende1"), QStringLiteral("Ende"), &TForm1::ende1Click);
}

void TForm1::zumProgramm1Click()
{
    if (m_form3)
        m_form3->zumProgramm1Click();
}

void TForm1::zumProgramm2Click()
{
    if (m_form3)
        m_form3->zumProgramm2Click();
}

void TForm1::Info1Click()
{
    if (m_infoBox)
        m_infoBox->exec();
}

void TForm1::ende1Click()
{
    // Ends the message loop once the running handler, and any animation it is in,
    // has returned; until then the windows stay as they are (QApplication::quit()
    // would close them at once and leave the animation running unseen). Without a
    // running loop there is nothing to end, and exit() would make the next modal
    // window return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window is "Ende": the window stays until the running handler
    // has returned, and goes with the program.
    if (QThread::currentThread()->loopLevel() > 0) {
        event->ignore();
        ende1Click();
        return;
    }
    // Reached only when no event loop is running: nothing could carry out a delayed end then, so
    // the window closes in the ordinary way.
    QMainWindow::closeEvent(event);
}

// Centres the window at its first showing only; later showings leave it where the user has put it.
// In an available area of 1920 by 1040 at the origin, whose centre Qt gives as (959, 519), a
// window of 800 by 600 moves to (559, 219).
void TForm1::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QMainWindow::showEvent(event);
}

// Passes the first activation on to the scene and ignores later ones. The flag is set before the
// call is queued, so a second activation arriving before the queue is worked off does not start
// the scene twice.
bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        // Run after the activation has been delivered, from the event loop.
        QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

// Event() queues this call, so it runs from the event loop, when the constructor has long finished
// and m_scene exists.
void TForm1::FormActivate()
{
    m_scene->FormActivate();
}
