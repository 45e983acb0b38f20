#pragma once

// The construction's numbers (statics/) under the scene's own names: every step
// of the scene works on them.

#include "statics/construction.h"
#include "statics/forcevalues.h"
#include "statics/loadsandpole.h"
#include "statics/numberformat.h"

namespace scene {

using statics::Construction;
using statics::DrawnSoFar;
using statics::FigurePlaces;
using statics::ForceFigure;
using statics::ForceValues;
using statics::kMaxLoads;
using statics::LoadsAndPole;
using statics::Scales;
using statics::Unit;
using statics::buttonTops;
using statics::formatShown;
using statics::equalWeights;
using statics::fittingSettings;
using statics::formatLoad;
using statics::formatValue;
using statics::roundScaleValue;
using statics::pieceMiddle;
using statics::roundedQuotient;
namespace limits = statics::limits;

namespace geometry {
using namespace statics::geometry;
} // namespace geometry

} // namespace scene
