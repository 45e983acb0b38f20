// The worksheet, written by the built program without a window: the task and the
// solution sheet as one A4 page each, text that a PDF reader finds, white paper
// around the drawing, round scales true on paper, the pole far enough out for a
// ruler, answer fields (filled on the solution with the values of --values for
// the same setting) and no label on another.

#include "startup/commandline.h"
#include "statics/task.h"
#include "window/worksheetdialog.h"
#include "programfixture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// The outcome of one program run. An exit code of -1 means that it did not start or did not finish
// in time, which matches neither the 0 nor the 2 the tests expect.
struct Run {
    int exitCode = -1;
    QString error;
};

Run runProgram(const QStringList &arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables the program cannot lean on a display or on a platform plugin chosen
    // for the test run itself, so it has to write its sheets without a window.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), arguments);
    // Also false when the program could not be started. After a timeout the QProcess destructor
    // kills what is still running.
    if (!program.waitForFinished(120000))
        return {};
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
}

// A poppler tool's standard output; empty when it failed or is not there.
QString tool(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.start(name, arguments);
    // A tool that is not installed fails in waitForFinished, a crash in exitStatus and a reported
    // error in exitCode. All three give the same empty string, which the callers use to skip or
    // fail.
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
// The pole's dot, solid inside.
bool isPole(QRgb p) { return std::abs(qRed(p) - 150) < 8 && std::abs(qGreen(p) - 75) < 8 && qBlue(p) < 8; }

// The bounding box of the pixels that `is` picks.
QRect extent(const QImage &image, const std::function<bool(QRgb)> &is)
{
    // The limits start inside out, so the first hit sets all four. If nothing is hit, left keeps
    // INT_MAX and the result is a null rectangle, which isEmpty() reports. Both corners belong to
    // the box: hits from column 10 to 19 give a width of 10.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < image.height(); ++y) {
        // The cast holds only for images with 32 bits a pixel; sheets() converts the page to RGB32
        // before it calls this.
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
    // Green pixels per column, added up over the whole height. They need not be connected, so a
    // dashed line or one crossed by another colour still counts.
    QList<int> counts(image.width(), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            counts[x] += isGreen(row[x]);
    }
    QList<double> centres;
    double sum = 0, weight = 0;
    // Goes one step past the last column so that a line touching the right edge is closed too. The
    // width test must come before counts[x], which has no entry there.
    for (int x = 0; x <= image.width(); ++x) {
        const bool line = x < image.width() && counts[x] >= longest;
        if (line) {
            // Neighbouring columns form one line, and its centre is their mean weighted by green
            // pixels. Columns 100 and 101 with 300 and 900 pixels give (30000 + 90900) / 1200 =
            // 100.75, finer than a whole pixel.
            sum += double(x) * counts[x];
            weight += counts[x];
        } else if (weight > 0) {
            centres << sum / weight;
            sum = weight = 0;
        }
    }
    return centres;
}

// The worksheet dialog of the running program, once it shows.
window::WorksheetDialog *openWorksheetDialog(fixture::ProgramFixture &f)
{
    f.trigger(QStringLiteral("worksheetAction"));
    window::WorksheetDialog *dialog = nullptr;
    // The search is repeated in each round because the dialog may not exist yet when the action
    // returns. A dialog that exists but never becomes visible gives null as well, so callers must
    // check the result.
    const bool shown = QTest::qWaitFor([&] {
        dialog = f.mainWindow().findChild<window::WorksheetDialog *>();
        return dialog && dialog->isVisible();
    });
    return shown ? dialog : nullptr;
}

// The pages of a PDF as text, one string each.
QStringList pagesOf(const QString &file)
{
    QStringList pages;
    // If pdfinfo fails there is no match, the captured text is empty and toInt gives 0. The loop
    // then does not run and the list stays empty.
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(tool(QStringLiteral("pdfinfo"), {file}));
    for (int page = 1; page <= count.captured(1).toInt(); ++page)
        pages << tool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), file,
                                                    QStringLiteral("-")});
    return pages;
}

// The words of a PDF's first page with their boxes, in points.
struct Word {
    QRectF box;
    QString text;
};
QList<Word> wordsOf(const QString &file)
{
    QList<Word> words;
    const QString html = tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        words << Word{QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      m.captured(5)};
    }
    return words;
}

