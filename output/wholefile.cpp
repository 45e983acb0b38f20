#include "output/wholefile.h"

#include "statics/translation.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace output {

namespace {

constexpr statics::Translation text{"PictureExport"};

// The temporary file behind a save, which notes the first write that did not take
// every byte it was given, with the system's error number of that moment.
class CountedSaveFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

    bool shortWrite() const { return m_shortWrite; }
    int shortWriteError() const { return m_shortWriteError; }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        errno = 0;
        const qint64 written = QSaveFile::writeData(data, length);
        if (written != length && !m_shortWrite) {
            m_shortWrite = true;
            m_shortWriteError = errno;
        }
        return written;
    }

private:
    bool m_shortWrite = false;
    int m_shortWriteError = 0;
};

QString systemText(int systemError, const QFileDevice &file)
{
    return systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : file.errorString();
}

} // namespace

QString writeFailureReason(const QString &fileName, int systemError, const QString &systemText)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    // So is a folder in the file's place (Qt refuses it before any call fails).
    if (QFileInfo(fileName).isDir())
        return text(QT_TRANSLATE_NOOP("PictureExport", "„%1“ ist ein Ordner.")).arg(QDir::toNativeSeparators(fileName));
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
    CountedSaveFile file(fileName);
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
    // Every byte given must have been taken, and must reach the file before the
    // commit: the commit puts out what is still buffered without looking whether
    // that worked, and would keep a file that a full disk or a size limit cut off.
    if (file.shortWrite()) {
        file.cancelWriting();
        return writeFailureReason(fileName, file.shortWriteError(), systemText(file.shortWriteError(), file));
    }
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const int systemError = errno;
        file.cancelWriting();
        return writeFailureReason(fileName, systemError, systemText(systemError, file));
    }
    errno = 0;
    if (!file.commit()) {
        const int systemError = errno;
        return writeFailureReason(fileName, systemError, file.errorString());
    }
    return {};
}

} // namespace output
