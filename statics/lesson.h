#pragma once

// A prepared lesson: the settings a teacher chose and how far the construction
// had come, as a plain value. The lesson file (output/lessonfile.h) keeps it; the
// magnification, "Tafel" and the language are the user's preferences and are not
// part of it.

#include "statics/construction.h"
#include "statics/forcevalues.h"
#include "statics/loadsandpole.h"

#include <QString>

#include <optional>
#include <vector>

namespace statics {

struct Lesson {
    // The step the construction has reached, in the order of the construction:
    // nothing drawn yet, "Ausgangszustand", "Gesamtkraft", "Teilkräfte",
    // "Kräfteparallelogramme", "Kräfte verschieben", "Messlinien".
    enum class Step { None, Initial, TotalForce, Components, Parallelograms, MoveForces, MeasuringLines };
    enum class Speed { Slow, Medium, Fast };

    // The settings.
    int count = 7;                        // 7, 9 or 11
    LoadWeights weights = equalWeights(); // tenths, by load number 1 ... count
    // Pixels, as LoadsAndPole holds them, but as real numbers: the distance right
    // of the load line, the height below the middle height (positive is lower).
    double poleDistance = 60;
    double poleHeight = 0;
    Scales scales;
    Speed speed = Speed::Medium;

    // The construction.
    Step step = Step::None;
    // Every figure's place (its force image's top-left corner, client pixels) by
    // load number 1 ... count; held exactly when the step shows the figures where
    // the learner put them (showsPlacedFigures).
    std::optional<FigurePlaces> figures;
    // What lies in front of the others, bottom to top, beside the figures' places:
    // the figures brought forward since the forces began to move (their F buttons,
    // "Bogen vorführen"), as load numbers in the order they came forward, and
    // kFitEntry where the ticks of the fitting arch pieces came forward with their
    // status. The last entry also gives the status ("F<n>" or the fit). Only beside
    // figures; empty: none brought forward, the step's own status.
    static constexpr int kFitEntry = 0;
    std::vector<int> front;
    // At "Kräfte verschieben": the top of each force button (client pixels) by load
    // number 1 ... count, level with where its figure lay when the forces began to
    // move ("Bogen vorführen" starts them from home). Empty: level with where the
    // figures lie after "Kräfteparallelogramme" (a lesson of version 1).
    std::vector<int> buttonTops;
    // The measuring overlay's top, client pixels, and the spacing field's text as
    // typed; both as the drawing area starts until the learner changes them.
    int linesTop = 60;
    QString spacingText = QStringLiteral("30");

    // The additions of "Extras" that belong to the lesson.
    bool valuesShown = false; // "Kräfte und Maße"
    bool feedback = false;    // "Rückmeldung beim Verschieben"
    bool cable = false;       // "Seil (Hängebrücke)": the hanging cable instead of the arch (LoadsAndPole::cable)

    // Kept by version 3 of the lesson file.
    bool archShown = false; // "Bogen zeigen"
    // Beside a kFitEntry in `front`: its ticks are shown with the status. A figure
    // moved while "Rückmeldung beim Verschieben" is off takes them away and leaves
    // the status as it was.
    bool fitTicksShown = true;
    // "Lastfall …": the case shown on the finished arch, its loads in
    // tenths (0 ... 20) by hanger 1 ... count; empty: none. Only where every
    // figure fits on the bridge.
    std::vector<int> loadCase;

    // Entries beyond the count (weights, places) are not part of the lesson and
    // do not take part.
    bool operator==(const Lesson &other) const;
};

// The lesson's loads and pole as the construction takes them (a pole given between
// whole pixels at the nearest one while LoadsAndPole keeps whole pixels).
LoadsAndPole lessonSettings(const Lesson &lesson);

// "Kräfte verschieben" and "Messlinien" show the figures where they were put.
bool showsPlacedFigures(Lesson::Step step);

namespace limits {
// A figure may lie outside the drawing area by this many client pixels each way:
// far more than a force image is wide or high (one lying wholly outside cannot be
// grabbed again anyway) and more than any screen lets the learner drag it.
inline constexpr int figureReach = 10000;
// The measuring overlay keeps its first line (row 1) above the status bar and at
// least one line below the drawing area's top edge: 245 pixels high, its last
// line lies at row 243 at the most; with "Kräfte und Maße" it reaches over the
// whole area (539 pixels), and its last line may lie at row 537.
inline constexpr int highestLinesTop = -geometry::areaHeight; // row 537 of the tall overlay at the top edge
inline constexpr int lowestLinesTop = geometry::areaHeight - 2;
// The spacing field takes at most this many characters (QLineEdit's own limit).
inline constexpr int maxSpacingText = 32767;
} // namespace limits

// Why `lesson` is no lesson the program could show, as one sentence in the
// program's language: the first value outside its limits, figures where the step
// shows none or none where it does, a spacing at "Messlinien" that would draw no
// lines, or an arch that does not fit the drawing area. Empty when it is one.
QString lessonProblem(const Lesson &lesson);

} // namespace statics
