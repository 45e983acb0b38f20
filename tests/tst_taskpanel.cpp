// A task on the screen: "Übung …" and its code, the locks until the task is
// handed in (and none without a task), the answer panel's "Prüfen" with a right
// construction and right numbers, a wrong H and a figure off its line, and
// "Abgeben", which shows the summary, lifts the locks and saves the result file.
// Coordinates are client pixels of the drawing area (drawing pixels).

#include "fastclock.h"
#include "filedialoganswer.h"
#include "programfixture.h"

#include "output/download.h"
#include "output/resultfile.h"
#include "scene/valuelabels.h"
#include "statics/task.h"
#include "statics/taskcheck.h"
#include "window/mainwindow.h"
#include "window/preferences.h"
#include "window/taskdialog.h"
#include "window/taskpanel.h"
#include "window/valueswindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

using fixture::ProgramFixture;

const QString kCode = QStringLiteral("KLASSE7B");

QList<QAction *> lockedActions(ProgramFixture &f)
{
    QList<QAction *> actions;
    for (const char *name : window::kLockedDuringTask)
        if (QAction *action = f.action(QString::fromLatin1(name)))
            actions.append(action);
    return actions;
}

// Whether a locked command is enabled by its own rule, with no task: "Lastfall
// einstellen …" only on the finished arch, the others always after the steps here.
bool enabledByItsOwnRule(ProgramFixture &f, const QAction *action)
{
    return action->objectName() != QLatin1String("loadCaseAction") || f.scene().loadCaseAvailable();
}

window::TaskPanel &panel(ProgramFixture &f)
{
    return *f.mainWindow().taskPanel();
}

template<typename T = QWidget>
T *inPanel(ProgramFixture &f, const char *name)
{
    return panel(f).findChild<T *>(QString::fromLatin1(name));
}

// The construction's steps up to "Kräfte verschieben", at once.
void buildToMoveForces(ProgramFixture &f)
{
    for (const char *step : {"totalForceAction", "componentsAction", "parallelogramsAction", "moveForcesAction"})
        f.trigger(QString::fromLatin1(step));
}

// Load n's force button, then a left drag of its figure by the middle of its load
// that ends with the image at `place`.
void dragTo(ProgramFixture &f, int n, QPoint place)
{
    scene::Scene &s = f.scene();
    const int i = s.construction().imageOfLoad(n);
    QTest::mouseClick(s.forceButtons()[i], Qt::LeftButton);
    const statics::ForceFigure &figure = s.construction().figure(i);
    const QPoint grip(figure.loadTop.x(), (figure.loadTop.y() + figure.loadTip.y()) / 2);
    const QPoint from = s.forceImages()[i]->geometry().topLeft() + grip;
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&f.stage(), (from + place + grip) / 2);
    QTest::mouseMove(&f.stage(), place + grip);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, place + grip);
}

// Every figure dragged by hand where "Bogen vorführen" would put it.
statics::FigurePlaces placeTheArch(ProgramFixture &f)
{
    const statics::FigurePlaces places = f.scene().construction().demonstratedPlaces();
    for (int n = 1; n <= f.scene().loadCount(); ++n)
        dragTo(f, n, places[n]);
    return places;
}

void type(ProgramFixture &f, const char *field, std::optional<double> value)
{
    QLineEdit *edit = inPanel<QLineEdit>(f, field);
    QVERIFY(edit);
    // As a German pupil types it: a decimal comma.
    edit->setText(value ? QLocale(QLocale::German).toString(*value, 'f', 3) : QString());
}

// The right numbers for the figures as they lie, H off by `thrustOff` tolerances.
void typeAnswers(ProgramFixture &f, const statics::FigurePlaces &places, double thrustOff = 0)
{
    const statics::TaskValues values = statics::taskValues(*panel(f).task(), places);
    QVERIFY(values.height);
    type(f, "thrustAnswer", values.thrust + thrustOff * values.forceTolerance);
    type(f, "riseAnswer", values.rise);
    type(f, "pieceForceAnswer", values.pieceForce);
    type(f, "heightAnswer", *values.height);
}

