// "Bild speichern …", "Drucken …" and --export: the drawing above the status bar,
// as PNG at the magnification's size, as a one-page A4 landscape PDF, or printed.
// Files appear complete or not at all; a failure says why in a message box and
// the program goes on.

#include "startup/commandline.h"
#include "window/magnifier.h"
#include "output/pictureexport.h"
#include "output/wholefile.h"
#include "window/savepicture.h"
#include "startup/stepexport.h"
#include "fastclock.h"
#include "filedialoganswer.h"
#include "programfixture.h"
#include "filesizelimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>


#include <cerrno>
#include <cmath>

namespace {

const QRect kDrawing(0, 0, 792, 537);

// Runs a poppler tool; empty when it is not there.
QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Answers the next file dialog with `fileName`, or cancels it when that is empty,
// then runs `then`. Records the
// folder the dialog opened in. The dialog is closed whatever happens.
void answerFileDialog(const QString &fileName, QString *openedIn = nullptr, std::function<void()> then = {},
                      std::function<void(QFileDialog *)> beforeName = {})
{
    fixture::onNextModal([fileName, openedIn, then, beforeName](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            static_cast<QDialog *>(modal)->reject();
        } else {
            if (openedIn)
                *openedIn = dialog->directory().absolutePath();
            if (fileName.isEmpty())
                dialog->reject();
            else
                fixture::answerFileDialog(dialog, fileName, beforeName);
        }
        // Only now: a watch started earlier would take the file dialog for the next window.
        if (then)
            then();
    });
}

// Answers the next print dialog as choosing "print to file" with `fileName` does;
// `sawDialog`, when given, says whether it was the print dialog.
void answerPrintDialog(const QString &fileName, bool *sawDialog = nullptr)
{
    fixture::onNextModal([fileName, sawDialog](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        if (sawDialog)
            *sawDialog = dialog != nullptr;
        if (!dialog) {
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(fileName);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
}

// Reads and closes the message box that follows; empty when none opens within a
// second. Other windows (the file dialog on its way out) are left alone.
void readNextMessage(QString *text)
{
    auto *timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(10);
    ++fixture::g_modalWatches;
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->done(QMessageBox::Ok);
        } else if (++*ticks < 100) {
            return;
        }
        --fixture::g_modalWatches;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

// The program with no remembered preferences but one: the save dialog opens in
// the test's folder, never in the user's own.
struct ExportFixture : fixture::ProgramFixture {
    explicit ExportFixture(const QString &folder) { QSettings().setValue(QStringLiteral("saveFolder"), folder); }
};

// The colours of the feedback's ticks on the arch.
constexpr QRgb kTickColour = qRgb(0, 128, 0);
constexpr QRgb kTickRim = qRgb(240, 255, 240);

int tickPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000;
            count += pixel == kTickColour || pixel == kTickRim;
        }
    return count;
}

// The screen as a picture should hold it: without the controls on it (the force
// buttons, the spacing field) and without the ticks.
QImage screenWithoutControlsAndTicks(fixture::ProgramFixture &f)
{
    QList<QWidget *> shown;
    for (QWidget *control : f.stage().findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!control->isHidden()) {
            shown << control;
            control->hide();
        }
    drawing::Picture &marks = f.picture(QStringLiteral("archMarks"));
    const bool marked = marks.isVisible();
    marks.hide();
    const QImage image = f.grabStage().copy(kDrawing);
    marks.setVisible(marked);
    for (QWidget *control : shown)
        control->show();
    return image;
}

// The built program's --export with `arguments`, without a display, with the
// feedback on or off in preferences of its own. A null image when it failed.
QImage exportedPicture(const QString &name, const QStringList &arguments, bool feedback)
{
    QTemporaryDir config;
    QSettings(config.filePath(QStringLiteral("woelbkraft/woelbkraft.conf")), QSettings::IniFormat)
        .setValue(QStringLiteral("feedback"), feedback);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), QStringList{QStringLiteral("--export"), name} + arguments);
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return {};
    return QImage(name).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPictureExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void pngAtMagnification_data();
    void pngAtMagnification();
    void pdfIsOneA4LandscapePage();
    void saveThroughDialog();
    void cancelledDialogChangesNothing();
    void nameWithoutEndingTakesTheChosenType_data();
    void nameWithoutEndingTakesTheChosenType();
    void failedSave_data();
    void failedSave();
    void nameWithoutEnding();
    void whiteBackground();
    void measuringLinesOnlyInTheirStep();
    void ticksStayOnTheScreen_data();
    void ticksStayOnTheScreen();
    void printToPdfFile();
    void cancelledPrintChangesNothing();
    void exportFromCommandLine_data();
    void exportFromCommandLine();
    void exportedArchIsMirrorSymmetric_data();
    void exportedArchIsMirrorSymmetric();
    void exportLeavesOutTheTicks_data();
    void exportLeavesOutTheTicks();
    void exportRefusesBadValues_data();
    void exportRefusesBadValues();
    void writeFailureReasons_data();
    void writeFailureReasons();
    void shortWriteKeepsTheOldFile_data();
    void shortWriteKeepsTheOldFile();
    void folderInTheFilesPlace_data();
    void folderInTheFilesPlace();
    void messagesInTheRunsLanguage_data();
    void messagesInTheRunsLanguage();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPictureExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPictureExport::pngAtMagnification_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("size");
    QTest::newRow("100 %") << 100 << QSize(792, 537);
    QTest::newRow("150 %") << 150 << QSize(1188, 806);
    QTest::newRow("200 %") << 200 << QSize(1584, 1074);
}

