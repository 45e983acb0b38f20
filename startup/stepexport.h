#pragma once

// The command line's files without a window: the picture, the values and the
// worksheets of a step.

#include <QString>

namespace startup {

struct Options;

// --export, --values, --worksheet, --solution and --save-lesson: builds the
// program's windows without showing them, brings the scene to
// `options.exportStep` at once (animations end without waiting), or puts
// `options.lesson` on it as "Stunde öffnen …" does, and writes its picture to
// `options.exportFile` at the --zoom size, its values to `options.valuesFile` as
// CSV, the task and solution sheets of its settings and scales as PDF and the
// lesson it shows to `options.saveLessonFile`, each when named. Returns the exit
// status: 0; 2 when the lesson could not be written, else 1 when another file
// could not; the reasons in `errorLine` (one line per file).
int exportStepPicture(const Options &options, QString *errorLine);

} // namespace startup
