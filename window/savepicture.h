#pragma once

// "Bild speichern …": the file dialog (or, where saving is a download, a small
// dialog) that asks where and how, then the picture written by output/pictureexport.h.

#include <QList>
#include <QRect>

class QWidget;

namespace drawing {
class Picture;
class Stage;
} // namespace drawing

namespace window {

// The menu command: a file dialog that remembers its folder and offers "weißer
// Hintergrund" (white paper in place of the window's grey, remembered); on
// success the file is written, on a failure a message box says why. Cancelling
// changes nothing. The pictures in `leftOut` stay out of the picture. Where
// saving goes to a download (output/download.h), a small dialog asks for the kind of
// picture and the background instead, and the browser is offered the picture as
// woelbkraft.png or woelbkraft.pdf.
void savePictureWithDialog(QWidget *parent, drawing::Stage &stage, const QRect &area, qreal scale,
                           const QList<const drawing::Picture *> &leftOut = {});

} // namespace window