// The force polygon after "Teilkräfte": the file is the drawing area as the screen
// shows it at that magnification, above the status bar: at 100 % the drawing
// pixels, larger drawn at that resolution, not the 100 % picture grown into blocks.
void TestPictureExport::pngAtMagnification()
{
    QFETCH(int, percent);
    QFETCH(QSize, size);
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    {
        FastClock fast;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("totalForceAction"));
        f.trigger(QStringLiteral("componentsAction"));
    }
    const QImage small = f.grabStage().copy(kDrawing);
    f.trigger(QStringLiteral("zoom%1Action").arg(percent));
    QCoreApplication::processEvents();
    const QImage screen = f.grabStage().copy(QRect(QPoint(0, 0), size));
    const QString name = m_dir->filePath(QStringLiteral("bild.png"));
    answerFileDialog(name);
    f.trigger(QStringLiteral("savePictureAction"));
    QImageReader reader(name);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), size);

    const qreal m = percent / 100.0;
    const QRect photo = f.picture(QStringLiteral("bridgePhoto")).geometry();
    int drawn = 0;
    int unlikeBlocks = 0;
    for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x) {
            if (saved.pixel(x, y) != screen.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("file pixel (%1, %2) differs from the screen's").arg(x).arg(y)));
            const QPoint source(qFloor(x / m), qFloor(y / m));
            drawn += qBlue(saved.pixel(x, y)) == 255 && qRed(saved.pixel(x, y)) == 0;
            unlikeBlocks += !photo.contains(source) && saved.pixel(x, y) != small.pixel(source);
        }
    QVERIFY2(drawn > 100, "the blue load line is in the file");
    if (percent == 100)
        QCOMPARE(unlikeBlocks, 0);
    else
        QVERIFY2(unlikeBlocks > 1000, qPrintable(QString::number(unlikeBlocks)));
}

void TestPictureExport::pdfIsOneA4LandscapePage()
{
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    {
        FastClock fast;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("totalForceAction"));
    }
    const QString name = m_dir->filePath(QStringLiteral("Blatt.PDF"));
    QCOMPARE(output::writePicture(f.stage(), kDrawing, 1.0, name), QString());
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");

    const QString info = runTool(QStringLiteral("pdfinfo"), {name});
    if (info.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    // The picture is stored without loss (a JPEG would blur its lines), at least at
    // 300 dots per inch.
    const QString images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), name});
    const QStringList rows = images.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 3); // two heading rows, one picture
    const QStringList columns = rows.at(2).simplified().split(QLatin1Char(' '));
    QCOMPARE(columns.at(2), QStringLiteral("image"));
    QCOMPARE(columns.at(8), QStringLiteral("image")); // the encoding: not jpeg
    QVERIFY2(columns.at(12).toInt() >= 300, qPrintable(rows.at(2)));

    // Rendered, the page holds the load line's blue.
    const QString prefix = m_dir->filePath(QStringLiteral("page"));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), name, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());
    int blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            blue += qBlue(page.pixel(x, y)) > 200 && qRed(page.pixel(x, y)) < 80 && qGreen(page.pixel(x, y)) < 80;
    QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
}

void TestPictureExport::saveThroughDialog()
{
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    QCOMPARE(f.action(QStringLiteral("savePictureAction"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(f.action(QStringLiteral("printPictureAction"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

    // The dialog opens in the remembered folder and proposes woelbkraft.png.
    QString firstFolder;
    QString proposed;
    fixture::onNextModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            firstFolder = dialog->directory().absolutePath();
            proposed = dialog->selectedFiles().value(0);
        }
        static_cast<QDialog *>(modal)->reject();
    });
    f.trigger(QStringLiteral("savePictureAction"));
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("woelbkraft.png"));
    QCOMPARE(firstFolder, QDir(m_dir->path()).absolutePath());

    // A save remembers its folder (the remembered one is changed while the dialog is open).
    const QString name = m_dir->filePath(QStringLiteral("Teilkräfte.pdf"));
    answerFileDialog(name, nullptr, [] { QSettings().setValue(QStringLiteral("saveFolder"), QStringLiteral("/")); });
    f.trigger(QStringLiteral("savePictureAction"));
    QVERIFY(QFileInfo(name).size() > 1000);
    // Nothing else is left in the folder (no temporary file).
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("Teilkräfte.pdf")});
    QCOMPARE(QSettings().value(QStringLiteral("saveFolder")).toString(), QFileInfo(name).absolutePath());
}

