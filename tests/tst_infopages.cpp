// The information pages: "Brückenbeispiele" and "zum Programm" in one modal window
// that scrolls vertically and closes with "zurück".

#include "fastclock.h"
#include "programfixture.h"

#include "window/infowindow.h"
#include "animation/clock.h"
#include "scene/scene.h"

#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

namespace {

// Closes the pages window the way the user does, by its own menu command.
void chooseBack(QWidget *modal)
{
    QAction *back = modal->findChild<QAction *>(QStringLiteral("backAction"));
    QVERIFY(back);
    back->trigger();
}

// What the window shows while it is open.
struct PageView {
    QWidget *window = nullptr;
    QString title;
    bool examplesVisible = false;
    bool programVisible = false;
    bool scrollBarVisible = false;
    bool tracking = false;
    int scrollMaximum = 0;
    int pageMovedBy = 0; // how far the shown page moved up when the bar went down 100
    QSize size;
    QRect visiblePage; // the shown page, in the window's coordinates, at the top
};

QLabel *examplesPage(QWidget *window)
{
    return window->findChild<QLabel *>(QStringLiteral("examplesPage"));
}

QLabel *programPage(QWidget *window)
{
    return window->findChild<QLabel *>(QStringLiteral("programPage"));
}

QLabel *shownPage(QWidget *window)
{
    return examplesPage(window)->isVisible() ? examplesPage(window) : programPage(window);
}

PageView readAndClose(QWidget *modal)
{
    PageView view;
    view.window = modal;
    view.title = modal->windowTitle();
    auto *infoWindow = qobject_cast<InfoWindow *>(modal);
    if (!infoWindow)
        return view;
    view.examplesVisible = examplesPage(infoWindow)->isVisible();
    view.programVisible = programPage(infoWindow)->isVisible();
    QScrollBar *bar = infoWindow->findChild<QScrollArea *>(QStringLiteral("scrollArea"))->verticalScrollBar();
    view.scrollBarVisible = bar->isVisible();
    view.tracking = bar->hasTracking();
    view.scrollMaximum = bar->maximum();
    view.size = modal->size();
    QLabel *page = shownPage(infoWindow);
    bar->setValue(0);
    const int top = page->mapTo(modal, QPoint(0, 0)).y();
    view.visiblePage = QRect(page->mapTo(modal, QPoint(0, 0)), page->size());
    bar->setValue(100);
    view.pageMovedBy = top - page->mapTo(modal, QPoint(0, 0)).y();
    chooseBack(modal);
    return view;
}

} // namespace

class TestInfoPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageShowsAloneAndScrolls_data();
    void pageShowsAloneAndScrolls();
    void scrollReachesPageBottom_data();
    void scrollReachesPageBottom();
    void windowSize();
    void pagesAreADialogOfTheMainWindow_data();
    void pagesAreADialogOfTheMainWindow();
    void backReturnsInputToMainWindow();
    void animationGoesOnAfterPagesClose();
};

void TestInfoPages::pageShowsAloneAndScrolls_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("examples");
    QTest::addColumn<QRect>("page"); // in the content's coordinates

    QTest::newRow("zum Programm after Brückenbeispiele")
        << "bridgeExamplesAction" << "programPageAction" << "Informationen zum Programm" << false << QRect(16, 5, 714, 1010);
    QTest::newRow("Brückenbeispiele after zum Programm")
        << "programPageAction" << "bridgeExamplesAction" << "Informationen - Brückenbeispiele" << true << QRect(80, 8, 592, 818);
    QTest::newRow("zum Programm twice")
        << "programPageAction" << "programPageAction" << "Informationen zum Programm" << false << QRect(16, 5, 714, 1010);
}

