// "Arbeitsblatt …": the choice of sheets, page and output, and putting them out.

#include "window/worksheetdialog.h"

#include "output/download.h"
#include "window/magnifier.h"
#include "window/printing.h"
#include "window/savefile.h"
#include "statics/translation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace window {

namespace {

// The context string must stay spelled like the class's own tr() context and like the literal in
// each QT_TRANSLATE_NOOP below, so that the texts of the free functions are looked up beside those
// of the dialog.
constexpr statics::Translation say{"window::WorksheetDialog"};

} // namespace

WorksheetDialog::WorksheetDialog(const WorksheetChoice &choice, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("worksheetDialog"));
    setWindowTitle(tr("Arbeitsblatt"));
    auto *layout = new QVBoxLayout(this);

    auto *sheets = new QGroupBox(tr("Blätter"), this);
    auto *sheetsLayout = new QVBoxLayout(sheets);
    m_task = new QCheckBox(tr("&Aufgabe"), sheets);
    m_task->setObjectName(QStringLiteral("taskBox"));
    m_solution = new QCheckBox(tr("&Lösung"), sheets);
    m_solution->setObjectName(QStringLiteral("solutionBox"));
    sheetsLayout->addWidget(m_task);
    sheetsLayout->addWidget(m_solution);
    layout->addWidget(sheets);

    auto *page = new QGroupBox(tr("Seite"), this);
    auto *pageLayout = new QVBoxLayout(page);
    // Radio buttons exclude each other among siblings of one parent. With the group box as parent,
    // page and output each keep a checked button of their own; under a common parent, choosing the
    // printer would clear the page format.
    m_portrait = new QRadioButton(tr("A4 &hoch"), page);
    m_portrait->setObjectName(QStringLiteral("portraitButton"));
    m_landscape = new QRadioButton(tr("A4 &quer"), page);
    m_landscape->setObjectName(QStringLiteral("landscapeButton"));
    pageLayout->addWidget(m_portrait);
    pageLayout->addWidget(m_landscape);
    layout->addWidget(page);

    auto *output = new QGroupBox(tr("Ausgabe"), this);
    auto *outputLayout = new QVBoxLayout(output);
    m_pdf = new QRadioButton(tr("&PDF-Datei"), output);
    m_pdf->setObjectName(QStringLiteral("pdfButton"));
    m_printer = new QRadioButton(tr("&Drucker"), output);
    m_printer->setObjectName(QStringLiteral("printerButton"));
    outputLayout->addWidget(m_pdf);
    outputLayout->addWidget(m_printer);
    layout->addWidget(output);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttons"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);

    m_task->setChecked(choice.task);
    m_solution->setChecked(choice.solution);
    (choice.landscape ? m_landscape : m_portrait)->setChecked(true);
    (choice.printer ? m_printer : m_pdf)->setChecked(true);
    // Where the build cannot print, the sheets go to a PDF file only.
    if (!worksheetPrintCommand()) {
        // A remembered printer choice would otherwise stay checked on the hidden button, and
        // choice() would still report it.
        m_pdf->setChecked(true);
        m_printer->hide();
    }
    // Connected only after the initial ticks are set, hence the direct call below. It is also
    // needed because toggled is not emitted for a box that keeps its state: with both boxes off
    // from the start, OK would stay enabled.
    connect(m_task, &QCheckBox::toggled, this, &WorksheetDialog::enableOk);
    connect(m_solution, &QCheckBox::toggled, this, &WorksheetDialog::enableOk);
    enableOk();
}

WorksheetChoice WorksheetDialog::choice() const
{
    // The values go in by position, in the order task, solution, landscape, printer. All are
    // bools, so a swapped pair would still compile.
    return {m_task->isChecked(), m_solution->isChecked(), m_landscape->isChecked(), m_printer->isChecked()};
}

void WorksheetDialog::lockSolution()
{
    m_solution->setChecked(false);
    m_solution->setEnabled(false);
    m_solution->setToolTip(tr("Die Lösung ist gesperrt, bis die Übung abgegeben ist."));
    // A remembered choice of the solution alone has just lost its only sheet, which disabled OK.
    // Ticking the task enables it again through enableOk().
    if (!m_task->isChecked())
        m_task->setChecked(true);
}

