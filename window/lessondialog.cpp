#include "window/lessondialog.h"

#include "output/download.h"
#include "output/lessonfile.h"
#include "statics/translation.h"
#include "window/errorbox.h"
#include "window/magnifier.h"
#include "window/modalwindow.h"
#include "window/savefile.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <variant>

namespace window {

namespace {

constexpr statics::Translation text{"window::LessonDialog"};

QString failedText(const QString &reason)
{
    return text(QT_TRANSLATE_NOOP("window::LessonDialog", "Die Stunde konnte nicht gespeichert werden: %1")).arg(reason);
}

// Lessons lie with the worksheets that go with them.
SavedFileKind lessonFile()
{
    return {.dialogName = "saveLessonDialog",
            .title = text(QT_TRANSLATE_NOOP("window::LessonDialog", "Stunde speichern")),
            .filter = lessonFilter(),
            .proposedName = text(QT_TRANSLATE_NOOP("window::LessonDialog", "Stunde.woelbkraft")),
            .defaultSuffix = QString::fromLatin1(output::lessonSuffix),
            .folder = Preferences::Folder::Worksheets,
            .firstFolder = QStandardPaths::DocumentsLocation,
            .failedText = &failedText};
}

// A lesson read, to `open`; or its one sentence in the error box.
void takeUp(QWidget *parent, const output::LessonReading &reading, const std::function<void(const statics::Lesson &)> &open)
{
    if (const auto *reason = std::get_if<QString>(&reading)) {
        showErrorBox(parent, *reason);
        return;
    }
    open(std::get<statics::Lesson>(reading));
}

} // namespace

QString lessonFilter()
{
    return text(QT_TRANSLATE_NOOP("window::LessonDialog", "Wölbkraft-Stunde (*.woelbkraft)"));
}

void saveLessonWithDialog(QWidget *parent, std::function<statics::Lesson()> take)
{
    const SavedFileKind kind = lessonFile();
    if (output::downloadOffer()) {
        const statics::Lesson lesson = take();
        offerDownload(parent, kind, kind.proposedName, [&](QIODevice &out) { return output::writeLessonTo(lesson, out); });
        return;
    }
    QFileDialog *dialog = newSaveDialog(parent, kind);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    openSaveDialog(dialog, kind, SaveDialogModality::Program, [take] {
        // The lesson as the drawing stands when the name is chosen.
        const statics::Lesson lesson = take();
        return [lesson](const QString &fileName) { return output::writeLessonFile(lesson, fileName); };
    });
}

void openLessonWithDialog(QWidget *parent, std::function<void(const statics::Lesson &)> open)
{
    if (output::downloadOffer()) {
        // The browser hands over the file's content; cancelled, an empty name.
        QFileDialog::getOpenFileContent(lessonFilter(), [parent = QPointer<QWidget>(parent), open](const QString &fileName, const QByteArray &content) {
            if (!parent || fileName.isEmpty())
                return;
            takeUp(parent, output::readLesson(content), open);
        });
        return;
    }
    QString folder = Preferences().folder(lessonFile().folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(lessonFile().firstFolder);
    // A folder that is not there would stand in the name field as a name.
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    auto *dialog = new QFileDialog(parent, text(QT_TRANSLATE_NOOP("window::LessonDialog", "Stunde öffnen")), folder, lessonFilter());
    dialog->setObjectName(QStringLiteral("openLessonDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    Magnifier::magnifyDialog(dialog);
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, [parent, open](const QString &fileName) {
        if (fileName.isEmpty())
            return;
        // Once the dialog has gone: the error box or the lesson come after it.
        afterAnswer(parent, [parent, open, fileName] { takeUp(parent, output::readLessonFile(fileName), open); });
    });
    openModal(dialog);
}

} // namespace window
