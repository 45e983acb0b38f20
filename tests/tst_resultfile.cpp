// The result file: a lesson file with the task handed in. It reads back to the
// same result, opens as a lesson, and a file edited after handing in reads as
// changed, a broken one as damaged; the verdict is recomputed, never trusted.

#include "output/lessonfile.h"
#include "output/resultfile.h"
#include "statics/construction.h"
#include "statics/task.h"
#include "statics/taskcheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace statics;
using output::ResultProblem;
using output::TaskResult;

Q_DECLARE_METATYPE(output::ResultProblem::Kind)

namespace {

// The task "ABC" handed in with its arch built right, 12 px above where
// "Bogen vorführen" puts it, and every answer right.
TaskResult handedIn(const QString &code = QStringLiteral("ABC"))
{
    const Task task = taskFromCode(code);
    const Construction construction(task.loadsAndPole);
    // The places start as the ones the program demonstrates, so the check finds the arch right.
    // The loop then lifts every figure by the same 12 px, which leaves their positions to each
    // other as they were. Loads count from 1, so entry 0 is not touched.
    FigurePlaces places = construction.demonstratedPlaces();
    for (int n = 1; n <= construction.count(); ++n)
        places[n].ry() -= 12;
    TaskResult result;
    Lesson lesson;
    // The figures count in the check only at a step that shows them placed. At an earlier step the
    // construction item would come out as missing.
    lesson.step = Lesson::Step::MoveForces;
    lesson.figures = places;
    // The lesson takes its loads, pole and scales from the task. Reading compares them with what
    // the code gives, so a lesson put together another way would read as changed.
    result.lesson = output::lessonForTask(task, lesson);
    result.code = task.code;
    // The expected values are worked out from the moved places, so the answers fit the arch that
    // is stored. The places must be final before this line.
    const TaskValues values = taskValues(task, places);
    result.answers = {values.thrust, values.rise, values.pieceForce, values.height};
    result.verdict = checkTask(task, places, result.answers);
    // The seconds and the moment are fixed because other tests search the written file for exactly
    // "754" and "2027-01-05T09:30:15Z".
    result.secondsTaken = 754;
    result.handedIn = QDateTime(QDate(2027, 1, 5), QTime(9, 30, 15), Qt::UTC);
    return result;
}

// Gives the shortest text that reads back to the same double, for example 0.1 as "0.1". The tests
// look for numbers in the file by this text, so it has to be spelled as the writer spells it.
QByteArray number(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// A failed check leaves only this helper, and the calling test goes on with the failure recorded.
// Of each verdict item only the verdict itself is compared.
void compareResults(const TaskResult &read, const TaskResult &written)
{
    QVERIFY(read.lesson == written.lesson);
    QCOMPARE(read.code, written.code);
    QVERIFY(read.answers == written.answers);
    QCOMPARE(read.secondsTaken, written.secondsTaken);
    QCOMPARE(read.handedIn, written.handedIn);
    for (int k = 0; k < taskItemCount; ++k)
        QCOMPARE(read.verdict.items[k].verdict, written.verdict.items[k].verdict);
    QCOMPARE(read.verdict.firstWrongLoad, written.verdict.firstWrongLoad);
}

} // namespace

// Each test starts from handedIn(), changes the result or its written bytes, and reads it again.
// Changing the result before writing gives a file with a matching checksum, while changing the
// bytes leaves the old checksum behind. Which way a test takes decides which check of the reader
// it reaches. Qt calls a slot ending in _data first to fill the rows for the slot of the same
// name.
class TestResultFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsBackWhatItWrote();
    void opensAsItsLesson();
    void writesTheFileWhole();
    void editedAfterHandingIn_data();
    void editedAfterHandingIn();
    void settingsNotTheCodesAreChanged();
    void storedVerdictIsNotTrusted();
    void damagedFiles_data();
    void damagedFiles();
    void missingFile();
};

