#include "app/valuesexport.h"

#include "app/pictureexport.h"

#include <QSaveFile>

#include <cerrno>

namespace app {

QString writeValuesCsv(const scene::ForceValues &values, const QString &fileName)
{
    QSaveFile file(fileName);
    // The error number right after the failing call, before anything else can change it.
    const auto failed = [&file, &fileName](int systemError) {
        return writeFailureReason(fileName, systemError, file.errorString());
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failed(errno);
    const QByteArray csv = scene::valuesCsv(values);
    if (file.write(csv) != csv.size())
        return failed(errno);
    errno = 0;
    if (!file.commit())
        return failed(errno);
    return {};
}

} // namespace app
