// "Vergrößerung": the window at 150 and 200 % and in full screen. The drawing is
// drawn at the screen's resolution (photographs scaled smoothly), the mouse works in drawing pixels at every size, the choice
// is remembered, and changing it in the middle of an animation, a drag or a modal
// window breaks nothing. Drawing pixels are the 792 x 554 client pixels of the
// drawing area at 100 %.

#include "window/errorbox.h"
#include "window/magnifier.h"
#include "fastclock.h"
#include "programfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QWindow>
#include <QSettings>

#include <cmath>

namespace {

const QPoint kHome(530, 13);

QRegion childWidgetArea(drawing::Stage &stage)
{
    QRegion area;
    for (QWidget *child : stage.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            area += child->geometry();
    return area;
}

// At `percent`, widget pixel p shows drawing pixel floor(p · 100 / percent), and
// drawing pixel x starts at widget pixel ceil(x · percent / 100). Both quotients
// of whole numbers, exact in double.
int drawingAt(int widget, int percent)
{
    return static_cast<int>(std::floor(double(widget) * 100 / percent));
}

int firstWidgetPixel(int drawing, int percent)
{
    return static_cast<int>(std::ceil(double(drawing) * percent / 100));
}

// A menu choice where there is one; otherwise (full screen's factors) the stage's
// own magnification, the window's fonts aside.
void magnify(fixture::ProgramFixture &f, int percent)
{
    if (window::Magnifier::isChoice(percent))
        f.trigger(QStringLiteral("zoom%1Action").arg(percent));
    else
        f.stage().setMagnification(percent / 100.0);
}

// Ausgangszustand, Gesamtkraft, Teilkräfte, Kräfte verschieben, at once.
void buildForces(fixture::ProgramFixture &f)
{
    FastClock fast;
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("totalForceAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
}

} // namespace

class TestMagnification : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void defaultIsHundredPercent();
    void windowAndControlsScale_data();
    void windowAndControlsScale();
    void spacingCaptionFits_data();
    void spacingCaptionFits();
    void drawingIsSharpAtEveryFactor_data();
    void drawingIsSharpAtEveryFactor();
    void photographStaysSmooth();
    void dragMovesBySameDrawingPixels_data();
    void dragMovesBySameDrawingPixels();
    void hitTestInDrawingPixels_data();
    void hitTestInDrawingPixels();
    void choiceIsRemembered();
    void oneRunChoiceIsNotRemembered();
    void choicesFitTheScreen_data();
    void choicesFitTheScreen();
    void reasonInEnglish();
    void anotherScreenRefits();
    void otherWindowsFollow_data();
    void otherWindowsFollow();
    void fullScreenCentresAndEscapeLeaves();
    void windowManagerEndsFullScreen();
    void changeDuringAnimation();
    void changeDuringDrag();
    void changeWithModalWindowOpen();
};

void TestMagnification::init()
{
    // Each test starts without remembered preferences.
    QSettings settings(QStringLiteral("woelbkraft"), QStringLiteral("woelbkraft"));
    settings.clear();
}

void TestMagnification::defaultIsHundredPercent()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QCOMPARE(f.mainWindow().magnifier().percent(), 100);
    QCOMPARE(f.mainWindow().magnifier().factor(), 1.0);
    QVERIFY(f.action(QStringLiteral("zoom100Action"))->isChecked());
    QVERIFY(!f.action(QStringLiteral("fullScreenAction"))->isChecked());
    QCOMPARE(f.stage().size(), QSize(792, 554));
    QCOMPARE(f.mainWindow().font().pixelSize(), 11);
}

void TestMagnification::windowAndControlsScale_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("stageSize");
    QTest::addColumn<QRect>("statusBar");
    QTest::addColumn<QRect>("spacingEdit");
    QTest::addColumn<int>("fontPixels");
    // At 150 % drawing row 537 starts at widget row ceil(537 · 1.5) = 806.
    QTest::newRow("150 %") << 150 << QSize(1188, 831) << QRect(0, 806, 1188, 25) << QRect(756, 12, 50, 32) << 17;
    QTest::newRow("200 %") << 200 << QSize(1584, 1108) << QRect(0, 1074, 1584, 34) << QRect(1008, 16, 66, 42) << 22;
    QTest::newRow("back to 100 %") << 100 << QSize(792, 554) << QRect(0, 537, 792, 17) << QRect(504, 8, 33, 21) << 11;
}

