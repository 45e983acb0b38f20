// The pole as H and A_v / B_v in kN, and the pole height for level supports.

#include "statics/poleunits.h"

#include "statics/construction.h"
#include "statics/numberformat.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace statics {

KilonewtonRange roundedInwards(KilonewtonRange range, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return {std::ceil(range.low * scale - 1e-6) / scale, std::floor(range.high * scale + 1e-6) / scale};
}

double totalLoadOf(const LoadsAndPole &settings, const Scales &scales)
{
    const int count = loadSetting(settings.count).count;
    const long long tenths = std::accumulate(settings.weights.begin() + 1, settings.weights.begin() + 1 + count, 0LL);
    return fromTenths(tenths * scales.kilonewtonsPerLoad);
}

double kilonewtonsPerPixel(const LoadsAndPole &settings, const Scales &scales)
{
    const LoadSetting &load = loadSetting(settings.count);
    return totalLoadOf(settings, scales) / (load.count * load.length);
}

double thrustOf(const LoadsAndPole &settings, const Scales &scales)
{
    return settings.poleDistance * kilonewtonsPerPixel(settings, scales);
}

double poleDistanceForThrust(double thrust, const LoadsAndPole &settings, const Scales &scales)
{
    return thrust / kilonewtonsPerPixel(settings, scales);
}

KilonewtonRange thrustRange(const LoadsAndPole &settings, const Scales &scales)
{
    const double perPixel = kilonewtonsPerPixel(settings, scales);
    return {limits::minPoleDistance * perPixel, limits::maxPoleDistance * perPixel};
}

LoadsAndPole withThrust(LoadsAndPole settings, double thrust, const Scales &scales)
{
    settings.poleDistance = std::clamp(poleDistanceForThrust(thrust, settings, scales), double(limits::minPoleDistance),
                                       double(limits::maxPoleDistance));
    return settings;
}

double leftReactionOf(const LoadsAndPole &settings, const Scales &scales)
{
    return totalLoadOf(settings, scales) / 2 - settings.poleHeight * kilonewtonsPerPixel(settings, scales);
}

double rightReactionOf(const LoadsAndPole &settings, const Scales &scales)
{
    return totalLoadOf(settings, scales) - leftReactionOf(settings, scales);
}

double poleHeightForLeftReaction(double leftReaction, const LoadsAndPole &settings, const Scales &scales)
{
    return (totalLoadOf(settings, scales) / 2 - leftReaction) / kilonewtonsPerPixel(settings, scales);
}

KilonewtonRange leftReactionRange(const LoadsAndPole &settings, const Scales &scales)
{
    const double middle = totalLoadOf(settings, scales) / 2;
    const double reach = limits::maxPoleHeight * kilonewtonsPerPixel(settings, scales);
    return {middle - reach, middle + reach};
}

double levelSupportsLeftReaction(const LoadsAndPole &settings, const Scales &scales)
{
    // The arch falls from load k to k + 1 by spacing × (pole's y − joint k's y) /
    // pole distance; its ends lie level when these add up to nothing, i.e. when
    // the pole lies at the mean height of the joints between neighbouring loads.
    // Measured up from the load line's lower end, joint k lies F_1 + … + F_k up,
    // and the mean of these over k = 1 … n − 1 counts F_k (n − k) times.
    const int count = loadSetting(settings.count).count;
    double sum = 0;
    for (int k = 1; k < count; ++k)
        sum += fromTenths(settings.weights[k] * scales.kilonewtonsPerLoad) * (count - k);
    return sum / (count - 1);
}

double levelSupportsPoleHeight(const LoadsAndPole &settings)
{
    const Scales scales;
    return poleHeightForLeftReaction(levelSupportsLeftReaction(settings, scales), settings, scales);
}

} // namespace statics