void TestPictureExport::cancelledDialogChangesNothing()
{
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    QSettings().setValue(QStringLiteral("saveFolder"), m_dir->path());
    const QImage before = f.grabStage();
    QString message;
    // A message box after the dialog would be read and closed.
    answerFileDialog(QString(), nullptr, [&] { readNextMessage(&message); });
    f.trigger(QStringLiteral("savePictureAction"));
    QTest::qWait(1100); // the watch for a message box ends
    QCOMPARE(message, QString());
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(f.grabStage(), before);
    QCOMPARE(f.status(), scene::texts::nextTotalForce);
}

void TestPictureExport::nameWithoutEndingTakesTheChosenType_data()
{
    QTest::addColumn<bool>("pdfChosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start"); // the file's first bytes
    QTest::newRow("PNG, as proposed") << false << QStringLiteral("Blatt 1.png") << QByteArray("\x89PNG");
    QTest::newRow("PDF chosen") << true << QStringLiteral("Blatt 1.pdf") << QByteArray("%PDF");
}

// A learner types "Blatt 1" and saves: the picture is written under the ending of
// the type the dialog shows.
void TestPictureExport::nameWithoutEndingTakesTheChosenType()
{
    QFETCH(bool, pdfChosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    answerFileDialog(m_dir->filePath(QStringLiteral("Blatt 1")), nullptr, {}, [pdfChosen](QFileDialog *dialog) {
        // The type chosen as a user does, in the dialog's list of types.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        if (pdfChosen)
            QTest::keyClick(types, Qt::Key_Down);
    });
    f.trigger(QStringLiteral("savePictureAction"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{written});
    QFile file(m_dir->filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(start.size()), start);
}

void TestPictureExport::failedSave_data()
{
    QTest::addColumn<QString>("relativeName");
    QTest::addColumn<QString>("reason"); // part of the message after the colon
    // A folder that cannot be written to, whoever runs the test: a file stands where its folder should be.
    QTest::newRow("no such folder") << QStringLiteral("datei.txt/bild.png") << QStringLiteral("Den Ordner „");
    QTest::newRow("missing folder") << QStringLiteral("fehlt/bild.png") << QStringLiteral("Den Ordner „");
    QTest::newRow("unknown ending") << QStringLiteral("bild.jpg") << QStringLiteral(".png oder .pdf");
}

void TestPictureExport::failedSave()
{
    QFETCH(QString, relativeName);
    QFETCH(QString, reason);
    QFile blocker(m_dir->filePath(QStringLiteral("datei.txt")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    const QString name = m_dir->filePath(relativeName);
    QString message;
    // The message box opens inside the command, after the dialog.
    answerFileDialog(name, nullptr, [&] { readNextMessage(&message); });
    f.trigger(QStringLiteral("savePictureAction"));
    const QString prefix = QStringLiteral("Das Bild konnte nicht gespeichert werden: ");
    QVERIFY2(message.startsWith(prefix), qPrintable(message));
    QVERIFY2(message.size() > prefix.size(), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(!QFileInfo::exists(name));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("datei.txt")});
    // The next dialog opens where the last picture was saved, not here.
    QCOMPARE(QSettings().value(QStringLiteral("saveFolder")).toString(), m_dir->path());
    // The program goes on.
    FastClock fast;
    f.trigger(QStringLiteral("totalForceAction"));
    QCOMPARE(f.status(), scene::texts::nextComponents);
}

// Without the dialog: a name without an ending writes nothing.
void TestPictureExport::nameWithoutEnding()
{
    ExportFixture f(m_dir->path());
    f.scene().showInitialScene();
    const QString name = m_dir->filePath(QStringLiteral("bild"));
    const QString reason = output::writePicture(f.stage(), kDrawing, 1.0, name);
    QVERIFY2(reason.contains(QStringLiteral(".png oder .pdf")), qPrintable(reason));
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

// "weißer Hintergrund": where the window's grey shows, the file is white; every
// other pixel is the screen's. The choice is remembered, and off by default.
void TestPictureExport::whiteBackground()
{
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    {
        FastClock fast;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("totalForceAction"));
    }
    const QImage screen = f.grabStage().copy(kDrawing);
    const QRgb grey = f.stage().palette().color(QPalette::Window).rgb();
    QVERIFY(grey != qRgb(255, 255, 255));
    bool offAtFirst = true;
    const QString name = m_dir->filePath(QStringLiteral("weiss.png"));
    answerFileDialog(name, nullptr, {}, [&offAtFirst](QFileDialog *dialog) {
        auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("whiteBackgroundBox"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("weißer Hintergrund"));
        offAtFirst = !box->isChecked();
        box->setChecked(true);
    });
    f.trigger(QStringLiteral("savePictureAction"));
    QVERIFY(offAtFirst);
    const QImage saved = QImage(name).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), screen.size());
    int whitened = 0;
    for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x) {
            const QRgb shown = screen.pixel(x, y);
            if (shown == grey) {
                QCOMPARE(saved.pixel(x, y), qRgb(255, 255, 255));
                ++whitened;
            } else if (saved.pixel(x, y) != shown) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs from the screen").arg(x).arg(y)));
            }
        }
    QVERIFY2(whitened > 10000, qPrintable(QString::number(whitened)));

    // The next dialog offers the choice made.
    bool onAgain = false;
    fixture::onNextModal([&onAgain](QWidget *modal) {
        if (auto *box = modal->findChild<QCheckBox *>(QStringLiteral("whiteBackgroundBox")))
            onAgain = box->isChecked();
        static_cast<QDialog *>(modal)->reject();
    });
    f.trigger(QStringLiteral("savePictureAction"));
    QVERIFY(onAgain);
}

