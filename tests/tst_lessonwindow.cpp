// "Stunde speichern …" and "Stunde öffnen …": a lesson saved from the drawing and
// opened in a fresh program shows the same stage pixel for pixel; opening is one
// step of undo; a file that is no lesson is refused with its sentence in a message
// box and leaves the drawing exactly as it was; opening changes no preference.

#include "fastclock.h"
#include "filedialoganswer.h"
#include "programfixture.h"

#include "output/download.h"
#include "output/lessonfile.h"
#include "output/pictureexport.h"
#include "window/drawingarea.h"
#include "statics/lesson.h"
#include "statics/loadcase.h"
#include "window/history.h"
#include "window/menutable.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using fixture::ProgramFixture;
using statics::Lesson;

// The middle of the load on force image i, where a press grabs the figure (the
// tests run at 100 %: drawing and widget pixels are the same).
QPoint loadPoint(ProgramFixture &f, int i)
{
    const statics::ForceFigure &figure = f.scene().construction().figure(i);
    return f.scene().forceImages()[i]->geometry().topLeft()
        + QPoint(figure.loadTop.x(), (figure.loadTop.y() + figure.loadTip.y()) / 2);
}

void drag(ProgramFixture &f, QPoint from, QPoint to)
{
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&f.stage(), (from + to) / 2);
    QTest::mouseMove(&f.stage(), to);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, to);
}

// Answers the next file dialog with `fileName`, then runs `then`; any other modal
// window is rejected.
void answerFileDialog(const QString &fileName, std::function<void()> then = {})
{
    fixture::onNextModal([fileName, then](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            fixture::answerFileDialog(dialog, fileName);
        else
            static_cast<QDialog *>(modal)->reject();
        if (then)
            then();
    });
}

// Reads and closes the next message box into `text`.
void readNextMessage(QString *text)
{
    fixture::onNextModal([text](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            *text = box->text();
            box->done(QMessageBox::Ok);
        } else {
            static_cast<QDialog *>(modal)->reject();
        }
    });
}

void saveLesson(ProgramFixture &f, const QString &fileName)
{
    answerFileDialog(fileName);
    f.trigger(QStringLiteral("saveLessonAction"));
}

// Opens `fileName` through the menu; the text of a message box that follows goes to `message`.
void openLesson(ProgramFixture &f, const QString &fileName, QString *message = nullptr)
{
    answerFileDialog(fileName, [message] {
        if (message)
            readNextMessage(message);
    });
    f.trigger(QStringLiteral("openLessonAction"));
    if (message)
        QTRY_VERIFY(!QApplication::activeModalWidget());
}

// Every preference as kept now.
QMap<QString, QVariant> preferences()
{
    QSettings settings;
    QMap<QString, QVariant> kept;
    for (const QString &key : settings.allKeys())
        kept.insert(key, settings.value(key));
    return kept;
}

const QStringList kToParallelograms = {QStringLiteral("initialSceneAction"), QStringLiteral("totalForceAction"),
                                       QStringLiteral("componentsAction"), QStringLiteral("parallelogramsAction")};

// Brings the program to a state by named steps: menu commands, "heavy11" (eleven
// loads, the heavy locomotive, pole 80 at 10 lower, 250 kN and 60 m, through the
// loads dialog), "front<load>" (its F button pressed), "drag<load>" (figure F<load>
// dragged onto the bridge near its line of action), "dragLines" (the measuring lines
// 40 pixels down), "spacing<text>", "cable" (the hanging cable chosen in the loads
// dialog), "train<spacings>" (the load case of the train moved that many spacings).
void perform(ProgramFixture &f, const QString &step)
{
    if (step == QLatin1String("heavy11")) {
        fixture::onNextModal([](QWidget *modal) {
            modal->findChild<QSpinBox *>(QStringLiteral("kilonewtonsBox"))->setValue(250);
            modal->findChild<QSpinBox *>(QStringLiteral("spanBox"))->setValue(60);
            static_cast<QDialog *>(modal)->accept();
        });
        f.trigger(QStringLiteral("loadsAndPoleAction"));
        statics::LoadsAndPole settings;
        settings.count = 11;
        settings.weights = statics::heavyLocomotiveWeights(11);
        settings.poleDistance = 80;
        settings.poleHeight = 10;
        f.scene().setLoadsAndPole(settings);
    } else if (step.startsWith(QLatin1String("front"))) {
        const int i = f.scene().construction().imageOfLoad(step.mid(5).toInt());
        QTest::mouseClick(f.control<QPushButton>(QStringLiteral("forceButton%1").arg(i)), Qt::LeftButton);
    } else if (step.startsWith(QLatin1String("drag")) && step != QLatin1String("dragLines")) {
        const int load = step.mid(4).toInt();
        const int i = f.scene().construction().imageOfLoad(load);
        const QPoint from = loadPoint(f, i);
        const QPoint target(f.scene().construction().lineOfActionX(load) + 2, 160 + 7 * load);
        drag(f, from, target);
    } else if (step == QLatin1String("dragLines")) {
        drag(f, {200, 150}, {210, 190});
    } else if (step == QLatin1String("cable")) {
        fixture::onNextModal([](QWidget *modal) {
            modal->findChild<QCheckBox *>(QStringLiteral("cableBox"))->setChecked(true);
            static_cast<QDialog *>(modal)->accept();
        });
        f.trigger(QStringLiteral("loadsAndPoleAction"));
        QVERIFY(f.scene().construction().cable());
    } else if (step.startsWith(QLatin1String("train"))) {
        const statics::LoadsAndPole settings = f.scene().loadsAndPole();
        QVERIFY(f.scene().showLoadCase(statics::movedTrain(settings.weights, settings.count, step.mid(5).toInt())));
    } else if (step.startsWith(QLatin1String("spacing"))) {
        f.control<QLineEdit>(QStringLiteral("spacingEdit"))->setText(step.mid(7));
    } else {
        f.trigger(step);
    }
}

