// `woelbkraft --check FILE…` and `--task CODE` from the command line: the
// teacher's CSV of handed-in files, right, wrong, changed, damaged and missing
// ones, its exit status, and the refusals of codes and of options that a task
// or the check does not go with.

#include "fastclock.h"
#include "programfixture.h"

#include "output/resultfile.h"
#include "startup/commandline.h"
#include "startup/program.h"
#include "statics/construction.h"
#include "statics/forcevalues.h"
#include "statics/task.h"
#include "statics/taskcheck.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace statics;

namespace {

// "ABC" handed in: the arch built right 12 px above the demonstrated one, every
// answer right; `spoil` makes F3 lie off its line, H wrong and f empty.
output::TaskResult handedIn(bool spoil)
{
    // "ABC" is the code that the tests expect in the CSV rows, so the settings, scales and
    // tolerances here are those the program derives again when it checks the file.
    const Task task = taskFromCode(QStringLiteral("ABC"));
    FigurePlaces places = Construction(task.loadsAndPole).demonstratedPlaces();
    // Forces are numbered from 1. Each gets the same shift, so the arch keeps its shape and only
    // its place differs from the demonstrated one.
    for (int n = 1; n <= task.loadsAndPole.count; ++n)
        places[n].ry() -= 12;
    // The shift has to come before taskValues() below: the values are then taken from the spoiled
    // figures themselves, so S and h still count as right. With the construction and H wrong and f
    // missing, that leaves the 2/5 expected for Ben.
    if (spoil)
        places[3].rx() += 2;
    Lesson lesson;
    lesson.step = Lesson::Step::MeasuringLines;
    lesson.figures = places;
    output::TaskResult result;
    result.lesson = output::lessonForTask(task, lesson);
    result.code = task.code;
    // The exact values for these very places serve as the answers, which makes an unspoiled result
    // right in all five items, 5/5.
    const TaskValues values = taskValues(task, places);
    result.answers = {values.thrust, values.rise, values.pieceForce, values.height};
    // Three tolerances put H clearly outside the accepted range. The thrust can be dereferenced
    // because the line before has just filled it.
    if (spoil) {
        *result.answers.thrust += 3 * values.forceTolerance;
        // An empty answer is written to the JSON as null. ClassFolder relies on that text when it
        // makes Carla's file.
        result.answers.rise.reset();
    }
    // The verdict is worked out last, from the lesson, code and answers set above; a later change
    // to any of them would leave it out of date.
    result.verdict = output::checkResult(result);
    result.secondsTaken = 1312;
    // A fixed moment in UTC keeps the file the same on every run and in every time zone.
    result.handedIn = QDateTime(QDate(2027, 1, 5), QTime(10, 5, 0), Qt::UTC);
    return result;
}

// QVERIFY and QCOMPARE return from the function they stand in, so this has to be void. A failure
// here is recorded but ends only this helper; the caller goes on. The file is flushed and closed
// when `file` goes out of scope.
void write(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What one run of the program left behind. The status stays -1 if the program did not start,
// crashed or ran out of time, so it cannot be mistaken for the 0, 1 or 2 that the tests expect.
struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

// The program in `folder`, with preferences of the folder's own and no display.
Run run(const QString &folder, const QStringList &arguments)
{
    QProcess program;
    // Starts from the caller's environment, so that paths to libraries and the like still hold,
    // and takes out only what would name a display or choose a platform plugin.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    program.setProcessEnvironment(environment);
    // Bare names such as "anna.woelbkraft" are looked up in this folder, and files the program
    // writes under a relative name land there too.
    program.setWorkingDirectory(folder);
    // The arguments go over as a list, with no shell between, so a name holding a comma, a blank
    // and quotation marks arrives unchanged.
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), arguments);
    Run result;
    // waitForFinished() gives up after 120000 ms, two minutes. It also returns false if the
    // program could not be started.
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = program.exitCode();
    // Standard output stays as raw bytes, since the CSV is compared byte for byte; the messages
    // are decoded to a QString because they hold umlauts and German quotation marks.
    result.out = program.readAllStandardOutput();
    result.err = QString::fromLocal8Bit(program.readAllStandardError());
    return result;
}