// The measuring lines go into the picture while "Messlinien" is the step shown,
// and never after another step, though the screen still shows them.
void TestPictureExport::measuringLinesOnlyInTheirStep()
{
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("measuringLinesAction"));
    drawing::Picture &lines = f.picture(QStringLiteral("measuringLines"));
    QVERIFY(lines.isVisible());
    const auto save = [&](const QString &file) {
        answerFileDialog(m_dir->filePath(file));
        f.trigger(QStringLiteral("savePictureAction"));
        return QImage(m_dir->filePath(file)).convertToFormat(QImage::Format_RGB32);
    };
    // The drawing as the screen shows it, without the controls on it (the spacing
    // field), with or without the overlay.
    const auto screen = [&](bool withLines) {
        QList<QWidget *> shown;
        for (QWidget *control : f.stage().findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!control->isHidden()) {
                shown << control;
                control->hide();
            }
        lines.setVisible(withLines);
        const QImage image = f.grabStage().copy(kDrawing);
        lines.show();
        for (QWidget *control : shown)
            control->show();
        return image;
    };
    const QImage saved = save(QStringLiteral("messlinien.png"));
    QCOMPARE(saved, screen(true));
    QVERIFY(screen(false) != saved);

    // "Ausgangszustand" shows the overlay with the last lines still on it.
    f.trigger(QStringLiteral("initialSceneAction"));
    QVERIFY(lines.isVisible());
    QVERIFY(screen(true) != screen(false));
    QCOMPARE(save(QStringLiteral("ausgangszustand.png")), screen(false));
}

void TestPictureExport::ticksStayOnTheScreen_data()
{
    QTest::addColumn<QString>("output"); // "png" or "pdf" saved, or "print" to a PDF file
    QTest::newRow("PNG") << QStringLiteral("png");
    QTest::newRow("PDF") << QStringLiteral("pdf");
    QTest::newRow("printed") << QStringLiteral("print");
}

// With the feedback on, a ticked arch saved or printed: the picture holds no tick,
// and is the one made with the tick picture hidden; the screen keeps the ticks.
void TestPictureExport::ticksStayOnTheScreen()
{
    QFETCH(QString, output);
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("feedbackAction"));
    QVERIFY(f.scene().feedback());
    {
        FastClock fast;
        SleepGuard noPauses;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("demonstrationAction"));
    }
    drawing::Picture &marks = f.picture(QStringLiteral("archMarks"));
    QVERIFY(marks.isVisible());
    const int ticksShown = tickPixels(f.grabStage().copy(kDrawing));
    QVERIFY(ticksShown > 0);

    // The picture written, as pixels: a PDF rendered by poppler.
    const auto putOut = [&](const QString &base) {
        const QString name = m_dir->filePath(base + (output == QLatin1String("png") ? QStringLiteral(".png") : QStringLiteral(".pdf")));
        if (output == QLatin1String("print")) {
            answerPrintDialog(name);
            f.trigger(QStringLiteral("printPictureAction"));
        } else {
            answerFileDialog(name);
            f.trigger(QStringLiteral("savePictureAction"));
        }
        if (output == QLatin1String("png"))
            return QImage(name).convertToFormat(QImage::Format_RGB32);
        const QString page = m_dir->filePath(base);
        if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                                          QStringLiteral("-singlefile"), name, page}) != 0)
            return QImage();
        return QImage(page + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    };
    const QImage withTicks = putOut(QStringLiteral("mit"));
    if (withTicks.isNull() && output != QLatin1String("png"))
        QSKIP("pdftoppm (poppler-utils) is not installed");
    QVERIFY(!withTicks.isNull());
    marks.hide();
    const QImage hidden = putOut(QStringLiteral("ohne"));
    marks.show();
    QCOMPARE(withTicks, hidden);
    if (output == QLatin1String("png")) {
        QCOMPARE(tickPixels(withTicks), 0);
        QCOMPARE(withTicks, screenWithoutControlsAndTicks(f));
    }
    // The screen still shows them.
    QVERIFY(marks.isVisible());
    QCOMPARE(tickPixels(f.grabStage().copy(kDrawing)), ticksShown);
}

