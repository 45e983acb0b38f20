#include "platform/picture.h"

#include "platform/stage.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace platform {

Picture::Picture(Stage &stage, const QString &name, const QRect &geometry, bool transparent)
    : m_stage(stage)
    , m_name(name)
    , m_geometry(geometry)
    , m_transparent(transparent)
    , m_canvas(m_surface, [this] { surfaceChanged(); })
{
}

void Picture::setLeft(int left)
{
    moveTo(QRect(left, top(), width(), height()));
}

void Picture::setTop(int top)
{
    moveTo(QRect(left(), top, width(), height()));
}

void Picture::setWidth(int width)
{
    moveTo(QRect(left(), top(), width, height()));
}

void Picture::setHeight(int height)
{
    moveTo(QRect(left(), top(), width(), height));
}

void Picture::setGeometry(const QRect &geometry)
{
    moveTo(geometry);
}

void Picture::moveTo(const QRect &geometry)
{
    if (geometry == m_geometry)
        return;
    const QRect old = m_geometry;
    m_geometry = QRect(geometry.topLeft(), geometry.size().expandedTo(QSize(0, 0)));
    if (hasSurface() && old.size() != m_geometry.size()) {
        // The surface follows the control's size; what fits keeps its pixels.
        QImage resized(m_geometry.size(), QImage::Format_RGB32);
        resized.fill(colors::white);
        if (!resized.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, m_surface);
        }
        m_surface = resized;
        m_composedStale = true;
    }
    if (m_visible) {
        m_stage.invalidate(old);
        m_stage.invalidate(m_geometry);
    }
}

void Picture::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_stage.invalidate(m_geometry);
}

void Picture::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    if (m_visible)
        m_stage.invalidate(m_geometry);
}

void Picture::bringToFront()
{
    m_stage.raise(*this);
}

void Picture::sendToBack()
{
    m_stage.lower(*this);
}

void Picture::repaintNow()
{
    m_stage.repaint(m_geometry);
}

Canvas &Picture::canvas()
{
    if (m_surface.isNull() && !m_geometry.isEmpty()) {
        m_surface = QImage(m_geometry.size(), QImage::Format_RGB32);
        m_surface.fill(colors::white);
        surfaceChanged();
    }
    return m_canvas;
}

void Picture::surfaceChanged()
{
    m_composedStale = true;
    if (m_visible)
        m_stage.invalidate(m_geometry);
}

void Picture::setDesignPicture(const QImage &image)
{
    m_design = image;
    m_svg.reset();
    m_scaled = QImage();
    m_stage.invalidate(m_geometry);
}

void Picture::setDesignPicture(std::shared_ptr<QSvgRenderer> svg)
{
    m_design = QImage();
    m_svg = std::move(svg);
    m_scaled = QImage();
    m_stage.invalidate(m_geometry);
}

const QImage &Picture::composed()
{
    if (!m_composedStale)
        return m_composed;
    m_composedStale = false;
    if (m_composed.size() != m_surface.size())
        m_composed = QImage(m_surface.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < m_surface.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(m_surface.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(m_composed.scanLine(y));
        for (int x = 0; x < m_surface.width(); ++x)
            dst[x] = (src[x] | 0xff000000u) == 0xffffffffu ? 0u : (src[x] | 0xff000000u);
    }
    return m_composed;
}

const QImage &Picture::scaledDesign(qreal devicePixelRatio)
{
    const QSize deviceSize(qRound(width() * devicePixelRatio), qRound(height() * devicePixelRatio));
    if (m_scaled.size() == deviceSize && !m_scaled.isNull())
        return m_scaled;
    if (m_svg) {
        m_scaled = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
        m_scaled.fill(Qt::transparent);
        QPainter painter(&m_scaled);
        painter.setRenderHint(QPainter::Antialiasing);
        m_svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
    } else {
        m_scaled = m_design.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    m_scaled.setDevicePixelRatio(devicePixelRatio);
    return m_scaled;
}

void Picture::paint(QPainter &painter, const QRect &clip)
{
    const QRect target = m_geometry & clip;
    if (target.isEmpty())
        return;
    const QPoint offset = target.topLeft() - m_geometry.topLeft();
    if (hasSurface()) {
        const QImage &image = m_transparent ? composed() : m_surface;
        painter.drawImage(target, image, QRect(offset, target.size()));
    } else if (!m_design.isNull() || m_svg) {
        const qreal dpr = painter.device()->devicePixelRatioF();
        const QImage &image = scaledDesign(dpr);
        const QRectF source(offset.x() * dpr, offset.y() * dpr, target.width() * dpr, target.height() * dpr);
        painter.drawImage(QRectF(target), image, source);
    }
}

} // namespace platform