// The built program run with `arguments` and no display, with preferences of its
// own, in German; its exit status (-1 when it did not end by itself), and what it
// wrote to standard error in `errorOutput`.
int runProgram(const QStringList &arguments, QString *errorOutput = nullptr)
{
    QTemporaryDir config;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), QStringList{QStringLiteral("--lang"), QStringLiteral("de")} + arguments);
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit)
        return -1;
    if (errorOutput) {
        // Only the program's own lines: Qt's notes on the environment go too.
        QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("QStandardPaths:")); });
        *errorOutput = lines.join(QLatin1Char('\n'));
    }
    return program.exitCode();
}

// The picture that "Bild speichern …" would write of the stage as it is now.
QImage windowPicture(ProgramFixture &f, const QString &fileName)
{
    if (!output::writePicture(f.stage(), f.mainWindow().drawingArea().pictureArea(), 1.0, fileName).isEmpty())
        return {};
    return QImage(fileName).convertToFormat(QImage::Format_RGB32);
}

void writeFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class TestLessonWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void menuEntries();
    void savedAndOpenedShowsTheSamePicture_data();
    void savedAndOpenedShowsTheSamePicture();
    void undoPutsBackTheAdditions_data();
    void undoPutsBackTheAdditions();
    void badFileLeavesThePicture_data();
    void badFileLeavesThePicture();
    void savingFailsInTheErrorBox();
    void browserDownloadsAndChoosesTheFile();
    void disabledWhileAnimationRuns();
    void savedFromTheCommandLine_data();
    void savedFromTheCommandLine();
    void exportedFromTheLesson_data();
    void exportedFromTheLesson();
    void badLessonWithoutWindow_data();
    void badLessonWithoutWindow();
    void openedAtStartUp();
    void badLessonAtStartUp_data();
    void badLessonAtStartUp();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLessonWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// In "Extras" after "Lasten und Pol …" and its separator, before the pictures;
// Ctrl+O opens; opening is a step once a lesson has been read, saving none.
void TestLessonWindow::menuEntries()
{
    ProgramFixture f;
    QAction *open = f.action(QStringLiteral("openLessonAction"));
    QAction *save = f.action(QStringLiteral("saveLessonAction"));
    QVERIFY(open && save);
    QCOMPARE(open->text(), QStringLiteral("Stunde ö&ffnen …"));
    QCOMPARE(save->text(), QStringLiteral("Stunde speic&hern …"));
    QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    const QList<QAction *> extras = f.action(QStringLiteral("extrasMenu"))->menu()->actions();
    const int at = extras.indexOf(open);
    QVERIFY(at >= 3);
    QCOMPARE(extras[at - 3]->objectName(), QStringLiteral("loadsAndPoleAction"));
    QCOMPARE(extras[at - 2]->objectName(), QStringLiteral("taskAction"));
    QVERIFY(extras[at - 1]->isSeparator());
    QCOMPARE(extras[at + 1], save);
    QVERIFY(extras.indexOf(f.action(QStringLiteral("savePictureAction"))) > at + 1);

    window::applyLanguage(window::Language::English);
    QCoreApplication::processEvents();
    QCOMPARE(open->text(), QStringLiteral("Op&en lesson …"));
    QCOMPARE(save->text(), QStringLiteral("Sa&ve lesson …"));
    window::applyLanguage(window::Language::German);
}

