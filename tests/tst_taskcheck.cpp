// "Prüfen": a construction and its answers against the task. A right arch and
// right numbers score 5; the first figure off its line or out of line with its
// neighbour is named; a number is right within ±2 drawing pixels' worth and
// wrong beyond, with a hint that never gives the value.

#include "statics/construction.h"
#include "statics/numberformat.h"
#include "statics/task.h"
#include "statics/taskcheck.h"

#include <QLocale>
#include <QTest>

#include <cmath>

using namespace statics;

Q_DECLARE_METATYPE(statics::TaskItem)
Q_DECLARE_METATYPE(statics::Verdict)

namespace {

// A task with its arch built right (every piece snapped where "Bogen vorführen"
// puts it, then `lift` pixels higher) and its exact answers.
struct BuiltTask {
    explicit BuiltTask(const QString &code, int lift = 0)
        : task(taskFromCode(code))
        , construction(task.loadsAndPole)
        , places(construction.demonstratedPlaces())
    {
        for (int n = 1; n <= construction.count(); ++n)
            places[n].ry() -= lift;
        values = taskValues(task, places);
        answers = {values.thrust, values.rise, values.pieceForce, values.height};
    }

    TaskCheck check() const { return checkTask(task, places, answers); }

    Task task;
    Construction construction;
    FigurePlaces places;
    TaskValues values;
    TaskAnswers answers;
};

std::optional<double> &answerOf(TaskAnswers &answers, TaskItem item)
{
    switch (item) {
    case TaskItem::Rise:
        return answers.rise;
    case TaskItem::PieceForce:
        return answers.pieceForce;
    case TaskItem::Height:
        return answers.height;
    default:
        return answers.thrust;
    }
}

double exactOf(const TaskValues &values, TaskItem item)
{
    switch (item) {
    case TaskItem::Rise:
        return values.rise;
    case TaskItem::PieceForce:
        return values.pieceForce;
    case TaskItem::Height:
        return *values.height;
    default:
        return values.thrust;
    }
}

double toleranceOf(const TaskValues &values, TaskItem item)
{
    return item == TaskItem::Thrust || item == TaskItem::PieceForce ? values.forceTolerance : values.lengthTolerance;
}

} // namespace

class TestTaskCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesAgreeWithStaticsComputedApart();
    void heightFollowsWhereF1Was();
    void rightArchAndAnswersScoreFive();
    void constructionFaults_data();
    void constructionFaults();
    void numbersWithinTolerance_data();
    void numbersWithinTolerance();
    void wrongThrustIsNamedAlone();
    void heightBeforeTheFiguresIsWrong();
    void toleranceText_data();
    void toleranceText();
};

void TestTaskCheck::valuesAgreeWithStaticsComputedApart()
{
    // "ABC": nine equal loads of 250 kN, pole 115 px at the middle, 24 m span.
    // The load line is 9 × 32 px, so a pixel is 2250 / 288 kN; the supports carry
    // half the load each; M₀ of the beam with loads 3 m apart (the outer two on
    // the supports) lies in the middle; with level supports f = M₀ / H.
    const Task task = taskFromCode(QStringLiteral("ABC"));
    QCOMPARE(task.loadsAndPole.count, 9);
    const double kilonewtonsPerPixel = 2250.0 / 288;
    const double thrust = 115 * kilonewtonsPerPixel;
    const double reaction = 2250.0 / 2;
    double moment = reaction * 12;
    for (int k = 1; k <= 4; ++k)
        moment -= 250 * (12 - 3 * (k - 1));
    const TaskValues values = taskValues(task, std::nullopt);
    QCOMPARE(values.thrust, thrust);
    QVERIFY(std::abs(values.rise - moment / thrust) < 1e-9);
    const double vertical = reaction - 250 * task.askedPiece;
    QVERIFY(std::abs(values.pieceForce - std::hypot(thrust, vertical)) < 1e-9);
    QCOMPARE(values.forceTolerance, 2 * kilonewtonsPerPixel);
    // 24 m over the eight bays of 51 px.
    QCOMPARE(values.lengthTolerance, 2 * 24.0 / (8 * 51));
    QVERIFY(!values.height);
}

void TestTaskCheck::heightFollowsWhereF1Was()
{
    // h is the exact arch's height through F1's suspension point as the pupil put
    // it: the same arch 30 px higher is 30 px' worth higher at every load.
    const BuiltTask low(QStringLiteral("ABC"));
    const BuiltTask high(QStringLiteral("ABC"), 30);
    const double metresPerPixel = 24.0 / (8 * 51);
    QVERIFY(std::abs(*high.values.height - *low.values.height - 30 * metresPerPixel) < 1e-9);
    // By the bays and the pieces' slopes from F1 up: h_n = h_1 + Σ bay · V_k / H.
    const Construction &c = low.construction;
    double height = (geometry::arrowTop - c.suspensionPoint(1, low.places[1]).y()) * metresPerPixel;
    for (int k = 1; k < low.task.askedHeight; ++k)
        height += 3.0 * (2250.0 / 2 - 250 * k) / low.values.thrust;
    QVERIFY(std::abs(*low.values.height - height) < 1e-9);
    // So the lower arch's h is wrong on the higher arch, its other answers right.
    TaskAnswers answers = high.answers;
    answers.height = low.answers.height;
    const TaskCheck check = checkTask(high.task, high.places, answers);
    QCOMPARE(check[TaskItem::Height].verdict, Verdict::Wrong);
    QCOMPARE(check.score(), 4);
}

