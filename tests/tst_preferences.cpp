// The preferences as they lie on the disk: a file that an earlier run left is read
// value for value, what is set is written with the same keys and in the same form,
// and a value never set is not written at all.

#include "window/preferences.h"

#include "startup/program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

namespace {

// Every preference chosen once, as the program has always kept them.
const QByteArray kEveryValue = "[General]\n"
                               "feedback=true\n"
                               "kilonewtonsPerLoad=160\n"
                               "language=en\n"
                               "magnification=150\n"
                               "saveFolder=/home/lehrer/Bilder\n"
                               "spanMetres=55\n"
                               "values=true\n"
                               "whiteBackground=true\n"
                               "\n"
                               "[worksheet]\n"
                               "folder=/home/lehrer/Dokumente\n"
                               "landscape=true\n"
                               "printer=true\n"
                               "solution=false\n"
                               "task=true\n";

// A default-constructed QSettings finds its file from the application and organisation names, so
// the path is only right once initTestCase() has set them.
QString fileName()
{
    return QSettings().fileName();
}

// Reads the raw bytes rather than going through QSettings, so keys, order and quoting can be
// compared as they lie on the disk. A file that cannot be opened gives an empty array, the same as
// an empty file.
QByteArray fileText()
{
    // QSettings may hold changes back in memory. Objects for the same file share that state within
    // a process, so syncing a temporary one also writes out what others have set.
    QSettings().sync();
    QFile file(fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tests share one settings file. Each starts from an empty one because init() clears it, so
// none may count on values another has left.
class TestPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void earlierRunIsRead();
    void everyValueIsWrittenAsBefore();
    void unsetValuesAreDefaultsAndStayUnwritten();
    void worksheetChoiceWithoutASheet();
    void lastLoadsAndPoleKeptExactly();
    void lastLoadsAndPoleEditedByHand_data();
    void lastLoadsAndPoleEditedByHand();
};

// Runs once, before the first init(). The names must be set by then, since init() clears whichever
// file they lead to.
void TestPreferences::initTestCase()
{
    // The names the program keeps its preferences under, in this test process's own
    // configuration folder (privateconfig.cpp).
    startup::setApplicationNames();
    // Stops the run if the path is not the expected one, before anything is cleared or written
    // there.
    QVERIFY(fileName().endsWith(QLatin1String("/woelbkraft/woelbkraft.conf")));
}

// Qt Test calls this before every test function and again before every data row, so a row cannot
// see the keys of the row before it.
void TestPreferences::init()
{
    QSettings().clear();
}

// The file is written as plain bytes, not through the setters, so a key renamed alike in getter
// and setter would still be noticed here.
void TestPreferences::earlierRunIsRead()
{
    {
        // QFile creates the file but not its folder, which may not exist yet in a fresh
        // configuration folder.
        QVERIFY(QDir().mkpath(QFileInfo(fileName()).absolutePath()));
        QFile file(fileName());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kEveryValue);
    }
    // Built only after the block above has closed the file, since until then the bytes may still
    // sit in QFile's buffer.
    const window::Preferences preferences;
    QCOMPARE(preferences.feedback(), true);
    QCOMPARE(preferences.valuesShown(), true);
    QCOMPARE(preferences.scales(), (statics::Scales{160, 55}));
    QCOMPARE(preferences.magnification(), 150);
    QCOMPARE(preferences.languageCode(), QStringLiteral("en"));
    QCOMPARE(preferences.whiteBackground(), true);
    QCOMPARE(preferences.folder(window::Preferences::Folder::Pictures), QStringLiteral("/home/lehrer/Bilder"));
    QCOMPARE(preferences.folder(window::Preferences::Folder::Worksheets), QStringLiteral("/home/lehrer/Dokumente"));
    // The members stand in the order task, solution, landscape, printer, which is not the
    // alphabetical order of the keys in the file.
    QCOMPARE(preferences.worksheetChoice(), (window::WorksheetChoice{true, false, true, true}));
}

// The setters run in a different order from the lines expected, so the comparison also relies on
// QSettings sorting the keys within a section.
void TestPreferences::everyValueIsWrittenAsBefore()
{
    {
        window::Preferences preferences;
        preferences.setFeedback(true);
        preferences.setValuesShown(true);
        preferences.setScales({160, 55});
        preferences.setMagnification(150);
        preferences.setLanguageCode(QStringLiteral("en"));
        preferences.setWhiteBackground(true);
        preferences.setFolder(window::Preferences::Folder::Pictures, QStringLiteral("/home/lehrer/Bilder"));
        preferences.setFolder(window::Preferences::Folder::Worksheets, QStringLiteral("/home/lehrer/Dokumente"));
        preferences.setWorksheetChoice({true, false, true, true});
    }
    // Compares byte for byte: an additional key, a changed number format or a different section
    // name fails here.
    QCOMPARE(fileText(), kEveryValue);
}

// A value is written when it is set, and only its own keys.
void TestPreferences::unsetValuesAreDefaultsAndStayUnwritten()
{
    window::Preferences preferences;
    QCOMPARE(preferences.feedback(), false);
    QCOMPARE(preferences.valuesShown(), false);
    QCOMPARE(preferences.scales(), statics::Scales{});
    QCOMPARE(preferences.magnification(), 100);
    QCOMPARE(preferences.languageCode(), QString());
    QCOMPARE(preferences.whiteBackground(), false);
    QCOMPARE(preferences.folder(window::Preferences::Folder::Pictures), QString());
    QCOMPARE(preferences.folder(window::Preferences::Folder::Worksheets), QString());
    QCOMPARE(preferences.worksheetChoice(), window::WorksheetChoice{});
    // The getters above must not have stored the defaults they returned.
    QCOMPARE(QSettings().allKeys(), QStringList());

    // These values equal the defaults, yet both keys must appear: being set is what counts, not
    // differing from the default.
    preferences.setScales({});
    preferences.setFolder(window::Preferences::Folder::Worksheets, QStringLiteral("/tmp"));
    QStringList keys = QSettings().allKeys();
    // Sorted so that the comparison does not depend on the order in which allKeys() lists them.
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("kilonewtonsPerLoad"), QStringLiteral("spanMetres"), QStringLiteral("worksheet/folder")}));
}

