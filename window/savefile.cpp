/*
 * Runs a save from the file dialog to the written file, or collects the output in memory for a
 * download. The caller gets the dialog from newSaveDialog(), may add to it, and passes it to
 * openSaveDialog(), which returns before the user has answered. What happens later therefore hangs
 * on the dialog's signal, with copies of what it needs. The actual writing is left to the caller's
 * function, whose returned text decides between success and the error box.
 */
#include "window/savefile.h"

#include "output/download.h"
#include "window/errorbox.h"
#include "window/magnifier.h"
#include "window/modalwindow.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>

namespace window {

QFileDialog *newSaveDialog(QWidget *parent, const SavedFileKind &kind)
{
    QString folder = Preferences().folder(kind.folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(kind.firstFolder);
    auto *dialog = new QFileDialog(parent, kind.title, folder, kind.filter);
    dialog->setObjectName(QString::fromLatin1(kind.dialogName));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Magnifier::magnifyDialog(dialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(kind.defaultSuffix);
    dialog->selectFile(kind.proposedName);
    return dialog;
}

namespace {

void saveFile(QWidget *parent, const SavedFileKind &kind, const WriteFile &write, const QString &fileName)
{
    const QString reason = write(fileName);
    if (!reason.isEmpty()) {
        showErrorBox(parent, kind.failedText(reason));
        return;
    }
    // Only a folder that took the file opens the next time.
    Preferences().setFolder(kind.folder, QFileInfo(fileName).absolutePath());
}

} // namespace

void openSaveDialog(QFileDialog *dialog, const SavedFileKind &kind, SaveDialogModality modality,
                    std::function<WriteFile()> answered)
{
    // The parent is the context of the connection and of the deferred save, so the dialog must
    // have one; if it is destroyed first, the save does not run.
    QWidget *parent = dialog->parentWidget();
    // The name as accepted: the dialog may still be reading its folder afterwards.
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, [parent, kind, modality, answered](const QString &fileName) {
        if (fileName.isEmpty())
            return;
        // Asked now, while the dialog's own rows still exist: the dialog deletes itself on closing
        // and may be gone when the deferred write runs.
        const WriteFile write = answered();
        if (modality == SaveDialogModality::Program)
            afterAnswer(parent, [parent, kind, write, fileName] { saveFile(parent, kind, write, fileName); });
        else
            saveFile(parent, kind, write, fileName);
    });
    if (modality == SaveDialogModality::Program)
        openModal(dialog);
    else
        dialog->open();
}

void offerDownload(QWidget *parent, const SavedFileKind &kind, const QString &fileName,
                   const std::function<QString(QIODevice &out)> &write)
{
    // Output is gathered in memory first, so a write that fails halfway leaves no partial
    // download.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (const QString reason = write(buffer); !reason.isEmpty()) {
        showErrorBox(parent, kind.failedText(reason));
        return;
    }
    if (const output::DownloadOffer &offer = output::downloadOffer())
        offer(buffer.data(), fileName);
}

} // namespace window
