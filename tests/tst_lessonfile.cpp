// The lesson file: lessons written and read back unchanged, the file's exact
// bytes, every kind of bad file refused with its one sentence, and writing that
// leaves a whole file or none.

#include "output/lessonfile.h"
#include "statics/fitreason.h"
#include "statics/construction.h"
#include "statics/lesson.h"
#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>


using statics::Lesson;

// The data tables carry whole lessons in columns of type Lesson, and QTest::addColumn and QFETCH
// need the type registered with Qt's meta-type system. The macro has to stand at global scope,
// outside the anonymous namespace below.
Q_DECLARE_METATYPE(statics::Lesson)

namespace {

using Step = Lesson::Step;

// The figures where "Kräfte verschieben" first shows them: at home.
statics::FigurePlaces homePlaces(const statics::Construction &construction)
{
    // Loads are numbered from 1, so entry 0 stays a null point, as do the entries past the
    // construction's count. The braces make sure these unused entries are zero and not
    // indeterminate.
    statics::FigurePlaces places{};
    for (int n = 1; n <= construction.count(); ++n)
        places[n] = construction.imageHome(construction.imageOfLoad(n)).topLeft();
    return places;
}

// Copies the count and the weights but not the pole: distance and height stay at the defaults of
// LoadsAndPole. A caller whose lesson has a pole of its own must set it afterwards, as
// refusesAnArchThatDoesNotFit does, or use statics::lessonSettings.
statics::LoadsAndPole settingsOf(const Lesson &lesson)
{
    statics::LoadsAndPole settings;
    settings.count = lesson.count;
    settings.weights = lesson.weights;
    return settings;
}

// A default lesson at the given step that passes the lesson's rules. Figures are filled in just
// for the steps that show them, because a lesson with figures at an earlier step is refused, and
// so is one without them at a later step. The default construction serves here because count and
// weights are untouched.
Lesson atStep(Step step)
{
    Lesson lesson;
    lesson.step = step;
    if (statics::showsPlacedFigures(step))
        lesson.figures = homePlaces(statics::Construction());
    return lesson;
}

// The heavy locomotive with its arch closed: every figure where "Bogen vorführen"
// puts it.
Lesson heavyLocomotiveArch(int count, Step step)
{
    Lesson lesson;
    lesson.count = count;
    lesson.weights = statics::heavyLocomotiveWeights(count);
    lesson.poleDistance = 80; // at 60 the arch of 9 or 11 such loads would reach above the drawing area
    lesson.step = step;
    // The places come from settingsOf, so they belong to the arch at the default pole distance and
    // not to the 80 set above. Rows that need the arch at the lesson's own distance, such as those
    // with a load case, compute the figures again through lessonSettings.
    lesson.figures = statics::Construction(settingsOf(lesson)).demonstratedPlaces();
    return lesson;
}

// Text for failure messages: the sentence of a refusal, or the lesson written out again as JSON.
// Either outcome of a reading can be passed in, so a failed check shows what came back instead.
QString reading(const output::LessonReading &read)
{
    if (const QString *problem = std::get_if<QString>(&read))
        return QStringLiteral("refused: ") + *problem;
    return QString::fromUtf8(output::lessonJson(std::get<Lesson>(read)));
}

// The lesson's file with values changed: each change is a path of keys and list
// indices ("construction/figures/2/x") and the new value; an undefined value
// removes the key.
using Changes = QList<QPair<QString, QJsonValue>>;

// Walks down the path one step per call and rebuilds each container on the way back, since Qt's
// JSON values are copies and not references into a tree. For "construction/figures/2/x" it passes
// two objects, takes entry 2 of the list and sets x in that object. Callers must use the returned
// value; the node passed in stays as it was.
QJsonValue changedAt(QJsonValue node, QStringList path, const QJsonValue &value)
{
    const QString step = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        // The index counts from 0 and must already exist in the list: entries can be replaced
        // here, but not appended. Whole lists of another length are set by giving a new QJsonArray
        // as the value.
        const int index = step.toInt();
        if (path.isEmpty())
            array[index] = value;
        else
            array[index] = changedAt(array[index], path, value);
        return array;
    }
    QJsonObject object = node.toObject();
    if (path.isEmpty()) {
        // Undefined is tested apart from null: an undefined value takes the key out, while a null
        // value stays in the file as null.
        if (value.isUndefined())
            object.remove(step);
        else
            object[step] = value;
    } else {
        // A key that is absent gives an undefined value, which toObject turns into an empty
        // object. Objects missing along the path are therefore created instead of causing an
        // error.
        object[step] = changedAt(object.value(step), path, value);
    }
    return object;
}

// Starts from what the writer produces, so a row differs from a good file in nothing but its
// changes. They are applied in order, each to the result of the one before. QJsonDocument sorts
// the keys and uses its own layout, so the result tests the reader and must not be compared with
// the writer's bytes.
QByteArray edited(const Lesson &lesson, const Changes &changes)
{
    QJsonValue root = QJsonDocument::fromJson(output::lessonJson(lesson)).object();
    for (const auto &[path, value] : changes)
        root = changedAt(root, path.split(QLatin1Char('/')), value);
    return QJsonDocument(root.toObject()).toJson();
}

// Undefined, not null. The row "weight null" passes a plain QJsonValue(), which stays in the file,
// whereas this one makes changedAt drop the key.
const QJsonValue kRemoved(QJsonValue::Undefined);

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase and the slots ending in _data.
// A slot X_data fills the table for X, and X then runs once per row, so the two names must match
// and the column names must be those that X fetches. Helpers therefore live in the anonymous
// namespace and not among the slots.
class TestLessonFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void writesTheOldestVersionThatHoldsIt_data();
    void writesTheOldestVersionThatHoldsIt();
    void readsWhatAHandWrites_data();
    void readsWhatAHandWrites();
    void writesTheFormatExactly();
    void documentedExampleIsWhatTheWriterWrites();

    void refusesBadFiles_data();
    void refusesBadFiles();
    void refusesAnArchThatDoesNotFit();
    void refusesFilesItCannotRead();

    void writingFailsWhole_data();
    void writingFailsWhole();
    void failedWriteKeepsTheOldFile();
    void refusesToWriteWhatItWouldNotRead();
};

