// Renders an SVG drawing at given sizes into PNG files, with the desktop's own
// renderer, for a build that has no vector renderer:
//
//   woelbkraft_render <drawing.svg> <folder> <width>x<height> ...
//
// writes <folder>/<width>x<height>.png for each size. The PNGs are straight
// (not premultiplied) ARGB; read back and premultiplied they give the desktop's
// rendering again, pixel for pixel.
#include "drawing/vectorpicture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: woelbkraft_render <drawing.svg> <folder> <width>x<height> ...\n");
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "woelbkraft_render: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QByteArray svg = file.readAll();
    if (!QDir().mkpath(args[2])) {
        std::fprintf(stderr, "woelbkraft_render: cannot make %s\n", qPrintable(args[2]));
        return 1;
    }
    static const QRegularExpression sizeArgument(QStringLiteral("^(\\d+)x(\\d+)$"));
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QRegularExpressionMatch match = sizeArgument.match(args[i]);
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        if (!match.hasMatch() || size.isEmpty()) {
            std::fprintf(stderr, "woelbkraft_render: not a size: %s\n", qPrintable(args[i]));
            return 2;
        }
        const QImage image = drawing::renderSvg(svg, size);
        const QString path = QDir(args[2]).filePath(args[i] + QStringLiteral(".png"));
        if (image.isNull() || !image.convertToFormat(QImage::Format_ARGB32).save(path)) {
            std::fprintf(stderr, "woelbkraft_render: cannot render %s into %s\n", qPrintable(args[1]), qPrintable(path));
            return 1;
        }
    }
    return 0;
}
