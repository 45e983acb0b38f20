// The page address's query as the browser build's options: each item becomes the
// command line option of its name, and the command line reads them as it reads
// its own.

#include "startup/commandline.h"
#include "startup/pageaddress.h"

#include <QTest>

// Checks that a page address's query ends up as the same run as the equivalent command line. The
// query first becomes a list of "--name=value" arguments, which one test compares literally.
// Others put a program name in front of that list, pass it to the ordinary parser and look at the
// options, exit code or output that result. For refusals, the same mistake is also parsed as typed
// arguments, and the two messages must match. The last test takes the query from an environment
// variable instead of a parameter.
class TestPageAddress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void argumentsOfQuery_data();
    void argumentsOfQuery();
    void queryGivesTheRun();
    void badValueIsRefusedAsOnTheCommandLine();
    void taskOfQuery_data();
    void taskOfQuery();
    void badTaskIsRefusedAsOnTheCommandLine_data();
    void badTaskIsRefusedAsOnTheCommandLine();
    void unsetQueryAddsNothing();
};

void TestPageAddress::argumentsOfQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << "" << QStringList{};
    QTest::newRow("only the question mark") << "?" << QStringList{};
    QTest::newRow("one") << "?lang=en" << QStringList{"--lang=en"};
    QTest::newRow("without question mark") << "lang=en" << QStringList{"--lang=en"};
    // Only "&" separates items, so the nine weights with their commas stay one argument, and the
    // order of the query is kept.
    QTest::newRow("several, in order") << "?loads=9&lang=en&weights=1.6,1.2,1,1,0.5,2,2,1,1"
                                       << QStringList{"--loads=9", "--lang=en", "--weights=1.6,1.2,1,1,0.5,2,2,1,1"};
    // An item without "=" and one with nothing after it both become a bare switch: "show-values="
    // gives "--show-values", with no trailing "=".
    QTest::newRow("switch") << "?fullscreen&show-values=" << QStringList{"--fullscreen", "--show-values"};
    QTest::newRow("escapes decoded") << "?weights=1%2C2%2C3" << QStringList{"--weights=1,2,3"};
    // The plus sign must not turn into a blank as in form encoding, or the sign of "+20" would be
    // lost.
    QTest::newRow("plus kept") << "?pole-height=+20" << QStringList{"--pole-height=+20"};
    QTest::newRow("empty items skipped") << "?&&lang=de&&" << QStringList{"--lang=de"};
    // "=9" has no option name to put after "--", so it is dropped while the items after it still
    // count.
    QTest::newRow("nameless value skipped") << "?=9&loads=7" << QStringList{"--loads=7"};
}

void TestPageAddress::argumentsOfQuery()
{
    QFETCH(QString, query);
    QFETCH(QStringList, arguments);
    QCOMPARE(startup::argumentsFromQuery(query), arguments);
}

void TestPageAddress::queryGivesTheRun()
{
    // The parser expects the program name as the first element, so it is put before the arguments
    // from the query.
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(
        QStringList{QStringLiteral("woelbkraft")}
        + startup::argumentsFromQuery(QStringLiteral("?lang=en&loads=9&pole-distance=120&speed=fast&zoom=150")));
    // An unset exit code means that the arguments were accepted and the run goes on; otherwise the
    // parser's output explains the failure.
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    QCOMPARE(parsed.options.language, std::optional(window::Language::English));
    QCOMPARE(parsed.options.loads, std::optional(9));
    QCOMPARE(parsed.options.poleDistance, std::optional(120));
    QCOMPARE(parsed.options.speed, std::optional(scene::Speed::Fast));
    QCOMPARE(parsed.options.zoomPercent, std::optional(150));
}

void TestPageAddress::badValueIsRefusedAsOnTheCommandLine()
{
    const startup::ParsedCommandLine fromQuery = startup::parseCommandLine(
        QStringList{QStringLiteral("woelbkraft")} + startup::argumentsFromQuery(QStringLiteral("?loads=8")));
    // Here name and value are two arguments, while the query yields the single "--loads=8"; the
    // message must not depend on that form.
    const startup::ParsedCommandLine fromCommandLine =
        startup::parseCommandLine({QStringLiteral("woelbkraft"), QStringLiteral("--loads"), QStringLiteral("8")});
    QCOMPARE(fromQuery.exitCode, std::optional(2));
    QCOMPARE(fromQuery.output, fromCommandLine.output);
}

// A task in the address starts the same task as --task: its code as the
// command line normalises it.
void TestPageAddress::taskOfQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("code");
    QTest::newRow("upper case") << "?task=BOGEN42" << "BOGEN42";
    QTest::newRow("lower case") << "?lang=de&task=bogen42" << "BOGEN42";
    QTest::newRow("blanks around, escaped") << "?task=%20k7%20" << "K7";
    // Twelve characters are the most a code may have; the thirteen of "ABCDEFGHIJ123" are refused
    // below.
    QTest::newRow("longest") << "?task=ABCDEFGHIJ12" << "ABCDEFGHIJ12";
}

void TestPageAddress::taskOfQuery()
{
    QFETCH(QString, query);
    QFETCH(QString, code);
    const startup::ParsedCommandLine parsed =
        startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + startup::argumentsFromQuery(query));
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    QCOMPARE(parsed.options.taskCode, code);
}

void TestPageAddress::badTaskIsRefusedAsOnTheCommandLine_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("commandLine");
    // %C3%B6 is the UTF-8 form of "ö", so both sides hand the parser the same text.
    QTest::newRow("umlaut") << "?task=b%C3%B6gen" << QStringList{"--task", "bögen"};
    QTest::newRow("too long") << "?task=ABCDEFGHIJ123" << QStringList{"--task", "ABCDEFGHIJ123"};
    // The empty value is dropped, leaving a bare "--task", so the refusal is the one for a missing
    // value.
    QTest::newRow("empty") << "?task=" << QStringList{"--task"};
    // Each of the two options is accepted alone; it is their combination that is refused.
    QTest::newRow("with loads") << "?loads=9&task=K7" << QStringList{"--loads", "9", "--task", "K7"};
}

void TestPageAddress::badTaskIsRefusedAsOnTheCommandLine()
{
    QFETCH(QString, query);
    QFETCH(QStringList, commandLine);
    const startup::ParsedCommandLine fromQuery =
        startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + startup::argumentsFromQuery(query));
    const startup::ParsedCommandLine fromCommandLine =
        startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + commandLine);
    QCOMPARE(fromQuery.exitCode, std::optional(2));
    QCOMPARE(fromQuery.output, fromCommandLine.output);
    // A refused run carries no task code, even where the code itself is valid, as K7 is beside
    // --loads.
    QVERIFY(fromQuery.options.taskCode.isEmpty());
}

void TestPageAddress::unsetQueryAddsNothing()
{
    // The variable may be inherited from the environment the test is started in, so it is cleared
    // first.
    qunsetenv("WOELBKRAFT_PAGE_QUERY");
    QCOMPARE(startup::pageArguments(), QStringList{});
    // The second call must see the new value, so the query has to be read afresh each time and not
    // kept from the first call.
    qputenv("WOELBKRAFT_PAGE_QUERY", "?lang=en");
    QCOMPARE(startup::pageArguments(), QStringList{QStringLiteral("--lang=en")});
    qunsetenv("WOELBKRAFT_PAGE_QUERY");
}

QTEST_MAIN(TestPageAddress)
#include "tst_pageaddress.moc"
