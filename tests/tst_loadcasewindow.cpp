// "Lastfall …" in the program: the menu item waits for the finished arch; its
// window moves the train, adds a single load, loads one half or takes typed
// weights, and the drawing and the values window follow; the case ends with a
// step, a setting, undo or its window's closing; with no case chosen nothing of
// it is drawn; "Zug fahren lassen" rolls the train across as an animation inside
// which any command may be chosen.

#include "fastclock.h"
#include "programfixture.h"
#include "output/lessonfile.h"
#include "window/history.h"
#include "window/loadcasedialog.h"
#include "window/valueswindow.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

constexpr int kCount = 7;

// The program with the arch built by "Bogen vorführen" (7 equal loads, pole 60).
struct FinishedArch {
    FinishedArch()
    {
        QVERIFY(f.startUp());
        f.trigger(QStringLiteral("demonstrationAction"));
        QVERIFY(f.scene().loadCaseAvailable());
    }
    window::LoadCaseDialog *dialog() { return f.mainWindow().findChild<window::LoadCaseDialog *>(QStringLiteral("loadCaseDialog")); }
    void click(const char *name)
    {
        auto *button = f.mainWindow().findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        QVERIFY2(button->isVisible(), name);
        button->click();
    }
    fixture::ProgramFixture f;
};

// The values window's rows by their first cell.
QMap<QString, QString> tableRows(window::ValuesWindow *values)
{
    QMap<QString, QString> rows;
    auto *table = values->findChild<QTableWidget *>();
    for (int row = 0; row < table->rowCount(); ++row)
        rows[table->item(row, 0)->text()] = table->item(row, 1)->text();
    return rows;
}

} // namespace

class TestLoadCaseWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemWaitsForTheFinishedArch();
    void windowSetsTheCase();
    void valuesWindowAddsTheCase();
    void caseEnds_data();
    void caseEnds();
    void withoutACaseNothingIsDrawn();
    void lessonKeepsTheCase();
    void trainRollsAcross();
    void commandInsideTheRoll_data();
    void commandInsideTheRoll();

private:
    LeapingClock m_clock;
    SleepGuard m_sleeps;
};

void TestLoadCaseWindow::itemWaitsForTheFinishedArch()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QAction *item = f.action(QStringLiteral("loadCaseAction"));
    QVERIFY(item);
    QVERIFY(!item->isEnabled());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("totalForceAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("parallelogramsAction"));
    QVERIFY(!item->isEnabled());
    f.trigger(QStringLiteral("demonstrationAction"));
    QVERIFY(item->isEnabled());
    f.trigger(QStringLiteral("measuringLinesAction"));
    QVERIFY(item->isEnabled()); // the arch stands still
    f.trigger(QStringLiteral("initialSceneAction"));
    QVERIFY(!item->isEnabled());
    // Chosen while disabled (a shortcut cannot, the test can): nothing opens.
    item->setEnabled(true);
    item->trigger();
    QVERIFY(!f.scene().loadCase());
    QVERIFY(!f.picture(QStringLiteral("loadCase")).isVisible());
}

