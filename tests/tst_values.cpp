// "Kräfte und Maße" in the program: the Extras item and its preference, the
// values window's table, check line and copy, the scales in the loads dialog,
// --values from the built program, and a drawing untouched while the item is off.

#include "window/loadsdialog.h"
#include "window/magnifier.h"
#include "window/valueswindow.h"
#include "statics/loadcase.h"
#include "fastclock.h"
#include "programfixture.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using fixture::ProgramFixture;

// Runs the menu commands with every wait ending at once.
void runFast(ProgramFixture &f, const QStringList &commands)
{
    // The clock object lives until the function returns, so it covers every command in the list.
    FastClock fast;
    // The sleep function is static and shared by the whole process, so it has to be replaced
    // before the first trigger and put back afterwards.
    animation::Clock::setSleep([](int) {});
    for (const QString &command : commands)
        f.trigger(command);
    // An empty function takes the place of the lambda, so the no-wait setting does not carry over
    // to what runs after this helper.
    animation::Clock::setSleep({});
}

// The values window is a child of the main window, so the recursive search by object name reaches
// its table. The result is null until that window has been created, so callers turn the item on
// first.
QTableWidget *table(ProgramFixture &f)
{
    return f.mainWindow().findChild<QTableWidget *>(QStringLiteral("valuesTable"));
}

// The table's value cell in the row of `key` ("H", "α1", "h3"), null when absent.
QString cell(QTableWidget *shown, const QString &key)
{
    // Column 0 holds the quantity and column 1 its value. A row without an item in column 0 is
    // passed over.
    for (int row = 0; row < shown->rowCount(); ++row)
        if (shown->item(row, 0) && shown->item(row, 0)->text() == key)
            return shown->item(row, 1)->text();
    // A null string differs from a number and from the dash, so a missing row is not taken for a
    // quantity that is merely not drawn yet.
    return {};
}

// The table as tab-separated lines, its column titles first.
QString tableText(QTableWidget *shown)
{
    // Built from the visible cells alone, independently of the statics code, so that comparing it
    // with valuesTableLines tests what the window really shows.
    QStringList lines;
    QStringList titles;
    for (int column = 0; column < shown->columnCount(); ++column)
        titles << shown->horizontalHeaderItem(column)->text();
    lines << titles.join(QLatin1Char('\t'));
    for (int row = 0; row < shown->rowCount(); ++row) {
        QStringList cells;
        // Every cell must hold an item, since its text is read without a null check.
        for (int column = 0; column < shown->columnCount(); ++column)
            cells << shown->item(row, column)->text();
        lines << cells.join(QLatin1Char('\t'));
    }
    // The closing newline matches the form the tests give the expected lines. It also means the
    // result is never a null string, even for a table without rows.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The values window's table as it is when the window first shows: its first frame.
class FirstShownTable : public QObject {
public:
    // A filter on the application object sees the events of all objects in its thread, so the
    // values window need not exist yet. The object must be created before the start-up that shows
    // the window.
    FirstShownTable() { qApp->installEventFilter(this); }
    ~FirstShownTable() override { qApp->removeEventFilter(this); }
    QString text; // null until the window has shown

protected:
    // An application filter runs before the receiver gets the event, so the text is read before
    // the window's own handling of the show could change the table.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first show is recorded: once text is set it is no longer null, and later shows
        // are ignored. The cast picks the values window out of all the objects that receive a show
        // event.
        if (event->type() == QEvent::Show && text.isNull())
            if (auto *window = qobject_cast<window::ValuesWindow *>(watched))
                text = tableText(window->findChild<QTableWidget *>(QStringLiteral("valuesTable")));
        // Returning false passes the event on, so watching does not alter how the window shows.
        return false;
    }
};

// The fields not set here, such as the weights and the pole height, keep their defaults. The
// result must equal what the program reaches through poleDistance60Action or --pole-distance 60.
statics::LoadsAndPole sevenLoadsAt60()
{
    statics::LoadsAndPole settings;
    settings.count = 7;
    settings.poleDistance = 60;
    return settings;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to fill its rows. The class has no fields: every test builds its own fixture or process, and
// what must outlast a run goes through QSettings.
class TestValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemIsOffAndRemembered();
    void windowFollowsTheItem();
    void tableFollowsTheSteps_data();
    void tableFollowsTheSteps();
    void copyPutsTheTableOnTheClipboard();
    void decimalSignFollowsTheLanguage();
    void dialogAppliesAndRemembersScales();
    void firstFrameShowsTheCommandLineSettings_data();
    void firstFrameShowsTheCommandLineSettings();
    void offLeavesTheDrawingAsItIs();
    void labelsLieAboveAndLetTheMouseThrough();
    void csvFromCommandLine_data();
    void csvFromCommandLine();
    void csvFileThatCannotBeWritten();
    void loadCaseCsvFromCommandLine_data();
    void loadCaseCsvFromCommandLine();
};

