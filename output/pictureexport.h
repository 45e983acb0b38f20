#pragma once

// "Bild speichern …" (and the page that "Drucken …" prints, window/printing.h): the
// drawing as it is now, without menu, controls or status bar, and without the
// pictures the stage shows on the screen only (the ticks on the arch), as a PNG
// file, a one-page PDF or a printed page.
// Drawing surfaces stay crisp at every size (each drawing pixel a block of whole
// pixels), photographs are scaled smoothly.

#include "drawing/stage.h"

#include <QRect>
#include <QString>

class QIODevice;
class QPainter;

namespace output {

// Writes `area` of the stage (drawing pixels) to `fileName`: PNG at `scale` times
// the drawing's size when the name ends in ".png", one A4 landscape PDF page with
// the drawing as large as fits when it ends in ".pdf" (either case). The file
// appears complete or not at all: it is written under a temporary name and
// renamed at the end. Returns an empty string, or why nothing was written (in the
// learner's language). `options` give another background and pictures to leave out.
QString writePicture(drawing::Stage &stage, const QRect &area, qreal scale, const QString &fileName,
                     const drawing::Stage::RenderOptions &options = {});

enum class PictureKind { Png, Pdf };

// Writes `area` of the stage to `out`, as writePicture does to a file of the kind.
// Returns an empty string, or why nothing usable was written.
QString writePictureTo(QIODevice &out, PictureKind kind, drawing::Stage &stage, const QRect &area, qreal scale,
                       const drawing::Stage::RenderOptions &options = {});

// Paints `area` as large as fits, centred, into `page` (device pixels of
// `painter`): rendered at the whole number of pixels per drawing pixel that
// reaches the page's size (at most 5), then drawn to fit.
void paintOnPage(QPainter &painter, const QRect &page, drawing::Stage &stage, const QRect &area,
                 const drawing::Stage::RenderOptions &options = {});

// The text of the message box after a failed save, for `reason`.
QString saveFailedText(const QString &reason);

} // namespace output