// Qt Test calls this once before the tables are filled and the tests run. Without it the expected
// "zwischen 0,5 und 2,0" would depend on the machine's locale. Numbers in the lesson file keep the
// decimal point whatever the locale.
void TestLessonFile::initTestCase()
{
    // The limits in the sentences are written with the language's decimal sign.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// Each row is a valid lesson that must survive writing and reading unchanged. Several rows alter
// the lesson of the row before, so the order of the assignments matters: a flag stays set until it
// is reset.
void TestLessonFile::roundTrip_data()
{
    QTest::addColumn<Lesson>("lesson");

    const QList<QPair<const char *, Step>> steps = {{"none", Step::None},
                                                    {"initial", Step::Initial},
                                                    {"total force", Step::TotalForce},
                                                    {"components", Step::Components},
                                                    {"parallelograms", Step::Parallelograms},
                                                    {"moving the forces, figures at home", Step::MoveForces},
                                                    {"measuring lines, figures at home", Step::MeasuringLines}};
    // atStep gives the last two steps their figures and leaves them out of the others, so both
    // forms of the construction object are covered.
    for (const auto &[name, step] : steps)
        QTest::addRow("step: %s", name) << atStep(step);

    // The first QPoint() fills the unused entry 0; loads 1 to 7 follow. The extremes are the last
    // accepted places: x 10791 and y -10000 pass here, while refusesBadFiles_data has 10792 and
    // -10001 refused.
    Lesson byHand = atStep(Step::MoveForces);
    byHand.figures = statics::FigurePlaces{QPoint(), QPoint(12, 280), QPoint(-150, -20), QPoint(900, 600),
                                           QPoint(0, 0),  QPoint(-10000, 10536), QPoint(10791, -10000), QPoint(530, 13)};
    QTest::newRow("figures placed by hand, out to the reach") << byHand;

    // The three counts a lesson may have; any other is refused.
    for (int count : {7, 9, 11}) {
        QTest::addRow("heavy locomotive, %d loads, arch closed", count) << heavyLocomotiveArch(count, Step::MoveForces);
    }
    // Version 2: what lies in front, and the buttons where the figures began to move.
    Lesson demonstrated = heavyLocomotiveArch(9, Step::MoveForces);
    // Load numbers and the entry for the fit, each at most once. In the file kFitEntry is written
    // as 0, which cannot clash with a load because loads count from 1.
    demonstrated.front = {1, 9, 2, 8, 3, 7, 4, 6, 5, Lesson::kFitEntry};
    // One top per load, so nine values for nine loads. A list of another length is refused.
    demonstrated.buttonTops = {375, 343, 311, 279, 247, 215, 183, 151, 133};
    QTest::newRow("version 2: the demonstrated arch, 9 loads") << demonstrated;
    demonstrated.front = {Lesson::kFitEntry, 4};
    // The first and last button lie at the same vertical extremes, -10000 and 10536, that the
    // figures placed by hand reach above.
    demonstrated.buttonTops = {-10000, 0, 0, 0, 0, 0, 0, 0, 10536};
    QTest::newRow("version 2: a figure over the ticks, buttons out to the reach") << demonstrated;
    // Buttons belong to the step MoveForces alone, so buttonTops stays empty at this step. The
    // front list may name just some of the loads, here three of eleven.
    Lesson inFront = heavyLocomotiveArch(11, Step::MeasuringLines);
    inFront.front = {11, 2, 7};
    QTest::newRow("version 2: figures in front at Messlinien, no buttons") << inFront;

    // Version 3: the finished arch shown; the fit's status without its ticks.
    Lesson finished = heavyLocomotiveArch(9, Step::MoveForces);
    // The fit has to be in front for the second row below: leaving out its ticks means something
    // only while its entry is in this list.
    finished.front = {1, 9, 2, 8, 3, 7, 4, 6, 5, Lesson::kFitEntry};
    finished.buttonTops = {375, 343, 311, 279, 247, 215, 183, 151, 133};
    finished.archShown = true;
    QTest::newRow("version 3: the finished arch shown") << finished;
    finished.archShown = false;
    finished.fitTicksShown = false;
    QTest::newRow("version 3: the fit's status without its ticks") << finished;
    // fitTicksShown is still false from the row before, so this row combines both additions of
    // version 3 with the two older switches.
    finished.archShown = true;
    finished.valuesShown = true;
    finished.feedback = true;
    QTest::newRow("version 3: both, values and feedback on") << finished;
    // Version 3: a load case on the closed arch.
    // (The figures of the arch at the lesson's own pole distance: every piece fits.)
    Lesson loadCase = heavyLocomotiveArch(7, Step::MoveForces);
    // A load case is accepted on the finished arch only, so the figures must be exactly those for
    // the lesson's own pole distance of 80. With the places from heavyLocomotiveArch, made for the
    // default distance, the arch would not count as closed.
    loadCase.figures = statics::Construction(statics::lessonSettings(loadCase)).demonstratedPlaces();
    // Tenths, like the weights, but the list starts with load 1 at index 0 and has no unused first
    // entry: seven values for seven loads. Zero is allowed here, though a lesson's own weights
    // begin at 5.
    loadCase.loadCase = {0, 16, 12, 10, 10, 10, 10};
    QTest::newRow("version 3: the heavy locomotive moved one spacing right") << loadCase;
    loadCase = heavyLocomotiveArch(11, Step::MeasuringLines);
    loadCase.figures = statics::Construction(statics::lessonSettings(loadCase)).demonstratedPlaces();
    // Both ends of the allowed range, 0 and 20 tenths, and one single tenth, to show that small
    // values are not rounded away.
    loadCase.loadCase = {20, 0, 0, 0, 0, 1, 0, 0, 0, 0, 20};
    QTest::newRow("version 3: a load case from 0 to 2.0 at Messlinien") << loadCase;

    Lesson measured = heavyLocomotiveArch(9, Step::MeasuringLines);
    measured.linesTop = statics::limits::highestLinesTop;
    // At this step the spacing must be a whole number from 1, and roundTrip first checks that the
    // lesson has no problem. The row therefore also demands that this spelling counts as such a
    // number and is kept as typed, not rewritten in digits.
    measured.spacingText = QStringLiteral("$1E");
    measured.valuesShown = true;
    measured.feedback = true;
    QTest::newRow("measuring lines at their highest, values and feedback on") << measured;

    Lesson values;
    values.valuesShown = true;
    values.scales = {250, 75};
    values.speed = Lesson::Speed::Fast;
    QTest::newRow("values on, own scales, fast") << values;

    Lesson limits;
    // One scale at its lower limit and the other at its upper one; the values just outside, 9 kN
    // and 201 m, are among the refused files.
    limits.scales = {statics::limits::minKilonewtonsPerLoad, statics::limits::maxSpanMetres};
    limits.speed = Lesson::Speed::Slow;
    limits.linesTop = statics::limits::lowestLinesTop;
    limits.feedback = true;
    QTest::newRow("scales at their limits, slow, lines at their lowest, feedback on") << limits;

    Lesson pole;
    pole.poleDistance = 72.5;
    // In the lesson a negative height lies above the middle, as in screen coordinates. The file
    // counts upwards, so this is written as 12.25 and the sign is turned back on reading.
    pole.poleHeight = -12.25;
    QTest::newRow("pole between whole pixels, higher") << pole;
    pole.poleDistance = 60.1;
    // Neither number has an exact short decimal form, and the comparison of doubles is exact. The
    // writer must give enough digits for the reader to arrive at the same double again.
    pole.poleHeight = 1.0 / 3.0;
    QTest::newRow("pole at fractions that decimals only approach") << pole;
    pole.poleDistance = 127; // the pole at x 789, its pen still inside the area
    pole.poleHeight = 0;
    QTest::newRow("pole at the largest distance") << pole;

    Lesson tenths;
    tenths.count = 11;
    // Weights are whole tenths, so 5 stands for 0.5 and 20 for 2.0. Entry 0 is unused, which
    // leaves entries 1 to 11 for the eleven loads.
    tenths.weights = {0, 5, 20, 11, 19, 10, 10, 10, 19, 11, 20, 5};
    QTest::newRow("weights from 0.5 to 2.0") << tenths;

    Lesson beyond;
    // Fills entries 8 and up with a weight that differs from the usual 10 although the count is 7.
    // The file holds just seven weights, so the row can pass only if comparing two lessons ignores
    // the entries past the count.
    beyond.weights.fill(20);
    beyond.weights[1] = 10;
    beyond.weights[7] = 10;
    for (int n = 2; n <= 6; ++n)
        beyond.weights[n] = 12;
    QTest::newRow("weights beyond the count are not kept") << beyond;

    Lesson typed = atStep(Step::Parallelograms);
    typed.spacingText = QStringLiteral("ab\"c\\ \n\t\u00e4\u20ac") + QString(QChar(0)) + QStringLiteral("\U0001F600")
        + QString(QChar(0xd800));
    QTest::newRow("spacing text with quotes, controls, umlaut, emoji, an unpaired surrogate") << typed;
    typed.spacingText.clear();
    QTest::newRow("empty spacing text before Messlinien") << typed;
    // The longest text accepted; one character more is refused in refusesBadFiles_data.
    typed.spacingText = QString(statics::limits::maxSpacingText, QLatin1Char('7'));
    QTest::newRow("spacing text as long as the field takes") << typed;
}

// Pairs a lesson with the lowest version that can hold it: 1 without anything in front, 2 with a
// front list, 3 for the shown arch or for ticks left out. As in roundTrip_data, later rows build
// on the lesson of earlier ones.
void TestLessonFile::writesTheOldestVersionThatHoldsIt_data()
{
    QTest::addColumn<Lesson>("lesson");
    QTest::addColumn<int>("version");
    QTest::newRow("nothing in front") << heavyLocomotiveArch(7, Step::MoveForces) << 1;
    Lesson lesson = heavyLocomotiveArch(7, Step::MoveForces);
    lesson.front = {1, 7, 2, 6, 3, 5, 4, Lesson::kFitEntry};
    QTest::newRow("figures and the fit in front") << lesson << 2;
    // Takes effect because the fit is in the front list set above; the row with load 4 alone in
    // front sets the same flag and stays at version 2.
    lesson.fitTicksShown = false;
    QTest::newRow("the fit's status without its ticks") << lesson << 3;
    lesson.fitTicksShown = true;
    lesson.archShown = true;
    QTest::newRow("the finished arch shown") << lesson << 3;
    lesson = heavyLocomotiveArch(7, Step::MoveForces);
    lesson.front = {4};
    lesson.fitTicksShown = false; // no fit in front: nothing to leave out
    QTest::newRow("no fit, so no ticks to leave out") << lesson << 2;
    Lesson plain;
    // The flag alone asks for version 3, even with no step chosen and no figures present.
    plain.archShown = true;
    QTest::newRow("the finished arch chosen before any step") << plain << 3;
}

// A reader of an older version still reads every lesson that needs none of the
// newer keys; the newer keys appear only where they mean something.
void TestLessonFile::writesTheOldestVersionThatHoldsIt()
{
    QFETCH(Lesson, lesson);
    QFETCH(int, version);
    const QByteArray bytes = output::lessonJson(lesson);
    // Matches the whole line with its indent and comma, so version 1 cannot be mistaken for the
    // start of a longer number or for text elsewhere in the file.
    QVERIFY2(bytes.contains("\n    \"version\": " + QByteArray::number(version) + ",\n"), bytes.constData());
    QCOMPARE(bytes.contains("\"arch\""), lesson.archShown);
    // The version is part of the condition because of the row without a fit in front: its flag is
    // false, yet the file is version 2 and must not contain the key.
    QCOMPARE(bytes.contains("\"ticks\": false"), version == 3 && !lesson.fitTicksShown);
}

// Takes each lesson through the bytes in memory and then through a real file. The comparisons use
// QVERIFY2 with reading(), so a failure prints the lesson or sentence that came back.
void TestLessonFile::roundTrip()
{
    QFETCH(Lesson, lesson);
    // Guards the table itself: a row that breaks a rule of the lesson should fail here and not
    // look like an error in reading.
    QCOMPARE(statics::lessonProblem(lesson), QString());

    const QByteArray bytes = output::lessonJson(lesson);
    const output::LessonReading read = output::readLesson(bytes);
    QVERIFY2(std::holds_alternative<Lesson>(read), qPrintable(reading(read)));
    QVERIFY2(std::get<Lesson>(read) == lesson, qPrintable(reading(read)));
    // Writing the lesson that was read must give the same bytes. This also catches differences
    // that the comparison of lessons overlooks, such as another version number or another spelling
    // of a value.
    QCOMPARE(output::lessonJson(std::get<Lesson>(read)), bytes);

    // And through a file.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("Stunde.woelbkraft"));
    // An empty string means the file was written; otherwise the result is the sentence saying why
    // not.
    QCOMPARE(output::writeLessonFile(lesson, fileName), QString());
    const output::LessonReading fromFile = output::readLessonFile(fileName);
    // The type is checked first, and && stops there on a refusal, because std::get<Lesson> would
    // throw if the reading holds a sentence.
    QVERIFY2(std::holds_alternative<Lesson>(fromFile) && std::get<Lesson>(fromFile) == lesson, qPrintable(reading(fromFile)));
}

// Files the writer would not produce in this form but the reader must accept, each with the lesson
// it stands for. They cover layout, keys left out, and values that need converting.
void TestLessonFile::readsWhatAHandWrites_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lesson>("lesson");

    const QByteArray plain = output::lessonJson(Lesson());
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf") + plain << Lesson();
    QByteArray crlf = plain;
    // replace changes crlf in place and returns it, so the row receives the converted bytes; plain
    // keeps its line ends.
    QTest::newRow("CR LF line ends") << crlf.replace("\n", "\r\n") << Lesson();
    // Also shows that weights may be written as whole numbers, and that the file is complete
    // without measuringLines and additions.
    QTest::newRow("on one line, keys in any order")
        << QByteArray(R"({"speed":"medium","version":1,"format":"woelbkraft-lesson","pole":{"height":0,"distance":60},)"
                      R"("scales":{"spanMetres":40,"kilonewtonsPerLoad":100},"loads":{"weights":[1,1,1,1,1,1,1],"count":7},)"
                      R"("construction":{"step":"none"}})")
        << Lesson();
    QTest::newRow("without additions and measuring lines")
        << edited(Lesson(), {{QStringLiteral("additions"), kRemoved}, {QStringLiteral("construction/measuringLines"), kRemoved}})
        << Lesson();

    // Switching the values on separates the two cases: the addition that is present must be kept
    // while the missing one falls back to off.
    Lesson on;
    on.valuesShown = true;
    QTest::newRow("an addition left out is off")
        << edited(on, {{QStringLiteral("additions/feedback"), kRemoved}}) << on;
    // The file is version 1, where these additions cannot be used. A false asks for nothing and is
    // accepted; refusesBadFiles_data shows that switching on arch or cable is refused.
    QTest::newRow("reserved additions set false are off")
        << edited(Lesson(), {{QStringLiteral("additions/arch"), false},
                             {QStringLiteral("additions/loadCase"), false},
                             {QStringLiteral("additions/cable"), false},
                             {QStringLiteral("additions/task"), false}})
        << Lesson();

    Lesson higher;
    higher.poleHeight = -10;
    // 10 in the file becomes -10 in the lesson, because the file counts upwards and the lesson
    // downwards.
    QTest::newRow("height counts upwards") << edited(Lesson(), {{QStringLiteral("pole/height"), 10}}) << higher;
    Lesson weights;
    // Weight 3 of the lesson is entry 2 of the file's list: the lesson counts from 1, the JSON
    // list from 0.
    weights.weights[3] = 16;
    // A tiny deviation from a tenth is rounded to 16, so decimals with calculation noise still
    // load. The tolerance is narrow: 1.25 is refused as not given in tenths.
    QTest::newRow("a weight written as 1.6000000001")
        << edited(Lesson(), {{QStringLiteral("loads/weights/2"), 1.6000000001}}) << weights;

    Lesson notYet = atStep(Step::Initial);
    notYet.spacingText = QStringLiteral("abc");
    // The same text at Messlinien is refused; the rule depends on the step and not on the field
    // alone.
    QTest::newRow("any spacing text before Messlinien")
        << edited(atStep(Step::Initial), {{QStringLiteral("construction/measuringLines/spacing"), QStringLiteral("abc")}})
        << notYet;
}