void TestValues::itemIsOffAndRemembered()
{
    {
        // The braces end one run of the program before the next begins, so the later runs can know
        // the item's state only from the stored preferences.
        ProgramFixture f;
        QVERIFY(f.startUp());
        QAction *item = f.action(QStringLiteral("valuesAction"));
        QVERIFY(item);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QVERIFY(!f.scene().valuesShown());
        // Third in Extras, after "Rückmeldung beim Verschieben".
        const QList<QAction *> extras = f.mainWindow().findChild<QMenu *>(QStringLiteral("extrasMenu"))->actions();
        QVERIFY(extras.size() > 2);
        QCOMPARE(extras[1]->objectName(), QStringLiteral("feedbackAction"));
        QCOMPARE(extras[2], item);
        // The ampersand marks the keyboard mnemonic in a Qt menu text and is taken out before
        // comparing.
        QCOMPARE(item->text().remove(QLatin1Char('&')), QStringLiteral("Kräfte und Maße"));
        // Starting up alone must not write the preference; it is stored once the item is used.
        QVERIFY(!QSettings().contains(QStringLiteral("values")));

        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(f.scene().valuesShown());
        QCOMPARE(QSettings().value(QStringLiteral("values")).toBool(), true);
    }
    {
        // FromEarlierRun keeps the preferences the first block left behind, so this run must come
        // up with the item on and the window open.
        ProgramFixture again(window::Language::German, ProgramFixture::Preferences::FromEarlierRun);
        QVERIFY(again.startUp());
        QVERIFY(again.scene().valuesShown());
        QVERIFY(again.action(QStringLiteral("valuesAction"))->isChecked());
        QVERIFY(again.mainWindow().valuesWindow() && again.mainWindow().valuesWindow()->isVisible());
        again.trigger(QStringLiteral("valuesAction"));
        QCOMPARE(QSettings().value(QStringLiteral("values")).toBool(), false);
    }
    // The run before ended with the item switched off, so the stored value is now false rather
    // than missing, and the window must not even be created.
    ProgramFixture third(window::Language::German, ProgramFixture::Preferences::FromEarlierRun);
    QVERIFY(third.startUp());
    QVERIFY(!third.scene().valuesShown());
    QVERIFY(!third.mainWindow().valuesWindow());
}

// On with the item, hidden with it; closing the window turns the item off.
void TestValues::windowFollowsTheItem()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    // The window is created when the item is first turned on, not at start-up.
    QVERIFY(!f.mainWindow().valuesWindow());
    f.trigger(QStringLiteral("valuesAction"));
    window::ValuesWindow *window = f.mainWindow().valuesWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), &f.mainWindow());
    // Having a parent would normally embed a widget; isWindow confirms that it is a window of its
    // own all the same.
    QVERIFY(window->isWindow());
    // The mask leaves only the window type, so hints such as a title bar or close button do not
    // affect the comparison.
    QCOMPARE(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("Kräfte und Maße"));
    // The main window's font, magnified with it.
    f.mainWindow().magnifier().setPercent(150, false);
    QCOMPARE(window->font(), f.mainWindow().font());
    f.mainWindow().magnifier().setPercent(100, false);

    f.trigger(QStringLiteral("valuesAction"));
    // Turning the item off hides the window without destroying it: the same pointer is used again
    // below after the item is back on.
    QVERIFY(!window->isVisible());
    f.trigger(QStringLiteral("valuesAction"));
    QVERIFY(window->isVisible());

    // Closing takes the opposite path to the menu: here the window acts first, and the scene, the
    // item's check mark, the stored preference and the label picture must all follow.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(!f.scene().valuesShown());
    QVERIFY(!f.action(QStringLiteral("valuesAction"))->isChecked());
    QCOMPARE(QSettings().value(QStringLiteral("values")).toBool(), false);
    QVERIFY(!f.picture(QStringLiteral("valueLabels")).isVisible());
}

