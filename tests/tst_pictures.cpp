// The embedded pictures: each loads at its size and kind, the train drawing leaves
// everything outside its shapes see-through, and the photograph's deck lies where
// the train stands and the load arrows hang from.

#include "programfixture.h"

#include "drawing/jpegdecoder.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

// Checks the program's built-in pictures by decoding or rendering them and counting pixels against
// fixed bounds. The raster tests compare the size first and walk the pixels only once it matches,
// since a failed check ends the test function. The train drawing is read twice, as XML to count
// its polygons and through the SVG renderer to see what they paint. The deck test starts the
// program itself and measures a grab of its stage. The tests share no fields, only the application
// configured once before them.
class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void photographsDecodeAtTheirSize_data();
    void photographsDecodeAtTheirSize();
    void programPageIsOneBitPerPixel();
    void trainIsTwentyFourShapesOnSeeThrough();
    void trainStandsOnTheDeck();
    void windowIconIsDrawn();
};

void TestPictures::initTestCase()
{
    startup::configureApplication(*qApp);
}

void TestPictures::photographsDecodeAtTheirSize_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("bridge") << ":/pictures/bridge.jpg" << QSize(389, 340);
    QTest::newRow("harbour") << ":/pictures/info1.jpg" << QSize(394, 262);
    QTest::newRow("estuary") << ":/pictures/info2.jpg" << QSize(394, 252);
    QTest::newRow("strait") << ":/pictures/info3.jpg" << QSize(394, 233);
    QTest::newRow("examples page") << ":/pictures/beispiele.jpg" << QSize(592, 818);
}

void TestPictures::photographsDecodeAtTheirSize()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFile file(resource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const drawing::JpegResult result = drawing::decodeJpeg(file.readAll());
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.image.size(), size);
    // A photograph, not a blank: many distinct colours.
    QSet<QRgb> colours;
    // Sampling every seventh pixel both ways still gives the smallest photograph, 394 by 233, 57 *
    // 34 = 1938 samples for the 200 colours asked. The loop takes its bounds from the expected
    // size, so it relies on the comparison above to stay inside the image.
    for (int y = 0; y < size.height(); y += 7)
        for (int x = 0; x < size.width(); x += 7)
            colours.insert(result.image.pixel(x, y));
    QVERIFY2(colours.size() > 200, qPrintable(QString::number(colours.size())));
}

void TestPictures::programPageIsOneBitPerPixel()
{
    const QImage page(QStringLiteral(":/pictures/programm.png"));
    QCOMPARE(page.size(), QSize(714, 1010));
    // Must be asked of the page as loaded: the greyscale copy made below has 8 bits per pixel
    // whatever the file held.
    QCOMPARE(page.depth(), 1);
    // Black text on white: mostly white, with a fair share of black.
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    qint64 black = 0;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            black += gray.pixelColor(x, y).value() < 128;
    const double share = double(black) / (714.0 * 1010.0);
    // Of 721,140 pixels, roughly 14,400 to 216,300 may be black, so a blank page fails and so does
    // an inverted one.
    QVERIFY2(share > 0.02 && share < 0.3, qPrintable(QString::number(share)));
}