void TestLessonWindow::savedAndOpenedShowsTheSamePicture_data()
{
    QTest::addColumn<QStringList>("steps");
    const QStringList moving = kToParallelograms + QStringList{QStringLiteral("moveForcesAction")};
    QStringList byHand = moving;
    for (int load = 1; load <= 7; ++load)
        byHand << QStringLiteral("drag%1").arg(load);

    QTest::newRow("nothing drawn") << QStringList{};
    QTest::newRow("Ausgangszustand") << QStringList{QStringLiteral("initialSceneAction")};
    QTest::newRow("Gesamtkraft") << kToParallelograms.mid(0, 2);
    QTest::newRow("Teilkräfte") << kToParallelograms.mid(0, 3);
    QTest::newRow("Kräfteparallelogramme") << kToParallelograms;
    QTest::newRow("Kräfte verschieben") << moving;
    QTest::newRow("Messlinien") << moving + QStringList{QStringLiteral("measuringLinesAction")};
    QTest::newRow("figures placed by hand") << byHand;
    QTest::newRow("figures placed by hand, feedback")
        << QStringList{QStringLiteral("feedbackAction")} + byHand;
    QTest::newRow("figures placed by hand, Messlinien moved, spacing 12")
        << byHand + QStringList{QStringLiteral("spacing12"), QStringLiteral("measuringLinesAction"), QStringLiteral("dragLines")};
    QTest::newRow("heavy locomotive, 11 loads, Teilkräfte")
        << QStringList{QStringLiteral("heavy11")} + kToParallelograms.mid(0, 3);
    QTest::newRow("heavy locomotive, 11 loads, Kräfte verschieben, slow")
        << QStringList{QStringLiteral("heavy11"), QStringLiteral("speedSlowAction")} + moving;
    QTest::newRow("values on, Gesamtkraft")
        << QStringList{QStringLiteral("valuesAction")} + kToParallelograms.mid(0, 2);
    QTest::newRow("values on, figures placed by hand, Messlinien")
        << QStringList{QStringLiteral("valuesAction")} + byHand + QStringList{QStringLiteral("measuringLinesAction")};

    // The finished arch of "Bogen vorführen": the figures in front of the photograph
    // in the order they came, the ticks above them, "Der Bogen ist geschlossen …".
    const QStringList demonstrated = {QStringLiteral("initialSceneAction"), QStringLiteral("demonstrationAction")};
    for (const int loads : {7, 9, 11}) {
        const QStringList settings = {QStringLiteral("loads%1Action").arg(loads)};
        QTest::addRow("Bogen vorführen, %d loads", loads) << settings + demonstrated;
        QTest::addRow("Bogen vorführen, %d loads, feedback", loads)
            << settings + QStringList{QStringLiteral("feedbackAction")} + demonstrated;
    }
    QTest::newRow("Bogen vorführen, Messlinien") << demonstrated + QStringList{QStringLiteral("measuringLinesAction")};
    QTest::newRow("Bogen vorführen, values on") << QStringList{QStringLiteral("valuesAction")} + demonstrated;
    // Then a figure brought forward again: it lies over its neighbours and the ticks.
    QTest::newRow("Bogen vorführen, then F1 in front") << demonstrated + QStringList{QStringLiteral("front1")};
    // A figure dragged afterwards with the feedback off: the ticks are gone, the
    // status stays.
    QTest::newRow("Bogen vorführen, then F4 dragged without the feedback")
        << demonstrated + QStringList{QStringLiteral("front4"), QStringLiteral("drag4")};
    QTest::newRow("Bogen vorführen, then F3 dragged without a button, no feedback")
        << demonstrated + QStringList{QStringLiteral("drag3")};
    // The feedback turned on and off again: its ticks are gone, the count stays.
    QTest::newRow("Bogen vorführen, then the feedback on and off")
        << demonstrated + QStringList{QStringLiteral("feedbackAction"), QStringLiteral("feedbackAction")};
    // The finished arch ("Bogen zeigen") over the construction, its f plate and
    // the labels around it.
    const QStringList showArch = {QStringLiteral("showArchAction")};
    QTest::newRow("Bogen zeigen, Bogen vorführen") << showArch + demonstrated;
    QTest::newRow("Bogen zeigen, Bogen vorführen, 11 loads, values on")
        << QStringList{QStringLiteral("loads11Action"), QStringLiteral("valuesAction")} + showArch + demonstrated;
    QTest::newRow("Bogen zeigen, heavy locomotive, Bogen vorführen, Messlinien")
        << QStringList{QStringLiteral("heavy11")} + showArch + demonstrated + QStringList{QStringLiteral("measuringLinesAction")};
    QTest::newRow("Bogen zeigen, Bogen vorführen, then F4 dragged off its line")
        << showArch + demonstrated + QStringList{QStringLiteral("front4"), QStringLiteral("drag4")};
    QTest::newRow("Bogen zeigen before any step") << showArch;
    // The hanging cable, demonstrated, with and without its finished line.
    const QStringList cable = {QStringLiteral("cable")};
    QTest::newRow("cable, Bogen vorführen") << cable + demonstrated;
    QTest::newRow("cable, Bogen zeigen, Bogen vorführen") << cable + showArch + demonstrated;
    QTest::newRow("cable, Bogen zeigen, Bogen vorführen, values on, Messlinien")
        << cable + showArch + QStringList{QStringLiteral("valuesAction")} + demonstrated
            + QStringList{QStringLiteral("measuringLinesAction")};
    QTest::newRow("cable, figures placed by hand") << cable + byHand;
    // A load case on the finished arch and on the cable: its thrust line, e and M
    // over the construction, "three hinges" in the status bar.
    const QStringList trainRight = {QStringLiteral("train2")};
    QTest::newRow("load case, train two right") << demonstrated + trainRight;
    QTest::newRow("load case, train one left, Bogen zeigen, values on")
        << showArch + QStringList{QStringLiteral("valuesAction")} + demonstrated + QStringList{QStringLiteral("train-1")};
    QTest::newRow("load case, heavy locomotive, train two right") << QStringList{QStringLiteral("heavy11")} + demonstrated + trainRight;
    QTest::newRow("load case on the cable, train two right") << cable + demonstrated + trainRight;
    QTest::newRow("load case on the cable, Bogen zeigen, values on")
        << cable + showArch + QStringList{QStringLiteral("valuesAction")} + demonstrated + trainRight;

    // Figures brought forward and dragged out of the order 1 ... n, lying over each
    // other where they meet; one dragged without its button stays under the photograph.
    const QStringList outOfOrder = moving
        + QStringList{"front4", "drag4", "front2", "drag2", "front6", "drag6", "front1", "drag1", "drag3", "front7", "drag7", "front5"};
    QTest::newRow("figures in front out of order") << outOfOrder;
    QTest::newRow("figures in front out of order, feedback") << QStringList{QStringLiteral("feedbackAction")} + outOfOrder;
    QTest::newRow("figures in front out of order, feedback, last dropped")
        << QStringList{QStringLiteral("feedbackAction")} + outOfOrder + QStringList{QStringLiteral("drag5")};
    QTest::newRow("figures in front out of order, Messlinien") << outOfOrder + QStringList{QStringLiteral("measuringLinesAction")};
    QTest::newRow("figures in front out of order, feedback, Messlinien moved")
        << QStringList{QStringLiteral("feedbackAction")} + outOfOrder
            + QStringList{QStringLiteral("drag5"), QStringLiteral("measuringLinesAction"), QStringLiteral("dragLines")};
    QTest::newRow("heavy locomotive, 11 loads, figures in front out of order")
        << QStringList{QStringLiteral("heavy11")} + moving
            + QStringList{"front11", "drag11", "front6", "drag6", "front1", "drag1", "front5", "drag5", "front7"};
}

