// The values in the picture: where their labels go at every step and setting
// (never on a load, a line of action or another label, always inside the
// drawing area; the scales always, the loads' values on the bridge and on the
// load line always), the scale bars' round values and their true
// lengths read from the drawn pixels, the thrust's and the rise's dimension
// lines, and the heights written on the measuring lines.
//
// The drawing's figures used here: the photograph at (16, 60), 481 × 355; the
// deck at client y = 301, where the load arrows hang with their shaft 20 pixels
// right of their picture's left edge, their caption "Fn" at that edge; the lines
// of action from the photograph's top down to the deck; the drawing area 792 ×
// 537 above the status bar; a load arrow at most 5 pixels to either side of its
// shaft.

#include "drawing/canvas.h"
#include "drawing/programfont.h"
#include "scene/valuelabels.h"

#include <QImage>
#include <QLocale>
#include <QMap>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

using statics::Construction;
using statics::DrawnSoFar;
using statics::FigurePlaces;
using statics::ForceValues;
using statics::LoadsAndPole;
using scene::ValueLabelInput;
using scene::ValueMark;

constexpr QRect kPhoto(16, 60, 481, 355);
constexpr QRect kDrawingArea(0, 0, 792, 537);
constexpr int kDeck = 301;
constexpr int kShaft = 20;
constexpr int kHomeLeft = 530;
constexpr QRect kOverlay(16, 60, 481, 245); // the measuring lines at their own place

enum class Step { Initial, TotalForce, Components, HalfMoved, Moved, MeasuringDense, MeasuringMoved };

// One picture: the settings, what is drawn, and the values that go with it.
struct Picture {
    Picture(const LoadsAndPole &settings, Step step)
        : construction(settings)
        , step(step)
    {
        const int count = construction.count();
        for (int n = 1; n <= count; ++n)
            places[n] = construction.imageHome(construction.imageOfLoad(n)).topLeft();
        const FigurePlaces arch = construction.demonstratedPlaces();
        if (step == Step::HalfMoved)
            for (int n = 1; n <= count / 2; ++n)
                places[n] = arch[n];
        if (step >= Step::Moved)
            places = arch;
        DrawnSoFar drawn;
        drawn.components = step >= Step::Components;
        if (drawn.components)
            drawn.figures = places;
        values.emplace(construction, statics::Scales{}, drawn);
    }

    ValueLabelInput input() const
    {
        ValueLabelInput in{construction, *values};
        in.places = places;
        in.figuresShown = step >= Step::Components;
        in.componentsDrawn = step >= Step::Components;
        in.photo = kPhoto;
        in.arrowsOnBridge = step == Step::Initial;
        if (step == Step::MeasuringDense) {
            in.measuringLines = kOverlay;
            in.lineSpacing = 10;
        } else if (step == Step::MeasuringMoved) {
            in.measuringLines = kOverlay.translated(0, 37);
            in.lineSpacing = 25;
        }
        return in;
    }

    // Every load as the picture shows it: its arrow's shaft, head and caption.
    QList<QRect> loadRects() const
    {
        QList<QRect> rects;
        for (int n = 1; n <= construction.count(); ++n) {
            int shaft = 0;
            int top = 0;
            int length = construction.loadLength(n);
            if (step == Step::Initial) {
                shaft = construction.lineOfActionX(n);
                top = kDeck;
            } else if (step == Step::TotalForce) {
                shaft = construction.homePolygon().loadLineX;
                top = construction.stackSlotTop(n);
            } else {
                const statics::ForceFigure &f = construction.figure(construction.imageOfLoad(n));
                shaft = places[n].x() + f.loadTop.x();
                top = places[n].y() + f.loadTop.y();
                length = f.loadTip.y() - f.loadTop.y();
            }
            rects.append(QRect(QPoint(shaft - kShaft, top), QPoint(shaft + 5, top + length)));
        }
        return rects;
    }

    Construction construction;
    Step step;
    FigurePlaces places{};
    std::optional<ForceValues> values;
};

LoadsAndPole settingsOf(int count, bool heavy, int poleDistance, int poleHeight)
{
    LoadsAndPole settings;
    settings.count = count;
    settings.weights = heavy ? statics::heavyLocomotiveWeights(count) : statics::equalWeights();
    settings.poleDistance = poleDistance;
    settings.poleHeight = poleHeight;
    return settings;
}