// The two flags say what the commands should leave drawn: components for the thrust, the pole rays
// and the reactions, arch for the figures at their demonstrated places. The last row checks that
// going back to the initial scene takes values away again.
void TestValues::tableFollowsTheSteps_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<bool>("components");
    QTest::addColumn<bool>("arch");
    QTest::newRow("Ausgangszustand") << QStringList{"initialSceneAction"} << false << false;
    QTest::newRow("Gesamtkraft") << QStringList{"initialSceneAction", "totalForceAction"} << false << false;
    QTest::newRow("Teilkräfte") << QStringList{"initialSceneAction", "totalForceAction", "componentsAction"} << true << false;
    QTest::newRow("Kräfte verschieben")
        << QStringList{"initialSceneAction", "totalForceAction", "componentsAction", "parallelogramsAction", "moveForcesAction"}
        << true << false;
    QTest::newRow("Bogen vorführen") << QStringList{"demonstrationAction"} << true << true;
    QTest::newRow("Ausgangszustand after the arch") << QStringList{"demonstrationAction", "initialSceneAction"} << false << false;
}

// 7 loads at pole distance 60: the table is the values of the construction as
// far as the steps have drawn it, "–" for the rest, refreshed after each step.
void TestValues::tableFollowsTheSteps()
{
    QFETCH(QStringList, commands);
    QFETCH(bool, components);
    QFETCH(bool, arch);

    ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("valuesAction"));
    // Set before the commands run, because a changed setting blanks the drawing.
    f.trigger(QStringLiteral("poleDistance60Action"));
    runFast(f, commands);

    const statics::Construction construction(sevenLoadsAt60());
    // The scene must hold the same construction as the expected values are computed from;
    // otherwise a difference in the table would say nothing about the table.
    QCOMPARE(f.scene().construction(), construction);
    // Left as it is, this stands for a drawing in which neither the components nor the arch
    // figures are present.
    statics::DrawnSoFar drawn;
    drawn.components = components;
    if (arch)
        drawn.figures = construction.demonstratedPlaces();
    const statics::ForceValues expected(construction, statics::Scales{}, drawn);
    QCOMPARE(tableText(table(f)), statics::valuesTableLines(expected).join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // A load of weight 1.0 at the default scale is 100 kN, and it is known before anything is
    // drawn.
    QCOMPARE(cell(table(f), "F1"), QStringLiteral("100"));
    // Comparing two truth values tests both directions at once: the dash must be there while the
    // components are missing and gone once they are drawn.
    QCOMPARE(cell(table(f), "H") == QStringLiteral("–"), !components);
    QCOMPARE(cell(table(f), "S3") == QStringLiteral("–"), !components);
    QCOMPARE(cell(table(f), "α3") == QStringLiteral("–"), !components);
    QCOMPARE(cell(table(f), "Bv") == QStringLiteral("–"), !components);
    QCOMPARE(cell(table(f), "h4") == QStringLiteral("–"), !arch);
    QCOMPARE(cell(table(f), "f") == QStringLiteral("–"), !arch);
    // The largest moment follows from the loads and the span alone, so it has a value in every
    // row.
    QVERIFY(!cell(table(f), "M0").isEmpty() && cell(table(f), "M0") != QStringLiteral("–"));

    // The window keeps each number with its unit where the line breaks.
    const QString shown = f.mainWindow().findChild<QLabel *>(QStringLiteral("riseCheck"))->text();
    // An ordinary space before a unit would allow a line break there, so the label must not
    // contain one.
    QVERIFY2(!shown.contains(QStringLiteral(" kN")) && !shown.contains(QStringLiteral(" m ")), qPrintable(shown));
    // The no-break spaces are turned into ordinary ones, as riseCheckText writes them.
    const QString check = QString(shown).replace(QChar(0x00A0), QLatin1Char(' '));
    QCOMPARE(check, statics::riseCheckText(expected));
    if (arch) {
        // The exact construction: H · f is M0, and the shown figures' product
        // 146,3 × 20,50 = 2999,15 is only about it.
        QVERIFY(std::abs(*expected.thrust * *expected.rise - expected.largestMoment) < 1e-9 * expected.largestMoment);
        // The thrust is 3000 / 20.5 = 146.34 kN, shown as 146,3. Multiplying the rounded figures
        // gives 2999.15, hence the sign for "about" in front of 3000.
        QCOMPARE(check, QStringLiteral("H · f = 146,3 kN · 20,50 m ≈ 3000 kNm = M₀"));
    } else {
        // Without the arch neither factor is shown, even where the components have already given H
        // its value. M₀ still appears.
        QCOMPARE(check, QStringLiteral("H · f = – · – ; M₀ = 3000 kNm"));
    }
}