void WorksheetDialog::enableOk()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_task->isChecked() || m_solution->isChecked());
}

namespace {

QString failedText(const QString &reason)
{
    return say(QT_TRANSLATE_NOOP("window::WorksheetDialog", "Das Arbeitsblatt konnte nicht gespeichert werden: %1")).arg(reason);
}

// One PDF of the chosen sheets, in the folder that last took one.
SavedFileKind worksheetFile(const WorksheetChoice &choice)
{
    // With both sheets chosen the proposed name is "Arbeitsblatt.pdf"; only the solution without
    // the task gives "Lösung.pdf".
    return {.dialogName = "worksheetFileDialog",
            .title = say(QT_TRANSLATE_NOOP("window::WorksheetDialog", "Arbeitsblatt speichern")),
            .filter = say(QT_TRANSLATE_NOOP("window::WorksheetDialog", "PDF-Dokument (*.pdf)")),
            .proposedName = choice.solution && !choice.task ? say(QT_TRANSLATE_NOOP("window::WorksheetDialog", "Lösung.pdf"))
                                                            : say(QT_TRANSLATE_NOOP("window::WorksheetDialog", "Arbeitsblatt.pdf")),
            .defaultSuffix = QStringLiteral("pdf"),
            .folder = Preferences::Folder::Worksheets,
            .firstFolder = QStandardPaths::DocumentsLocation,
            .failedText = &failedText};
}

// The file dialog, opened like the dialog before it; in the browser the sheets go
// straight to a download.
void writeToFile(QWidget *parent, const WorksheetChoice &choice, std::function<output::WorksheetContent()> content)
{
    const SavedFileKind kind = worksheetFile(choice);
    if (output::downloadOffer()) {
        const output::WorksheetContent taken = content();
        // The writer holds references to this function's locals, so it must run before the
        // function returns.
        offerDownload(parent, kind, kind.proposedName, [&](QIODevice &out) {
            return output::writeWorksheetPdfTo(out, choice.sheets(), choice.orientation(), taken);
        });
        return;
    }
    // Here the lambdas copy the choice and the content function, since the file dialog is answered
    // after this function has returned. The content is fetched only when the file is written.
    openSaveDialog(newSaveDialog(parent, kind), kind, SaveDialogModality::ParentWindow, [choice, content] {
        return [choice, content](const QString &fileName) {
            return output::writeWorksheetPdf(fileName, choice.sheets(), choice.orientation(), content());
        };
    });
}

} // namespace

void putOutWorksheetWithDialog(QWidget *parent, std::function<output::WorksheetContent()> content, bool solutionLocked)
{
    auto *dialog = new WorksheetDialog(Preferences().worksheetChoice(), parent);
    // open() returns at once, so the dialog lives on the heap and deletes itself once closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Magnifier::magnifyDialog(dialog);
    // Must follow the constructor, which ticks the boxes from the remembered choice and would
    // leave the solution ticked.
    if (solutionLocked)
        dialog->lockSolution();
    // With the parent as context the connection ends when the parent is destroyed. The dialog can
    // still be read here, because deletion on close is deferred to the event loop.
    QObject::connect(dialog, &QDialog::accepted, parent, [parent, dialog, content, solutionLocked] {
        const WorksheetChoice choice = dialog->choice();
        WorksheetChoice kept = choice;
        // The locked box always reads false. If task and solution were remembered, choice has the
        // solution off and only the task is put out, while kept stores both again for the next
        // unlocked dialog.
        if (solutionLocked)
            kept.solution = Preferences().worksheetChoice().solution;
        Preferences().setWorksheetChoice(kept);
        // The command is empty where the build cannot print; the sheets then go to a file, as they
        // do when PDF was chosen.
        if (const WorksheetPrintCommand print = worksheetPrintCommand(); print && choice.printer)
            print(parent, choice.sheets(), choice.orientation(), content);
        else
            writeToFile(parent, choice, content);
    });
    dialog->open();
}

} // namespace window
