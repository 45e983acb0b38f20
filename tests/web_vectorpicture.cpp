// The vector drawings of the browser build, which has no vector renderer: they
// come from renderings made ahead, `<name>/<width>x<height>.png`. A size rendered
// ahead is that rendering unchanged; any other is scaled from the nearest larger
// one (or the largest there is). Runs on the desktop with the browser build's
// source of drawing::VectorPicture.

#include "drawing/vectorpicture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A rendering made ahead: `size` pixels of one colour.
void writeRendering(const QDir &folder, const QString &name, const QSize &size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(folder.filePath(name), "PNG"));
}

} // namespace

class TestWebVectorPicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void picksTheRendering_data();
    void picksTheRendering();
    void ignoresFilesNotNamedBySize();
    void emptyFolderIsNull();
    void iconHasEverySize();
    void trainRenderingsShowUnchanged();

private:
    QTemporaryDir m_dir;
    QDir m_folder;
};

void TestWebVectorPicture::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_folder = QDir(m_dir.path());
    QVERIFY(m_folder.mkpath(QStringLiteral("drawing")));
    m_folder.cd(QStringLiteral("drawing"));
    writeRendering(m_folder, QStringLiteral("10x10.png"), QSize(10, 10), Qt::red);
    writeRendering(m_folder, QStringLiteral("40x20.png"), QSize(40, 20), Qt::blue);
    writeRendering(m_folder, QStringLiteral("80x40.png"), QSize(80, 40), QColor(0, 128, 0, 128));
    // Not renderings: a name that is no size, and a name that lies about it.
    writeRendering(m_folder, QStringLiteral("big.png"), QSize(20, 20), Qt::yellow);
    writeRendering(m_folder, QStringLiteral("20x20.png"), QSize(21, 20), Qt::yellow);
}

void TestWebVectorPicture::picksTheRendering_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("exactly the smallest") << QSize(10, 10) << QColor(Qt::red);
    QTest::newRow("below the smallest") << QSize(4, 7) << QColor(Qt::red);
    QTest::newRow("exactly the middle") << QSize(40, 20) << QColor(Qt::blue);
    QTest::newRow("wider than the smallest") << QSize(20, 10) << QColor(Qt::blue);
    QTest::newRow("taller than the middle") << QSize(30, 30) << QColor(0, 128, 0, 128);
    QTest::newRow("beyond the largest") << QSize(200, 100) << QColor(0, 128, 0, 128);
}

void TestWebVectorPicture::picksTheRendering()
{
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    const drawing::VectorPicture drawing(m_folder.path());
    QVERIFY(!drawing.isNull());
    QVERIFY(drawing::VectorPicture::isRenderedAhead());
    const QImage image = drawing.rendered(size);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // One colour scaled stays that colour, up to rounding of its premultiplied parts.
    for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)}) {
        const QColor shown = image.pixelColor(corner);
        QVERIFY2(qAbs(shown.alpha() - colour.alpha()) <= 1 && qAbs(shown.red() - colour.red()) <= 2
                     && qAbs(shown.green() - colour.green()) <= 2 && qAbs(shown.blue() - colour.blue()) <= 2,
                 qPrintable(QStringLiteral("%1 at (%2, %3)").arg(shown.name(QColor::HexArgb)).arg(corner.x()).arg(corner.y())));
    }
}

void TestWebVectorPicture::ignoresFilesNotNamedBySize()
{
    // 20 x 20 is asked for; the yellow files (one named so, but 21 pixels wide) are
    // no renderings, so the nearest larger one, 40 x 20, is scaled.
    const QImage image = drawing::VectorPicture(m_folder.path()).rendered(QSize(20, 20));
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::blue));
}

void TestWebVectorPicture::emptyFolderIsNull()
{
    const drawing::VectorPicture none(m_dir.filePath(QStringLiteral("none")));
    QVERIFY(none.isNull());
    QVERIFY(none.rendered(QSize(10, 10)).isNull());
    QVERIFY(drawing::VectorPicture::icon(m_dir.filePath(QStringLiteral("none"))).isNull());
}

void TestWebVectorPicture::iconHasEverySize()
{
    const QIcon icon = drawing::VectorPicture::icon(m_folder.path());
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(10, 10)));
    QVERIFY(sizes.contains(QSize(40, 20)));
    QVERIFY(sizes.contains(QSize(80, 40)));
    QVERIFY(!sizes.contains(QSize(21, 20)));
}

void TestWebVectorPicture::trainRenderingsShowUnchanged()
{
    // The desktop build's renderings of the train, which tst_vectorpicture compares
    // with the desktop's own drawing: each is shown as it is.
    const QString folder = QStringLiteral(WOELBKRAFT_RENDERINGS "/pictures/train");
    const drawing::VectorPicture train(folder);
    QVERIFY(!train.isNull());
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
    QVERIFY(files.size() >= 2);
    for (const QString &file : files) {
        const QImage rendering = QImage(QDir(folder).filePath(file)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(train.rendered(rendering.size()), rendering);
    }
}

QTEST_MAIN(TestWebVectorPicture)
#include "web_vectorpicture.moc"