void TestMagnification::windowAndControlsScale()
{
    QFETCH(int, percent);
    QFETCH(QSize, stageSize);
    QFETCH(QRect, statusBar);
    QFETCH(QRect, spacingEdit);
    QFETCH(int, fontPixels);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f);
    f.trigger(QStringLiteral("zoom200Action"));
    f.trigger(QStringLiteral("zoom%1Action").arg(percent));
    QCoreApplication::processEvents();

    QCOMPARE(f.stage().size(), stageSize);
    QCOMPARE(f.stage().drawingSize(), QSize(792, 554));
    const int menuHeight = f.mainWindow().menuBar()->height();
    QCOMPARE(f.mainWindow().size(), QSize(stageSize.width(), menuHeight + stageSize.height()));
    QCOMPARE(f.mainWindow().minimumSize(), f.mainWindow().size());
    QCOMPARE(f.mainWindow().maximumSize(), f.mainWindow().size());
    QCOMPARE(f.stage().mapTo(&f.mainWindow(), QPoint(0, 0)), QPoint(0, menuHeight));
    QCOMPARE(f.statusBar()->geometry(), statusBar);
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("spacingEdit"))->geometry(), spacingEdit);
    // The force buttons keep their rows in drawing pixels: button 1 beside row 7.
    const QRect button = f.control<QPushButton>(QStringLiteral("forceButton1"))->geometry();
    QCOMPARE(f.stage().widgetGeometry(f.control<QPushButton>(QStringLiteral("forceButton1"))), QRect(744, 124, 33, 17));
    QCOMPARE(button.topLeft(), QPoint(qFloor(744 * percent / 100.0), qFloor(124 * percent / 100.0)));
    // Fonts of the window, its controls and its menus.
    QCOMPARE(f.mainWindow().font().pixelSize(), fontPixels);
    QCOMPARE(f.statusBar()->font().pixelSize(), fontPixels);
    QCOMPARE(f.control<QPushButton>(QStringLiteral("redrawButton"))->font().pixelSize(), fontPixels);
    QCOMPARE(f.action(QStringLiteral("extrasMenu"))->menu()->font().pixelSize(), fontPixels);
    QCOMPARE(f.action(QStringLiteral("magnificationMenu"))->menu()->font().pixelSize(), fontPixels);
    // All nine entries and "Extras" fit on one row of the menu bar.
    QCOMPARE(menuHeight, f.mainWindow().menuBar()->sizeHint().height());
    const QMenuBar *bar = f.mainWindow().menuBar();
    for (QAction *action : bar->actions())
        QCOMPARE(bar->actionGeometry(action).top(), bar->actionGeometry(bar->actions().constFirst()).top());
}

void TestMagnification::spacingCaptionFits_data()
{
    QTest::addColumn<window::Language>("language");
    QTest::addColumn<int>("percent");
    for (const int percent : {150, 200}) {
        QTest::addRow("Deutsch, %d %%", percent) << window::Language::German << percent;
        QTest::addRow("English, %d %%", percent) << window::Language::English << percent;
    }
}

// Magnified, the font's pixel size is rounded up and grows faster than the
// drawing: the caption before the spacing field still shows whole, colon
// included, in either language.
void TestMagnification::spacingCaptionFits()
{
    QFETCH(window::Language, language);
    QFETCH(int, percent);
    fixture::ProgramFixture f(language);
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("zoom%1Action").arg(percent));
    const auto *label = f.control<QLabel>(QStringLiteral("spacingLabel"));
    const int ink = label->fontMetrics().tightBoundingRect(label->text()).right() + 1;
    QVERIFY2(ink <= label->contentsRect().width(),
             qPrintable(QStringLiteral("'%1' needs %2 pixels, has %3").arg(label->text()).arg(ink).arg(label->contentsRect().width())));
    // It grows to the left: its right edge, next to the field, stays.
    QCOMPARE(f.stage().widgetGeometry(label).right(), 456 + 42 - 1);

    // Back at 100 % the German caption has its own place again.
    f.trigger(QStringLiteral("zoom100Action"));
    if (language == window::Language::German)
        QCOMPARE(label->geometry(), QRect(456, 10, 42, 13));
}