// Compares the lesson only. The bytes cannot be expected to come out of the writer again, since
// the rows differ from its layout or leave out what it writes.
void TestLessonFile::readsWhatAHandWrites()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lesson, lesson);
    const output::LessonReading read = output::readLesson(bytes);
    QVERIFY2(std::holds_alternative<Lesson>(read), qPrintable(reading(read)));
    QVERIFY2(std::get<Lesson>(read) == lesson, qPrintable(reading(read)));
}

// Fixes the layout byte for byte, which roundTrip cannot do: a writer and a reader that changed
// together would still agree with each other. A change to this text is a change to the file
// format.
void TestLessonFile::writesTheFormatExactly()
{
    Lesson lesson;
    lesson.count = 7;
    // Entry 0 is not written. The values cover both limits, 5 and 20 tenths, and the whole number
    // 10, which must appear as 1.0 and not as 1.
    lesson.weights = {0, 10, 16, 16, 12, 10, 5, 20};
    lesson.poleDistance = 72.5;
    lesson.poleHeight = -12.25;
    lesson.scales = {250, 60};
    lesson.speed = Lesson::Speed::Fast;
    lesson.step = Step::MoveForces;
    lesson.figures = statics::FigurePlaces{QPoint(), QPoint(-181, 41), QPoint(-113, 74), QPoint(-45, 95),
                                           QPoint(23, 100), QPoint(91, 92), QPoint(159, 77), QPoint(227, 58)};
    lesson.linesTop = -30;
    lesson.spacingText = QStringLiteral("25 \"m\"");
    lesson.valuesShown = true;

    // The text begins directly with the brace and ends with a line end after the last one, and
    // both belong to the expected bytes. Weights and figures stand in one line per list or per
    // place, everything else in one line per value with an indent of four blanks.
    const char *expected = R"({
    "format": "woelbkraft-lesson",
    "version": 1,
    "loads": {
        "count": 7,
        "weights": [1.0, 1.6, 1.6, 1.2, 1.0, 0.5, 2.0]
    },
    "pole": {
        "distance": 72.5,
        "height": 12.25
    },
    "scales": {
        "kilonewtonsPerLoad": 250,
        "spanMetres": 60
    },
    "speed": "fast",
    "construction": {
        "step": "moveForces",
        "figures": [
            {"x": -181, "y": 41},
            {"x": -113, "y": 74},
            {"x": -45, "y": 95},
            {"x": 23, "y": 100},
            {"x": 91, "y": 92},
            {"x": 159, "y": 77},
            {"x": 227, "y": 58}
        ],
        "measuringLines": {
            "top": -30,
            "spacing": "25 \"m\""
        }
    },
    "additions": {
        "values": true,
        "feedback": false
    }
}
)";
    QCOMPARE(statics::lessonProblem(lesson), QString());
    // Compared as QString so that a mismatch is reported as text.
    QCOMPARE(QString::fromUtf8(output::lessonJson(lesson)), QString::fromUtf8(expected));

    // Without figures the key is left out, and so is the empty pole height's sign.
    Lesson plain;
    plain.step = Step::Initial;
    // Negative zero equals zero in a comparison, so only the written text can show a stray sign.
    // The same matters for an ordinary zero, whose sign turns when the height is converted to
    // count upwards.
    plain.poleHeight = -0.0;
    const QString written = QString::fromUtf8(output::lessonJson(plain));
    QVERIFY(!written.contains(QLatin1String("figures")));
    // The line end right after the digit rules out "0.0", and the blank before it rules out "-0".
    QVERIFY(written.contains(QLatin1String("\"height\": 0\n")));
    // The two keys must follow each other directly, so nothing is written in the place of the
    // figures, not even an empty list.
    QVERIFY(written.contains(QLatin1String("\"step\": \"initial\",\n        \"measuringLines\"")));
}