// A class's files: Anna right, Ben wrong, Carla's raised after handing in,
// Dora's cut off; Emil handed in nothing.
class ClassFolder {
public:
    ClassFolder()
    {
        const QByteArray right = output::resultJson(handedIn(false));
        write(m_dir.filePath(QStringLiteral("anna.woelbkraft")), right);
        // The comma and the quotation marks in the name test the quoting of the CSV: the name is
        // put in quotes and each quotation mark inside is doubled.
        write(m_dir.filePath(QStringLiteral("ben, \"7b\".woelbkraft")), output::resultJson(handedIn(true)));
        const output::TaskResult wrong = handedIn(true);
        QByteArray raised = output::resultJson(wrong);
        // Only the answer is changed and the checksum stays as it was, so the two no longer match.
        // The replacement needs the null of a spoiled result: without it nothing would be replaced
        // and the file would read as merely wrong.
        raised.replace("\"f\": null", "\"f\": 6.68");
        write(m_dir.filePath(QStringLiteral("carla.woelbkraft")), raised);
        // Half the bytes of a right file: it begins properly and breaks off before the end.
        write(m_dir.filePath(QStringLiteral("dora.woelbkraft")), right.left(right.size() / 2));
    }
    QString path() const { return m_dir.path(); }

private:
    // Deletes the folder and its files when the ClassFolder is destroyed, so that object has to
    // live until the run is over.
    QTemporaryDir m_dir;
};

} // namespace

class TestCheckResults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checksEveryFileInOrder();
    void rightAndWrongFilesEndWithZero();
    void everyNameAfterCheckIsAFile();
    void reasonsInTheRunsLanguage();
    void refusals_data();
    void refusals();
    void refusalEndsWithStatusTwo();
    void taskCarriesItsCode();
    void taskSetsTheValuesOfTheRun();
    void demonstratedArchOfTheWindowChecksRight();
};

void TestCheckResults::checksEveryFileInOrder()
{
    ClassFolder folder;
    const Run result = run(folder.path(), {"--lang", "de", "--check", "anna.woelbkraft", "ben, \"7b\".woelbkraft",
                                           "carla.woelbkraft", "dora.woelbkraft", "emil.woelbkraft", "anna.woelbkraft"});
    // Carla, Dora and Emil gave no result, and one such file is enough for status 1. The rows keep
    // the order of the arguments, and Anna, named twice, gets two rows. A changed file still shows
    // its code, a damaged or missing one does not, and none of the three has a score.
    QCOMPARE(result.status, 1);
    QCOMPARE(result.out, QByteArray("file,code,construction,H,f,S,h,score\n"
                                    "\"anna.woelbkraft\",ABC,right,right,right,right,right,5/5\n"
                                    "\"ben, \"\"7b\"\".woelbkraft\",ABC,wrong,wrong,missing,right,right,2/5\n"
                                    "\"carla.woelbkraft\",ABC,changed,changed,changed,changed,changed,\n"
                                    "\"dora.woelbkraft\",,damaged,damaged,damaged,damaged,damaged,\n"
                                    "\"emil.woelbkraft\",,missing,missing,missing,missing,missing,\n"
                                    "\"anna.woelbkraft\",ABC,right,right,right,right,right,5/5\n"));
    // Why, one line for each file that gave no result.
    QCOMPARE(result.err, QStringLiteral("carla.woelbkraft: Die Abgabe wurde nach dem Abgeben verändert: ihre Prüfsumme stimmt nicht.\n"
                                        "dora.woelbkraft: Die Datei bricht mitten in der Stunde ab: sie ist unvollständig.\n"
                                        "Die Datei „emil.woelbkraft“ gibt es nicht.\n"));
}

void TestCheckResults::rightAndWrongFilesEndWithZero()
{
    ClassFolder folder;
    const Run result = run(folder.path(), {"--check", "ben, \"7b\".woelbkraft", "anna.woelbkraft"});
    // Wrong answers are a result like any other: the status tells whether each file could be
    // checked, not how well the pupils did.
    QCOMPARE(result.status, 0);
    // Three line ends: the header and one row for each file.
    QCOMPARE(result.out.count('\n'), 3);
    QVERIFY(result.out.endsWith("\"anna.woelbkraft\",ABC,right,right,right,right,right,5/5\n"));
    QCOMPARE(result.err, QString());
}

