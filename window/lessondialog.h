#pragma once

// "Stunde öffnen …" and "Stunde speichern …": a prepared lesson (statics/lesson.h)
// read from and written to a lesson file (output/lessonfile.h).

#include <QString>

#include <functional>

class QWidget;

namespace statics {
struct Lesson;
}

namespace window {

// The file type both dialogs offer: "Wölbkraft-Stunde (*.woelbkraft)".
QString lessonFilter();

// Saves the lesson that `take` gives once a name is chosen, as every file of the
// program is saved (window/savefile.h): in the folder that last took a worksheet
// or a lesson, written whole, the folder remembered, a failure in the error box;
// in the browser as a download.
void saveLessonWithDialog(QWidget *parent, std::function<statics::Lesson()> take);

// Asks for a lesson file (a file dialog of Qt's own in that folder; in the browser
// the browser's own choice of a file) and reads it whole. A lesson goes to
// `open`; a file that is none is refused with its one sentence in the error box,
// and `open` is not called. Remembers nothing.
void openLessonWithDialog(QWidget *parent, std::function<void(const statics::Lesson &)> open);

} // namespace window
