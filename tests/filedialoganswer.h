#pragma once

// Answering the program's file dialog in a test, as a user would: the name typed
// into its name field once it shows its folder, then accepted.

#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTest>

#include <functional>

namespace fixture {

// The dialog reads a folder in the background and then puts its own proposal back
// into the name field, so the name waits for the folder. `beforeName` sees the
// dialog once its folder is there.
inline void answerFileDialog(QFileDialog *dialog, const QString &fileName,
                             const std::function<void(QFileDialog *)> &beforeName = {})
{
    const QFileInfo info(fileName);
    if (info.absoluteDir().exists() && dialog->directory() != info.absoluteDir())
        dialog->setDirectory(info.absolutePath());
    bool loaded = false;
    if (auto *model = dialog->findChild<QFileSystemModel *>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, [&loaded] { loaded = true; });
    QDeadlineTimer deadline(2000);
    while (!loaded && !deadline.hasExpired())
        QTest::qWait(10);
    if (beforeName)
        beforeName(dialog);
    // Typed into the name field, which has the focus by now.
    if (auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        nameField->setText(fileName);
    else
        dialog->selectFile(fileName);
    // "Speichern": no question about an existing file can hold the test up.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    static_cast<QDialog *>(dialog)->accept();
    if (dialog->isVisible())
        dialog->reject(); // the dialog refused the name
}

} // namespace fixture
