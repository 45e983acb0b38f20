// "Kräfte und Maße": the values window's size and place. Beside the main window
// where the screen has room, right of the drawing in full screen, never over the
// drawing or its controls where the room allows, with its title and every column
// in view, at every magnification, on a large screen, a projector and a laptop.
// Runs on the offscreen platform with tests/config/screens-large-projector-laptop.json.

#include "fastclock.h"
#include "programfixture.h"

#include "window/magnifier.h"
#include "window/valueswindow.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

namespace {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// The window's width with the program's own font, frame included.
int widthAtOwnFont(window::ValuesWindow &values)
{
    const QFont shown = values.font();
    values.setFont(QApplication::font());
    values.adjustSize();
    const int width = values.frameGeometry().width();
    values.setFont(shown);
    values.adjustSize();
    return width;
}

} // namespace

class TestValuesWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placedClearOfTheDrawing_data();
    void placedClearOfTheDrawing();
    void followsTheMagnification();
};

void TestValuesWindow::placedClearOfTheDrawing_data()
{
    QTest::addColumn<QString>("screen"); // empty: the primary screen
    QTest::addColumn<int>("percent");    // 0: full screen
    // The three screens of the configuration; on another platform (xcb under
    // Xvfb) the screen there is.
    QStringList screens{QStringLiteral("large"), QStringLiteral("projector"), QStringLiteral("laptop")};
    if (!screenNamed(screens.constFirst()))
        screens = QStringList{QString()};
    for (const QString &screen : std::as_const(screens))
        for (int percent : {100, 150, 200, 0}) {
            const QString name = screen.isEmpty() ? QStringLiteral("primary") : screen;
            QTest::addRow("%s, %s", qPrintable(name), percent ? qPrintable(QStringLiteral("%1 %").arg(percent)) : "full screen")
                << screen << percent;
        }
}

void TestValuesWindow::placedClearOfTheDrawing()
{
    QFETCH(QString, screen);
    QFETCH(int, percent);
    QScreen *target = screen.isEmpty() ? QGuiApplication::primaryScreen() : screenNamed(screen);
    QVERIFY(target);
    fixture::ProgramFixture f;
    f.mainWindow().setScreen(target);
    f.mainWindow().move(target->availableGeometry().topLeft());
    QVERIFY(f.startUp());
    FastClock fast;
    SleepGuard noPauses;
    window::Magnifier &magnifier = f.mainWindow().magnifier();
    if (percent)
        magnifier.setPercent(percent, false);
    else
        magnifier.setFullScreen(true);
    QTRY_COMPARE(f.mainWindow().geometry().contains(target->geometry()), percent == 0);
    // The finished arch: every row holds a number, the widest the table gets.
    f.trigger(QStringLiteral("demonstrationAction"));
    f.trigger(QStringLiteral("valuesAction"));
    window::ValuesWindow *values = f.mainWindow().valuesWindow();
    QVERIFY(values && values->isVisible());
    QApplication::processEvents();

    const QRect shown = values->frameGeometry();
    const QRect main = f.mainWindow().frameGeometry();
    const QRect drawing(f.stage().mapToGlobal(QPoint(0, 0)), f.stage().size());
    const QRect room = percent ? target->availableGeometry() : target->geometry();
    const QString where = QStringLiteral("values %1,%2 %3x%4, main %5,%6 %7x%8, drawing %9,%10 %11x%12")
                              .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                              .arg(main.x()).arg(main.y()).arg(main.width()).arg(main.height())
                              .arg(drawing.x()).arg(drawing.y()).arg(drawing.width()).arg(drawing.height());
    QVERIFY2(room.contains(shown), qPrintable(where));
    // Every column and the title in view.
    auto *table = values->findChild<QTableWidget *>(QStringLiteral("valuesTable"));
    QVERIFY(table->columnCount() >= 3);
    QVERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(), qPrintable(where));
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QVERIFY(values->width() > QFontMetrics(QApplication::font()).horizontalAdvance(values->windowTitle()));

    if (percent) {
        // Beside the window, at its top: right where there is room, else left;
        // in the main window's font.
        QVERIFY2(!shown.intersects(main), qPrintable(where));
        QCOMPARE(shown.top(), main.top());
        const bool rightFits = room.right() - main.right() >= shown.width();
        QCOMPARE(shown.left() == main.right() + 1, rightFits);
        QVERIFY(rightFits || shown.right() == main.left() - 1);
        QCOMPARE(values->font(), f.mainWindow().font());
    } else if (room.right() - drawing.right() >= widthAtOwnFont(*values)) {
        // Right of the drawing, at its top, as large as the room allows.
        QCOMPARE(shown.topLeft(), QPoint(drawing.right() + 1, drawing.top()));
        QVERIFY(QFontInfo(values->font()).pixelSize() <= QFontInfo(f.mainWindow().font()).pixelSize());
    } else {
        // Too narrow (the laptop leaves 152 pixels right of the drawing, the
        // window needs 204): at the screen's edge, at the program's own size.
        QCOMPARE(shown.right(), room.right());
        QCOMPARE(values->font(), QApplication::font());
        QVERIFY2(shown.left() > drawing.right() - shown.width() / 3, qPrintable(where));
    }
}