// The lesson saved from one program and opened in a fresh one: the stage (at 100 %,
// with its status bar and controls) is the same pixel for pixel, and so is the
// lesson the opened program would save. Undo gives back the picture before the
// lesson, redo the lesson's; no preference changes on the way.
void TestLessonWindow::savedAndOpenedShowsTheSamePicture()
{
    QFETCH(QStringList, steps);
    const QString fileName = m_dir->filePath(QStringLiteral("Stunde.woelbkraft"));
    QImage saved;
    QImage savedWithoutCase; // the same once a load case shown has ended
    Lesson savedLesson;
    {
        FastClock fast;
        SleepGuard noPause;
        ProgramFixture f;
        QVERIFY(f.startUp());
        for (const QString &step : steps) {
            perform(f, step);
            if (QTest::currentTestFailed())
                return;
        }
        saved = f.grabStage();
        savedLesson = f.scene().takeLesson();
        saveLesson(f, fileName);
        f.scene().endLoadCase();
        savedWithoutCase = f.grabStage();
    }
    const output::LessonReading reading = output::readLessonFile(fileName);
    if (const auto *reason = std::get_if<QString>(&reading))
        QFAIL(qPrintable(*reason));
    QVERIFY(std::get<Lesson>(reading) == savedLesson);

    FastClock fast;
    ProgramFixture f;
    QVERIFY(f.startUp());
    // Something else on the screen before the lesson opens.
    perform(f, QStringLiteral("loads9Action"));
    perform(f, QStringLiteral("initialSceneAction"));
    perform(f, QStringLiteral("totalForceAction"));
    const QImage before = f.grabStage();
    const bool valuesBefore = f.scene().valuesShown();
    const QMap<QString, QVariant> kept = preferences();
    const int steps_ = f.mainWindow().history().undoCount();

    openLesson(f, fileName);
    QVERIFY2(f.grabStage() == saved, "the opened lesson's stage differs from the saved one's");
    QVERIFY(f.scene().takeLesson() == savedLesson);
    QCOMPARE(f.action(QStringLiteral("valuesAction"))->isChecked(), savedLesson.valuesShown);
    QCOMPARE(f.action(QStringLiteral("feedbackAction"))->isChecked(), savedLesson.feedback);
    QCOMPARE(f.action(QStringLiteral("showArchAction"))->isChecked(), savedLesson.archShown);
    QCOMPARE(preferences(), kept);

    const window::History &history = f.mainWindow().history();
    QCOMPARE(history.undoCount(), steps_ + 1);
    QCOMPARE(history.undoLabel(), QStringLiteral("Stunde öffnen"));
    f.trigger(QStringLiteral("undoAction"));
    QVERIFY2(f.grabStage() == before, "undo did not give back the picture before the lesson");
    QCOMPARE(f.scene().valuesShown(), valuesBefore);
    f.trigger(QStringLiteral("redoAction"));
    QVERIFY2(f.grabStage() == saved, "redo did not give back the lesson's picture");
    QCOMPARE(f.scene().valuesShown(), savedLesson.valuesShown);
    QCOMPARE(preferences(), kept);
    // Nor does a later step undone make the lesson's settings the user's. A load
    // case ends with the step and stays ended after its undo.
    perform(f, QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("undoAction"));
    QVERIFY2(f.grabStage() == savedWithoutCase, "undoing a step after the lesson did not give back the lesson's picture");
    QVERIFY(!f.scene().loadCase());
    QCOMPARE(preferences(), kept);
}

void TestLessonWindow::undoPutsBackTheAdditions_data()
{
    QTest::addColumn<QStringList>("before"); // on the screen when the lesson opens
    QTest::addColumn<QStringList>("lesson"); // the lesson's steps
    const QStringList demonstrated = {QStringLiteral("initialSceneAction"), QStringLiteral("demonstrationAction")};
    const QStringList showArch = {QStringLiteral("showArchAction")};
    const QStringList cable = {QStringLiteral("cable")};
    const QStringList values = {QStringLiteral("valuesAction")};
    QTest::newRow("Bogen zeigen, load case; a plain lesson")
        << showArch + demonstrated + QStringList{QStringLiteral("train2")} << QStringList{QStringLiteral("initialSceneAction")};
    QTest::newRow("cable, Bogen zeigen, values, load case; a plain lesson")
        << cable + showArch + values + demonstrated + QStringList{QStringLiteral("train-2")}
        << QStringList{QStringLiteral("loads9Action"), QStringLiteral("initialSceneAction")};
    QTest::newRow("cable, Bogen zeigen; the arch with its own case")
        << cable + showArch + demonstrated << demonstrated + QStringList{QStringLiteral("train1")};
    QTest::newRow("the arch with a case; the cable with Bogen zeigen and values")
        << demonstrated + QStringList{QStringLiteral("train2")} << cable + showArch + values + demonstrated;
}

