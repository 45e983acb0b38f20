#pragma once

// A task made from a code: a teacher gives each pupil a code, and the code alone
// decides the loads, the pole, the scales and the questions, the same on every
// machine, in the browser and in both languages.
//
// The mapping from a code to its task uses nothing whose results may differ
// between C++ libraries or Qt builds: the code's bytes are hashed with 64-bit
// FNV-1a, the hash seeds a splitmix64 sequence, and each choice takes the next
// number of that sequence into a range by whole-number arithmetic. A change to
// that mapping changes every task a teacher has handed out: tst_task pins a
// table of codes and the tasks they give.

#include "statics/forcevalues.h"
#include "statics/loadsandpole.h"

#include <QString>

#include <cstdint>

namespace statics {

namespace limits {
inline constexpr int maxTaskCodeLength = 12;
} // namespace limits

// A code as a task takes it: blanks around it dropped, letters upper-cased.
// `problem` is empty when `code` is one: 1 to maxTaskCodeLength of the letters
// A–Z (either case, no umlauts) and the digits 0–9; else it is one sentence in
// the program's language, and `code` is empty.
struct TaskCode {
    QString code;
    QString problem;
    bool valid() const { return problem.isEmpty(); }
};
TaskCode normalisedTaskCode(const QString &typed);

// How the loads of a task weigh.
enum class TaskWeights { Equal, HeavyLocomotive, Uneven };

struct Task {
    QString code; // normalised
    LoadsAndPole loadsAndPole;
    Scales scales;
    TaskWeights weightKind = TaskWeights::Equal;
    // The two values the code picks beside H and f: the force S_i of arch piece
    // askedPiece (1 ... count − 1) and the height h_i of load askedHeight's
    // suspension point above the deck (2 ... count).
    int askedPiece = 1;
    int askedHeight = 2;
    bool operator==(const Task &) const = default;
};

// The task of `code`, normalised first (" abc" and "ABC" give one task); a code
// that is no valid one gives the task of "A". Every task it gives fits the
// drawing area (Construction::fits) and can be answered from the drawing: the
// arch as the pupil builds it (each piece rising by its rounded pieceRise) shows
// f, and h at askedHeight relative to F1, within a pixel of the exact arch.
Task taskFromCode(const QString &code);

// A code of six letters and digits, none that is easily mistaken for another
// (no 0, O, 1, I, L), drawn at random for "Neue Übung".
QString randomTaskCode();

// The hash and the sequence behind taskFromCode, for its tests: 64-bit FNV-1a
// of `bytes`, and splitmix64's next number (advancing `state`).
std::uint64_t fnv1a64(const QByteArray &bytes);
std::uint64_t splitMix64(std::uint64_t &state);

} // namespace statics