// The values of --values' CSV by key.
QHash<QString, double> csvValues(const QString &file)
{
    QHash<QString, double> values;
    QFile csv(file);
    if (!csv.open(QIODevice::ReadOnly))
        return values;
    for (const QString &line : QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() == 3 && !cells[1].isEmpty())
            values.insert(cells[0], cells[1].toDouble());
    }
    return values;
}

// Whether `value` is m × 10^k for one of `mantissas`, to a millionth.
bool isRound(double value, const QList<double> &mantissas)
{
    if (value <= 0)
        return false;
    const double decade = std::pow(10.0, std::floor(std::log10(value) + 1e-9));
    for (const double m : mantissas)
        if (std::abs(value / decade - m) < 1e-6)
            return true;
    return false;
}

// The next round value above `value` (itself round).
double nextRoundAbove(double value, const QList<double> &mantissas)
{
    const double decade = std::pow(10.0, std::floor(std::log10(value) + 1e-9));
    for (const double m : mantissas)
        if (m * decade > value * (1 + 1e-9))
            return m * decade;
    return mantissas.first() * decade * 10;
}

struct Setting {
    QStringList arguments;
    QList<double> loads{}; // kN, F1 first
    double spanMetres = 40;
    // What the answer fields ask: S of this arch piece, h at this load (0: the middle one).
    int piece = 1;
    int hanger = 0;
    QString code{}; // a task's, printed on both sheets
};

// The setting of --task CODE.
Setting taskSetting(const QString &code)
{
    const statics::Task task = statics::taskFromCode(code);
    Setting setting;
    setting.arguments = QStringList{QStringLiteral("--task"), code};
    for (int n = 1; n <= task.loadsAndPole.count; ++n)
        setting.loads << task.loadsAndPole.weights[n] * task.scales.kilonewtonsPerLoad / 10.0;
    setting.spanMetres = task.scales.spanMetres;
    setting.piece = task.askedPiece;
    setting.hanger = task.askedHeight;
    setting.code = task.code;
    return setting;
}

} // namespace

// QFETCH and addColumn carry the type in a QVariant, which needs this declaration at global scope
// and ahead of their use.
Q_DECLARE_METATYPE(Setting)

class TestWorksheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheets_data();
    void sheets();
    void refusals_data();
    void refusals();
    void dialog_data();
    void dialog();
    void dialogNeedsASheet();
    void failedSaveSaysWhy();
};