// A choice without a sheet is never written; one edited into the file by hand
// gives both sheets, and keeps the rest.
void TestPreferences::worksheetChoiceWithoutASheet()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("worksheet/task"), false);
        settings.setValue(QStringLiteral("worksheet/solution"), false);
        settings.setValue(QStringLiteral("worksheet/landscape"), true);
    }
    // Task and solution were both false and come back true, landscape stays as edited, and
    // printer, which was not written, is false.
    QCOMPARE(window::Preferences().worksheetChoice(), (window::WorksheetChoice{true, true, true, false}));
}

// "Lasten und Pol …" as last accepted: its own keys, the pole to the last bit, the cable.
void TestPreferences::lastLoadsAndPoleKeptExactly()
{
    QCOMPARE(window::Preferences().lastLoadsAndPole(), std::nullopt);
    window::LoadsAndPoleChoice choice;
    choice.settings.count = 9;
    // Weights are counted from 1, so indices 2 and 9 are the second and last entries of the nine
    // written below; those left alone show up as 10.
    choice.settings.weights[2] = 12;
    choice.settings.weights[9] = 20;
    // Neither 100/3 nor -2/7 has a finite decimal form, so a value stored with too few digits
    // would fail the exact comparison below.
    choice.settings.poleDistance = 100.0 / 3;
    choice.settings.poleHeight = -2.0 / 7;
    choice.settings.cable = true;
    choice.levelSupports = true;
    window::Preferences().setLastLoadsAndPole(choice);
    QCOMPARE(window::Preferences().lastLoadsAndPole(), std::optional(choice));
    const QByteArray text = fileText();
    // The weights are one string, and QSettings puts it in quotes because bare commas would make
    // it a list. The two pole values are left out here and checked by the round trip above.
    for (const char *line : {"[lastLoadsAndPole]\n", "cable=true\n", "count=9\n", "levelSupports=true\n", "weights=\"10,12,10,10,10,10,10,10,20\"\n"})
        QVERIFY2(text.contains(line), text.constData());
    QStringList keys = QSettings().allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"lastLoadsAndPole/cable", "lastLoadsAndPole/count", "lastLoadsAndPole/levelSupports", "lastLoadsAndPole/poleDistance",
                                "lastLoadsAndPole/poleHeight", "lastLoadsAndPole/weights"}));
}