void TestInfoPages::pageShowsAloneAndScrolls()
{
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(bool, examples);
    QFETCH(QRect, page);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    fixture::onNextModal(chooseBack);
    f.trigger(before);
    QVERIFY(!f.program->infoWindow.isVisible());

    PageView view;
    fixture::onNextModal([&](QWidget *modal) { view = readAndClose(modal); });
    f.trigger(command);
    QCOMPARE(view.window, &f.program->infoWindow);
    QCOMPARE(view.title, title);
    QCOMPARE(view.examplesVisible, examples);
    QCOMPARE(view.programVisible, !examples);
    QCOMPARE(examplesPage(&f.program->infoWindow)->geometry(), QRect(80, 8, 592, 818));
    QCOMPARE(programPage(&f.program->infoWindow)->geometry(), QRect(16, 5, 714, 1010));
    // Taller than the window: the bar shows, moves the page, and moves it while dragged.
    QVERIFY(view.scrollBarVisible);
    QVERIFY(view.scrollMaximum > 0);
    QCOMPARE(view.pageMovedBy, 100);
    QVERIFY(view.tracking);
    QCOMPARE(view.visiblePage.size(), page.size());
    QVERIFY(!f.program->infoWindow.isVisible());
}

void TestInfoPages::scrollReachesPageBottom_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Brückenbeispiele") << "bridgeExamplesAction";
    QTest::newRow("zum Programm") << "programPageAction";
}

// Scrolled to the end, the shown page's last row is inside the window and the
// other page adds no empty scroll range below it.
void TestInfoPages::scrollReachesPageBottom()
{
    QFETCH(QString, command);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    // The longer page first, so that its height could linger in the scroll range.
    fixture::onNextModal(chooseBack);
    f.trigger("programPageAction");

    int pageBottom = -1;
    int viewportBottom = -1;
    int gapBelow = -1;
    bool horizontalVisible = true;
    fixture::onNextModal([&](QWidget *modal) {
        auto *infoWindow = static_cast<InfoWindow *>(modal);
        QScrollArea *area = infoWindow->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QLabel *page = shownPage(infoWindow);
        pageBottom = page->mapTo(area->viewport(), QPoint(0, page->height() - 1)).y();
        viewportBottom = area->viewport()->height() - 1;
        gapBelow = viewportBottom - pageBottom;
        horizontalVisible = area->horizontalScrollBar()->isVisible();
        chooseBack(modal);
    });
    f.trigger(command);
    QVERIFY(pageBottom >= 0);
    QVERIFY(pageBottom <= viewportBottom);
    QVERIFY2(gapBelow <= 16, qPrintable(QString::number(gapBelow)));
    QVERIFY(!horizontalVisible);
}

// The window's size inside its frame, fixed: 773 x 529, menu included, which is an
// outer size of 781 x 556 with the frame the main window's layout allows for (4
// pixels each side, 23 for the title). The frame itself is the window system's.
void TestInfoPages::windowSize()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QSize size;
    fixture::onNextModal([&](QWidget *modal) {
        size = modal->size();
        chooseBack(modal);
    });
    f.trigger("bridgeExamplesAction");
    InfoWindow &window = f.program->infoWindow;
    QCOMPARE(size, QSize(773, 529));
    QCOMPARE(window.minimumSize(), QSize(773, 529));
    QCOMPARE(window.maximumSize(), QSize(773, 529));
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The window's own menu holds the one command "zurück" on its bar.
    auto *bar = window.findChild<QMenuBar *>(QStringLiteral("menuBar"));
    QVERIFY(bar);
    QCOMPARE(bar->actions().size(), 1);
    QCOMPARE(bar->actions().constFirst()->objectName(), QStringLiteral("backAction"));
    QCOMPARE(bar->actions().constFirst()->text(), QStringLiteral("zurück"));
    QVERIFY(!bar->actions().constFirst()->menu());
}

void TestInfoPages::pagesAreADialogOfTheMainWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Brückenbeispiele") << "bridgeExamplesAction";
    QTest::newRow("zum Programm") << "programPageAction";
}

