// "Abgeben": the pupil's construction, answers and verdict as a result file, and
// the reader that `woelbkraft --check` trusts only as far as the checksum goes.

#include "output/resultfile.h"

#include "output/lessonfile.h"
#include "output/wholefile.h"
#include "statics/numberformat.h"
#include "statics/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>

#include <array>
#include <cerrno>
#include <cmath>

namespace output {

namespace {

using statics::TaskItem;
using statics::Verdict;

constexpr statics::Translation text{"output::ResultFile"};

// The answers' and the verdict's keys, in the order of the items.
constexpr std::array<const char *, statics::taskItemCount> kItemKeys{"construction", "H", "f", "S", "h"};

// Far beyond any answer a task can have; keeps the canonical text's numbers finite.
constexpr double kAnswerBound = 1e9;

// The shortest text that reads back as the same double, independent of the locale: 0.1 gives
// "0.1". Checksum and file both use it, so a number survives writing and reading without changing
// the checksum.
QByteArray realNumber(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// "null" keeps a question left open apart from an answer of 0, in the checksum's text as well as
// in the JSON.
QByteArray optionalNumber(const std::optional<double> &value)
{
    return value ? realNumber(*value) : QByteArray("null");
}

// The construction has no number of its own. The loops over the answers therefore start at item 1,
// and Construction shares the thrust's branch only so that every path returns a reference.
const std::optional<double> &answerOf(const statics::TaskAnswers &answers, TaskItem item)
{
    switch (item) {
    case TaskItem::Rise:
        return answers.rise;
    case TaskItem::PieceForce:
        return answers.pieceForce;
    case TaskItem::Height:
        return answers.height;
    case TaskItem::Construction:
    case TaskItem::Thrust:
        break;
    }
    return answers.thrust;
}

// Reuses the mapping above. Casting const away is allowed here because the answers passed in are
// not const.
std::optional<double> &answerOf(statics::TaskAnswers &answers, TaskItem item)
{
    return const_cast<std::optional<double> &>(answerOf(static_cast<const statics::TaskAnswers &>(answers), item));
}

// UTC in whole seconds: 10:15:30.250 at two hours ahead of UTC becomes 08:15:30Z. The checksum
// covers this text, so the milliseconds lost in the file do not make it differ.
QString handedInText(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODate);
}

// What the checksum covers, one value to a line, each in one way of writing it.
QByteArray canonicalText(const TaskResult &result)
{
    // Any change to the lines, their order or their number format changes the checksum, and
    // readResult would then report results written before as changed.
    const statics::Lesson &lesson = result.lesson;
    QByteArray out = "woelbkraft-result\n";
    out += "code=" + result.code.toUtf8() + '\n';
    out += "count=" + QByteArray::number(lesson.count) + '\n';
    out += "weights=";
    // Loads are numbered from 1. The clamp keeps the index within the limits even for a lesson
    // whose count is not valid. Three loads of 2, 1 and 4 give "weights=2,1,4".
    for (int n = 1; n <= std::clamp(lesson.count, 0, statics::kMaxLoads); ++n)
        out += (n > 1 ? "," : "") + QByteArray::number(lesson.weights[n]);
    out += '\n';
    // Subtracting from 0.0 flips the sign but turns a height of zero into plus zero, where a bare
    // minus would make it negative zero, which is written differently.
    out += "pole=" + realNumber(lesson.poleDistance) + ',' + realNumber(0.0 - lesson.poleHeight) + '\n';
    out += "scales=" + QByteArray::number(lesson.scales.kilonewtonsPerLoad) + ',' + QByteArray::number(lesson.scales.spanMetres) + '\n';
    out += "step=" + QByteArray::number(static_cast<int>(lesson.step)) + '\n';
    out += "figures=";
    // Points are written as "x,y" joined by semicolons, such as "10,20;30,40"; "none" cannot be
    // mistaken for any of them.
    if (lesson.figures) {
        for (int n = 1; n <= std::clamp(lesson.count, 0, statics::kMaxLoads); ++n)
            out += (n > 1 ? ";" : "") + QByteArray::number((*lesson.figures)[n].x()) + ','
                   + QByteArray::number((*lesson.figures)[n].y());
    } else {
        out += "none";
    }
    out += '\n';
    for (int k = 1; k < statics::taskItemCount; ++k)
        out += QByteArray(kItemKeys[std::size_t(k)]) + '=' + optionalNumber(answerOf(result.answers, TaskItem(k))) + '\n';
    out += "seconds=" + QByteArray::number(result.secondsTaken) + '\n';
    out += "handedIn=" + handedInText(result.handedIn).toUtf8() + '\n';
    return out;
}

// Always 16 lower-case digits, filled with zeros on the left: 0x1f gives "000000000000001f".
// readResult refuses any other length.
QByteArray checksumText(std::uint64_t checksum)
{
    return QByteArray::number(quint64(checksum), 16).rightJustified(16, '0');
}

// The task's object in the file, for its place under "additions".
QByteArray taskObject(const TaskResult &result)
{
    // Put together as text because a QJsonObject would sort the keys. The blanks match the
    // object's depth in the lesson file.
    QByteArray out = "{\n";
    out += "            \"code\": \"" + result.code.toLatin1() + "\",\n";
    out += "            \"answers\": {";
    for (int k = 1; k < statics::taskItemCount; ++k)
        out += QByteArray(k > 1 ? ", " : "") + '"' + kItemKeys[std::size_t(k)] + "\": " + optionalNumber(answerOf(result.answers, TaskItem(k)));
    out += "},\n";
    out += "            \"verdict\": {";
    // Unlike the answers, the verdicts include the construction, so this loop starts at 0. With
    // "firstWrong" and "score" that makes two keys more than there are items, the number
    // readResult expects.
    for (int k = 0; k < statics::taskItemCount; ++k)
        out += QByteArray(k > 0 ? ", " : "") + '"' + kItemKeys[std::size_t(k)] + "\": \""
               + statics::verdictKey(result.verdict.items[std::size_t(k)].verdict) + '"';
    out += ", \"firstWrong\": " + QByteArray::number(result.verdict.firstWrongLoad);
    out += ", \"score\": " + QByteArray::number(result.verdict.score()) + "},\n";
    out += "            \"seconds\": " + QByteArray::number(result.secondsTaken) + ",\n";
    out += "            \"handedIn\": \"" + handedInText(result.handedIn).toLatin1() + "\",\n";
    out += "            \"checksum\": \"" + checksumText(resultChecksum(result)) + "\"\n";
    out += "        }";
    return out;
}

ResultProblem damaged(const QString &reason)
{
    return {ResultProblem::Kind::Damaged, reason};
}

// Names the top key under "additions.task" only: a wrong "score" is reported as "verdict".
ResultProblem damagedTask(const char *key)
{
    return damaged(text(QT_TRANSLATE_NOOP("output::ResultFile", "Die Abgabe ist beschädigt: „additions.task.%1“ fehlt oder ist ungültig."))
                       .arg(QLatin1String(key)));
}

// Compares what the task prescribes; step and figures are not looked at. The counts are compared
// first, so the loop runs over loads that both sides have. Exact comparison of the doubles works
// because a lesson reads back equal to the one written.
bool sameSettings(const statics::Lesson &lesson, const statics::Task &task)
{
    const statics::LoadsAndPole &settings = task.loadsAndPole;
    if (lesson.count != settings.count || lesson.poleDistance != settings.poleDistance || lesson.poleHeight != settings.poleHeight
        || lesson.scales != task.scales)
        return false;
    for (int n = 1; n <= settings.count; ++n)
        if (lesson.weights[n] != settings.weights[n])
            return false;
    return true;
}

} // namespace

// Replaces the settings that sameSettings compares and keeps the rest of the lesson. A setting
// added to one of the two belongs in the other as well, or results built from this lesson would be
// refused on reading.
statics::Lesson lessonForTask(const statics::Task &task, statics::Lesson lesson)
{
    lesson.count = task.loadsAndPole.count;
    lesson.weights = task.loadsAndPole.weights;
    lesson.poleDistance = task.loadsAndPole.poleDistance;
    lesson.poleHeight = task.loadsAndPole.poleHeight;
    lesson.scales = task.scales;
    return lesson;
}

// Hashes the values, not the file's bytes: other blanks or another order of keys in the file leave
// the checksum as it is.
std::uint64_t resultChecksum(const TaskResult &result)
{
    return statics::fnv1a64(canonicalText(result));
}

QByteArray resultJson(const TaskResult &result)
{
    return lessonJson(result.lesson, taskObject(result));
}

// Checks from the outside in: first the file as a lesson, then each entry of the task, then the
// checksum, last the settings. Damaged therefore means that the content could not be read, Changed
// that it was read but does not fit together.
ResultReading readResult(const QByteArray &bytes)
{
    LessonReading lessonReading = readLesson(bytes);
    if (const auto *reason = std::get_if<QString>(&lessonReading))
        return damaged(*reason);
    TaskResult result;
    result.lesson = std::get<statics::Lesson>(lessonReading);

    // readLesson has seen the JSON whole and "additions.task", if any, an object.
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    // A missing "additions" gives an empty object and then an undefined value, so both cases end
    // in the test below.
    const QJsonValue taskValue = root.value(QLatin1String("additions")).toObject().value(QLatin1String("task"));
    if (!taskValue.isObject())
        return damaged(text(QT_TRANSLATE_NOOP("output::ResultFile", "Die Datei ist eine Stunde, aber keine Abgabe: ihr fehlt die Übung.")));
    const QJsonObject task = taskValue.toObject();
    for (auto it = task.begin(); it != task.end(); ++it) {
        static const QStringList known{QStringLiteral("code"),    QStringLiteral("answers"),  QStringLiteral("verdict"),
                                       QStringLiteral("seconds"), QStringLiteral("handedIn"), QStringLiteral("checksum")};
        if (!known.contains(it.key()))
            return damaged(text(QT_TRANSLATE_NOOP("output::ResultFile", "Die Abgabe enthält den unbekannten Eintrag „%1“."))
                               .arg(QStringLiteral("additions.task.") + it.key()));
    }

    // Only the normalised spelling is accepted; a code that normalising would alter is refused,
    // although it may name a valid task.
    const statics::TaskCode code = statics::normalisedTaskCode(task.value(QLatin1String("code")).toString());
    if (!code.valid() || task.value(QLatin1String("code")).toString() != code.code)
        return damagedTask("code");
    result.code = code.code;

    const QJsonValue answersValue = task.value(QLatin1String("answers"));
    if (!answersValue.isObject())
        return damagedTask("answers");
    const QJsonObject answers = answersValue.toObject();
    // The right number of entries, with each expected key found below, leaves no room for an
    // unknown one.
    if (answers.size() != statics::taskItemCount - 1)
        return damagedTask("answers");
    for (int k = 1; k < statics::taskItemCount; ++k) {
        const auto it = answers.constFind(QLatin1String(kItemKeys[std::size_t(k)]));
        // An answer is null or a number from -1e9 to 1e9, both ends included. Null sets nothing in
        // the fresh result.
        if (it == answers.constEnd() || !(it->isNull() || it->isDouble()) || (it->isDouble() && !(std::abs(it->toDouble()) <= kAnswerBound)))
            return damagedTask("answers");
        if (it->isDouble())
            answerOf(result.answers, TaskItem(k)) = it->toDouble();
    }

    const QJsonValue verdictValue = task.value(QLatin1String("verdict"));
    if (!verdictValue.isObject())
        return damagedTask("verdict");
    const QJsonObject verdict = verdictValue.toObject();
    // One entry for each item, plus "firstWrong" and "score".
    if (verdict.size() != statics::taskItemCount + 2)
        return damagedTask("verdict");
    for (int k = 0; k < statics::taskItemCount; ++k) {
        const std::optional<Verdict> stored = statics::verdictFromKey(verdict.value(QLatin1String(kItemKeys[std::size_t(k)])).toString());
        if (!stored)
            return damagedTask("verdict");
        result.verdict.items[std::size_t(k)].verdict = *stored;
    }
    const QJsonValue firstWrong = verdict.value(QLatin1String("firstWrong"));
    const QJsonValue score = verdict.value(QLatin1String("score"));
    // "firstWrong" is a whole number from 0 to the lesson's count: with 5 loads, 5 passes, while 6
    // and 2.5 do not. The score is compared with the one worked out from the verdicts just read,
    // so these must be filled in before.
    if (!firstWrong.isDouble() || firstWrong.toDouble() != std::trunc(firstWrong.toDouble()) || firstWrong.toDouble() < 0
        || firstWrong.toDouble() > result.lesson.count || !score.isDouble() || score.toDouble() != result.verdict.score())
        return damagedTask("verdict");
    result.verdict.firstWrongLoad = firstWrong.toInt();

    const QJsonValue seconds = task.value(QLatin1String("seconds"));
    // The range is tested on the double, before the cast: converting a double that does not fit
    // into an integer is undefined.
    if (!seconds.isDouble() || seconds.toDouble() != std::trunc(seconds.toDouble()) || !(seconds.toDouble() >= 0)
        || seconds.toDouble() > double(maxResultSeconds))
        return damagedTask("seconds");
    result.secondsTaken = static_cast<qint64>(seconds.toDouble());

    const QString handedIn = task.value(QLatin1String("handedIn")).toString();
    result.handedIn = QDateTime::fromString(handedIn, Qt::ISODate);
    // Writing the moment again must give the same text. This refuses a time with another offset,
    // such as +02:00, or with none, even though Qt can read it.
    if (!result.handedIn.isValid() || handedInText(result.handedIn) != handedIn)
        return damagedTask("handedIn");

    const QString checksum = task.value(QLatin1String("checksum")).toString();
    if (checksum.size() != 16 || checksum != checksum.toLower())
        return damagedTask("checksum");
    bool ok = false;
    const quint64 stored = checksum.toULongLong(&ok, 16);
    if (!ok)
        return damagedTask("checksum");

    // Worked out from the values read above, so it must come after every entry that canonicalText
    // uses has been set.
    if (stored != resultChecksum(result))
        return ResultProblem{ResultProblem::Kind::Changed,
                             text(QT_TRANSLATE_NOOP("output::ResultFile",
                                                    "Die Abgabe wurde nach dem Abgeben verändert: ihre Prüfsumme stimmt nicht."))};
    // A matching checksum does not show that the lesson belongs to the code. The task is built
    // again from the code and its settings compared.
    if (!sameSettings(result.lesson, statics::taskFromCode(result.code)))
        return ResultProblem{ResultProblem::Kind::Changed,
                             text(QT_TRANSLATE_NOOP("output::ResultFile",
                                                    "Die Abgabe wurde verändert: ihre Lasten, ihr Pol oder ihre Maßstäbe sind nicht die "
                                                    "der Übung %1."))
                                 .arg(result.code)};
    return result;
}

ResultReading readResultFile(const QString &fileName)
{
    // For the messages only; the file is opened under the name as given.
    const QString shown = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    if (!file.exists())
        return ResultProblem{ResultProblem::Kind::Missing,
                             text(QT_TRANSLATE_NOOP("output::ResultFile", "Die Datei „%1“ gibt es nicht.")).arg(shown)};
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        return ResultProblem{ResultProblem::Kind::Missing,
                             text(QT_TRANSLATE_NOOP("output::ResultFile", "Die Datei „%1“ lässt sich nicht lesen.")).arg(shown)};
    // One byte more than allowed is enough to recognise a file that is too large without loading
    // all of it: 1,048,576 bytes pass, 1,048,577 do not.
    const QByteArray bytes = file.read(maxLessonBytes + 1);
    // A failed read may leave only part of the bytes, which would otherwise be reported as a
    // damaged result.
    if (file.error() != QFileDevice::NoError)
        return ResultProblem{ResultProblem::Kind::Missing,
                             text(QT_TRANSLATE_NOOP("output::ResultFile", "Die Datei „%1“ lässt sich nicht lesen.")).arg(shown)};
    if (bytes.size() > maxLessonBytes)
        return damaged(text(QT_TRANSLATE_NOOP("output::ResultFile", "Die Datei „%1“ ist zu groß für eine Abgabe.")).arg(shown));
    return readResult(bytes);
}

// Judges the construction and answers afresh against the task built from the code; the verdict
// stored in the result plays no part.
statics::TaskCheck checkResult(const TaskResult &result)
{
    return statics::checkTask(statics::taskFromCode(result.code), result.lesson, result.answers);
}

QString writeResultTo(const TaskResult &result, QIODevice &out)
{
    // Comes first because lessonJson may only be given a lesson without a problem.
    if (const QString problem = statics::lessonProblem(result.lesson); !problem.isEmpty())
        return problem;
    const QByteArray bytes = resultJson(result);
    // A result that would not read back as handed in is not written.
    const ResultReading check = readResult(bytes);
    // Stops, for example, an answer above 1e9 or a time beyond maxResultSeconds. Nothing has gone
    // to `out` by then.
    if (const auto *problem = std::get_if<ResultProblem>(&check))
        return problem->reason;
    errno = 0;
    // Writing fewer bytes than asked counts as a failure too. The system's error is copied before
    // other calls can change it.
    if (out.write(bytes) != bytes.size()) {
        const int systemError = errno;
        if (auto *file = qobject_cast<QFileDevice *>(&out))
            return writeFailureReason(file->fileName(), systemError, file->errorString());
        // Takes the sentence from the picture export's translations, hence the other context.
        return QCoreApplication::translate("PictureExport", QT_TRANSLATE_NOOP("PictureExport", "Schreibfehler (%1).")).arg(out.errorString());
    }
    return QString();
}

QString writeResultFile(const TaskResult &result, const QString &fileName)
{
    // Tested before saveWhole is called, so a lesson with a problem never gets as far as the file.
    // writeResultTo tests again because it is also called on its own.
    if (const QString problem = statics::lessonProblem(result.lesson); !problem.isEmpty())
        return problem;
    return saveWhole(fileName, [&](QIODevice &file) { return writeResultTo(result, file); });
}

} // namespace output
