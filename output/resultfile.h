#pragma once

// The result file: what "Abgeben" saves and `woelbkraft --check` reads. It is a
// lesson file (output/lessonfile.h) whose lesson is the pupil's construction as
// handed in, with the task beside it under "additions.task": the code, the
// answers, the verdict as it was shown, the time taken, the moment of handing in
// and a checksum over the construction and the answers (docs/lessonformat.md).
//
// The checksum is 64-bit FNV-1a over a canonical text of what the verdict rests
// on; it has no key. It marks a file whose answers or figures were edited after
// handing in, not one forged with care.

#include "statics/lesson.h"
#include "statics/task.h"
#include "statics/taskcheck.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace output {

inline constexpr qint64 maxResultSeconds = 7 * 24 * 3600; // a week: longer than any lesson

struct TaskResult {
    statics::Lesson lesson; // the construction as handed in; its settings are the task's
    QString code;           // normalised
    statics::TaskAnswers answers;
    statics::TaskCheck verdict; // as shown on handing in; a reader recomputes it (checkResult)
    qint64 secondsTaken = 0;    // from the task's start to handing in: 0 ... maxResultSeconds
    QDateTime handedIn;         // UTC, whole seconds
};

// Why a file gives no result.
struct ResultProblem {
    enum class Kind {
        Missing, // no such file, or it cannot be read
        Damaged, // not a whole result file: no lesson, no task, a value that cannot be
        Changed, // whole, but its checksum, or its settings, do not match its construction and answers
    };
    Kind kind = Kind::Damaged;
    QString reason; // one sentence in the program's language
};

using ResultReading = std::variant<TaskResult, ResultProblem>;

// The lesson's settings and scales made the task's (taskFromCode(code)), so that
// a result holds the task it was made for.
statics::Lesson lessonForTask(const statics::Task &task, statics::Lesson lesson);

// The checksum over `result`'s task code, settings, scales, step, figures, answers
// and times (not over the stored verdict, which a reader recomputes).
std::uint64_t resultChecksum(const TaskResult &result);

// The file's bytes: the lesson file of `result.lesson` (version 3) with
// "additions.task". `result.lesson` must be a lesson (an empty lessonProblem),
// `handedIn` valid, the seconds within their bound and the answers within ±10⁹,
// or the file does not read back.
QByteArray resultJson(const TaskResult &result);

// Reads a result: Damaged for what readLesson refuses and for a missing or bad
// "additions.task"; Changed when the checksum does not match or the lesson's
// settings are not those of the task's code. The stored verdict is read as it
// stands; checkResult recomputes it.
ResultReading readResult(const QByteArray &bytes);
ResultReading readResultFile(const QString &fileName);

// The verdict recomputed from the result's code, figures and answers.
statics::TaskCheck checkResult(const TaskResult &result);

// Writes `result` whole or not at all; an empty string, or why not (also the
// reader's reason for a result that would not read back).
QString writeResultFile(const TaskResult &result, const QString &fileName);
QString writeResultTo(const TaskResult &result, QIODevice &out);

} // namespace output