void TestValues::copyPutsTheTableOnTheClipboard()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("valuesAction"));
    runFast(f, {QStringLiteral("demonstrationAction")});
    // Emptied first, so that text left from earlier cannot pass for the copy.
    QApplication::clipboard()->clear();
    auto *copy = f.mainWindow().valuesWindow()->findChild<QPushButton *>(QStringLiteral("copyButton"));
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("Kopieren"));
    QTest::mouseClick(copy, Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, statics::valuesTableText(f.scene().values()));
    // What the window shows: the table, and the check line under it last.
    const QString check
        = f.mainWindow().findChild<QLabel *>(QStringLiteral("riseCheck"))->text().replace(QChar(0x00A0), QLatin1Char(' '));
    // The label has no-break spaces and the clipboard ordinary ones, so the check line is
    // converted before the two are compared.
    QCOMPARE(copied, tableText(table(f)) + check + QLatin1Char('\n'));
    QVERIFY(copied.endsWith(QStringLiteral("= M₀\n")));
    // The newline and tab around the letter pin down a whole first cell, not an H somewhere inside
    // the check line.
    QVERIFY(copied.contains(QStringLiteral("\nH\t")));
    QVERIFY(copied.contains(QLatin1Char('\t')));
}

// German decimal comma, English point; the language changed while the window
// shows takes effect at once.
void TestValues::decimalSignFollowsTheLanguage()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("valuesAction"));
    runFast(f, {QStringLiteral("demonstrationAction")});
    // The pointer is used again after the language change, so the window has to be translated in
    // place rather than built anew.
    window::ValuesWindow *window = f.mainWindow().valuesWindow();
    // Slopes have one decimal, heights two at the default scales.
    const QString slope = cell(table(f), "α1");
    const QString height = cell(table(f), "h4");
    QVERIFY2(slope.contains(QLatin1Char(',')) && !slope.contains(QLatin1Char('.')), qPrintable(slope));
    QVERIFY2(height.contains(QLatin1Char(',')), qPrintable(height));
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("riseCheck"))->text().contains(QStringLiteral("M₀")));

    f.trigger(QStringLiteral("languageEnglishAction"));
    QCoreApplication::processEvents(); // the language change is posted
    QCOMPARE(window->windowTitle(), QStringLiteral("Forces and dimensions"));
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("copyButton"))->text(), QStringLiteral("Copy"));
    QCOMPARE(f.action(QStringLiteral("valuesAction"))->text().remove(QLatin1Char('&')), QStringLiteral("Forces and dimensions"));
    // Only the decimal sign may differ: the digits and the number of decimals must stay as they
    // were in German.
    QCOMPARE(cell(table(f), "α1"), QString(slope).replace(QLatin1Char(','), QLatin1Char('.')));
    QCOMPARE(cell(table(f), "h4"), QString(height).replace(QLatin1Char(','), QLatin1Char('.')));
    QCOMPARE(table(f)->horizontalHeaderItem(0)->text(), QStringLiteral("Quantity"));
    // Changing back must restore the very same text, so nothing is lost through reading or
    // rounding the shown numbers.
    f.trigger(QStringLiteral("languageGermanAction"));
    QCoreApplication::processEvents();
    QCOMPARE(cell(table(f), "α1"), slope);
}

