// The vector drawings as the desktop draws them, and the renderings the desktop
// build makes of them for the browser build: read back, each rendering is the
// desktop's own drawing at its size, pixel for pixel.

#include "drawing/vectorpicture.h"

#include <QDir>
#include <QTest>

// Each function ending in _data fills a table, and Qt Test runs the test of the same name once per
// row. The drawings come from Qt resources under ":/", the finished renderings from a folder on
// disk that the build names in WOELBKRAFT_RENDERINGS.
class TestVectorPicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsAtTheSizeAsked_data();
    void drawsAtTheSizeAsked();
    void missingDrawingIsNull();
    void iconHasPixels();
    void renderingsAreTheDesktopsDrawing_data();
    void renderingsAreTheDesktopsDrawing();
};

void TestVectorPicture::drawsAtTheSizeAsked_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("train's place") << QSize(473, 49);
    // Double the first row in both directions, so the proportions stay; the next two rows give
    // them up.
    QTest::newRow("twice") << QSize(946, 98);
    QTest::newRow("squeezed") << QSize(100, 200);
    QTest::newRow("one pixel") << QSize(1, 1);
}

void TestVectorPicture::drawsAtTheSizeAsked()
{
    QFETCH(QSize, size);
    const drawing::VectorPicture train(QStringLiteral(":/pictures/train"));
    QVERIFY(!train.isNull());
    QVERIFY(!drawing::VectorPicture::isRenderedAhead());
    const QImage image = train.rendered(size);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Only the rows 473 and 946 wide get here; for 100x200 and 1x1 the size and format are all
    // that is checked.
    if (size.width() > 100) {
        // The drawing leaves see-through pixels (above the roof) and covers others.
        int clear = 0;
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                clear += alpha == 0;
                opaque += alpha == 255;
            }
        QVERIFY(clear > 0);
        QVERIFY(opaque > 0);
    }
}

void TestVectorPicture::missingDrawingIsNull()
{
    // Must stand before the constructor that warns. It also demands the warning: the test fails if
    // no message matching "nothing" comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nothing")));
    const drawing::VectorPicture nothing(QStringLiteral(":/pictures/nothing"));
    QVERIFY(nothing.isNull());
}

void TestVectorPicture::iconHasPixels()
{
    const QIcon icon = drawing::VectorPicture::icon(QStringLiteral(":/icons/woelbkraft"));
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(QSize(48, 48)).toImage();
    QCOMPARE(image.size(), QSize(48, 48));
    QVERIFY(image.pixelColor(24, 24).alpha() > 0);
}

void TestVectorPicture::renderingsAreTheDesktopsDrawing_data()
{
    QTest::addColumn<QString>("file");
    const QDir folder(QStringLiteral(WOELBKRAFT_RENDERINGS "/pictures/train"));
    const QStringList files = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    // A wrong or empty folder fails here with its path, instead of leaving a table without rows.
    QVERIFY2(files.contains(QStringLiteral("473x49.png")), qPrintable(folder.path()));
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << folder.filePath(file);
}

void TestVectorPicture::renderingsAreTheDesktopsDrawing()
{
    QFETCH(QString, file);
    // QImage's comparison needs equal formats, hence the conversion to the one rendered() gives.
    // An unreadable file stays null through it and fails on the next line.
    const QImage rendering = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!rendering.isNull());
    const QImage drawn = drawing::VectorPicture(QStringLiteral(":/pictures/train")).rendered(rendering.size());
    QCOMPARE(rendering, drawn);
}

QTEST_MAIN(TestVectorPicture)
#include "tst_vectorpicture.moc"
