#pragma once

// Where force image i lies at home with equal loads and the pole at its middle
// height, in client pixels: at (530, 13), 210 wide and 260 (top third) or 490
// high, grown until the whole figure fits with a pixel to spare. The top load's
// far corner lies above the home place (46 - load length pixels: the image starts
// 5, 14 or 20 pixels higher with 7, 9 or 11 loads); with 9 or 11 loads the bottom
// load's far corner lies below the 490 pixels. Figures in an image's own pixels
// lie `lift` lower than in pixels from the home place. The pole stands on the
// load line's middle, rounded to a whole row with halves downwards: row 243 for 7
// loads (the middle 242.5), 243 for 9, 242 for 11 loads.

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace homeplace {

// The pole's row below the home place at pole height 0.
inline int poleRow(int loads, int loadLength)
{
    return (2 * 99 + loads * loadLength + 1) / 2;
}

inline QRect imageHome(int i, int loads, int loadLength)
{
    const int pole = poleRow(loads, loadLength);
    const int farCorner = 2 * 99 + (2 * i - 1) * loadLength - pole; // from the home place
    const int usual = i <= loads / 3 ? 260 : 490;
    const int top = std::min(0, farCorner - 1);
    const int bottom = std::max(usual, std::max({farCorner, pole, 99 + i * loadLength}) + 2);
    return QRect(530, 13 + top, 210, bottom - top);
}

inline int lift(int i, int loads, int loadLength)
{
    return 13 - imageHome(i, loads, loadLength).top();
}

inline int loadLength(int loads)
{
    return loads == 7 ? 41 : loads == 9 ? 32 : 26;
}

inline int loadSpacing(int loads)
{
    return loads == 7 ? 68 : loads == 9 ? 51 : 41;
}

// With equal loads and the pole at its middle height, what the force polygon gives
// for arch piece n, worked out from the drawing: the shared ray runs from the joint
// of loads n and n + 1 on the load line (the top of load n's row, 99 + (loads - n)
// load lengths below the home place) to the exact pole at (2 pole + 5, the load
// line's middle: 99 + half its length); over one spacing it drops by spacing ×
// its height / pole, to the nearest pixel, halves away from zero.
inline int polygonRise(int loads, int pole, int n)
{
    const int joint = 99 + (loads - n) * loadLength(loads);
    const double middle = 99 + loads * loadLength(loads) / 2.0;
    return int(std::lround(double(loadSpacing(loads)) * (middle - joint) / pole));
}

// The place (client pixels) of load n's force image with its load on the line of
// action (x 64 + (n - 1) spacing) and its suspension point, the load's upper end,
// at client height `hang`. Force image loads + 1 - n carries load n.
inline QPoint placeOnArch(int loads, int pole, int n, int hang)
{
    const int image = loads + 1 - n;
    // An image that grew upwards to hold its whole figure has its load rows lower.
    const int rowTop = 99 + (image - 1) * loadLength(loads) + lift(image, loads, loadLength(loads));
    return QPoint(64 + (n - 1) * loadSpacing(loads) - (pole + 5), hang - rowTop);
}

} // namespace homeplace
