/*
 * Builds the CSV in memory and writes it through saveWhole, so a failed write leaves any old file
 * untouched.
 */
#include "output/valuesexport.h"

#include "output/wholefile.h"

#include <QIODevice>

#include <cerrno>

namespace output {

QString writeValuesCsv(const statics::ForceValues &values, const QString &fileName, const QList<statics::ValueRow> &moreRows)
{
    return saveWhole(fileName, [&](QIODevice &file) {
        const QByteArray csv = statics::valuesCsv(values, moreRows);
        // Cleared first, so a short write that sets no errno isn't blamed on an earlier error.
        errno = 0;
        if (file.write(csv) != csv.size()) {
            const int systemError = errno;
            return writeFailureReason(fileName, systemError, file.errorString());
        }
        return QString();
    });
}

} // namespace output
