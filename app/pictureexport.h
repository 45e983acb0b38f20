#pragma once

// "Bild speichern …" (and the page that "Drucken …" prints, app/printing.h): the
// drawing as it is now, without menu, controls or status bar, as a PNG file, a
// one-page PDF or a printed page.
// Drawing surfaces stay crisp at every size (each drawing pixel a block of whole
// pixels), photographs are scaled smoothly.

#include "platform/stage.h"

#include <QRect>
#include <QString>

#include <functional>

class QIODevice;
class QPainter;
class QWidget;

namespace app {

// Writes `area` of the stage (drawing pixels) to `fileName`: PNG at `scale` times
// the drawing's size when the name ends in ".png", one A4 landscape PDF page with
// the drawing as large as fits when it ends in ".pdf" (either case). The file
// appears complete or not at all: it is written under a temporary name and
// renamed at the end. Returns an empty string, or why nothing was written (in the
// learner's language). `options` give another background and pictures to leave out.
QString writePicture(platform::Stage &stage, const QRect &area, qreal scale, const QString &fileName,
                     const platform::Stage::RenderOptions &options = {});

enum class PictureKind { Png, Pdf };

// Writes `area` of the stage to `out`, as writePicture does to a file of the kind.
// Returns an empty string, or why nothing usable was written.
QString writePictureTo(QIODevice &out, PictureKind kind, platform::Stage &stage, const QRect &area, qreal scale,
                       const platform::Stage::RenderOptions &options = {});

// Paints `area` as large as fits, centred, into `page` (device pixels of
// `painter`): rendered at the whole number of pixels per drawing pixel that
// reaches the page's size (at most 5), then drawn to fit.
void paintOnPage(QPainter &painter, const QRect &page, platform::Stage &stage, const QRect &area,
                 const platform::Stage::RenderOptions &options = {});

// The menu command: a file dialog that remembers its folder and offers "weißer
// Hintergrund" (white paper in place of the window's grey, remembered); on
// success the file is written, on a failure a message box says why. Cancelling
// changes nothing. The pictures in `leftOut` stay out of the picture. Where
// saving goes to a download (app/download.h), a small dialog asks for the kind of
// picture and the background instead, and the browser is offered the picture as
// woelbkraft.png or woelbkraft.pdf.
void savePictureWithDialog(QWidget *parent, platform::Stage &stage, const QRect &area, qreal scale,
                           const QList<const platform::Picture *> &leftOut = {});

struct Options;

// --export, --values, --worksheet and --solution: builds the program's windows
// without showing them, brings the scene to `options.exportStep` at once
// (animations end without waiting) and writes its picture to
// `options.exportFile` at the --zoom size, its values to `options.valuesFile` as
// CSV, and the task and solution sheets of its settings and scales as PDF, each
// when named. Returns the
// exit status: 0, or 1 with the reasons in `errorLine` (one line per file) when
// a file could not be written.
int exportStepPicture(const Options &options, QString *errorLine);

// Why `fileName` could not be written, in the learner's language, from the
// system's error number (errno) of the failing call: no such folder, no
// permission, the disk full, a folder of that name; any other cause keeps the
// system's own `systemText`.
QString writeFailureReason(const QString &fileName, int systemError, const QString &systemText);

// Writes `fileName` whole or not at all: `write` fills the file and returns an
// empty string, or why it could not; only after a full write does the file take
// the place of any old one. Returns why saving failed, or an empty string.
QString saveWhole(const QString &fileName, const std::function<QString(QIODevice &file)> &write);

// The text of the message box after a failed save, for `reason`.
QString saveFailedText(const QString &reason);

} // namespace app
