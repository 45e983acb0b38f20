// The tasks that codes give: the same code always gives the same task (a table of
// codes pinned with everything they give), codes are normalised or refused with a
// sentence, and every task fits the drawing and can be answered from it.

#include "weights.h"

#include "statics/construction.h"
#include "statics/task.h"
#include "statics/taskcheck.h"

#include <QTest>

#include <cmath>
#include <set>

using namespace statics;

// Checks that a task code leads to one fixed task and that what comes out is usable. Pinned rows
// compare complete tasks field by field and recompute the thrust and rise from them; other tests
// cover the cleaning and refusal of typed codes and the number generators underneath. Thousands of
// sample codes are then built into constructions to see that they fit and can be read off, and a
// smaller run shows that tasks differ enough. The metatype declarations let the weights and their
// kind travel as test table columns, from addColumn to QFETCH.
Q_DECLARE_METATYPE(statics::LoadWeights)
Q_DECLARE_METATYPE(statics::TaskWeights)

namespace {

// Codes of one and two characters, and the numbers a teacher might hand out.
QStringList sampleCodes()
{
    // 36 codes of one character and 36 × 36 = 1296 of two, including ones with a leading zero such
    // as "07", which the numbers below cannot produce.
    const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QStringList codes;
    for (const QChar a : characters) {
        codes << QString(a);
        for (const QChar b : characters)
            codes << QString(a) + b;
    }
    // 0 to 99 already came out of the loops above, so those hundred codes are simply tried twice.
    for (int number = 0; number < 2000; ++number)
        codes << QString::number(number);
    return codes;
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs each one with its table by name:
// the slot's name followed by _data.
class TestTask : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codesGiveTheirTasks_data();
    void codesGiveTheirTasks();
    void spellingsOfOneCodeGiveOneTask();
    void codesAreNormalised_data();
    void codesAreNormalised();
    void badCodesAreRefused_data();
    void badCodesAreRefused();
    void hashAndSequenceAreTheKnownOnes();
    void everyTaskFitsAndCanBeReadOffTheDrawing();
    void tasksVary();
    void randomCodesAreValidAndPlain();
};

// A row that stops matching means that an existing code now gives another task, so codes already
// handed out would change their answers.
void TestTask::codesGiveTheirTasks_data()
{
    using testweights::weightsOf;
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<TaskWeights>("kind");
    QTest::addColumn<LoadWeights>("weights");
    QTest::addColumn<double>("poleDistance");
    QTest::addColumn<double>("poleHeight"); // positive is lower
    QTest::addColumn<int>("kilonewtonsPerLoad");
    QTest::addColumn<int>("spanMetres");
    QTest::addColumn<int>("askedPiece");
    QTest::addColumn<int>("askedHeight");
    QTest::addColumn<double>("thrust"); // H, kN, to 0.1
    QTest::addColumn<double>("rise");   // f, m, to 0.01

    // One value serves rows of 7, 9 and 11 loads, because the test compares only entries 1 to
    // count.
    const LoadWeights equal = equalWeights();
    // A locomotive row lists only the leading weights, yet all of its loads are compared, so
    // weightsOf has to supply the others. The list depends on the count: {16, 12} for 7 loads,
    // {16, 16, 12} for 11.
    QTest::newRow("A") << "A" << 7 << TaskWeights::HeavyLocomotive << weightsOf({16, 12}) << 115.0 << 0.0 << 150 << 48 << 6 << 6
                       << 468.8 << 11.77;
    QTest::newRow("7") << "7" << 11 << TaskWeights::Equal << equal << 70.0 << 0.0 << 60 << 24 << 6 << 9 << 161.5 << 11.14;
    // By hand: nine loads of 250 kN on a load line of 9 × 32 px make 7.8125 kN a pixel, so H = 115
    // × 7.8125 = 898.4 kN. The beam's middle moment is 1125 × 12 − 250 × (12 + 9 + 6 + 3) = 6000
    // kNm, and f = 6000 / 898.4 = 6.68 m.
    QTest::newRow("ABC") << "ABC" << 9 << TaskWeights::Equal << equal << 115.0 << 0.0 << 250 << 24 << 1 << 3 << 898.4 << 6.68;
    QTest::newRow("KLASSE9B") << "KLASSE9B" << 9 << TaskWeights::Equal << equal << 120.0 << -25.0 << 120 << 48 << 1 << 8
                              << 450.0 << 12.80;
    QTest::newRow("HALLO") << "HALLO" << 7 << TaskWeights::HeavyLocomotive << weightsOf({16, 12}) << 80.0 << -15.0 << 50 << 20
                           << 1 << 7 << 108.7 << 7.05;
    QTest::newRow("Z9Z9Z9Z9Z9Z9") << "Z9Z9Z9Z9Z9Z9" << 11 << TaskWeights::HeavyLocomotive << weightsOf({16, 16, 12}) << 65.0
                                  << 0.0 << 60 << 40 << 3 << 7 << 169.1 << 18.45;
    QTest::newRow("2027") << "2027" << 9 << TaskWeights::Uneven << weightsOf({14, 12, 8, 6, 10, 7, 16, 14, 11}) << 80.0 << 0.0
                          << 250 << 40 << 5 << 5 << 680.6 << 14.05;
    // A lowered pole tilts the closing line but leaves f = M₀ / H: 700 × 30 − 200 × (30 + 20 + 10)
    // = 9000 kNm, divided by 487.8 kN, gives 18.45 m.
    QTest::newRow("Q") << "Q" << 7 << TaskWeights::Equal << equal << 100.0 << 25.0 << 200 << 60 << 6 << 3 << 487.8 << 18.45;
    QTest::newRow("TEST") << "TEST" << 7 << TaskWeights::Uneven << weightsOf({6, 12, 7, 12, 6, 8, 13}) << 95.0 << 0.0 << 50
                          << 48 << 2 << 2 << 105.9 << 15.48;
    QTest::newRow("BRUECKE") << "BRUECKE" << 11 << TaskWeights::HeavyLocomotive << weightsOf({16, 16, 12}) << 90.0 << 20.0
                             << 200 << 30 << 4 << 8 << 780.4 << 9.99;
}

void TestTask::codesGiveTheirTasks()
{
    QFETCH(QString, code);
    QFETCH(int, count);
    QFETCH(TaskWeights, kind);
    QFETCH(LoadWeights, weights);
    QFETCH(double, poleDistance);
    QFETCH(double, poleHeight);
    QFETCH(int, kilonewtonsPerLoad);
    QFETCH(int, spanMetres);
    QFETCH(int, askedPiece);
    QFETCH(int, askedHeight);
    QFETCH(double, thrust);
    QFETCH(double, rise);

    const Task task = taskFromCode(code);
    QCOMPARE(task.code, code);
    QCOMPARE(task.loadsAndPole.count, count);
    QCOMPARE(task.weightKind, kind);
    // Loads are numbered from 1, as F1 is; entries past count are not looked at.
    for (int n = 1; n <= count; ++n)
        QCOMPARE(task.loadsAndPole.weights[n], weights[n]);
    // The row's weights must also agree with the library's own locomotive for this count, so the
    // table and that function cannot drift apart.
    if (kind == TaskWeights::HeavyLocomotive)
        for (int n = 1; n <= count; ++n)
            QCOMPARE(task.loadsAndPole.weights[n], heavyLocomotiveWeights(count)[n]);
    QCOMPARE(task.loadsAndPole.poleDistance, poleDistance);
    // QCOMPARE's tolerance for doubles is relative, so an expected 0.0 is met only by exactly
    // zero.
    QCOMPARE(task.loadsAndPole.poleHeight, poleHeight);
    QCOMPARE(task.scales.kilonewtonsPerLoad, kilonewtonsPerLoad);
    QCOMPARE(task.scales.spanMetres, spanMetres);
    QCOMPARE(task.askedPiece, askedPiece);
    QCOMPARE(task.askedHeight, askedHeight);

    // No figures are placed here; H and f come from the task alone, while the asked height would
    // need them. Rounding brings the values to the table's decimals: 898.4375 becomes 8984 / 10 =
    // 898.4.
    const TaskValues values = taskValues(task, std::nullopt);
    QCOMPARE(std::round(values.thrust * 10) / 10, thrust);
    QCOMPARE(std::round(values.rise * 100) / 100, rise);
}

void TestTask::spellingsOfOneCodeGiveOneTask()
{
    const Task task = taskFromCode(QStringLiteral("KLASSE9B"));
    for (const QString &spelling : {QStringLiteral("klasse9b"), QStringLiteral(" Klasse9B\t"), QStringLiteral("kLaSsE9b")})
        QVERIFY2(taskFromCode(spelling) == task, qPrintable(spelling));
    // Neighbouring codes are other tasks.
    QVERIFY(!(taskFromCode(QStringLiteral("KLASSE9A")) == task));
    QVERIFY(!(taskFromCode(QStringLiteral("KLASSE9C")) == task));
}

// Outer white space goes and letters become capitals, but digits are kept as typed: "007" and "7"
// stay two different codes. Twelve characters is the longest accepted.
void TestTask::codesAreNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::newRow("lower case") << "abc" << "ABC";
    QTest::newRow("blanks around") << "  x1 \n" << "X1";
    QTest::newRow("one digit") << "7" << "7";
    QTest::newRow("twelve characters") << "abcdefghij12" << "ABCDEFGHIJ12";
    QTest::newRow("leading zeros kept") << "007" << "007";
}