// One undo of "Stunde öffnen" puts back everything before it: the picture and
// with it "Bogen zeigen", "Kräfte und Maße", the cable and the load case shown,
// whose end then brings back the status under it; redo the lesson's, and again.
void TestLessonWindow::undoPutsBackTheAdditions()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, lesson);
    const QString fileName = m_dir->filePath(QStringLiteral("Stunde.woelbkraft"));
    QImage saved;
    Lesson savedLesson;
    {
        FastClock fast;
        SleepGuard noPause;
        ProgramFixture f;
        QVERIFY(f.startUp());
        for (const QString &step : lesson) {
            perform(f, step);
            if (QTest::currentTestFailed())
                return;
        }
        saved = f.grabStage();
        savedLesson = f.scene().takeLesson();
        saveLesson(f, fileName);
    }

    FastClock fast;
    SleepGuard noPause;
    ProgramFixture f;
    QVERIFY(f.startUp());
    QString statusUnderCase;
    for (const QString &step : before) {
        if (step.startsWith(QLatin1String("train")))
            statusUnderCase = f.status();
        perform(f, step);
        if (QTest::currentTestFailed())
            return;
    }
    const QImage picture = f.grabStage();
    const QString status = f.status();
    const bool archShown = f.scene().archShown();
    const bool valuesShown = f.scene().valuesShown();
    const bool cable = f.scene().construction().cable();
    const std::optional<statics::CaseWeights> loadCase = f.scene().loadCase();
    const QMap<QString, QVariant> kept = preferences();
    auto isAsBefore = [&] {
        QVERIFY2(f.grabStage() == picture, "the picture before the lesson did not come back");
        QCOMPARE(f.status(), status);
        QCOMPARE(f.scene().archShown(), archShown);
        QCOMPARE(f.action(QStringLiteral("showArchAction"))->isChecked(), archShown);
        QCOMPARE(f.scene().valuesShown(), valuesShown);
        QCOMPARE(f.action(QStringLiteral("valuesAction"))->isChecked(), valuesShown);
        QCOMPARE(f.scene().construction().cable(), cable);
        QCOMPARE(f.scene().loadCase(), loadCase);
    };
    auto isTheLesson = [&] {
        QVERIFY2(f.grabStage() == saved, "the lesson's picture did not come back");
        QVERIFY(f.scene().takeLesson() == savedLesson);
        QCOMPARE(f.action(QStringLiteral("showArchAction"))->isChecked(), savedLesson.archShown);
    };

    openLesson(f, fileName);
    isTheLesson();
    if (QTest::currentTestFailed())
        return;
    f.trigger(QStringLiteral("undoAction"));
    isAsBefore();
    if (QTest::currentTestFailed())
        return;
    f.trigger(QStringLiteral("redoAction"));
    isTheLesson();
    if (QTest::currentTestFailed())
        return;
    f.trigger(QStringLiteral("undoAction"));
    isAsBefore();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(preferences(), kept);
    if (loadCase) {
        f.scene().endLoadCase();
        QCOMPARE(f.status(), statusUnderCase);
    }
}

void TestLessonWindow::badFileLeavesThePicture_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::addColumn<QByteArray>("content"); // of the file; "MISSING": no file at all
    QTest::addColumn<QString>("message");    // %1: the file's name
    const window::Language de = window::Language::German;
    const window::Language en = window::Language::English;
    Lesson newer;
    QByteArray newerVersion = output::lessonJson(newer);
    newerVersion.replace("\"version\": 1", "\"version\": 4");
    QByteArray cut = output::lessonJson(newer);
    cut.chop(20);

    QTest::newRow("newer version, Deutsch")
        << de << newerVersion << QString::fromUtf8("Diese Stunde ist im Format 4 gespeichert, das erst eine neuere Version von Wölbkraft lesen kann.");
    QTest::newRow("newer version, English")
        << en << newerVersion << QString::fromUtf8("This lesson is saved in format 4, which only a newer version of Wölbkraft can read.");
    QTest::newRow("cut off, Deutsch") << de << cut << QString();
    QTest::newRow("no JSON, English") << en << QByteArray("Bogen") << QString();
    QTest::newRow("eight loads, Deutsch")
        << de << output::lessonJson(newer).replace("\"count\": 7", "\"count\": 8")
        << QStringLiteral("Die Zahl der Lasten muss 7, 9 oder 11 sein.");
}