QImage blankDrawing()
{
    QImage image(792, 554, QImage::Format_RGB32);
    image.fill(drawing::colors::white);
    return image;
}

int labelsOf(const scene::ValueLayout &layout, ValueMark mark)
{
    return static_cast<int>(std::count_if(layout.labels.begin(), layout.labels.end(),
                                          [mark](const scene::ValueLabel &label) { return label.mark == mark; }));
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestValueLabels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        drawing::installProgramFonts();
    }

    void labelsCoverNothing_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("heavy");
        QTest::addColumn<int>("poleDistance");
        QTest::addColumn<int>("poleHeight");
        QTest::addColumn<Step>("step");
        const std::pair<Step, const char *> steps[] = {
            {Step::Initial, "initial"},         {Step::TotalForce, "total"},
            {Step::Components, "components"},   {Step::HalfMoved, "half-moved"},
            {Step::Moved, "moved"},             {Step::MeasuringDense, "lines-10"},
            {Step::MeasuringMoved, "lines-25-lower"},
        };
        for (const int count : {7, 9, 11})
            for (const bool heavy : {false, true})
                for (const int distance : {30, 60, 100, 127})
                    for (const int height : {-100, 0, 100}) {
                        // Settings whose arch does not fit the drawing area are refused.
                        const statics::LoadWeights weights = heavy ? statics::heavyLocomotiveWeights(count) : statics::equalWeights();
                        if (!statics::Construction({count, weights, double(distance), double(height)}).fits())
                            continue;
                        for (const auto &[step, name] : steps)
                            QTest::addRow("%d %s pole %d/%d %s", count, heavy ? "heavy" : "equal", distance, height, name)
                                << count << heavy << distance << height << step;
                    }
    }

    // No label covers a load, a line of action or another label; each lies in the
    // drawing area; both scales are written, every load's value on the bridge and
    // on the load line, f on the finished arch, H never before the components.
    void labelsCoverNothing()
    {
        QFETCH(int, count);
        QFETCH(bool, heavy);
        QFETCH(int, poleDistance);
        QFETCH(int, poleHeight);
        QFETCH(Step, step);
        const Picture picture(settingsOf(count, heavy, poleDistance, poleHeight), step);
        const ValueLabelInput input = picture.input();
        const scene::ValueLayout layout = scene::layoutValueLabels(input);

        QList<QRect> obstacles = picture.loadRects();
        for (int n = 1; n <= count; ++n)
            obstacles.append(QRect(picture.construction.lineOfActionX(n), kPhoto.top(), 1, kDeck - kPhoto.top()));
        for (int i = 0; i < layout.labels.size(); ++i) {
            const scene::ValueLabel &label = layout.labels[i];
            QVERIFY2(kDrawingArea.contains(label.rect), qPrintable(label.text));
            for (const QRect &obstacle : obstacles)
                QVERIFY2(!label.rect.intersects(obstacle), qPrintable(label.text));
            for (int j = i + 1; j < layout.labels.size(); ++j)
                QVERIFY2(!label.rect.intersects(layout.labels[j].rect),
                         qPrintable(label.text + QStringLiteral(" / ") + layout.labels[j].text));
        }

        // Every load's value on the bridge and on the load line; beside the
        // figures a value may find no free place (and is left out).
        if (step <= Step::TotalForce)
            QCOMPARE(labelsOf(layout, ValueMark::Load), count);
        else
            QVERIFY(labelsOf(layout, ValueMark::Load) <= count);
        QCOMPARE(labelsOf(layout, ValueMark::ForceScale), 1);
        QCOMPARE(labelsOf(layout, ValueMark::LengthScale), 1);
        QVERIFY(labelsOf(layout, ValueMark::Thrust) <= (step >= Step::Components ? 1 : 0));
        QCOMPARE(labelsOf(layout, ValueMark::Rise), step >= Step::Moved ? 1 : 0);
        if (step >= Step::MeasuringDense)
            QVERIFY(labelsOf(layout, ValueMark::Height) >= 5);
        else
            QCOMPARE(labelsOf(layout, ValueMark::Height), 0);

        // What is drawn is what was laid out.
        QImage image = blankDrawing();
        drawing::Canvas canvas(image, [] {});
        QList<QRect> layoutRects;
        for (const scene::ValueLabel &label : layout.labels)
            layoutRects.append(label.rect);
        QCOMPARE(scene::drawValueLabels(canvas, input), layoutRects);
        // Each label reads on any background: black glyphs on a ground that is
        // not see-through.
        for (const QRect &rect : layoutRects) {
            int black = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    QVERIFY(image.pixel(x, y) != drawing::colors::white);
                    black += image.pixel(x, y) == drawing::colors::black;
                }
            QVERIFY(black > 10);
        }
    }

    void roundScaleValues_data()
    {
        QTest::addColumn<double>("perPixel");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<double>("expected");
        // Forces: 100 kN over one load of 41, 32 or 26 pixels.
        QTest::newRow("7 loads") << 100.0 / 41 << 25 << 80 << 100.0;
        QTest::newRow("11 loads") << 100.0 / 26 << 25 << 80 << 100.0;
        QTest::newRow("11 loads at 1000 kN") << 1000.0 / 26 << 25 << 80 << 1000.0;
        QTest::newRow("7 loads at 20 kN") << 20.0 / 41 << 25 << 80 << 20.0;       // 10 kN would be 20 pixels
        QTest::newRow("7 loads at 15 kN") << 15.0 / 41 << 25 << 80 << 10.0;       // 27 pixels
        QTest::newRow("9 loads at 30 kN") << 30.0 / 32 << 25 << 80 << 50.0;       // 100 kN would be 107, 50 is 53
        // Lengths: the span over 408 or 410 pixels.
        QTest::newRow("40 m") << 40.0 / 408 << 40 << 120 << 10.0;
        QTest::newRow("200 m") << 200.0 / 410 << 40 << 120 << 50.0;
        QTest::newRow("10 m") << 10.0 / 410 << 40 << 120 << 1.0;
        QTest::newRow("120 m") << 120.0 / 408 << 40 << 120 << 20.0;
    }

    void roundScaleValues()
    {
        QFETCH(double, perPixel);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QFETCH(double, expected);
        QCOMPARE(statics::roundScaleValue(perPixel, shortest, longest), expected);
    }

    void scaleBarsAreTrue_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("heavy");
        QTest::addColumn<int>("kilonewtons");
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("forceText");
        QTest::addColumn<QString>("lengthText");
        QTest::newRow("7 equal") << 7 << false << 100 << 40 << "100 kN" << "10 m";
        QTest::newRow("9 heavy") << 9 << true << 100 << 40 << "100 kN" << "10 m";
        QTest::newRow("11 equal, 300 kN, 150 m") << 11 << false << 300 << 150 << "500 kN" << "20 m";
        QTest::newRow("7 heavy, 10 kN, 10 m") << 7 << true << 10 << 10 << "10 kN" << "1 m";
    }

    // The bars' lengths read from the pixels: from the first to the last pixel of
    // the bar's colour along it, the value over the scale within one pixel; and
    // the labels name the values.
    void scaleBarsAreTrue()
    {
        QFETCH(int, count);
        QFETCH(bool, heavy);
        QFETCH(int, kilonewtons);
        QFETCH(int, span);
        QFETCH(QString, forceText);
        QFETCH(QString, lengthText);
        const Construction construction(settingsOf(count, heavy, 60, 0));
        const ForceValues values(construction, statics::Scales{kilonewtons, span}, DrawnSoFar{});
        ValueLabelInput input{construction, values};
        input.photo = kPhoto;
        input.arrowsOnBridge = true;
        const scene::ValueLayout layout = scene::layoutValueLabels(input);
        QVERIFY(layout.forceBar && layout.lengthBar);
        QImage image = blankDrawing();
        drawing::Canvas canvas(image, [] {});
        scene::drawValueLabels(canvas, input);

        const auto extent = [&](QPoint from, QPoint step) {
            // From a point inside the bar outwards both ways while the colour holds.
            int before = 0;
            while (image.pixel(from - (before + 1) * step) == scene::valueLineColor)
                ++before;
            int after = 0;
            while (image.pixel(from + (after + 1) * step) == scene::valueLineColor)
                ++after;
            return before + after;
        };
        const scene::ScaleBar &force = *layout.forceBar;
        QVERIFY(std::abs(extent((force.from + force.to) / 2, {0, 1}) - force.value / values.kilonewtonsPerPixel) <= 1);
        const scene::ScaleBar &length = *layout.lengthBar;
        QVERIFY(std::abs(extent((length.from + length.to) / 2, {1, 0}) - length.value / values.metresPerPixel) <= 1);
        // Ticks across both ends.
        for (const QPoint end : {force.from, force.to})
            QCOMPARE(extent(end, {1, 0}), 6);
        for (const QPoint end : {length.from, length.to})
            QCOMPARE(extent(end, {0, 1}), 6);

        QStringList texts;
        for (const scene::ValueLabel &label : layout.labels)
            if (label.mark == ValueMark::ForceScale || label.mark == ValueMark::LengthScale)
                texts.append(label.text);
        QCOMPARE(texts, QStringList({forceText, lengthText}));
    }

    // H: from the load line to the pole at the pole's height; f: at the hanger
    // farthest from the closing line, as long as the rise; both labelled in the
    // locale's decimals.
    void dimensionLines_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("heavy");
        QTest::addColumn<int>("poleDistance");
        QTest::addColumn<int>("poleHeight");
        QTest::newRow("7 equal 60") << 7 << false << 60 << 0;
        QTest::newRow("9 heavy 100 low") << 9 << true << 100 << 100;
        QTest::newRow("11 equal 30 high") << 11 << false << 30 << -100;
        QTest::newRow("11 heavy 127") << 11 << true << 127 << 0;
    }

    void dimensionLines()
    {
        QFETCH(int, count);
        QFETCH(bool, heavy);
        QFETCH(int, poleDistance);
        QFETCH(int, poleHeight);
        const Picture picture(settingsOf(count, heavy, poleDistance, poleHeight), Step::Moved);
        const Construction &c = picture.construction;
        const scene::ValueLayout layout = scene::layoutValueLabels(picture.input());

        QVERIFY(layout.thrustLine);
        const int loadLine = kHomeLeft + c.loadLineX();
        const int poleY = 13 + (2 * 99 + count * c.equalLength() + 1) / 2 + poleHeight; // the middle row, halves down
        QCOMPARE(layout.thrustLine->y1(), poleY);
        QCOMPARE(layout.thrustLine->y2(), poleY);
        QCOMPARE(layout.thrustLine->x1(), loadLine + 1); // beside the load line's 3-pixel pen
        QCOMPARE(layout.thrustLine->x2(), loadLine + poleDistance - 1);

        // The hanger where the arch lies farthest from the line through its ends.
        QVERIFY(layout.riseLine && layout.closingLine);
        std::array<QPoint, statics::kMaxLoads + 1> hang{};
        for (int n = 1; n <= count; ++n)
            hang[n] = c.suspensionPoint(n, picture.places[n]);
        QCOMPARE(layout.closingLine->p1(), hang[1]);
        QCOMPARE(layout.closingLine->p2(), hang[count]);
        double largest = 0;
        int hanger = 0;
        for (int n = 2; n < count; ++n) {
            const double chord = hang[1].y() + double(hang[count].y() - hang[1].y()) * (n - 1) / (count - 1);
            if (std::abs(hang[n].y() - chord) > largest) {
                largest = std::abs(hang[n].y() - chord);
                hanger = n;
            }
        }
        QVERIFY(layout.riseLine->x1() > hang[hanger].x() && layout.riseLine->x1() < hang[hanger].x() + 10);
        QCOMPARE(layout.riseLine->y1(), hang[hanger].y());
        const double drawn = std::abs(layout.riseLine->y2() - layout.riseLine->y1()) * picture.values->metresPerPixel;
        QVERIFY(std::abs(drawn - *picture.values->rise) <= picture.values->metresPerPixel);

        QLocale german(QLocale::German);
        QString thrust;
        QString rise;
        for (const scene::ValueLabel &label : layout.labels) {
            if (label.mark == ValueMark::Thrust)
                thrust = label.text;
            if (label.mark == ValueMark::Rise)
                rise = label.text;
        }
        QCOMPARE(thrust, QStringLiteral("H = %1 kN").arg(german.toString(*picture.values->thrust, 'f', 1)));
        QCOMPARE(rise, QStringLiteral("f = %1 m").arg(german.toString(*picture.values->rise, 'f', 2)));
        // One quantity, one figure: the drawing writes H, f and the loads as the
        // values table does.
        QMap<QString, QString> cells;
        for (const QString &line : statics::valuesTableLines(*picture.values, german))
            cells.insert(line.section('\t', 0, 0), line.section('\t', 1, 1));
        QCOMPARE(thrust, QStringLiteral("H = %1 kN").arg(cells.value(QStringLiteral("H"))));
        QCOMPARE(rise, QStringLiteral("f = %1 m").arg(cells.value(QStringLiteral("f"))));
        for (const scene::ValueLabel &label : layout.labels)
            if (label.mark == ValueMark::Load)
                QCOMPARE(label.text, QStringLiteral("%1 kN").arg(cells.value(QStringLiteral("F%1").arg(label.index))));

        // With "Bogen zeigen" the finished arch draws f and its dimension line:
        // the labels leave both out, so that f is named once, and keep the rest.
        scene::ValueLabelInput withArch = picture.input();
        withArch.riseShownByTheArch = true;
        const scene::ValueLayout besideTheArch = scene::layoutValueLabels(withArch);
        QVERIFY(!besideTheArch.riseLine);
        QCOMPARE(labelsOf(besideTheArch, ValueMark::Rise), 0);
        QCOMPARE(labelsOf(besideTheArch, ValueMark::Thrust), labelsOf(layout, ValueMark::Thrust));
    }

    // Each height label stands by its line, wherever in the drawing area the line
    // lies, and says its height above the deck (below it negative).
    void heightsOnMeasuringLines_data()
    {
        QTest::addColumn<int>("overlayTop");
        QTest::addColumn<int>("spacing");
        QTest::newRow("spacing 30") << 60 << 30;
        QTest::newRow("spacing 5, dense") << 60 << 5;
        QTest::newRow("spacing 14, lowered") << 140 << 14;
        QTest::newRow("raised above the photograph") << -20 << 20;
        QTest::newRow("spacing 100") << 70 << 100;
        QTest::newRow("spacing 300, one line") << 60 << 300;
        QTest::newRow("the largest spacing the field takes") << 60 << std::numeric_limits<int>::max();
    }

    void heightsOnMeasuringLines()
    {
        QFETCH(int, overlayTop);
        QFETCH(int, spacing);
        const Picture picture(settingsOf(7, false, 60, 0), Step::Moved);
        ValueLabelInput input = picture.input();
        input.measuringLines = kOverlay.translated(0, overlayTop - kOverlay.top());
        input.lineSpacing = spacing;
        const scene::ValueLayout layout = scene::layoutValueLabels(input);

        QList<int> rows;
        for (const scene::ValueLabel &label : layout.labels) {
            if (label.mark != ValueMark::Height)
                continue;
            const int line = label.index;
            QCOMPARE((line - overlayTop - 1) % spacing, 0);
            QVERIFY(line >= 0 && line < kDrawingArea.height());
            QVERIFY(line - overlayTop < kOverlay.height() - 1);
            // Beside the line, not on it.
            const QRect drawnLine(kOverlay.left(), line, kOverlay.width(), 1);
            QVERIFY(!label.rect.intersects(drawnLine));
            QVERIFY(std::abs(label.rect.center().y() - line) <= scene::labelReach);
            const double metres = (kDeck - line) * picture.values->metresPerPixel;
            QCOMPARE(label.text, QLocale(QLocale::German).toString(metres, 'f', 2) + QStringLiteral(" m"));
            rows.append(line);
        }
        // Of the lines between the photograph's top and the deck at least all, or
        // every other, every third, ... where they lie closer than a label's
        // height; one line's places may be taken by a load's value.
        long long lines = 0;
        for (long long y = overlayTop + 1; y - overlayTop < kOverlay.height() - 2; y += spacing)
            lines += y >= kPhoto.top() && y <= kDeck;
        QVERIFY2(rows.size() >= std::max(1LL, std::min(lines, lines * spacing / 20) - 1), qPrintable(QString::number(rows.size())));
    }
};

QTEST_MAIN(TestValueLabels)
#include "tst_valuelabels.moc"