void TestPictures::trainIsTwentyFourShapesOnSeeThrough()
{
    QFile file(QStringLiteral(":/pictures/train.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    int blackShapes = 0;
    int whiteShapes = 0;
    int shapes = 0;
    QXmlStreamReader svg(&file);
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != QLatin1String("polygon"))
            continue;
        ++shapes;
        const QXmlStreamAttributes attributes = svg.attributes();
        QVERIFY2(!attributes.hasAttribute(QStringLiteral("stroke"))
                     || attributes.value(QStringLiteral("stroke")) == QLatin1String("none"),
                 "shapes carry no outline");
        // A polygon of another colour raises only the total, so 5 + 19 = 24 below proves that each
        // one is black or white.
        const QColor fill(attributes.value(QStringLiteral("fill")).toString());
        blackShapes += fill == Qt::black;
        whiteShapes += fill == Qt::white;
    }
    // The reader also reports its end after a parse error, so without this check a broken file
    // would show up only as a wrong count.
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(blackShapes, 5);
    QCOMPARE(whiteShapes, 19);
    QCOMPARE(shapes, 24);

    QSvgRenderer renderer(QStringLiteral(":/pictures/train.svg"));
    QImage train(473, 49, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; clearing it first means that alpha 0 later marks a
    // place no shape touched.
    train.fill(Qt::transparent);
    {
        QPainter painter(&train);
        renderer.render(&painter, QRectF(0, 0, 473, 49));
    }
    int clear = 0;
    int black = 0;
    int white = 0;
    for (int y = 0; y < train.height(); ++y) {
        for (int x = 0; x < train.width(); ++x) {
            const QRgb p = train.pixel(x, y);
            // Smoothed edge pixels, partly see-through or grey, fall into none of the three
            // counts, so these need not add up to 473 * 49 = 23,177.
            if (qAlpha(p) == 0)
                ++clear;
            else if (qAlpha(p) == 255 && (p & 0xffffff) == 0)
                ++black;
            else if (qAlpha(p) == 255 && (p & 0xffffff) == 0xffffff)
                ++white;
        }
    }
    // Sky around the vehicles, solid black bodies, white windows.
    QVERIFY2(clear > 473 * 49 / 5, qPrintable(QString::number(clear)));
    QVERIFY2(black > 473 * 49 / 4, qPrintable(QString::number(black)));
    QVERIFY2(white > 200, qPrintable(QString::number(white)));
    // The wheels reach the bottom row, where the train stands on the deck.
    int bottom = 0;
    for (int x = 0; x < train.width(); ++x)
        bottom += qAlpha(train.pixel(x, 48)) >= 128;
    QVERIFY2(bottom > 20, qPrintable(QString::number(bottom)));
}

void TestPictures::trainStandsOnTheDeck()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    // The photograph alone, as the stage shows it.
    for (drawing::Picture *picture : f.stage().stackingOrder())
        if (picture != &f.picture(QStringLiteral("bridgePhoto")))
            picture->hide();
    const QImage shot = f.grabStage();
    const auto luminance = [&](int x, int y) { return qGray(shot.pixel(x, y)); };

    const int loadSpacing = f.scene().loadSpacing();
    for (int n = 1; n <= f.scene().loadCount(); ++n) {
        // The deck's top edge: the strongest change in brightness between two rows
        // near the arrows' tops, averaged over a few columns beside the load.
        const int x = 64 + (n - 1) * loadSpacing + 10;
        int edge = 0;
        // Starting below zero makes row 285 count even when nothing changes. A flat picture then
        // yields edge 285, which is 15 rows from 300 and fails. On a tie the upper row stays.
        int strongest = -1;
        for (int y = 285; y <= 315; ++y) {
            int change = 0;
            // Absolute differences keep brightening and darkening columns from cancelling out. The
            // plain sum serves as the average because each row adds the same eight columns, 74 to
            // 81 for the first load.
            for (int dx = 0; dx < 8; ++dx)
                change += std::abs(luminance(x + dx, y) - luminance(x + dx, y - 1));
            if (change > strongest) {
                strongest = change;
                edge = y;
            }
        }
        QVERIFY2(std::abs(edge - 300) <= 4, qPrintable(QStringLiteral("load %1: deck edge at y = %2").arg(n).arg(edge)));
    }
}

void TestPictures::windowIconIsDrawn()
{
    const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
    QVERIFY(!icon.isNull());
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            opaque += qAlpha(icon.pixel(x, y)) == 255;
    // The bound is fixed at 256 pixels while the loops follow the size delivered, so an icon of
    // only 16 by 16 could not pass even if fully opaque.
    QVERIFY2(opaque > 32 * 32 / 4, qPrintable(QString::number(opaque)));
}

// Creates the application object before the tests run; initTestCase dereferences qApp, and pixmaps
// need it too.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
