// The sentence under "Lasten und Pol …" and in the command line's refusal: does
// the arch fit, and if not, what H, what A_v or what loads would.

#include "statics/fitreason.h"

#include "statics/numberformat.h"
#include "statics/poleunits.h"
#include "statics/translation.h"

#include <QLocale>

#include <algorithm>


namespace statics {

namespace {

constexpr Translation translated{"scene::texts"};

QString number(double value)
{
    return QLocale().toString(roundedTo(value, kilonewtonDecimals), 'f', kilonewtonDecimals);
}

// The one value written with one decimal nearest `exact` within `offered`
// (rounded inwards), when a range of fitting values holds no such number.
double nearestWritten(double exact, KilonewtonRange offered)
{
    const KilonewtonRange written = roundedInwards(offered);
    return std::clamp(roundedTo(exact, kilonewtonDecimals), written.low, written.high);
}

} // namespace

QString fitReason(const Fit &fit, const LoadsAndPole &settings, const Scales &scales)
{
    if (fit.fits)
        return translated(QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt in die Zeichenfläche."));
    if (fit.smallestPoleDistance > 0) {
        // Every pole distance from the smallest to the largest fits, and so every H
        // between theirs.
        LoadsAndPole smallest = settings, largest = settings;
        smallest.poleDistance = fit.smallestPoleDistance;
        largest.poleDistance = fit.largestPoleDistance;
        const KilonewtonRange exact{thrustOf(smallest, scales), thrustOf(largest, scales)};
        const KilonewtonRange fitting = roundedInwards(exact);
        if (fitting.low <= fitting.high)
            return translated(QT_TRANSLATE_NOOP("scene::texts",
                                                "Der Bogen passt nicht in die Zeichenfläche; er passt mit H zwischen %1 und %2 kN."))
                .arg(number(fitting.low), number(fitting.high));
        // A single pole distance fits (the farthest, at a pole height at its edge):
        // name its H as written, if that fits too.
        const double one = nearestWritten(exact.low, thrustRange(settings, scales));
        if (Construction(withThrust(settings, one, scales)).fits())
            return translated(QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt mit H = %1 kN."))
                .arg(number(one));
    }
    if (fit.poleHeightsFit()) {
        // The higher pole takes more of the load line to the left support.
        LoadsAndPole highest = settings, lowest = settings;
        highest.poleHeight = fit.highestPole;
        lowest.poleHeight = fit.lowestPole;
        const KilonewtonRange exact{leftReactionOf(lowest, scales), leftReactionOf(highest, scales)};
        const KilonewtonRange fitting = roundedInwards(exact);
        if (fitting.low <= fitting.high)
            return translated(QT_TRANSLATE_NOOP("scene::texts",
                                                "Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v zwischen %1 und %2 kN."))
                .arg(number(fitting.low), number(fitting.high));
        const double one = nearestWritten(exact.low, leftReactionRange(settings, scales));
        LoadsAndPole at = settings;
        at.poleHeight = poleHeightForLeftReaction(one, settings, scales);
        if (Construction(at).fits())
            return translated(QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v = %1 kN."))
                .arg(number(one));
    }
    return translated(QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt mit gleichmäßigeren Lasten."));
}

} // namespace statics