void TestTaskCheck::rightArchAndAnswersScoreFive()
{
    for (const char *code : {"A", "7", "KLASSE9B", "2027", "BRUECKE"}) {
        const BuiltTask built(QString::fromLatin1(code), 10);
        const TaskCheck check = built.check();
        for (const ItemCheck &item : check.items) {
            QCOMPARE(item.verdict, Verdict::Right);
            QVERIFY(item.hint.isEmpty());
        }
        QCOMPARE(check.firstWrongLoad, 0);
        QCOMPARE(check.score(), 5);
    }
}

void TestTaskCheck::constructionFaults_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("moved");    // the first figure moved (0: none); all from it on move alike when `tail`
    QTest::addColumn<bool>("tail");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("firstWrong");
    QTest::addColumn<QString>("hint");

    QTest::newRow("F3 a pixel beside its line") << "ABC" << 3 << false << QPoint(1, 0) << Verdict::Wrong << 3
                                                << "F3 liegt nicht auf ihrer Wirkungslinie.";
    QTest::newRow("F1 beside its line") << "A" << 1 << false << QPoint(-2, 0) << Verdict::Wrong << 1
                                        << "F1 liegt nicht auf ihrer Wirkungslinie.";
    QTest::newRow("the last figure beside its line") << "BRUECKE" << 11 << false << QPoint(5, 0) << Verdict::Wrong << 11
                                                     << "F11 liegt nicht auf ihrer Wirkungslinie.";
    QTest::newRow("F5 alone 3 px too high") << "ABC" << 5 << false << QPoint(0, -3) << Verdict::Wrong << 5
                                            << "F5 liegt zu hoch: ihre Teilkraft zu F4 liegt nicht auf einer Linie mit der "
                                               "zugewandten Teilkraft von F4.";
    QTest::newRow("F5 and those right of it 3 px too low")
        << "2027" << 5 << true << QPoint(0, 3) << Verdict::Wrong << 5
        << "F5 liegt zu tief: ihre Teilkraft zu F4 liegt nicht auf einer Linie mit der zugewandten Teilkraft von F4.";
    // The arch is judged from F1: a figure out of line with F1 is F2's fault.
    QTest::newRow("F1 alone too low") << "7" << 1 << false << QPoint(0, 4) << Verdict::Wrong << 2
                                      << "F2 liegt zu hoch: ihre Teilkraft zu F1 liegt nicht auf einer Linie mit der "
                                         "zugewandten Teilkraft von F1.";
    QTest::newRow("a pixel off in height still fits") << "ABC" << 4 << false << QPoint(0, 1) << Verdict::Right << 0 << "";
    QTest::newRow("the whole arch higher") << "Q" << 1 << true << QPoint(0, -40) << Verdict::Right << 0 << "";
}

void TestTaskCheck::constructionFaults()
{
    QFETCH(QString, code);
    QFETCH(int, moved);
    QFETCH(bool, tail);
    QFETCH(QPoint, by);
    QFETCH(Verdict, verdict);
    QFETCH(int, firstWrong);
    QFETCH(QString, hint);

    BuiltTask built(code);
    for (int n = moved; n <= (tail ? built.construction.count() : moved); ++n)
        built.places[n] += by;
    const TaskCheck check = built.check();
    QCOMPARE(check[TaskItem::Construction].verdict, verdict);
    QCOMPARE(check.firstWrongLoad, firstWrong);
    QCOMPARE(check[TaskItem::Construction].hint, hint);
}

void TestTaskCheck::numbersWithinTolerance_data()
{
    QTest::addColumn<TaskItem>("item");
    QTest::addColumn<double>("off"); // in tolerances
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("hintStart");

    const struct {
        TaskItem item;
        const char *name;
    } items[] = {{TaskItem::Thrust, "H"}, {TaskItem::Rise, "f"}, {TaskItem::PieceForce, "S6"}, {TaskItem::Height, "h6"}};
    for (const auto &[item, name] : items) {
        const QByteArray row(name);
        QTest::newRow(row + " exact") << item << 0.0 << Verdict::Right << "";
        QTest::newRow(row + " at the edge above") << item << 0.999 << Verdict::Right << "";
        QTest::newRow(row + " at the edge below") << item << -0.999 << Verdict::Right << "";
        QTest::newRow(row + " beyond above") << item << 1.01 << Verdict::Wrong
                                             << QStringLiteral("Der Wert für %1 ist zu groß. ").arg(QLatin1String(name));
        QTest::newRow(row + " beyond below") << item << -1.5 << Verdict::Wrong
                                             << QStringLiteral("Der Wert für %1 ist zu klein. ").arg(QLatin1String(name));
        QTest::newRow(row + " far off") << item << 40.0 << Verdict::Wrong
                                        << QStringLiteral("Der Wert für %1 ist zu groß. ").arg(QLatin1String(name));
        QTest::newRow(row + " left empty") << item << qQNaN() << Verdict::Missing
                                           << QStringLiteral("Für %1 fehlt noch ein Wert.").arg(QLatin1String(name));
    }
}