// Transient for the main window, the window system keeps the pages above it and
// gives them no taskbar entry of their own; while they are shown they block the
// whole program.
void TestInfoPages::pagesAreADialogOfTheMainWindow()
{
    QFETCH(QString, command);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QWidget *shown = nullptr;
    QWindow *transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::WindowType type = Qt::Widget;
    bool visibleWhileShown = false;
    fixture::onNextModal([&](QWidget *modal) {
        shown = modal;
        transientParent = modal->windowHandle()->transientParent();
        modality = modal->windowHandle()->modality();
        type = modal->windowHandle()->type();
        visibleWhileShown = modal->windowHandle()->isVisible();
        chooseBack(modal);
    });
    f.trigger(command);
    QCOMPARE(shown, &f.program->infoWindow);
    QVERIFY(visibleWhileShown);
    QVERIFY(transientParent);
    QCOMPARE(transientParent, f.mainWindow().windowHandle());
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(type, Qt::Dialog);
    QCOMPARE(f.program->infoWindow.parentWidget(), &f.mainWindow());
    QVERIFY(f.program->infoWindow.isWindow());
    QVERIFY(!f.program->infoWindow.isVisible());
    QCOMPARE(f.program->infoWindow.windowTitle(),
             command == "bridgeExamplesAction" ? QStringLiteral("Informationen - Brückenbeispiele")
                                               : QStringLiteral("Informationen zum Programm"));
}

// While the pages are shown the main window takes no input; after "zurück" it does.
void TestInfoPages::backReturnsInputToMainWindow()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    f.trigger("moveForcesAction");
    auto *button = f.control<QPushButton>("forceButton3");
    QVERIFY(button->isVisible());
    const QPoint onButton = button->mapTo(&f.mainWindow(), QPoint(button->width() / 2, button->height() / 2));

    QString statusWhileShown;
    bool shown = false;
    fixture::onNextModal([&](QWidget *modal) {
        shown = modal == &f.program->infoWindow;
        QTest::mouseClick(f.mainWindow().windowHandle(), Qt::LeftButton, {}, onButton);
        QCoreApplication::processEvents();
        statusWhileShown = f.status();
        chooseBack(modal);
    });
    f.trigger("programPageAction");
    QVERIFY(shown);
    QCOMPARE(statusWhileShown, scene::texts::nextTotalForce);
    QVERIFY(!f.program->infoWindow.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    QTest::mouseClick(f.mainWindow().windowHandle(), Qt::LeftButton, {}, onButton);
    QCOMPARE(f.status(), scene::texts::forceMovable(5));
}

// "Gesamtkraft" is running when "zum Programm" opens the pages; the animation waits
// while they are shown and runs to its end once they are closed.
void TestInfoPages::animationGoesOnAfterPagesClose()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger("initialSceneAction");
    FastClock fast;

    const scene::Scene &s = f.scene();
    bool pagesShown = false;
    bool animationRunning = false;
    QRect arrowWhileShown;
    QRect arrowAfterClose;
    QObject guard;
    // Posted now, delivered at the animation's first wait.
    QTimer::singleShot(0, &guard, [&] {
        animationRunning = f.status() == scene::texts::nextTotalForce;
        fixture::onNextModal([&](QWidget *modal) {
            pagesShown = modal == &f.program->infoWindow;
            arrowWhileShown = s.loadArrows()[s.loadCount()]->geometry();
            // The animation stands still while the pages are open.
            QTest::qWait(50);
            QCOMPARE(s.loadArrows()[s.loadCount()]->geometry(), arrowWhileShown);
            chooseBack(modal);
        });
        f.trigger("programPageAction");
        arrowAfterClose = s.loadArrows()[s.loadCount()]->geometry();
    });
    f.trigger("totalForceAction");

    QVERIFY(pagesShown);
    QVERIFY(animationRunning);
    QCOMPARE(arrowAfterClose, arrowWhileShown);
    QVERIFY(!f.program->infoWindow.isVisible());
    QCOMPARE(f.status(), scene::texts::nextComponents);
    for (int n = 1; n <= s.loadCount(); ++n) {
        QCOMPARE(s.loadArrows()[n]->left(), 530 + s.poleDistance() + 5 - 20);
        QCOMPARE(s.loadArrows()[n]->top(), 400 - n * s.loadLength());
    }
}

QTEST_MAIN(TestInfoPages)
#include "tst_infopages.moc"