void TestMagnification::drawingIsSharpAtEveryFactor_data()
{
    QTest::addColumn<int>("percent");
    // 187 and 190: full screen's factors on a 1920 x 1080 screen.
    for (const int percent : {150, 187, 190, 200})
        QTest::addRow("%d %%", percent) << percent;
}

// With the photograph and the train hidden, the stage shows only drawing surfaces,
// drawn at the device's resolution: what the screen shows (child widgets aside) is
// the whole stage rendered anew at that grid, it holds only the colours that the
// drawing pixels hold (no smoothing), and it is not the 100 % picture grown into
// blocks: the force polygon's sloping lines keep one width. With the desktop's own
// scale factor the grid is the magnification times it.
void TestMagnification::drawingIsSharpAtEveryFactor()
{
    QFETCH(int, percent);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f);
    f.picture(QStringLiteral("bridgePhoto")).hide();
    f.picture(QStringLiteral("train")).hide();
    QCoreApplication::processEvents();
    // The drawing pixels.
    const QImage small = f.stage().render(QRect(0, 0, 792, 554), 1.0);
    const QRegion smallChildren = childWidgetArea(f.stage());
    QSet<QRgb> colours;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            colours.insert(small.pixel(x, y));

    magnify(f, percent);
    const QImage large = f.grabStage();
    const QRegion largeChildren = childWidgetArea(f.stage());
    const qreal dpr = f.stage().devicePixelRatioF();
    const int grid = qRound(percent * dpr);
    QCOMPARE(large.size(), QSize(firstWidgetPixel(792, percent), firstWidgetPixel(554, percent)) * dpr);
    const QImage rendered = f.stage().render(QRect(0, 0, 792, 554), grid / 100.0);
    int compared = 0;
    int drawn = 0;
    int unlikeBlocks = 0;
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            const QPoint source(drawingAt(x, grid), drawingAt(y, grid));
            // The widget's last pixel may reach past the drawing's device pixels.
            if (!rendered.rect().contains(QPoint(x, y)) || largeChildren.contains(QPoint(qFloor(x / dpr), qFloor(y / dpr))) ||
                smallChildren.contains(source))
                continue;
            const QRgb shown = large.pixel(x, y);
            if (shown != rendered.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2): %3 on the screen, %4 rendered")
                                     .arg(x).arg(y).arg(shown, 8, 16).arg(rendered.pixel(x, y), 8, 16)));
            if (!colours.contains(shown))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2): %3, a colour of no drawing pixel").arg(x).arg(y).arg(shown, 8, 16)));
            ++compared;
            drawn += shown != small.pixel(0, 0);
            unlikeBlocks += shown != small.pixel(source);
        }
    }
    // Most of the stage was compared, it held the force polygon's lines, and many of
    // their device pixels are not those of blocks.
    QVERIFY2(compared > large.width() * large.height() * 8 / 10, qPrintable(QString::number(compared)));
    QVERIFY2(drawn > 5000, qPrintable(QString::number(drawn)));
    QVERIFY2(unlikeBlocks > drawn / 20, qPrintable(QStringLiteral("%1 of %2").arg(unlikeBlocks).arg(drawn)));
}

// The photograph is scaled from its own pixels at device resolution, not grown
// into blocks: at 200 % most 2 x 2 blocks inside it are not one colour.
void TestMagnification::photographStaysSmooth()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("zoom200Action"));
    const QImage large = f.grabStage();
    // A part of the forest below the deck, clear of arrows and lines of action.
    const QRect forest(20 * 2, 340 * 2, 40 * 2, 60 * 2);
    int blocks = 0;
    int uneven = 0;
    for (int y = forest.top(); y < forest.bottom(); y += 2)
        for (int x = forest.left(); x < forest.right(); x += 2) {
            ++blocks;
            const QRgb p = large.pixel(x, y);
            uneven += large.pixel(x + 1, y) != p || large.pixel(x, y + 1) != p || large.pixel(x + 1, y + 1) != p;
        }
    QVERIFY2(uneven > blocks / 2, qPrintable(QStringLiteral("%1 of %2 blocks uneven").arg(uneven).arg(blocks)));
}