QString verdict(ProgramFixture &f, const char *field)
{
    QLabel *label = inPanel<QLabel>(f, (QByteArray(field) + "Check").constData());
    return label ? label->text() : QStringLiteral("(no label)");
}

void click(ProgramFixture &f, const char *button)
{
    QPushButton *b = inPanel<QPushButton>(f, button);
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    b->click();
}

} // namespace

class TestTaskPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void noTaskLocksNothing();
    void taskTakesItsSettings();
    void locksUntilHandedIn();
    void lockedCommandsSayWhyByKeyboard();
    void undoStopsAtTheTask();
    void numbersHiddenLeaveTheScaleBars();
    void dialogTakesACode();
    void typedNumbers_data();
    void typedNumbers();
    void notANumberIsSaid();
    void rightConstructionAndNumbers();
    void wrongItemsAreNamed_data();
    void wrongItemsAreNamed();
    void handInSavesTheResult();
    void handInInTheBrowserIsADownload();
    void followsTheLanguage();
    void insideAnimations_data();
    void insideAnimations();

private:
    std::unique_ptr<ProgramFixture> m_f;
    std::unique_ptr<FastClock> m_fast;
    std::unique_ptr<SleepGuard> m_noPauses;
};

void TestTaskPanel::init()
{
    m_f = std::make_unique<ProgramFixture>();
    QVERIFY(m_f->startUp());
    m_fast = std::make_unique<FastClock>();
    m_noPauses = std::make_unique<SleepGuard>();
}

void TestTaskPanel::cleanup()
{
    m_noPauses.reset();
    m_fast.reset();
    m_f.reset();
}

// Without a task every command is there as always, the numbers with them.
void TestTaskPanel::noTaskLocksNothing()
{
    ProgramFixture &f = *m_f;
    QVERIFY(lockedActions(f).size() >= 11);
    // From "Ausgangszustand", so that the arch placed by hand is a finished one.
    f.trigger(QStringLiteral("initialSceneAction"));
    buildToMoveForces(f);
    placeTheArch(f);
    QVERIFY(f.action(QStringLiteral("loadCaseAction"))->isEnabled());
    for (QAction *action : lockedActions(f))
        QVERIFY2(action->isEnabled() == enabledByItsOwnRule(f, action), qPrintable(action->objectName()));
    QVERIFY(!f.mainWindow().taskLocked());
    QVERIFY(!f.scene().numbersHidden());
    QVERIFY(!f.mainWindow().taskPanel());
    QVERIFY(!f.picture(QStringLiteral("ruler")).isVisible());
    // The solution sheet can be chosen.
    bool solutionEnabled = false;
    fixture::onNextModal([&](QWidget *modal) {
        if (auto *box = modal->findChild<QCheckBox *>(QStringLiteral("solutionBox")))
            solutionEnabled = box->isEnabled();
        static_cast<QDialog *>(modal)->reject();
    });
    f.trigger(QStringLiteral("worksheetAction"));
    QVERIFY(solutionEnabled);
    // And "Kräfte und Maße" shows the values window.
    f.trigger(QStringLiteral("valuesAction"));
    QVERIFY(f.mainWindow().valuesWindow() && f.mainWindow().valuesWindow()->isVisible());
}

// The task's loads, pole and scales, from the beginning; the remembered scales stay.
void TestTaskPanel::taskTakesItsSettings()
{
    ProgramFixture &f = *m_f;
    buildToMoveForces(f);
    const statics::Scales remembered = window::Preferences().scales();
    f.mainWindow().startTask(kCode.toLower());
    const statics::Task task = statics::taskFromCode(kCode);
    QCOMPARE(f.scene().loadsAndPole(), task.loadsAndPole);
    QCOMPARE(f.scene().scales(), task.scales);
    QCOMPARE(window::Preferences().scales(), remembered);
    QVERIFY(f.picture(QStringLiteral("bridgePhoto")).isVisible());
    // From the beginning: the loads hang from the deck, no figure is drawn.
    QVERIFY(f.scene().loadArrows()[1]->isVisible());
    QVERIFY(!f.scene().takeLesson().figures);
    QCOMPARE(f.scene().takeLesson().step, statics::Lesson::Step::Initial);
    QVERIFY(panel(f).isVisible());
    QCOMPARE(panel(f).task()->code, kCode);
    QVERIFY(panel(f).windowTitle().contains(kCode));
    QVERIFY(inPanel<QLabel>(f, "taskTolerance")->text().contains(statics::toleranceText(statics::taskValues(task, std::nullopt))));
    // The questions the code picks.
    QCOMPARE(panel(f).findChild<QLineEdit *>(QStringLiteral("pieceForceAnswer"))->isVisible(), true);
}

