/*
 * Renders an area of the drawing as PNG or as a one-page PDF and delivers it to a named file, to a
 * browser download or, in a run without dialogs, to the files named in the options. Both dialogs
 * first turn the answers into render options and do the slow work only in a callback after the
 * dialog has been answered. Writing then passes through one function that works on an open device,
 * so a file and a memory buffer take the same path. Errors travel back as translated sentences,
 * and an empty string means success. The folder and the white background are kept in the settings
 * between runs.
 */
#include "app/pictureexport.h"

#include "app/commandline.h"
#include "app/download.h"
#include "app/drawingarea.h"
#include "app/errorbox.h"
#include "app/magnifier.h"
#include "app/programinfo.h"
#include "app/program.h"
#include "app/valuesexport.h"
#include "app/worksheet.h"
#include "platform/clock.h"
#include "platform/modalwindow.h"
#include "platform/stage.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDevice>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <memory>

namespace app {

namespace {

const QString kFolderKey = QStringLiteral("saveFolder");
// Read when either dialog builds its box and written when that dialog is accepted, so the download
// dialog and the file dialog share one choice.
const QString kWhiteBackgroundKey = QStringLiteral("whiteBackground");
const QString kDefaultName = QStringLiteral("woelbkraft.png");
// Used twice for a PDF, as the writer's resolution and to convert the page's inner rectangle to
// pixels. The two must agree, or the picture would be fitted to a page of the wrong size.
constexpr int kPdfDpi = 300;
constexpr qreal kPageMarginMm = 10;
// A page's picture is rendered at most this many device pixels per drawing pixel:
// at A4 that is about 360 dpi, sharper than any print of a 792-pixel drawing needs.
constexpr int kMaxPageScale = 5;

// In the learner's language.
QString text(const char *source)
{
    // The context has to equal the one in the QT_TRANSLATE_NOOP marks around the sources; with a
    // different one no translation is found and the German source text appears.
    return QCoreApplication::translate("PictureExport", source);
}

} // namespace

// Turns a failed open, write or commit into a sentence for the user. The caller passes errno as
// saved right after the failure, because the calls made here may change it; 0 is allowed and ends
// in the folder check or the default case.
QString writeFailureReason(const QString &fileName, int systemError, const QString &systemText)
{
    // A relative name is resolved against the current directory, so the message names a full
    // folder: "bild.png" in /home/x gives "/home/x".
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    // A missing folder is what the file system says, whatever the error number.
    if (systemError == ENOENT || systemError == ENOTDIR || !QFileInfo(QFileInfo(fileName).absolutePath()).isDir())
        return text(QT_TRANSLATE_NOOP("PictureExport", "Den Ordner „%1“ gibt es nicht.")).arg(folder);
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
        return text(QT_TRANSLATE_NOOP("PictureExport", "Keine Berechtigung, in den Ordner „%1“ zu schreiben.")).arg(folder);
    case ENOSPC:
    case EDQUOT:
        return text(QT_TRANSLATE_NOOP("PictureExport", "Auf dem Datenträger ist kein Platz mehr."));
    // Here the target name itself is a folder, so the message shows the whole name instead of the
    // folder around it.
    case EISDIR:
        return text(QT_TRANSLATE_NOOP("PictureExport", "„%1“ ist ein Ordner.")).arg(QDir::toNativeSeparators(fileName));
    default:
        // A rarer cause keeps the system's own words, which may be in the desktop's
        // language.
        return text(QT_TRANSLATE_NOOP("PictureExport", "Schreibfehler (%1).")).arg(systemText);
    }
}

// Runs `write` on a temporary file that replaces the target only on commit. A failure at any stage
// therefore leaves an already existing file as it was. `write` returns an empty string for
// success, as this function does.
QString saveWhole(const QString &fileName, const std::function<QString(QIODevice &file)> &write)
{
    QSaveFile file(fileName);
    // The error number right after the failing call, before anything else can change it.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int systemError = errno;
        return writeFailureReason(fileName, systemError, file.errorString());
    }
    // The reason from `write` is passed on unchanged, since it already is a sentence for the user;
    // cancelling discards what has been written so far.
    if (const QString reason = write(file); !reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    // The commit is part of the write: buffered data reaches the disk and the file gets its final
    // name here, so a full disk may show up only now.
    if (!file.commit()) {
        const int systemError = errno;
        return writeFailureReason(fileName, systemError, file.errorString());
    }
    return {};
}