void TestMagnification::dragMovesBySameDrawingPixels_data()
{
    QTest::addColumn<int>("percent");
    for (const int percent : {100, 150, 187, 190, 200})
        QTest::addRow("%d %%", percent) << percent;
}

// Force image 3 grabbed on its load (image pixels (65, 201)) and dragged through
// the same drawing pixels at every size ends in the same place.
void TestMagnification::dragMovesBySameDrawingPixels()
{
    QFETCH(int, percent);
    // The widget pixel at the far corner of a drawing pixel's block still is that pixel.
    const auto widget = [percent](QPoint drawing) {
        return QPoint(firstWidgetPixel(drawing.x() + 1, percent) - 1, firstWidgetPixel(drawing.y() + 1, percent) - 1);
    };
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f);
    magnify(f, percent);
    QTest::mouseClick(f.control<QPushButton>(QStringLiteral("forceButton3")), Qt::LeftButton);
    drawing::Picture &image = f.picture(QStringLiteral("forceImage3"));
    const QRect home = image.geometry();
    QCOMPARE(home.topLeft(), kHome);

    const QPoint grab(65, 201);
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, widget(kHome + grab));
    QVERIFY(f.scene().draggingFigure());
    QCOMPARE(f.scene().dragStart(), grab);
    for (const QPoint to : {QPoint(590, 220), QPoint(400, 250), QPoint(-60, -25), QPoint(170, 200)}) {
        QTest::mouseMove(&f.stage(), widget(to));
        QCOMPARE(image.geometry().topLeft() + grab, to);
    }
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, widget(QPoint(170, 200)));
    QVERIFY(!f.scene().draggingFigure());
    QCOMPARE(image.geometry(), QRect(QPoint(170, 200) - grab, home.size()));
}

void TestMagnification::hitTestInDrawingPixels_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("dx"); // drawing pixels right of the load line
    QTest::addColumn<bool>("grabs");
    for (const int percent : {150, 187, 190, 200}) {
        QTest::addRow("%d %%, 6 px off", percent) << percent << 6 << true;
        QTest::addRow("%d %%, 7 px off", percent) << percent << 7 << false;
        QTest::addRow("%d %%, 6 px off to the left", percent) << percent << -6 << true;
        QTest::addRow("%d %%, 7 px off to the left", percent) << percent << -7 << false;
    }
}

void TestMagnification::hitTestInDrawingPixels()
{
    QFETCH(int, percent);
    QFETCH(int, dx);
    QFETCH(bool, grabs);
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f);
    magnify(f, percent);
    QTest::mouseClick(f.control<QPushButton>(QStringLiteral("forceButton3")), Qt::LeftButton);
    // The first and the last widget pixel of the drawing pixel's block decide alike.
    const QPoint drawing = kHome + QPoint(65 + dx, 201);
    for (const QPoint corner : {QPoint(0, 0), QPoint(1, 1)}) {
        const QPoint at(firstWidgetPixel(drawing.x() + corner.x(), percent) - corner.x(),
                        firstWidgetPixel(drawing.y() + corner.y(), percent) - corner.y());
        QTest::mousePress(&f.stage(), Qt::LeftButton, {}, at);
        QCOMPARE(f.scene().draggingFigure(), grabs);
        QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, at);
    }
}

void TestMagnification::choiceIsRemembered()
{
    {
        fixture::ProgramFixture f;
        QVERIFY(f.startUp());
        f.trigger(QStringLiteral("zoom150Action"));
        QVERIFY(f.action(QStringLiteral("zoom150Action"))->isChecked());
        QVERIFY(!f.action(QStringLiteral("zoom100Action"))->isChecked());
    }
    fixture::ProgramFixture f(window::Language::German, fixture::ProgramFixture::Preferences::FromEarlierRun);
    QCOMPARE(f.mainWindow().magnifier().percent(), 150);
    QVERIFY(f.action(QStringLiteral("zoom150Action"))->isChecked());
    QCOMPARE(f.stage().size(), QSize(1188, 831));
    QVERIFY(f.startUp());
    QCOMPARE(f.mainWindow().height(), f.mainWindow().menuBar()->height() + 831);

    // A remembered value that is no choice starts at 100 %.
    QSettings().setValue(QStringLiteral("magnification"), 175);
    fixture::ProgramFixture other(window::Language::German, fixture::ProgramFixture::Preferences::FromEarlierRun);
    QCOMPARE(other.mainWindow().magnifier().percent(), 100);
    QCOMPARE(other.stage().size(), QSize(792, 554));
}

