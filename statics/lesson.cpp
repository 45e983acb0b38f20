// A prepared lesson's values and their limits: what a lesson may hold so that the
// program can show it as the teacher left it.

#include "statics/lesson.h"

#include "statics/loadcase.h"

#include "statics/fitreason.h"
#include "statics/integerconversion.h"
#include "statics/numberformat.h"
#include "statics/translation.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace statics {

namespace {

// Turns a lesson into the settings a Construction is built from, compares two lessons, and decides
// whether a lesson can be shown. The check returns the sentence for the first rule broken, or an
// empty text. It runs from plain ranges, through rules that tie fields to the step, to the
// geometry: the construction is built only once count, weights, pole and scales are within their
// limits. A load case comes last, because it is judged against that construction. Weights are
// whole tenths throughout and become decimals only in messages.
constexpr Translation text{"statics::Lesson"};

// Both ends belong to the range. Integers are passed in as doubles, which hold every 32-bit value
// exactly, so no limit shifts.
bool within(double value, double lowest, double highest)
{
    // Written so that a value that is not a number lies outside.
    return value >= lowest && value <= highest;
}

// The lesson's pole in the type that LoadsAndPole keeps it in: whole pixels are
// the nearest ones.
template<typename Pixels>
Pixels polePixels(double value)
{
    // std::lround takes halves away from zero, so 120.5 becomes 121 and -0.5 becomes -1, where a
    // bare cast would cut both towards zero. Its result is unspecified for a value beyond long, so
    // lessonProblem tests the pole's range before it gets here.
    if constexpr (std::is_integral_v<Pixels>)
        return static_cast<Pixels>(std::lround(value));
    else
        return static_cast<Pixels>(value);
}

} // namespace

// Carries over only what shapes the construction. Whatever is not assigned here keeps the default
// of LoadsAndPole.
LoadsAndPole lessonSettings(const Lesson &lesson)
{
    LoadsAndPole settings;
    settings.count = lesson.count;
    settings.weights = lesson.weights;
    // decltype ties the rounding to the member's own type, so a change of that type in
    // LoadsAndPole selects the other branch without an edit here.
    settings.poleDistance = polePixels<decltype(settings.poleDistance)>(lesson.poleDistance);
    settings.poleHeight = polePixels<decltype(settings.poleHeight)>(lesson.poleHeight);
    settings.cable = lesson.cable;
    return settings;
}

namespace {

QString weightText(int tenths)
{
    return QLocale().toString(fromTenths(tenths), 'f', weightDecimals);
}

} // namespace

// Entries beyond the count do not matter: two lessons with 7 loads are equal even if their weights
// at 8 differ. A pole value that is not a number makes a lesson unequal even to itself.
bool Lesson::operator==(const Lesson &other) const
{
    // Comparing has_value here is what allows the loop below to dereference both lessons' figures
    // after testing only one.
    if (count != other.count || poleDistance != other.poleDistance || poleHeight != other.poleHeight
        || scales != other.scales || speed != other.speed || step != other.step || linesTop != other.linesTop
        || spacingText != other.spacingText || valuesShown != other.valuesShown || feedback != other.feedback
        || cable != other.cable || loadCase != other.loadCase
        || figures.has_value() != other.figures.has_value() || front != other.front || buttonTops != other.buttonTops)
        return false;
    if (archShown != other.archShown || fitTicksShown != other.fitTicksShown)
        return false;
    // Lessons may be compared before they are checked, so a count outside 0 ... kMaxLoads must not
    // lead the index out of the arrays.
    const int used = std::clamp(count, 0, kMaxLoads);
    for (int n = 1; n <= used; ++n) {
        if (weights[n] != other.weights[n])
            return false;
        if (figures && (*figures)[n] != (*other.figures)[n])
            return false;
    }
    return true;
}

bool showsPlacedFigures(Lesson::Step step)
{
    return step == Lesson::Step::MoveForces || step == Lesson::Step::MeasuringLines;
}