void TestTask::codesAreNormalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    const TaskCode normalised = normalisedTaskCode(typed);
    QVERIFY2(normalised.valid(), qPrintable(normalised.problem));
    QCOMPARE(normalised.code, code);
}

// Whole sentences are pinned. They quote the code in the pupil's own spelling, so the "ü" of
// "Müller" is named in lower case, and blanks alone count as empty input.
void TestTask::badCodesAreRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << "" << "Bitte einen Code eingeben: 1 bis 12 Buchstaben (A–Z) und Ziffern.";
    QTest::newRow("blanks only") << "   " << "Bitte einen Code eingeben: 1 bis 12 Buchstaben (A–Z) und Ziffern.";
    QTest::newRow("thirteen characters") << "abcdefghij123"
                                         << "Der Code „abcdefghij123“ ist zu lang: er hat höchstens 12 Buchstaben und Ziffern.";
    QTest::newRow("blank inside") << "ab c"
                                  << "Der Code „ab c“ enthält „ “: erlaubt sind nur die Buchstaben A–Z und die Ziffern 0–9.";
    QTest::newRow("umlaut") << "Müller"
                            << "Der Code „Müller“ enthält „ü“: erlaubt sind nur die Buchstaben A–Z und die Ziffern 0–9.";
    QTest::newRow("hyphen") << "7-B" << "Der Code „7-B“ enthält „-“: erlaubt sind nur die Buchstaben A–Z und die Ziffern 0–9.";
    // Unicode counts this character as a digit, so a test with QChar::isDigit would let it
    // through; only the ASCII range is allowed.
    QTest::newRow("full-width digit") << "A１"
                                      << "Der Code „A１“ enthält „１“: erlaubt sind nur die Buchstaben A–Z und die Ziffern 0–9.";
}