void TestTaskPanel::locksUntilHandedIn()
{
    ProgramFixture &f = *m_f;
    f.trigger(QStringLiteral("feedbackAction"));
    f.trigger(QStringLiteral("valuesAction"));
    QVERIFY(f.scene().feedback() && f.scene().valuesShown());
    f.mainWindow().startTask(kCode);
    for (QAction *action : lockedActions(f))
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(!f.scene().feedback());
    QVERIFY(!f.scene().archShown());
    QVERIFY(f.scene().numbersHidden());
    QVERIFY(!f.mainWindow().valuesWindow()->isVisible());
    // Steps and the end of an animation do not unlock "Stunde öffnen …".
    buildToMoveForces(f);
    QVERIFY(!f.action(QStringLiteral("openLessonAction"))->isEnabled());
    bool solutionEnabled = true;
    fixture::onNextModal([&](QWidget *modal) {
        if (auto *box = modal->findChild<QCheckBox *>(QStringLiteral("solutionBox")))
            solutionEnabled = box->isEnabled() || box->isChecked();
        static_cast<QDialog *>(modal)->reject();
    });
    f.trigger(QStringLiteral("worksheetAction"));
    QVERIFY(!solutionEnabled);

    fixture::onNextModal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); }); // the file dialog
    click(f, "handInButton");
    fixture::untilAnswered();
    for (QAction *action : lockedActions(f))
        QVERIFY2(action->isEnabled() == enabledByItsOwnRule(f, action), qPrintable(action->objectName()));
    QVERIFY(f.scene().feedback());
    QVERIFY(!f.scene().numbersHidden());
    QVERIFY(f.mainWindow().valuesWindow()->isVisible());
    QVERIFY(!inPanel<QPushButton>(f, "checkButton")->isEnabled());
}

