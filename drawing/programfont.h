#pragma once

#include <QFont>

namespace drawing {

// Registers the embedded fonts (once; later calls do nothing). Returns false when
// a font resource could not be loaded, in which case Qt's default font is used.
bool installProgramFonts();

// The everyday font's size: 8 points on a 96-dpi screen, fixed in pixels so that
// layouts do not depend on the screen's dpi setting. Magnified windows scale it.
inline constexpr int kProgramFontPixels = 11;

// The program's everyday font: the embedded sans at kProgramFontPixels.
QFont programFont();

// The same family at another pixel size and weight (the about box's title).
QFont programFont(int pixelSize, bool bold);

} // namespace drawing
