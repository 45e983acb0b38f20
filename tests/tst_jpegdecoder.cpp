// Decoding of the embedded photographs: a good file gives the whole picture in its
// colours; a damaged, truncated or empty one gives an error and no picture at all.

#include "drawing/jpegdecoder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>

namespace {

// 16 × 16 blocks, aligned to the encoder's 16-pixel units so that the colours do
// not bleed into the block centres.
constexpr int kBlock = 16;
// Strong, well separated colours, so that swapped channels or misplaced blocks exceed the
// tolerance.
const QRgb kBlockColors[] = {
    qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255),
    qRgb(0, 0, 0),   qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(192, 192, 192),
};

// Counts the blocks row by row and starts over after eight colours. With 4 columns, column 1 of
// row 1 is 1 * 4 + 1 = 5, yellow; with 3 columns, column 2 of row 2 is 8, red again. Painting and
// checking must pass the same number of columns, or the expected colours shift.
QRgb blockColor(int column, int row, int columns)
{
    return kBlockColors[(row * columns + column) % std::size(kBlockColors)];
}

// Takes its size in blocks, not pixels: 4 x 2 blocks give 64 x 32 pixels.
QImage sourcePicture(const QSize &blocks)
{
    QImage image(blocks.width() * kBlock, blocks.height() * kBlock, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, blockColor(x / kBlock, y / kBlock, blocks.width()));
    return image;
}

// Writes through Qt's JPEG plugin into memory. A failure is logged and does not stop the caller,
// so decodesSizeAndColours checks for empty bytes itself. The high quality keeps the coding loss
// within the colour tolerances used below.
QByteArray encode(const QImage &image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        qWarning("cannot encode the test picture: %s", qPrintable(writer.errorString()));
    return bytes;
}

// Index of the first entropy-coded byte: just past the start-of-scan header.
qsizetype entropyStart(const QByteArray &jpeg)
{
    const qsizetype sos = jpeg.indexOf(QByteArray("\xff\xda", 2));
    if (sos < 0 || sos + 4 > jpeg.size())
        return -1;
    // The length is stored high byte first and counts its own two bytes but not the marker's two,
    // hence the extra 2 below. A length of 12 puts the first coded byte at sos + 14. Without the
    // casts a byte from 0x80 up could turn negative where char is signed.
    const int length = (static_cast<unsigned char>(jpeg[sos + 2]) << 8) | static_cast<unsigned char>(jpeg[sos + 3]);
    return sos + 2 + length;
}