// Open while the magnification changes, the window moves and grows with the main
// window, and in and out of full screen.
void TestValuesWindow::followsTheMagnification()
{
    // The large screen has room beside the window at every magnification.
    QScreen *large = screenNamed(QStringLiteral("large"));
    if (!large)
        QSKIP("needs the offscreen platform with tests/config/screens-large-projector-laptop.json");
    fixture::ProgramFixture f;
    f.mainWindow().setScreen(large);
    f.mainWindow().move(large->availableGeometry().topLeft());
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("valuesAction"));
    window::ValuesWindow *values = f.mainWindow().valuesWindow();
    QVERIFY(values && values->isVisible());
    window::Magnifier &magnifier = f.mainWindow().magnifier();
    for (int percent : {150, 200, 100}) {
        const int before = values->width();
        magnifier.setPercent(percent, false);
        QApplication::processEvents();
        QCOMPARE(values->font(), f.mainWindow().font());
        QCOMPARE(values->frameGeometry().topLeft(), QPoint(f.mainWindow().frameGeometry().right() + 1, f.mainWindow().frameGeometry().top()));
        // At least as wide as the title (in the window system's unmagnified font),
        // else as wide as the table at this size: every column in view.
        QVERIFY(percent == 100 ? values->width() <= before : values->width() >= before);
        auto *table = values->findChild<QTableWidget *>(QStringLiteral("valuesTable"));
        QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    }
    // In English the title and the column titles are others; the window stays beside.
    f.trigger(QStringLiteral("languageEnglishAction"));
    QApplication::processEvents();
    QCOMPARE(values->windowTitle(), QStringLiteral("Forces and dimensions"));
    QVERIFY(values->width() > QFontMetrics(QApplication::font()).horizontalAdvance(values->windowTitle()));
    QCOMPARE(values->frameGeometry().topLeft(), QPoint(f.mainWindow().frameGeometry().right() + 1, f.mainWindow().frameGeometry().top()));
    f.trigger(QStringLiteral("languageGermanAction"));
    magnifier.setFullScreen(true);
    QTRY_VERIFY(f.mainWindow().isFullScreen());
    QApplication::processEvents();
    const QRect drawing(f.stage().mapToGlobal(QPoint(0, 0)), f.stage().size());
    QCOMPARE(values->frameGeometry().topLeft(), QPoint(drawing.right() + 1, drawing.top()));
    QVERIFY(!values->frameGeometry().intersects(drawing));
    magnifier.setFullScreen(false);
    QTRY_VERIFY(!f.mainWindow().isFullScreen());
    QTest::qWait(100);
    QCOMPARE(values->font(), f.mainWindow().font());
    QCOMPARE(values->frameGeometry().topLeft(), QPoint(f.mainWindow().frameGeometry().right() + 1, f.mainWindow().frameGeometry().top()));
}

QTEST_MAIN(TestValuesWindow)
#include "tst_valueswindow.moc"