void TestPictureExport::printToPdfFile()
{
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    const QString name = m_dir->filePath(QStringLiteral("gedruckt.pdf"));
    bool sawDialog = false;
    answerPrintDialog(name, &sawDialog);
    f.trigger(QStringLiteral("printPictureAction"));
    QVERIFY(sawDialog);
    QVERIFY(QFileInfo(name).size() > 1000);
    const QString info = runTool(QStringLiteral("pdfinfo"), {name});
    if (info.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QVERIFY2(size.captured(1).toDouble() > size.captured(2).toDouble(), "landscape");
}

void TestPictureExport::cancelledPrintChangesNothing()
{
    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    const QImage before = f.grabStage();
    bool sawDialog = false;
    fixture::onNextModal([&](QWidget *modal) {
        sawDialog = qobject_cast<QPrintDialog *>(modal) != nullptr;
        static_cast<QDialog *>(modal)->reject();
    });
    f.trigger(QStringLiteral("printPictureAction"));
    QVERIFY(sawDialog);
    QCOMPARE(f.grabStage(), before);
    QCOMPARE(f.status(), scene::texts::nextTotalForce);
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestPictureExport::exportFromCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("commands"); // what brings the program's own window to the same picture
    const QString initial = QStringLiteral("initialSceneAction");
    QTest::newRow("initial") << QStringList{} << QSize(792, 537) << QStringList{initial};
    QTest::newRow("total, 200 %") << QStringList{QStringLiteral("--step"), QStringLiteral("total"), QStringLiteral("--zoom"),
                                                QStringLiteral("200")}
                                  << QSize(1584, 1074) << QStringList{initial, QStringLiteral("totalForceAction")};
    QTest::newRow("parallelograms") << QStringList{QStringLiteral("--step"), QStringLiteral("parallelograms")} << QSize(792, 537)
                                    << QStringList{initial, QStringLiteral("totalForceAction"), QStringLiteral("componentsAction"),
                                                   QStringLiteral("parallelogramsAction")};
    QTest::newRow("the finished arch") << QStringList{QStringLiteral("--step"), QStringLiteral("moved")} << QSize(792, 537)
                                       << QStringList{initial, QStringLiteral("demonstrationAction")};
    QTest::newRow("the finished arch of 11 loads")
        << QStringList{QStringLiteral("--loads"), QStringLiteral("11"), QStringLiteral("--step"), QStringLiteral("moved")}
        << QSize(792, 537) << QStringList{QStringLiteral("loads11Action"), initial, QStringLiteral("demonstrationAction")};
}

void TestPictureExport::exportFromCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QSize, size);
    QFETCH(QStringList, commands);
    const QImage saved = exportedPicture(m_dir->filePath(QStringLiteral("export.png")), arguments, false);
    QCOMPARE(saved.size(), size);

    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    {
        FastClock fast;
        SleepGuard noPauses;
        for (const QString &command : commands)
            f.trigger(command);
    }
    const QImage expected = output::writePicture(f.stage(), kDrawing, size.width() / 792.0, m_dir->filePath(QStringLiteral("here.png"))).isEmpty()
                                ? QImage(m_dir->filePath(QStringLiteral("here.png"))).convertToFormat(QImage::Format_RGB32)
                                : QImage();
    QCOMPARE(saved, expected);
    if (size.width() == 792) // the screen without the force buttons and ticks of the finished arch
        QCOMPARE(saved, screenWithoutControlsAndTicks(f));
}

void TestPictureExport::exportLeavesOutTheTicks_data()
{
    QTest::addColumn<int>("loads");
    QTest::newRow("7 loads") << 7;
    QTest::newRow("11 loads") << 11;
}