// The reader's one sentence in a message box, in the program's language; the
// drawing, the settings, the history and the preferences stay exactly as they were.
void TestLessonWindow::badFileLeavesThePicture()
{
    QFETCH(window::Language, language);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString fileName = m_dir->filePath(QStringLiteral("kaputt.woelbkraft"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    FastClock fast;
    SleepGuard noPause;
    ProgramFixture f(language);
    QVERIFY(f.startUp());
    for (const QString &step : QStringList{QStringLiteral("valuesAction")} + kToParallelograms)
        perform(f, step);
    const QImage before = f.grabStage();
    const Lesson lessonBefore = f.scene().takeLesson();
    const int steps = f.mainWindow().history().undoCount();
    const QMap<QString, QVariant> kept = preferences();

    QString shown;
    openLesson(f, fileName, &shown);
    // The reader's own sentence, and nothing around it.
    const output::LessonReading reading = output::readLessonFile(fileName);
    QVERIFY(std::holds_alternative<QString>(reading));
    QCOMPARE(shown, std::get<QString>(reading));
    if (!message.isEmpty())
        QCOMPARE(shown, message);
    QVERIFY(!shown.isEmpty());
    window::applyLanguage(window::Language::German);

    QVERIFY2(f.grabStage() == before, "a refused lesson changed the picture");
    QVERIFY(f.scene().takeLesson() == lessonBefore);
    QCOMPARE(f.mainWindow().history().undoCount(), steps);
    QCOMPARE(preferences(), kept);
}

// A lesson that cannot be written is said in the error box, and no file appears.
void TestLessonWindow::savingFailsInTheErrorBox()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    const QString folder = QDir(m_dir->path()).absoluteFilePath(QStringLiteral("fehlt"));
    QString shown;
    // The folder goes once the dialog has shown it: the write finds none.
    QVERIFY(QDir().mkdir(folder));
    answerFileDialog(folder + QStringLiteral("/Stunde.woelbkraft"), [&] {
        QDir(folder).removeRecursively();
        readNextMessage(&shown);
    });
    f.trigger(QStringLiteral("saveLessonAction"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shown, QStringLiteral("Die Stunde konnte nicht gespeichert werden: Den Ordner „%1“ gibt es nicht.")
                        .arg(QDir::toNativeSeparators(folder)));
    QVERIFY(!QFileInfo::exists(folder));
}

// Where saving is a download (the browser), the lesson is handed over whole under
// its proposed name, and opening takes the file's content that the browser's own
// choice gives (on the desktop Qt asks with a file dialog of its own).
void TestLessonWindow::browserDownloadsAndChoosesTheFile()
{
    QByteArray offered;
    QString offeredName;
    output::setDownloadOffer([&](const QByteArray &content, const QString &fileName) {
        offered = content;
        offeredName = fileName;
    });
    const auto unset = qScopeGuard([] { output::setDownloadOffer({}); });
    FastClock fast;
    SleepGuard noPause;
    Lesson lesson;
    QImage saved;
    {
        ProgramFixture f;
        QVERIFY(f.startUp());
        for (const QString &step : QStringList{QStringLiteral("valuesAction")} + kToParallelograms)
            perform(f, step);
        saved = f.grabStage();
        lesson = f.scene().takeLesson();
        f.trigger(QStringLiteral("saveLessonAction"));
    }
    QCOMPARE(offeredName, QStringLiteral("Stunde.woelbkraft"));
    QCOMPARE(offered, output::lessonJson(lesson));

    const QString fileName = m_dir->filePath(QStringLiteral("geladen.woelbkraft"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(offered), offered.size());
    file.close();
    ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("openLessonAction"));
    // Off the browser, the file choice that opens a lesson's content is Qt's own
    // file dialog, a window of its own and not modal.
    QFileDialog *choice = nullptr;
    QTRY_VERIFY((choice = [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(window); dialog && dialog->isVisible())
                return dialog;
        return static_cast<QFileDialog *>(nullptr);
    }()));
    fixture::answerFileDialog(choice, fileName);
    QTRY_VERIFY(f.scene().takeLesson() == lesson);
    QVERIFY2(f.grabStage() == saved, "the lesson chosen in the browser shows another picture");
    QCOMPARE(f.mainWindow().history().undoLabel(), QStringLiteral("Stunde öffnen"));
}

// A lesson is taken and put back between the steps, not inside an animation.
void TestLessonWindow::disabledWhileAnimationRuns()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    QVERIFY(f.action(QStringLiteral("openLessonAction"))->isEnabled());
    f.scene().animateTotalForce();
    QVERIFY(f.scene().animationRunning());
    QVERIFY(!f.action(QStringLiteral("openLessonAction"))->isEnabled());
    QVERIFY(!f.action(QStringLiteral("saveLessonAction"))->isEnabled());
    {
        FastClock fast;
        f.finishAnimations();
    }
    QVERIFY(f.action(QStringLiteral("openLessonAction"))->isEnabled());
    QVERIFY(f.action(QStringLiteral("saveLessonAction"))->isEnabled());
}