void TestWorksheet::sheets_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("language");
    const QList<double> seven(7, 100.0);
    QTest::newRow("7 equal loads") << Setting{{}, seven} << false << "de";
    QTest::newRow("7 equal loads, landscape") << Setting{{}, seven} << true << "de";
    QTest::newRow("9 equal loads") << Setting{{"--loads", "9"}, QList<double>(9, 100.0)} << false << "de";
    QTest::newRow("9 equal loads, landscape") << Setting{{"--loads", "9"}, QList<double>(9, 100.0)} << true << "de";
    QTest::newRow("11 equal loads") << Setting{{"--loads", "11"}, QList<double>(11, 100.0)} << false << "en";
    QTest::newRow("11 equal loads, landscape") << Setting{{"--loads", "11"}, QList<double>(11, 100.0)} << true << "de";
    QTest::newRow("11 equal loads, 250 kN, 60 m")
        << Setting{{"--loads", "11", "--kn-per-load", "250", "--span", "60"}, QList<double>(11, 250.0), 60} << false << "de";
    // "Lokomotive schwer": the loads under the locomotive 1.6, under the tender 1.2.
    QTest::newRow("heavy locomotive, 7 loads")
        << Setting{{"--weights", "1.6,1.2,1,1,1,1,1"}, {160, 120, 100, 100, 100, 100, 100}} << false << "de";
    QTest::newRow("heavy locomotive, 11 loads, landscape")
        << Setting{{"--loads", "11", "--weights", "1.6,1.6,1.2,1,1,1,1,1,1,1,1", "--pole-distance", "80"},
                   {160, 160, 120, 100, 100, 100, 100, 100, 100, 100, 100}}
        << true << "de";
    // The pole as far out as it stands inside the area, and higher.
    QTest::newRow("11 loads, far high pole, landscape")
        << Setting{{"--loads", "11", "--weights", "1.6,1.6,1.2,1,1,1,1,1,1,1,1", "--pole-distance", "127", "--pole-height", "30"},
                   {160, 160, 120, 100, 100, 100, 100, 100, 100, 100, 100}}
        << true << "en";
    QTest::newRow("uneven, 160 kN a load, landscape")
        << Setting{{"--weights", "1,1,1.6,1.6,1.2,1,1", "--kn-per-load", "160"}, {160, 160, 256, 256, 192, 160, 160}} << true << "en";
    QTest::newRow("free pole, English")
        << Setting{{"--pole-distance", "90", "--pole-height", "40"}, seven} << false << "en";
    QTest::newRow("unequal, low pole, 9 loads")
        << Setting{{"--loads", "9", "--weights", "0.5,2,0.5,2,0.5,2,0.5,2,0.5", "--pole-distance", "120", "--pole-height", "-30"},
                   {50, 200, 50, 200, 50, 200, 50, 200, 50}}
        << false << "de";
    // A task's loads, pole, scales and questions, and its code on both sheets.
    QTest::newRow("task MUELLER7") << taskSetting(QStringLiteral("mueller7")) << false << "de";
    QTest::newRow("task 4B, landscape, English") << taskSetting(QStringLiteral("4B")) << true << "en";
    QTest::newRow("task KLASSE7A, landscape") << taskSetting(QStringLiteral("Klasse7a")) << true << "de";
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
        // The task's code on both sheets, and only a task's.
        const QString exercise = german ? QStringLiteral("Übung") : QStringLiteral("exercise");
        if (setting.code.isEmpty())
            QVERIFY2(!text.contains(exercise), qPrintable(text));
        else
            QVERIFY2(simplified.contains(exercise + QLatin1Char(' ') + setting.code), qPrintable(text));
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
            // The check line: "=" only between numbers equal as shown.
            const QRegularExpressionMatch check = QRegularExpression(
                QStringLiteral("H · f = ([0-9]+)[.,]([0-9]) kN · ([0-9]+)[.,]([0-9]{2}) m ([=≈]) ([0-9]+) kNm (?:(= M₀)|≈ M₀ = ([0-9]+) kNm)"))
                                                      .match(simplified);
            QVERIFY2(check.hasMatch(), qPrintable(simplified));
            const long long figures = (check.captured(1).toLongLong() * 10 + check.captured(2).toLongLong())
                                    * (check.captured(3).toLongLong() * 100 + check.captured(4).toLongLong()); // 10^-3 kNm
            const long long product = check.captured(6).toLongLong();
            QCOMPARE(check.captured(5) == QStringLiteral("="), figures == product * 1000);
            if (check.captured(7).isEmpty())
                QVERIFY2(check.captured(8).toLongLong() != product, qPrintable(check.captured(0)));
            // The exact construction: H · f is M0, whatever the pixels.
            QVERIFY2(!check.captured(7).isEmpty(), qPrintable(check.captured(0)));
            if (setting.arguments.isEmpty()) // 7 equal loads, the pole at 60 in the middle
                QCOMPARE(check.captured(0), QStringLiteral("H · f = 146,3 kN · 20,50 m ≈ 3000 kNm = M₀"));
        }
        // The scales in words, round: 1 m ≙ 1, 2, 2,5, 4 or 5 mm × 10^k; 100 kN ≙ 1, 2, 2,5 or 5 mm × 10^k.
        const QRegularExpressionMatch lengthScale = QRegularExpression(german ? QStringLiteral("Längenmaßstab: 1 m ≙ ([0-9.,]+) mm")
                                                                              : QStringLiteral("Length scale: 1 m ≙ ([0-9.,]+) mm"))
                                                        .match(text);
        const QRegularExpressionMatch forceScale = QRegularExpression(german ? QStringLiteral("Kräftemaßstab: 100 kN ≙ ([0-9.,]+) mm")
                                                                             : QStringLiteral("Force scale: 100 kN ≙ ([0-9.,]+) mm"))
                                                       .match(text);
        QVERIFY2(lengthScale.hasMatch() && forceScale.hasMatch(), qPrintable(text));
        const double mmPerMetre = number(lengthScale.captured(1));
        const double mmPerHundredKn = number(forceScale.captured(1));
        QVERIFY2(isRound(mmPerMetre, {1, 2, 2.5, 4, 5}), qPrintable(lengthScale.captured(0)));
        QVERIFY2(isRound(mmPerHundredKn, {1, 2, 2.5, 5}), qPrintable(forceScale.captured(0)));

        // The answer fields: H, f, S1, the middle h and the check, each with its
        // unit; empty on the task, the exact values on the solution.
        const QString layoutText = tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        const int hanger = setting.hanger ? setting.hanger : (setting.loads.size() + 1) / 2;
        const QString piece = QStringLiteral("S%1").arg(setting.piece);
        struct Field {
            QString label;
            QString key;
            QString unit;
            int decimals;
        };
        const QList<Field> fields{{"H", "H", "kN", 1}, {"f", "f", "m", 2}, {piece, piece, "kN", 1},
                                  {QStringLiteral("h%1").arg(hanger), QStringLiteral("h%1").arg(hanger), "m", 2},
                                  {"H\\s*·\\s*f", "M0", "kNm", 0}, {"M₀", "M0", "kNm", 0}};
        const QHash<QString, double> exact = csvValues(csv);
        QLocale locale(german ? QLocale::German : QLocale::English);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        for (const Field &field : fields) {
            const QRegularExpression pattern(QStringLiteral("(?:^|\\s)%1\\s*=\\s+(?:([-0-9.,]+)\\s+)?%2(?:\\s|$)").arg(field.label, field.unit),
                                             QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = pattern.match(layoutText);
            QVERIFY2(match.hasMatch(), qPrintable(field.label + QStringLiteral(" in ") + layoutText));
            if (!isSolution) {
                QVERIFY2(match.captured(1).isEmpty(), qPrintable(match.captured(0)));
                continue;
            }
            QVERIFY(exact.contains(field.key));
            QCOMPARE(match.captured(1), locale.toString(exact[field.key], 'f', field.decimals));
        }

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

        // The scales are true on paper: the span between the first and the last
        // line of action is the span at the length scale, the load line all loads
        // together at the force scale, the pole H at the force scale to its right.
        const double mmPerDot = 25.4 / 300;
        const QList<double> lines = greenLines(page, 200);
        QCOMPARE(lines.size(), setting.loads.size());
        const double spanMm = (lines.last() - lines.first()) * mmPerDot;
        const QRect teal = extent(page, isTeal);
        const QRect purple = extent(page, isPurple);
        const QRect blue = extent(page, isBlue);
        QVERIFY(!teal.isEmpty() && !purple.isEmpty() && !blue.isEmpty());
        // The pole's dot right of the load line: the columns that cross it (a few
        // pixels where a ray's edge meets black are not the dot).
        int poleLeft = INT_MAX, poleRight = INT_MIN;
        for (int x = blue.right() + 1; x < page.width(); ++x) {
            int count = 0;
            for (int y = 0; y < page.height(); ++y)
                count += isPole(page.pixel(x, y));
            if (count >= 5) {
                poleLeft = std::min(poleLeft, x);
                poleRight = std::max(poleRight, x);
            }
        }
        QVERIFY(poleLeft <= poleRight);
        const QRect brown(poleLeft, 0, poleRight - poleLeft + 1, 1);
        QVERIFY2(blue.height() > 20 * blue.width(), "the load line stands upright");
        const auto within = [](double measured, double wanted) { return std::abs(measured / wanted - 1) < 0.01; };
        QVERIFY2(within(spanMm, setting.spanMetres * mmPerMetre),
                 qPrintable(QStringLiteral("span %1 mm at 1 m ≙ %2 mm").arg(spanMm).arg(mmPerMetre)));
        const double loadLineMm = (blue.height() + 1) * mmPerDot;
        QVERIFY2(within(loadLineMm, totalLoad / 100 * mmPerHundredKn),
                 qPrintable(QStringLiteral("load line %1 mm at 100 kN ≙ %2 mm").arg(loadLineMm).arg(mmPerHundredKn)));
        const double poleMm = (brown.center().x() - (blue.left() + blue.right()) / 2.0) * mmPerDot;
        QVERIFY2(within(poleMm, thrust / 100 * mmPerHundredKn), qPrintable(QStringLiteral("pole %1 mm, H %2 kN; load line x %3 … %4, pole x %5 … %6").arg(poleMm).arg(thrust).arg(blue.left()).arg(blue.right()).arg(brown.left()).arg(brown.right())));
        // The pole far enough out for a ruler, or the force scale the largest whose
        // load line the page could hold (from the load line's top to the margin).
        if (poleMm < 40) {
            const double roomMm = page.height() * mmPerDot - 15 - blue.top() * mmPerDot;
            QVERIFY2(totalLoad / 100 * nextRoundAbove(mmPerHundredKn, {1, 2, 2.5, 5}) > roomMm,
                     qPrintable(QStringLiteral("pole %1 mm at 100 kN ≙ %2 mm, %3 mm of room").arg(poleMm).arg(mmPerHundredKn).arg(roomMm)));
        }
        // The bars: true to their scales, of a round length worth reading (15 to
        // 40 mm), and written beside them.
        const double barMetres = (teal.width() + 1) * mmPerDot / mmPerMetre;
        const double barKilonewtons = (purple.width() + 1) * mmPerDot / mmPerHundredKn * 100;
        for (const auto &[value, unit] : {std::pair{barMetres, QStringLiteral("m")}, std::pair{barKilonewtons, QStringLiteral("kN")}}) {
            double nearest = 0;
            for (double decade = 0.01; decade <= 10000; decade *= 10)
                for (const double m : {1.0, 2.0, 5.0})
                    if (std::abs(m * decade - value) < std::abs(nearest - value))
                        nearest = m * decade;
            QVERIFY2(within(value, nearest), qPrintable(QStringLiteral("a bar of %1 %2").arg(value).arg(unit)));
            QVERIFY2(simplified.contains(QStringLiteral(" %1 %2").arg(locale.toString(nearest), unit)),
                     qPrintable(QStringLiteral("%1 %2").arg(nearest).arg(unit)));
        }
        for (const int bar : {teal.width(), purple.width()})
            QVERIFY2(bar >= 14.5 / 25.4 * 300 && bar <= 40.5 / 25.4 * 300, qPrintable(QString::number(bar)));

        // No label touches another: the boxes of the words on the page.
        const QList<Word> words = wordsOf(file);
        QVERIFY(words.size() > 50);
        for (int i = 0; i < words.size(); ++i)
            for (int j = i + 1; j < words.size(); ++j) {
                const QRectF overlap = words[i].box.adjusted(0.3, 0.3, -0.3, -0.3) & words[j].box.adjusted(0.3, 0.3, -0.3, -0.3);
                QVERIFY2(overlap.isEmpty(), qPrintable(QStringLiteral("'%1' and '%2' overlap").arg(words[i].text, words[j].text)));
            }
    }
}

