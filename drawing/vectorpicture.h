#pragma once

// A vector drawing from the program's resources (the train, the program's icon),
// drawn at any size. Where the build has a vector renderer, the drawing is
// `<name>.svg`, drawn at every size asked for. Where it has none (the browser
// build), the drawing comes as renderings made at build time from that SVG by
// the desktop's renderer, `<name>/<width>x<height>.png`: a size rendered ahead is
// shown exactly as the desktop shows it; any other size is scaled smoothly from
// the nearest larger rendering.
//
// The build picks one of vectorpicture_svg.cpp and vectorpicture_png.cpp; this
// class is the only place that knows which.

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace drawing {

class VectorPicture
{
public:
    // `name` is a resource path without extension, e.g. ":/pictures/train".
    explicit VectorPicture(const QString &name);
    ~VectorPicture();
    VectorPicture(const VectorPicture &) = delete;
    VectorPicture &operator=(const VectorPicture &) = delete;

    bool isNull() const;

    // The drawing stretched to exactly `size` pixels, in
    // QImage::Format_ARGB32_Premultiplied, transparent where the drawing is not.
    QImage rendered(const QSize &size) const;

    // The drawing as an icon for windows and the task bar.
    static QIcon icon(const QString &name);

    // Whether the drawings are renderings made ahead rather than drawn on demand.
    static bool isRenderedAhead();

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

// Draws `svg` (an SVG document's bytes) stretched to `size` as rendered() does
// on the desktop; a null image when `svg` is not a valid drawing. Only in builds
// with a vector renderer: the build-time renderer makes with it the renderings
// that the browser build shows.
QImage renderSvg(const QByteArray &svg, const QSize &size);

} // namespace drawing
