/*
 * Renders an area of the stage and stores it as a PNG or a one-page PDF. writePicture picks the
 * kind from the file name and gives saveWhole a callback to writePictureTo, which writes to
 * whatever device it gets. The PDF way goes through paintOnPage, the PNG way encodes the rendered
 * image directly. Success travels back as an empty string, failure as a sentence to show.
 */
#include "output/pictureexport.h"

#include "output/wholefile.h"
#include "programinfo.h"
#include "drawing/stage.h"
#include "statics/translation.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace output {

namespace {

// Serves both as the writer's resolution and to convert the page to pixels, so the two agree: A4
// landscape inside its margins is 277 by 190 mm, about 3271 by 2244 pixels.
constexpr int kPdfDpi = 300;
constexpr qreal kPageMarginMm = 10;
// A page's picture is rendered at most this many device pixels per drawing pixel:
// at A4 that is about 360 dpi, sharper than any print of a 792-pixel drawing needs.
constexpr int kMaxPageScale = 5;

constexpr statics::Translation text{"PictureExport"};

} // namespace

QString saveFailedText(const QString &reason)
{
    return text(QT_TRANSLATE_NOOP("PictureExport", "Das Bild konnte nicht gespeichert werden: %1")).arg(reason);
}

void paintOnPage(QPainter &painter, const QRect &page, drawing::Stage &stage, const QRect &area,
                 const drawing::Stage::RenderOptions &options)
{
    // An empty area would divide by zero below.
    if (page.isEmpty() || area.isEmpty())
        return;
    // The tighter side decides. An area of 800 by 500 on a page of 3300 by 2200 gives min(4.125,
    // 4.4) = 4.125, is rendered at scale 5 and drawn 3300 by 2062.5, with 68.75 left free above
    // and below.
    const qreal fit = std::min(qreal(page.width()) / area.width(), qreal(page.height()) / area.height());
    const int scale = std::clamp(static_cast<int>(std::ceil(fit)), 1, kMaxPageScale);
    const QImage image = stage.render(area, scale, options);
    const QSizeF size = QSizeF(area.size()) * fit;
    const QRectF target(page.x() + (page.width() - size.width()) / 2, page.y() + (page.height() - size.height()) / 2,
                        size.width(), size.height());
    // Lossless: a PDF would otherwise store the picture as JPEG, blurring its lines.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(target, image);
}

QString writePictureTo(QIODevice &out, PictureKind kind, drawing::Stage &stage, const QRect &area, qreal scale,
                       const drawing::Stage::RenderOptions &options)
{
    // The PDF fills its page whatever `scale` says; only the PNG uses it.
    if (kind == PictureKind::Pdf) {
        QPdfWriter writer(&out);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                         QPageLayout::Millimeter));
        writer.setCreator(woelbkraft::programName());
        QPainter painter;
        if (!painter.begin(&writer))
            return text(QT_TRANSLATE_NOOP("PictureExport", "PDF-Ausgabe nicht möglich."));
        // The painter's origin is the top-left corner of the page inside its margins.
        paintOnPage(painter, QRect(QPoint(0, 0), writer.pageLayout().paintRectPixels(kPdfDpi).size()), stage, area, options);
        // Ending the painter completes the document in `out`, so it comes before success is
        // reported.
        painter.end();
        return QString();
    }
    const QImage image = stage.render(area, scale, options);
    if (image.isNull())
        return text(QT_TRANSLATE_NOOP("PictureExport", "zu wenig Speicher für das Bild."));
    QImageWriter writer(&out, "png");
    // Cleared so that the value read after a failure does not stem from an earlier call, and
    // copied at once because later calls may change it.
    errno = 0;
    if (!writer.write(image)) {
        const int systemError = errno;
        if (auto *file = qobject_cast<QFileDevice *>(&out))
            return writeFailureReason(file->fileName(), systemError, file->errorString());
        return text(QT_TRANSLATE_NOOP("PictureExport", "Schreibfehler (%1).")).arg(out.errorString());
    }
    return QString();
}

QString writePicture(drawing::Stage &stage, const QRect &area, qreal scale, const QString &fileName,
                     const drawing::Stage::RenderOptions &options)
{
    // Only what follows the last dot counts: "bogen.v2.PNG" gives "png".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const bool pdf = suffix == QLatin1String("pdf");
    if (!pdf && suffix != QLatin1String("png"))
        return text(QT_TRANSLATE_NOOP("PictureExport", "Der Dateiname muss auf .png oder .pdf enden."));
    return saveWhole(fileName, [&](QIODevice &file) {
        return writePictureTo(file, pdf ? PictureKind::Pdf : PictureKind::Png, stage, area, scale, options);
    });
}

} // namespace output