// The finished arch's ticks stand on the screen, feedback on or off, and never in
// the exported picture: with the feedback on it is the one with the feedback off.
void TestPictureExport::exportLeavesOutTheTicks()
{
    QFETCH(int, loads);
    const QStringList arguments{QStringLiteral("--loads"), QString::number(loads), QStringLiteral("--step"), QStringLiteral("moved")};
    const QImage on = exportedPicture(m_dir->filePath(QStringLiteral("an.png")), arguments, true);
    const QImage off = exportedPicture(m_dir->filePath(QStringLiteral("aus.png")), arguments, false);
    QCOMPARE(on.size(), QSize(792, 537));
    QCOMPARE(tickPixels(on), 0);
    QCOMPARE(on, off);

    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("feedbackAction"));
    QVERIFY(f.scene().feedback());
    f.trigger(QStringLiteral("loads%1Action").arg(loads));
    {
        FastClock fast;
        SleepGuard noPauses;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("demonstrationAction"));
    }
    QCOMPARE(f.scene().fittingPieces(), loads - 1);
    const QImage screen = f.grabStage().copy(kDrawing);
    QVERIFY2(tickPixels(screen) >= 20 * (loads - 1), qPrintable(QString::number(tickPixels(screen))));
    QCOMPARE(on, screenWithoutControlsAndTicks(f));
}

void TestPictureExport::exportedArchIsMirrorSymmetric_data()
{
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("poleDistance");
    for (const int loads : {7, 9, 11})
        for (const int pole : {60, 80, 100})
            QTest::addRow("%d loads, pole %d", loads, pole) << loads << pole;
}

// Equal loads with the pole at the load line's middle: the finished arch that
// --export --step moved writes hangs F_i and F_(n+1-i) on the same row, in the
// picture, which is the program's own.
void TestPictureExport::exportedArchIsMirrorSymmetric()
{
    QFETCH(int, loads);
    QFETCH(int, poleDistance);
    const QString name = m_dir->filePath(QStringLiteral("arch.png"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM),
                  QStringList{QStringLiteral("--export"), name, QStringLiteral("--loads"), QString::number(loads),
                              QStringLiteral("--pole-distance"), QString::number(poleDistance), QStringLiteral("--step"),
                              QStringLiteral("moved")});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 0);
    const QImage saved = QImage(name).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), kDrawing.size());

    ExportFixture f(m_dir->path());
    QVERIFY(f.startUp());
    {
        FastClock fast;
        SleepGuard noPauses;
        for (const QString &command : {QStringLiteral("loads%1Action").arg(loads), QStringLiteral("poleDistance%1Action").arg(poleDistance),
                                       QStringLiteral("initialSceneAction"), QStringLiteral("demonstrationAction")})
            f.trigger(command);
    }
    const QString here = m_dir->filePath(QStringLiteral("here.png"));
    QVERIFY(output::writePicture(f.stage(), kDrawing, 1.0, here).isEmpty());
    QCOMPARE(saved, QImage(here).convertToFormat(QImage::Format_RGB32));

    // The figures' sides are no mirror images (every pole lies right of its load),
    // so the suspension points are read from the places of the figures that the
    // picture shows, each load in blue down its line of action from there.
    const statics::Construction &c = f.scene().construction();
    std::vector<QPoint> hang(loads + 1);
    for (int n = 1; n <= loads; ++n) {
        const QPoint place = f.picture(QStringLiteral("forceImage%1").arg(loads + 1 - n)).geometry().topLeft();
        hang[n] = c.suspensionPoint(n, place);
        QCOMPARE(hang[n].x(), c.lineOfActionX(n));
        int blue = 0; // rays of the figures may cross the load here and there
        for (int y = hang[n].y(); y < hang[n].y() + c.loadLength(n); ++y)
            blue += (saved.pixel(hang[n].x(), y) & 0xffffffu) == 0x0000ffu;
        QVERIFY2(blue > c.loadLength(n) / 2, qPrintable(QStringLiteral("F%1: %2 blue").arg(n).arg(blue)));
        QVERIFY((saved.pixel(hang[n] + QPoint(0, -3)) & 0xffffffu) != 0x0000ffu);
    }
    for (int n = 1; n <= loads; ++n)
        QCOMPARE(hang[n].y(), hang[loads + 1 - n].y());
    // Not a flat row: the arch rises towards its middle.
    QVERIFY(hang[(loads + 1) / 2].y() < hang[1].y() - 50);
}

void TestPictureExport::exportRefusesBadValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown ending") << QStringList{QStringLiteral("--export"), QStringLiteral("FILE.jpg")};
    QTest::newRow("bad zoom") << QStringList{QStringLiteral("--export"), QStringLiteral("FILE.png"), QStringLiteral("--zoom"),
                                             QStringLiteral("300")};
    QTest::newRow("bad step") << QStringList{QStringLiteral("--export"), QStringLiteral("FILE.png"), QStringLiteral("--step"),
                                             QStringLiteral("arch")};
    QTest::newRow("step without export") << QStringList{QStringLiteral("--step"), QStringLiteral("total")};
}