// Compares channel by channel with the tolerance included; JPEG is lossy, so exact equality cannot
// be asked for.
bool colourClose(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString rgbText(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace

// Makes its JPEG data at run time from painted blocks, so the expected colour of each sampled
// pixel can be computed. The damaged rows are copies of such data, cut or overwritten at places
// found through entropyStart. The last tests go through loadJpegResource and need the pictures in
// the test's resources.
class TestJpegDecoder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void decodesSizeAndColours_data();
    void decodesSizeAndColours();
    void decodesGreyscale();
    void damagedDataIsAnError_data();
    void damagedDataIsAnError();
    void embeddedPhotographLoads();
    void unreadableResourceGivesNullImage_data();
    void unreadableResourceGivesNullImage();
};

// A skip in initTestCase skips every test of the class, those on the embedded pictures included.
void TestJpegDecoder::initTestCase()
{
    if (!QImageWriter::supportedImageFormats().contains("jpg"))
        QSKIP("Qt's JPEG image plugin is needed to make the test pictures");
}

void TestJpegDecoder::decodesSizeAndColours_data()
{
    QTest::addColumn<QSize>("blocks");
    QTest::addColumn<bool>("progressive");
    QTest::newRow("baseline 4 x 2 blocks") << QSize(4, 2) << false;
    QTest::newRow("progressive 4 x 2 blocks") << QSize(4, 2) << true;
    QTest::newRow("baseline 3 x 5 blocks") << QSize(3, 5) << false;
    QTest::newRow("one block") << QSize(1, 1) << false;
}

void TestJpegDecoder::decodesSizeAndColours()
{
    QFETCH(QSize, blocks);
    QFETCH(bool, progressive);
    const QImage source = sourcePicture(blocks);
    const QByteArray jpeg = encode(source, progressive);
    QVERIFY(!jpeg.isEmpty());

    const drawing::JpegResult result = drawing::decodeJpeg(jpeg);
    // Comparing with an empty string, rather than testing isEmpty, prints the decoder's message
    // when this fails.
    QCOMPARE(result.error, QString());
    QVERIFY(!result.image.isNull());
    QCOMPARE(result.image.size(), source.size());
    QCOMPARE(result.image.format(), QImage::Format_RGB32);
    for (int row = 0; row < blocks.height(); ++row) {
        for (int column = 0; column < blocks.width(); ++column) {
            // The three points keep at least four pixels away from the block's edges, where
            // neighbouring colours may mix.
            for (QPoint inBlock : {QPoint(4, 4), QPoint(8, 8), QPoint(11, 11)}) {
                const QPoint p = QPoint(column * kBlock, row * kBlock) + inBlock;
                const QRgb want = blockColor(column, row, blocks.width());
                const QRgb got = result.image.pixel(p);
                QVERIFY2(colourClose(got, want, 12),
                         qPrintable(QStringLiteral("at (%1, %2): got %3, want %4")
                                        .arg(p.x()).arg(p.y()).arg(rgbText(got), rgbText(want))));
            }
        }
    }
}

void TestJpegDecoder::decodesGreyscale()
{
    // The step from 0 to 200 lies at x = 16, on a border of JPEG's 8-pixel blocks, so it does not
    // smear into either half. The points checked are in the middle of the halves, and grey must
    // come back as three equal channels.
    QImage grey(32, 16, QImage::Format_Grayscale8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            grey.scanLine(y)[x] = x < 16 ? 0 : 200;
    const drawing::JpegResult result = drawing::decodeJpeg(encode(grey, false));
    QCOMPARE(result.error, QString());
    QCOMPARE(result.image.size(), QSize(32, 16));
    QVERIFY(colourClose(result.image.pixel(8, 8), qRgb(0, 0, 0), 6));
    QVERIFY(colourClose(result.image.pixel(24, 8), qRgb(200, 200, 200), 6));
}

void TestJpegDecoder::damagedDataIsAnError_data()
{
    QTest::addColumn<QByteArray>("data");

    const QByteArray baseline = encode(sourcePicture(QSize(8, 6)), false);
    const QByteArray progressive = encode(sourcePicture(QSize(8, 6)), true);
    const qsizetype scan = entropyStart(baseline);
    // Also catches the -1 of entropyStart. At least 41 bytes from scan to the end put the middle
    // 19 or more past scan; the 20 noise bytes then reach scan + 38 at most and stay clear of the
    // two-byte end marker.
    QVERIFY(scan > 0 && scan < baseline.size() - 40);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("this is not a picture at all, only some text");
    QTest::newRow("only the start marker") << baseline.left(2);
    // All headers and tables are intact here, but not one coded byte follows.
    QTest::newRow("header without scan data") << baseline.left(scan);
    // Multiplied before dividing, since 6 / 10 in integers is 0: 1000 bytes are cut to 600.
    QTest::newRow("baseline cut at 60 %") << baseline.left(baseline.size() * 6 / 10);
    // Twelve bytes are the end marker's two and the last ten of the coded data, so just the end of
    // the picture is lost.
    QTest::newRow("baseline without end marker and last bytes") << baseline.left(baseline.size() - 12);
    // A progressive file holds several scans, and an early one may already cover the whole area
    // coarsely. Such a rough picture must still count as an error.
    QTest::newRow("progressive cut at 60 %") << progressive.left(progressive.size() * 6 / 10);

    // Garbage written over the middle of the entropy-coded data.
    QByteArray garbage = baseline;
    // Halfway between the first coded byte and the end marker: with scan at 600 and 1602 bytes in
    // all, 600 + 1000 / 2 = 1100.
    const qsizetype middle = scan + (baseline.size() - 2 - scan) / 2;
    const unsigned char noise[] = {0x13, 0xff, 0x7e, 0x00, 0xc4, 0x55, 0xff, 0xd3, 0x9a, 0x01,
                                   0xfe, 0x6d, 0x20, 0xff, 0x11, 0xb7, 0x42, 0xe8, 0x0c, 0x99};
    for (qsizetype i = 0; i < qsizetype(sizeof noise); ++i)
        garbage[middle + i] = static_cast<char>(noise[i]);
    QTest::newRow("garbage in the entropy data") << garbage;

    // An end-of-picture marker in the middle of the scan.
    QByteArray early = baseline;
    early[middle] = '\xff';
    early[middle + 1] = '\xd9';
    QTest::newRow("end marker inside the scan") << early;

    // The scan cut short by a whole block of zeros in place of its second half.
    QByteArray zeroed = baseline;
    // Stops before the last two bytes, so the end marker survives and the damage shows in the
    // coded data alone.
    for (qsizetype i = middle; i < baseline.size() - 2; ++i)
        zeroed[i] = 0;
    QTest::newRow("second half of the scan zeroed") << zeroed;
}

void TestJpegDecoder::damagedDataIsAnError()
{
    QFETCH(QByteArray, data);
    const drawing::JpegResult result = drawing::decodeJpeg(data);
    // Both halves matter: a partly decoded picture must not come back along with the error.
    QVERIFY2(!result.error.isEmpty(), "damaged data decoded without an error");
    QVERIFY(result.image.isNull());
}

void TestJpegDecoder::embeddedPhotographLoads()
{
    const QImage photo = drawing::loadJpegResource(QStringLiteral(":/pictures/bridge.jpg"));
    QVERIFY(!photo.isNull());
    QCOMPARE(photo.format(), QImage::Format_RGB32);
    // Qt's own reader stands as the reference for size and colours.
    const QImage reference(QStringLiteral(":/pictures/bridge.jpg"));
    // Fails as well if Qt cannot read the resource, because a null reference has size 0 x 0 while
    // the photograph is not null.
    QCOMPARE(photo.size(), reference.size());
    // Two opposite corners and the centre; the small tolerance leaves room for rounding
    // differences between two decoders.
    for (QPoint p : {QPoint(0, 0), QPoint(reference.width() / 2, reference.height() / 2),
                     QPoint(reference.width() - 1, reference.height() - 1)})
        QVERIFY2(colourClose(photo.pixel(p), reference.pixel(p), 4),
                 qPrintable(rgbText(photo.pixel(p)) + QStringLiteral(" against ") + rgbText(reference.pixel(p))));
}

void TestJpegDecoder::unreadableResourceGivesNullImage_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing resource") << QStringLiteral(":/pictures/gibt-es-nicht.jpg");
    // This file can be found and read, so the refusal has to come from the decoding.
    QTest::newRow("a PNG, not a JPEG") << QStringLiteral(":/pictures/programm.png");
}

void TestJpegDecoder::unreadableResourceGivesNullImage()
{
    QFETCH(QString, path);
    // The failure is reported on the log, naming the picture.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("picture %1").arg(QRegularExpression::escape(path))));
    // The expected message has to be registered before this call; if the warning does not come, Qt
    // Test fails the row even though the image is null.
    QVERIFY(drawing::loadJpegResource(path).isNull());
}

// Images are decoded in memory, so a core application without a window system is enough.
QTEST_GUILESS_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
