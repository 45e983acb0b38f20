#pragma once

// The pole in the units a class reads: its distance from the load line as the
// horizontal thrust H, its height as the split of the load line into the vertical
// support forces A_v (left) and B_v (right), all in kN; and the height that puts
// the arch's two ends at the same height.
//
// The force polygon's scale is kilonewtonsPerPixel: the sum of the loads over the
// load line's length (count × the equal load length), so it follows the weights
// and the scale of a load. Pole distance and height are LoadsAndPole's, in pixels
// of the force polygon, the height from the load line's middle, positive lower.

#include "statics/forcevalues.h"
#include "statics/loadsandpole.h"

namespace statics {

struct KilonewtonRange {
    double low = 0;
    double high = 0;
    bool operator==(const KilonewtonRange &) const = default;
};

// H and A_v as the dialog, the refusals and the command line write them.
inline constexpr int kilonewtonDecimals = 1;
// `range` with its ends rounded inwards to `decimals`, so that the numbers
// written lie inside it (a binary hair's breadth outside forgiven).
KilonewtonRange roundedInwards(KilonewtonRange range, int decimals = kilonewtonDecimals);

// ΣF: the loads' weights times the scale's kN for a load of weight 1.0.
double totalLoadOf(const LoadsAndPole &settings, const Scales &scales);
// ΣF / (count × equal load length), kN for one pixel of the force polygon.
double kilonewtonsPerPixel(const LoadsAndPole &settings, const Scales &scales);

// H = pole distance × kN per pixel.
double thrustOf(const LoadsAndPole &settings, const Scales &scales);
// The pole distance of thrust `thrust`, not limited.
double poleDistanceForThrust(double thrust, const LoadsAndPole &settings, const Scales &scales);
// The thrusts of the pole distances within limits.
KilonewtonRange thrustRange(const LoadsAndPole &settings, const Scales &scales);
// `settings` with the pole distance that gives `thrust` at `scales`, brought
// inside its limits where it would leave them.
LoadsAndPole withThrust(LoadsAndPole settings, double thrust, const Scales &scales);

// A_v = ΣF / 2 − pole height × kN per pixel: the ray from the pole to the load
// line's lower end, the left support's upward force.
double leftReactionOf(const LoadsAndPole &settings, const Scales &scales);
// B_v = ΣF − A_v.
double rightReactionOf(const LoadsAndPole &settings, const Scales &scales);
// The pole height of left support force `leftReaction`, not limited.
double poleHeightForLeftReaction(double leftReaction, const LoadsAndPole &settings, const Scales &scales);
// The A_v of the pole heights within limits.
KilonewtonRange leftReactionRange(const LoadsAndPole &settings, const Scales &scales);

// The A_v for which the closing line is horizontal, so that the arch's first and
// last suspension points lie at the same height:
// A_v = F1 + Σ_(k = 2 … n − 1) F_k · (n − k) / (n − 1) on equally spaced lines of action.
double levelSupportsLeftReaction(const LoadsAndPole &settings, const Scales &scales);
// Its pole height, pixels (the same at every scale: A_v and the kN per pixel
// grow alike).
double levelSupportsPoleHeight(const LoadsAndPole &settings);

} // namespace statics
