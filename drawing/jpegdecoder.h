#pragma once

// Decodes the embedded photographs with libjpeg-turbo. A damaged or truncated
// file is an error, never a half picture passed on as good.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace drawing {

struct JpegResult {
    QImage image;  // Format_RGB32; null on error
    QString error; // empty on success
};

JpegResult decodeJpeg(const QByteArray &data);

// Decodes a compiled-in JPEG resource; a failure is reported on the log once and
// gives a null image, which a picture shows as empty.
QImage loadJpegResource(const QString &path);

} // namespace drawing