// The example in docs/lessonformat.md is a file the writer wrote: 7 loads with the
// heavy locomotive, the arch closed.
void TestLessonFile::documentedExampleIsWhatTheWriterWrites()
{
    // The macro must be a string literal, because it is joined with the path at compile time. The
    // file is opened without text mode, so line ends arrive as stored; the pattern below and the
    // byte comparison both need plain LF.
    QFile doc(QStringLiteral(WOELBKRAFT_SOURCE_DIR "/docs/lessonformat.md"));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    // Takes the first json block. The lazy .*? stops at the first closing brace that stands alone
    // at the start of a line and is followed by the fence, and the dot has to match line ends for
    // the block to span lines. The group includes the final line end, which the writer also
    // produces.
    const QRegularExpressionMatch example =
        QRegularExpression(QStringLiteral("```json\n(\\{\n.*?\n\\}\n)```"), QRegularExpression::DotMatchesEverythingOption)
            .match(text);
    QVERIFY2(example.hasMatch(), "no ```json block in docs/lessonformat.md");
    const QByteArray bytes = example.captured(1).toUtf8();

    const output::LessonReading read = output::readLesson(bytes);
    QVERIFY2(std::holds_alternative<Lesson>(read), qPrintable(reading(read)));
    const Lesson lesson = std::get<Lesson>(read);
    // The example must be exactly what the writer gives, including blanks and key order, so a
    // change of format fails here until the document is brought up to date.
    QCOMPARE(output::lessonJson(lesson), bytes);

    QCOMPARE(lesson.count, 7);
    QVERIFY(lesson.weights == statics::heavyLocomotiveWeights(7));
    // Checked before the optional is dereferenced in the loop below.
    QVERIFY(lesson.figures.has_value());
    statics::LoadsAndPole settings = settingsOf(lesson);
    // settingsOf leaves the pole at its defaults. The construction below is therefore the right
    // one for this example only if the example uses the default pole too.
    QCOMPARE(lesson.poleDistance, double(settings.poleDistance));
    QCOMPARE(lesson.poleHeight, double(settings.poleHeight));
    const statics::Construction construction(settings);
    // Piece n joins the figures of loads n and n + 1. The arch is closed when each piece fits
    // between its two figures.
    for (int piece = 1; piece <= construction.pieces(); ++piece)
        QVERIFY2(construction.pieceFits(piece, (*lesson.figures)[piece], (*lesson.figures)[piece + 1]),
                 qPrintable(QStringLiteral("piece %1 does not fit").arg(piece)));
}