void TestTask::badCodesAreRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    const TaskCode normalised = normalisedTaskCode(typed);
    QVERIFY(!normalised.valid());
    // A refused code leaves nothing behind that a caller could go on to use.
    QVERIFY(normalised.code.isEmpty());
    QCOMPARE(normalised.problem, problem);
}

void TestTask::hashAndSequenceAreTheKnownOnes()
{
    // FNV-1a 64 and splitmix64 as published: a task stays the same only while
    // these do, on every compiler and library.
    QCOMPARE(fnv1a64(QByteArray()), std::uint64_t(0xcbf29ce484222325ULL));
    QCOMPARE(fnv1a64("a"), std::uint64_t(0xaf63dc4c8601ec8cULL));
    QCOMPARE(fnv1a64("foobar"), std::uint64_t(0x85944171f73967e8ULL));
    // The generator advances the state it is given, so the same call yields three successive
    // numbers; the order of these lines matters.
    std::uint64_t state = 1234567;
    QCOMPARE(splitMix64(state), std::uint64_t(6457827717110365317ULL));
    QCOMPARE(splitMix64(state), std::uint64_t(3203168211198807973ULL));
    QCOMPARE(splitMix64(state), std::uint64_t(9817491932198370423ULL));
}

void TestTask::everyTaskFitsAndCanBeReadOffTheDrawing()
{
    for (const QString &code : sampleCodes()) {
        const Task task = taskFromCode(code);
        const Construction construction(task.loadsAndPole);
        QVERIFY2(construction.fits(), qPrintable(code));
        // Pieces lie between neighbouring loads, so there is one fewer than loads: with 7, pieces
        // 1 to 6. Heights are measured from F1, which leaves loads 2 to 7 to ask about.
        QVERIFY2(task.askedPiece >= 1 && task.askedPiece < task.loadsAndPole.count, qPrintable(code));
        QVERIFY2(task.askedHeight >= 2 && task.askedHeight <= task.loadsAndPole.count, qPrintable(code));
        // The arch as the pupil builds it shows f and the h asked within a pixel
        // of the exact arch, leaving the rest of the tolerance for reading.
        const FigurePlaces drawn = construction.demonstratedPlaces();
        const auto exact = construction.suspensionHeights();
        const double exactRise = archRise(exact, construction.count())->distance;
        QVERIFY2(std::abs(construction.rise(drawn)->distance - exactRise) <= 1.0, qPrintable(code));
        const int n = task.askedHeight;
        // y grows downwards, so this is how far load n hangs below F1, the same measure as
        // exact[n]. Taking the difference makes it independent of where F1 itself was put.
        const int drawnHeight = construction.suspensionPoint(n, drawn[n]).y() - construction.suspensionPoint(1, drawn[1]).y();
        QVERIFY2(std::abs(drawnHeight - exact[n]) <= 1.0, qPrintable(code));
    }
}