void TestWorksheet::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("names"); // part of the one line
    QTest::newRow("not a PDF") << QStringList{"--worksheet", "blatt.png"} << "--worksheet";
    QTest::newRow("solution not a PDF") << QStringList{"--solution", "blatt"} << "--solution";
    QTest::newRow("bad page") << QStringList{"--worksheet", "a.pdf", "--page", "quer"} << "--page";
    // The value is valid, but there is no sheet for it to apply to.
    QTest::newRow("page alone") << QStringList{"--page", "landscape"} << "--page";
    // The complaint must name the option that makes the arch too high, not the sheet that was
    // asked for.
    QTest::newRow("arch does not fit") << QStringList{"--solution", "a.pdf", "--pole-height", "100"} << "--pole-height";
}

// Refused before anything is written, with one line naming the option, status 2.
void TestWorksheet::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, names);
    // Parsed inside the test first, to see the message itself; the first entry takes the place of
    // the program name. An empty exitCode fails the comparison below.
    const startup::ParsedCommandLine parsed = startup::parseCommandLine(QStringList{QStringLiteral("woelbkraft")} + arguments);
    QCOMPARE(parsed.exitCode, std::optional<int>(2));
    QVERIFY2(!parsed.output.trimmed().contains(QLatin1Char('\n')), qPrintable(parsed.output));
    QVERIFY2(parsed.output.contains(names), qPrintable(parsed.output));

    QTemporaryDir dir;
    // Moves the file names into the temporary folder and leaves options and words such as "quer"
    // alone: "a.pdf" and "blatt.png" get the folder in front. A file written in spite of the
    // refusal would then show up in the last check.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^(.*\\.pdf|blatt.*)$")), dir.filePath(QStringLiteral("\\1")));
    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.error.trimmed().count(QLatin1Char('\n')), 0);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestWorksheet::dialog_data()
{
    QTest::addColumn<bool>("task");
    QTest::addColumn<bool>("solution");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("printer");
    QTest::newRow("both, portrait, PDF file") << true << true << false << false;
    QTest::newRow("solution, landscape, PDF file") << false << true << true << false;
    QTest::newRow("task, landscape, printer") << true << false << true << true;
    QTest::newRow("both, portrait, printer") << true << true << false << true;
}

