#include "output/wholefile.h"

#include "statics/translation.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace output {

namespace {

constexpr statics::Translation text{"PictureExport"};

} // namespace

QString writeFailureReason(const QString &fileName, int systemError, const QString &systemText)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    // A missing folder is what the file system says, whatever the error number.
    if (systemError == ENOENT || systemError == ENOTDIR || !QFileInfo(QFileInfo(fileName).absolutePath()).isDir())
        return text(QT_TRANSLATE_NOOP("PictureExport", "Den Ordner „%1“ gibt es nicht.")).arg(folder);
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
        return text(QT_TRANSLATE_NOOP("PictureExport", "Keine Berechtigung, in den Ordner „%1“ zu schreiben.")).arg(folder);
    case ENOSPC:
    case EDQUOT:
        return text(QT_TRANSLATE_NOOP("PictureExport", "Auf dem Datenträger ist kein Platz mehr."));
    case EISDIR:
        return text(QT_TRANSLATE_NOOP("PictureExport", "„%1“ ist ein Ordner.")).arg(QDir::toNativeSeparators(fileName));
    default:
        // A rarer cause keeps the system's own words, which may be in the desktop's
        // language.
        return text(QT_TRANSLATE_NOOP("PictureExport", "Schreibfehler (%1).")).arg(systemText);
    }
}

QString saveWhole(const QString &fileName, const std::function<QString(QIODevice &file)> &write)
{
    QSaveFile file(fileName);
    // The error number right after the failing call, before anything else can change it.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int systemError = errno;
        return writeFailureReason(fileName, systemError, file.errorString());
    }
    if (const QString reason = write(file); !reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit()) {
        const int systemError = errno;
        return writeFailureReason(fileName, systemError, file.errorString());
    }
    return {};
}

} // namespace output