// Each row breaks a good file in one respect and names the full sentence expected. Where a row
// makes several changes, the additional ones lead to the rule under test, such as a version that
// knows the key.
void TestLessonFile::refusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sentence");

    // Moving the forces is used because its file also contains the figures, so the paths into
    // construction/figures exist. It has 7 loads and is written as version 1.
    const Lesson base = atStep(Step::MoveForces);
    const QByteArray good = output::lessonJson(base);
    // Builds a row from the good lesson and a list of changes. It suits files that are still valid
    // JSON; damaged and truncated ones are made from the bytes directly. The sentences contain
    // umlauts and German quotation marks and so are decoded as UTF-8.
    const auto row = [&](const char *name, const Changes &changes, const char *sentence) {
        QTest::newRow(name) << edited(base, changes) << QString::fromUtf8(sentence);
    };
    const auto S = [](const char *text) { return QString::fromLatin1(text); };

    // Not a lesson at all.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Die Datei ist leer.");
    QTest::newRow("blanks only") << QByteArray(" \n\t\n") << QStringLiteral("Die Datei ist leer.");
    // A file that merely ends too early gets this sentence, and one with a wrong character gets
    // the one about damage. The three cuts end in the middle, before the last brace and inside a
    // text.
    const QString cut = QStringLiteral("Die Datei bricht mitten in der Stunde ab: sie ist unvollständig.");
    QTest::newRow("truncated in the middle") << good.left(good.size() / 2) << cut;
    QTest::newRow("truncated before the last brace") << good.left(good.lastIndexOf('}')) << cut;
    // Four characters into the word, so the file ends with an opened quotation mark and "move".
    QTest::newRow("truncated in a text") << good.left(good.indexOf("moveForces") + 4) << cut;
    // The line number, counting from 1, of a byte position: the line ends before it plus one. The
    // expected numbers follow from the bytes and stay right if the format gains lines.
    const auto line = [](const QByteArray &bytes, qsizetype at) { return bytes.left(at).count('\n') + 1; };
    const QString broken = QStringLiteral("Die Datei ist beschädigt: in Zeile %1 steht kein gültiges JSON.");
    QTest::newRow("not JSON") << QByteArray("Wölbkraft-Stunde 1") << broken.arg(1);
    QByteArray damaged = good;
    // The key with its two quotation marks is 7 bytes long, so this position is the colon after
    // it. The length stays the same, and the line can be looked up in the good bytes.
    damaged[good.indexOf("\"loads\"") + 7] = ';';
    QTest::newRow("damaged: a colon changed") << damaged << broken.arg(line(good, good.indexOf("\"loads\"")));
    QByteArray comma = good;
    // Before the key stand four blanks and a line end, so six bytes back is the comma of the line
    // above. The fault shows when the next key begins, and the expected line is therefore that of
    // "version", not that of the removed comma.
    comma.remove(good.indexOf("\"version\"") - 6, 1);
    QTest::newRow("damaged: a comma missing") << comma << broken.arg(line(good, good.indexOf("\"version\"")));
    QByteArray latin1 = good;
    // "30" is the default spacing. The single byte that replaces it is an umlaut in Latin-1 but
    // not valid UTF-8 on its own.
    latin1.replace("\"30\"", "\"\xe4\"");
    QTest::newRow("damaged: not UTF-8") << latin1 << broken.arg(line(latin1, latin1.indexOf('\xe4')));
    QTest::newRow("a list, not an object") << QByteArray("[1, 2, 3]") << QStringLiteral("Die Datei ist keine Wölbkraft-Stunde.");
    row("another format", {{S("format"), S("woelbkraft-result")}}, "Die Datei ist keine Wölbkraft-Stunde.");
    row("no format", {{S("format"), kRemoved}}, "Die Datei ist keine Wölbkraft-Stunde.");

    // The version.
    row("newer version", {{S("version"), 4}},
        "Diese Stunde ist im Format 4 gespeichert, das erst eine neuere Version von Wölbkraft lesen kann.");
    // The version has to be judged before the keys: the unknown entry and the missing loads would
    // otherwise be reported, which would mislead someone holding a sound file of a later version.
    row("newer version with keys of its own", {{S("version"), 5}, {S("lessonPlan"), S("…")}, {S("loads"), kRemoved}},
        "Diese Stunde ist im Format 5 gespeichert, das erst eine neuere Version von Wölbkraft lesen kann.");
    row("no version", {{S("version"), kRemoved}}, "In der Stunde fehlt „version“.");
    row("version as text", {{S("version"), S("1")}}, "„version“ muss eine ganze Zahl sein.");
    row("version not whole", {{S("version"), 1.5}}, "„version“ muss eine ganze Zahl sein.");
    row("version 0", {{S("version"), 0}}, "„version“ muss eine ganze Zahl ab 1 sein.");

    // What version 2 added: not in a file of version 1, and within its rules.
    row("front in version 1", {{S("construction/front"), QJsonArray{1, 0}}},
        "Die Stunde enthält den unbekannten Eintrag „construction.front“.");
    row("buttons in version 1", {{S("construction/buttons"), QJsonArray{1, 2, 3, 4, 5, 6, 7}}},
        "Die Stunde enthält den unbekannten Eintrag „construction.buttons“.");
    // One sentence serves all breaches of the rule: duplicates, numbers above the count and
    // numbers below 0. A number that is not whole is a matter of type and gets its own sentence.
    const char *frontRule = "Vorn liegen nur verschobene Figuren, jede höchstens einmal, und die Haken höchstens einmal.";
    row("front: a load twice", {{S("version"), 2}, {S("construction/front"), QJsonArray{3, 1, 3}}}, frontRule);
    row("front: the ticks twice", {{S("version"), 2}, {S("construction/front"), QJsonArray{0, 2, 0}}}, frontRule);
    row("front: load 8 of 7", {{S("version"), 2}, {S("construction/front"), QJsonArray{8}}}, frontRule);
    row("front: below 0", {{S("version"), 2}, {S("construction/front"), QJsonArray{-1}}}, frontRule);
    row("front: not whole", {{S("version"), 2}, {S("construction/front"), QJsonArray{1.5}}},
        "„construction.front[0]“ muss eine ganze Zahl sein.");
    row("buttons: six of seven", {{S("version"), 2}, {S("construction/buttons"), QJsonArray{1, 2, 3, 4, 5, 6}}},
        "Die Knöpfe der Kräfte stehen nur bei „Kräfte verschieben“, einer je Last.");
    row("buttons: far below", {{S("version"), 2}, {S("construction/buttons"), QJsonArray{1, 2, 3, 4, 5, 6, 20000}}},
        "Ein Knopf der Kräfte liegt weit außerhalb der Zeichenfläche.");

    // Keys and types.
    row("unknown key", {{S("colour"), S("red")}}, "Die Stunde enthält den unbekannten Eintrag „colour“.");
    // The correct key stays in the file beside the misspelt one, so the sentence is about the
    // unknown entry and not about missing weights.
    row("misspelt key", {{S("loads/weight"), QJsonArray()}}, "Die Stunde enthält den unbekannten Eintrag „loads.weight“.");
    row("no loads", {{S("loads"), kRemoved}}, "In der Stunde fehlt „loads“.");
    row("loads not an object", {{S("loads"), 7}}, "„loads“ muss ein Objekt sein.");
    row("no count", {{S("loads/count"), kRemoved}}, "In der Stunde fehlt „loads.count“.");
    row("count as text", {{S("loads/count"), S("7")}}, "„loads.count“ muss eine ganze Zahl sein.");
    row("count not whole", {{S("loads/count"), 7.5}}, "„loads.count“ muss eine ganze Zahl sein.");
    row("weights not a list", {{S("loads/weights"), 1}}, "„loads.weights“ muss eine Liste sein.");
    row("weight as text", {{S("loads/weights/3"), S("1.0")}}, "„loads.weights[3]“ muss eine Zahl sein.");
    // Null is a value of the wrong type. In a list, entries are named by their index from 0.
    row("weight null", {{S("loads/weights/0"), QJsonValue()}}, "„loads.weights[0]“ muss eine Zahl sein.");
    row("pole distance as text", {{S("pole/distance"), S("60")}}, "„pole.distance“ muss eine Zahl sein.");
    row("no pole height", {{S("pole/height"), kRemoved}}, "In der Stunde fehlt „pole.height“.");
    row("scale not whole", {{S("scales/spanMetres"), 40.5}}, "„scales.spanMetres“ muss eine ganze Zahl sein.");
    row("speed as number", {{S("speed"), 1}}, "„speed“ muss ein Text sein.");
    row("unknown speed", {{S("speed"), S("schnell")}}, "„speed“ muss einer dieser Texte sein: slow, medium, fast.");
    row("no step", {{S("construction/step"), kRemoved}}, "In der Stunde fehlt „construction.step“.");
    row("unknown step", {{S("construction/step"), S("arch")}},
        "„construction.step“ muss einer dieser Texte sein: none, initial, totalForce, components, parallelograms, "
        "moveForces, measuringLines.");
    row("figures not a list", {{S("construction/figures"), QJsonObject()}}, "„construction.figures“ muss eine Liste sein.");
    row("a place not an object", {{S("construction/figures/2"), QJsonArray{1, 2}}},
        "„construction.figures[2]“ muss ein Objekt sein.");
    row("a place without y", {{S("construction/figures/6/y"), kRemoved}}, "In der Stunde fehlt „construction.figures[6].y“.");
    row("a place between pixels", {{S("construction/figures/0/x"), 12.5}}, "„construction.figures[0].x“ muss eine ganze Zahl sein.");
    row("a place with a third coordinate", {{S("construction/figures/1/z"), 0}},
        "Die Stunde enthält den unbekannten Eintrag „construction.figures[1].z“.");
    row("lines without spacing", {{S("construction/measuringLines/spacing"), kRemoved}},
        "In der Stunde fehlt „construction.measuringLines.spacing“.");
    row("spacing as number", {{S("construction/measuringLines/spacing"), 30}},
        "„construction.measuringLines.spacing“ muss ein Text sein.");
    row("additions not an object", {{S("additions"), true}}, "„additions“ muss ein Objekt sein.");
    row("values as text", {{S("additions/values"), S("ja")}}, "„additions.values“ muss true oder false sein.");
    row("unknown addition", {{S("additions/colour"), true}}, "Die Stunde enthält den unbekannten Eintrag „additions.colour“.");
    // The reserved additions are known by name even where they cannot be used, and so get a more
    // helpful sentence than an unknown entry such as "additions.colour".
    row("finished arch on in version 2", {{S("version"), 2}, {S("additions/arch"), true}},
        "Diese Stunde verwendet „additions.arch“, das erst eine neuere Version von Wölbkraft kennt.");
    // What version 3 added: not in an older file, and within its rules.
    row("ticks in version 2", {{S("version"), 2}, {S("construction/front"), QJsonArray{0}}, {S("construction/ticks"), false}},
        "Die Stunde enthält den unbekannten Eintrag „construction.ticks“.");
    // The version is right and the list is valid, but it names load 3 and not the fit, so there
    // are no ticks for the key to speak of.
    row("ticks without the fit in front", {{S("version"), 3}, {S("construction/front"), QJsonArray{3}}, {S("construction/ticks"), false}},
        "„construction.ticks“ steht nur neben einer 0 in „construction.front“.");
    row("ticks as text", {{S("version"), 3}, {S("construction/front"), QJsonArray{0}}, {S("construction/ticks"), S("nein")}},
        "„construction.ticks“ muss true oder false sein.");
    row("finished arch as text", {{S("version"), 3}, {S("additions/arch"), S("ja")}}, "„additions.arch“ muss true oder false sein.");
    // An object would be the wrong type for a load case, but in version 1 the addition is refused
    // before its form is looked at.
    row("a load case", {{S("additions/loadCase"), QJsonObject{{S("loads"), 2}}}},
        "Diese Stunde verwendet „additions.loadCase“, das erst eine neuere Version von Wölbkraft kennt.");
    // A load case from version 3 on, on the finished arch only.
    row("a load case in version 2", {{S("version"), 2}, {S("additions/loadCase"), QJsonArray{1, 1, 1, 1, 1, 1, 1}}},
        "Diese Stunde verwendet „additions.loadCase“, das erst eine neuere Version von Wölbkraft kennt.");
    // Seven valid weights, yet the figures of this lesson stand at home and form no closed arch.
    row("a load case off the finished arch", {{S("version"), 3}, {S("additions/loadCase"), QJsonArray{1, 1, 1, 1, 1, 1, 1}}},
        "Einen Lastfall gibt es nur auf dem fertigen Bogen.");
    row("a load case not a list", {{S("version"), 3}, {S("additions/loadCase"), S("1,1,1,1,1,1,1")}},
        "„additions.loadCase“ muss eine Liste sein.");
    row("a load case of six loads", {{S("version"), 3}, {S("additions/loadCase"), QJsonArray{1, 1, 1, 1, 1, 1}}},
        "„additions.loadCase“ muss 7 Gewichte enthalten, eines je Last.");
    row("a load case weight 2.1", {{S("version"), 3}, {S("additions/loadCase"), QJsonArray{1, 1, 1, 2.1, 1, 1, 1}}},
        "Die Lasten des Lastfalls müssen zwischen 0,0 und 2,0 liegen.");
    row("a load case weight below 0", {{S("version"), 3}, {S("additions/loadCase"), QJsonArray{1, -0.1, 1, 1, 1, 1, 1}}},
        "Die Lasten des Lastfalls müssen zwischen 0,0 und 2,0 liegen.");
    // 0.25 lies within 0 and 2, so this reaches the rule about tenths and not the one about the
    // range.
    row("a load case weight in hundredths", {{S("version"), 3}, {S("additions/loadCase"), QJsonArray{1, 1, 0.25, 1, 1, 1, 1}}},
        "Das Gewicht „additions.loadCase[2]“ ist nicht in Zehnteln angegeben (etwa 1.2).");
    row("cable on", {{S("additions/cable"), true}},
        "Diese Stunde verwendet „additions.cable“, das erst eine neuere Version von Wölbkraft kennt.");
    row("a task", {{S("additions/task"), S("A7-3")}},
        "Diese Stunde verwendet „additions.task“, das erst eine neuere Version von Wölbkraft kennt.");

    // Values outside their limits.
    row("8 loads", {{S("loads/count"), 8}}, "Die Zahl der Lasten muss 7, 9 oder 11 sein.");
    // 1e300 is a whole number as a double but fits no integer type. It must be refused by its size
    // before any conversion, since converting a double outside the integer's range is undefined in
    // C++.
    row("a count beyond every integer", {{S("loads/count"), 1e300}}, "Die Zahl der Lasten muss 7, 9 oder 11 sein.");
    row("negative count", {{S("loads/count"), -7}}, "Die Zahl der Lasten muss 7, 9 oder 11 sein.");
    // Only the count changes, so the seven weights no longer match it. The number in the sentence
    // follows the count in the file.
    row("9 loads, 7 weights", {{S("loads/count"), 9}}, "„loads.weights“ muss 9 Gewichte enthalten, eines je Last.");
    // Entry 3 is load F4: sentences about limits use the load's name, counted from 1, while those
    // about types and tenths use the path, counted from 0.
    row("a weight too heavy", {{S("loads/weights/3"), 2.1}}, "Das Gewicht der Last F4 muss zwischen 0,5 und 2,0 liegen.");
    row("a weight too light", {{S("loads/weights/0"), 0.4}}, "Das Gewicht der Last F1 muss zwischen 0,5 und 2,0 liegen.");
    row("a weight far too heavy", {{S("loads/weights/6"), 1e300}}, "Das Gewicht der Last F7 muss zwischen 0,5 und 2,0 liegen.");
    row("a weight between tenths", {{S("loads/weights/1"), 1.25}},
        "Das Gewicht „loads.weights[1]“ ist nicht in Zehnteln angegeben (etwa 1.2).");
    row("pole too near", {{S("pole/distance"), 29.9}}, "Der Abstand des Zentralpunkts muss zwischen 30 und 127 Pixel liegen.");
    // Beyond 127 the pole would leave the drawing area.
    row("pole too far", {{S("pole/distance"), 127.01}}, "Der Abstand des Zentralpunkts muss zwischen 30 und 127 Pixel liegen.");
    row("pole at 150", {{S("pole/distance"), 150}}, "Der Abstand des Zentralpunkts muss zwischen 30 und 127 Pixel liegen.");
    // Positive heights lie above the middle in the file, so 100.5 is too high and -101 too low.
    row("pole too high", {{S("pole/height"), 100.5}}, "Der Zentralpunkt muss höchstens 100 Pixel über oder unter der Mitte liegen.");
    row("pole too low", {{S("pole/height"), -101}}, "Der Zentralpunkt muss höchstens 100 Pixel über oder unter der Mitte liegen.");
    row("load force too small", {{S("scales/kilonewtonsPerLoad"), 9}}, "Die Kraft einer Last muss zwischen 10 und 1000 kN liegen.");
    row("load force too large", {{S("scales/kilonewtonsPerLoad"), 1001}}, "Die Kraft einer Last muss zwischen 10 und 1000 kN liegen.");
    row("span too short", {{S("scales/spanMetres"), 9}}, "Die Spannweite muss zwischen 10 und 200 m liegen.");
    row("span too long", {{S("scales/spanMetres"), 201}}, "Die Spannweite muss zwischen 10 und 200 m liegen.");
    // Only the step changes and the figures stay behind, which is the reverse of the next row,
    // where the step stays and the figures go.
    row("figures before they are moved", {{S("construction/step"), S("parallelograms")}},
        "Plätze der Figuren gibt es nur bei „Kräfte verschieben“ und „Messlinien“.");
    row("no figures while they are moved", {{S("construction/figures"), kRemoved}},
        "Bei diesem Schritt fehlen die Plätze der Figuren.");
    row("one place for 7 loads", {{S("construction/figures"), QJsonArray{QJsonObject{{S("x"), 0}, {S("y"), 0}}}}},
        "„construction.figures“ muss 7 Plätze enthalten, einen je Last.");
    // One pixel beyond the place that roundTrip_data accepts; likewise -10001 in the next row.
    row("a figure far to the right", {{S("construction/figures/2/x"), 10792}},
        "Die Figur der Last F3 liegt weit außerhalb der Zeichenfläche.");
    row("a figure far above", {{S("construction/figures/6/y"), -10001}},
        "Die Figur der Last F7 liegt weit außerhalb der Zeichenfläche.");
    row("a figure beyond every integer", {{S("construction/figures/0/y"), -1e20}},
        "Die Figur der Last F1 liegt weit außerhalb der Zeichenfläche.");
    // Together with the row below, tests both ends of the range that roundTrip_data uses through
    // highestLinesTop and lowestLinesTop.
    row("lines above the drawing area", {{S("construction/measuringLines/top"), -538}},
        "Die Messlinien liegen außerhalb der Zeichenfläche.");
    row("lines on the status bar", {{S("construction/measuringLines/top"), 536}},
        "Die Messlinien liegen außerhalb der Zeichenfläche.");
    // Two changes are needed, because the content of the spacing is judged only once the step is
    // Messlinien.
    row("no number at Messlinien",
        {{S("construction/step"), S("measuringLines")}, {S("construction/measuringLines/spacing"), S("abc")}},
        "Bei „Messlinien“ muss im Feld „Abstand“ eine ganze Zahl ab 1 stehen.");
    row("spacing 0 at Messlinien",
        {{S("construction/step"), S("measuringLines")}, {S("construction/measuringLines/spacing"), S("0")}},
        "Bei „Messlinien“ muss im Feld „Abstand“ eine ganze Zahl ab 1 stehen.");
    row("spacing text too long",
        {{S("construction/measuringLines/spacing"), QString(statics::limits::maxSpacingText + 1, QLatin1Char('1'))}},
        "Der Text im Feld „Abstand“ ist länger als 32767 Zeichen.");
}

