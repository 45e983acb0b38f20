#pragma once

// --values: the construction's values written as CSV.

#include "statics/forcevalues.h"

#include <QString>

namespace output {

// Writes statics::valuesCsv(values) to `fileName`, complete or not at all (under
// a temporary name, renamed at the end). Returns an empty string, or why
// nothing was written.
QString writeValuesCsv(const statics::ForceValues &values, const QString &fileName);

} // namespace output
