// libFuzzer target for the result file's reader: arbitrary bytes go to
// output::readResult, which must refuse them with a sentence or give a result
// whose lesson statics::lessonProblem accepts. An accepted result must write back
// (output::resultJson) to bytes that read again to the same result and write
// again unchanged, and its verdict must recompute (output::checkResult) to a
// score of 0 ... 5. A failure prints what was read and written, then aborts, so
// libFuzzer keeps the input as a crash file.

#include "output/resultfile.h"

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

bool sameResult(const output::TaskResult &a, const output::TaskResult &b)
{
    if (!(a.lesson == b.lesson) || a.code != b.code || a.answers != b.answers || a.secondsTaken != b.secondsTaken
        || a.handedIn != b.handedIn || a.verdict.firstWrongLoad != b.verdict.firstWrongLoad)
        return false;
    for (int k = 0; k < statics::taskItemCount; ++k)
        if (a.verdict.items[std::size_t(k)].verdict != b.verdict.items[std::size_t(k)].verdict)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const output::ResultReading read = output::readResult(bytes);
    if (const auto *problem = std::get_if<output::ResultProblem>(&read)) {
        if (problem->reason.isEmpty())
            fail("refused without a sentence", {});
        if (problem->kind == output::ResultProblem::Kind::Missing)
            fail("bytes refused as a missing file", {}, problem->reason);
        return 0;
    }

    const output::TaskResult &result = std::get<output::TaskResult>(read);
    if (const QString problem = statics::lessonProblem(result.lesson); !problem.isEmpty())
        fail("accepted a result with a problem", output::resultJson(result), problem);
    const int score = output::checkResult(result).score();
    if (score < 0 || score > statics::taskItemCount)
        fail("the recomputed score lies outside 0 ... 5", output::resultJson(result));

    const QByteArray written = output::resultJson(result);
    const output::ResultReading again = output::readResult(written);
    if (const auto *problem = std::get_if<output::ResultProblem>(&again))
        fail("the written result does not read back", written, problem->reason);
    const output::TaskResult &reread = std::get<output::TaskResult>(again);
    if (!sameResult(reread, result))
        fail("the written result reads back as another result", written);
    if (output::resultJson(reread) != written)
        fail("the result read back writes other bytes", written);
    return 0;
}