// An empty result means that the lesson can be shown. Keep the order when adding a rule, since
// later ones index and convert values that earlier ones have bounded.
QString lessonProblem(const Lesson &lesson)
{
    // Must come first: the loops below run to this count as an index.
    if (lesson.count != 7 && lesson.count != 9 && lesson.count != 11)
        return text(QT_TRANSLATE_NOOP("statics::Lesson", "Die Zahl der Lasten muss 7, 9 oder 11 sein."));
    for (int n = 1; n <= lesson.count; ++n) {
        if (!within(lesson.weights[n], limits::minWeight, limits::maxWeight))
            return text(QT_TRANSLATE_NOOP("statics::Lesson", "Das Gewicht der Last F%1 muss zwischen %2 und %3 liegen."))
                .arg(n)
                .arg(weightText(limits::minWeight), weightText(limits::maxWeight));
    }
    if (!within(lesson.poleDistance, limits::minPoleDistance, limits::maxPoleDistance))
        return text(QT_TRANSLATE_NOOP("statics::Lesson", "Der Abstand des Zentralpunkts muss zwischen %1 und %2 Pixel liegen."))
            .arg(limits::minPoleDistance)
            .arg(limits::maxPoleDistance);
    if (!within(lesson.poleHeight, -limits::maxPoleHeight, limits::maxPoleHeight))
        return text(QT_TRANSLATE_NOOP("statics::Lesson",
                                      "Der Zentralpunkt muss höchstens %1 Pixel über oder unter der Mitte liegen."))
            .arg(limits::maxPoleHeight);
    if (!within(lesson.scales.kilonewtonsPerLoad, limits::minKilonewtonsPerLoad, limits::maxKilonewtonsPerLoad))
        return text(QT_TRANSLATE_NOOP("statics::Lesson", "Die Kraft einer Last muss zwischen %1 und %2 kN liegen."))
            .arg(limits::minKilonewtonsPerLoad)
            .arg(limits::maxKilonewtonsPerLoad);
    if (!within(lesson.scales.spanMetres, limits::minSpanMetres, limits::maxSpanMetres))
        return text(QT_TRANSLATE_NOOP("statics::Lesson", "Die Spannweite muss zwischen %1 und %2 m liegen."))
            .arg(limits::minSpanMetres)
            .arg(limits::maxSpanMetres);

    // Fails in both directions, places at a step without them and a step without its places; which
    // sentence applies follows from whether the places are there.
    if (lesson.figures.has_value() != showsPlacedFigures(lesson.step))
        return lesson.figures
            ? text(QT_TRANSLATE_NOOP("statics::Lesson",
                                     "Plätze der Figuren gibt es nur bei „Kräfte verschieben“ und „Messlinien“."))
            : text(QT_TRANSLATE_NOOP("statics::Lesson", "Bei diesem Schritt fehlen die Plätze der Figuren."));
    if (lesson.figures) {
        for (int n = 1; n <= lesson.count; ++n) {
            const QPoint place = (*lesson.figures)[n];
            if (!within(place.x(), -limits::figureReach, geometry::areaWidth - 1 + limits::figureReach)
                || !within(place.y(), -limits::figureReach, geometry::areaHeight - 1 + limits::figureReach))
                return text(QT_TRANSLATE_NOOP("statics::Lesson", "Die Figur der Last F%1 liegt weit außerhalb der Zeichenfläche."))
                    .arg(n);
        }
    }
    {
        // One slot for each index 0 ... count, marked once named. With 7 loads, front 3, 5, 3
        // fails at the second 3, and 8 fails as beyond the count. The range tests stand before the
        // lookup so that it stays within the vector. An empty front passes at every step.
        std::vector<bool> named(static_cast<std::size_t>(std::clamp(lesson.count, 0, kMaxLoads)) + 1, false);
        for (const int entry : lesson.front) {
            if (!lesson.figures || entry < Lesson::kFitEntry || entry > lesson.count || named[static_cast<std::size_t>(entry)])
                return text(QT_TRANSLATE_NOOP("statics::Lesson",
                                              "Vorn liegen nur verschobene Figuren, jede höchstens einmal, und die Haken höchstens einmal."));
            named[static_cast<std::size_t>(entry)] = true;
        }
    }
    // No tops at all is accepted at every step, this one included.
    if (!lesson.buttonTops.empty()) {
        if (lesson.step != Lesson::Step::MoveForces || std::ssize(lesson.buttonTops) != lesson.count)
            return text(QT_TRANSLATE_NOOP("statics::Lesson", "Die Knöpfe der Kräfte stehen nur bei „Kräfte verschieben“, einer je Last."));
        for (const int top : lesson.buttonTops) {
            if (!within(top, -limits::figureReach, geometry::areaHeight - 1 + limits::figureReach))
                return text(QT_TRANSLATE_NOOP("statics::Lesson", "Ein Knopf der Kräfte liegt weit außerhalb der Zeichenfläche."));
        }
    }
    if (!within(lesson.linesTop, limits::highestLinesTop, limits::lowestLinesTop))
        return text(QT_TRANSLATE_NOOP("statics::Lesson", "Die Messlinien liegen außerhalb der Zeichenfläche."));
    if (lesson.spacingText.size() > limits::maxSpacingText)
        return text(QT_TRANSLATE_NOOP("statics::Lesson", "Der Text im Feld „Abstand“ ist länger als %1 Zeichen."))
            .arg(limits::maxSpacingText);
    // At "Messlinien" the lines are drawn at that spacing.
    if (lesson.step == Lesson::Step::MeasuringLines) {
        // The text follows parseInteger's rules: "$10" passes as 16, while "0", "-3" and "20 "
        // with its trailing blank are refused. At other steps only the length counts.
        const std::optional<std::int32_t> spacing = parseInteger(lesson.spacingText);
        if (!spacing || *spacing < 1)
            return text(QT_TRANSLATE_NOOP("statics::Lesson",
                                          "Bei „Messlinien“ muss im Feld „Abstand“ eine ganze Zahl ab 1 stehen."));
    }

    const LoadsAndPole settings = lessonSettings(lesson);
    const Construction construction(settings);
    // fitReason names fitting values in kN, so it relies on the scales having passed above.
    if (!construction.fits())
        return fitReason(construction.fit(), settings, lesson.scales);
    // A load case stands on the finished arch.
    if (!lesson.loadCase.empty()) {
        if (std::ssize(lesson.loadCase) != lesson.count)
            return text(QT_TRANSLATE_NOOP("statics::Lesson", "Der Lastfall hat nicht eine Last je Hänger."));
        for (const int weight : lesson.loadCase)
            if (!within(weight, limits::minCaseWeight, limits::maxCaseWeight))
                return text(QT_TRANSLATE_NOOP("statics::Lesson", "Die Lasten des Lastfalls müssen zwischen %1 und %2 liegen."))
                    .arg(weightText(limits::minCaseWeight), weightText(limits::maxCaseWeight));
        // Without placed figures the loop never starts, which also keeps it from dereferencing
        // them. Otherwise it stops at the first piece that does not fit; 7 loads have 6 pieces,
        // each between neighbours.
        bool finished = lesson.figures.has_value();
        for (int piece = 1; finished && piece < lesson.count; ++piece)
            finished = construction.pieceFits(piece, (*lesson.figures)[piece], (*lesson.figures)[piece + 1]);
        if (!finished)
            return text(QT_TRANSLATE_NOOP("statics::Lesson", "Einen Lastfall gibt es nur auf dem fertigen Bogen."));
    }
    return {};
}

} // namespace statics
