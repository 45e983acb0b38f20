#pragma once

// Saving a file of one of the program's kinds (the picture, the worksheets), the
// same way for each: a file dialog in the folder that last took a file of that
// kind, the file written whole (output/wholefile.h), that folder remembered once
// it has taken the file, and a failure said in the error box. Where saving is a
// download (output/download.h), what would go into the file is handed to the
// browser instead.

#include "window/preferences.h"

#include <QStandardPaths>
#include <QString>

#include <functional>

class QFileDialog;
class QIODevice;
class QWidget;

namespace window {

// One kind of file.
struct SavedFileKind {
    const char *dialogName = nullptr;  // the file dialog's object name
    QString title;                     // the file dialog's title
    QString filter;                    // its file types ("PDF-Dokument (*.pdf)")
    QString proposedName;              // the name it proposes
    QString defaultSuffix;             // what a name typed without an ending takes
    Preferences::Folder folder = Preferences::Folder::Pictures; // remembered per kind
    // Where the dialog opens while no folder is remembered, or the one remembered is gone.
    QStandardPaths::StandardLocation firstFolder = QStandardPaths::DocumentsLocation;
    QString (*failedText)(const QString &reason) = nullptr; // the error box's text
};

// Writes the file `fileName` whole; returns why it failed, or an empty string.
using WriteFile = std::function<QString(const QString &fileName)>;

// How the file dialog stands and when its answer is taken up: modal to the whole
// program, taken up once the event that gave it has been handled, as after a
// dialog with a loop of its own (window/modalwindow.h); or modal to its parent
// window (QDialog::open()) and taken up at once.
enum class SaveDialogModality { Program, ParentWindow };

// The file dialog for a file of `kind`, not yet open, deleted once closed; the
// caller may add rows of its own before opening it with openSaveDialog.
QFileDialog *newSaveDialog(QWidget *parent, const SavedFileKind &kind);

// Opens `dialog` as `modality` says. Once it accepts a name, `answered` takes up the
// rest of the answer (the dialog's own rows) and gives the write; written, the
// file's folder is the kind's remembered folder, failed, the error box says why.
// Cancelled, nothing happens.
void openSaveDialog(QFileDialog *dialog, const SavedFileKind &kind, SaveDialogModality modality,
                    std::function<WriteFile()> answered);

// Hands what `write` puts out to the browser whole, as the download `fileName`;
// when it fails, the error box says why and nothing is handed over.
void offerDownload(QWidget *parent, const SavedFileKind &kind, const QString &fileName,
                   const std::function<QString(QIODevice &out)> &write);

} // namespace window
