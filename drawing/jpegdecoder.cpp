/*
 * Decodes JPEG bytes with TurboJPEG straight into a QImage's own rows, without a buffer in
 * between. The header is read first because its size decides the allocation, and a failing step
 * ends the decoding with a null image and a message. Resource loading builds on this and turns the
 * message into a log warning.
 */
#include "drawing/jpegdecoder.h"

#include <QFile>
#include <QtGlobal>

#include <turbojpeg.h>

#include <memory>

namespace drawing {

namespace {
// Lets unique_ptr own the decoder handle, so that each early return in decodeJpeg destroys it.
struct TjDeleter {
    void operator()(void *handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

// Copies the message into a QString while the handle still lives: decodeJpeg builds its return
// value before its handle is destroyed.
QString tjError(tjhandle handle)
{
    return QString::fromLocal8Bit(tjGetErrorStr2(handle));
}
} // namespace

JpegResult decodeJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return {{}, QStringLiteral("no data")};
    TjHandle handle(tjInitDecompress());
    if (!handle)
        return {{}, QStringLiteral("cannot start the JPEG decoder")};
    auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes, size, &width, &height, &subsampling, &colorspace) != 0)
        return {{}, tjError(handle.get())};
    // At the largest accepted size, 16384 x 16384, a row takes 65536 bytes and the whole image 1
    // GiB, so the row length fits the int that tjDecompress2 takes.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return {{}, QStringLiteral("implausible picture size %1 x %2").arg(width).arg(height)};

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {{}, QStringLiteral("out of memory")};
    // BGRX in memory is QImage's RGB32 on little-endian machines, XRGB on big-endian ones.
    const int pixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    // TJFLAG_STOPONWARNING turns a truncated or corrupt stream into an error instead
    // of a picture with a grey bottom.
    if (tjDecompress2(handle.get(), bytes, size, image.bits(), width,
                      static_cast<int>(image.bytesPerLine()), height, pixelFormat,
                      TJFLAG_STOPONWARNING | TJFLAG_ACCURATEDCT) != 0)
        return {{}, tjError(handle.get())};
    return {image, {}};
}

QImage loadJpegResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot open picture %s", qPrintable(path));
        return {};
    }
    JpegResult result = decodeJpeg(file.readAll());
    if (!result.error.isEmpty())
        qWarning("picture %s: %s", qPrintable(path), qPrintable(result.error));
    return result.image;
}

} // namespace drawing
