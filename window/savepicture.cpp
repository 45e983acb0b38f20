#include "window/savepicture.h"

#include "output/download.h"
#include "output/pictureexport.h"
#include "window/errorbox.h"
#include "window/magnifier.h"
#include "window/modalwindow.h"
#include "window/preferences.h"
#include "drawing/stage.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace window {

using output::PictureKind;

namespace {

const QString kDefaultName = QStringLiteral("woelbkraft.png");

// In the learner's language.
QString text(const char *source)
{
    return QCoreApplication::translate("PictureExport", source);
}

// "weißer Hintergrund", checked as chosen the last time.
QCheckBox *newWhiteBackgroundBox(QWidget &dialog)
{
    auto *box = new QCheckBox(text(QT_TRANSLATE_NOOP("PictureExport", "weißer Hintergrund")), &dialog);
    box->setObjectName(QStringLiteral("whiteBackgroundBox"));
    box->setChecked(Preferences().whiteBackground());
    return box;
}

// The box below the file dialog's own fields: the dialog then is Qt's own, whose
// layout takes a row more. None when the dialog has no such layout.
QCheckBox *addWhiteBackgroundChoice(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid)
        return nullptr;
    QCheckBox *box = newWhiteBackgroundBox(dialog);
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

// The picture's options as answered: `white` (if any) is remembered and gives
// white paper.
drawing::Stage::RenderOptions answeredOptions(const QList<const drawing::Picture *> &leftOut, const QCheckBox *white)
{
    drawing::Stage::RenderOptions options;
    options.leftOut = leftOut;
    if (white) {
        Preferences().setWhiteBackground(white->isChecked());
        if (white->isChecked())
            options.background = QColor(Qt::white);
    }
    return options;
}

// In the browser: the kind of picture and "weißer Hintergrund" in a small dialog,
// then the picture as a download.
void offerPictureDownload(QWidget *parent, drawing::Stage &stage, const QRect &area, qreal scale,
                          const QList<const drawing::Picture *> &leftOut)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("downloadPictureDialog"));
    dialog->setWindowTitle(text(QT_TRANSLATE_NOOP("PictureExport", "Bild speichern")));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *kind = new QComboBox(dialog);
    kind->setObjectName(QStringLiteral("pictureKindBox"));
    // The file dialog's two types, PNG first.
    kind->addItems(text(QT_TRANSLATE_NOOP("PictureExport", "PNG-Bild (*.png);;PDF-Dokument (*.pdf)")).split(QStringLiteral(";;")));
    QCheckBox *white = newWhiteBackgroundBox(*dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(kind);
    layout->addWidget(white);
    layout->addWidget(buttons);

    QObject::connect(dialog, &QDialog::accepted, parent, [parent, stage = &stage, area, scale, leftOut, kind, white] {
        const output::PictureKind chosen = kind->currentIndex() == 1 ? output::PictureKind::Pdf : output::PictureKind::Png;
        const drawing::Stage::RenderOptions options = answeredOptions(leftOut, white);
        afterAnswer(parent, [parent, stage, area, scale, chosen, options] {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            if (const QString reason = output::writePictureTo(buffer, chosen, *stage, area, scale, options); !reason.isEmpty()) {
                showErrorBox(parent, output::saveFailedText(reason));
                return;
            }
            if (const output::DownloadOffer &offer = output::downloadOffer())
                offer(buffer.data(), chosen == output::PictureKind::Pdf ? QStringLiteral("woelbkraft.pdf") : kDefaultName);
        });
    });
    Magnifier::magnifyDialog(dialog);
    openModal(dialog);
}

} // namespace

void savePictureWithDialog(QWidget *parent, drawing::Stage &stage, const QRect &area, qreal scale,
                           const QList<const drawing::Picture *> &leftOut)
{
    if (output::downloadOffer()) {
        offerPictureDownload(parent, stage, area, scale, leftOut);
        return;
    }
    QString folder = Preferences().folder(Preferences::Folder::Pictures);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    auto *dialog = new QFileDialog(parent, text(QT_TRANSLATE_NOOP("PictureExport", "Bild speichern")), folder,
                                   text(QT_TRANSLATE_NOOP("PictureExport", "PNG-Bild (*.png);;PDF-Dokument (*.pdf)")));
    dialog->setObjectName(QStringLiteral("saveDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Magnifier::magnifyDialog(dialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(kDefaultName);
    QCheckBox *white = addWhiteBackgroundChoice(*dialog);
    // A name typed without an ending takes the chosen type's.
    dialog->setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString &filter) {
        dialog->setDefaultSuffix(filter.contains(QLatin1String("*.pdf")) ? QStringLiteral("pdf") : QStringLiteral("png"));
    });
    // The name as accepted: the dialog may still be reading its folder afterwards.
    QObject::connect(dialog, &QFileDialog::fileSelected, parent,
                     [parent, stage = &stage, area, scale, leftOut, white](const QString &fileName) {
        if (fileName.isEmpty())
            return;
        const drawing::Stage::RenderOptions options = answeredOptions(leftOut, white);
        afterAnswer(parent, [parent, stage, area, scale, fileName, options] {
            const QString reason = output::writePicture(*stage, area, scale, fileName, options);
            if (reason.isEmpty()) {
                // Only a folder that took the picture opens the next time.
                Preferences().setFolder(Preferences::Folder::Pictures, QFileInfo(fileName).absolutePath());
                return;
            }
            showErrorBox(parent, output::saveFailedText(reason));
        });
    });
    openModal(dialog);
}

} // namespace window