void TestTaskPanel::lockedCommandsSayWhyByKeyboard()
{
    ProgramFixture &f = *m_f;
    f.mainWindow().startTask(kCode);
    f.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow()));
    QTest::keyClick(&f.mainWindow(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(f.status().contains(QStringLiteral("Stunde öffnen")) && f.status().contains(QStringLiteral("gesperrt")), qPrintable(f.status()));
}

// Undo takes back steps of the task, never the task's start.
void TestTaskPanel::undoStopsAtTheTask()
{
    ProgramFixture &f = *m_f;
    f.trigger(QStringLiteral("loads11Action"));
    f.mainWindow().startTask(kCode);
    const statics::LoadsAndPole task = f.scene().loadsAndPole();
    f.trigger(QStringLiteral("totalForceAction"));
    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(f.scene().loadsAndPole(), task);
    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(f.scene().loadsAndPole(), task);
    QVERIFY2(f.status().contains(QStringLiteral("Übung")), qPrintable(f.status()));
    // "Neu beginnen" starts the task's construction again, still locked.
    f.trigger(QStringLiteral("totalForceAction"));
    f.trigger(QStringLiteral("startOverAction"));
    QCOMPARE(f.scene().loadsAndPole(), task);
    QCOMPARE(f.scene().scales(), statics::taskFromCode(kCode).scales);
    QVERIFY(f.mainWindow().taskLocked());
    // Its own undo is a step of the task.
    f.trigger(QStringLiteral("undoAction"));
    QCOMPARE(f.scene().loadsAndPole(), task);
}

// During a task the values' labels are the scale bars only, where the whole layout puts them.
void TestTaskPanel::numbersHiddenLeaveTheScaleBars()
{
    ProgramFixture &f = *m_f;
    f.mainWindow().startTask(kCode);
    buildToMoveForces(f);
    placeTheArch(f);
    QVERIFY(f.picture(QStringLiteral("valueLabels")).isVisible());
    // The measuring overlay reaches every suspension point.
    f.trigger(QStringLiteral("measuringLinesAction"));
    const QRect overlay = f.picture(QStringLiteral("measuringLines")).geometry();
    const statics::FigurePlaces places = f.scene().construction().demonstratedPlaces();
    const scene::ForceValues values(f.scene().construction(), f.scene().scales(), {true, places});
    scene::ValueLabelInput input{f.scene().construction(), values};
    input.places = places;
    input.figuresShown = input.componentsDrawn = true;
    input.photo = f.picture(QStringLiteral("bridgePhoto")).geometry();
    input.measuringLines = overlay;
    input.lineSpacing = f.scene().lineSpacing();
    for (int y : scene::suspensionLevels(input))
        QVERIFY2(overlay.top() <= y && y <= overlay.bottom(), qPrintable(QString::number(y)));
    const scene::ValueLayout all = scene::layoutValueLabels(input);
    input.scaleBarsOnly = true;
    const scene::ValueLayout bars = scene::layoutValueLabels(input);
    QVERIFY(bars.forceBar && bars.lengthBar);
    QCOMPARE(bars.forceBar->from, all.forceBar->from);
    QCOMPARE(bars.lengthBar->to, all.lengthBar->to);
    QVERIFY(!bars.thrustLine && !bars.riseLine && !bars.closingLine);
    QCOMPARE(bars.labels.size(), 2);
    for (const scene::ValueLabel &label : bars.labels)
        QVERIFY(label.mark == scene::ValueMark::ForceScale || label.mark == scene::ValueMark::LengthScale);
    QVERIFY(all.labels.size() > 2 && all.thrustLine);
}

void TestTaskPanel::dialogTakesACode()
{
    window::TaskDialog dialog{QString()};
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("taskCodeEdit"));
    QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QVERIFY(edit && ok);
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("ab-c 7!"));
    QCOMPARE(edit->text(), QStringLiteral("ABC7"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(dialog.code(), QStringLiteral("ABC7"));
    QTest::keyClicks(edit, QStringLiteral("defghijklmnop"));
    QCOMPARE(edit->text().size(), 12);
    dialog.findChild<QPushButton *>(QStringLiteral("newTaskButton"))->click();
    QVERIFY(statics::normalisedTaskCode(edit->text()).valid());
    QCOMPARE(dialog.code(), edit->text());
    edit->clear();
    QVERIFY(!ok->isEnabled());
}

void TestTaskPanel::typedNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<double>>("read");
    QTest::newRow("decimal comma") << "146,3" << std::optional(146.3);
    QTest::newRow("decimal point and unit") << "146.3 kN" << std::optional(146.3);
    QTest::newRow("blanks and metres") << "  12,50 m " << std::optional(12.5);
    QTest::newRow("whole") << "150" << std::optional(150.0);
    QTest::newRow("no leading digit") << ",5" << std::optional(0.5);
    QTest::newRow("empty") << "" << std::optional<double>();
    QTest::newRow("blanks only") << "   " << std::optional<double>();
    QTest::newRow("letter o for zero") << "16o" << std::optional<double>();
    QTest::newRow("two decimal signs") << "1,2,3" << std::optional<double>();
    QTest::newRow("thousands point") << "1.234,5" << std::optional<double>();
    QTest::newRow("unit only") << "kN" << std::optional<double>();
}

void TestTaskPanel::typedNumbers()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<double>, read);
    const std::optional<double> got = window::typedNumber(typed);
    QCOMPARE(got.has_value(), read.has_value());
    if (read)
        QCOMPARE(*got, *read);
}