// --zoom chooses for one run only.
void TestMagnification::oneRunChoiceIsNotRemembered()
{
    fixture::ProgramFixture f;
    f.mainWindow().magnifier().setPercent(200, false);
    QVERIFY(f.action(QStringLiteral("zoom200Action"))->isChecked());
    QCOMPARE(f.stage().size(), QSize(1584, 1108));
    QVERIFY(!QSettings().contains(QStringLiteral("magnification")));
    f.mainWindow().magnifier().setPercent(120, true); // no choice: ignored
    QCOMPARE(f.mainWindow().magnifier().percent(), 200);
    QVERIFY(!QSettings().contains(QStringLiteral("magnification")));
}

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// Before the window is first shown.
void putOn(fixture::ProgramFixture &f, QScreen *screen)
{
    f.mainWindow().setScreen(screen);
    f.mainWindow().move(screen->availableGeometry().topLeft());
}

const char *const kScreensConfig = "the offscreen platform with tests/config/screens-large-projector-laptop.json";

void TestMagnification::choicesFitTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("fits150");
    QTest::addColumn<bool>("fits200");
    QTest::addColumn<int>("shown"); // for a remembered 200 %
    // 150 % needs 1188 x (831 + the menu bar), 200 % 1584 x (1108 + the menu bar).
    QTest::newRow("5120 x 2880") << QStringLiteral("large") << true << true << 200;
    QTest::newRow("1920 x 1080") << QStringLiteral("projector") << true << false << 150;
    QTest::newRow("1366 x 768") << QStringLiteral("laptop") << false << false << 100;
}

// A choice whose window does not fit the screen's available area is disabled and
// says why; a remembered 200 % opens at the largest choice that fits, and stays
// the preference.
void TestMagnification::choicesFitTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(bool, fits150);
    QFETCH(bool, fits200);
    QFETCH(int, shown);
    QScreen *target = screenNamed(screen);
    QVERIFY2(target, kScreensConfig);
    {
        fixture::ProgramFixture earlier; // the preferences' folder of this test process
        QSettings().setValue(QStringLiteral("magnification"), 200);
    }
    fixture::ProgramFixture f(window::Language::German, fixture::ProgramFixture::Preferences::FromEarlierRun);
    putOn(f, target);
    QVERIFY(f.startUp());
    QCOMPARE(f.mainWindow().screen(), target);

    window::Magnifier &magnifier = f.mainWindow().magnifier();
    QCOMPARE(magnifier.percent(), shown);
    QCOMPARE(magnifier.preferredPercent(), 200);
    QCOMPARE(magnifier.factor(), shown / 100.0);
    QCOMPARE(QSettings().value(QStringLiteral("magnification")).toInt(), 200);
    QVERIFY(f.action(QStringLiteral("zoom%1Action").arg(shown))->isChecked());
    QVERIFY(target->availableGeometry().contains(f.mainWindow().frameGeometry()));

    const QHash<int, bool> fits{{100, true}, {150, fits150}, {200, fits200}};
    for (auto it = fits.cbegin(); it != fits.cend(); ++it) {
        QAction *choice = f.action(QStringLiteral("zoom%1Action").arg(it.key()));
        QCOMPARE(choice->isEnabled(), it.value());
        // The reason names the free area.
        const QString reason = QStringLiteral("%1 × %2").arg(target->availableGeometry().width()).arg(target->availableGeometry().height());
        QCOMPARE(choice->toolTip().contains(reason), !it.value());
    }
    QVERIFY(f.action(QStringLiteral("magnificationMenu"))->menu()->toolTipsVisible());

    // A disabled choice cannot be made; a choice that fits is remembered.
    f.trigger(QStringLiteral("zoom200Action"));
    QCOMPARE(magnifier.percent(), shown);
    f.trigger(QStringLiteral("zoom100Action"));
    QCOMPARE(magnifier.percent(), 100);
    QCOMPARE(QSettings().value(QStringLiteral("magnification")).toInt(), 100);
}

