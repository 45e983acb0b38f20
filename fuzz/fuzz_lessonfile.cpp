// libFuzzer target for the lesson file's reader: arbitrary bytes go to
// output::readLesson, which must either refuse them with a sentence or give a
// lesson that statics::lessonProblem accepts. An accepted lesson must write back
// (output::lessonJson) to bytes that read again to the same lesson, and those
// bytes must write again unchanged. A failure prints what was read and written,
// then aborts, so libFuzzer keeps the input as a crash file.

#include "output/lessonfile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &written, const QString &problem = {})
{
    std::fprintf(stderr, "%s\n", what);
    if (!problem.isEmpty())
        std::fprintf(stderr, "problem: %s\n", problem.toUtf8().constData());
    if (!written.isEmpty())
        std::fprintf(stderr, "written:\n%s\n", written.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const output::LessonReading read = output::readLesson(bytes);
    if (const QString *problem = std::get_if<QString>(&read)) {
        if (problem->isEmpty())
            fail("refused without a sentence", {});
        return 0;
    }

    const statics::Lesson &lesson = std::get<statics::Lesson>(read);
    if (const QString problem = statics::lessonProblem(lesson); !problem.isEmpty())
        fail("accepted a lesson with a problem", output::lessonJson(lesson), problem);

    const QByteArray written = output::lessonJson(lesson);
    const output::LessonReading again = output::readLesson(written);
    if (const QString *problem = std::get_if<QString>(&again))
        fail("the written lesson does not read back", written, *problem);
    const statics::Lesson &reread = std::get<statics::Lesson>(again);
    if (!(reread == lesson))
        fail("the written lesson reads back as another lesson", written);
    if (output::lessonJson(reread) != written)
        fail("the lesson read back writes other bytes", written);
    return 0;
}