// "Last 1,0 ≙ … kN" and "Spannweite … m": applied to the values and remembered.
void TestValues::dialogAppliesAndRemembersScales()
{
    {
        ProgramFixture f;
        QVERIFY(f.startUp());
        f.trigger(QStringLiteral("valuesAction"));
        runFast(f, {QStringLiteral("demonstrationAction")});
        QCOMPARE(f.scene().scales(), statics::Scales{});
        // The outcome is noted here and verified after the dialog has closed. A failing QVERIFY
        // inside the lambda would leave only the lambda and skip the line that closes the dialog.
        bool seen = false;
        // Has to be registered before the menu command, which does not return until the dialog has
        // been dealt with.
        fixture::onNextModal([&](QWidget *modal) {
            auto *kilonewtons = modal->findChild<QSpinBox *>(QStringLiteral("kilonewtonsBox"));
            auto *span = modal->findChild<QSpinBox *>(QStringLiteral("spanBox"));
            if (kilonewtons && span) {
                // Checks the defaults, 100 kN per load and a span of 40 m, together with the
                // ranges 10 to 1000 and 10 to 200, before anything is changed.
                seen = kilonewtons->value() == 100 && span->value() == 40 && kilonewtons->minimum() == 10
                    && kilonewtons->maximum() == 1000 && span->minimum() == 10 && span->maximum() == 200;
                kilonewtons->setValue(160);
                span->setValue(50);
            }
            // Placed outside the condition so that the dialog closes even if a box was not found;
            // the failure then shows up in seen.
            static_cast<QDialog *>(modal)->accept();
        });
        f.trigger(QStringLiteral("loadsAndPoleAction"));
        QVERIFY(seen);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(f.scene().scales(), (statics::Scales{160, 50}));
        QCOMPARE(QSettings().value(QStringLiteral("kilonewtonsPerLoad")).toInt(), 160);
        QCOMPARE(QSettings().value(QStringLiteral("spanMetres")).toInt(), 50);
        // The dialog's OK blanks the drawing like any change of the settings; the
        // loads are known at once at the new scale.
        QCOMPARE(cell(table(f), "F1"), QStringLiteral("160"));
        // The construction has to be run again, since the accepted dialog blanked the drawing and
        // the comparison below expects every value.
        runFast(f, {QStringLiteral("demonstrationAction")});
        const statics::ForceValues expected(f.scene().construction(), statics::Scales{160, 50},
                                          {true, f.scene().construction().demonstratedPlaces()});
        QCOMPARE(tableText(table(f)), statics::valuesTableLines(expected).join(QLatin1Char('\n')) + QLatin1Char('\n'));

        // Cancel changes nothing.
        fixture::onNextModal([](QWidget *modal) {
            // A value unlike the present 160 is entered, so a cancel that still applied it would
            // be noticed.
            if (auto *kilonewtons = modal->findChild<QSpinBox *>(QStringLiteral("kilonewtonsBox")))
                kilonewtons->setValue(500);
            static_cast<QDialog *>(modal)->reject();
        });
        f.trigger(QStringLiteral("loadsAndPoleAction"));
        QCOMPARE(f.scene().scales(), (statics::Scales{160, 50}));
    }
    ProgramFixture again(window::Language::German, ProgramFixture::Preferences::FromEarlierRun);
    // Checked before startUp: the remembered scales are already in the scene when the fixture has
    // been built.
    QCOMPARE(again.scene().scales(), (statics::Scales{160, 50}));
    QVERIFY(again.startUp());
    bool shown = false;
    fixture::onNextModal([&](QWidget *modal) {
        auto *kilonewtons = modal->findChild<QSpinBox *>(QStringLiteral("kilonewtonsBox"));
        auto *span = modal->findChild<QSpinBox *>(QStringLiteral("spanBox"));
        shown = kilonewtons && span && kilonewtons->value() == 160 && span->value() == 50;
        static_cast<QDialog *>(modal)->reject();
    });
    again.trigger(QStringLiteral("loadsAndPoleAction"));
    QVERIFY(shown);
}

void TestValues::firstFrameShowsTheCommandLineSettings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("key");   // a row that only these settings show so
    QTest::addColumn<QString>("value");
    // The default has seven loads, so a row F9 or F11 exists only if the argument took effect.
    QTest::newRow("--loads 9") << QStringList{"--loads", "9"} << "F9" << "100";
    QTest::newRow("--loads 11") << QStringList{"--loads", "11"} << "F11" << "100";
    // A load of weight 1.0 becomes 160 kN, where the default scale would show 100.
    QTest::newRow("--kn-per-load 160") << QStringList{"--kn-per-load", "160"} << "F1" << "160";
    // The ninth weight is 0.5, so F9 is 0.5 × 100 = 50 kN. This row combines count, weights and
    // pole distance.
    QTest::newRow("--loads 9 --weights") << QStringList{"--loads", "9", "--weights", "1.6,1.6,1.2,1,1,1,1,1,0.5", "--pole-distance", "80"} << "F9" << "50";
}

