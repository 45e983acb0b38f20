#pragma once

// The settings of the construction: the number of loads, their weights, the
// pole's place and whether it builds the arch or the hanging cable. The geometry that follows from them is a Construction
// (statics/construction.h).

#include <array>

namespace statics {

inline constexpr int kMaxLoads = 11; // loads count from 1; arrays by load number have kMaxLoads + 1 entries

// Indexed by load number n = 1 ... count (F1 is the leftmost load on the bridge);
// index 0 and those beyond the count are unused.
using LoadWeights = std::array<int, kMaxLoads + 1>; // in tenths: 5 ... 20 means 0.5 ... 2.0

namespace limits {
inline constexpr int minWeight = 5; // tenths
inline constexpr int maxWeight = 20;
inline constexpr int equalWeight = 10;
inline constexpr int minPoleDistance = 30; // pixels right of the load line
// The farthest pole that stays inside the drawing area: at home it lies at
// x 535 + 2 × distance, and its rays' pen reaches a pixel beyond it (x ≤ 791).
inline constexpr int maxPoleDistance = 127;
inline constexpr int maxPoleHeight = 100; // pixels above (-) or below (+) the middle height
} // namespace limits

LoadWeights equalWeights(); // every load 1.0

// The loads whose line of action passes through the locomotive of the train
// drawing weigh 1.6, those through the tender 1.2, the others 1.0.
LoadWeights heavyLocomotiveWeights(int count);

struct LoadsAndPole {
    int count = 7; // 7, 9 or 11
    LoadWeights weights = equalWeights();
    // The pole's place in pixels of the force polygon: its distance right of the
    // load line (limits::minPoleDistance ... maxPoleDistance) and its height from
    // the load line's exact middle (-maxPoleHeight ... maxPoleHeight; positive is
    // lower). Real numbers: the construction is exact, only its drawing rounds.
    double poleDistance = 60;
    double poleHeight = 0;
    // The hanging cable of a suspension bridge instead of the arch: the pole lies
    // poleDistance left of the load line, and the same figures build the polygon
    // hanging down, every piece in tension.
    bool cable = false;
    bool operator==(const LoadsAndPole &) const = default;
};

} // namespace statics
