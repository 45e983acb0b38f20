#pragma once

// The main window: the drawing area below the menu bar, the menu bar built from
// one table, the start-up timing and quitting. Every command goes to the scene or
// to one of the program's windows; the scene tells the window when its settings
// change, and the window ticks its menu from the scene's settings.

#include "scene/scene.h"

#include <QMainWindow>

#include <QElapsedTimer>
#include <QHash>

#include <functional>
#include <memory>

class AboutDialog;
class InfoWindow;

namespace drawing {
class Picture;
class Stage;
}
namespace window {
class DrawingArea;
class History;
class Magnifier;
class ValuesWindow;
class TaskPanel;
class LoadCaseDialog;
}
namespace output {
struct TaskResult;
}

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The other two windows, created after this one.
    void setWindows(AboutDialog *aboutDialog, InfoWindow *infoWindow);

    scene::Scene &scene() { return *m_scene; }
    drawing::Stage *stage() const;
    window::DrawingArea &drawingArea() const { return *m_area; }
    // "Extras" ▸ "Vergrößerung": magnification, full screen and the window's place.
    window::Magnifier &magnifier() const { return *m_magnifier; }
    // "Extras" ▸ "Kräfte und Maße": made when the values are first shown.
    window::ValuesWindow *valuesWindow() const { return m_valuesWindow; }
    // "Rückgängig", "Wiederholen" and "Neu beginnen".
    window::History &history() const { return *m_history; }

    // Settings for one run (from the command line), applied after the start-up
    // routine has set the defaults.
    void setStartSettings(std::function<void(scene::Scene &)> apply) { m_startSettings = std::move(apply); }

    // "Wölbkraft wurde beendet.", in the program's language: what a page that
    // outlives the program (the browser's) shows once it has ended.
    static QString farewell();

    // "Übung …": the task of `code` from the beginning, with its loads, pole and
    // scales (the scales for this run only); the commands of
    // window::kLockedDuringTask are locked, "Rückmeldung beim Verschieben" and
    // "Bogen zeigen" off and the numbers hidden (Scene::setNumbersHidden) until it
    // is handed in, and undo goes back no further than its start. The answer
    // panel shows beside this window. `recordStep` keeps the scene for undo first.
    void startTask(const QString &code, const std::function<void()> &recordStep = {});
    // The task of the command line (--task), started once the start-up routine and
    // the run's settings are done.
    void setStartTask(const QString &code) { m_startTask = code; }
    bool taskLocked() const { return m_taskLocked; }
    window::TaskPanel *taskPanel() const { return m_taskPanel; }

Q_SIGNALS:
    // "Ende" (or closing this window) takes effect: the animations have ended, and
    // the event loop is told to end.
    void ended();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override; // a new language: every caption and the status again

private:
    void createMenu();
    // Ticks "Einstellungen" and "Rückmeldung beim Verschieben" from the scene's
    // settings: a pole distance that is none of the menu's leaves its group unticked.
    void showSettings();
    void showLanguage(); // ticks "Sprache" ▸ the language in effect
    // Shows the values window while the values are shown and this window is,
    // once the start-up routine and the run's own settings are done; hides it
    // otherwise; fills it with the scene's values.
    void showValuesWindow();
    void showValues(); // the scene's values into the values window, when it is shown
    void setValuesShown(bool on); // the user's choice: applied and remembered

    // Menu commands of this window.
    void showBridgeExamples();
    void showProgramPage();
    // Modal; `closed` runs once the box has been closed. The start-up routine shows
    // it the same way.
    void showAbout(std::function<void()> closed = {});
    // "Lasten und Pol …": `recordStep` keeps the scene for undo once the dialog is
    // accepted, before its values apply.
    void showLoadsDialog(std::function<void()> recordStep);
    // What a saved or printed picture leaves out: the measuring lines, unless
    // "Messlinien" is the step shown (the overlay keeps an earlier step's lines).
    QList<const drawing::Picture *> leftOutOfPicture() const;
    // "Stunde öffnen …" (`recordStep` keeps the scene for undo once a lesson has
    // been read, before it applies) and "Stunde speichern …"; both are disabled
    // while an animation runs (showLessonActions).
    void openLesson(std::function<void()> recordStep);
    void saveLesson();
    void copyLessonLink(); // "Link kopieren": the lesson as a link to the page, on the clipboard
    void showLessonActions();
    void savePicture();
    void showWorksheetDialog(); // "Arbeitsblatt …"
    void printPicture();
    void quit();

    // The task ("Übung …", window/taskpanel.h).
    void showTaskDialog(std::function<void()> recordStep);
    void setTaskLocked(bool locked);
    // A locked command tried by keyboard (its shortcut, or its mnemonic in an open
    // menu): the status says why nothing happens.
    void showLockedStatus(const QAction *action);
    void checkTaskAnswers();  // "Prüfen"
    void handTaskIn();        // "Abgeben": the summary, the locks lifted, then saving
    void saveTaskResult();
    void applyRuler(bool on); // the ruler takes the drawing's pointer, or gives it back
    bool undoLeavesTask();    // undo would go back before the task's start (and the status says so)

    void scheduleStartUp();
    void startUp();

    window::DrawingArea *m_area = nullptr;
    window::Magnifier *m_magnifier = nullptr;
    window::ValuesWindow *m_valuesWindow = nullptr;
    // "Lastfall …": made when first chosen; hidden whenever the scene's case ends.
    window::LoadCaseDialog *m_loadCaseDialog = nullptr;
    void showLoadCaseDialog();
    void followLoadCase(); // the dialog and "Lastfall …" as the scene's case and arch now allow
    window::History *m_history = nullptr;
    std::unique_ptr<scene::Scene> m_scene;
    AboutDialog *m_aboutDialog = nullptr;
    InfoWindow *m_infoWindow = nullptr;
    bool m_startUpScheduled = false;
    bool m_startUpDone = false; // and the settings for this run applied
    bool m_quitWhenIdle = false; // "Ende" was chosen while an animation ran
    std::function<void(scene::Scene &)> m_startSettings;
    // The task.
    window::TaskPanel *m_taskPanel = nullptr;
    QString m_startTask;
    bool m_taskLocked = false;
    // What the locked commands' own enabling asked for while they were locked.
    QHash<QAction *, bool> m_enabledUnderLock;
    bool m_applyingLock = false; // the lock itself enables or disables them
    QElapsedTimer m_taskClock;
    int m_taskUndoFloor = 0; // undo steps kept when the task started
    std::unique_ptr<output::TaskResult> m_taskResult; // once handed in
};