// Checks first that the file was refused, so that a file wrongly accepted is shown as the lesson
// it was read as. The sentence is then compared in full.
void TestLessonFile::refusesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sentence);
    const output::LessonReading read = output::readLesson(bytes);
    QVERIFY2(std::holds_alternative<QString>(read), qPrintable(reading(read)));
    QCOMPARE(std::get<QString>(read), sentence);
}

// Settings that every limit allows, but whose arch leaves the drawing area, are
// refused with what would fit instead.
void TestLessonFile::refusesAnArchThatDoesNotFit()
{
    Lesson lesson;
    lesson.poleHeight = -statics::limits::maxPoleHeight; // 100 pixels higher
    // The pole height does not come along with settingsOf and is set separately below; without
    // that the fit would be worked out for the default pole.
    statics::LoadsAndPole settings = settingsOf(lesson);
    settings.poleHeight = -statics::limits::maxPoleHeight;
    const statics::Fit fit = statics::Construction(settings).fit();
    // Makes sure the settings really are a case that does not fit; otherwise the expected reason
    // would say nothing about the reader.
    QVERIFY(!fit.fits);
    const QString reason = statics::fitReason(fit, settings, lesson.scales);

    // 100 upwards in the file is the -maxPoleHeight of the lesson above, so the expected reason
    // and the file speak of the same arch. This height is still within the limit, which leaves the
    // fit as the ground for refusing.
    const output::LessonReading read = output::readLesson(edited(Lesson(), {{QStringLiteral("pole/height"), 100}}));
    QVERIFY2(std::holds_alternative<QString>(read), qPrintable(reading(read)));
    QCOMPARE(std::get<QString>(read), reason);
    QVERIFY(std::get<QString>(read).startsWith(QStringLiteral("Der Bogen passt nicht in die Zeichenfläche;")));
    // Reader and lesson check must give the same sentence, so a lesson is refused for the same
    // reason whether it is read or checked before writing.
    QCOMPARE(statics::lessonProblem(lesson), reason);
}

