/*
 * Scales hand-placed widgets by a factor that always refers to their first size, not their current
 * one. The first call stores each widget's font size and geometry as dynamic properties on the
 * widget, and later calls compute from these, so rounding errors don't add up.
 */
#include "window/fixedlayout.h"

#include <QVariant>
#include <QWidget>

namespace window {

namespace {

constexpr char kBaseGeometry[] = "baseGeometry";
constexpr char kBaseFontPixels[] = "baseFontPixels";

void scaleFont(QWidget *widget, qreal factor)
{
    if (!widget->testAttribute(Qt::WA_SetFont) && !widget->property(kBaseFontPixels).isValid())
        return;
    if (!widget->property(kBaseFontPixels).isValid())
        widget->setProperty(kBaseFontPixels, widget->font().pixelSize());
    const int base = widget->property(kBaseFontPixels).toInt();
    // A font set in points reports a pixel size of -1 and is left as it is.
    if (base <= 0)
        return;
    QFont font = widget->font();
    font.setPixelSize(qRound(base * factor));
    widget->setFont(font);
}

QRect scaled(const QRect &r, qreal factor)
{
    // Edges are rounded, not widths, so touching widgets still touch: at 1.5, left 10 and width 15
    // give 15 to 38, and a neighbour at 25 starts at 38.
    const int left = qRound(r.left() * factor);
    const int top = qRound(r.top() * factor);
    return QRect(left, top, qRound((r.right() + 1) * factor) - left, qRound((r.bottom() + 1) * factor) - top);
}

} // namespace

void scaleFixedLayout(QWidget *root, qreal factor)
{
    scaleFont(root, factor);
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->isWindow())
            continue;
        scaleFont(widget, factor);
        const QWidget *parent = widget->parentWidget();
        if (parent && parent->layout())
            continue;
        if (!widget->property(kBaseGeometry).isValid())
            widget->setProperty(kBaseGeometry, widget->geometry());
        widget->setGeometry(scaled(widget->property(kBaseGeometry).toRect(), factor));
    }
}

} // namespace window