// A field that holds no number says so, and its item counts as missing.
void TestTaskPanel::notANumberIsSaid()
{
    ProgramFixture &f = *m_f;
    f.mainWindow().startTask(kCode);
    type(f, "thrustAnswer", 150);
    inPanel<QLineEdit>(f, "riseAnswer")->setText(QStringLiteral("12,5o"));
    click(f, "checkButton");
    QCOMPARE(verdict(f, "riseAnswer"), QStringLiteral("keine Zahl"));
    QVERIFY(inPanel<QLabel>(f, "taskHints")->text().contains(QStringLiteral("f: „12,5o“ ist keine Zahl.")));
    QVERIFY(verdict(f, "thrustAnswer") == QStringLiteral("richtig") || verdict(f, "thrustAnswer") == QStringLiteral("falsch"));
    QCOMPARE(verdict(f, "heightAnswer"), QStringLiteral("fehlt"));
}

// The arch placed by hand where the demonstration puts it, and every number right.
void TestTaskPanel::rightConstructionAndNumbers()
{
    ProgramFixture &f = *m_f;
    fixture::onNextModal([](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("taskCodeEdit"))->setText(kCode);
        static_cast<QDialog *>(modal)->accept();
    });
    f.trigger(QStringLiteral("taskAction"));
    QVERIFY(f.mainWindow().taskLocked());
    QCOMPARE(panel(f).task()->code, kCode);
    buildToMoveForces(f);
    const statics::FigurePlaces places = placeTheArch(f);
    typeAnswers(f, places);
    click(f, "checkButton");
    for (const char *field : {"constructionVerdict", "thrustAnswer", "riseAnswer", "pieceForceAnswer", "heightAnswer"})
        QVERIFY2(verdict(f, field) == QStringLiteral("richtig"), qPrintable(QStringLiteral("%1: %2").arg(field, verdict(f, field))));
    QVERIFY2(panel(f).summary().startsWith(QStringLiteral("5 von 5")), qPrintable(panel(f).summary()));
    // Checking locks nothing up and hands nothing in.
    QVERIFY(f.mainWindow().taskLocked());
}

void TestTaskPanel::wrongItemsAreNamed_data()
{
    QTest::addColumn<double>("thrustOff"); // tolerances off
    QTest::addColumn<int>("movedLoad");    // moved off its line by 12 pixels; 0: none
    QTest::addColumn<QString>("wrong");    // the field said wrong
    QTest::addColumn<QString>("named");    // what its verdict names
    QTest::newRow("H off by three tolerances") << 3.0 << 0 << QStringLiteral("thrustAnswer") << QString();
    QTest::newRow("H off by half the tolerance") << 0.5 << 0 << QString() << QString();
    QTest::newRow("F3 off its line") << 0.0 << 3 << QStringLiteral("constructionVerdict") << QStringLiteral("F3");
    QTest::newRow("F1 off its line") << 0.0 << 1 << QStringLiteral("constructionVerdict") << QStringLiteral("F1");
}

void TestTaskPanel::wrongItemsAreNamed()
{
    QFETCH(double, thrustOff);
    QFETCH(int, movedLoad);
    QFETCH(QString, wrong);
    QFETCH(QString, named);
    ProgramFixture &f = *m_f;
    f.mainWindow().startTask(kCode);
    buildToMoveForces(f);
    const statics::FigurePlaces places = placeTheArch(f);
    typeAnswers(f, places, thrustOff);
    if (movedLoad)
        dragTo(f, movedLoad, places[movedLoad] + QPoint(12, 0));
    click(f, "checkButton");
    for (const char *field : {"constructionVerdict", "thrustAnswer", "riseAnswer", "pieceForceAnswer", "heightAnswer"}) {
        const QString shown = verdict(f, field);
        if (QString::fromLatin1(field) == wrong) {
            QCOMPARE(shown, QStringLiteral("falsch"));
        } else if (QString::fromLatin1(field) == QStringLiteral("heightAnswer") && movedLoad == 1) {
            // The heights hang on F1's suspension point: moved sideways, it is still right.
            continue;
        } else {
            QVERIFY2(shown == QStringLiteral("richtig"), qPrintable(QStringLiteral("%1: %2").arg(field, shown)));
        }
    }
    // The hints below name what is wrong, and none gives the value.
    const QString hints = inPanel<QLabel>(f, "taskHints")->text();
    if (!wrong.isEmpty())
        QVERIFY2(hints.startsWith(wrong == QStringLiteral("thrustAnswer") ? QStringLiteral("H: ") : QStringLiteral("Konstruktion: ")),
                 qPrintable(hints));
    else
        QVERIFY2(hints.isEmpty(), qPrintable(hints));
    QVERIFY2(named.isEmpty() || hints.contains(named), qPrintable(hints));
    const statics::TaskValues values = statics::taskValues(*panel(f).task(), places);
    for (int decimals : {0, 1, 2})
        QVERIFY2(!hints.contains(QLocale().toString(values.thrust, 'f', decimals)), qPrintable(hints));
}