void TestLessonFile::refusesFilesItCannotRead()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("fehlt.woelbkraft"));
    QCOMPARE(std::get<QString>(output::readLessonFile(missing)),
             QStringLiteral("Die Datei „%1“ gibt es nicht.").arg(QDir::toNativeSeparators(missing)));
    // A folder exists but has no content to read as a file, which separates this sentence from the
    // one for a missing file.
    QCOMPARE(std::get<QString>(output::readLessonFile(folder.path())),
             QStringLiteral("Die Datei „%1“ lässt sich nicht lesen.").arg(QDir::toNativeSeparators(folder.path())));

    // A lesson padded beyond the largest file read is refused unread.
    const QString large = folder.filePath(QStringLiteral("gross.woelbkraft"));
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray padded = output::lessonJson(Lesson());
    // Blanks after the last brace are valid JSON, so the size is the one thing wrong with this
    // file: exactly one byte over the limit.
    padded.append(QByteArray(output::maxLessonBytes + 1 - padded.size(), ' '));
    QCOMPARE(file.write(padded), padded.size());
    // Closing flushes what is buffered, so the reader sees the full size on disk.
    file.close();
    QCOMPARE(std::get<QString>(output::readLessonFile(large)),
             QStringLiteral("Die Datei „%1“ ist zu groß für eine Wölbkraft-Stunde.").arg(QDir::toNativeSeparators(large)));
    // One blank less is a lesson.
    QVERIFY(file.resize(output::maxLessonBytes));
    QVERIFY(std::holds_alternative<Lesson>(output::readLessonFile(large)));
}