// Writes, reads and writes again. The second writing must give the same bytes, so reading loses
// nothing that the file holds, and equal results give equal files.
void TestResultFile::readsBackWhatItWrote()
{
    for (const char *code : {"ABC", "2027", "BRUECKE"}) {
        TaskResult result = handedIn(QString::fromLatin1(code));
        // An answer left empty and a wrong one are kept as they were.
        result.answers.rise.reset();
        *result.answers.thrust += 100;
        // The verdict from handedIn() belongs to the answers before they were changed, so it is
        // made anew.
        result.verdict = output::checkResult(result);
        const QByteArray bytes = output::resultJson(result);
        QVERIFY(bytes.contains("\"version\": 3,\n"));
        // An answer left empty is written as null under its key; the key itself stays, since a
        // file without it is damaged.
        QVERIFY(bytes.contains("\"f\": null"));
        const output::ResultReading read = output::readResult(bytes);
        // Reports the reader's reason and leaves the test here, before std::get below would throw
        // on a problem.
        if (const auto *problem = std::get_if<ResultProblem>(&read))
            QFAIL(qPrintable(problem->reason));
        compareResults(std::get<TaskResult>(read), result);
        QCOMPARE(output::resultJson(std::get<TaskResult>(read)), bytes);
    }
}

void TestResultFile::opensAsItsLesson()
{
    // A teacher opens a result with "Stunde öffnen …" and sees the pupil's arch.
    const TaskResult result = handedIn();
    const output::LessonReading lesson = output::readLesson(output::resultJson(result));
    QVERIFY(std::holds_alternative<Lesson>(lesson));
    QVERIFY(std::get<Lesson>(lesson) == result.lesson);
    // In a file of version 3 the task must be an object; before it, a lesson
    // with a task is one for a newer program.
    QByteArray notAnObject = output::resultJson(result);
    const qsizetype start = notAnObject.indexOf("\"task\": {");
    // Everything from the task on is cut away and replaced by a plain number, and the two braces
    // close "additions" and the file. The JSON stays well formed, so only the type of the task is
    // at fault.
    notAnObject = notAnObject.left(start) + "\"task\": 7\n    }\n}\n";
    QCOMPARE(std::get<QString>(output::readLesson(notAnObject)), QStringLiteral("„additions.task“ muss ein Objekt sein."));
    QByteArray versionTwo = output::resultJson(result);
    versionTwo.replace("\"version\": 3", "\"version\": 2");
    QCOMPARE(std::get<QString>(output::readLesson(versionTwo)),
             QStringLiteral("Diese Stunde verwendet „additions.task“, das erst eine neuere Version von Wölbkraft kennt."));
}

// An empty string from writeResultFile() means the file was written, any other text is the reason
// for refusing. The three refused results go to the same path as the good one, so the last reading
// shows that none of them touched it.
void TestResultFile::writesTheFileWhole()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("anna.woelbkraft"));
    const TaskResult result = handedIn();
    QCOMPARE(output::writeResultFile(result, file), QString());
    const output::ResultReading read = output::readResultFile(file);
    QVERIFY(std::holds_alternative<TaskResult>(read));
    compareResults(std::get<TaskResult>(read), result);

    // A result whose lesson could not be shown, or that would not read back as
    // handed in, is refused, and the old file stays.
    TaskResult bad = result;
    bad.lesson.count = 8;
    QCOMPARE(output::writeResultFile(bad, file), QStringLiteral("Die Zahl der Lasten muss 7, 9 oder 11 sein."));
    TaskResult noMoment = result;
    // A default QDateTime is invalid, so there is no moment the reader could take back.
    noMoment.handedIn = QDateTime();
    QCOMPARE(output::writeResultFile(noMoment, file),
             QStringLiteral("Die Abgabe ist beschädigt: „additions.task.handedIn“ fehlt oder ist ungültig."));
    TaskResult otherTask = result;
    // The lesson still holds the loads of ABC, which are not those of the new code.
    otherTask.code = QStringLiteral("HALLO");
    QCOMPARE(output::writeResultFile(otherTask, file),
             QStringLiteral("Die Abgabe wurde verändert: ihre Lasten, ihr Pol oder ihre Maßstäbe sind nicht die der Übung HALLO."));
    const output::ResultReading kept = output::readResultFile(file);
    QVERIFY(std::holds_alternative<TaskResult>(kept));
    compareResults(std::get<TaskResult>(kept), result);
}

