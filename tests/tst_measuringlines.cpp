// The measuring lines: the overlay measuringLines (481 × 245 at 16, 60 in client pixels)
// drawn at the typed spacing, the error paths of the spacing field, "neu zeichnen",
// and dragging the overlay with the mouse; with "Kräfte und Maße" on, the overlay
// over the drawing area's whole height.

#include "programfixture.h"

#include "fastclock.h"
#include "window/magnifier.h"
#include "scene/scene.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

using drawing::colors::silver;
using drawing::colors::white;

const QString kMeasuringText =
    QStringLiteral("Messlinien können mit der linken Maustaste vertikal verschoben werden");
const QString kInitialText = QStringLiteral("nächster Schritt:  Gesamtkraft darstellen");
const QRect kOverlayHome(16, 60, 481, 245);
// With the values shown: 60 rows higher, its lines down to the drawing area's last
// row (536), the last two rows without a line as ever.
constexpr int kTallHeight = 539;
// The overlay's columns left of the spacing field's caption, which lies above it
// at the top.
constexpr int kBesideSpacingControls = 456;

// The rows of a surface that are silver across the whole width; rows that are
// neither wholly silver nor wholly white land in `mixed`.
QList<int> silverRows(const QImage &surface, QList<int> *mixed)
{
    QList<int> rows;
    for (int y = 0; y < surface.height(); ++y) {
        int silverCount = 0;
        int whiteCount = 0;
        for (int x = 0; x < surface.width(); ++x) {
            const QRgb p = surface.pixel(x, y) | 0xff000000u;
            silverCount += p == silver;
            whiteCount += p == white;
        }
        if (silverCount == surface.width())
            rows.append(y);
        else if (whiteCount != surface.width())
            mixed->append(y);
    }
    return rows;
}

bool allWhite(const QImage &surface)
{
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if ((surface.pixel(x, y) | 0xff000000u) != white)
                return false;
    return true;
}

// At `percent` magnification drawing pixel d starts at widget pixel
// ceil(d · percent / 100), and that widget pixel shows d again.
int widgetPixel(int drawing, int percent)
{
    return static_cast<int>(std::ceil(double(drawing) * percent / 100));
}

QPoint widgetPoint(QPoint drawing, int percent)
{
    return {widgetPixel(drawing.x(), percent), widgetPixel(drawing.y(), percent)};
}

// Whether drawing row y of the grabbed stage, shown at `percent`, is silver from
// drawing pixel `left` to `right - 1`.
bool stageRowSilver(const QImage &shot, int y, int left, int right, int percent = 100)
{
    for (int x = left; x < right; ++x)
        if (shot.pixel(widgetPixel(x, percent), widgetPixel(y, percent)) != silver)
            return false;
    return true;
}

void setSpacing(fixture::ProgramFixture &f, const QString &text)
{
    f.control<QLineEdit>(QStringLiteral("spacingEdit"))->setText(text);
}

bool measuringControlsVisible(fixture::ProgramFixture &f)
{
    return f.control<QLabel>(QStringLiteral("spacingLabel"))->isVisible()
        && f.control<QLineEdit>(QStringLiteral("spacingEdit"))->isVisible()
        && f.control<QPushButton>(QStringLiteral("redrawButton"))->isVisible();
}

QList<int> visibleForceButtons(fixture::ProgramFixture &f)
{
    QList<int> shown;
    for (int j = 1; j <= 11; ++j)
        if (f.control<QPushButton>(QStringLiteral("forceButton%1").arg(j))->isVisible())
            shown.append(j);
    return shown;
}

// "Extras" ▸ "Vergrößerung" at `percent`, as a learner chooses it.
void zoomTo(fixture::ProgramFixture &f, int percent)
{
    if (percent != 100)
        f.trigger(QStringLiteral("zoom%1Action").arg(percent));
    QCOMPARE(f.mainWindow().magnifier().percent(), percent);
}

// From and to in drawing pixels, the drawing shown at `percent`.
void leftDrag(fixture::ProgramFixture &f, QPoint from, QPoint to, int percent = 100)
{
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, widgetPoint(from, percent));
    QTest::mouseMove(&f.stage(), widgetPoint(to, percent));
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, widgetPoint(to, percent));
}

} // namespace

class TestMeasuringLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spacingDrawsLines_data();
    void spacingDrawsLines();
    void invalidSpacingShowsErrorAndNoLines_data();
    void invalidSpacingShowsErrorAndNoLines();
    void neuRedrawsAtDraggedHeight();
    void leftDragMovesOverlayOnlyVertically();
    void dragKeepsALineInsideDrawingArea_data();
    void dragKeepsALineInsideDrawingArea();
    void overlayFollowsTheValues_data();
    void overlayFollowsTheValues();
    void blankOverlayStaysBlank();
    void everySuspensionPointCanBeBroughtLevel_data();
    void everySuspensionPointCanBeBroughtLevel();
    void otherButtonsDoNotDragOverlay_data();
    void otherButtonsDoNotDragOverlay();
    void overlayTakesPressesUntilForceImageRaised();
};

void TestMeasuringLines::spacingDrawsLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QList<int>>("rows");

    const QList<int> every30{1, 31, 61, 91, 121, 151, 181, 211, 241};
    QTest::newRow("30") << QStringLiteral("30") << 30 << every30;
    QTest::newRow("100") << QStringLiteral("100") << 100 << QList<int>{1, 101, 201};
    QTest::newRow("243 only the first") << QStringLiteral("243") << 243 << QList<int>{1};
    QTest::newRow("huge only the first") << QStringLiteral("2147483647") << 2147483647 << QList<int>{1};
    // The lowest line that can be drawn lies two rows above the bottom.
    QTest::newRow("242 reaches 243") << QStringLiteral("242") << 242 << QList<int>{1, 243};
    QList<int> every1;
    for (int y = 1; y <= 243; ++y)
        every1.append(y);
    QTest::newRow("1 fills all but the edges") << QStringLiteral("1") << 1 << every1;
    QTest::newRow("$1E") << QStringLiteral("$1E") << 30 << every30;
    QTest::newRow("0x64") << QStringLiteral("0x64") << 100 << QList<int>{1, 101, 201};
    QTest::newRow("leading blanks and sign") << QStringLiteral("  +30") << 30 << every30;
}

void TestMeasuringLines::spacingDrawsLines()
{
    QFETCH(QString, text);
    QFETCH(int, spacing);
    QFETCH(QList<int>, rows);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    QVERIFY(!f.scene().valuesShown());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
    QCOMPARE(visibleForceButtons(f), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(!measuringControlsVisible(f));

    setSpacing(f, text);
    f.trigger(QStringLiteral("measuringLinesAction"));

    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));
    QCOMPARE(overlay.geometry(), kOverlayHome);
    QVERIFY(overlay.isVisible());
    QCOMPARE(overlay.surface().size(), kOverlayHome.size());
    QList<int> mixed;
    QCOMPARE(silverRows(overlay.surface(), &mixed), rows);
    QCOMPARE(mixed, QList<int>());
    QCOMPARE(f.scene().lineSpacing(), spacing);
    QCOMPARE(f.status(), kMeasuringText);

    QVERIFY(measuringControlsVisible(f));
    QCOMPARE(visibleForceButtons(f), QList<int>());
    const auto &order = f.stage().stackingOrder();
    QCOMPARE(order.front(), &f.picture(QStringLiteral("bridgePhoto")));
    QCOMPARE(order.back(), &overlay);

    // The lines show over the photograph, across the whole overlay.
    const QImage shot = f.grabStage();
    for (int row : rows)
        QVERIFY2(stageRowSilver(shot, kOverlayHome.top() + row, kOverlayHome.left(), kOverlayHome.right() + 1),
                 qPrintable(QStringLiteral("row %1").arg(row)));
}

void TestMeasuringLines::invalidSpacingShowsErrorAndNoLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString belowOne = QStringLiteral("Der Abstand muss mindestens 1 sein.");
    auto notInteger = [](const QString &text) { return QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text); };
    for (const char *text : {"", "abc", "30 ", "3 0", "2147483648", "$100000000", "-$1E", "$"})
        QTest::newRow(qPrintable(QStringLiteral("not integer '%1'").arg(QLatin1String(text))))
            << QString::fromLatin1(text) << notInteger(QString::fromLatin1(text));
    for (const char *text : {"0", "-5", "$FFFFFFFF", "-2147483648", "$80000000"})
        QTest::newRow(qPrintable(QStringLiteral("below one '%1'").arg(QLatin1String(text))))
            << QString::fromLatin1(text) << belowOne;
}

