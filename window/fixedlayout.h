#pragma once

// Windows laid out by hand (fixed places and sizes in pixels, fonts of their own)
// magnified as a whole: every place, size and font scaled by one factor from the
// layout at 100 %.

#include <QtGlobal>

class QWidget;

namespace window {

// Scales the geometry and the font (where set on the widget itself) of `root`'s
// descendants by `factor`, from what they were at the first call; `root` itself
// keeps its geometry, its own font is scaled too. Widgets under a layout are left
// to it.
void scaleFixedLayout(QWidget *root, qreal factor);

} // namespace window
