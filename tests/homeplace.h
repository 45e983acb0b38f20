#pragma once

// Where force image i lies at home with equal loads and the pole at its middle
// height, in client pixels: at (530, 13), 210 wide and 260 (top third) or 490
// high, grown until the whole figure fits with a pixel to spare. The top load's
// far corner lies above the home place (46 - load length pixels: the image starts
// 5, 14 or 20 pixels higher with 7, 9 or 11 loads); with 9 or 11 loads the bottom
// load's far corner lies below the 490 pixels. Figures in an image's own pixels
// lie `lift` lower than in pixels from the home place.

#include <QRect>

#include <algorithm>

namespace homeplace {

inline QRect imageHome(int i, int loads, int loadLength)
{
    const int farCorner = 2 * 99 + (2 * i - 1) * loadLength - 243; // from the home place
    const int usual = i <= loads / 3 ? 260 : 490;
    const int top = std::min(0, farCorner - 1);
    const int bottom = std::max(usual, std::max({farCorner, 243, 99 + i * loadLength}) + 2);
    return QRect(530, 13 + top, 210, bottom - top);
}

inline int lift(int i, int loads, int loadLength)
{
    return 13 - imageHome(i, loads, loadLength).top();
}

} // namespace homeplace