// The reason follows the language.
void TestMagnification::reasonInEnglish()
{
    QScreen *laptop = screenNamed(QStringLiteral("laptop"));
    QVERIFY2(laptop, kScreensConfig);
    fixture::ProgramFixture f(window::Language::English);
    putOn(f, laptop);
    QVERIFY(f.startUp());
    QVERIFY2(f.action(QStringLiteral("zoom200Action"))->toolTip().startsWith(QStringLiteral("Too large for this screen")),
             qPrintable(f.action(QStringLiteral("zoom200Action"))->toolTip()));
    window::applyLanguage(window::Language::German);
    QCoreApplication::processEvents(); // the language change is posted
    QVERIFY2(f.action(QStringLiteral("zoom200Action"))->toolTip().startsWith(QStringLiteral("Zu groß für diesen Bildschirm")),
             qPrintable(f.action(QStringLiteral("zoom200Action"))->toolTip()));
}

// Moved to a smaller screen, the window takes the largest choice that fits there;
// back on the large one, the preferred choice again.
void TestMagnification::anotherScreenRefits()
{
    QScreen *large = screenNamed(QStringLiteral("large"));
    QScreen *laptop = screenNamed(QStringLiteral("laptop"));
    QVERIFY2(large && laptop, kScreensConfig);
    fixture::ProgramFixture f;
    putOn(f, large);
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("zoom200Action"));
    QCOMPARE(f.stage().size(), QSize(1584, 1108));

    f.mainWindow().windowHandle()->setScreen(laptop);
    QTRY_COMPARE(f.mainWindow().magnifier().percent(), 100);
    QCOMPARE(f.stage().size(), QSize(792, 554));
    QVERIFY(!f.action(QStringLiteral("zoom200Action"))->isEnabled());
    QVERIFY(f.action(QStringLiteral("zoom100Action"))->isChecked());
    QCOMPARE(f.mainWindow().magnifier().preferredPercent(), 200);

    f.mainWindow().windowHandle()->setScreen(large);
    QTRY_COMPARE(f.mainWindow().magnifier().percent(), 200);
    QCOMPARE(f.stage().size(), QSize(1584, 1108));
    QVERIFY(f.action(QStringLiteral("zoom200Action"))->isChecked());
}

void TestMagnification::otherWindowsFollow_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("150 %") << 150;
    QTest::newRow("200 %") << 200;
}

