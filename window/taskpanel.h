#pragma once

// The answer panel of a task ("Übung …"): a tool window beside the main window
// with a field for each value the task asks (H, f, the S_i and the h_i of its
// code) and the tolerance within which an answer counts. "Prüfen" says, for the
// construction and for each value, whether it is right, and for what is not a
// hint where to look again, never the value. "Abgeben" ends the task with a
// summary: what was right and the time taken; the main window saves it as a
// result file. "Lineal" switches the ruler on, which then takes the drawing's
// pointer from the figures (Scene::setRulerOn).
//
// The panel shows what it is given: the main window hands it the task, and the
// check of the construction as it stands when "Prüfen" or "Abgeben" is chosen.

#include "statics/lesson.h"
#include "statics/task.h"
#include "statics/taskcheck.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace output {
struct TaskResult;
}

namespace window {

// The menu's commands that a task locks until it is handed in, by their actions'
// object names: what would show the answers, put the arch in place, or take the
// settings away from the task's. A name the menu does not hold is passed over.
inline constexpr std::array kLockedDuringTask = {
    "demonstrationAction",   // "Bogen vorführen"
    "feedbackAction",        // "Rückmeldung beim Verschieben"
    "valuesAction",          // "Kräfte und Maße" (its numbers; the scale bars stay)
    "showArchAction",        // "Bogen zeigen"
    "loadCaseAction",        // "Lastfall …"
    "loadsAndPoleAction",    // "Lasten und Pol …"
    "openLessonAction",      // "Stunde öffnen …"
    // The settings menu's load counts and pole distances would leave the task's loads.
    "loads7Action", "loads9Action", "loads11Action",
    "poleDistance60Action", "poleDistance80Action", "poleDistance100Action",
};

// A number as the learner types it: either decimal sign, blanks around it and
// the unit after it allowed ("146,3", "146.3 kN"). None for an empty field or
// one that holds no number.
std::optional<double> typedNumber(const QString &text);

// "Abgeben": `result` saved as a result file, as "Stunde speichern …" saves a
// lesson (window/savefile.h): a file dialog, or in the browser a download.
void saveResultWithDialog(QWidget *parent, const output::TaskResult &result);

class TaskPanel : public QWidget {
    Q_OBJECT
public:
    // A tool window of `mainWindow`, whose font (its magnification) it follows.
    explicit TaskPanel(QWidget *mainWindow);

    // A new task: its questions and tolerance, the fields empty, nothing checked,
    // "Prüfen" and "Abgeben" enabled, the ruler off.
    void startTask(const statics::Task &task, const statics::TaskValues &values);
    const std::optional<statics::Task> &task() const { return m_task; }
    bool handedIn() const { return m_handedIn; }

    // What the fields hold now.
    statics::TaskAnswers answers() const;

    // Shows `check` beside each item: "richtig", "falsch" or "fehlt"; and below the
    // fields the hint of each item not right, named ("f: …").
    // The check is made here, of `construction` (as Scene::takeLesson gives it) and
    // the answers in the fields, and made again in a new language.
    void check(const statics::Lesson &construction);
    // Shows the summary of the task handed in: what was right, the score and the
    // time; the fields stay as they were, read only, and "Prüfen" is disabled.
    void showHandedIn(const statics::Lesson &construction, const statics::TaskAnswers &answers, qint64 secondsTaken);
    const std::optional<statics::TaskCheck> &lastCheck() const { return m_check; }
    // The summary's text as the panel shows it.
    QString summary() const;

    // Beside the main window, right of it where the screen has room, else left of
    // it, else at the screen's right edge; on every show.
    void placeBesideMainWindow();

Q_SIGNALS:
    void checkRequested();  // "Prüfen"
    void handInRequested(); // "Abgeben", and after it "Ergebnis speichern …"
    void rulerToggled(bool on);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override; // kept open until the task is handed in

private:
    void showTexts(); // every text that follows the language and the task

    std::optional<statics::Task> m_task;
    statics::TaskValues m_values;
    std::optional<statics::TaskCheck> m_check;
    // What the last check was made of.
    statics::Lesson m_checked;
    statics::TaskAnswers m_checkedAnswers;
    bool m_handedIn = false;
    qint64 m_seconds = 0;

    QLabel *m_title = nullptr;
    QLabel *m_tolerance = nullptr;
    // By item: construction, H, f, S_i, h_i (statics::TaskItem); no field for the construction.
    std::array<QLabel *, statics::taskItemCount> m_names{};
    std::array<QLineEdit *, statics::taskItemCount> m_fields{};
    std::array<QLabel *, statics::taskItemCount> m_verdicts{};
    QLabel *m_hints = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_ruler = nullptr;
    QPushButton *m_checkButton = nullptr;
    QPushButton *m_handIn = nullptr;
};

} // namespace window
