#include "window/mainwindow.h"

#include "window/aboutdialog.h"
#include "window/drawingarea.h"
#include "window/errorbox.h"
#include "window/keyboard.h"
#include "window/history.h"
#include "window/language.h"
#include "window/lessondialog.h"
#include "output/lessonlink.h"
#include "window/loadcasedialog.h"
#include "window/loadsdialog.h"
#include "window/magnifier.h"
#include "window/menutable.h"
#include "window/preferences.h"
#include "output/pictureexport.h"
#include "statics/lesson.h"
#include "window/savepicture.h"
#include "window/printing.h"
#include "window/valueswindow.h"
#include "window/worksheetdialog.h"
#include "window/taskdialog.h"
#include "window/taskpanel.h"
#include "output/resultfile.h"
#include "programinfo.h"
#include "window/infowindow.h"
#include "window/modalwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

namespace {

// A window shown but not activated this long after its show event runs the
// start-up routine anyway: some window managers hand a new window no focus, and
// without one it would wait for a click before the about box ever showed.
constexpr int kStartUpWithoutActivationMs = 300;

// Hands the key presses of a menu to `pressed`, which lets them through.
class MenuKeys : public QObject {
public:
    MenuKeys(QMenu *menu, std::function<void(QMenu *, const QKeyEvent &)> pressed)
        : QObject(menu)
        , m_pressed(std::move(pressed))
    {
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            m_pressed(static_cast<QMenu *>(watched), *static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    std::function<void(QMenu *, const QKeyEvent &)> m_pressed;
};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(woelbkraft::programName());
    m_area = new window::DrawingArea(this);
    setCentralWidget(m_area);
    m_magnifier = new window::Magnifier(*this, *m_area);
    createMenu();

    scene::SceneControls controls = m_area->controls();
    controls.showAboutBox = [this](std::function<void()> closed) { showAbout(std::move(closed)); };
    controls.showError = [this](const QString &text) { window::showErrorBox(this, text); };
    controls.settingsChanged = [this] { showSettings(); };
    controls.valuesChanged = [this] { showValues(); };
    controls.animationChanged = [this] {
        if (m_history)
            m_history->updateActions();
        showLessonActions();
    };
    m_scene = std::make_unique<scene::Scene>(controls);
    // "Ende" chosen during an animation takes effect when the last one has ended.
    connect(&m_scene->scheduler(), &animation::Scheduler::routineEnded, this, [this](int depth) {
        if (depth == 0 && m_quitWhenIdle) {
            m_quitWhenIdle = false;
            quit();
        }
    });
    const window::Preferences preferences;
    m_scene->setFeedback(preferences.feedback());
    m_scene->setBoard(preferences.board());
    showLanguage();
    // The first frame already shows what the start-up routine leaves: nothing.
    m_scene->hideEverything();
    m_scene->setScales(preferences.scales());
    m_scene->setValuesShown(preferences.valuesShown());
    m_scene->setArchShown(preferences.archShown());
    // "Neu beginnen" goes back to the drawing area as it is now.
    m_history = new window::History(*m_scene, window::History::kDefaultCapacity, this);
    m_history->setActions(findChild<QAction *>(QStringLiteral("undoAction")), findChild<QAction *>(QStringLiteral("redoAction")));
    // The feedback and the scales put back are kept as the preferences, written
    // only when they changed: the next start takes what was undone or redone last.
    // A lesson's feedback and scales are the lesson's: only an undo or redo that
    // changed them, and not by a lesson, writes them.
    connect(m_history, &window::History::restored, this, [this](bool feedbackChanged, bool scalesChanged) {
        window::Preferences preferences;
        if (feedbackChanged && preferences.feedback() != m_scene->feedback())
            preferences.setFeedback(m_scene->feedback());
        if (scalesChanged && preferences.scales() != m_scene->scales())
            preferences.setScales(m_scene->scales());
        // A choice made on the board is no part of a step.
        m_scene->dropBoardChoice();
    });
    // Any command drops a choice made on the board, before the command is kept for undo.
    connect(menuBar(), &QMenuBar::triggered, this, [this] { m_scene->dropBoardChoice(); });
    m_area->connectTo(*m_scene, m_history);
    window::enableMenuKeyboard(*this);
    // A task's locks: each locked command keeps them against its own enabling,
    // and says why when it is tried by its shortcut or its letter in an open menu.
    for (const char *name : window::kLockedDuringTask) {
        QAction *action = findChild<QAction *>(QString::fromLatin1(name));
        if (!action)
            continue;
        connect(action, &QAction::enabledChanged, this, [this, action](bool enabled) {
            if (!m_taskLocked || m_applyingLock)
                return;
            m_enabledUnderLock[action] = enabled;
            if (enabled) {
                m_applyingLock = true;
                action->setEnabled(false);
                m_applyingLock = false;
            }
        });
        if (action->shortcut().isEmpty())
            continue;
        auto *tried = new QShortcut(action->shortcut(), this);
        tried->setObjectName(QString::fromLatin1(name) + QStringLiteral("Locked"));
        tried->setEnabled(false);
        connect(tried, &QShortcut::activated, this, [this, action] { showLockedStatus(action); });
    }
    for (const char *menuName : {"extrasMenu", "settingsMenu"})
        if (auto *menu = findChild<QMenu *>(QString::fromLatin1(menuName)))
            new MenuKeys(menu, [this](QMenu *menu, const QKeyEvent &key) {
                if (!m_taskLocked || key.text().isEmpty())
                    return;
                for (QAction *action : menu->actions()) {
                    if (action->isEnabled() || !m_enabledUnderLock.contains(action))
                        continue;
                    const QString text = action->text();
                    const qsizetype amp = text.indexOf(QLatin1Char('&'));
                    if (amp >= 0 && amp + 1 < text.size() && text[amp + 1].toUpper() == key.text().toUpper()[0])
                        showLockedStatus(action);
                }
            });
    // Once every menu exists, so that each takes the magnified font.
    m_magnifier->start();
}

MainWindow::~MainWindow()
{
    // Children are destroyed after the members: the drawing area, taken down with
    // the window, would hand a held mouse capture's release to the scene that has
    // already gone. Destroy it first.
    delete m_area;
}

void MainWindow::setWindows(AboutDialog *aboutDialog, InfoWindow *infoWindow)
{
    m_aboutDialog = aboutDialog;
    m_infoWindow = infoWindow;
    // Both are magnified with this window.
    const auto follow = [this](qreal factor) {
        if (m_aboutDialog)
            m_aboutDialog->setMagnification(factor);
        if (m_infoWindow)
            m_infoWindow->setMagnification(factor);
    };
    connect(m_magnifier, &window::Magnifier::factorChanged, this, follow);
    follow(m_magnifier->factor());
}

drawing::Stage *MainWindow::stage() const
{
    return &m_area->stage();
}

// The whole menu bar, in the order it shows. "Extras" holds what goes beyond the
// construction itself, between "Messlinien" and "Ende".
void MainWindow::createMenu()
{
    using window::MenuEntry;
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    const auto sceneCommand = [this](void (scene::Scene::*handler)()) { return [this, handler] { (m_scene.get()->*handler)(); }; };
    const auto loads = [this](int count) { return [this, count] { m_scene->setLoadCount(count); }; };
    const auto pole = [this](int distance) { return [this, distance] { m_scene->setPoleDistance(distance); }; };
    const auto speed = [this](scene::Speed speed) { return [this, speed] { m_scene->setSpeed(speed); }; };
    const auto language = [this](window::Language language) {
        return [this, language] {
            window::saveLanguage(language);
            window::applyLanguage(language);
            showLanguage();
        };
    };
    const int slow = static_cast<int>(scene::Speed::Slow);
    const int medium = static_cast<int>(scene::Speed::Medium);
    const int fast = static_cast<int>(scene::Speed::Fast);

    window::buildMenuBar(menuBar(), {
        MenuEntry::menu("infoMenu", QT_TR_NOOP("&Informationen")),
            MenuEntry::command("bridgeExamplesAction", QT_TR_NOOP("&Brückenbeispiele"), [this] { showBridgeExamples(); }),
            MenuEntry::command("programPageAction", QT_TR_NOOP("&zum Programm"), [this] { showProgramPage(); }),
            MenuEntry::separator(),
            MenuEntry::command("aboutAction", QT_TR_NOOP("&Info ..."), [this] { showAbout(); }),
        MenuEntry::end(),
        MenuEntry::menu("settingsMenu", QT_TR_NOOP("Ein&stellungen")),
            MenuEntry::choice("loadCountGroup", "loads7Action", QT_TR_NOOP("&7 Kräfte"), 7, loads(7)).undoable(),
            MenuEntry::choice("loadCountGroup", "loads9Action", QT_TR_NOOP("&9 Kräfte"), 9, loads(9)).undoable(),
            MenuEntry::choice("loadCountGroup", "loads11Action", QT_TR_NOOP("1&1 Kräfte"), 11, loads(11)).undoable(),
            MenuEntry::separator(),
            MenuEntry::choice("poleDistanceGroup", "poleDistance60Action", QT_TR_NOOP("\"Zentralpunktabstand\"  &60 Pixel"), 60, pole(60)).undoable(),
            MenuEntry::choice("poleDistanceGroup", "poleDistance80Action", QT_TR_NOOP("\"Zentralpunktabstand\"  &80 Pixel"), 80, pole(80)).undoable(),
            MenuEntry::choice("poleDistanceGroup", "poleDistance100Action", QT_TR_NOOP("\"Zentralpunktabstand\"  1&00 Pixel"), 100, pole(100)).undoable(),
            MenuEntry::separator(),
            MenuEntry::choice("speedGroup", "speedSlowAction", QT_TR_NOOP("Verschiebe-Geschwindigkeit  -  &langsam"), slow, speed(scene::Speed::Slow)).undoable(),
            MenuEntry::choice("speedGroup", "speedMediumAction", QT_TR_NOOP("Verschiebe-Geschwindigkeit  -  &mittel"), medium, speed(scene::Speed::Medium)).undoable(),
            MenuEntry::choice("speedGroup", "speedFastAction", QT_TR_NOOP("Verschiebe-Geschwindigkeit  -  &schnell"), fast, speed(scene::Speed::Fast)).undoable(),
        MenuEntry::end(),
        MenuEntry::command("initialSceneAction", QT_TR_NOOP("&Ausgangszustand"), sceneCommand(&scene::Scene::showInitialScene)).undoable(),
        MenuEntry::command("totalForceAction", QT_TR_NOOP("&Gesamtkraft"), sceneCommand(&scene::Scene::animateTotalForce)).undoable(),
        MenuEntry::command("componentsAction", QT_TR_NOOP("&Teilkräfte"), sceneCommand(&scene::Scene::drawComponents)).undoable(),
        MenuEntry::command("parallelogramsAction", QT_TR_NOOP("Kräfte&parallelogramme"), sceneCommand(&scene::Scene::animateParallelograms)).undoable(),
        MenuEntry::command("moveForcesAction", QT_TR_NOOP("Kräfte &verschieben"), sceneCommand(&scene::Scene::startMovingForces)).undoable(),
        MenuEntry::command("measuringLinesAction", QT_TR_NOOP("&Messlinien"), sceneCommand(&scene::Scene::drawMeasuringLines)).undoable(),
        MenuEntry::menu("extrasMenu", QT_TR_NOOP("E&xtras")),
            MenuEntry::command("demonstrationAction", QT_TR_NOOP("&Bogen vorführen"), sceneCommand(&scene::Scene::demonstrateArch)).undoable(),
            MenuEntry::check("feedbackAction", QT_TR_NOOP("&Rückmeldung beim Verschieben"), [this](bool on) {
                m_scene->setFeedback(on);
                window::Preferences().setFeedback(on);
            }).undoable(),
            MenuEntry::check("valuesAction", QT_TR_NOOP("&Kräfte und Maße"), [this](bool on) { setValuesShown(on); }),
            MenuEntry::check("showArchAction", QT_TR_NOOP("Bogen &zeigen"), [this](bool on) {
                m_scene->setArchShown(on);
                window::Preferences().setArchShown(on);
            }),
            MenuEntry::command("loadCaseAction", QT_TR_NOOP("Las&tfall …"), [this] { showLoadCaseDialog(); }),
            MenuEntry::separator(),
            MenuEntry::command("undoAction", QT_TR_NOOP("Rück&gängig"), [this] {
                if (!undoLeavesTask())
                    m_history->undo();
            }, QKeySequence(Qt::CTRL | Qt::Key_Z)),
            MenuEntry::command("redoAction", QT_TR_NOOP("&Wiederholen"), [this] { m_history->redo(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
            MenuEntry::command("startOverAction", QT_TR_NOOP("&Neu beginnen"), [this] { m_history->startOver(); },
                               QKeySequence(Qt::CTRL | Qt::Key_N)).undoable(),
            MenuEntry::separator(),
            MenuEntry::dialog("loadsAndPoleAction", QT_TR_NOOP("&Lasten und Pol …"),
                              [this](std::function<void()> recordStep) { showLoadsDialog(std::move(recordStep)); }),
            // Starting a task is a step once a code has been chosen.
            MenuEntry::dialog("taskAction", QT_TR_NOOP("Üb&ung …"),
                              [this](std::function<void()> recordStep) { showTaskDialog(std::move(recordStep)); }),
            MenuEntry::separator(),
            // Opening a lesson is a step once a lesson has been read.
            MenuEntry::dialog("openLessonAction", QT_TR_NOOP("Stunde ö&ffnen …"),
                              [this](std::function<void()> recordStep) { openLesson(std::move(recordStep)); },
                              QKeySequence(Qt::CTRL | Qt::Key_O)),
            MenuEntry::command("saveLessonAction", QT_TR_NOOP("Stunde speic&hern …"), [this] { saveLesson(); }),
            // In the browser: the lesson as a link that opens it (output/lessonlink.h).
            MenuEntry::command("copyLessonLinkAction", QT_TR_NOOP("L&ink kopieren"), [this] { copyLessonLink(); }),
            MenuEntry::command("savePictureAction", QT_TR_NOOP("Bild &speichern …"), [this] { savePicture(); },
                               QKeySequence(Qt::CTRL | Qt::Key_S)),
            MenuEntry::command("worksheetAction", QT_TR_NOOP("&Arbeitsblatt …"), [this] { showWorksheetDialog(); }),
            MenuEntry::command("printPictureAction", QT_TR_NOOP("&Drucken …"), [this] { printPicture(); },
                               QKeySequence(Qt::CTRL | Qt::Key_P)),
            MenuEntry::separator(),
            MenuEntry::menu("magnificationMenu", QT_TR_NOOP("&Vergrößerung"), [this](QMenu *menu) { m_magnifier->fillMenu(menu); }),
            MenuEntry::end(),
            MenuEntry::check("boardAction", QT_TR_NOOP("Taf&el"), [this](bool on) {
                m_scene->setBoard(on);
                window::Preferences().setBoard(on);
            }),
            MenuEntry::separator(),
            // Each language is named in itself, in either language.
            MenuEntry::menu("languageMenu", QT_TR_NOOP("S&prache")),
                MenuEntry::choice("languageGroup", "languageGermanAction", "&Deutsch", window::languageCode(window::Language::German),
                                  language(window::Language::German)).untranslated(),
                MenuEntry::choice("languageGroup", "languageEnglishAction", "&English", window::languageCode(window::Language::English),
                                  language(window::Language::English)).untranslated(),
            MenuEntry::end(),
        MenuEntry::end(),
        MenuEntry::command("quitAction", QT_TR_NOOP("&Ende"), [this] { quit(); }),
    }, [this](QAction *action) {
        // A step keeps no choice made on the board.
        if (m_scene)
            m_scene->dropBoardChoice();
        if (m_history)
            m_history->record(window::History::actionLabel(action));
    });
    findChild<QAction *>(QStringLiteral("redoAction"))->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Where the build cannot print, the menu leaves "Drucken …" out.
    if (!window::printCommand())
        delete findChild<QAction *>(QStringLiteral("printPictureAction"));
    // Only a page has an address for a link to lead back to.
    if (output::pageAddress().isEmpty())
        delete findChild<QAction *>(QStringLiteral("copyLessonLinkAction"));
}

void MainWindow::showSettings()
{
    const statics::LoadsAndPole setup = m_scene->loadsAndPole();
    window::checkChoice(findChild<QActionGroup *>(QStringLiteral("loadCountGroup")), setup.count);
    window::checkChoice(findChild<QActionGroup *>(QStringLiteral("poleDistanceGroup")), setup.poleDistance);
    window::checkChoice(findChild<QActionGroup *>(QStringLiteral("speedGroup")), static_cast<int>(m_scene->speed()));
    findChild<QAction *>(QStringLiteral("feedbackAction"))->setChecked(m_scene->feedback());
    findChild<QAction *>(QStringLiteral("valuesAction"))->setChecked(m_scene->valuesShown());
    findChild<QAction *>(QStringLiteral("showArchAction"))->setChecked(m_scene->archShown());
    findChild<QAction *>(QStringLiteral("boardAction"))->setChecked(m_scene->board());
    m_area->setBoard(m_scene->board());
    if (m_scene->rulerOn())
        applyRuler(true); // the board gave the pointer back
    showValuesWindow();
}

void MainWindow::setValuesShown(bool on)
{
    m_scene->setValuesShown(on);
    window::Preferences().setValuesShown(on);
}

void MainWindow::showValuesWindow()
{
    if (!m_scene)
        return;
    if (!m_scene->valuesShown() || !isVisible() || !m_startUpDone || m_taskLocked) {
        if (m_valuesWindow)
            m_valuesWindow->hide();
        return;
    }
    if (!m_valuesWindow) {
        m_valuesWindow = new window::ValuesWindow(this);
        // Closing the window ends "Kräfte und Maße", as the menu item does.
        connect(m_valuesWindow, &window::ValuesWindow::closedByUser, this, [this] { setValuesShown(false); });
    }
    if (m_valuesWindow->isVisible())
        return;
    m_valuesWindow->showValues(m_scene->values(), m_scene->loadCaseValues());
    // It places itself beside this window as it shows.
    m_valuesWindow->show();
}

void MainWindow::showValues()
{
    if (m_valuesWindow && m_valuesWindow->isVisible())
        m_valuesWindow->showValues(m_scene->values(), m_scene->loadCaseValues());
    followLoadCase();
}

void MainWindow::showLoadCaseDialog()
{
    if (!m_scene->loadCaseAvailable())
        return;
    if (!m_loadCaseDialog) {
        m_loadCaseDialog = new window::LoadCaseDialog(*m_scene, this);
        window::Magnifier::magnifyDialog(m_loadCaseDialog);
    }
    m_loadCaseDialog->start();
}

void MainWindow::followLoadCase()
{
    if (QAction *action = findChild<QAction *>(QStringLiteral("loadCaseAction")))
        action->setEnabled(m_scene && m_scene->loadCaseAvailable());
    if (!m_loadCaseDialog || !m_scene)
        return;
    if (!m_scene->loadCase())
        m_loadCaseDialog->hide();
    else if (m_loadCaseDialog->isVisible())
        m_loadCaseDialog->showCase();
}

void MainWindow::showLanguage()
{
    window::checkChoice(findChild<QActionGroup *>(QStringLiteral("languageGroup")), window::languageCode(window::currentLanguage()));
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        window::retranslateCaptions(this);
        if (m_history)
            m_history->updateActions();
        showLanguage();
        m_magnifier->retranslate();
        if (m_scene)
            m_scene->retranslateStatus();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::showLoadsDialog(std::function<void()> recordStep)
{
    auto *dialog = new LoadsDialog(m_scene->loadsAndPole(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    window::Magnifier::magnifyDialog(dialog);
    dialog->setScales(m_scene->scales());
    connect(dialog, &QDialog::accepted, this, [this, dialog, recordStep = std::move(recordStep)] {
        recordStep();
        const statics::Scales scales = dialog->scales();
        window::Preferences().setScales(scales);
        m_scene->setScales(scales);
        m_scene->setLoadsAndPole(dialog->loadsAndPole());
    });
    window::openModal(dialog);
}

void MainWindow::openLesson(std::function<void()> recordStep)
{
    window::openLessonWithDialog(this, [this, recordStep = std::move(recordStep)](const statics::Lesson &lesson) {
        if (m_scene->animationRunning())
            return;
        recordStep();
        m_history->openLesson(lesson);
    });
}

void MainWindow::saveLesson()
{
    window::saveLessonWithDialog(this, [this] { return m_scene->takeLesson(); });
}

void MainWindow::copyLessonLink()
{
    const QUrl link = output::lessonLink(output::pageAddress(), m_scene->takeLesson());
    if (link.isEmpty()) {
        window::showErrorBox(this, tr("Diese Stunde ist zu groß für einen Link; „Stunde speichern …“ gibt sie als Datei weiter."));
        return;
    }
    QGuiApplication::clipboard()->setText(link.toString(QUrl::FullyEncoded));
}

void MainWindow::showLessonActions()
{
    // A lesson is taken and put back between the steps of the construction, not
    // in the middle of an animation.
    const bool idle = !m_scene || !m_scene->animationRunning();
    for (const char *name : {"openLessonAction", "saveLessonAction", "copyLessonLinkAction"})
        if (auto *action = findChild<QAction *>(QString::fromLatin1(name)))
            action->setEnabled(idle);
}

QList<const drawing::Picture *> MainWindow::leftOutOfPicture() const
{
    if (m_scene->measuringLinesStepShown())
        return {};
    return {m_area->controls().measuringLines};
}

void MainWindow::savePicture()
{
    window::savePictureWithDialog(this, *stage(), m_area->pictureArea(), m_magnifier->percent() / 100.0, leftOutOfPicture());
}

void MainWindow::showWorksheetDialog()
{
    // The sheets show the settings and scales in effect when the last dialog is answered.
    // During a task the task sheet carries the task's questions and code.
    window::putOutWorksheetWithDialog(
        this,
        [this] {
            if (m_taskLocked && m_taskPanel && m_taskPanel->task())
                return output::worksheetOfTask(*m_taskPanel->task(), QLocale());
            return output::WorksheetContent{.construction = m_scene->construction(), .scales = m_scene->scales(), .locale = QLocale()};
        },
        m_taskLocked);
}

void MainWindow::printPicture()
{
    if (const window::PrintCommand print = window::printCommand())
        print(this, *stage(), m_area->pictureArea(), leftOutOfPicture());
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

void MainWindow::showAbout(std::function<void()> closed)
{
    if (!m_aboutDialog) {
        if (closed)
            closed();
        return;
    }
    if (closed)
        connect(m_aboutDialog, &QDialog::finished, this, std::move(closed), Qt::SingleShotConnection);
    window::openModal(m_aboutDialog);
}

void MainWindow::quit()
{
    // Ends the event loop once every running animation has ended; until then the
    // windows stay as they are (QApplication::quit() would close them at once and
    // leave the animation running unseen). No window has a loop of its own, so
    // the one loop that ends is the application's; outside it (a test's own
    // loops) nothing runs that exit() could end.
    if (!m_scene->scheduler().idle()) {
        m_quitWhenIdle = true;
        return;
    }
    Q_EMIT ended();
    QCoreApplication::exit(0);
}

QString MainWindow::farewell()
{
    return tr("Wölbkraft wurde beendet.");
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window is "Ende": the window stays until the running
    // animations have ended, and goes with the program.
    event->ignore();
    quit();
}

void MainWindow::showEvent(QShowEvent *event)
{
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
    m_scene->startUp([this] {
        if (m_startSettings)
            m_startSettings(*m_scene);
        // The values window waits for the settings this run starts with: the
        // defaults set before them would be its first frame.
        m_startUpDone = true;
        showValuesWindow();
        if (!m_startTask.isEmpty())
            startTask(m_startTask);
    });
}

void MainWindow::showTaskDialog(std::function<void()> recordStep)
{
    auto *dialog = new window::TaskDialog(m_taskPanel && m_taskPanel->task() ? m_taskPanel->task()->code : QString(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    window::Magnifier::magnifyDialog(dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog, recordStep = std::move(recordStep)] { startTask(dialog->code(), recordStep); });
    window::openModal(dialog);
}

void MainWindow::startTask(const QString &code, const std::function<void()> &recordStep)
{
    const statics::Task task = statics::taskFromCode(code);
    if (recordStep)
        recordStep();
    m_taskResult.reset();
    // The task's scales are this run's, not the learner's remembered choice.
    m_scene->setScales(task.scales);
    m_scene->setLoadsAndPole(task.loadsAndPole);
    m_scene->showInitialScene();
    setTaskLocked(true);
    m_taskUndoFloor = m_history->undoCount();
    m_taskClock.start();
    if (!m_taskPanel) {
        m_taskPanel = new window::TaskPanel(this);
        connect(m_taskPanel, &window::TaskPanel::checkRequested, this, &MainWindow::checkTaskAnswers);
        connect(m_taskPanel, &window::TaskPanel::handInRequested, this, &MainWindow::handTaskIn);
        connect(m_taskPanel, &window::TaskPanel::rulerToggled, this, &MainWindow::applyRuler);
    }
    m_taskPanel->startTask(task, statics::taskValues(task, std::nullopt));
    if (isVisible()) {
        m_taskPanel->show();
        m_taskPanel->raise();
    }
}

void MainWindow::setTaskLocked(bool locked)
{
    if (locked == m_taskLocked)
        return;
    if (locked) {
        m_enabledUnderLock.clear();
        for (const char *name : window::kLockedDuringTask)
            if (QAction *action = findChild<QAction *>(QString::fromLatin1(name)))
                m_enabledUnderLock[action] = action->isEnabled();
        m_taskLocked = true;
        m_applyingLock = true;
        for (auto it = m_enabledUnderLock.cbegin(); it != m_enabledUnderLock.cend(); ++it)
            it.key()->setEnabled(false);
        m_applyingLock = false;
        // What would place the figures or count the fitting pieces for the learner.
        m_scene->setFeedback(false);
        m_scene->setArchShown(false);
        m_scene->setNumbersHidden(true);
    } else {
        m_taskLocked = false;
        for (auto it = m_enabledUnderLock.cbegin(); it != m_enabledUnderLock.cend(); ++it)
            it.key()->setEnabled(it.value());
        applyRuler(false);
        const window::Preferences preferences;
        m_scene->setNumbersHidden(false);
        m_scene->setFeedback(preferences.feedback());
        m_scene->setArchShown(preferences.archShown());
        showLessonActions();
    }
    for (QShortcut *tried : findChildren<QShortcut *>())
        if (tried->objectName().endsWith(QStringLiteral("Locked")))
            tried->setEnabled(locked);
    showSettings();
}

void MainWindow::showLockedStatus(const QAction *action)
{
    QString caption = window::caption(action);
    if (caption.isEmpty())
        caption = action->text();
    caption.remove(QLatin1Char('&'));
    caption.remove(QStringLiteral(" …"));
    m_area->controls().statusBar->showMessage(tr("„%1“ ist gesperrt, bis die Übung abgegeben ist.").arg(caption));
}

bool MainWindow::undoLeavesTask()
{
    if (!m_taskLocked || m_history->undoCount() > m_taskUndoFloor)
        return false;
    m_area->controls().statusBar->showMessage(tr("Vor den Beginn der Übung geht Rückgängig nicht zurück."));
    return true;
}

void MainWindow::applyRuler(bool on)
{
    const bool wasOn = m_scene->rulerOn();
    m_scene->setRulerOn(on && m_taskLocked);
    drawing::Stage *stage = &m_area->stage();
    if (!m_scene->rulerOn()) {
        // The pointer back to the figures, or to the board.
        if (wasOn) {
            stage->setPointerHandler({});
            m_area->setBoard(m_scene->board());
        }
        return;
    }
    // The ruler takes the pointer from the figures and the measuring lines (and
    // from the board) while it is on; a drag held now is let go first.
    stage->setPointerHandler({});
    scene::Scene *s = m_scene.get();
    stage->setPointerHandler([s](const drawing::Stage::PointerEvent &e) {
        using Type = drawing::Stage::PointerEvent::Type;
        switch (e.type) {
        case Type::Press:
            if (e.button == Qt::LeftButton)
                s->rulerPressed(e.pos);
            break;
        case Type::Move:
            s->rulerMoved(e.pos);
            break;
        case Type::Release:
            if (e.button == Qt::LeftButton)
                s->rulerReleased(e.pos);
            break;
        case Type::Cancel:
            s->clearRuler();
            break;
        }
    });
}

void MainWindow::checkTaskAnswers()
{
    if (!m_taskPanel || !m_taskPanel->task() || !m_taskLocked)
        return;
    m_taskPanel->check(m_scene->takeLesson());
}

void MainWindow::handTaskIn()
{
    if (!m_taskPanel || !m_taskPanel->task())
        return;
    if (!m_taskResult) {
        if (!m_taskLocked)
            return;
        const statics::Task task = *m_taskPanel->task();
        const statics::Lesson lesson = m_scene->takeLesson();
        auto result = std::make_unique<output::TaskResult>();
        result->lesson = output::lessonForTask(task, lesson);
        result->code = task.code;
        result->answers = m_taskPanel->answers();
        result->verdict = statics::checkTask(task, result->lesson, result->answers);
        result->secondsTaken = m_taskClock.elapsed() / 1000;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        result->handedIn = now.addMSecs(-now.time().msec());
        m_taskResult = std::move(result);
        m_taskPanel->showHandedIn(m_taskResult->lesson, m_taskResult->answers, m_taskResult->secondsTaken);
        setTaskLocked(false);
    }
    saveTaskResult();
}

void MainWindow::saveTaskResult()
{
    if (m_taskResult)
        window::saveResultWithDialog(this, *m_taskResult);
}
