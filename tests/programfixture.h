#pragma once

// Starts the whole program in-process, as a user would see it: the three windows,
// the main window shown and activated, the about box of the first activation
// closed. Controls and menu commands are found by their object names.

#include "app/program.h"
#include "platform/picture.h"
#include "platform/stage.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace fixture {

// Runs `action` on the next modal window that opens (checked every 10 ms, for at
// most `timeoutMs`), e.g. to read and close it. Returns at once.
inline void onNextModal(std::function<void(QWidget *)> action, int timeoutMs = 10000)
{
    auto *timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, action = std::move(action), timeoutMs] {
        *elapsed += 10;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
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

class ProgramFixture {
public:
    ProgramFixture()
    {
        // Preferences go to a test folder, never to the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        app::configureApplication(*qApp);
        // Each test process keeps them in a folder of its own, so tests running side
        // by side cannot see each other's, and every fixture starts from none.
        static QTemporaryDir preferences;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences.path());
        QSettings().clear();
        program = std::make_unique<app::Program>();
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
        form().show();
        form().activateWindow();
        if (!QTest::qWaitForWindowActive(&form()))
            return false;
        QTest::qWait(50);
        return aboutShown;
    }

    MainWindow &form() { return program->mainWindow; }
    scene::Scene &scene() { return program->mainWindow.scene(); }
    platform::Stage &stage() { return *program->mainWindow.stage(); }
    platform::Picture &picture(const QString &name) { return *stage().picture(name); }
    QString status() { return form().stageStatusBar()->currentMessage(); }

    QAction *action(const QString &name) { return form().findChild<QAction *>(name); }
    void trigger(const QString &name) { action(name)->trigger(); }
    template<typename T = QWidget>
    T *control(const QString &name) { return form().findChild<T *>(name); }

    // The drawing area as it is on the screen now (client pixels below the menu).
    QImage grabStage()
    {
        stage().repaint();
        return stage().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<app::Program> program;
};

} // namespace fixture