void TestLessonWindow::savedFromTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // beside --save-lesson
    QTest::addColumn<QStringList>("steps");     // the same in the window
    QTest::newRow("default: Ausgangszustand") << QStringList{} << QStringList{QStringLiteral("initialSceneAction")};
    QTest::newRow("9 loads, Gesamtkraft")
        << QStringList{"--loads", "9", "--step", "total"}
        << QStringList{"loads9Action", "initialSceneAction", "totalForceAction"};
    QTest::newRow("pole 80, Teilkräfte, values")
        << QStringList{"--pole-distance", "80", "--step", "components", "--show-values"}
        << QStringList{"poleDistance80Action", "valuesAction", "initialSceneAction", "totalForceAction", "componentsAction"};
    QTest::newRow("11 loads, Kräfteparallelogramme, slow")
        << QStringList{"--loads", "11", "--step", "parallelograms", "--speed", "slow"}
        << QStringList{"loads11Action", "speedSlowAction"} + kToParallelograms;
    QTest::newRow("weights, pole height, scales, Teilkräfte")
        << QStringList{"--weights", "1,1,1.5,2,1.5,1,1", "--pole-distance", "80", "--pole-height", "12", "--kn-per-load", "250", "--span", "60",
                       "--step", "components"}
        << QStringList{"custom", "initialSceneAction", "totalForceAction", "componentsAction"};
    QTest::newRow("the finished arch") << QStringList{"--step", "moved"}
                                       << QStringList{"initialSceneAction", "demonstrationAction"};
    QTest::newRow("the finished arch, 9 loads, pole 100")
        << QStringList{"--step", "moved", "--loads", "9", "--pole-distance", "100"}
        << QStringList{"loads9Action", "poleDistance100Action", "initialSceneAction", "demonstrationAction"};
    QTest::newRow("the finished arch, 11 loads, values")
        << QStringList{"--step", "moved", "--loads", "11", "--show-values"}
        << QStringList{"loads11Action", "valuesAction", "initialSceneAction", "demonstrationAction"};
}

// --save-lesson writes the lesson of the command line's settings and step: the
// lesson that the window saves after the same settings and steps, and opened it
// shows the same picture as that one, and as the steps left it.
void TestLessonWindow::savedFromTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, steps);
    const QString fileName = m_dir->filePath(QStringLiteral("befehl.woelbkraft"));
    QString errors;
    QCOMPARE(runProgram(QStringList{QStringLiteral("--save-lesson"), fileName} + arguments, &errors), 0);
    QCOMPARE(errors, QString());
    const output::LessonReading reading = output::readLessonFile(fileName);
    if (const auto *reason = std::get_if<QString>(&reading))
        QFAIL(qPrintable(*reason));

    const QString windowsFile = m_dir->filePath(QStringLiteral("fenster.woelbkraft"));
    QImage left;
    {
        FastClock fast;
        SleepGuard noPause;
        ProgramFixture f;
        QVERIFY(f.startUp());
        for (const QString &step : steps) {
            if (step == QLatin1String("custom")) {
                statics::LoadsAndPole settings;
                settings.weights[3] = settings.weights[5] = 15;
                settings.weights[4] = 20;
                settings.poleDistance = 80;
                settings.poleHeight = -12;
                f.scene().setScales({250, 60});
                f.scene().setLoadsAndPole(settings);
            } else {
                perform(f, step);
            }
        }
        left = f.grabStage();
        QVERIFY(std::get<Lesson>(reading) == f.scene().takeLesson());
        saveLesson(f, windowsFile);
    }
    QImage windowsOpened;
    {
        FastClock fast;
        ProgramFixture f;
        QVERIFY(f.startUp());
        openLesson(f, windowsFile);
        windowsOpened = f.grabStage();
    }
    FastClock fast;
    ProgramFixture f;
    QVERIFY(f.startUp());
    openLesson(f, fileName);
    QVERIFY(f.scene().takeLesson() == std::get<Lesson>(reading));
    QVERIFY2(f.grabStage() == windowsOpened, "the lesson of the command line shows another picture than the window's");
    QVERIFY2(f.grabStage() == left, "the lesson of the command line differs from the window's steps");
}

void TestLessonWindow::exportedFromTheLesson_data()
{
    QTest::addColumn<QStringList>("steps");
    QStringList byHand = kToParallelograms + QStringList{QStringLiteral("moveForcesAction")};
    for (int load = 1; load <= 7; ++load)
        byHand << QStringLiteral("drag%1").arg(load);
    QTest::newRow("nothing drawn") << QStringList{};
    QTest::newRow("Teilkräfte, values") << QStringList{QStringLiteral("valuesAction")} + kToParallelograms.mid(0, 3);
    QTest::newRow("heavy locomotive, Kräfteparallelogramme") << QStringList{QStringLiteral("heavy11")} + kToParallelograms;
    QTest::newRow("figures placed by hand, feedback, Messlinien moved")
        << QStringList{QStringLiteral("feedbackAction")} + byHand
               + QStringList{QStringLiteral("spacing12"), QStringLiteral("measuringLinesAction"), QStringLiteral("dragLines")};
}

// `woelbkraft STUNDE --export bild.png` draws the lesson as the window shows it
// after opening it, pixel for pixel; --values writes the values it shows.
void TestLessonWindow::exportedFromTheLesson()
{
    QFETCH(QStringList, steps);
    const QString fileName = m_dir->filePath(QStringLiteral("Stunde.woelbkraft"));
    {
        FastClock fast;
        SleepGuard noPause;
        ProgramFixture f;
        QVERIFY(f.startUp());
        for (const QString &step : steps)
            perform(f, step);
        saveLesson(f, fileName);
    }
    QVERIFY(QFile::exists(fileName));
    const QString exported = m_dir->filePath(QStringLiteral("bild.png"));
    QString errors;
    QCOMPARE(runProgram({fileName, QStringLiteral("--export"), exported}, &errors), 0);
    QCOMPARE(errors, QString());

    FastClock fast;
    ProgramFixture f;
    QVERIFY(f.startUp());
    openLesson(f, fileName);
    const QImage shown = windowPicture(f, m_dir->filePath(QStringLiteral("fenster.png")));
    QVERIFY(!shown.isNull());
    QVERIFY2(QImage(exported).convertToFormat(QImage::Format_RGB32) == shown,
             "the exported picture differs from the opened lesson's");
}