void TestMeasuringLines::invalidSpacingShowsErrorAndNoLines()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));
    // The overlay holds lines at spacing 30 and the status names the next step,
    // so that a cleared overlay and an untouched status are both visible.
    f.trigger(QStringLiteral("measuringLinesAction"));
    QCOMPARE(f.scene().lineSpacing(), 30);
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
    QVERIFY(!allWhite(overlay.surface()));
    QCOMPARE(f.status(), kInitialText);

    struct Seen {
        bool box = false;
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool overlayShownOnTopAndWhite = false;
        bool controlsVisible = false;
        QString status;
    } seen;
    fixture::onNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        seen.box = true;
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.overlayShownOnTopAndWhite =
            overlay.isVisible() && f.stage().stackingOrder().back() == &overlay && allWhite(overlay.surface());
        seen.controlsVisible = measuringControlsVisible(f);
        seen.status = f.status();
        box->button(QMessageBox::Ok)->click();
    });
    setSpacing(f, text);
    f.trigger(QStringLiteral("measuringLinesAction"));

    QVERIFY(seen.box);
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.title, QStringLiteral("Wölbkraft"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(seen.overlayShownOnTopAndWhite);
    QVERIFY(seen.controlsVisible);
    QCOMPARE(seen.status, kInitialText);

    // After the box: no lines, nothing else changed.
    QVERIFY(overlay.isVisible());
    QCOMPARE(overlay.geometry(), kOverlayHome);
    QVERIFY(allWhite(overlay.surface()));
    QCOMPARE(f.stage().stackingOrder().back(), &overlay);
    QCOMPARE(f.stage().stackingOrder().front(), &f.picture(QStringLiteral("bridgePhoto")));
    QCOMPARE(f.status(), kInitialText);
    QCOMPARE(f.scene().lineSpacing(), 30);
    QVERIFY(measuringControlsVisible(f));
    QCOMPARE(visibleForceButtons(f), QList<int>());
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("spacingEdit"))->text(), text);

    // The program goes on normally once the box is closed.
    setSpacing(f, QStringLiteral("100"));
    QTest::mouseClick(f.control<QPushButton>(QStringLiteral("redrawButton")), Qt::LeftButton);
    QList<int> mixed;
    QCOMPARE(silverRows(overlay.surface(), &mixed), (QList<int>{1, 101, 201}));
    QCOMPARE(mixed, QList<int>());
    QCOMPARE(f.status(), kMeasuringText);
    QCOMPARE(f.scene().lineSpacing(), 100);
}

void TestMeasuringLines::neuRedrawsAtDraggedHeight()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("measuringLinesAction"));
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));

    leftDrag(f, QPoint(250, 150), QPoint(250, 187));
    QCOMPARE(overlay.geometry(), kOverlayHome.translated(0, 37));
    f.trigger(QStringLiteral("initialSceneAction")); // status changes, overlay stays put
    QCOMPARE(overlay.geometry(), kOverlayHome.translated(0, 37));

    setSpacing(f, QStringLiteral("100"));
    // "Ausgangszustand" hid the measuring controls; "Messlinien" shows them again.
    f.trigger(QStringLiteral("measuringLinesAction"));
    setSpacing(f, QStringLiteral("70"));
    QTest::mouseClick(f.control<QPushButton>(QStringLiteral("redrawButton")), Qt::LeftButton);

    QCOMPARE(overlay.geometry(), kOverlayHome.translated(0, 37));
    QList<int> mixed;
    QCOMPARE(silverRows(overlay.surface(), &mixed), (QList<int>{1, 71, 141, 211}));
    QCOMPARE(mixed, QList<int>());
    QCOMPARE(f.scene().lineSpacing(), 70);
    QCOMPARE(f.status(), kMeasuringText);
    QCOMPARE(f.stage().stackingOrder().back(), &overlay);

    const QImage shot = f.grabStage();
    const int top = kOverlayHome.top() + 37;
    for (int row : {1, 71, 141, 211})
        QVERIFY2(stageRowSilver(shot, top + row, kOverlayHome.left(), kOverlayHome.right() + 1),
                 qPrintable(QStringLiteral("row %1").arg(row)));
    // The lines of the earlier spacings are gone.
    for (int row : {31, 101, 201})
        QVERIFY2(!stageRowSilver(shot, top + row, kOverlayHome.left(), kOverlayHome.right() + 1),
                 qPrintable(QStringLiteral("row %1").arg(row)));
}