// Each row replaces one piece of text by another that is still well formed and of the right type,
// so the checksum has to notice the change.
void TestResultFile::editedAfterHandingIn_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");

    const TaskResult result = handedIn();
    const QByteArray thrust = number(*result.answers.thrust);
    QTest::newRow("H raised") << "\"H\": " + thrust << "\"H\": " + number(*result.answers.thrust + 1);
    QTest::newRow("h emptied") << "\"h\": " + number(*result.answers.height) << QByteArray("\"h\": null");
    QTest::newRow("f emptied") << "\"f\": " + number(*result.answers.rise) << QByteArray("\"f\": null");
    const QPoint f3 = (*result.lesson.figures)[3];
    // Both coordinates are part of the searched text so that it fits this figure alone. One pixel
    // of difference is enough to count as an edit.
    QTest::newRow("F3 moved") << "{\"x\": " + QByteArray::number(f3.x()) + ", \"y\": " + QByteArray::number(f3.y()) + "}"
                              << "{\"x\": " + QByteArray::number(f3.x()) + ", \"y\": " + QByteArray::number(f3.y() + 1) + "}";
    QTest::newRow("less time taken") << QByteArray("\"seconds\": 754") << QByteArray("\"seconds\": 300");
    QTest::newRow("handed in earlier") << QByteArray("2027-01-05T09:30:15Z") << QByteArray("2027-01-05T09:29:15Z");
    QTest::newRow("step put back") << QByteArray("\"step\": \"moveForces\"") << QByteArray("\"step\": \"measuringLines\"");
}

void TestResultFile::editedAfterHandingIn()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QByteArray bytes = output::resultJson(handedIn());
    // The text must occur exactly once. With no match the file would stay unedited, and with two
    // the row would change more than it names.
    QVERIFY2(bytes.count(from) == 1, from.constData());
    bytes.replace(from, to);
    const output::ResultReading read = output::readResult(bytes);
    QVERIFY(std::holds_alternative<ResultProblem>(read));
    QCOMPARE(std::get<ResultProblem>(read).kind, ResultProblem::Kind::Changed);
    QCOMPARE(std::get<ResultProblem>(read).reason,
             QStringLiteral("Die Abgabe wurde nach dem Abgeben verändert: ihre Prüfsumme stimmt nicht."));
}

void TestResultFile::settingsNotTheCodesAreChanged()
{
    // Settings changed and the checksum made anew: the code no longer gives them.
    TaskResult result = handedIn();
    // resultJson() computes the checksum from the result it is given, so it fits the new scale.
    // Only the comparison with the task of the code can find the change.
    result.lesson.scales.kilonewtonsPerLoad = 200;
    const output::ResultReading read = output::readResult(output::resultJson(result));
    QVERIFY(std::holds_alternative<ResultProblem>(read));
    QCOMPARE(std::get<ResultProblem>(read).kind, ResultProblem::Kind::Changed);
    QCOMPARE(std::get<ResultProblem>(read).reason,
             QStringLiteral("Die Abgabe wurde verändert: ihre Lasten, ihr Pol oder ihre Maßstäbe sind nicht die der Übung ABC."));
    // Another code over the same construction: the same.
    TaskResult other = handedIn();
    other.code = QStringLiteral("ABD");
    QCOMPARE(std::get<ResultProblem>(output::readResult(output::resultJson(other))).kind, ResultProblem::Kind::Changed);
}