// "Kräfte und Maße" left on at the end of the last run: the values window of a run
// started with settings of its own shows their values from its first frame on,
// never those of the defaults that the start-up routine sets before them.
void TestValues::firstFrameShowsTheCommandLineSettings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, key);
    QFETCH(QString, value);

    // The preferences are written by hand to stand for an earlier run that ended with the item on.
    // This must come before the fixture, which is told to keep them.
    QSettings preferences;
    preferences.clear();
    preferences.setValue(QStringLiteral("values"), true);
    // The program's name goes first, as in argv, and the row's arguments follow it.
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments);
    QVERIFY(!parsed.exitCode);
    ProgramFixture f(window::Language::German, ProgramFixture::Preferences::FromEarlierRun);
    // The fixture's program is replaced by one with the parsed options, which must happen before
    // startUp.
    f.program = std::make_unique<startup::Program>(parsed.options);
    // Created after the fixture but before startUp, during which the window shows for the first
    // time.
    FirstShownTable first;
    QVERIFY(f.startUp());
    QVERIFY(f.mainWindow().valuesWindow() && f.mainWindow().valuesWindow()->isVisible());
    QCOMPARE(cell(table(f), key), value);
    // Shows that the filter did catch the window; the comparison below then rests on a real first
    // frame.
    QVERIFY(!first.text.isNull());
    // Were the defaults shown first and replaced later, the recorded text would differ from the
    // table as it stands now.
    QCOMPARE(first.text, tableText(table(f)));
}

// With the item off the label picture is never drawn or shown, and turning it
// off after a construction with labels leaves the drawing exactly as a run
// without them has it.
void TestValues::offLeavesTheDrawingAsItIs()
{
    const QStringList commands{"demonstrationAction", "measuringLinesAction"};
    // Declared outside the block because the picture must outlive the first run to be compared
    // with the second.
    QImage plain;
    {
        ProgramFixture f;
        QVERIFY(f.startUp());
        runFast(f, commands);
        const drawing::Picture &labels = f.picture(QStringLiteral("valueLabels"));
        QVERIFY(!labels.isVisible());
        // Being hidden is not enough: the labels must not even have been given a surface to draw
        // on.
        QVERIFY(!labels.hasSurface());
        QVERIFY(!f.mainWindow().valuesWindow());
        plain = f.grabStage();
    }
    ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("valuesAction"));
    // The same commands as in the first run, this time with labels drawn along the way.
    runFast(f, commands);
    QVERIFY(f.picture(QStringLiteral("valueLabels")).isVisible());
    f.trigger(QStringLiteral("valuesAction"));
    QVERIFY(!f.picture(QStringLiteral("valueLabels")).isVisible());
    // Compares the whole stage, so a trace of a label left in any other picture would show as a
    // difference.
    QCOMPARE(f.grabStage(), plain);
}

// Shown with the values above every picture, even a figure brought to the front
// after them; a press passes through them to the figure beneath.
void TestValues::labelsLieAboveAndLetTheMouseThrough()
{
    ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("valuesAction"));
    runFast(f, {QStringLiteral("demonstrationAction")});
    drawing::Picture &labels = f.picture(QStringLiteral("valueLabels"));
    QVERIFY(labels.isVisible());
    QVERIFY(labels.letsMouseThrough());
    // The last picture in the stacking order is the topmost one.
    QCOMPARE(f.stage().stackingOrder().back(), &labels);
    // The button brings a figure to the front, which must still end up below the labels.
    f.control<QPushButton>(QStringLiteral("forceButton3"))->click();
    QCOMPARE(f.stage().stackingOrder().back(), &labels);

    scene::Scene &s = f.scene();
    const statics::ForceFigure &figure = s.construction().figure(3);
    // The figure's coordinates count from the corner of its own image, so the image's place on the
    // stage is added. Ten pixels below the top of the load the point lies on the line rather than
    // at its very end.
    const QPoint onLoad = s.forceImages()[3]->geometry().topLeft() + QPoint(figure.loadTop.x(), figure.loadTop.y() + 10);
    // The press goes to the stage, which must find the figure under the labels that cover it.
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, onLoad);
    QVERIFY(s.draggingFigure());
    // Ends the drag, after which the labels must still be on top.
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, onLoad);
    QCOMPARE(f.stage().stackingOrder().back(), &labels);

    // A blank drawing area (a new setting) has nothing to label.
    f.trigger(QStringLiteral("loads9Action"));
    QVERIFY(!labels.isVisible());
    // The labels return with the next drawn step, without the item being touched again.
    runFast(f, {QStringLiteral("initialSceneAction")});
    QVERIFY(labels.isVisible());
}

