// The vector pictures of a build without Qt Svg: renderings made ahead by the
// desktop's renderer, stored as `<name>/<width>x<height>.png`.
#include "drawing/vectorpicture.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace drawing {

// Filled by the constructor and only read afterwards; an empty list is what isNull() reports.
struct VectorPicture::Data
{
    std::vector<QImage> renderings; // premultiplied, narrowest first
};

namespace {

// The renderings in `folder`, narrowest first, each the size its name says.
std::vector<QImage> renderingsIn(const QString &folder)
{
    static const QRegularExpression sizeName(QStringLiteral("^(\\d+)x(\\d+)\\.png$"));
    std::vector<QImage> renderings;
    const QDir dir(folder);
    for (const QString &file : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = sizeName.match(file);
        if (!match.hasMatch())
            continue;
        QImage image(dir.filePath(file));
        if (image.isNull() || image.size() != QSize(match.captured(1).toInt(), match.captured(2).toInt()))
            continue;
        // Converted on loading, so that rendered() can hand out an exact match without further
        // work.
        renderings.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // rendered() relies on this order: its search stops at the first rendering large enough, and
    // back() is the widest.
    std::sort(renderings.begin(), renderings.end(),
              [](const QImage &a, const QImage &b) { return a.width() < b.width(); });
    return renderings;
}

} // namespace

VectorPicture::VectorPicture(const QString &name)
    : m_data(std::make_unique<Data>())
{
    m_data->renderings = renderingsIn(name);
}

VectorPicture::~VectorPicture() = default;

bool VectorPicture::isNull() const
{
    return m_data->renderings.empty();
}

QImage VectorPicture::rendered(const QSize &size) const
{
    const std::vector<QImage> &renderings = m_data->renderings;
    if (renderings.empty() || size.isEmpty())
        return QImage();
    const auto exact = std::find_if(renderings.begin(), renderings.end(),
                                    [&](const QImage &image) { return image.size() == size; });
    if (exact != renderings.end())
        return *exact;
    // With 32 x 32, 64 x 64 and 128 x 128 at hand, 50 x 40 is scaled down from 64 x 64. For 200 x
    // 200 none is large enough, so the widest, 128 x 128, is scaled up.
    const auto larger = std::find_if(renderings.begin(), renderings.end(), [&](const QImage &image) {
        return image.width() >= size.width() && image.height() >= size.height();
    });
    const QImage &source = larger != renderings.end() ? *larger : renderings.back();
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QIcon VectorPicture::icon(const QString &name)
{
    QIcon icon;
    // QIcon picks among the sizes added here; a folder without usable renderings gives a null
    // icon.
    for (const QImage &image : renderingsIn(name))
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

bool VectorPicture::isRenderedAhead()
{
    return true;
}

} // namespace drawing