void TestResultFile::storedVerdictIsNotTrusted()
{
    // Wrong answers and a figure off its line, stored as if all were right.
    TaskResult result = handedIn();
    *result.answers.thrust *= 2;
    (*result.lesson.figures)[4].rx() += 3;
    // The answers and the figure stay wrong, only the stored verdicts are overwritten. Loads count
    // from 1, so a first wrong load of 0 names none.
    for (ItemCheck &item : result.verdict.items)
        item.verdict = Verdict::Right;
    result.verdict.firstWrongLoad = 0;
    const output::ResultReading read = output::readResult(output::resultJson(result));
    QVERIFY(std::holds_alternative<TaskResult>(read));
    // Reading hands back the verdict as it is stored, here 5 of 5. Whoever needs the real one
    // calls checkResult(), which works from the figures and answers: construction and thrust fall
    // away, and 5 - 2 leaves 3.
    QCOMPARE(std::get<TaskResult>(read).verdict.score(), 5);
    const TaskCheck check = output::checkResult(std::get<TaskResult>(read));
    QCOMPARE(check[TaskItem::Construction].verdict, Verdict::Wrong);
    QCOMPARE(check.firstWrongLoad, 4);
    QCOMPARE(check[TaskItem::Thrust].verdict, Verdict::Wrong);
    QCOMPARE(check.score(), 3);
    // The figures count only where the step shows them placed.
    TaskResult early = handedIn();
    // Without placed figures the construction is missing, which is a different verdict from wrong.
    early.lesson.step = Lesson::Step::Parallelograms;
    early.lesson.figures.reset();
    QCOMPARE(output::checkResult(early)[TaskItem::Construction].verdict, Verdict::Missing);
}