void TestCheckResults::everyNameAfterCheckIsAFile()
{
    ClassFolder folder;
    // Everything behind --check is read as a file name, even what looks like an option, so --help
    // prints no help and --loads sets nothing. None of the three exists in the folder, hence
    // status 1.
    const Run result = run(folder.path(), {"--check", "--loads", "9", "--help", "anna.woelbkraft"});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.out, QByteArray("file,code,construction,H,f,S,h,score\n"
                                    "\"--loads\",,missing,missing,missing,missing,missing,\n"
                                    "\"9\",,missing,missing,missing,missing,missing,\n"
                                    "\"--help\",,missing,missing,missing,missing,missing,\n"
                                    "\"anna.woelbkraft\",ABC,right,right,right,right,right,5/5\n"));
}

void TestCheckResults::reasonsInTheRunsLanguage()
{
    ClassFolder folder;
    // --lang has to stand before --check; behind it, it would be taken for a file.
    const Run result = run(folder.path(), {"--lang=en", "--check", "carla.woelbkraft", "emil.woelbkraft"});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, QStringLiteral("carla.woelbkraft: The result was changed after it was handed in: its checksum does not match.\n"
                                        "The file \"emil.woelbkraft\" does not exist.\n"));
    // The CSV's keys stay the same in every language.
    QVERIFY(result.out.contains(",changed,changed,changed,changed,changed,\n"));
}

void TestCheckResults::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    // Each row gives the arguments without the program's name and the whole message expected, not
    // just its beginning.
    QTest::newRow("check without files") << QStringList{"--check"} << "--check braucht eine oder mehrere Abgaben.";
    QTest::newRow("check after a setting") << QStringList{"--loads", "9", "--check", "a.woelbkraft"}
                                           << "--loads geht nicht zusammen mit --check: jeder Name nach --check ist eine Abgabe.";
    QTest::newRow("check after a lesson") << QStringList{"stunde.woelbkraft", "--check", "a.woelbkraft"}
                                          << "Unerwartetes Argument 'stunde.woelbkraft'.";
    QTest::newRow("task with a bad code") << QStringList{"--task", "7-B"}
                                          << "--task: Der Code „7-B“ enthält „-“: erlaubt sind nur die Buchstaben A–Z und die "
                                             "Ziffern 0–9.";
    // The form with "=" hands over an empty code, which is refused with another message than a
    // wrong character.
    QTest::newRow("task with an empty code") << QStringList{"--task="}
                                             << "--task: Bitte einen Code eingeben: 1 bis 12 Buchstaben (A–Z) und Ziffern.";
    // Settings that clash with the task are named together in one message.
    QTest::newRow("task with loads and a scale")
        << QStringList{"--task", "abc", "--loads", "9", "--kn-per-load", "50"}
        << "--loads, --kn-per-load geht nicht zusammen mit --task: die Übung legt Lasten, Pol und Maßstäbe fest.";
    // Here the setting stands before --task: the order makes no difference to the refusal.
    QTest::newRow("task with a thrust") << QStringList{"--thrust", "500", "--task", "abc"}
                                        << "--thrust geht nicht zusammen mit --task: die Übung legt Lasten, Pol und Maßstäbe fest.";
    QTest::newRow("task with a lesson") << QStringList{"--task", "abc", "stunde.woelbkraft"}
                                        << "--task geht nicht zusammen mit der Stunde 'stunde.woelbkraft': die Übung legt Lasten, "
                                           "Pol und Maßstäbe fest.";
}

void TestCheckResults::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    // Parsed within the test, without starting the program. The first entry stands for the
    // program's name, as in argv.
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(QStringList{"woelbkraft"} + arguments);
    QCOMPARE(parsed.exitCode, std::optional<int>(2));
    QCOMPARE(parsed.output, line);
}

void TestCheckResults::refusalEndsWithStatusTwo()
{
    QTemporaryDir dir;
    // The hyphen is what makes this code invalid. The message goes to standard error and standard
    // output stays empty, so no refusal can end up in a redirected CSV.
    const Run result = run(dir.path(), {"--lang", "de", "--task", "zu-lang"});
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.startsWith(QStringLiteral("--task: Der Code „zu-lang“")), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
}

