#include "programfixture.h"

#include <QMenuBar>

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpShowsAboutBoxThenEmptyArea();
};

void TestMainWindow::startUpShowsAboutBoxThenEmptyArea()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QCOMPARE(f.status(), QString());
    const QImage shot = f.grabStage();
    const QRgb background = shot.pixel(300, 200);
    for (QPoint p : {QPoint(100, 100), QPoint(300, 300), QPoint(600, 200), QPoint(700, 400)})
        QCOMPARE(shot.pixel(p), background);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