void TestLoadCaseWindow::windowSetsTheCase()
{
    FinishedArch a;
    scene::Scene &scene = a.f.scene();
    const QString before = a.f.status();
    a.f.trigger(QStringLiteral("loadCaseAction"));
    QVERIFY(a.dialog() && a.dialog()->isVisible());
    QVERIFY(!a.dialog()->isModal());
    // It opens on the loads the arch was built for: nothing bends.
    QCOMPARE(scene.loadCase(), std::optional(statics::designCase(statics::equalWeights(), kCount)));
    QVERIFY(scene.loadCaseValues()->largestMoment < 1e-6);
    QVERIFY(a.f.picture(QStringLiteral("loadCase")).isVisible());
    QVERIFY2(a.f.status().contains(QStringLiteral("Drei Gelenke")), qPrintable(a.f.status()));
    const QImage design = a.f.grabStage();

    a.click("trainRightButton");
    a.click("trainRightButton");
    QCOMPARE(scene.loadCase(), std::optional(statics::movedTrain(statics::equalWeights(), kCount, 2)));
    QCOMPARE((*scene.loadCase())[1], 0);
    QCOMPARE((*scene.loadCase())[2], 0);
    QVERIFY(scene.loadCaseValues()->largestMoment > 100);
    QVERIFY(a.f.grabStage() != design);
    // The typed weights show the case.
    for (int n = 1; n <= kCount; ++n)
        QCOMPARE(a.f.mainWindow().findChild<QDoubleSpinBox *>(QStringLiteral("caseWeightBox%1").arg(n))->value(), n <= 2 ? 0.0 : 1.0);
    QVERIFY(!a.f.mainWindow().findChild<QDoubleSpinBox *>(QStringLiteral("caseWeightBox8"))->isVisible());
    a.click("trainLeftButton");
    a.click("trainLeftButton");
    a.click("trainLeftButton");
    QCOMPARE(scene.loadCase(), std::optional(statics::movedTrain(statics::equalWeights(), kCount, -1)));

    a.f.mainWindow().findChild<QDoubleSpinBox *>(QStringLiteral("extraWeightBox"))->setValue(0.8);
    a.f.mainWindow().findChild<QSpinBox *>(QStringLiteral("extraHangerBox"))->setValue(3);
    a.click("extraLoadButton");
    QCOMPARE(scene.loadCase(), std::optional(statics::withExtraLoad(statics::equalWeights(), kCount, 3, 8)));
    a.click("leftHalfButton");
    QCOMPARE(scene.loadCase(), std::optional(statics::halfLoaded(statics::equalWeights(), kCount, statics::Half::Left)));
    a.click("rightHalfButton");
    QCOMPARE(scene.loadCase(), std::optional(statics::halfLoaded(statics::equalWeights(), kCount, statics::Half::Right)));

    const double typed[] = {0, 2.0, 0.3, 0, 1.7, 0, 0.5};
    for (int n = 1; n <= kCount; ++n)
        a.f.mainWindow().findChild<QDoubleSpinBox *>(QStringLiteral("caseWeightBox%1").arg(n))->setValue(typed[n - 1]);
    a.click("applyCaseWeightsButton");
    QCOMPARE(scene.loadCase(), std::optional(statics::CaseWeights{0, 0, 20, 3, 0, 17, 0, 5}));

    a.click("designLoadsButton");
    QCOMPARE(a.f.grabStage(), design);

    // Closed, the drawing and the status are as before the case.
    a.click("closeLoadCaseButton");
    QVERIFY(!a.dialog()->isVisible());
    QVERIFY(!scene.loadCase());
    QVERIFY(!a.f.picture(QStringLiteral("loadCase")).isVisible());
    QCOMPARE(a.f.status(), before);
}

void TestLoadCaseWindow::valuesWindowAddsTheCase()
{
    FinishedArch a;
    a.f.trigger(QStringLiteral("valuesAction"));
    window::ValuesWindow *values = a.f.mainWindow().valuesWindow();
    QVERIFY(values && values->isVisible());
    QVERIFY(!tableRows(values).contains(QStringLiteral("Hc")));
    a.f.trigger(QStringLiteral("loadCaseAction"));
    a.click("trainRightButton");
    a.click("trainRightButton");
    const QMap<QString, QString> rows = tableRows(values);
    // Worked out by hand for 7 loads of 100 kN on 40 m, loads 3 ... 7: the beam's
    // 2666.7 kNm at the middle over f = 20.5 m, and -370 kNm at hanger 2.
    QCOMPARE(rows.value(QStringLiteral("Fc1")), QStringLiteral("0"));
    QCOMPARE(rows.value(QStringLiteral("Fc3")), QStringLiteral("100"));
    QCOMPARE(rows.value(QStringLiteral("Hc")), QStringLiteral("130,1"));
    QCOMPARE(rows.value(QStringLiteral("e4")), QStringLiteral("0,00"));
    QCOMPARE(rows.value(QStringLiteral("M2")), QStringLiteral("-370"));
    QCOMPARE(rows.value(QStringLiteral("Mmax")), QStringLiteral("370"));
    a.click("closeLoadCaseButton");
    QVERIFY(!tableRows(values).contains(QStringLiteral("Hc")));
}