void TestTaskCheck::numbersWithinTolerance()
{
    QFETCH(TaskItem, item);
    QFETCH(double, off);
    QFETCH(Verdict, verdict);
    QFETCH(QString, hintStart);

    // "A": S6 and h6 are asked.
    BuiltTask built(QStringLiteral("A"), 5);
    const double exact = exactOf(built.values, item);
    if (std::isnan(off))
        answerOf(built.answers, item).reset();
    else
        answerOf(built.answers, item) = exact + off * toleranceOf(built.values, item);
    const TaskCheck check = built.check();
    const ItemCheck &result = check[item];
    QCOMPARE(result.verdict, verdict);
    if (hintStart.isEmpty())
        QVERIFY2(result.hint.isEmpty(), qPrintable(result.hint));
    else
        QVERIFY2(result.hint.startsWith(hintStart), qPrintable(result.hint));
    QCOMPARE(check.score(), verdict == Verdict::Right ? 5 : 4);
    // The hint never gives the value, in any of the ways it could be written.
    const Unit unit = item == TaskItem::Thrust || item == TaskItem::PieceForce ? Unit::Kilonewton : Unit::Metre;
    for (const QLocale &locale : {QLocale(QLocale::German), QLocale(QLocale::English)}) {
        QVERIFY2(!result.hint.contains(locale.toString(roundedTo(exact, decimalsOf(unit)), 'f', decimalsOf(unit))),
                 qPrintable(result.hint));
        QVERIFY2(!result.hint.contains(locale.toString(std::round(exact), 'f', 0)), qPrintable(result.hint));
    }
}

void TestTaskCheck::wrongThrustIsNamedAlone()
{
    BuiltTask built(QStringLiteral("HALLO"));
    *built.answers.thrust *= 1.1;
    const TaskCheck check = built.check();
    QCOMPARE(check[TaskItem::Thrust].verdict, Verdict::Wrong);
    QCOMPARE(check[TaskItem::Thrust].hint,
             QStringLiteral("Der Wert für H ist zu groß. H ist der waagrechte Abstand des Pols von der Lastlinie, mit dem "
                            "Kräftemaßstab umgerechnet."));
    for (const TaskItem other : {TaskItem::Construction, TaskItem::Rise, TaskItem::PieceForce, TaskItem::Height})
        QCOMPARE(check[other].verdict, Verdict::Right);
    QCOMPARE(check.score(), 4);
}

void TestTaskCheck::heightBeforeTheFiguresIsWrong()
{
    // Before "Kräfte verschieben", or with every figure still at home, there is
    // no arch: the construction is missing, and an h typed in cannot be right.
    const BuiltTask built(QStringLiteral("TEST"));
    const Construction &c = built.construction;
    FigurePlaces home{};
    for (int n = 1; n <= c.count(); ++n)
        home[n] = c.imageHome(c.imageOfLoad(n)).topLeft();
    for (const std::optional<FigurePlaces> &figures : {std::optional<FigurePlaces>(), std::optional<FigurePlaces>(home)}) {
        const TaskCheck check = checkTask(built.task, figures, built.answers);
        QCOMPARE(check[TaskItem::Construction].verdict, Verdict::Missing);
        QVERIFY(check[TaskItem::Construction].hint.contains(QStringLiteral("Kräfte verschieben")));
        QCOMPARE(check.firstWrongLoad, 0);
        QCOMPARE(check[TaskItem::Thrust].verdict, Verdict::Right);
        QCOMPARE(check[TaskItem::Rise].verdict, Verdict::Right);
        QCOMPARE(check[TaskItem::PieceForce].verdict, Verdict::Right);
    }
    const TaskCheck before = checkTask(built.task, std::nullopt, built.answers);
    QCOMPARE(before[TaskItem::Height].verdict, Verdict::Wrong);
    QCOMPARE(before[TaskItem::Height].hint,
             QStringLiteral("h2 lässt sich erst ablesen, wenn die Kraftfiguren auf der Brücke liegen."));
}

void TestTaskCheck::toleranceText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    // "ABC": 2 × 7.8125 kN and 2 × 0.0588 m, cut to the shown decimals, never
    // wider than the check.
    QTest::newRow("German") << QLocale(QLocale::German) << "Toleranz: H und S ±15,6 kN, f und h ±0,11 m";
    QTest::newRow("English") << QLocale(QLocale::English) << "Toleranz: H und S ±15.6 kN, f und h ±0.11 m";
}

void TestTaskCheck::toleranceText()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(statics::toleranceText(taskValues(taskFromCode(QStringLiteral("ABC")), std::nullopt), locale), text);
}

QTEST_MAIN(TestTaskCheck)
#include "tst_taskcheck.moc"