// "Extras" > "Arbeitsblatt …": the chosen sheets of the settings in effect, one
// page each, the task first, to a PDF file or the printer; the choice is
// remembered, and a cancelled dialog writes nothing.
void TestWorksheet::dialog()
{
    QFETCH(bool, task);
    QFETCH(bool, solution);
    QFETCH(bool, landscape);
    QFETCH(bool, printer);
    QTemporaryDir dir;
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    // Set before the dialog opens, because the file dialog is expected to start in this folder.
    QSettings().setValue(QStringLiteral("worksheet/folder"), dir.path());
    // Differs from the default of seven loads, so the "9 Lasten" looked for later can only come
    // from the settings in effect.
    f.trigger(QStringLiteral("loads9Action"));

    window::WorksheetDialog *dialog = openWorksheetDialog(f);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal); // opened, not run in a loop of its own
    // The widgets are found by object name; renaming one in the dialog leaves a null pointer here.
    dialog->findChild<QCheckBox *>(QStringLiteral("taskBox"))->setChecked(task);
    dialog->findChild<QCheckBox *>(QStringLiteral("solutionBox"))->setChecked(solution);
    dialog->findChild<QRadioButton *>(landscape ? QStringLiteral("landscapeButton") : QStringLiteral("portraitButton"))->setChecked(true);
    dialog->findChild<QRadioButton *>(printer ? QStringLiteral("printerButton") : QStringLiteral("pdfButton"))->setChecked(true);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();

    const QString name = dir.filePath(QStringLiteral("blatt.pdf"));
    if (printer) {
        QPrintDialog *print = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (print = f.mainWindow().findChild<QPrintDialog *>(QStringLiteral("worksheetPrintDialog"))) && print->isVisible(); }));
        QCOMPARE(print->printer()->pageLayout().orientation(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // What choosing "print to file" does.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        // Format and name must be set before done(), since accepting the dialog is what sets off
        // the printing.
        print->printer()->setOutputFileName(name);
        print->done(QDialog::Accepted);
    } else {
        QFileDialog *files = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (files = f.mainWindow().findChild<QFileDialog *>(QStringLiteral("worksheetFileDialog"))) && files->isVisible(); }));
        QCOMPARE(files->directory().absolutePath(), QDir(dir.path()).absolutePath());
        // The proposed name depends on the task alone: with both sheets it is still
        // "Arbeitsblatt.pdf", and only the solution by itself gives "Lösung.pdf".
        QCOMPARE(QFileInfo(files->selectedFiles().value(0)).fileName(),
                 task ? QStringLiteral("Arbeitsblatt.pdf") : QStringLiteral("Lösung.pdf"));
        // The name typed once the dialog has read its folder (it puts its own proposal back then).
        bool loaded = false;
        if (auto *model = files->findChild<QFileSystemModel *>())
            connect(model, &QFileSystemModel::directoryLoaded, files, [&loaded] { loaded = true; });
        // If the folder was read before the connection was made, the signal is missed. Running out
        // of time is therefore only reported, and the test goes on.
        if (!QTest::qWaitFor([&] { return loaded; }, 2000))
            qInfo("the file dialog has not read its folder within 2 s");
        if (auto *field = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            field->setText(QStringLiteral("blatt"));
        else
            files->selectFile(name);
        // accept() is protected in QFileDialog but public in QDialog; the cast gives access, and
        // the virtual call still reaches the file dialog's own version.
        static_cast<QDialog *>(files)->accept();
    }
    // Keeps trying while the event loop runs. A missing file has size 0, and the limit keeps a
    // file just created from passing as finished.
    QTRY_VERIFY(QFileInfo(name).size() > 1000);
    if (tool(QStringLiteral("pdfinfo"), {name}).isEmpty())
        QSKIP("poppler-utils are not installed");
    const QStringList pages = pagesOf(name);
    QCOMPARE(pages.size(), int(task) + int(solution));
    for (int i = 0; i < pages.size(); ++i) {
        // With both sheets page 0 is the task and page 1 the solution. With the solution alone,
        // !task makes page 0 the solution.
        const bool isSolution = !task || i == 1;
        QVERIFY2(pages[i].contains(QStringLiteral("Bogenbrücke: die Stützlinie zeichnen")), qPrintable(pages[i]));
        QVERIFY2(pages[i].contains(isSolution ? QStringLiteral("Lösung") : QStringLiteral("Aufgabe")), qPrintable(pages[i]));
        QCOMPARE(pages[i].contains(QRegularExpression(QStringLiteral("H = [0-9]"))), isSolution);
        // The settings in effect: 9 loads.
        QVERIFY2(pages[i].contains(QStringLiteral("Gegeben: 9 Lasten")), qPrintable(pages[i]));
    }
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(tool(QStringLiteral("pdfinfo"), {name}));
    QCOMPARE(size.captured(1).toDouble() > size.captured(2).toDouble(), landscape);
    if (!printer)
        QCOMPARE(QSettings().value(QStringLiteral("worksheet/folder")).toString(), QFileInfo(name).absolutePath());

    // The next dialog offers the same choice; cancelled, it writes nothing and asks nothing more.
    QFile::remove(name);
    dialog = openWorksheetDialog(f);
    QVERIFY(dialog);
    // Four bools in the order of the struct's members; swapping two would still compile.
    const window::WorksheetChoice expected{task, solution, landscape, printer};
    QCOMPARE(dialog->choice(), expected);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    // Gives a dialog opened by mistake time to appear. findChild also finds hidden ones, so the
    // file or print dialog of the first part must be deleted by now, not just closed.
    QTest::qWait(200);
    QVERIFY(!f.mainWindow().findChild<QFileDialog *>());
    QVERIFY(!f.mainWindow().findChild<QPrintDialog *>());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// OK takes at least one sheet.
