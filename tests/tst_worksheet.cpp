// The worksheet, written by the built program without a window: the task and the
// solution sheet as one A4 page each, text that a PDF reader finds, white paper
// around the drawing, scale bars true to the drawing, and the solution's values
// equal to those of --values for the same setting.

#include "app/commandline.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

struct Run {
    int exitCode = -1;
    QString error;
};

Run runProgram(const QStringList &arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), arguments);
    if (!program.waitForFinished(120000))
        return {};
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
}

// A poppler tool's standard output; empty when it failed or is not there.
QString tool(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.start(name, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A decimal number as the sheet writes it in either language.
double number(const QString &text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Pixels that are mostly (more than half covered by) the given colour of the
// sheet, told apart from black text and from each other.
bool isGreen(QRgb p) { return qRed(p) < 128 && qBlue(p) < 128 && qGreen(p) > qRed(p) + 60; }
bool isBlue(QRgb p) { return qBlue(p) > 128 && qRed(p) < 128 && qGreen(p) < 128; }
bool isTeal(QRgb p) { return qRed(p) < 128 && qGreen(p) > qRed(p) + 60 && std::abs(qGreen(p) - qBlue(p)) < 25; }
bool isPurple(QRgb p) { return qGreen(p) < 128 && qRed(p) > qGreen(p) + 60 && std::abs(qRed(p) - qBlue(p)) < 25; }

// The bounding box of the pixels that `is` picks.
QRect extent(const QImage &image, const std::function<bool(QRgb)> &is)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (is(row[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return left == INT_MAX ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The x centres of the long vertical green lines (the lines of action), left to right.
QList<double> greenLines(const QImage &image, int longest)
{
    QList<int> counts(image.width(), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            counts[x] += isGreen(row[x]);
    }
    QList<double> centres;
    double sum = 0, weight = 0;
    for (int x = 0; x <= image.width(); ++x) {
        const bool line = x < image.width() && counts[x] >= longest;
        if (line) {
            sum += double(x) * counts[x];
            weight += counts[x];
        } else if (weight > 0) {
            centres << sum / weight;
            sum = weight = 0;
        }
    }
    return centres;
}

struct Setting {
    QStringList arguments;
    QList<double> loads; // kN, F1 first
    double spanMetres = 40;
};

} // namespace

Q_DECLARE_METATYPE(Setting)

class TestWorksheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheets_data();
    void sheets();
    void refusals_data();
    void refusals();
};

void TestWorksheet::sheets_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("language");
    const QList<double> seven(7, 100.0);
    QTest::newRow("7 equal loads") << Setting{{}, seven} << false << "de";
    QTest::newRow("9 equal loads, landscape") << Setting{{"--loads", "9"}, QList<double>(9, 100.0)} << true << "de";
    QTest::newRow("11 equal loads, 250 kN, 60 m")
        << Setting{{"--loads", "11", "--kn-per-load", "250", "--span", "60"}, QList<double>(11, 250.0), 60} << false << "de";
    QTest::newRow("heavy locomotive, 7 loads")
        << Setting{{"--weights", "1,1,1.6,1.6,1.2,1,1"}, {100, 100, 160, 160, 120, 100, 100}} << false << "de";
    QTest::newRow("heavy locomotive, 11 loads, landscape")
        << Setting{{"--loads", "11", "--weights", "1,1,1,1.6,1.6,1.6,1.2,1.2,1,1,1"},
                   {100, 100, 100, 160, 160, 160, 120, 120, 100, 100, 100}}
        << true << "de";
    QTest::newRow("free pole, English")
        << Setting{{"--pole-distance", "90", "--pole-height", "40"}, seven} << false << "en";
    QTest::newRow("unequal, low pole, 9 loads")
        << Setting{{"--loads", "9", "--weights", "0.5,2,0.5,2,0.5,2,0.5,2,0.5", "--pole-distance", "120", "--pole-height", "-30"},
                   {50, 200, 50, 200, 50, 200, 50, 200, 50}}
        << false << "de";
}

void TestWorksheet::sheets()
{
    QFETCH(Setting, setting);
    QFETCH(bool, landscape);
    QFETCH(QString, language);
    const bool german = language == QLatin1String("de");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString task = dir.filePath(QStringLiteral("aufgabe.pdf"));
    const QString solution = dir.filePath(QStringLiteral("loesung.pdf"));
    const QString csv = dir.filePath(QStringLiteral("werte.csv"));
    QStringList arguments = setting.arguments;
    arguments << "--lang" << language << "--worksheet" << task << "--solution" << solution << "--values" << csv << "--step"
              << "moved";
    if (landscape)
        arguments << "--page" << "landscape";
    const Run run = runProgram(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.error));
    if (tool(QStringLiteral("pdfinfo"), {task}).isEmpty())
        QSKIP("poppler-utils (pdfinfo, pdftotext, pdftoppm) are not installed");

    // The thrust of --values for the same setting.
    QFile values(csv);
    QVERIFY(values.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch thrustRow = QRegularExpression(QStringLiteral("\nH,([0-9.]+),kN\n")).match(QString::fromUtf8(values.readAll()));
    QVERIFY(thrustRow.hasMatch());
    const double thrust = thrustRow.captured(1).toDouble();
    const double totalLoad = std::accumulate(setting.loads.begin(), setting.loads.end(), 0.0);

    for (const QString &file : {task, solution}) {
        const bool isSolution = file == solution;
        const QString info = tool(QStringLiteral("pdfinfo"), {file});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        const QString size = landscape ? QStringLiteral("84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)")
                                       : QStringLiteral("595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)");
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + size)), qPrintable(info));

        // The text is real text: the title, the task, each load with its value.
        const QString text = tool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        QVERIFY2(text.contains(german ? QStringLiteral("Bogenbrücke: die Stützlinie zeichnen")
                                      : QStringLiteral("Arch bridge: drawing the line of thrust")),
                 qPrintable(text));
        QVERIFY2(text.contains(german ? QStringLiteral("Zeichne im Kräfteplan") : QStringLiteral("In the force diagram")), qPrintable(text));
        QVERIFY(text.contains(isSolution ? (german ? QStringLiteral("Lösung") : QStringLiteral("Solution"))
                                         : (german ? QStringLiteral("Aufgabe") : QStringLiteral("Task"))));
        const QString simplified = text.simplified();
        for (int n = 1; n <= setting.loads.size(); ++n) {
            const QString load = QStringLiteral("F%1 = %2 kN").arg(n).arg(setting.loads[n - 1]);
            QVERIFY2(simplified.contains(load), qPrintable(load + QStringLiteral(" in ") + text));
        }
        // The task gives nothing of the solution away.
        QCOMPARE(text.contains(QRegularExpression(QStringLiteral("H = [0-9]"))), isSolution);
        QCOMPARE(text.contains(QRegularExpression(QStringLiteral("f = [0-9]"))), isSolution);
        if (isSolution) {
            // H as the sheet writes it is --values' H in its decimals.
            const QRegularExpressionMatch shown = QRegularExpression(QStringLiteral("H = ([0-9]+(?:[.,]([0-9]+))?) kN")).match(text);
            QVERIFY2(shown.hasMatch(), qPrintable(text));
            const double step = std::pow(10.0, -shown.captured(2).size());
            QVERIFY2(std::abs(number(shown.captured(1)) - thrust) <= step / 2 + 1e-9,
                     qPrintable(QStringLiteral("sheet %1, --values %2").arg(shown.captured(1)).arg(thrust)));
            QVERIFY(text.contains(german ? QStringLiteral("Höhe h") : QStringLiteral("Height h")));
            QVERIFY(text.contains(QStringLiteral("M₀")));
        }
        const QRegularExpressionMatch lengthBar = QRegularExpression(german ? QStringLiteral("Längenmaßstab: ([0-9.,]+) m")
                                                                            : QStringLiteral("Length scale: ([0-9.,]+) m"))
                                                      .match(text);
        const QRegularExpressionMatch forceBar = QRegularExpression(german ? QStringLiteral("Kräftemaßstab: ([0-9.,]+) kN")
                                                                           : QStringLiteral("Force scale: ([0-9.,]+) kN"))
                                                     .match(text);
        QVERIFY2(lengthBar.hasMatch() && forceBar.hasMatch(), qPrintable(text));

        // The page as printed, at 300 dpi.
        const QString prefix = dir.filePath(isSolution ? QStringLiteral("l") : QStringLiteral("a"));
        QVERIFY(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                              QStringLiteral("-singlefile"), file, prefix}) == 0);
        const QImage page = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        QCOMPARE(page.width() > page.height(), landscape);
        // White paper: nothing in a 12 mm border, and most of the page white.
        const int border = qRound(12 / 25.4 * 300);
        const QRect inside = page.rect().adjusted(border, border, -border, -border);
        qint64 white = 0;
        for (int y = 0; y < page.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
            for (int x = 0; x < page.width(); ++x) {
                const bool isWhite = row[x] == qRgb(255, 255, 255);
                white += isWhite;
                if (!isWhite && !inside.contains(x, y))
                    QFAIL(qPrintable(QStringLiteral("not white at (%1, %2) outside the drawing").arg(x).arg(y)));
            }
        }
        QVERIFY2(white > 0.8 * page.width() * page.height(), qPrintable(QString::number(double(white) / (page.width() * page.height()))));

        // Both scales are true to the drawing: the length bar against the span
        // between the first and last line of action, the force bar against the
        // load line, which is as long as all loads together.
        const QList<double> lines = greenLines(page, 300);
        QCOMPARE(lines.size(), setting.loads.size());
        const double span = lines.last() - lines.first();
        const QRect teal = extent(page, isTeal);
        const QRect purple = extent(page, isPurple);
        const QRect blue = extent(page, isBlue);
        QVERIFY(!teal.isEmpty() && !purple.isEmpty() && !blue.isEmpty());
        QVERIFY2(blue.height() > 20 * blue.width(), "the load line stands upright");
        const double lengthRatio = (teal.width() / span) / (number(lengthBar.captured(1)) / setting.spanMetres);
        const double forceRatio = (double(purple.width()) / blue.height()) / (number(forceBar.captured(1)) / totalLoad);
        QVERIFY2(std::abs(lengthRatio - 1) < 0.01, qPrintable(QStringLiteral("length bar off by %1").arg(lengthRatio - 1)));
        QVERIFY2(std::abs(forceRatio - 1) < 0.01, qPrintable(QStringLiteral("force bar off by %1").arg(forceRatio - 1)));
        // Bars that are worth reading: 15 to 40 mm.
        for (const int bar : {teal.width(), purple.width()})
            QVERIFY2(bar >= 14.5 / 25.4 * 300 && bar <= 40.5 / 25.4 * 300, qPrintable(QString::number(bar)));
    }
}

void TestWorksheet::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("names"); // part of the one line
    QTest::newRow("not a PDF") << QStringList{"--worksheet", "blatt.png"} << "--worksheet";
    QTest::newRow("solution not a PDF") << QStringList{"--solution", "blatt"} << "--solution";
    QTest::newRow("bad page") << QStringList{"--worksheet", "a.pdf", "--page", "quer"} << "--page";
    QTest::newRow("page alone") << QStringList{"--page", "landscape"} << "--page";
    QTest::newRow("arch does not fit") << QStringList{"--solution", "a.pdf", "--pole-height", "100"} << "--pole-height";
}

// Refused before anything is written, with one line naming the option, status 2.
void TestWorksheet::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, names);
    const app::ParsedCommandLine parsed = app::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments);
    QCOMPARE(parsed.exitCode, std::optional<int>(2));
    QVERIFY2(!parsed.output.trimmed().contains(QLatin1Char('\n')), qPrintable(parsed.output));
    QVERIFY2(parsed.output.contains(names), qPrintable(parsed.output));

    QTemporaryDir dir;
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^(.*\\.pdf|blatt.*)$")), dir.filePath(QStringLiteral("\\1")));
    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.error.trimmed().count(QLatin1Char('\n')), 0);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
