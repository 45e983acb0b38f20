#pragma once

// "Prüfen": a pupil's construction and answers against the task's exact values.
// The same check serves the answer panel, the summary on handing in and
// `woelbkraft --check`, which recomputes it from a result file.
//
// Five items are judged: the construction (the figures on the bridge), H, f, the
// S_i and the h_i the code asks for. A number is right within ±2 drawing pixels'
// worth of its exact value (ForceValues): 2 × kN per pixel for H and S_i, 2 × m per
// pixel for f and h_i. A hint says what to look at again; it never gives a value.

#include "statics/construction.h"
#include "statics/forcevalues.h"
#include "statics/lesson.h"
#include "statics/task.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace statics {

// What the pupil entered, kN and m; none where the field was left empty.
struct TaskAnswers {
    std::optional<double> thrust;     // H
    std::optional<double> rise;       // f
    std::optional<double> pieceForce; // S_i of Task::askedPiece
    std::optional<double> height;     // h_i of Task::askedHeight
    bool operator==(const TaskAnswers &) const = default;
};

enum class Verdict { Right, Wrong, Missing };

// The items in the order of the result's columns.
enum class TaskItem { Construction, Thrust, Rise, PieceForce, Height };
inline constexpr int taskItemCount = 5;

struct ItemCheck {
    Verdict verdict = Verdict::Missing;
    // Why it is wrong or missing and where to look again, in the program's
    // language; empty when right. Never the value itself.
    QString hint;
};

struct TaskCheck {
    std::array<ItemCheck, taskItemCount> items;
    // The construction's first wrong figure, its load number counted from the
    // left (1 ... count); 0 when the construction is right or missing.
    int firstWrongLoad = 0;

    const ItemCheck &operator[](TaskItem item) const { return items[static_cast<int>(item)]; }
    int score() const; // the right items, 0 ... 5
};

// The exact values of a task, kN and m, and how far an answer may lie from them.
struct TaskValues {
    double thrust = 0;
    double rise = 0;
    double pieceForce = 0;
    // h_i depends on where the pupil put F1: the exact arch through F1's
    // suspension point. None while the figures are not on the bridge.
    std::optional<double> height;
    double forceTolerance = 0;  // kN: 2 × kilonewtonsPerPixel
    double lengthTolerance = 0; // m: 2 × metresPerPixel
};
// `figures`: each figure's place (client pixels, by load number) while the pupil
// places them ("Kräfte verschieben", "Messlinien"); none before.
TaskValues taskValues(const Task &task, const std::optional<FigurePlaces> &figures);

// Checks the figures and the answers. The construction is missing while there are
// no figures or every figure still lies at home; it is wrong at the first figure,
// counted from the left, that is off its line of action or whose components do
// not meet its left neighbour's in line (Construction::pieceFits), and right
// when there is none. An answer left empty is missing.
TaskCheck checkTask(const Task &task, const std::optional<FigurePlaces> &figures, const TaskAnswers &answers);
// The same for the construction as a lesson holds it (Scene::takeLesson, a result
// file): its figures count where its step shows them placed (showsPlacedFigures).
TaskCheck checkTask(const Task &task, const Lesson &construction, const TaskAnswers &answers);

// "H und S: ±2,9 kN; f und h: ±0,17 m": the tolerance as the answer panel shows it.
QString toleranceText(const TaskValues &values, const QLocale &locale = QLocale());

// The untranslated keys of the result's CSV and file: "right", "wrong", "missing".
const char *verdictKey(Verdict verdict);
std::optional<Verdict> verdictFromKey(QStringView key);

// The item's name as the pupil reads it: "Konstruktion", "H", "f", "S3", "h5".
QString itemName(const Task &task, TaskItem item);

} // namespace statics
