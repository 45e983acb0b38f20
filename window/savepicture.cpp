#include "window/savepicture.h"

#include "output/download.h"
#include "output/pictureexport.h"
#include "window/magnifier.h"
#include "window/modalwindow.h"
#include "window/preferences.h"
#include "window/savefile.h"
#include "drawing/stage.h"
#include "statics/translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QVBoxLayout>

namespace window {

using output::PictureKind;

namespace {

// In the learner's language.
constexpr statics::Translation text{"PictureExport"};

// PNG or PDF, in the folder that last took a picture.
SavedFileKind pictureFile()
{
    return {.dialogName = "saveDialog",
            .title = text(QT_TRANSLATE_NOOP("PictureExport", "Bild speichern")),
            .filter = text(QT_TRANSLATE_NOOP("PictureExport", "PNG-Bild (*.png);;PDF-Dokument (*.pdf)")),
            .proposedName = QStringLiteral("woelbkraft.png"),
            .defaultSuffix = QStringLiteral("png"),
            .folder = Preferences::Folder::Pictures,
            .firstFolder = QStandardPaths::PicturesLocation,
            .failedText = &output::saveFailedText};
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
    // A platform's own dialog has no Qt layout to extend, so this must come before layout() is
    // asked for.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid)
        return nullptr;
    QCheckBox *box = newWhiteBackgroundBox(dialog);
    // Rows count from 0, so rowCount() is the first free one: a grid with rows 0 to 3 takes the
    // box in row 4, across all columns.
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
    dialog->setWindowTitle(pictureFile().title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *kind = new QComboBox(dialog);
    kind->setObjectName(QStringLiteral("pictureKindBox"));
    // The file dialog's two types, PNG first.
    kind->addItems(pictureFile().filter.split(QStringLiteral(";;")));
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
            const QString name = chosen == output::PictureKind::Pdf ? QStringLiteral("woelbkraft.pdf") : pictureFile().proposedName;
            offerDownload(parent, pictureFile(), name, [&](QIODevice &out) {
                return output::writePictureTo(out, chosen, *stage, area, scale, options);
            });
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
    QFileDialog *dialog = newSaveDialog(parent, pictureFile());
    QCheckBox *white = addWhiteBackgroundChoice(*dialog);
    // A name typed without an ending takes the chosen type's.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString &filter) {
        dialog->setDefaultSuffix(filter.contains(QLatin1String("*.pdf")) ? QStringLiteral("pdf") : QStringLiteral("png"));
    });
    openSaveDialog(dialog, pictureFile(), SaveDialogModality::Program, [stage = &stage, area, scale, leftOut, white] {
        const drawing::Stage::RenderOptions options = answeredOptions(leftOut, white);
        return [stage, area, scale, options](const QString &fileName) { return output::writePicture(*stage, area, scale, fileName, options); };
    });
}

} // namespace window
