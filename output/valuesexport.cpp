/*
 * Builds the CSV in memory and writes it in a single call inside saveWhole.
 */
#include "output/valuesexport.h"

#include "output/wholefile.h"

#include <QIODevice>

#include <cerrno>

namespace output {

QString writeValuesCsv(const statics::ForceValues &values, const QString &fileName)
{
    return saveWhole(fileName, [&](QIODevice &file) {
        const QByteArray csv = statics::valuesCsv(values);
        errno = 0;
        // A short count fails just like -1, and the returned reason makes saveWhole discard the
        // file.
        if (file.write(csv) != csv.size()) {
            const int systemError = errno;
            return writeFailureReason(fileName, systemError, file.errorString());
        }
        return QString();
    });
}

} // namespace output