// "Abgeben": the summary, the locks lifted, the result file written where the pupil chose.
void TestTaskPanel::handInSavesTheResult()
{
    ProgramFixture &f = *m_f;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    f.mainWindow().startTask(kCode);
    buildToMoveForces(f);
    const statics::FigurePlaces places = placeTheArch(f);
    typeAnswers(f, places, 3);
    inPanel<QLineEdit>(f, "riseAnswer")->clear();
    const QString fileName = dir.filePath(QStringLiteral("ergebnis.woelbkraft"));
    fixture::onNextModal([fileName](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            fixture::answerFileDialog(dialog, fileName);
        else
            static_cast<QDialog *>(modal)->reject();
    });
    click(f, "handInButton");
    fixture::untilAnswered();
    QTRY_VERIFY(QFileInfo::exists(fileName));
    QVERIFY(!f.mainWindow().taskLocked());
    QVERIFY2(panel(f).summary().contains(QStringLiteral("3 von 5")), qPrintable(panel(f).summary()));
    QCOMPARE(verdict(f, "riseAnswer"), QStringLiteral("fehlt"));

    const output::ResultReading reading = output::readResultFile(fileName);
    const auto *result = std::get_if<output::TaskResult>(&reading);
    if (!result)
        QFAIL(qPrintable(std::get<output::ResultProblem>(reading).reason));
    QCOMPARE(result->code, kCode);
    QVERIFY(result->lesson.figures);
    QCOMPARE(*result->lesson.figures, places);
    QVERIFY(!result->answers.rise);
    const statics::TaskCheck check = output::checkResult(*result);
    QCOMPARE(check.score(), 3);
    QCOMPARE(check[statics::TaskItem::Thrust].verdict, statics::Verdict::Wrong);
    QCOMPARE(check[statics::TaskItem::Rise].verdict, statics::Verdict::Missing);
    QCOMPARE(check[statics::TaskItem::Construction].verdict, statics::Verdict::Right);
    // The button now saves the same result again.
    QCOMPARE(inPanel<QPushButton>(f, "handInButton")->text().remove(QLatin1Char('&')), QStringLiteral("Ergebnis speichern …"));
}

// Where saving is a download, "Abgeben" hands the result file to the browser.
void TestTaskPanel::handInInTheBrowserIsADownload()
{
    ProgramFixture &f = *m_f;
    QList<std::pair<QByteArray, QString>> offers;
    output::setDownloadOffer([&offers](const QByteArray &content, const QString &fileName) { offers.append({content, fileName}); });
    f.mainWindow().startTask(kCode);
    buildToMoveForces(f);
    const statics::FigurePlaces places = placeTheArch(f);
    typeAnswers(f, places);
    click(f, "handInButton");
    output::setDownloadOffer({});
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers[0].second, QStringLiteral("Übung-%1.woelbkraft").arg(kCode));
    const output::ResultReading reading = output::readResult(offers[0].first);
    const auto *result = std::get_if<output::TaskResult>(&reading);
    if (!result)
        QFAIL(qPrintable(std::get<output::ResultProblem>(reading).reason));
    QCOMPARE(output::checkResult(*result).score(), 5);
    QVERIFY(!f.mainWindow().taskLocked());
}

