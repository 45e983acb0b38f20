#pragma once

// Unequal loads and a free pole: the weights of the loads, the pole's place, and
// the geometry of the construction that follows from them. Every step of the
// construction takes its lengths and figures from here.

#include "scene/scenecontrols.h"

#include <QPoint>
#include <QRect>

#include <array>

namespace scene {

struct ForceFigure;

// Indexed by load number n = 1 ... count (F1 is the leftmost load on the bridge);
// index 0 and those beyond the count are unused.
using LoadWeights = std::array<int, kMaxLoads + 1>; // in tenths: 5 ... 20 means 0.5 ... 2.0
using LoadLengths = std::array<int, kMaxLoads + 1>; // in pixels

namespace limits {
inline constexpr int minWeight = 5; // tenths
inline constexpr int maxWeight = 20;
inline constexpr int equalWeight = 10;
inline constexpr int minPoleDistance = 30; // pixels right of the load line
inline constexpr int maxPoleDistance = 150;
inline constexpr int maxPoleHeight = 100; // pixels above (-) or below (+) the middle height
} // namespace limits

LoadWeights equalWeights(); // every load 1.0

// The loads whose line of action passes through the locomotive of the train
// drawing weigh 1.6, those through the tender 1.2, the others 1.0.
LoadWeights heavyLocomotiveWeights(int count);

struct LoadsAndPole {
    int count = 7; // 7, 9 or 11
    LoadWeights weights = equalWeights();
    int poleDistance = 60; // limits::minPoleDistance ... maxPoleDistance
    int poleHeight = 0;    // -maxPoleHeight ... maxPoleHeight; positive is lower
    bool operator==(const LoadsAndPole &) const = default;
};

// Each load's length on the load line: its share by weight of the load line's
// total length, count × the equal length of loadSetting(count), rounded by largest
// remainder (on equal remainders the lower load number first). The lengths add up
// to the total; equal weights give every load the equal length.
LoadLengths loadLengths(int count, const LoadWeights &weights);

// Client x of load n's line of action on the bridge (spacing from loadSetting).
int lineOfActionX(int n, int spacing);

// The top of load arrow n's slot in the stacked load line, in client pixels.
int stackSlotTop(const LoadLengths &lengths, int n);

// The figure of force image i (i = 1 ... count; image i carries load
// F(count + 1 - i), so image 1 holds the top row of the load line) as it lies
// at home, in pixels from the home place (geometry::homeLeft, homeTop): the load
// row runs down from loadLineTop, the rows above it holding the loads of higher
// number; the pole lies poleDistance right of the load line, poleHeight below
// poleY.
ForceFigure homeFigure(const LoadsAndPole &setup, const LoadLengths &lengths, int i);

// Where load n's figure must hang so that the figures join into one arch without
// shear: the height of load n's suspension point relative to load 1's, in client
// pixels (positive is lower). Going right from load n to n + 1 the arch falls by
// spacing × (pole's y − top of load n's row) / pole distance, as the figures'
// sides do. Not rounded: a figure placed at the rounded height joins its
// neighbours within a pixel.
std::array<double, kMaxLoads + 1> suspensionHeights(const LoadsAndPole &setup, const LoadLengths &lengths);

// Force image i's rectangle at home, in client pixels: at least the image's usual
// size at the home place, grown upwards, downwards and to the right until it holds
// the whole figure with the widest pen. The figure in the image's own pixels is
// the home figure shifted down by homeTop - rectangle's top.
QRect forceImageHome(const ForceFigure &home, int i, int count);

} // namespace scene