// One line on standard error, status 2, no file and no window (no display is needed).
void TestPictureExport::exportRefusesBadValues()
{
    QFETCH(QStringList, arguments);
    arguments.replaceInStrings(QStringLiteral("FILE"), m_dir->filePath(QStringLiteral("bild")));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(error.count(QLatin1Char('\n')), 1);
    QVERIFY(error.endsWith(QLatin1Char('\n')));
    QVERIFY(program.readAllStandardOutput().isEmpty());
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestPictureExport::writeFailureReasons_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::addColumn<QString>("file"); // in the test's folder, or as written when absolute
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason"); // %1: the test's folder
    const window::Language de = window::Language::German;
    const window::Language en = window::Language::English;
    QTest::newRow("no folder, Deutsch") << de << QStringLiteral("fehlt/a.png") << ENOENT << QStringLiteral("Den Ordner „%1/fehlt“ gibt es nicht.");
    QTest::newRow("no folder, English") << en << QStringLiteral("fehlt/a.png") << ENOENT << QStringLiteral("The folder \"%1/fehlt\" does not exist.");
    // The folder missing whatever the error number says.
    QTest::newRow("no folder, other error") << de << QStringLiteral("fehlt/a.png") << EIO << QStringLiteral("Den Ordner „%1/fehlt“ gibt es nicht.");
    QTest::newRow("permission, Deutsch") << de << QStringLiteral("a.png") << EACCES << QStringLiteral("Keine Berechtigung, in den Ordner „%1“ zu schreiben.");
    QTest::newRow("permission, English") << en << QStringLiteral("a.png") << EACCES << QStringLiteral("No permission to write into the folder \"%1\".");
    QTest::newRow("read-only, English") << en << QStringLiteral("a.png") << EROFS << QStringLiteral("No permission to write into the folder \"%1\".");
    QTest::newRow("disk full, Deutsch") << de << QStringLiteral("a.png") << ENOSPC << QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    QTest::newRow("disk full, English") << en << QStringLiteral("a.png") << ENOSPC << QStringLiteral("The disk is full.");
    QTest::newRow("a folder, English") << en << QStringLiteral("a.png") << EISDIR << QStringLiteral("\"%1/a.png\" is a folder.");
    QTest::newRow("other, Deutsch") << de << QStringLiteral("a.png") << EIO << QStringLiteral("Schreibfehler (system text).");
}

// Why a file could not be written, in the learner's language, not the system's.
void TestPictureExport::writeFailureReasons()
{
    QFETCH(window::Language, language);
    QFETCH(QString, file);
    QFETCH(int, error);
    QFETCH(QString, reason);
    window::applyLanguage(language);
    const QString folder = QDir(m_dir->path()).absolutePath();
    const QString text = output::writeFailureReason(folder + QLatin1Char('/') + file, error, QStringLiteral("system text"));
    window::applyLanguage(window::Language::German);
    QCOMPARE(text, reason.arg(folder));
}

void TestPictureExport::shortWriteKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");     // bytes written in all
    QTest::addColumn<int>("piece");    // bytes per write
    QTest::addColumn<bool>("checked"); // whether the writer checks what each write returns
    // Small pieces that all fit into the file's buffer: each write succeeds, and
    // only putting the buffer out, at the end, fails.
    QTest::newRow("within the buffer, checked") << 5000 << 100 << true;
    QTest::newRow("within the buffer, unchecked") << 5000 << 100 << false;
    // Beyond the buffer the failure comes on the way.
    QTest::newRow("beyond the buffer, checked") << 40000 << 100 << true;
    // A piece larger than the buffer goes straight to the file and comes back short;
    // a writer that does not look is caught all the same.
    QTest::newRow("one large piece, unchecked") << 40000 << 40000 << false;
}

// Writing that the disk cuts short (here: the process may write no file larger than
// 1000 bytes) is a failure with its reason, and the old file stays as it was: no
// commit keeps a cut-off file.
void TestPictureExport::shortWriteKeepsTheOldFile()
{
    QFETCH(int, size);
    QFETCH(int, piece);
    QFETCH(bool, checked);
    const QString fileName = m_dir->filePath(QStringLiteral("alt.png"));
    const QByteArray oldBytes(500, 'a');
    QCOMPARE(output::saveWhole(fileName, [&](QIODevice &file) {
                 return file.write(oldBytes) == oldBytes.size() ? QString() : QStringLiteral("short");
             }),
             QString());

    const QByteArray newBytes(size, 'b');
    const auto write = [&](QIODevice &file) {
        for (qsizetype at = 0; at < newBytes.size(); at += piece) {
            const QByteArray part = newBytes.mid(at, piece);
            if (file.write(part) != part.size() && checked)
                return QStringLiteral("the writer saw a short write");
        }
        return QString();
    };
    const std::optional<QString> written = filesizelimit::writtenWithin(1000, [&] { return output::saveWhole(fileName, write); });
    QVERIFY(written);
    const QString reason = *written;

    QVERIFY2(!reason.isEmpty(), "a cut-off file was reported as saved");
    QVERIFY2(reason.startsWith(QStringLiteral("Schreibfehler (")) || reason == QStringLiteral("the writer saw a short write"),
             qPrintable(reason));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("alt.png")});
    QFile old(fileName);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), oldBytes);
}