void TestTask::tasksVary()
{
    std::set<int> counts, poleDistances, poleHeights, forces, spans, pieces, heights;
    std::set<TaskWeights> kinds;
    for (int number = 1; number <= 300; ++number) {
        const Task task = taskFromCode(QString::number(number));
        counts.insert(task.loadsAndPole.count);
        kinds.insert(task.weightKind);
        poleDistances.insert(int(task.loadsAndPole.poleDistance));
        poleHeights.insert(int(task.loadsAndPole.poleHeight));
        forces.insert(task.scales.kilonewtonsPerLoad);
        spans.insert(task.scales.spanMetres);
        // The range of the questions depends on the count, so only tasks with 7 loads are
        // collected; mixing in 11 would blur the exact set expected below.
        if (task.loadsAndPole.count == 7) {
            pieces.insert(task.askedPiece);
            heights.insert(task.askedHeight);
        }
    }
    QCOMPARE(counts, (std::set<int>{7, 9, 11}));
    QCOMPARE(kinds.size(), std::size_t(3));
    QVERIFY(poleDistances.size() >= 10);
    // The set is sorted, so its first and last entries are the extremes: the pole must occur
    // level, higher and lower. Testing for 0 first also ensures the set isn't empty before it is
    // dereferenced.
    QVERIFY(poleHeights.count(0) == 1 && *poleHeights.begin() < 0 && *poleHeights.rbegin() > 0);
    QVERIFY(forces.size() >= 6);
    QVERIFY(spans.size() >= 6);
    QCOMPARE(pieces, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Six heights are possible with 7 loads, 2 to 7; one may be absent from this sample.
    QVERIFY(heights.size() >= 5);
}

void TestTask::randomCodesAreValidAndPlain()
{
    std::set<QString> drawn;
    for (int k = 0; k < 50; ++k) {
        const QString code = randomTaskCode();
        QCOMPARE(code.size(), 6);
        // A drawn code must already be in its normal form; an invalid one would come back empty
        // and fail here too.
        QCOMPARE(normalisedTaskCode(code).code, code);
        // These are easily confused when copied by hand; without them 36 − 5 = 31 characters
        // remain.
        for (const QChar c : QStringLiteral("0O1IL"))
            QVERIFY2(!code.contains(c), qPrintable(code));
        drawn.insert(code);
    }
    // 31^6 codes: fifty draws that repeat one would be a broken generator.
    QCOMPARE(drawn.size(), std::size_t(50));
}

// The Q_OBJECT class is defined in this source file, so the code moc generates for it has to be
// included after the class.
QTEST_MAIN(TestTask)
#include "tst_task.moc"