namespace {

// "weißer Hintergrund", checked as chosen the last time.
QCheckBox *newWhiteBackgroundBox(QWidget &dialog)
{
    auto *box = new QCheckBox(text(QT_TRANSLATE_NOOP("PictureExport", "weißer Hintergrund")), &dialog);
    box->setObjectName(QStringLiteral("whiteBackgroundBox"));
    box->setChecked(QSettings().value(kWhiteBackgroundKey, false).toBool());
    return box;
}

// The box below the file dialog's own fields: the dialog then is Qt's own, whose
// layout takes a row more. None when the dialog has no such layout.
QCheckBox *addWhiteBackgroundChoice(QFileDialog &dialog)
{
    // Has to come before the layout is asked for, because a native dialog has no Qt widgets into
    // which the box could be placed.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid)
        return nullptr;
    QCheckBox *box = newWhiteBackgroundBox(dialog);
    // Rows count from 0, so rowCount() is the first free row; the box spans all columns and leaves
    // the dialog's own fields where they are.
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

// The picture's options as answered: `white` (if any) is remembered and gives
// white paper.
platform::Stage::RenderOptions answeredOptions(const QList<const platform::Picture *> &leftOut, const QCheckBox *white)
{
    // Without a box the stored choice stays untouched and the background keeps the default of
    // RenderOptions. Call this while the dialog still exists, since it reads the box.
    platform::Stage::RenderOptions options;
    options.leftOut = leftOut;
    if (white) {
        QSettings().setValue(kWhiteBackgroundKey, white->isChecked());
        if (white->isChecked())
            options.background = QColor(Qt::white);
    }
    return options;
}

} // namespace

QString saveFailedText(const QString &reason)
{
    return text(QT_TRANSLATE_NOOP("PictureExport", "Das Bild konnte nicht gespeichert werden: %1")).arg(reason);
}

// Fits the area into the page with its proportions kept, centred, and leaves the painter's page
// otherwise alone. An empty page or area draws nothing, which also keeps the divisions below from
// dividing by zero.
void paintOnPage(QPainter &painter, const QRect &page, platform::Stage &stage, const QRect &area,
                 const platform::Stage::RenderOptions &options)
{
    if (page.isEmpty() || area.isEmpty())
        return;
    // The tighter direction decides. An area of 792 × 537 on A4 landscape with 10 mm margins at
    // 300 dpi has about 3271 × 2244 pixels: 4.13 across and 4.18 down, so fit is 4.13.
    const qreal fit = std::min(qreal(page.width()) / area.width(), qreal(page.height()) / area.height());
    // Rounded up so that the picture is shrunk onto the page rather than enlarged: 4.13 gives 5.
    // Above the limit it is enlarged after all, and a fit below 1 still renders at 1.
    const int scale = std::clamp(static_cast<int>(std::ceil(fit)), 1, kMaxPageScale);
    const QImage image = stage.render(area, scale, options);
    const QSizeF size = QSizeF(area.size()) * fit;
    // The target uses `fit`, not `scale`, so the rendering resolution affects only sharpness, not
    // the size on paper. Half of the space left over goes to each side.
    const QRectF target(page.x() + (page.width() - size.width()) / 2, page.y() + (page.height() - size.height()) / 2,
                        size.width(), size.height());
    // Lossless: a PDF would otherwise store the picture as JPEG, blurring its lines.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(target, image);
}

// `scale` counts for PNG only; a PDF takes its size from the page. `out` must already be open for
// writing and is left open, as the caller decides whether to commit or to hand on the bytes.
QString writePictureTo(QIODevice &out, PictureKind kind, platform::Stage &stage, const QRect &area, qreal scale,
                       const platform::Stage::RenderOptions &options)
{
    if (kind == PictureKind::Pdf) {
        QPdfWriter writer(&out);
        writer.setResolution(kPdfDpi);
        // Page size and margins are set before the painter begins, because the first page is
        // started with them.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                         QPageLayout::Millimeter));
        writer.setCreator(programName());
        QPainter painter;
        if (!painter.begin(&writer))
            return text(QT_TRANSLATE_NOOP("PictureExport", "PDF-Ausgabe nicht möglich."));
        // The painter's origin is the top-left corner of the page inside its margins.
        paintOnPage(painter, QRect(QPoint(0, 0), writer.pageLayout().paintRectPixels(kPdfDpi).size()), stage, area, options);
        // Ends the painter while the writer still exists; this completes the PDF in `out` before
        // success is reported.
        painter.end();
        return QString();
    }
    const QImage image = stage.render(area, scale, options);
    if (image.isNull())
        return text(QT_TRANSLATE_NOOP("PictureExport", "zu wenig Speicher für das Bild."));
    QImageWriter writer(&out, "png");
    errno = 0;
    if (!writer.write(image)) {
        const int systemError = errno;
        // A file from saveWhole is a QFileDevice and gets the detailed reason with its folder. The
        // download's QBuffer has no file name, so it gets the general sentence.
        if (auto *file = qobject_cast<QFileDevice *>(&out))
            return writeFailureReason(file->fileName(), systemError, file->errorString());
        return text(QT_TRANSLATE_NOOP("PictureExport", "Schreibfehler (%1).")).arg(out.errorString());
    }
    return QString();
}

// The ending alone decides the format, whatever type was chosen in a dialog. Case does not matter:
// "Bogen.PDF" becomes a PDF. Another ending is refused before any file is opened.
QString writePicture(platform::Stage &stage, const QRect &area, qreal scale, const QString &fileName,
                     const platform::Stage::RenderOptions &options)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const bool pdf = suffix == QLatin1String("pdf");
    if (!pdf && suffix != QLatin1String("png"))
        return text(QT_TRANSLATE_NOOP("PictureExport", "Der Dateiname muss auf .png oder .pdf enden."));
    // Capturing by reference is fine here because saveWhole calls the function before it returns.
    return saveWhole(fileName, [&](QIODevice &file) {
        return writePictureTo(file, pdf ? PictureKind::Pdf : PictureKind::Png, stage, area, scale, options);
    });
}