void TestLessonFile::writingFailsWhole_data()
{
    QTest::addColumn<QString>("relative"); // the file, from a new folder
    QTest::addColumn<QString>("reason");   // %1: the new folder

    QTest::newRow("missing folder") << QStringLiteral("fehlt/Stunde.woelbkraft")
                                    << QStringLiteral("Den Ordner „%1/fehlt“ gibt es nicht.");
    // A folder that cannot be written to, whoever runs the test: a file stands
    // where the folder should be.
    QTest::newRow("a file where the folder should be") << QStringLiteral("datei.txt/Stunde.woelbkraft")
                                                       << QStringLiteral("Den Ordner „%1/datei.txt“ gibt es nicht.");
}

// The blocking file is created for both rows, though just one runs into it. Each row gets a new
// folder, so nothing carries over.
void TestLessonFile::writingFailsWhole()
{
    QFETCH(QString, relative);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile blocker(folder.filePath(QStringLiteral("datei.txt")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Hidden entries are listed too, so a temporary file left behind under a hidden name would
    // show in the comparison below.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    const QString result = output::writeLessonFile(Lesson(), folder.filePath(relative));
    QCOMPARE(result, reason.arg(QDir::toNativeSeparators(folder.path())));
    // Neither a partial file nor the missing folder may have been created by the attempt.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

// Writing that fails on the way (here: the process may write no file larger than
// 100 bytes) leaves the old lesson as it was and no part of the new one.
void TestLessonFile::failedWriteKeepsTheOldFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("Stunde.woelbkraft"));
    QCOMPARE(output::writeLessonFile(Lesson(), fileName), QString());
    QFile old(fileName);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    old.close();
    // The old file could not have been written under the limit used below. The newer lesson, with
    // 11 loads and their figures, is longer still and is sure to reach it.
    QVERIFY(oldBytes.size() > 100);

    const Lesson newer = heavyLocomotiveArch(11, Step::MoveForces);
    // The limit applies to the call inside the lambda; the checks afterwards read the folder as
    // usual. The result is optional and is tested before it is used.
    const std::optional<QString> written
        = filesizelimit::writtenWithin(100, [&] { return output::writeLessonFile(newer, fileName); });
    QVERIFY(written);
    const QString reason = *written;

    // Only the beginning is fixed here; what follows the bracket is the detail of the failure and
    // may differ between systems.
    QVERIFY2(reason.startsWith(QStringLiteral("Schreibfehler (")), qPrintable(reason));
    // Exactly the old name and nothing else, so no temporary file of the failed attempt remains.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Stunde.woelbkraft")});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), oldBytes);
}

// The writer applies the same rules as the reader, with the same sentences, so a lesson that could
// not be opened again is not saved in the first place.
void TestLessonFile::refusesToWriteWhatItWouldNotRead()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("Stunde.woelbkraft"));
    Lesson lesson;
    lesson.count = 8;
    QCOMPARE(output::writeLessonFile(lesson, fileName), QStringLiteral("Die Zahl der Lasten muss 7, 9 oder 11 sein."));
    lesson = atStep(Step::MeasuringLines);
    // A whole number, but below 1. The step has figures from atStep, which leaves the spacing as
    // the lesson's only problem.
    lesson.spacingText = QStringLiteral("-5");
    QCOMPARE(output::writeLessonFile(lesson, fileName),
             QStringLiteral("Bei „Messlinien“ muss im Feld „Abstand“ eine ganze Zahl ab 1 stehen."));
    // Both refusals came before a file was created.
    QVERIFY(QDir(folder.path()).isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file included below
// must follow the class, because Q_OBJECT stands in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"
