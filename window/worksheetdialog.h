#pragma once

// "Arbeitsblatt …": which sheets (task, solution or both), the page (A4 portrait
// or landscape) and where they go (a PDF file or the printer). The choice is one
// of the preferences (window/preferences.h). Nothing here runs a nested event loop:
// the dialog, the file dialog and the print dialog are opened with open() and
// report by signal.

#include "output/worksheet.h"
#include "window/preferences.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDialogButtonBox;
class QRadioButton;

namespace window {

class WorksheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit WorksheetDialog(const WorksheetChoice &choice, QWidget *parent = nullptr);
    WorksheetChoice choice() const;
    // During a task: the solution sheet cannot be chosen, and is not.
    void lockSolution();

private:
    void enableOk(); // OK only with a sheet chosen

    QCheckBox *m_task = nullptr;
    QCheckBox *m_solution = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QRadioButton *m_pdf = nullptr;
    QRadioButton *m_printer = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

// The menu command: the dialog, then the file dialog or the print dialog, all
// opened without waiting; once they are answered the sheets of what `content`
// gives at that moment are written or printed, and a failure says why in a
// message box. The choice is remembered once the dialog is accepted.
// With `solutionLocked` (a task not yet handed in) the solution sheet is locked
// and the remembered choice of it stays as it was.
void putOutWorksheetWithDialog(QWidget *parent, std::function<output::WorksheetContent()> content, bool solutionLocked = false);

} // namespace window
