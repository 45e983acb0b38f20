// Saving as a download, as the browser build does: "Bild speichern …" asks for
// the kind of picture and the background in a small dialog and hands over the
// picture whole; the worksheets go over as one PDF. Nothing is written to a file
// and no file dialog opens.

#include "output/download.h"
#include "fastclock.h"
#include "programfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>

namespace {

// Client pixels of the stage without the status bar; a saved PNG must have exactly this size, 792
// by 537.
const QRect kDrawing(0, 0, 792, 537);

struct Download {
    QByteArray content;
    QString fileName;
};

// The program with downloads in place of files; the offers it makes are kept.
struct DownloadFixture : fixture::ProgramFixture {
    // The callback holds a pointer to this object, so a fixture must stay where it was built for
    // as long as the offer is set.
    DownloadFixture()
    {
        output::setDownloadOffer([this](const QByteArray &content, const QString &fileName) { offers.push_back({content, fileName}); });
    }
    // The destructor's body runs before the members go, so the callback is withdrawn while the
    // vector it appends to still exists.
    ~DownloadFixture() { output::setDownloadOffer({}); }

    // In order of arrival. The tests check that there is exactly one before they read entry 0.
    std::vector<Download> offers;
};

// The pages of a PDF as QPdfWriter writes it: one page object each.
int pageCount(const QByteArray &pdf)
{
    int pages = 0;
    // The character after "Page" must not be an s, which leaves out the page tree's "/Type /Pages"
    // node. Latin-1 turns every byte into one character, so binary streams in the PDF cannot upset
    // the conversion.
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(QString::fromLatin1(pdf));
    for (; it.hasNext(); it.next())
        ++pages;
    return pages;
}

// Answers the next modal window, which must be the download dialog: the kind of
// picture (0 PNG, 1 PDF) and the background, then OK, or Cancel.
void answerDownloadDialog(int kind, bool white, bool ok, bool *wasDownloadDialog)
{
    fixture::onNextModal([=](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        *wasDownloadDialog = modal->objectName() == QLatin1String("downloadPictureDialog") && !qobject_cast<QFileDialog *>(modal);
        // A window without these boxes is passed over here rather than dereferenced; the flag set
        // above tells the test that the wrong one opened.
        if (auto *box = modal->findChild<QComboBox *>(QStringLiteral("pictureKindBox")))
            box->setCurrentIndex(kind);
        if (auto *box = modal->findChild<QCheckBox *>(QStringLiteral("whiteBackgroundBox")))
            box->setChecked(white);
        if (ok)
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        else
            dialog->reject();
    });
}

} // namespace

// Each test function builds its own fixture, so no offer is carried from one row to the next.
class TestDownloads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureAsDownload_data();
    void pictureAsDownload();
    void cancelledPictureOffersNothing();
    void worksheetsAsOnePdf_data();
    void worksheetsAsOnePdf();
};

void TestDownloads::pictureAsDownload_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("white");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("PNG, window's background") << 0 << false << QStringLiteral("woelbkraft.png");
    QTest::newRow("PNG, white") << 0 << true << QStringLiteral("woelbkraft.png");
    QTest::newRow("PDF") << 1 << false << QStringLiteral("woelbkraft.pdf");
}

void TestDownloads::pictureAsDownload()
{
    QFETCH(int, kind);
    QFETCH(bool, white);
    QFETCH(QString, fileName);
    DownloadFixture f;
    QVERIFY(f.startUp());
    {
        // The fast clock is needed only while the construction steps run; it is gone before the
        // dialog opens.
        FastClock fast;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("totalForceAction"));
    }
    // Taken before saving, as the reference for the PNG's pixels.
    const QImage screen = f.grabStage().copy(kDrawing);
    bool wasDownloadDialog = false;
    answerDownloadDialog(kind, white, true, &wasDownloadDialog);
    f.trigger(QStringLiteral("savePictureAction"));

    QVERIFY2(wasDownloadDialog, "the download dialog, not a file dialog, asked");
    QCOMPARE(int(f.offers.size()), 1);
    QCOMPARE(f.offers[0].fileName, fileName);
    // The chosen background must also have been stored in the settings.
    QCOMPARE(QSettings().value(QStringLiteral("whiteBackground")).toBool(), white);
    // A PDF is checked by its signature and page count only; the pixel comparison below is for the
    // PNG.
    if (kind == 1) {
        QVERIFY(f.offers[0].content.startsWith("%PDF-"));
        QCOMPARE(pageCount(f.offers[0].content), 1);
        return;
    }
    // RGB32 makes every pixel opaque, so the comparisons below depend on colour alone.
    const QImage picture = QImage::fromData(f.offers[0].content, "PNG").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), kDrawing.size());
    // The corner lies on the background: the window's grey, or white.
    QCOMPARE(picture.pixel(0, 0) == qRgb(255, 255, 255), white);
    // Counts drawn pixels that changed. A screen pixel equal to the corner's colour is background
    // and adds 0, since it may rightly turn from grey to white; a line's pixel adds 1 if its
    // colour differs in the picture.
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            differing += picture.pixel(x, y) != screen.pixel(x, y) && screen.pixel(x, y) != screen.pixel(0, 0);
    QCOMPARE(differing, 0);
}

void TestDownloads::cancelledPictureOffersNothing()
{
    DownloadFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    bool wasDownloadDialog = false;
    answerDownloadDialog(0, false, false, &wasDownloadDialog);
    f.trigger(QStringLiteral("savePictureAction"));
    QVERIFY(wasDownloadDialog);
    // Delivers queued calls first, so that an offer posted for later would be seen by the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QVERIFY(f.offers.empty());
}

void TestDownloads::worksheetsAsOnePdf_data()
{
    QTest::addColumn<bool>("task");
    QTest::addColumn<bool>("solution");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("pages");
    // Both sheets share one file under the task's name, with two pages; the solution alone gets
    // its own name.
    QTest::newRow("task and solution") << true << true << QStringLiteral("Arbeitsblatt.pdf") << 2;
    QTest::newRow("solution only") << false << true << QStringLiteral("Lösung.pdf") << 1;
}

void TestDownloads::worksheetsAsOnePdf()
{
    QFETCH(bool, task);
    QFETCH(bool, solution);
    QFETCH(QString, fileName);
    QFETCH(int, pages);
    DownloadFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("worksheetAction"));
    QDialog *dialog = nullptr;
    // Runs the event loop until the dialog is visible; the pointer found here is used below.
    QVERIFY(QTest::qWaitFor([&] {
        dialog = f.mainWindow().findChild<QDialog *>(QStringLiteral("worksheetDialog"));
        return dialog && dialog->isVisible();
    }));
    dialog->findChild<QCheckBox *>(QStringLiteral("taskBox"))->setChecked(task);
    dialog->findChild<QCheckBox *>(QStringLiteral("solutionBox"))->setChecked(solution);
    dialog->findChild<QRadioButton *>(QStringLiteral("pdfButton"))->setChecked(true);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();

    // The offer may come only after the click has returned, so the test waits for it.
    QVERIFY(QTest::qWaitFor([&] { return !f.offers.empty(); }));
    QVERIFY(!f.mainWindow().findChild<QFileDialog *>());
    QCOMPARE(int(f.offers.size()), 1);
    QCOMPARE(f.offers[0].fileName, fileName);
    QVERIFY(f.offers[0].content.startsWith("%PDF-"));
    QCOMPARE(pageCount(f.offers[0].content), pages);
}

QTEST_MAIN(TestDownloads)
#include "tst_downloads.moc"