void TestMeasuringLines::leftDragMovesOverlayOnlyVertically()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("measuringLinesAction"));
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));
    const QImage lines = overlay.surface().copy();

    const QPoint press(200, 150);
    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, press);
    QVERIFY(f.scene().draggingLines());
    // Inside, then beyond the window's sides: the press row stays under the pointer.
    for (QPoint to : {QPoint(260, 190), QPoint(230, 95), QPoint(900, 40), QPoint(-40, 400), QPoint(120, 173)}) {
        QTest::mouseMove(&f.stage(), to);
        QCOMPARE(overlay.left(), kOverlayHome.left());
        QCOMPARE(overlay.top(), kOverlayHome.top() + to.y() - press.y());
        QCOMPARE(overlay.geometry().size(), kOverlayHome.size());
    }
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, QPoint(120, 173));
    QVERIFY(!f.scene().draggingLines());
    const QRect left = kOverlayHome.translated(0, 23);
    QCOMPARE(overlay.geometry(), left);
    QCOMPARE(overlay.surface(), lines);

    // It stays where it was left.
    f.trigger(QStringLiteral("measuringLinesAction"));
    QCOMPARE(overlay.geometry(), left);
    f.trigger(QStringLiteral("initialSceneAction"));
    QCOMPARE(overlay.geometry(), left);
    QVERIFY(overlay.isVisible());
    QCOMPARE(overlay.surface(), lines);
}

void TestMeasuringLines::dragKeepsALineInsideDrawingArea_data()
{
    QTest::addColumn<int>("percent"); // "Extras" ▸ "Vergrößerung"
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<int>("pointerY"); // where the pointer, pressed at y 150, is released
    QTest::addColumn<int>("top");      // the overlay's top after the drag
    QTest::addColumn<int>("keptLine"); // client row of a measuring line inside the drawing area

    // Lines at overlay rows 1, 31, ... 241; the drawing area ends above the status
    // bar at 537. The press lies 90 rows below the overlay's top. Every place is in
    // drawing pixels, the same at every magnification.
    struct Row {
        const char *name;
        const char *spacing;
        int pointerY;
        int top;
        int keptLine;
    };
    const Row rows[] = {
        {"30 far above", "30", -5000, -241, 0},
        {"30 last line at the top edge", "30", -151, -241, 0},
        {"30 just inside at the top", "30", -150, -240, 1},
        {"30 far below", "30", 5000, 535, 536},
        {"30 first line on the last row", "30", 625, 535, 536},
        {"30 one row beyond the bottom", "30", 626, 535, 536},
        {"30 just inside at the bottom", "30", 624, 534, 535},
        {"30 pointer below the window", "30", 560, 470, 471},
        {"100 far above", "100", -5000, -201, 0},
        {"242 far above", "242", -5000, -243, 0},
        // One line only: the first row is the last.
        {"1000 far above", "1000", -5000, -1, 0},
        {"1000 far below", "1000", 5000, 535, 536},
        {"2147483647 far above", "2147483647", -100000, -1, 0},
    };
    for (const int percent : window::Magnifier::kPercents)
        for (const Row &row : rows)
            QTest::addRow("%d %%, %s", percent, row.name)
                << percent << QString::fromLatin1(row.spacing) << row.pointerY << row.top << row.keptLine;
}