void TestLessonWindow::badLessonWithoutWindow_data()
{
    QTest::addColumn<QByteArray>("content"); // "MISSING": no file
    QTest::addColumn<QStringList>("arguments");
    Lesson lesson;
    QByteArray newer = output::lessonJson(lesson);
    newer.replace("\"version\": 1", "\"version\": 4");
    QTest::newRow("no JSON, export") << QByteArray("Bogen") << QStringList{"--export", "bild.png"};
    QTest::newRow("newer version, values") << newer << QStringList{"--values", "werte.csv"};
    QTest::newRow("eight loads, worksheet")
        << output::lessonJson(lesson).replace("\"count\": 7", "\"count\": 8") << QStringList{"--worksheet", "blatt.pdf"};
    QTest::newRow("missing, save-lesson") << QByteArray("MISSING") << QStringList{"--save-lesson", "kopie.woelbkraft"};
}

// A lesson that cannot be read, without a window: the reader's one sentence on
// standard error, status 2, and no file written.
void TestLessonWindow::badLessonWithoutWindow()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, arguments);
    const QString fileName = m_dir->filePath(QStringLiteral("kaputt.woelbkraft"));
    if (content != "MISSING")
        writeFile(fileName, content);
    const output::LessonReading reading = output::readLessonFile(fileName);
    QVERIFY(std::holds_alternative<QString>(reading));
    const QString written = m_dir->filePath(arguments[1]);
    arguments[1] = written;
    QString errors;
    QCOMPARE(runProgram(QStringList{fileName} + arguments, &errors), 2);
    QCOMPARE(errors, std::get<QString>(reading));
    QVERIFY(!QFile::exists(written));
}

// The lesson named on the command line is on the screen once the program has
// started, as "Stunde öffnen …" puts it there; the run's zoom and board are the
// user's and stay beside it.
void TestLessonWindow::openedAtStartUp()
{
    const QString fileName = m_dir->filePath(QStringLiteral("Stunde.woelbkraft"));
    QImage saved;
    Lesson savedLesson;
    {
        FastClock fast;
        SleepGuard noPause;
        ProgramFixture f;
        QVERIFY(f.startUp());
        for (const QString &step : QStringList{QStringLiteral("heavy11"), QStringLiteral("valuesAction")} + kToParallelograms)
            perform(f, step);
        saved = f.grabStage();
        savedLesson = f.scene().takeLesson();
        saveLesson(f, fileName);
    }
    const startup::ParsedCommandLine parsed = startup::parseCommandLine({QStringLiteral("woelbkraft"), fileName});
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    FastClock fast;
    ProgramFixture f(window::Language::German, ProgramFixture::Preferences::Fresh, parsed.options);
    QVERIFY(f.startUp());
    QTRY_VERIFY(f.scene().takeLesson() == savedLesson);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(f.grabStage() == saved, "the lesson opened at the start differs from the saved one's");
}

void TestLessonWindow::badLessonAtStartUp_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::addColumn<QByteArray>("content"); // "MISSING": no file
    Lesson lesson;
    QTest::newRow("no JSON, Deutsch") << window::Language::German << QByteArray("{\"format\": \"woelbkraft-lesson\"");
    QTest::newRow("missing, English") << window::Language::English << QByteArray("MISSING");
    QTest::newRow("eight loads, English")
        << window::Language::English << output::lessonJson(lesson).replace("\"count\": 7", "\"count\": 8");
}

// A lesson named at the start that cannot be read: its one sentence in the error
// box, in the run's language, then the start as without a lesson.
void TestLessonWindow::badLessonAtStartUp()
{
    QFETCH(window::Language, language);
    QFETCH(QByteArray, content);
    const QString fileName = m_dir->filePath(QStringLiteral("kaputt.woelbkraft"));
    if (content != "MISSING")
        writeFile(fileName, content);
    QImage usual;
    Lesson usualLesson;
    {
        ProgramFixture f(language);
        QVERIFY(f.startUp());
        usual = f.grabStage();
        usualLesson = f.scene().takeLesson();
    }
    window::applyLanguage(language);
    const output::LessonReading reading = output::readLessonFile(fileName);
    QVERIFY(std::holds_alternative<QString>(reading));

    const startup::ParsedCommandLine parsed = startup::parseCommandLine({QStringLiteral("woelbkraft"), fileName});
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    ProgramFixture f(language, ProgramFixture::Preferences::Fresh, parsed.options);
    QVERIFY(f.startUp());
    // The box follows the about box's.
    QString shown;
    readNextMessage(&shown);
    QTRY_COMPARE(shown, std::get<QString>(reading));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    window::applyLanguage(window::Language::German);
    QVERIFY2(f.grabStage() == usual, "a refused lesson at the start changed the picture");
    QVERIFY(f.scene().takeLesson() == usualLesson);
    QCOMPARE(f.mainWindow().history().undoCount(), 0);
}

QTEST_MAIN(TestLessonWindow)
#include "tst_lessonwindow.moc"
