#pragma once

// Starts the whole program in-process, as a user would see it: the three windows,
// the main window shown and activated, the about box of the first activation
// closed. Controls and menu commands are found by their object names.

#include "runroutines.h"

#include "window/language.h"
#include "startup/program.h"
#include "drawing/picture.h"
#include "drawing/stage.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace fixture {

// Runs `action` on the next modal window that opens (checked every 10 ms, for at
// most `timeoutMs` of real time), e.g. to read and close it. Returns at once.
// Real time, not a count of checks: on a busy machine the checks come late, and
// a watch that outlived its test would take the next test's modal window.
// Watches for modal windows that are set and have not yet come to an end: while
// there are any, ProgramFixture::trigger waits for the windows its command opened
// to be answered.
inline int g_modalWatches = 0;

inline void onNextModal(std::function<void(QWidget *)> action, int timeoutMs = 10000)
{
    auto *timer = new QTimer;
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    timer->setInterval(10);
    ++g_modalWatches;
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, action = std::move(action), timeoutMs] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            --g_modalWatches;
            action(modal);
        } else if (elapsed->hasExpired(timeoutMs)) {
            timer->stop();
            timer->deleteLater();
            --g_modalWatches;
        }
    });
    timer->start();
}

// Closes the next modal window with its default answer.
inline void closeNextModal()
{
    onNextModal([](QWidget *modal) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Accepted);
    });
}

// While it lives, closes every modal window that opens (checked every 10 ms) and
// counts them; unlike onNextModal, nothing of it outlasts the test.
class ModalWatch {
public:
    ModalWatch()
    {
        ++g_modalWatches;
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++m_count;
                dialog->done(QDialog::Accepted);
            }
        });
        m_timer.start(10);
    }
    ~ModalWatch() { --g_modalWatches; }
    ModalWatch(const ModalWatch &) = delete;
    ModalWatch &operator=(const ModalWatch &) = delete;
    int count() const { return m_count; }

private:
    QTimer m_timer;
    int m_count = 0;
};

// Runs the event loop until no modal window stands or no watch is left to answer
// one: the program's dialogs and message boxes open and return at once, and their
// answers come through the loop. Events are taken one pass at a time and no
// further: an animation that the command was chosen inside goes on only after the
// caller has returned, as after a dialog with a loop of its own.
inline void untilAnswered()
{
    while (QApplication::activeModalWidget() && g_modalWatches > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!QApplication::activeModalWidget())
            // The answer is taken up by calls posted meanwhile, and may open the
            // next window (a message box after a file dialog).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
}

class ProgramFixture {
public:
    // Whether a fixture starts with no remembered preferences or, like a restart of
    // the program, with those that an earlier fixture of the same test left.
    enum class Preferences { Fresh, FromEarlierRun };

    // German unless a test names another language, whatever the desktop's is;
    // `options` as the command line gives them to the program, `pageFragment` as
    // the browser page's address gives it after "#".
    explicit ProgramFixture(window::Language language = window::Language::German, Preferences preferences = Preferences::Fresh,
                            const startup::Options &options = {}, const QString &pageFragment = {})
    {
        // Preferences live in the test process's own configuration folder
        // (privateconfig.cpp), never in the user's.
        startup::configureApplication(*qApp);
        if (preferences == Preferences::Fresh)
            QSettings().clear();
        window::applyLanguage(language);
        program = std::make_unique<startup::Program>(options, pageFragment);
    }

    // Shows and activates the main window and closes the about box that the first
    // activation shows. Returns whether the about box was shown.
    bool startUp()
    {
        bool aboutShown = false;
        onNextModal([&](QWidget *modal) {
            aboutShown = modal == &program->aboutDialog;
            static_cast<QDialog *>(modal)->done(QDialog::Accepted);
        });
        mainWindow().show();
        mainWindow().activateWindow();
        if (!QTest::qWaitForWindowActive(&mainWindow()))
            return false;
        // The about box follows the activation through the event loop; on a busy
        // machine that can take longer than a fixed pause.
        const bool shown = QTest::qWaitFor([&] { return aboutShown; }, 10000);
        QTest::qWait(50);
        return shown;
    }

    MainWindow &mainWindow() { return program->mainWindow; }
    scene::Scene &scene() { return program->mainWindow.scene(); }
    animation::Scheduler &scheduler() { return scene().scheduler(); }
    // Runs the animations that the test started until they have ended.
    void finishAnimations() { runRoutines(scheduler()); }
    drawing::Stage &stage() { return *program->mainWindow.stage(); }
    drawing::Picture &picture(const QString &name) { return *stage().picture(name); }
    // The drawing area's own status bar (QMainWindow's, which menus clear while they
    // are hovered, is never created).
    QStatusBar *statusBar() { return control<QStatusBar>(QStringLiteral("statusBar")); }
    QString status() { return statusBar()->currentMessage(); }

    QAction *action(const QString &name) { return mainWindow().findChild<QAction *>(name); }
    // Triggers the action `name` and returns when the command has ended: with the
    // animation that it started (chosen inside another animation, the one below
    // stays where it is), and with the modal windows that it opened answered when
    // the test set a watch for them before (onNextModal, ModalWatch). When the window has no
    // action of that name, the test fails there, naming it, and nothing is triggered.
    void trigger(const QString &name)
    {
        if (QAction *found = action(name)) {
            const int depth = scheduler().depth();
            const bool modalBefore = QApplication::activeModalWidget() != nullptr;
            found->trigger();
            if (!modalBefore && QApplication::activeModalWidget())
                untilAnswered();
            runRoutines(scheduler(), depth);
        } else
            QTest::qFail(qPrintable(QStringLiteral("the main window has no action named \"%1\"").arg(name)), __FILE__, __LINE__);
    }
    template<typename T = QWidget>
    T *control(const QString &name) { return mainWindow().findChild<T *>(name); }

    // The drawing area as it is on the screen now (client pixels below the menu).
    QImage grabStage()
    {
        stage().repaint();
        return stage().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<startup::Program> program;
};

} // namespace fixture
