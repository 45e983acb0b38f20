#pragma once

// What the program says about a Fit: that the arch fits the drawing area, or
// what would fit, in the units a class reads (H and A_v in kN).

#include "statics/construction.h"
#include "statics/forcevalues.h"

#include <QString>

namespace statics {

// One line in the language of the program for `fit`, the fit of `settings`: that
// the arch fits, or that it does not and what fits instead: H within a range
// ("mit H zwischen 117,1 und 309,7 kN"), else A_v within a range, else more even loads. kN at
// `scales`, one decimal, rounded inwards so that the numbers named fit.
QString fitReason(const Fit &fit, const LoadsAndPole &settings, const Scales &scales);

} // namespace statics
