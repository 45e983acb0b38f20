// "Link kopieren": the lesson as a link's fragment, and back.

#include "output/lessonlink.h"

#include "statics/translation.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QtEndian>

namespace output {

namespace {

constexpr statics::Translation text{"output::LessonLink"};

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString damaged()
{
    return text(QT_TRANSLATE_NOOP("output::LessonLink", "Der Link ist unvollständig oder beschädigt: er enthält keine ganze Wölbkraft-Stunde."));
}

QUrl &address()
{
    static QUrl theAddress;
    return theAddress;
}

} // namespace

QString lessonFragment(const statics::Lesson &lesson)
{
    // The file's bytes without their blanks: the link is as short as deflating
    // makes it, and the reader reads it as it reads the file.
    const QByteArray json = QJsonDocument::fromJson(lessonJson(lesson)).toJson(QJsonDocument::Compact);
    const QByteArray data = qCompress(json, 9);
    if (data.size() > maxLinkDataBytes)
        return {};
    return QLatin1String(lessonFragmentKey) + QLatin1Char('=') + QString::fromLatin1(data.toBase64(kBase64Url));
}

LessonReading readLessonFragment(const QString &fragment)
{
    QString rest = fragment.startsWith(QLatin1Char('#')) ? fragment.mid(1) : fragment;
    // A mail or chat program may have escaped the characters of the link.
    rest = QUrl::fromPercentEncoding(rest.toLatin1());
    const QString prefix = QLatin1String(lessonFragmentKey) + QLatin1Char('=');
    if (!rest.startsWith(prefix))
        return text(QT_TRANSLATE_NOOP("output::LessonLink", "Der Link enthält keine Wölbkraft-Stunde."));
    const QByteArray base64 = rest.mid(prefix.size()).toLatin1();
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(base64, kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    // qCompress's data begin with the length of what they deflate, big-endian: a
    // lesson is never longer than a lesson file may be, nor empty. Inflating
    // takes as much memory as the data give, whatever length they name: they are
    // bounded first.
    if (!decoded || decoded.decoded.size() <= 4 || decoded.decoded.size() > maxLinkDataBytes)
        return damaged();
    const quint32 length = qFromBigEndian<quint32>(decoded.decoded.constData());
    if (length == 0 || length > quint32(maxLessonBytes))
        return damaged();
    const QByteArray json = qUncompress(decoded.decoded);
    if (json.size() != qsizetype(length))
        return damaged();
    return readLesson(json);
}

QUrl lessonLink(const QUrl &page, const statics::Lesson &lesson)
{
    const QString fragment = lessonFragment(lesson);
    if (fragment.isEmpty())
        return {};
    QUrl link = page;
    link.setFragment(fragment, QUrl::StrictMode);
    return link;
}

void setPageAddress(const QUrl &pageAddress)
{
    address() = pageAddress.adjusted(QUrl::RemoveFragment);
}

const QUrl &pageAddress()
{
    return address();
}

} // namespace output
