#pragma once

// "Übung …": the learner types the code the teacher gave (1 to 12 letters and
// digits; small letters are taken as capitals) or draws a new one with "Neue
// Übung"; OK starts the task of that code.

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace window {

class TaskDialog : public QDialog {
    Q_OBJECT
public:
    // Opens with `code` in the field (the running task's, or empty).
    explicit TaskDialog(const QString &code, QWidget *parent = nullptr);

    // The code as the task takes it: upper-cased. OK is enabled only while the
    // field holds a code that gives a task.
    QString code() const;

private:
    void showProblem();

    QLineEdit *m_code = nullptr;
    QPushButton *m_draw = nullptr;
    QLabel *m_problem = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace window
