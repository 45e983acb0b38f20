#pragma once

// Files written whole or not at all, and why writing one failed, in the learner's
// language.

#include <QString>

#include <functional>

class QIODevice;

namespace output {

// Why `fileName` could not be written, in the learner's language, from the
// system's error number (errno) of the failing call: no such folder, no
// permission, the disk full, a folder of that name; any other cause keeps the
// system's own `systemText`.
QString writeFailureReason(const QString &fileName, int systemError, const QString &systemText);

// Writes `fileName` whole or not at all: `write` fills the file and returns an
// empty string, or why it could not; only once every byte it wrote has reached the
// file (a write cut short, by a full disk or a size limit, is a failure even when
// `write` did not notice) does the file take the place of any old one, which
// otherwise stays as it was. A folder in the file's place is refused as such.
// Returns why saving failed, or an empty string.
QString saveWhole(const QString &fileName, const std::function<QString(QIODevice &file)> &write);

} // namespace output