// The about box, the information window, the loads dialog and the error box grow
// with the main window: sizes, places and fonts by the same factor, nothing cut off.
void TestMagnification::otherWindowsFollow()
{
    QFETCH(int, percent);
    const qreal m = percent / 100.0;
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("zoom%1Action").arg(percent));

    AboutDialog &about = f.program->aboutDialog;
    QCOMPARE(about.size(), QSize(qRound(555 * m), qRound(279 * m)));
    QCOMPARE(about.font().pixelSize(), qRound(13 * m));
    const auto *title = about.findChild<QLabel *>(QStringLiteral("titleLabel"));
    QCOMPARE(title->font().pixelSize(), qRound(21 * m));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("photo2"))->geometry(),
             QRect(qRound(196 * m), qRound(16 * m), qRound(309 * m) - qRound(196 * m), qRound(105 * m) - qRound(16 * m)));
    // Every control inside its parent, every text within its label.
    for (QWidget *child : about.findChildren<QWidget *>()) {
        QVERIFY2(child->parentWidget()->rect().contains(child->geometry()), qPrintable(child->objectName()));
        if (auto *label = qobject_cast<QLabel *>(child); label && !label->text().isEmpty())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->objectName()));
    }
    const auto *ok = about.findChild<QPushButton *>(QStringLiteral("okButton"));
    QVERIFY(ok->fontMetrics().horizontalAdvance(ok->text()) < ok->width());

    InfoWindow &info = f.program->infoWindow;
    QCOMPARE(info.size(), QSize(qRound(773 * m), qRound(529 * m)));
    QCOMPARE(info.findChild<QLabel *>(QStringLiteral("programPage"))->size(), QSize(qRound(730 * m) - qRound(16 * m), qRound(1015 * m) - qRound(5 * m)));
    QCOMPARE(info.findChild<QMenuBar *>(QStringLiteral("menuBar"))->font().pixelSize(), qRound(11 * m));

    // Dialogs made when they are chosen: the loads dialog and the error box.
    int loadsFont = 0;
    fixture::onNextModal([&](QWidget *modal) {
        loadsFont = modal->font().pixelSize();
        static_cast<QDialog *>(modal)->reject();
    });
    f.trigger(QStringLiteral("loadsAndPoleAction"));
    QCOMPARE(loadsFont, qRound(11 * m));
    int boxFont = 0;
    QSize icon;
    fixture::onNextModal([&](QWidget *modal) {
        boxFont = modal->font().pixelSize();
        icon = static_cast<QMessageBox *>(modal)->iconPixmap().deviceIndependentSize().toSize();
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    window::showErrorBox(&f.mainWindow(), QStringLiteral("Probe"));
    fixture::untilAnswered();
    QCOMPARE(boxFont, qRound(11 * m));
    const int iconSize = f.mainWindow().style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    QCOMPARE(icon, QSize(qRound(iconSize * m), qRound(iconSize * m)));

    // Back at 100 %, all as laid out.
    f.trigger(QStringLiteral("zoom100Action"));
    QCOMPARE(about.size(), QSize(555, 279));
    QCOMPARE(title->font().pixelSize(), 21);
    QCOMPARE(info.size(), QSize(773, 529));
}

void TestMagnification::fullScreenCentresAndEscapeLeaves()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    const QSize normal = f.mainWindow().size();
    QCOMPARE(f.action(QStringLiteral("fullScreenAction"))->shortcut(), QKeySequence(Qt::Key_F11));
    // The about box of the start was the last active window: the keys go to the main window.
    f.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow()));

    QTest::keyClick(&f.mainWindow(), Qt::Key_F11);
    QTRY_VERIFY(f.mainWindow().isFullScreen());
    QVERIFY(f.action(QStringLiteral("fullScreenAction"))->isChecked());
    const QRect screen = f.mainWindow().screen()->geometry();
    QTRY_COMPARE(f.mainWindow().size(), screen.size());
    // The largest factor (in hundredths) at which the drawing area fits below the menu bar.
    const qreal factor = f.mainWindow().magnifier().factor();
    const int below = screen.height() - f.mainWindow().menuBar()->height();
    QVERIFY(factor >= 1.0);
    const int percent = qRound(factor * 100);
    QCOMPARE(f.stage().size(), QSize(firstWidgetPixel(792, percent), firstWidgetPixel(554, percent)));
    if (screen.width() >= 792 && below >= 554) {
        QVERIFY(f.stage().width() <= screen.width() && f.stage().height() <= below);
        QVERIFY((factor + 0.01) * 792 > screen.width() || (factor + 0.01) * 554 > below);
    }
    // tst_magnification_projector runs this on a 1920 x 1080 screen.
    if (screen.size() == QSize(1920, 1080))
        QVERIFY2(factor > 1.8, qPrintable(QString::number(factor)));
    // Centred in the space below the menu bar.
    const QPoint at = f.stage().mapTo(&f.mainWindow(), QPoint(0, 0));
    QVERIFY(qAbs(at.x() - (screen.width() - f.stage().width()) / 2) <= 1);
    QVERIFY(qAbs(at.y() - f.mainWindow().menuBar()->height() - (below - f.stage().height()) / 2) <= 1);

    QTest::keyClick(&f.mainWindow(), Qt::Key_Escape);
    QTRY_VERIFY(!f.mainWindow().isFullScreen());
    QVERIFY(!f.action(QStringLiteral("fullScreenAction"))->isChecked());
    QCOMPARE(f.mainWindow().size(), normal);
    QCOMPARE(f.mainWindow().minimumSize(), normal);
    QCOMPARE(f.stage().mapTo(&f.mainWindow(), QPoint(0, 0)), QPoint(0, f.mainWindow().menuBar()->height()));
    // Outside full screen Escape leaves the window as it is.
    QTest::keyClick(&f.mainWindow(), Qt::Key_Escape);
    QCOMPARE(f.mainWindow().size(), normal);
}

