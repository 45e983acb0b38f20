// The command line: --help, and what is refused (with status 2 and one line that
// names the problem) before any window exists.

#include "app/commandline.h"

#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noOptionsStartsAsUsual();
    void helpListsOptions();
    void languageForOneRun_data();
    void languageForOneRun();
    void refused_data();
    void refused();
};

void TestCommandLine::noOptionsStartsAsUsual()
{
    const app::ParsedCommandLine parsed = app::parseCommandLine({QStringLiteral("woelbkraft")});
    QVERIFY(!parsed.exitCode);
    QVERIFY(parsed.output.isEmpty());
    QVERIFY(!parsed.options.language);
}

void TestCommandLine::languageForOneRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<app::Language>("language");
    QTest::newRow("de") << QStringList{QStringLiteral("--lang"), QStringLiteral("de")} << app::Language::German;
    QTest::newRow("en") << QStringList{QStringLiteral("--lang"), QStringLiteral("en")} << app::Language::English;
    QTest::newRow("en with =") << QStringList{QStringLiteral("--lang=en")} << app::Language::English;
    QTest::newRow("single dash") << QStringList{QStringLiteral("-lang"), QStringLiteral("en")} << app::Language::English;
    QTest::newRow("last one counts") << QStringList{QStringLiteral("--lang=en"), QStringLiteral("--lang=de")}
                                     << app::Language::German;
}

void TestCommandLine::languageForOneRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(app::Language, language);
    arguments.prepend(QStringLiteral("woelbkraft"));
    const app::ParsedCommandLine parsed = app::parseCommandLine(arguments);
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    QCOMPARE(parsed.options.language, std::optional<app::Language>(language));
}

void TestCommandLine::helpListsOptions()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const app::ParsedCommandLine parsed = app::parseCommandLine({QStringLiteral("woelbkraft"), option});
        QCOMPARE(parsed.exitCode, std::optional<int>(0));
        QVERIFY(parsed.output.startsWith(QStringLiteral("Usage: woelbkraft")));
        QVERIFY(parsed.output.contains(QStringLiteral("--help")));
        QVERIFY(parsed.output.contains(QStringLiteral("--lang <de|en>")));
    }
}

void TestCommandLine::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named"); // what the error line must mention
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << QStringLiteral("bogus");
    QTest::newRow("stray argument") << QStringList{QStringLiteral("picture.png")} << QStringLiteral("picture.png");
    QTest::newRow("unknown language") << QStringList{QStringLiteral("--lang"), QStringLiteral("fr")} << QStringLiteral("--lang");
    QTest::newRow("language in capitals") << QStringList{QStringLiteral("--lang=EN")} << QStringLiteral("--lang");
    QTest::newRow("empty language") << QStringList{QStringLiteral("--lang=")} << QStringLiteral("--lang");
    QTest::newRow("language without value") << QStringList{QStringLiteral("--lang")} << QStringLiteral("lang");
}

void TestCommandLine::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    arguments.prepend(QStringLiteral("woelbkraft"));
    const app::ParsedCommandLine parsed = app::parseCommandLine(arguments);
    QCOMPARE(parsed.exitCode, std::optional<int>(2));
    QVERIFY2(parsed.output.contains(named), qPrintable(parsed.output));
    QVERIFY2(!parsed.output.trimmed().contains(QLatin1Char('\n')), qPrintable(parsed.output));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
