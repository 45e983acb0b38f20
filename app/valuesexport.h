#pragma once

// --values: the construction's values written as CSV.

#include "scene/forcevalues.h"

#include <QString>

namespace app {

// Writes scene::valuesCsv(values) to `fileName`, complete or not at all (under
// a temporary name, renamed at the end). Returns an empty string, or why
// nothing was written.
QString writeValuesCsv(const scene::ForceValues &values, const QString &fileName);

} // namespace app
