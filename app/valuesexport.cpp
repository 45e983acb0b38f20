/*
 * Gives saveWhole() a callback that writes the CSV and returns an empty string or the reason it
 * failed.
 */
#include "app/valuesexport.h"

#include "app/pictureexport.h"

#include <QIODevice>

#include <cerrno>

namespace app {

QString writeValuesCsv(const scene::ForceValues &values, const QString &fileName)
{
    return saveWhole(fileName, [&](QIODevice &file) {
        const QByteArray csv = scene::valuesCsv(values);
        // Cleared so that a short write cannot report an older error.
        errno = 0;
        if (file.write(csv) != csv.size()) {
            const int systemError = errno;
            return writeFailureReason(fileName, systemError, file.errorString());
        }
        return QString();
    });
}

} // namespace app