void TestCheckResults::taskCarriesItsCode()
{
    const startup::ParsedCommandLine parsed = startup::parseCommandLine({"woelbkraft", "--task", " klasse9b ", "--step", "moved",
                                                                          "--export", "bild.png"});
    // No exit code means that the command line was accepted and the program is to go on.
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    // Blanks around the code are dropped and small letters become capitals: " klasse9b " turns
    // into "KLASSE9B".
    QCOMPARE(parsed.options.taskCode, QStringLiteral("KLASSE9B"));
    QVERIFY(!parsed.options.check);
    // Without --task there is no task, and the window starts as it always does.
    QCOMPARE(startup::parseCommandLine({"woelbkraft", "--loads", "9"}).options.taskCode, QString());

    startup::Program program(parsed.options);
    QCOMPARE(program.startTaskCode, QStringLiteral("KLASSE9B"));
    QCOMPARE(startup::Program().startTaskCode, QString());
}

void TestCheckResults::taskSetsTheValuesOfTheRun()
{
    QTemporaryDir dir;
    const Run result = run(dir.path(), {"--task", "abc", "--values", "werte.csv", "--step", "components"});
    QCOMPARE(result.status, 0);
    QFile file(dir.filePath(QStringLiteral("werte.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Task task = taskFromCode(QStringLiteral("ABC"));
    DrawnSoFar drawn;
    drawn.components = true;
    // The file the program wrote from "abc" has to match, byte for byte, the values worked out
    // here from "ABC" with only the components drawn.
    QCOMPARE(file.readAll(), valuesCsv(ForceValues(Construction(task.loadsAndPole), task.scales, drawn)));
    // The task's H, at its scales: not the default 100 kN per load.
    QVERIFY(valuesCsv(ForceValues(Construction(task.loadsAndPole), task.scales, drawn)).contains("\nH,898.438,kN\n"));
}

void TestCheckResults::demonstratedArchOfTheWindowChecksRight()
{
    // The window started with --task has the task's settings and scales; the arch
    // that "Bogen vorführen" builds there, handed in with the exact answers, is
    // right in every item, and so is the file --check reads.
    FastClock fast;
    SleepGuard noPause;
    const startup::ParsedCommandLine parsed = startup::parseCommandLine({"woelbkraft", "--task", "2027"});
    QVERIFY(!parsed.exitCode);
    fixture::ProgramFixture f(window::Language::German, fixture::ProgramFixture::Preferences::Fresh, parsed.options);
    QVERIFY(f.startUp());
    const Task task = taskFromCode(QStringLiteral("2027"));
    QVERIFY(f.scene().loadsAndPole() == task.loadsAndPole);
    QVERIFY(f.scene().scales() == task.scales);
    // "Bogen vorführen" is locked while the task runs: the scene's own command.
    QVERIFY(!f.action(QStringLiteral("demonstrationAction"))->isEnabled());
    f.scene().demonstrateArch();
    // The lesson is taken only after the animations have ended, so that the figures are in their
    // final places.
    f.finishAnimations();

    output::TaskResult result;
    result.lesson = f.scene().takeLesson();
    QCOMPARE(result.lesson.step, Lesson::Step::MoveForces);
    // Worked out from the figures taken from the scene, so the answers fit the arch that was
    // really built there.
    const TaskValues values = taskValues(task, result.lesson.figures);
    result.code = task.code;
    result.answers = {values.thrust, values.rise, values.pieceForce, values.height};
    result.verdict = checkTask(task, result.lesson, result.answers);
    QCOMPARE(result.verdict.score(), 5);
    result.handedIn = QDateTime(QDate(2027, 1, 5), QTime(11, 0, 0), Qt::UTC);

    QTemporaryDir dir;
    // An empty string is the sign of success; otherwise the comparison would show the error
    // message.
    QCOMPARE(output::writeResultFile(result, dir.filePath(QStringLiteral("vorgefuehrt.woelbkraft"))), QString());
    // The underscore keeps the variable from hiding the function run() in its own initialiser.
    const Run run_ = run(dir.path(), {"--check", "vorgefuehrt.woelbkraft"});
    QCOMPARE(run_.status, 0);
    QCOMPARE(run_.out, QByteArray("file,code,construction,H,f,S,h,score\n"
                                  "\"vorgefuehrt.woelbkraft\",2027,right,right,right,right,right,5/5\n"));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestCheckResults)
#include "tst_checkresults.moc"