void TestValues::csvFromCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<statics::LoadsAndPole>("settings");
    QTest::addColumn<statics::Scales>("scales");
    QTest::addColumn<bool>("components");
    QTest::addColumn<bool>("arch");

    // Equals the settings that --pole-distance 60 produces, since the count and the weights keep
    // their defaults.
    const statics::LoadsAndPole seven = sevenLoadsAt60();
    QTest::newRow("moved, 7 loads at 60") << QStringList{"--step", "moved", "--pole-distance", "60"} << seven << statics::Scales{}
                                          << true << true;
    QTest::newRow("total: only the loads") << QStringList{"--step", "total", "--pole-distance", "60"} << seven << statics::Scales{}
                                           << false << false;
    QTest::newRow("components") << QStringList{"--step", "components", "--pole-distance", "60"} << seven << statics::Scales{}
                                << true << false;
    statics::LoadsAndPole heavy;
    heavy.count = 9;
    heavy.weights = statics::heavyLocomotiveWeights(9);
    heavy.poleDistance = 80;
    // The settings count the pole's height with the opposite sign to the option: --pole-height 20
    // becomes -20.
    heavy.poleHeight = -20;
    QStringList weights;
    // Weights are whole tenths, and their numbering starts at 1: a stored 16 is passed as "1.6".
    // QString::number writes a point whatever the locale, so the comma stays free to separate the
    // list.
    for (int n = 1; n <= 9; ++n)
        weights << QString::number(heavy.weights[n] / 10.0, 'f', 1);
    QTest::newRow("moved, 9 unequal loads, own scales")
        << QStringList{"--step", "moved", "--loads", "9", "--weights", weights.join(','), "--pole-distance", "80",
                       "--pole-height", "20", "--kn-per-load", "160", "--span", "55"}
        << heavy << statics::Scales{160, 55} << true << true;
}

// The built program writes the CSV of the step without a window; the values are
// those of the construction for that setting.
void TestValues::csvFromCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(statics::LoadsAndPole, settings);
    QFETCH(statics::Scales, scales);
    QFETCH(bool, components);
    QFETCH(bool, arch);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("out.csv"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a platform or display setting the program cannot lean on the test's own environment
    // and must manage without a screen.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // No preferences of the user's: their scales would change the numbers.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(environment);
    // The path of the built program comes in as a macro from the build. The options under test
    // follow the file name.
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), QStringList{QStringLiteral("--values"), name} + arguments);
    // Waits up to two minutes, well beyond Qt's default of 30 seconds, so a slow machine does not
    // fail the test.
    QVERIFY(program.waitForFinished(120000));
    // The exit code below has a meaning only if the process ended normally and did not crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();

    const statics::Construction construction(settings);
    statics::DrawnSoFar drawn;
    drawn.components = components;
    if (arch)
        drawn.figures = construction.demonstratedPlaces();
    // Compared byte for byte, so the order of rows, the decimals and the line ends count as well.
    QCOMPARE(csv, statics::valuesCsv(statics::ForceValues(construction, scales, drawn)));
    QVERIFY(csv.startsWith("name,value,unit\nF1,"));
    // A quantity not drawn yet keeps its row and unit but has an empty value, where the window's
    // table shows a dash.
    QCOMPARE(csv.contains("\nH,,kN\n"), !components);
    QCOMPARE(csv.contains("\nf,,m\n"), !arch);
    QVERIFY(!csv.contains("\nM0,,"));
}

void TestValues::csvFileThatCannotBeWritten()
{
    QTemporaryDir dir;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(environment);
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const QString name = dir.filePath(QStringLiteral("missing/out.csv"));
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), {QStringLiteral("--values"), name, QStringLiteral("--step"), QStringLiteral("moved")});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    // The message must name the file, so the user can see which path failed.
    QVERIFY2(error.contains(name), qPrintable(error));
    QVERIFY(!QFile::exists(name));
}

