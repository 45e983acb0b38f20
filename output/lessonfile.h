#pragma once

// The lesson file (.woelbkraft): a prepared lesson as UTF-8 JSON, written by one
// writer and read by one reader (docs/lessonformat.md describes every key).

#include "statics/lesson.h"

#include <QByteArray>
#include <QString>

class QIODevice;

#include <variant>

namespace output {

inline constexpr char lessonSuffix[] = "woelbkraft"; // the file name's, without the dot
inline constexpr char lessonFormat[] = "woelbkraft-lesson";
// The newest format this program reads. It writes version 1 while a lesson has
// nothing in front (what version 1 cannot hold), version 2 ("construction.front")
// otherwise, and version 3 with a load case ("additions.loadCase"), so that an
// older program still reads all it can show.
inline constexpr int lessonVersion = 3;
inline constexpr qint64 maxLessonBytes = 1 << 20; // larger files are refused unread

// A lesson read whole, or why there is none: one sentence in the program's language.
using LessonReading = std::variant<statics::Lesson, QString>;

// Reads a lesson from a file's bytes. Refuses what is not a whole lesson: no
// JSON, a truncated file, another format, a newer version, a missing or unknown
// key, a value of the wrong type or outside its limits (statics::lessonProblem).
LessonReading readLesson(const QByteArray &bytes);
// The same for a file; also refuses one that cannot be read or is larger than
// maxLessonBytes.
LessonReading readLessonFile(const QString &fileName);

// The lesson as the file's bytes: UTF-8, keys in a fixed order, four blanks of
// indentation, lines ending in "\n". `lesson` must be one (an empty
// statics::lessonProblem); readLesson reads these bytes back to an equal lesson.
QByteArray lessonJson(const statics::Lesson &lesson);

// Writes `lesson` to `fileName`, whole or not at all (an old file stays as it was
// when writing fails). Returns an empty string, or why nothing was written: also a
// lesson with a problem is refused with that problem.
QString writeLessonFile(const statics::Lesson &lesson, const QString &fileName);
// The same into `out` (the browser's download): an empty string, or why nothing
// whole was written.
QString writeLessonTo(const statics::Lesson &lesson, QIODevice &out);

} // namespace output