// The panel, its verdicts and the check's hints in the language chosen after the check.
void TestTaskPanel::followsTheLanguage()
{
    ProgramFixture &f = *m_f;
    f.mainWindow().startTask(kCode);
    type(f, "riseAnswer", 1.0);
    click(f, "checkButton");
    QCOMPARE(verdict(f, "heightAnswer"), QStringLiteral("fehlt"));
    window::applyLanguage(window::Language::English);
    QCoreApplication::processEvents();
    QCOMPARE(panel(f).windowTitle(), QStringLiteral("Task %1").arg(kCode));
    QCOMPARE(inPanel<QPushButton>(f, "checkButton")->text(), QStringLiteral("&Check"));
    QCOMPARE(inPanel<QPushButton>(f, "handInButton")->text(), QStringLiteral("&Hand in"));
    QCOMPARE(verdict(f, "heightAnswer"), QStringLiteral("missing"));
    QVERIFY(verdict(f, "riseAnswer") == QStringLiteral("wrong") || verdict(f, "riseAnswer") == QStringLiteral("right"));
    QVERIFY2(panel(f).summary().endsWith(QStringLiteral("of 5 right.")), qPrintable(panel(f).summary()));
    // The check's hints too.
    const QString hints = inPanel<QLabel>(f, "taskHints")->text();
    QVERIFY2(hints.contains(panel(f).lastCheck()->items[static_cast<int>(statics::TaskItem::Height)].hint), qPrintable(hints));
    QVERIFY2(!hints.contains(QStringLiteral("fehlt noch")), qPrintable(hints));
    window::applyLanguage(window::Language::German);
    QCoreApplication::processEvents();
}

void TestTaskPanel::insideAnimations_data()
{
    QTest::addColumn<QString>("running");
    QTest::newRow("Gesamtkraft") << QStringLiteral("totalForceAction");
    QTest::newRow("Kräfteparallelogramme") << QStringLiteral("parallelogramsAction");
}

// A task started, checked and handed in while an animation runs: the animation
// goes on to its end with the task's settings in place, and nothing is left locked.
void TestTaskPanel::insideAnimations()
{
    QFETCH(QString, running);
    ProgramFixture &f = *m_f;
    if (running == QStringLiteral("parallelogramsAction")) {
        f.trigger(QStringLiteral("totalForceAction"));
        f.trigger(QStringLiteral("componentsAction"));
    }
    f.action(running)->trigger();
    QVERIFY(f.scene().animationRunning());
    f.mainWindow().startTask(kCode);
    const statics::Task task = statics::taskFromCode(kCode);
    QCOMPARE(f.scene().loadsAndPole(), task.loadsAndPole);
    QVERIFY(f.mainWindow().taskLocked());
    f.finishAnimations();
    QVERIFY(!f.scene().animationRunning());
    QCOMPARE(f.scene().loadsAndPole(), task.loadsAndPole);
    // Still locked once the animation has ended, "Stunde öffnen …" too.
    for (QAction *action : lockedActions(f))
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));

    f.trigger(QStringLiteral("totalForceAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.action(QStringLiteral("parallelogramsAction"))->trigger();
    QVERIFY(f.scene().animationRunning());
    click(f, "checkButton");
    fixture::onNextModal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    click(f, "handInButton");
    fixture::untilAnswered();
    // Unlocked, a command takes the state its own rule gives it: no lesson is
    // opened in the middle of an animation.
    QVERIFY(!f.mainWindow().taskLocked());
    QVERIFY(f.scene().animationRunning());
    QVERIFY(!f.action(QStringLiteral("openLessonAction"))->isEnabled());
    f.finishAnimations();
    QVERIFY(f.action(QStringLiteral("openLessonAction"))->isEnabled());
    QVERIFY(f.action(QStringLiteral("loadsAndPoleAction"))->isEnabled());
}

QTEST_MAIN(TestTaskPanel)
#include "tst_taskpanel.moc"
