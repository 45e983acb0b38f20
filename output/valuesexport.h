#pragma once

// --values: the construction's values written as CSV.

#include "statics/forcevalues.h"

#include <QString>

namespace output {

// Writes statics::valuesCsv(values) to `fileName`, complete or not at all (under
// a temporary name, renamed at the end). Returns an empty string, or why
// nothing was written.
// `moreRows` (a load case's) follow the construction's.
QString writeValuesCsv(const statics::ForceValues &values, const QString &fileName,
                       const QList<statics::ValueRow> &moreRows = {});

} // namespace output
