// The command line: --help, the options for magnification, full screen and
// export, and what is refused (with status 2 and one line that names the problem)
// before any window exists.

#include "app/commandline.h"

#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noOptionsStartsAsUsual();
    void helpListsOptions();
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void TestCommandLine::noOptionsStartsAsUsual()
{
    const app::ParsedCommandLine parsed = app::parseCommandLine({QStringLiteral("woelbkraft")});
    QVERIFY(!parsed.exitCode);
    QVERIFY(parsed.output.isEmpty());
    QCOMPARE(parsed.options.zoomPercent, std::optional<int>());
    QVERIFY(!parsed.options.fullScreen);
    QVERIFY(parsed.options.exportFile.isEmpty());
}

void TestCommandLine::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("zoom"); // 0: not given
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("exportFile");
    QTest::addColumn<int>("step"); // app::ExportStep
    const int initial = int(app::ExportStep::Initial);
    QTest::newRow("zoom 150") << QStringList{"--zoom", "150"} << 150 << false << QString() << initial;
    QTest::newRow("zoom=200, full screen") << QStringList{"--zoom=200", "--fullscreen"} << 200 << true << QString() << initial;
    QTest::newRow("zoom 100") << QStringList{"--zoom", "100"} << 100 << false << QString() << initial;
    QTest::newRow("export") << QStringList{"--export", "a.png"} << 0 << false << "a.png" << initial;
    QTest::newRow("export PDF, components") << QStringList{"--export", "Blatt.PDF", "--step", "components"} << 0 << false
                                            << "Blatt.PDF" << int(app::ExportStep::Components);
    QTest::newRow("step first, total") << QStringList{"--step", "total", "--export", "b.png", "--zoom", "200"} << 200
                                       << false << "b.png" << int(app::ExportStep::TotalForce);
    QTest::newRow("parallelograms") << QStringList{"--export", "c.pdf", "--step", "parallelograms"} << 0 << false
                                    << "c.pdf" << int(app::ExportStep::Parallelograms);
    QTest::newRow("initial") << QStringList{"--export", "d.png", "--step", "initial"} << 0 << false << "d.png" << initial;
}

void TestCommandLine::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, zoom);
    QFETCH(bool, fullScreen);
    QFETCH(QString, exportFile);
    QFETCH(int, step);
    arguments.prepend(QStringLiteral("woelbkraft"));
    const app::ParsedCommandLine parsed = app::parseCommandLine(arguments);
    QVERIFY2(!parsed.exitCode, qPrintable(parsed.output));
    QCOMPARE(parsed.options.zoomPercent, zoom ? std::optional<int>(zoom) : std::optional<int>());
    QCOMPARE(parsed.options.fullScreen, fullScreen);
    QCOMPARE(parsed.options.exportFile, exportFile);
    QCOMPARE(int(parsed.options.exportStep), step);
}

void TestCommandLine::helpListsOptions()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const app::ParsedCommandLine parsed = app::parseCommandLine({QStringLiteral("woelbkraft"), option});
        QCOMPARE(parsed.exitCode, std::optional<int>(0));
        QVERIFY(parsed.output.startsWith(QStringLiteral("Usage: woelbkraft")));
        for (const char *listed : {"--help", "--zoom <percent>", "--fullscreen", "--export <FILE>", "--step <step>"})
            QVERIFY2(parsed.output.contains(QLatin1String(listed)), listed);
    }
}

void TestCommandLine::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named"); // what the error line must mention
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << QStringLiteral("bogus");
    QTest::newRow("stray argument") << QStringList{QStringLiteral("picture.png")} << QStringLiteral("picture.png");
    QTest::newRow("zoom 120") << QStringList{"--zoom", "120"} << QStringLiteral("120");
    QTest::newRow("zoom text") << QStringList{"--zoom", "big"} << QStringLiteral("big");
    QTest::newRow("zoom 150 %") << QStringList{"--zoom", "150%"} << QStringLiteral("150%");
    QTest::newRow("zoom without value") << QStringList{"--zoom"} << QStringLiteral("zoom");
    QTest::newRow("export JPEG") << QStringList{"--export", "a.jpg"} << QStringLiteral("a.jpg");
    QTest::newRow("export without ending") << QStringList{"--export", "bild"} << QStringLiteral("bild");
    QTest::newRow("export without name") << QStringList{"--export"} << QStringLiteral("export");
    QTest::newRow("step without export") << QStringList{"--step", "total"} << QStringLiteral("--export");
    QTest::newRow("unknown step") << QStringList{"--export", "a.png", "--step", "arch"} << QStringLiteral("arch");
    QTest::newRow("bad zoom with export") << QStringList{"--export", "a.png", "--zoom", "50"} << QStringLiteral("50");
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