// The columns are strings so that a row can hold text that is no number. Each refused row breaks
// one condition: with 8 loads, for instance, there are 8 weights, so only the count can be the
// cause.
void TestPreferences::lastLoadsAndPoleEditedByHand_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("weights");
    QTest::addColumn<QString>("poleDistance");
    QTest::addColumn<QString>("poleHeight");
    QTest::addColumn<bool>("kept");
    // Distance 30 and height 100 lie exactly on their limits, which must still be accepted; the
    // rows with 29.5 and -100.5 lie half a pixel outside.
    QTest::newRow("as written") << 7 << "10,10,10,20,10,10,10" << "30" << "100" << true;
    QTest::newRow("8 loads") << 8 << "10,10,10,10,10,10,10,10" << "60" << "0" << false;
    QTest::newRow("a weight too few") << 7 << "10,10,10,10,10,10" << "60" << "0" << false;
    QTest::newRow("a weight too light") << 7 << "10,10,10,4,10,10,10" << "60" << "0" << false;
    QTest::newRow("a weight no number") << 7 << "10,10,10,x,10,10,10" << "60" << "0" << false;
    QTest::newRow("pole too near") << 7 << "10,10,10,10,10,10,10" << "29.5" << "0" << false;
    QTest::newRow("pole too high") << 7 << "10,10,10,10,10,10,10" << "60" << "-100.5" << false;
    // QString converts "nan" to a double without an error, and every ordering comparison with it
    // is false. A check that only asks whether the value is below the least or above the most
    // would let it through.
    QTest::newRow("pole not a number") << 7 << "10,10,10,10,10,10,10" << "nan" << "0" << false;
    QTest::newRow("pole missing") << 7 << "10,10,10,10,10,10,10" << "" << "0" << false;
}

// What lies outside the limits is not offered: "Zuletzt verwendet" stays disabled.
void TestPreferences::lastLoadsAndPoleEditedByHand()
{
    QFETCH(int, count);
    QFETCH(QString, weights);
    QFETCH(QString, poleDistance);
    QFETCH(QString, poleHeight);
    QFETCH(bool, kept);
    {
        // Neither levelSupports nor cable is written, so the kept row also shows that both are
        // read as false when their keys are absent.
        QSettings settings;
        settings.setValue(QStringLiteral("lastLoadsAndPole/count"), count);
        settings.setValue(QStringLiteral("lastLoadsAndPole/weights"), weights);
        settings.setValue(QStringLiteral("lastLoadsAndPole/poleDistance"), poleDistance);
        settings.setValue(QStringLiteral("lastLoadsAndPole/poleHeight"), poleHeight);
    }
    const std::optional<window::LoadsAndPoleChoice> read = window::Preferences().lastLoadsAndPole();
    QCOMPARE(read.has_value(), kept);
    // The optional may only be dereferenced when it holds a value; the comparison above has
    // already left the function if it differs from what the row expects.
    if (kept) {
        QCOMPARE(read->settings.weights[4], 20);
        QCOMPARE(read->settings.poleDistance, 30.0);
        QCOMPARE(read->settings.poleHeight, 100.0);
        QVERIFY(!read->levelSupports);
        // Kept by a version without the cable: the arch.
        QVERIFY(!read->settings.cable);
    }
}

// Starts a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