namespace {

// In the browser: the kind of picture and "weißer Hintergrund" in a small dialog,
// then the picture as a download.
void offerPictureDownload(QWidget *parent, platform::Stage &stage, const QRect &area, qreal scale,
                          const QList<const platform::Picture *> &leftOut)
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

    // The answers are read at once and copied into the inner callback, because the dialog deletes
    // itself after closing. The stage is kept as a plain pointer and has to outlive the callback.
    // With `parent` as context the connection ends when the parent is destroyed.
    QObject::connect(dialog, &QDialog::accepted, parent, [parent, stage = &stage, area, scale, leftOut, kind, white] {
        // Depends on the order of the entries above: index 1 is PDF, anything else PNG.
        const PictureKind chosen = kind->currentIndex() == 1 ? PictureKind::Pdf : PictureKind::Png;
        const platform::Stage::RenderOptions options = answeredOptions(leftOut, white);
        platform::afterAnswer(parent, [parent, stage, area, scale, chosen, options] {
            // The whole picture is built in memory first, so a failed rendering shows an error box
            // and no incomplete download is offered.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            if (const QString reason = writePictureTo(buffer, chosen, *stage, area, scale, options); !reason.isEmpty()) {
                showErrorBox(parent, saveFailedText(reason));
                return;
            }
            if (const DownloadOffer &offer = downloadOffer())
                offer(buffer.data(), chosen == PictureKind::Pdf ? QStringLiteral("woelbkraft.pdf") : kDefaultName);
        });
    });
    Magnifier::magnifyDialog(dialog);
    platform::openModal(dialog);
}

} // namespace

void savePictureWithDialog(QWidget *parent, platform::Stage &stage, const QRect &area, qreal scale,
                           const QList<const platform::Picture *> &leftOut)
{
    if (downloadOffer()) {
        offerPictureDownload(parent, stage, area, scale, leftOut);
        return;
    }
    QSettings settings;
    QString folder = settings.value(kFolderKey).toString();
    // Falls back to the pictures folder on the first use and also when the remembered folder has
    // since been removed.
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
    // The type chosen at the start is PNG, matching the suffix set above; afterwards the suffix
    // follows the type. With PDF chosen, "skizze" is returned as "skizze.pdf", which writePicture
    // needs to accept it.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString &filter) {
        dialog->setDefaultSuffix(filter.contains(QLatin1String("*.pdf")) ? QStringLiteral("pdf") : QStringLiteral("png"));
    });
    // The name as accepted: the dialog may still be reading its folder afterwards.
    QObject::connect(dialog, &QFileDialog::fileSelected, parent,
                     [parent, stage = &stage, area, scale, leftOut, white](const QString &fileName) {
        if (fileName.isEmpty())
            return;
        // The box belongs to the dialog and may be gone once afterAnswer runs its callback, so the
        // options are taken now.
        const platform::Stage::RenderOptions options = answeredOptions(leftOut, white);
        platform::afterAnswer(parent, [parent, stage, area, scale, fileName, options] {
            const QString reason = writePicture(*stage, area, scale, fileName, options);
            if (reason.isEmpty()) {
                // Only a folder that took the picture opens the next time.
                QSettings().setValue(kFolderKey, QFileInfo(fileName).absolutePath());
                return;
            }
            showErrorBox(parent, saveFailedText(reason));
        });
    });
    platform::openModal(dialog);
}