// However far the pointer goes, one line stays in the drawing area, and it can be
// grabbed again and dragged back; magnified too, where the status bar's widget
// lies lower than its place in the drawing.
void TestMeasuringLines::dragKeepsALineInsideDrawingArea()
{
    QFETCH(int, percent);
    QFETCH(QString, spacing);
    QFETCH(int, pointerY);
    QFETCH(int, top);
    QFETCH(int, keptLine);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    zoomTo(f, percent);
    f.trigger(QStringLiteral("initialSceneAction"));
    setSpacing(f, spacing);
    f.trigger(QStringLiteral("measuringLinesAction"));
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));
    const QImage lines = overlay.surface().copy();

    QTest::mousePress(&f.stage(), Qt::LeftButton, {}, widgetPoint(QPoint(200, 150), percent));
    // On the way out, the overlay follows the pointer as long as it keeps a line inside.
    QTest::mouseMove(&f.stage(), widgetPoint(QPoint(200, 200), percent));
    QCOMPARE(overlay.top(), 110);
    const QPoint released = widgetPoint(QPoint(200, pointerY), percent);
    QTest::mouseMove(&f.stage(), released);
    QTest::mouseRelease(&f.stage(), Qt::LeftButton, {}, released);
    QCOMPARE(overlay.geometry(), kOverlayHome.translated(0, top - kOverlayHome.top()));
    QCOMPARE(overlay.surface(), lines);

    const QImage shot = f.grabStage();
    QVERIFY2(stageRowSilver(shot, keptLine, kOverlayHome.left(), kOverlayHome.right() + 1, percent),
             qPrintable(QStringLiteral("row %1").arg(keptLine)));

    // The learner takes the kept line and drags the overlay back into the area.
    const int back = keptLine < 268 ? 100 : -100;
    leftDrag(f, QPoint(300, keptLine), QPoint(300, keptLine + back), percent);
    QCOMPARE(overlay.top(), top + back);
}

void TestMeasuringLines::overlayFollowsTheValues_data()
{
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<int>("pointerY");  // where the plain overlay, pressed at y 150, is dragged first
    QTest::addColumn<int>("plainTop");  // its top then
    QTest::addColumn<int>("tallTop");   // its top with the values shown
    QTest::addColumn<int>("backTop");   // and with the values off again
    QTest::addColumn<QList<int>>("tallRows");
    QTest::addColumn<QList<int>>("plainRows");

    QList<int> every30;
    for (int y = 1; y <= 536; y += 30)
        every30.append(y);
    const QList<int> plain30{1, 31, 61, 91, 121, 151, 181, 211, 241};
    QTest::newRow("at home") << QStringLiteral("30") << 150 << 60 << 0 << 60 << every30 << plain30;
    QTest::newRow("dragged down") << QStringLiteral("30") << 162 << 72 << 12 << 72 << every30 << plain30;
    // The top stays where a drag could take it: a line in the drawing area.
    QTest::newRow("far below") << QStringLiteral("30") << 5000 << 535 << 475 << 535 << every30 << plain30;
    QTest::newRow("one line, far above") << QStringLiteral("1000") << -5000 << -1 << -1 << 59 << QList<int>{1} << QList<int>{1};
    QTest::newRow("242") << QStringLiteral("242") << 150 << 60 << 0 << 60 << QList<int>{1, 243, 485} << QList<int>{1, 243};
}

// "Kräfte und Maße" turned on lays the overlay over the drawing area's whole
// height at once, 60 rows higher than the plain one, with its lines drawn again;
// turned off, the plain overlay is back, as the program without the values has it.
// "Messlinien" and "neu zeichnen" keep either shape.
void TestMeasuringLines::overlayFollowsTheValues()
{
    QFETCH(QString, spacing);
    QFETCH(int, pointerY);
    QFETCH(int, plainTop);
    QFETCH(int, tallTop);
    QFETCH(int, backTop);
    QFETCH(QList<int>, tallRows);
    QFETCH(QList<int>, plainRows);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    setSpacing(f, spacing);
    f.trigger(QStringLiteral("measuringLinesAction"));
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));
    leftDrag(f, QPoint(200, 150), QPoint(200, pointerY));
    QCOMPARE(overlay.geometry(), QRect(16, plainTop, 481, 245));
    const auto checkLines = [&](const QRect &rect, const QList<int> &rows) {
        QCOMPARE(overlay.geometry(), rect);
        QCOMPARE(overlay.surface().size(), rect.size());
        QList<int> mixed;
        QCOMPARE(silverRows(overlay.surface(), &mixed), rows);
        QCOMPARE(mixed, QList<int>());
        QVERIFY(overlay.isVisible());
    };

    f.trigger(QStringLiteral("valuesAction"));
    QVERIFY(f.scene().valuesShown());
    const QRect tall(16, tallTop, 481, kTallHeight);
    checkLines(tall, tallRows);
    // On the screen, beneath the values' labels (above every picture), the lines
    // run over the drawing area.
    drawing::Picture &labels = f.picture(QStringLiteral("valueLabels"));
    QVERIFY(labels.isVisible());
    labels.hide();
    const QImage shot = f.grabStage();
    labels.show();
    for (int row : tallRows)
        if (tallTop + row >= 0 && tallTop + row < 537)
            QVERIFY2(stageRowSilver(shot, tallTop + row, 16, kBesideSpacingControls), qPrintable(QStringLiteral("row %1").arg(row)));
    f.trigger(QStringLiteral("measuringLinesAction"));
    checkLines(tall, tallRows);
    QCOMPARE(f.status(), kMeasuringText);
    QTest::mouseClick(f.control<QPushButton>(QStringLiteral("redrawButton")), Qt::LeftButton);
    checkLines(tall, tallRows);

    f.trigger(QStringLiteral("valuesAction"));
    QVERIFY(!f.scene().valuesShown());
    const QRect plain(16, backTop, 481, 245);
    checkLines(plain, plainRows);
    f.trigger(QStringLiteral("measuringLinesAction"));
    checkLines(plain, plainRows);
}

