#include "app/valuesexport.h"

#include <QSaveFile>

namespace app {

QString writeValuesCsv(const scene::ForceValues &values, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray csv = scene::valuesCsv(values);
    if (file.write(csv) != csv.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace app