void TestWorksheet::dialogNeedsASheet()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    window::WorksheetDialog *dialog = openWorksheetDialog(f);
    QVERIFY(dialog);
    QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    auto *task = dialog->findChild<QCheckBox *>(QStringLiteral("taskBox"));
    auto *solution = dialog->findChild<QCheckBox *>(QStringLiteral("solutionBox"));
    // The choice is remembered between dialogs, so this holds only if the settings the fixture
    // starts with carry no other choice.
    QVERIFY(task->isChecked() && solution->isChecked()); // the first choice: both
    QVERIFY(ok->isEnabled());
    task->setChecked(false);
    QVERIFY(ok->isEnabled());
    solution->setChecked(false);
    QVERIFY(!ok->isEnabled());
    // Taken together the steps show that either sheet alone is enough, and that OK comes back once
    // a sheet is chosen again.
    solution->setChecked(true);
    QVERIFY(ok->isEnabled());
    dialog->reject();
}

// A file that cannot be written: the message box says why, nothing is written,
// and the next dialog opens where the last worksheet went, not in the folder that
// failed.
void TestWorksheet::failedSaveSaysWhy()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("datei.txt")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QSettings().setValue(QStringLiteral("worksheet/folder"), dir.path());

    window::WorksheetDialog *dialog = openWorksheetDialog(f);
    QVERIFY(dialog);
    dialog->findChild<QRadioButton *>(QStringLiteral("pdfButton"))->setChecked(true);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QFileDialog *files = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (files = f.mainWindow().findChild<QFileDialog *>(QStringLiteral("worksheetFileDialog"))) && files->isVisible(); }));
    // A file stands where the folder should be.
    const QString name = dir.filePath(QStringLiteral("datei.txt/blatt.pdf"));
    files->setOption(QFileDialog::DontConfirmOverwrite);
    if (auto *field = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        field->setText(name);
    else
        files->selectFile(name);
    static_cast<QDialog *>(files)->accept();

    QMessageBox *box = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) != nullptr; }));
    const QString prefix = QStringLiteral("Das Arbeitsblatt konnte nicht gespeichert werden: ");
    QVERIFY2(box->text().startsWith(prefix) && box->text().contains(QStringLiteral("Den Ordner „")), qPrintable(box->text()));
    box->done(QMessageBox::Ok);
    QVERIFY(!QFileInfo::exists(name));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("datei.txt")});
    QCOMPARE(QSettings().value(QStringLiteral("worksheet/folder")).toString(), dir.path());
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
