#pragma once

// The command line's files without a window: the picture, the values and the
// worksheets of a step.

#include <QString>

namespace startup {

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

} // namespace startup
