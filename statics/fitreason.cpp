// The sentence under "Lasten und Pol …" and in the command line's refusal: does
// the arch fit, and if not, what H, what A_v or what loads would.

#include "statics/fitreason.h"

#include "statics/numberformat.h"
#include "statics/poleunits.h"
#include "statics/translation.h"

#include <QLocale>


namespace statics {

namespace {

constexpr Translation translated{"scene::texts"};

QString number(double value)
{
    return QLocale().toString(roundedTo(value, kilonewtonDecimals), 'f', kilonewtonDecimals);
}

} // namespace

QString fitReason(const Fit &fit, const LoadsAndPole &settings, const Scales &scales)
{
    if (fit.fits)
        return translated(QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt in die Zeichenfläche."));
    if (fit.smallestPoleDistance > 0) {
        LoadsAndPole smallest = settings;
        smallest.poleDistance = fit.smallestPoleDistance;
        return translated(QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt ab H = %1."))
            .arg(formatValue(roundedInwards({thrustOf(smallest, scales), 0}).low, kilonewtonDecimals, Unit::Kilonewton));
    }
    if (fit.poleHeightsFit()) {
        // The higher pole takes more of the load line to the left support.
        LoadsAndPole highest = settings, lowest = settings;
        highest.poleHeight = fit.highestPole;
        lowest.poleHeight = fit.lowestPole;
        const KilonewtonRange fitting = roundedInwards({leftReactionOf(lowest, scales), leftReactionOf(highest, scales)});
        return translated(QT_TRANSLATE_NOOP("scene::texts",
                                            "Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v zwischen %1 und %2 kN."))
            .arg(number(fitting.low), number(fitting.high));
    }
    return translated(QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt mit gleichmäßigeren Lasten."));
}

} // namespace statics