void TestLoadCaseWindow::caseEnds_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"initialSceneAction", "totalForceAction", "moveForcesAction", "measuringLinesAction",
                                "loads9Action", "poleDistance80Action", "speedFastAction", "undoAction", "startOverAction",
                                "demonstrationAction"})
        QTest::newRow(command) << QString::fromLatin1(command);
    QTest::newRow("drag") << QString();
}

void TestLoadCaseWindow::caseEnds()
{
    QFETCH(QString, command);
    FinishedArch a;
    a.f.trigger(QStringLiteral("loadCaseAction"));
    a.click("leftHalfButton");
    QVERIFY(a.f.scene().loadCase());
    if (command.isEmpty()) {
        // A press on F1's figure on the bridge and its release where it was.
        const QPoint at = a.f.scene().construction().suspensionPoint(1, a.f.scene().figurePlace(1)) + QPoint(0, 10);
        QTest::mousePress(&a.f.stage(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&a.f.stage(), Qt::LeftButton, {}, at);
    } else {
        a.f.trigger(command);
    }
    a.f.finishAnimations();
    QVERIFY(!a.f.scene().loadCase());
    QVERIFY(!a.f.picture(QStringLiteral("loadCase")).isVisible());
    QVERIFY(!a.dialog()->isVisible());
    QVERIFY(!a.f.status().contains(QStringLiteral("Drei Gelenke")));
}

// The item's addition is opt-in: never chosen, or chosen and closed, the drawing
// is the finished arch's own, pixel for pixel, and the case's picture has not
// been drawn at all until it is chosen.
void TestLoadCaseWindow::withoutACaseNothingIsDrawn()
{
    FinishedArch a;
    QVERIFY(!a.f.picture(QStringLiteral("loadCase")).hasSurface());
    const QImage plain = a.f.grabStage();
    a.f.trigger(QStringLiteral("loadCaseAction"));
    a.click("trainRightButton");
    QVERIFY(a.f.grabStage() != plain);
    a.click("closeLoadCaseButton");
    QCOMPARE(a.f.grabStage(), plain);
}

// A lesson saved with a case shown opens with it (lesson format 3); one saved
// without keeps the format it had.
void TestLoadCaseWindow::lessonKeepsTheCase()
{
    FinishedArch a;
    const statics::Lesson plain = a.f.scene().takeLesson();
    QVERIFY(plain.loadCase.empty());
    QVERIFY(output::lessonJson(plain).contains("\"version\": 2"));
    a.f.trigger(QStringLiteral("loadCaseAction"));
    a.click("rightHalfButton");
    const statics::Lesson lesson = a.f.scene().takeLesson();
    QCOMPARE(lesson.loadCase, std::vector<int>({0, 0, 0, 10, 10, 10, 10}));
    const QByteArray bytes = output::lessonJson(lesson);
    QVERIFY(bytes.contains("\"version\": 3"));
    QVERIFY(bytes.contains("\"loadCase\": [0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0]"));

    a.f.trigger(QStringLiteral("initialSceneAction"));
    QVERIFY(!a.f.scene().loadCase());
    const output::LessonReading read = output::readLesson(bytes);
    QVERIFY(std::holds_alternative<statics::Lesson>(read));
    a.f.mainWindow().history().openLesson(std::get<statics::Lesson>(read));
    QCOMPARE(a.f.scene().loadCase(), std::optional(statics::halfLoaded(statics::equalWeights(), kCount, statics::Half::Right)));
    QVERIFY(a.f.picture(QStringLiteral("loadCase")).isVisible());
    // Its window opens on that case.
    a.f.trigger(QStringLiteral("loadCaseAction"));
    QCOMPARE(a.f.scene().loadCase(), std::optional(statics::halfLoaded(statics::equalWeights(), kCount, statics::Half::Right)));
    QCOMPARE(a.f.mainWindow().findChild<QDoubleSpinBox *>(QStringLiteral("caseWeightBox1"))->value(), 0.0);
}

// With every wait ending at its first look at the clock the roll runs through every place of the train
// and leaves it with only its first load, on the last hanger.
void TestLoadCaseWindow::trainRollsAcross()
{
    FinishedArch a;
    a.f.trigger(QStringLiteral("loadCaseAction"));
    a.click("rollTrainButton");
    QVERIFY(a.f.scene().animationRunning());
    std::vector<int> seen;
    QElapsedTimer bound;
    bound.start();
    while (a.f.scheduler().depth() > 0 && !bound.hasExpired(60000)) {
        if (const std::optional<int> shift = a.f.scene().trainShift(); shift && (seen.empty() || seen.back() != *shift))
            seen.push_back(*shift);
        QCoreApplication::processEvents();
    }
    QCOMPARE(a.f.scheduler().depth(), 0);
    QVERIFY(seen.size() >= 3);
    QCOMPARE(seen.front(), 1 - kCount);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QCOMPARE(a.f.scene().loadCase(), std::optional(statics::movedTrain(statics::equalWeights(), kCount, kCount - 1)));
    QCOMPARE(a.f.scene().loadCaseValues()->thrust, 0.0); // only a support carries a load
    QVERIFY(a.dialog()->isVisible());
    QCOMPARE(a.f.mainWindow().findChild<QLabel *>(QStringLiteral("trainShiftLabel"))->text(),
             QStringLiteral("um 6 Felder nach rechts"));
}

void TestLoadCaseWindow::commandInsideTheRoll_data()
{
    // What the case is once everything has ended: none; the roll's last; the
    // train one spacing on from where the command found it.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after");
    for (const char *command : {"initialSceneAction", "totalForceAction", "componentsAction", "parallelogramsAction",
                                "moveForcesAction", "measuringLinesAction", "demonstrationAction", "loads11Action",
                                "poleDistance100Action", "speedSlowAction", "loadsAndPoleAction"})
        QTest::newRow(command) << QString::fromLatin1(command) << "none";
    for (const char *command : {"feedbackAction", "valuesAction", "showArchAction", "zoom150Action", "boardAction",
                                "aboutAction", "languageEnglishAction", "rollTrainButton",
                                // Undo waits while an animation runs.
                                "undoAction", "redoAction", "startOverAction"})
        QTest::newRow(command) << QString::fromLatin1(command) << "end";
    // Chosen again while a case is shown, the item only brings its window.
    QTest::newRow("loadCaseAction") << "loadCaseAction" << "end";
    QTest::newRow("trainRightButton") << "trainRightButton" << "next";
    QTest::newRow("closeLoadCaseButton") << "closeLoadCaseButton" << "none";
}

// A command chosen between two steps of the roll runs there; the roll then goes
// on or stops, and nothing is left half done: no animation hangs, the case's
// picture and window show exactly while a case is shown.
void TestLoadCaseWindow::commandInsideTheRoll()
{
    QFETCH(QString, command);
    QFETCH(QString, after);
    FinishedArch a;
    fixture::ModalWatch answers;
    a.f.trigger(QStringLiteral("loadCaseAction"));
    a.click("rollTrainButton");
    QElapsedTimer bound;
    bound.start();
    while (a.f.scene().trainShift().value_or(1 - kCount) < -2 && !bound.hasExpired(60000))
        QCoreApplication::processEvents();
    QVERIFY(a.f.scene().animationRunning());
    const int shift = a.f.scene().trainShift().value_or(0);
    QVERIFY(shift >= -2 && shift < kCount - 1);
    const int depth = a.f.scheduler().depth();
    if (command.endsWith(QLatin1String("Button"))) {
        a.click(qPrintable(command));
        runRoutines(a.f.scheduler(), depth);
    } else {
        a.f.trigger(command);
    }
    bound.restart();
    while (a.f.scheduler().depth() > 0 && !bound.hasExpired(60000)) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    QCOMPARE(a.f.scheduler().depth(), 0);
    const std::optional<statics::CaseWeights> &shown = a.f.scene().loadCase();
    const statics::LoadWeights design = statics::equalWeights();
    if (after == QLatin1String("none"))
        QVERIFY(!shown);
    else if (after == QLatin1String("end"))
        QCOMPARE(shown, std::optional(statics::movedTrain(design, kCount, kCount - 1)));
    else
        QCOMPARE(shown, std::optional(statics::movedTrain(design, kCount, shift + 1)));
    QCOMPARE(a.f.picture(QStringLiteral("loadCase")).isVisible(), shown.has_value());
    QCOMPARE(a.dialog()->isVisible(), shown.has_value());
    window::applyLanguage(window::Language::German);
}

QTEST_MAIN(TestLoadCaseWindow)
#include "tst_loadcasewindow.moc"