// "Gesamtkraft" with the magnification switched back and forth at a step of each
// move ends with the picture it ends with at 100 %.
// A window manager that takes the window out of full screen by itself (its own
// key, a move to another screen): the drawing goes back to the chosen size.
void TestMagnification::windowManagerEndsFullScreen()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("zoom150Action"));
    f.trigger(QStringLiteral("fullScreenAction"));
    QTRY_VERIFY(f.mainWindow().isFullScreen());
    f.mainWindow().setWindowState(Qt::WindowNoState);
    QVERIFY(!f.mainWindow().magnifier().isFullScreen());
    QVERIFY(!f.action(QStringLiteral("fullScreenAction"))->isChecked());
    QCOMPARE(f.mainWindow().magnifier().factor(), 1.5);
    QCOMPARE(f.stage().size(), QSize(1188, 831));
    QCOMPARE(f.mainWindow().size(), QSize(1188, f.mainWindow().menuBar()->sizeHint().height() + 831));
}

void TestMagnification::changeDuringAnimation()
{
    QImage expected;
    {
        fixture::ProgramFixture f;
        QVERIFY(f.startUp());
        FastClock fast;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("totalForceAction"));
        expected = f.grabStage();
    }
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    int reads = 0;
    {
        ScriptedClock clock(1000);
        const QStringList cycle{QStringLiteral("zoom200Action"), QStringLiteral("zoom150Action"),
                                QStringLiteral("zoom100Action"), QStringLiteral("fullScreenAction")};
        clock->probe = [&] {
            if (++reads % 97 == 0)
                f.trigger(cycle[(reads / 97) % cycle.size()]);
        };
        f.trigger(QStringLiteral("totalForceAction"));
    }
    QVERIFY(reads > 4 * 97);
    f.mainWindow().magnifier().setFullScreen(false);
    f.trigger(QStringLiteral("zoom100Action"));
    QCoreApplication::processEvents();
    QCOMPARE(f.status(), scene::texts::nextComponents);
    QCOMPARE(f.grabStage(), expected);
}

// A held drag ends with a release when the size changes; the next press drags anew.
void TestMagnification::changeDuringDrag()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    buildForces(f);
    QTest::mouseClick(f.control<QPushButton>(QStringLiteral("forceButton3")), Qt::LeftButton);
    drawing::Picture &image = f.picture(QStringLiteral("forceImage3"));
    const QPoint grab(65, 201);
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, kHome + grab);
    QTest::mouseMove(&f.stage(), QPoint(400, 250));
    QVERIFY(f.scene().draggingFigure());
    f.trigger(QStringLiteral("zoom200Action"));
    QVERIFY(!f.scene().draggingFigure());
    QVERIFY(!f.stage().capturedPicture());
    QCOMPARE(image.geometry().topLeft() + grab, QPoint(400, 250));
    // The release that follows finds no drag; the figure stays.
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, QPoint(900, 600));
    QCOMPARE(image.geometry().topLeft() + grab, QPoint(400, 250));
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, QPoint(400, 250) * 2);
    QVERIFY(f.scene().draggingFigure());
    QTest::mouseMove(&f.stage(), QPoint(300, 260) * 2);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, QPoint(300, 260) * 2);
    QCOMPARE(image.geometry().topLeft() + grab, QPoint(300, 260));
}

void TestMagnification::changeWithModalWindowOpen()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    QSize whileOpen;
    bool wasModal = false;
    fixture::onNextModal([&](QWidget *modal) {
        wasModal = modal == &f.program->aboutDialog;
        f.trigger(QStringLiteral("zoom200Action"));
        f.trigger(QStringLiteral("fullScreenAction"));
        f.trigger(QStringLiteral("fullScreenAction"));
        whileOpen = f.stage().size();
        static_cast<QDialog *>(modal)->done(QDialog::Accepted);
    });
    f.trigger(QStringLiteral("aboutAction"));
    QVERIFY(wasModal);
    QCOMPARE(whileOpen, QSize(1584, 1108));
    QCOMPARE(f.stage().size(), QSize(1584, 1108));
    QCOMPARE(f.status(), scene::texts::nextTotalForce);
}

QTEST_MAIN(TestMagnification)
#include "tst_magnification.moc"
