// "Prüfen": the figures on the bridge and the numbers read off the drawing, each
// against the task's exact construction, with a hint where one is wrong.

#include "statics/taskcheck.h"

#include "statics/numberformat.h"
#include "statics/translation.h"

#include <cmath>

namespace statics {

namespace {

// Judges a pupil's drawing and typed numbers, turning them into a verdict and a German or
// translated hint per item. checkTask has taskValues work out the exact figures, then hands the
// placed figures to checkConstruction and each number to checkNumber. The items are judged
// independently, so a wrong construction doesn't stop H or f from being right; only the height
// follows the pupil's placing of F1. Nothing is kept between calls: the same task, figures and
// answers are computed afresh each time.
constexpr Translation text{"statics::TaskCheck"};

// A hair's breadth for answers typed with the decimals shown exactly at the
// tolerance's edge.
constexpr double kSlack = 1e-9;

// The demonstrated arch moved up or down so that F1's suspension point lies where
// the pupil put it: every piece fits, and ForceValues gives the exact arch
// through that point.
FigurePlaces exactArchThroughF1(const Construction &construction, const std::optional<FigurePlaces> &figures)
{
    FigurePlaces places = construction.demonstratedPlaces();
    if (figures) {
        // Only the vertical difference of F1's suspension points counts. If the pupil's lies 12
        // pixels further down, shift is 12 and every place moves down by 12, so the differences
        // between neighbours, and with them the fit of each piece, stay as they were.
        const int shift = construction.suspensionPoint(1, (*figures)[1]).y() - construction.suspensionPoint(1, places[1]).y();
        for (int n = 1; n <= construction.count(); ++n)
            places[n].ry() += shift;
    }
    return places;
}

// A single figure moved by one pixel is enough to make this false, and from then on the
// construction is judged instead of reported missing.
bool allAtHome(const Construction &construction, const FigurePlaces &places)
{
    for (int n = 1; n <= construction.count(); ++n)
        if (places[n] != construction.imageHome(construction.imageOfLoad(n)).topLeft())
            return false;
    return true;
}

ItemCheck checkConstruction(const Construction &construction, const std::optional<FigurePlaces> &figures, int &firstWrong)
{
    // Reset before the early return, so that a missing construction reports 0 whatever the
    // caller's variable held.
    firstWrong = 0;
    if (!figures || allAtHome(construction, *figures))
        return {Verdict::Missing,
                text(QT_TRANSLATE_NOOP("statics::TaskCheck",
                                       "Die Kraftfiguren liegen noch nicht auf der Brücke: „Kräfte verschieben“ und jede Figur "
                                       "an ihrer Last auf ihre Wirkungslinie ziehen."))};
    const FigurePlaces &places = *figures;
    for (int n = 1; n <= construction.count(); ++n) {
        // The line of action comes before the fit. When pieceFits runs for n, this turn has passed
        // F(n) and the previous one F(n − 1), so a misfit is then a matter of height and the hint
        // can say too high or too low.
        if (!construction.onLineOfAction(n, places[n])) {
            firstWrong = n;
            return {Verdict::Wrong,
                    text(QT_TRANSLATE_NOOP("statics::TaskCheck", "F%1 liegt nicht auf ihrer Wirkungslinie.")).arg(n)};
        }
        if (n > 1 && !construction.pieceFits(n - 1, places[n - 1], places[n])) {
            firstWrong = n;
            // y grows downwards, so this is how far F(n)'s suspension point lies below its left
            // neighbour's. With a pieceRise of 10 and a difference of 7, F(n) sits 3 pixels too
            // high; with 13 it sits 3 too low.
            const int below = construction.suspensionPoint(n, places[n]).y() - construction.suspensionPoint(n - 1, places[n - 1]).y();
            const bool tooHigh = below < construction.pieceRise(n - 1);
            return {Verdict::Wrong,
                    (tooHigh ? text(QT_TRANSLATE_NOOP("statics::TaskCheck",
                                                      "F%1 liegt zu hoch: ihre Teilkraft zu F%2 liegt nicht auf einer Linie mit "
                                                      "der zugewandten Teilkraft von F%2."))
                             : text(QT_TRANSLATE_NOOP("statics::TaskCheck",
                                                      "F%1 liegt zu tief: ihre Teilkraft zu F%2 liegt nicht auf einer Linie mit "
                                                      "der zugewandten Teilkraft von F%2.")))
                        .arg(n)
                        .arg(n - 1)};
        }
    }
    return {Verdict::Right, {}};
}

// What a value is and how it is read off, for the hint.
QString howToRead(const Task &task, TaskItem item)
{
    // No default label, so that a compiler can warn when a new TaskItem has no case here. The
    // construction has its own hints and gets an empty text.
    switch (item) {
    case TaskItem::Thrust:
        return text(QT_TRANSLATE_NOOP("statics::TaskCheck",
                                      "H ist der waagrechte Abstand des Pols von der Lastlinie, mit dem Kräftemaßstab umgerechnet."));
    case TaskItem::Rise:
        return text(QT_TRANSLATE_NOOP("statics::TaskCheck",
                                      "f ist der größte senkrechte Abstand des Bogens von der Verbindungslinie seiner Auflager, "
                                      "mit dem Längenmaßstab umgerechnet."));
    case TaskItem::PieceForce:
        return text(QT_TRANSLATE_NOOP("statics::TaskCheck",
                                      "S%1 ist der Polstrahl zwischen F%1 und F%2 im Krafteck, mit dem Kräftemaßstab umgerechnet."))
            .arg(task.askedPiece)
            .arg(task.askedPiece + 1);
    case TaskItem::Height:
        return text(QT_TRANSLATE_NOOP("statics::TaskCheck",
                                      "h%1 ist die Höhe des Aufhängepunkts von F%1 über der Fahrbahn, mit dem Längenmaßstab umgerechnet."))
            .arg(task.askedHeight);
    case TaskItem::Construction:
        break;
    }
    return {};
}

ItemCheck checkNumber(const Task &task, TaskItem item, const std::optional<double> &answer, const std::optional<double> &exact,
                      double tolerance)
{
    const QString name = itemName(task, item);
    // An empty field is tested first: it counts as missing even where there is no exact value yet.
    // A number typed without one to compare it with is wrong, not missing.
    if (!answer)
        return {Verdict::Missing, text(QT_TRANSLATE_NOOP("statics::TaskCheck", "Für %1 fehlt noch ein Wert.")).arg(name)};
    if (!exact)
        return {Verdict::Wrong,
                text(QT_TRANSLATE_NOOP("statics::TaskCheck", "%1 lässt sich erst ablesen, wenn die Kraftfiguren auf der Brücke liegen."))
                    .arg(name)};
    const double off = *answer - *exact;
    // Both edges count as right: for an exact 100 and a tolerance of 3, 97 and 103 pass. A NaN
    // fails this comparison, goes on as wrong and is called too large below.
    if (std::abs(off) <= tolerance + kSlack)
        return {Verdict::Right, {}};
    const QString direction = off > 0 || std::isnan(off)
                                  ? text(QT_TRANSLATE_NOOP("statics::TaskCheck", "Der Wert für %1 ist zu groß."))
                                  : text(QT_TRANSLATE_NOOP("statics::TaskCheck", "Der Wert für %1 ist zu klein."));
    return {Verdict::Wrong, direction.arg(name) + QLatin1Char(' ') + howToRead(task, item)};
}

// The tolerance as written: cut to the unit's decimals, so that what the pupil
// reads is never wider than what the check allows.
QString toleranceFigure(double tolerance, Unit unit, const QLocale &locale)
{
    const int decimals = decimalsOf(unit);
    const double scale = std::pow(10.0, decimals);
    // Rounds down: with two decimals 0.1777 becomes 17.77, then 17, and shows as 0.17. The slack
    // catches products that fall just short of a whole number: 0.29 × 100 is 28.999999999999996 in
    // binary and would otherwise show as 0.28.
    return formatValue(std::floor(tolerance * scale + kSlack) / scale, decimals, unit, locale);
}

} // namespace

int TaskCheck::score() const
{
    int right = 0;
    // Missing and wrong items both add nothing; the construction counts as much as each number.
    for (const ItemCheck &item : items)
        right += item.verdict == Verdict::Right ? 1 : 0;
    return right;
}

TaskValues taskValues(const Task &task, const std::optional<FigurePlaces> &figures)
{
    const Construction construction(task.loadsAndPole);
    const ForceValues values(construction, task.scales, DrawnSoFar{true, exactArchThroughF1(construction, figures)});
    TaskValues result;
    result.thrust = values.thrust.value_or(0);
    result.rise = values.rise.value_or(0);
    result.pieceForce = values.pieceForces[task.askedPiece].value_or(0);
    // Without figures the arch above stands at its demonstrated places, a height the pupil never
    // chose. Leaving the value empty makes checkNumber say that it can't be read off yet.
    if (figures)
        result.height = values.heights[task.askedHeight];
    result.forceTolerance = 2 * values.kilonewtonsPerPixel;
    result.lengthTolerance = 2 * values.metresPerPixel;
    return result;
}

TaskCheck checkTask(const Task &task, const std::optional<FigurePlaces> &figures, const TaskAnswers &answers)
{
    const Construction construction(task.loadsAndPole);
    const TaskValues values = taskValues(task, figures);
    TaskCheck check;
    auto &items = check.items;
    // The enum's values serve as indices, so its order and taskItemCount must stay in step with
    // the array.
    items[int(TaskItem::Construction)] = checkConstruction(construction, figures, check.firstWrongLoad);
    // Thrust, rise and piece force are plain doubles and always arrive as a present exact value;
    // only the height can arrive without one.
    items[int(TaskItem::Thrust)] = checkNumber(task, TaskItem::Thrust, answers.thrust, values.thrust, values.forceTolerance);
    items[int(TaskItem::Rise)] = checkNumber(task, TaskItem::Rise, answers.rise, values.rise, values.lengthTolerance);
    items[int(TaskItem::PieceForce)]
        = checkNumber(task, TaskItem::PieceForce, answers.pieceForce, values.pieceForce, values.forceTolerance);
    items[int(TaskItem::Height)] = checkNumber(task, TaskItem::Height, answers.height, values.height, values.lengthTolerance);
    return check;
}

TaskCheck checkTask(const Task &task, const Lesson &construction, const TaskAnswers &answers)
{
    // Figures held by a lesson whose step doesn't show them placed are dropped: the construction
    // is then missing, and a typed height is wrong.
    return checkTask(task, showsPlacedFigures(construction.step) ? construction.figures : std::nullopt, answers);
}

QString toleranceText(const TaskValues &values, const QLocale &locale)
{
    // Both figures go in through one arg call, which replaces %1 and %2 in a single pass.
    return text(QT_TRANSLATE_NOOP("statics::TaskCheck", "Toleranz: H und S ±%1, f und h ±%2"))
        .arg(toleranceFigure(values.forceTolerance, Unit::Kilonewton, locale),
             toleranceFigure(values.lengthTolerance, Unit::Metre, locale));
}

const char *verdictKey(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return "right";
    case Verdict::Wrong:
        return "wrong";
    case Verdict::Missing:
        break;
    }
    return "missing";
}

std::optional<Verdict> verdictFromKey(QStringView key)
{
    // Compares with verdictKey's own output, so writing and reading can't drift apart. The match
    // is exact, including case; an empty or unknown key gives none. A new verdict has to be added
    // to this list too.
    for (const Verdict verdict : {Verdict::Right, Verdict::Wrong, Verdict::Missing})
        if (key == QLatin1String(verdictKey(verdict)))
            return verdict;
    return std::nullopt;
}

QString itemName(const Task &task, TaskItem item)
{
    switch (item) {
    case TaskItem::Construction:
        return text(QT_TRANSLATE_NOOP("statics::TaskCheck", "Konstruktion"));
    case TaskItem::Thrust:
        return QStringLiteral("H");
    case TaskItem::Rise:
        return QStringLiteral("f");
    case TaskItem::PieceForce:
        // The index is part of the name: askedPiece 3 gives "S3". Only the construction's name is
        // translated; the symbols are the same in both languages.
        return QStringLiteral("S%1").arg(task.askedPiece);
    case TaskItem::Height:
        return QStringLiteral("h%1").arg(task.askedHeight);
    }
    return {};
}

} // namespace statics