void TestPictureExport::folderInTheFilesPlace_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::addColumn<QString>("reason"); // %1: the folder in the file's place
    QTest::newRow("Deutsch") << window::Language::German << QStringLiteral("„%1“ ist ein Ordner.");
    QTest::newRow("English") << window::Language::English << QStringLiteral("\"%1\" is a folder.");
}

// A folder where the file should go is said as such, and stays as it was.
void TestPictureExport::folderInTheFilesPlace()
{
    QFETCH(window::Language, language);
    QFETCH(QString, reason);
    const QString folder = QDir(m_dir->path()).absoluteFilePath(QStringLiteral("bild.png"));
    QVERIFY(QDir().mkdir(folder));
    bool written = false;
    window::applyLanguage(language);
    const QString result = output::saveWhole(folder, [&](QIODevice &file) {
        written = true;
        return file.write("x") == 1 ? QString() : QStringLiteral("short");
    });
    window::applyLanguage(window::Language::German);
    QCOMPARE(result, reason.arg(QDir::toNativeSeparators(folder)));
    QVERIFY(!written);
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QDir(folder).isEmpty());
}

void TestPictureExport::messagesInTheRunsLanguage_data()
{
    QTest::addColumn<QStringList>("arguments"); // FOLDER: the test's folder
    QTest::addColumn<QString>("desktop");       // LANG
    QTest::addColumn<QString>("saved");         // the saved language choice, or none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("begins"); // what the output (standard output for status 0, else error) begins with
    const QStringList help{QStringLiteral("--help")};
    QTest::newRow("help, --lang en") << QStringList{"--help", "--lang", "en"} << "de_DE.UTF-8" << "" << 0 << "Usage: woelbkraft [options]";
    QTest::newRow("help, --lang de") << QStringList{"--lang=de", "--help"} << "en_GB.UTF-8" << "" << 0 << "Aufruf: woelbkraft [Optionen]";
    QTest::newRow("help, English desktop") << help << "en_GB.UTF-8" << "" << 0 << "Usage: woelbkraft [options]";
    QTest::newRow("help, German desktop") << help << "de_DE.UTF-8" << "" << 0 << "Aufruf: woelbkraft [Optionen]";
    QTest::newRow("help, saved English") << help << "de_DE.UTF-8" << "en" << 0 << "Usage: woelbkraft [options]";
    QTest::newRow("refusal, English desktop") << QStringList{"--loads", "8"} << "en_US.UTF-8" << "" << 2 << "Bad value '8' for --loads";
    QTest::newRow("refusal, German desktop") << QStringList{"--loads", "8"} << "de_AT.UTF-8" << "" << 2 << "Ungültiger Wert '8' für --loads";
    QTest::newRow("export, no folder, English")
        << QStringList{"--lang", "en", "--export", "FOLDER/fehlt/a.png"} << "de_DE.UTF-8" << "" << 1
        << "Cannot write 'FOLDER/fehlt/a.png': The folder \"FOLDER/fehlt\" does not exist.";
    QTest::newRow("export, no folder, Deutsch")
        << QStringList{"--export", "FOLDER/fehlt/a.png"} << "de_DE.UTF-8" << "" << 1
        << "'FOLDER/fehlt/a.png' konnte nicht geschrieben werden: Den Ordner „FOLDER/fehlt“ gibt es nicht.";
}

// The built program, without a display and with preferences of its own: the help,
// a refusal and a failed export in the run's language (--lang, else the saved
// choice, else the desktop's).
void TestPictureExport::messagesInTheRunsLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, desktop);
    QFETCH(QString, saved);
    QFETCH(int, status);
    QFETCH(QString, begins);
    const QString folder = QDir(m_dir->path()).absolutePath();
    arguments.replaceInStrings(QStringLiteral("FOLDER"), folder);
    begins.replace(QStringLiteral("FOLDER"), folder);
    QTemporaryDir config;
    if (!saved.isEmpty()) {
        QSettings settings(config.filePath(QStringLiteral("woelbkraft/woelbkraft.conf")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("language"), saved);
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), desktop);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(WOELBKRAFT_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), status);
    const QString output = QString::fromUtf8(status == 0 ? program.readAllStandardOutput() : program.readAllStandardError());
    // Qt may warn before it on standard error (a missing runtime folder); ours is the last line.
    const QString ours = status == 0 ? output : output.trimmed().split(QLatin1Char('\n')).constLast();
    QVERIFY2(ours.startsWith(begins), qPrintable(output));
}

QTEST_MAIN(TestPictureExport)
#include "tst_pictureexport.moc"