// Many rows leave the old checksum in place although they change what it covers, yet they expect
// the reason for the damage. The reader must therefore check the form of the entries before it
// compares the checksum.
void TestResultFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const TaskResult result = handedIn();
    const QByteArray good = output::resultJson(result);
    // Edits a copy, so every row starts from the good file. A text that is not found changes
    // nothing, and the row then fails in damagedFiles() because the file reads well.
    const auto edited = [&good](const QByteArray &from, const QByteArray &to) {
        QByteArray bytes = good;
        return bytes.replace(from, to);
    };
    const QString broken = QStringLiteral("Die Abgabe ist beschädigt: „additions.task.%1“ fehlt oder ist ungültig.");
    QTest::newRow("empty") << QByteArray() << "Die Datei ist leer.";
    QTest::newRow("cut off") << good.left(good.size() * 2 / 3) << "Die Datei bricht mitten in der Stunde ab: sie ist unvollständig.";
    QTest::newRow("a lesson, no result") << output::lessonJson(result.lesson)
                                         << "Die Datei ist eine Stunde, aber keine Abgabe: ihr fehlt die Übung.";
    QTest::newRow("a key of its own") << edited("\"seconds\"", "\"bonus\": 1, \"seconds\"")
                                      << "Die Abgabe enthält den unbekannten Eintrag „additions.task.bonus“.";
    // The checksum as the file spells it: 16 hex digits in small letters, filled with zeros on the
    // left, so 1a2b would become 0000000000001a2b.
    const QByteArray checksum = QByteArray::number(quint64(output::resultChecksum(result)), 16).rightJustified(16, '0');
    // Without a letter among the digits, the row with capitals would edit nothing.
    QVERIFY(checksum.toUpper() != checksum);
    // The comma before the entry goes with it, so the JSON stays valid and only the key is
    // missing.
    QTest::newRow("no checksum") << edited(",\n            \"checksum\": \"" + checksum + '"', "") << broken.arg(QLatin1String("checksum"));
    // The length stays 16, so the row tests the digit and not the length.
    QTest::newRow("checksum not hex") << edited(checksum, "g" + checksum.mid(1)) << broken.arg(QLatin1String("checksum"));
    QTest::newRow("checksum too short") << edited(checksum, checksum.mid(1)) << broken.arg(QLatin1String("checksum"));
    QTest::newRow("checksum in capitals") << edited(checksum, checksum.toUpper()) << broken.arg(QLatin1String("checksum"));
    QTest::newRow("code not normalised") << edited("\"code\": \"ABC\"", "\"code\": \"abc\"") << broken.arg(QLatin1String("code"));
    QTest::newRow("code with a hyphen") << edited("\"code\": \"ABC\"", "\"code\": \"A-C\"") << broken.arg(QLatin1String("code"));
    // The old number moves to a key "x", which keeps the JSON valid while "H" becomes a string.
    QTest::newRow("an answer as text") << edited("\"H\": ", "\"H\": \"1\", \"x\": ") << broken.arg(QLatin1String("answers"));
    // Keys are told apart by case, so "F" does not stand in for "f".
    QTest::newRow("an answer left out") << edited("\"f\": ", "\"F\": ") << broken.arg(QLatin1String("answers"));
    QTest::newRow("a verdict unheard of") << edited("\"construction\": \"right\"", "\"construction\": \"almost\"")
                                          << broken.arg(QLatin1String("verdict"));
    // All five items are stored as right, so a score of 4 contradicts them.
    QTest::newRow("a score that is not the verdict's") << edited("\"score\": 5", "\"score\": 4")
                                                       << broken.arg(QLatin1String("verdict"));
    QTest::newRow("seconds below zero") << edited("\"seconds\": 754", "\"seconds\": -1") << broken.arg(QLatin1String("seconds"));
    QTest::newRow("seconds not whole") << edited("\"seconds\": 754", "\"seconds\": 75.4") << broken.arg(QLatin1String("seconds"));
    QTest::newRow("no moment") << edited("\"2027-01-05T09:30:15Z\"", "\"gestern\"") << broken.arg(QLatin1String("handedIn"));
    // This is the same instant as 09:30:15Z; it is refused for the way it is written.
    QTest::newRow("a moment not in UTC") << edited("\"2027-01-05T09:30:15Z\"", "\"2027-01-05T10:30:15+01:00\"")
                                         << broken.arg(QLatin1String("handedIn"));
    // The lesson's own limits are reported with the lesson's message, not as a broken task entry.
    QTest::newRow("the lesson out of its limits") << edited("\"count\": 9", "\"count\": 8")
                                                  << "Die Zahl der Lasten muss 7, 9 oder 11 sein.";
}

void TestResultFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const output::ResultReading read = output::readResult(bytes);
    QVERIFY(std::holds_alternative<ResultProblem>(read));
    QCOMPARE(std::get<ResultProblem>(read).kind, ResultProblem::Kind::Damaged);
    QCOMPARE(std::get<ResultProblem>(read).reason, reason);
}

void TestResultFile::missingFile()
{
    QTemporaryDir dir;
    const output::ResultReading read = output::readResultFile(dir.filePath(QStringLiteral("nie.woelbkraft")));
    QVERIFY(std::holds_alternative<ResultProblem>(read));
    QCOMPARE(std::get<ResultProblem>(read).kind, ResultProblem::Kind::Missing);
    // The folder differs from run to run, so only the file's name is looked for in the reason.
    QVERIFY(std::get<ResultProblem>(read).reason.contains(QStringLiteral("nie.woelbkraft")));
    // A folder cannot be read as a file and counts as missing too.
    QCOMPARE(std::get<ResultProblem>(output::readResultFile(dir.path())).kind, ResultProblem::Kind::Missing);
}

// The class with Q_OBJECT stands in a .cpp file, so its generated code has to be included after
// it.
QTEST_MAIN(TestResultFile)
#include "tst_resultfile.moc"