void TestValues::loadCaseCsvFromCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<statics::LoadsAndPole>("settings");
    QTest::addColumn<statics::Scales>("scales");
    QTest::addColumn<statics::CaseWeights>("caseWeights");
    // The option lists one weight per load from the first on, while the array is in tenths and
    // leaves index 0 unused. So "0,0,1,…" becomes 0, then 0, 0, 10 and so on: loads 1 and 2 are
    // empty, 3 to 7 weigh 1.0.
    QTest::newRow("7 equal, the train two spacings right")
        << QStringList{"--case-weights", "0,0,1,1,1,1,1"} << sevenLoadsAt60() << statics::Scales{}
        << statics::CaseWeights{0, 0, 0, 10, 10, 10, 10, 10};
    statics::LoadsAndPole heavy;
    heavy.count = 9;
    heavy.weights = statics::heavyLocomotiveWeights(9);
    heavy.poleDistance = 80;
    QStringList weights;
    for (int n = 1; n <= 9; ++n)
        weights << QString::number(heavy.weights[n] / 10.0, 'f', 1);
    // The fourth number, 2, lands at index 4 as 20 tenths. At 160 kN per unit of weight this is a
    // single load of 320 kN.
    QTest::newRow("9 heavy locomotive, a single load, own scales")
        << QStringList{"--loads", "9", "--weights", weights.join(','), "--pole-distance", "80", "--kn-per-load", "160",
                       "--span", "55", "--case-weights", "0,0,0,2,0,0,0,0,0"}
        << heavy << statics::Scales{160, 55} << statics::CaseWeights{0, 0, 0, 0, 20, 0, 0, 0, 0, 0};
}

// --step case writes the design's rows and the case's after them.
void TestValues::loadCaseCsvFromCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(statics::LoadsAndPole, settings);
    QFETCH(statics::Scales, scales);
    QFETCH(statics::CaseWeights, caseWeights);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("case.csv"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), QStringList{"--values", name, "--step", "case"} + arguments);
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 0);
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();

    const statics::Construction construction(settings);
    // The case is carried by the finished arch, so the design's values are expected complete, with
    // components and all figures.
    const statics::ForceValues design(construction, scales, {true, construction.demonstratedPlaces()});
    const statics::LoadCaseValues loadCase = statics::loadCaseValues(construction, scales, caseWeights);
    QCOMPARE(csv, statics::valuesCsv(design, statics::loadCaseRows(loadCase)));
    // The design's rows come first and unchanged; the case may only add rows after them.
    QVERIFY(csv.startsWith(statics::valuesCsv(design)));
    // The largest moment of the case closes the file, written with three decimals.
    QVERIFY(csv.endsWith(QByteArray("\nMmax,") + QByteArray::number(loadCase.largestMoment, 'f', 3) + ",kNm\n"));
    // These figures hold only for seven equal loads at the default scales. The other row is
    // covered by the comparison with the statics code above.
    if (settings.count == 7) {
        // Worked out by hand: the beam under loads 3 ... 7 has 2666.67 kNm at the
        // middle hanger, where the arch stands f = 20.5 m above its supports, so
        // H = 130.081 kN; at hanger 2 the beam's 1111.11 kNm less H times the
        // arch's 11.389 m leaves -370.370 kNm.
        QVERIFY(csv.contains("\nFc1,0.000,kN\nFc2,0.000,kN\nFc3,100.000,kN\n"));
        // The moment at the middle hanger divided by the rise: 2666.67 / 20.5 = 130.081.
        QVERIFY(csv.contains("\nHc,130.081,kN\n"));
        // 130.081 × 11.389 = 1481.48, and 1111.11 - 1481.48 = -370.37. The minus sign shows that
        // the thrust's share outweighs the beam's moment here.
        QVERIFY(csv.contains("\nM2,-370.370,kNm\n"));
        QVERIFY(csv.contains("\ne1,0.000,m\n"));
        // At the middle hanger H times the rise takes up the beam's moment exactly, 2666.67 -
        // 130.081 × 20.5 = 0, so no distance is left there either.
        QVERIFY(csv.contains("\ne4,0.000,m\n"));
        // The largest moment is given by its size without the sign: it comes from the -370.370 at
        // hanger 2.
        QVERIFY(csv.contains("\nMmax,370.370,kNm\n"));
    }
}

// Supplies main with the application object the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestValues)
#include "tst_values.moc"