// Brings the scene to the requested step without waiting, then writes each output that has a file
// name. One failure does not stop the others: the messages are collected, and the result is 0 with
// none and 1 otherwise.
int exportStepPicture(const Options &options, QString *errorLine)
{
    // Every wait of an animation ends at its first look at the clock.
    auto now = std::make_shared<std::int64_t>(0);
    // Each reading advances the counter by one second's worth of ticks before returning it, so the
    // first reading is already one second and the next two. The counter is shared so that it lives
    // as long as the installed function.
    platform::Clock::setSource({[now] { return *now += platform::Clock::kSteadyTicksPerSecond; },
                                [] { return platform::Clock::kSteadyTicksPerSecond; }});
    platform::Clock::setSleep([](int) {});

    // Created after the clock has been replaced, so whatever it times already runs on the stepped
    // clock.
    Program program(options);
    scene::Scene &scene = program.mainWindow.scene();
    scene.setLoadCount(scene.loadCount()); // builds the figures, as the first start does
    applyOptions(options, scene);
    scene.showInitialScene();
    switch (options.exportStep) {
    case ExportStep::Initial:
        break;
    case ExportStep::Moved:
        scene.demonstrateArch(); // runs the steps before it too
        scene.scheduler().finish();
        break;
    // These three steps build on each other. TotalForce stops after the animation, Components adds
    // the components, and Parallelograms adds both the components and the parallelograms. Each
    // animation is finished before the next step is drawn.
    case ExportStep::Parallelograms:
    case ExportStep::Components:
    case ExportStep::TotalForce:
        scene.animateTotalForce();
        scene.scheduler().finish();
        if (options.exportStep != ExportStep::TotalForce)
            scene.drawComponents();
        if (options.exportStep == ExportStep::Parallelograms) {
            scene.animateParallelograms();
            scene.scheduler().finish();
        }
        break;
    }

    QStringList errors;
    if (!options.exportFile.isEmpty()) {
        // Without a zoom the scale is 100 / 100.0 = 1; 150 percent gives 1.5. The white background
        // remembered by the dialogs is not consulted here.
        const QString reason =
            writePicture(*program.mainWindow.stage(), program.mainWindow.drawingArea().pictureArea(),
                         options.zoomPercent.value_or(100) / 100.0, options.exportFile);
        if (!reason.isEmpty())
            errors << text(QT_TRANSLATE_NOOP("PictureExport", "'%1' konnte nicht geschrieben werden: %2")).arg(options.exportFile, reason);
    }
    if (!options.valuesFile.isEmpty()) {
        const QString reason = writeValuesCsv(scene.values(), options.valuesFile);
        if (!reason.isEmpty())
            errors << text(QT_TRANSLATE_NOOP("PictureExport", "'%1' konnte nicht geschrieben werden: %2")).arg(options.valuesFile, reason);
    }
    // Taken after the steps above, so both sheets show the same construction and scales, with
    // numbers in the default locale.
    const WorksheetContent worksheet{scene.construction(), scene.scales(), QLocale()};
    const QPageLayout::Orientation orientation = options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    for (const auto &[file, sheet] : {std::pair{options.worksheetFile, Sheet::Task}, std::pair{options.solutionFile, Sheet::Solution}}) {
        if (file.isEmpty())
            continue;
        const QString reason = writeWorksheetPdf(file, {sheet}, orientation, worksheet);
        if (!reason.isEmpty())
            errors << text(QT_TRANSLATE_NOOP("PictureExport", "'%1' konnte nicht geschrieben werden: %2")).arg(file, reason);
    }
    // The replaced clock and sleep are withdrawn only after the last output, and before either
    // return, so they do not outlast this export.
    platform::Clock::setSource({});
    platform::Clock::setSleep({});
    if (errors.isEmpty())
        return 0;
    // The caller may pass null when only the exit code matters; otherwise it gets one line for
    // each output that failed.
    if (errorLine)
        *errorLine = errors.join(QLatin1Char('\n'));
    return 1;
}

} // namespace app