// An overlay cleared by a refused spacing changes its shape with the values and
// gets no lines; hidden at the start, it changes its shape and stays hidden.
void TestMeasuringLines::blankOverlayStaysBlank()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));
    QVERIFY(!overlay.isVisible());
    f.trigger(QStringLiteral("valuesAction"));
    QCOMPARE(overlay.geometry(), QRect(16, 0, 481, kTallHeight));
    QVERIFY(!overlay.isVisible());

    f.trigger(QStringLiteral("initialSceneAction"));
    setSpacing(f, QStringLiteral("abc"));
    fixture::closeNextModal();
    f.trigger(QStringLiteral("measuringLinesAction"));
    QVERIFY(allWhite(overlay.surface()));
    f.trigger(QStringLiteral("valuesAction"));
    QCOMPARE(overlay.geometry(), kOverlayHome);
    QVERIFY(allWhite(overlay.surface()));
    QVERIFY(overlay.isVisible());
}

void TestMeasuringLines::everySuspensionPointCanBeBroughtLevel_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("pole");
    for (const int percent : window::Magnifier::kPercents)
        for (const int loads : {7, 9, 11})
            // At pole distance 30 the arch reaches from the drawing area's top
            // down through the deck, far beyond the plain overlay.
            for (const int pole : {60, 30})
                QTest::addRow("%d %%, %d loads, pole %d", percent, loads, pole) << percent << loads << pole;
}

// With the values shown and the arch demonstrated, "Messlinien" lays lines around
// every suspension point: a drag shorter than the spacing brings a line level with
// each, on the screen at every magnification.
void TestMeasuringLines::everySuspensionPointCanBeBroughtLevel()
{
    QFETCH(int, percent);
    QFETCH(int, loads);
    QFETCH(int, pole);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    zoomTo(f, percent);
    f.trigger(QStringLiteral("valuesAction"));
    f.trigger(QStringLiteral("loads%1Action").arg(loads));
    f.scene().setPoleDistance(pole);
    {
        FastClock fast;
        SleepGuard noPauses;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("demonstrationAction"));
    }
    scene::Scene &s = f.scene();
    QCOMPARE(s.fittingPieces(), loads - 1);
    f.trigger(QStringLiteral("measuringLinesAction"));
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));
    QCOMPARE(overlay.height(), kTallHeight);
    drawing::Picture &labels = f.picture(QStringLiteral("valueLabels"));
    QVERIFY(labels.isVisible());

    const int laid = overlay.top();
    QList<int> outsidePlain; // rows the plain overlay at home does not reach
    for (int n = 1; n <= loads; ++n) {
        const QPoint point = s.construction().suspensionPoint(n, s.figurePlace(n));
        QVERIFY(point.y() >= 0 && point.y() < 537);
        if (point.y() < kOverlayHome.top() + 1 || point.y() > kOverlayHome.top() + 241)
            outsidePlain << n;
        // From where "Messlinien" laid the overlay, the nearest line up or down.
        int by = ((point.y() - laid - 1) % 30 + 30) % 30;
        if (by > 15)
            by -= 30;
        leftDrag(f, QPoint(300, 268), QPoint(300, 268 + laid + by - overlay.top()), percent);
        QCOMPARE(overlay.top(), laid + by);
        // On the screen beneath the labels (which mark the point), a line runs through it.
        labels.hide();
        const QImage shot = f.grabStage();
        labels.show();
        QVERIFY2(stageRowSilver(shot, point.y(), 16, kBesideSpacingControls, percent),
                 qPrintable(QStringLiteral("no line through load %1's suspension point (%2, %3)").arg(n).arg(point.x()).arg(point.y())));
    }
    if (pole == 30)
        QVERIFY2(!outsidePlain.isEmpty(), "the arch lies beyond the plain overlay");
}

