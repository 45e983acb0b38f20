// The vector pictures of a build with Qt Svg: drawn on demand from `<name>.svg`.
#include "drawing/vectorpicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace drawing {

namespace {

QImage renderWith(QSvgRenderer &renderer, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An empty size or a failed allocation gives a null image, on which a QPainter could not
    // begin.
    if (image.isNull())
        return image;
    // A new QImage's pixels are uninitialised, and the renderer paints only where the drawing has
    // something.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace

struct VectorPicture::Data
{
    QSvgRenderer renderer;
};

VectorPicture::VectorPicture(const QString &name)
    : m_data(std::make_unique<Data>())
{
    // A file that is missing or not valid SVG leaves the renderer invalid, which isNull() reports.
    m_data->renderer.load(name + QStringLiteral(".svg"));
}

VectorPicture::~VectorPicture() = default;

bool VectorPicture::isNull() const
{
    return !m_data->renderer.isValid();
}

QImage VectorPicture::rendered(const QSize &size) const
{
    // unique_ptr does not pass const on to its target, so this const method can hand over a
    // modifiable renderer.
    return renderWith(m_data->renderer, size);
}

QIcon VectorPicture::icon(const QString &name)
{
    return QIcon(name + QStringLiteral(".svg"));
}

bool VectorPicture::isRenderedAhead()
{
    return false;
}

QImage renderSvg(const QByteArray &svg, const QSize &size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QImage();
    return renderWith(renderer, size);
}

} // namespace drawing
