// The sentence under "Lasten und Pol …" and in the command line's refusal: does
// the arch fit, and if not, what H, what A_v or what loads would.

#include "statics/fitreason.h"

#include "statics/numberformat.h"
#include "statics/poleunits.h"
#include "statics/translation.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <optional>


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

// The sentence that names the fitting values `exact` of one quantity: `between`
// with the range rounded inwards, or, where no one-decimal number lies in it,
// `single` with the written value nearest its low end within `offered`, if
// `fitsAt` that value; else none.
std::optional<QString> fittingRange(KilonewtonRange exact, KilonewtonRange offered, const char *between, const char *single,
                                    const std::function<bool(double)> &fitsAt)
{
    const KilonewtonRange fitting = roundedInwards(exact);
    if (fitting.low <= fitting.high)
        return translated(between).arg(number(fitting.low), number(fitting.high));
    const double one = nearestWritten(exact.low, offered);
    if (fitsAt(one))
        return translated(single).arg(number(one));
    return std::nullopt;
}

// The sentences of one kind of construction: the arch or the cable.
struct FitSentences {
    const char *fits;
    const char *thrustBetween;
    const char *thrustOne;
    const char *reactionBetween;
    const char *reactionOne;
    const char *evenerLoads;
};

constexpr FitSentences kArchSentences{
    QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt in die Zeichenfläche."),
    QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt mit H zwischen %1 und %2 kN."),
    QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt mit H = %1 kN."),
    QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v zwischen %1 und %2 kN."),
    QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt mit A_v = %1 kN."),
    QT_TRANSLATE_NOOP("scene::texts", "Der Bogen passt nicht in die Zeichenfläche; er passt mit gleichmäßigeren Lasten."),
};

constexpr FitSentences kCableSentences{
    QT_TRANSLATE_NOOP("scene::texts", "Das Seil passt in die Zeichenfläche."),
    QT_TRANSLATE_NOOP("scene::texts", "Das Seil passt nicht in die Zeichenfläche; es passt mit H zwischen %1 und %2 kN."),
    QT_TRANSLATE_NOOP("scene::texts", "Das Seil passt nicht in die Zeichenfläche; es passt mit H = %1 kN."),
    QT_TRANSLATE_NOOP("scene::texts", "Das Seil passt nicht in die Zeichenfläche; es passt mit A_v zwischen %1 und %2 kN."),
    QT_TRANSLATE_NOOP("scene::texts", "Das Seil passt nicht in die Zeichenfläche; es passt mit A_v = %1 kN."),
    QT_TRANSLATE_NOOP("scene::texts", "Das Seil passt nicht in die Zeichenfläche; es passt mit gleichmäßigeren Lasten."),
};

} // namespace

QString fitReason(const Fit &fit, const LoadsAndPole &settings, const Scales &scales)
{
    const FitSentences &sentences = settings.cable ? kCableSentences : kArchSentences;
    if (fit.fits)
        return translated(sentences.fits);
    if (fit.smallestPoleDistance > 0) {
        // Every pole distance from the smallest to the largest fits, and so every H
        // between theirs; where only one fits (the farthest, at a pole height at its
        // edge), its H as written, if that fits too.
        LoadsAndPole smallest = settings, largest = settings;
        smallest.poleDistance = fit.smallestPoleDistance;
        largest.poleDistance = fit.largestPoleDistance;
        if (const auto sentence = fittingRange(
                {thrustOf(smallest, scales), thrustOf(largest, scales)}, thrustRange(settings, scales),
                sentences.thrustBetween, sentences.thrustOne,
                [&](double thrust) { return Construction(withThrust(settings, thrust, scales)).fits(); }))
            return *sentence;
    }
    if (fit.poleHeightsFit()) {
        // The higher pole takes more of the load line to the left support.
        LoadsAndPole highest = settings, lowest = settings;
        highest.poleHeight = fit.highestPole;
        lowest.poleHeight = fit.lowestPole;
        if (const auto sentence = fittingRange(
                {leftReactionOf(lowest, scales), leftReactionOf(highest, scales)}, leftReactionRange(settings, scales),
                sentences.reactionBetween, sentences.reactionOne,
                [&](double leftReaction) {
                    LoadsAndPole at = settings;
                    at.poleHeight = poleHeightForLeftReaction(leftReaction, settings, scales);
                    return Construction(at).fits();
                }))
            return *sentence;
    }
    return translated(sentences.evenerLoads);
}

} // namespace statics