void TestMeasuringLines::otherButtonsDoNotDragOverlay_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestMeasuringLines::otherButtonsDoNotDragOverlay()
{
    QFETCH(Qt::MouseButton, button);

    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("measuringLinesAction"));
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));

    QTest::mousePress(&f.stage(), button, {}, QPoint(200, 150));
    QVERIFY(!f.scene().draggingLines());
    for (QPoint to : {QPoint(200, 180), QPoint(210, 120), QPoint(200, 250)}) {
        QTest::mouseMove(&f.stage(), to);
        QCOMPARE(overlay.geometry(), kOverlayHome);
    }
    QTest::mouseRelease(&f.stage(), button, {}, QPoint(200, 250));
    QCOMPARE(overlay.geometry(), kOverlayHome);
    QVERIFY(!f.scene().draggingLines());

    // A left drag afterwards still works.
    leftDrag(f, QPoint(200, 150), QPoint(200, 140));
    QCOMPARE(overlay.geometry(), kOverlayHome.translated(0, -10));
}

// A force image dragged onto the bridge lies under the overlay once "Messlinien"
// has brought the overlay to the front; presses there go to the overlay until the
// image's button raises the image above it.
void TestMeasuringLines::overlayTakesPressesUntilForceImageRaised()
{
    fixture::ProgramFixture f;
    QVERIFY(f.startUp());
    f.trigger(QStringLiteral("initialSceneAction"));
    f.trigger(QStringLiteral("componentsAction"));
    f.trigger(QStringLiteral("moveForcesAction"));
    auto *firstButton = f.control<QPushButton>(QStringLiteral("forceButton1"));
    QTest::mouseClick(firstButton, Qt::LeftButton);
    drawing::Picture &firstImage = f.picture(QStringLiteral("forceImage1"));
    drawing::Picture &overlay = f.picture(QStringLiteral("measuringLines"));

    // Row 1's load at home: x 595, y 112 ... 153. Onto the bridge, inside the
    // overlay. The image starts 5 pixels above the home place: the top figure's
    // far corner lies there.
    leftDrag(f, QPoint(595, 130), QPoint(165, 180));
    const QRect placed = firstImage.geometry();
    QCOMPARE(placed.topLeft(), QPoint(100, 58));

    f.trigger(QStringLiteral("measuringLinesAction"));
    leftDrag(f, QPoint(165, 180), QPoint(165, 200));
    QCOMPARE(firstImage.geometry(), placed);
    QCOMPARE(overlay.geometry(), kOverlayHome.translated(0, 20));

    // "Kräfte verschieben" leaves the overlay shown and on top.
    f.trigger(QStringLiteral("moveForcesAction"));
    QVERIFY(overlay.isVisible());
    QCOMPARE(f.stage().stackingOrder().back(), &overlay);
    leftDrag(f, QPoint(165, 180), QPoint(165, 170));
    QCOMPARE(firstImage.geometry(), placed);
    QCOMPARE(overlay.geometry(), kOverlayHome.translated(0, 10));

    QTest::mouseClick(firstButton, Qt::LeftButton);
    QCOMPARE(f.stage().stackingOrder().back(), &firstImage);
    leftDrag(f, QPoint(165, 180), QPoint(175, 150));
    QCOMPARE(firstImage.geometry(), placed.translated(10, -30));
    QCOMPARE(overlay.geometry(), kOverlayHome.translated(0, 10));
}

QTEST_MAIN(TestMeasuringLines)
#include "tst_measuringlines.moc"
