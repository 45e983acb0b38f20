// The value labels in the running program, step by step: each label's box
// checked against the pixels of the construction as drawn without the labels
// (the photograph and the train left out), against the other labels, the scale
// bars and dimension lines and the force buttons; each near what it names,
// inside the drawing area, on a plate; no load named twice; every measuring line
// level with a suspension point labelled with its height, above the deck or
// below it; at 100 and 200 %, in German and in English. With "Bogen zeigen" the
// finished arch's plate "f = … m" too: beside its dimension line, on none of the
// construction's pixels, none of the arch's and none of the labels', with
// "Kräfte und Maße" on and off.

#include "fastclock.h"
#include "programfixture.h"
#include "scene/valuelabels.h"
#include "window/magnifier.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

using fixture::ProgramFixture;
using scene::ValueLabel;
using scene::ValueMark;

constexpr QRect kDrawingArea(0, 0, 792, 537);
constexpr int kShaft = 20; // a load arrow's shaft, right of its caption's left edge

enum class Weights { Equal, Heavy, Uneven };
enum class Step { Initial, TotalForce, Components, Parallelograms, Demonstrated, MeasuringLines, LevelLines };

statics::LoadWeights weightsOf(Weights kind, int count)
{
    switch (kind) {
    case Weights::Equal:
        return statics::equalWeights();
    case Weights::Heavy:
        return statics::heavyLocomotiveWeights(count);
    case Weights::Uneven: {
        statics::LoadWeights weights = statics::equalWeights();
        const int pattern[] = {10, 15, 5, 20, 7, 12, 18, 6, 14, 9, 11};
        for (int n = 1; n <= count; ++n)
            weights[n] = pattern[n - 1];
        return weights;
    }
    }
    return statics::equalWeights();
}

QString stepName(Step step)
{
    const char *names[] = {"initial", "total force", "components", "parallelograms", "demonstrated", "measuring lines",
                           "lines level with the suspension points"};
    return QString::fromLatin1(names[static_cast<int>(step)]);
}

int gapBetween(const QRect &a, const QRect &b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return static_cast<int>(std::ceil(std::hypot(dx, dy)));
}

QRect lineRect(const QLine &line, int margin)
{
    return QRect(line.p1(), line.p2()).normalized().adjusted(-margin, -margin, margin, margin);
}

// The program's labels as the scene lays them out now, rebuilt from what the
// drawing area shows.
struct Shown {
    std::optional<statics::ForceValues> values;
    std::optional<scene::ValueLabelInput> input;
    scene::ValueLayout layout;
};

} // namespace

Q_DECLARE_METATYPE(Weights)

class TestLabelPlacement : public QObject {
    Q_OBJECT

private:
    // The input the scene hands to the labels at `step`, with the drawn pixels
    // beneath them.
    static void rebuild(ProgramFixture &f, Step step, Shown &shown)
    {
        scene::Scene &s = f.scene();
        const scene::SceneControls &c = s.controls();
        shown.values.emplace(s.values());
        shown.input.emplace(scene::ValueLabelInput{s.construction(), *shown.values});
        scene::ValueLabelInput &in = *shown.input;
        in.componentsDrawn = shown.values->thrust.has_value();
        in.figuresShown = in.componentsDrawn && c.forceImages[1]->isVisible();
        if (in.figuresShown)
            for (int n = 1; n <= s.loadCount(); ++n)
                in.places[n] = s.figurePlace(n);
        in.photo = c.bridgePhoto->geometry();
        if (step >= Step::MeasuringLines)
            in.measuringLines = c.measuringLines->geometry();
        in.lineSpacing = s.lineSpacing();
        in.arrowsOnBridge = step == Step::Initial;
        in.forceButtonsShown = s.forceButtons()[1]->isVisible();
        in.riseShownByTheArch = c.finishedArch->isVisible();
        in.board = s.board();
        in.drawn = scene::drawnBeneathLabels(*c.stage, *c.valueLabels, *c.bridgePhoto, *c.train,
                                             in.measuringLines ? c.measuringLines : nullptr, s.lineSpacing(), s.board());
        shown.layout = scene::layoutValueLabels(in);
    }

    // Where load n's arrow is drawn, its caption included.
    static QRect arrowOf(const scene::ValueLabelInput &in, Step step, int n)
    {
        const statics::Construction &c = in.construction;
        if (in.figuresShown) {
            const statics::ForceFigure &fig = c.figure(c.imageOfLoad(n));
            const QPoint top = in.places[n] + fig.loadTop;
            const QPoint tip = in.places[n] + fig.loadTip;
            return QRect(QPoint(top.x() - kShaft, top.y()), QPoint(top.x() + 5, tip.y()));
        }
        const int shaft = step == Step::Initial ? c.lineOfActionX(n) : c.homePolygon().loadLineX;
        const int top = step == Step::Initial ? 301 : c.stackSlotTop(n);
        return QRect(QPoint(shaft - kShaft, top), QPoint(shaft + 5, top + c.loadLength(n) - 1));
    }

    // The finished arch's plate "f = … m" while the arch is drawn (from the
    // demonstration on): inside the drawing area, clear of `labels` and the force
    // buttons, within reach of its dimension line (or of that line drawn on to it),
    // and over no pixel of the construction, nor of the arch but its dimension
    // line. `plate`: its box, where it is drawn.
    static void checkRisePlate(ProgramFixture &f, Step step, const QList<ValueLabel> &labels, std::optional<QRect> &plate)
    {
        const QString where = stepName(step) + QStringLiteral(": the plate of f");
        drawing::Picture &arch = f.picture(QStringLiteral("finishedArch"));
        const bool shown = f.scene().archShown() && step >= Step::Demonstrated;
        QCOMPARE(arch.isVisible(), shown);
        if (!shown)
            return;
        const QImage &surface = arch.surface();
        QRect box;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if ((surface.pixel(x, y) & 0xffffff) == (scene::finishedArchPlateColor & 0xffffff))
                    box |= QRect(x, y, 1, 1);
        QVERIFY2(!box.isNull(), qPrintable(where + QStringLiteral(" is missing")));
        box.adjust(-1, -1, 1, 1); // its frame
        plate = box;
        QVERIFY2(kDrawingArea.adjusted(1, 1, -1, -1).contains(box), qPrintable(where + QStringLiteral(" leaves the drawing area")));
        for (const ValueLabel &label : labels)
            QVERIFY2(!box.intersects(label.rect), qPrintable(where + QStringLiteral(" lies on \"") + label.text + QLatin1Char('"')));
        for (int n = 1; n <= f.scene().loadCount(); ++n)
            if (const QPushButton *button = f.scene().forceButtons()[n]; button && button->isVisible())
                QVERIFY2(!box.intersects(f.stage().widgetGeometry(button)), qPrintable(where + QStringLiteral(" lies under a force button")));

        // The dimension line, 5 pixels right of the hanger where f is taken, with
        // its ticks; drawn on to the plate where the plate stands farther off.
        const statics::Construction &c = f.scene().construction();
        statics::FigurePlaces places{};
        for (int n = 1; n <= c.count(); ++n)
            places[n] = f.scene().figurePlace(n);
        const statics::Construction::FinishedArch finished = c.finishedArch(places);
        QVERIFY2(finished.riseLoad.has_value(), qPrintable(where + QStringLiteral(" stands without a rise")));
        const int x = finished.riseArch.x() + 5;
        const int upper = std::min(finished.riseArch.y(), finished.riseChord.y());
        const int lower = std::max(finished.riseArch.y(), finished.riseChord.y());
        QRect named(QPoint(x - 3, upper), QPoint(x + 4, lower));
        const auto isArchPixel = [&](int px, int py) {
            return QRect(QPoint(0, 0), surface.size()).contains(px, py)
                && (surface.pixel(px, py) & 0xffffff) == (scene::finishedArchColor & 0xffffff);
        };
        if (gapBetween(box, named) > scene::labelReach) {
            // The line drawn on: dots (two pixels of every four) all the way from
            // its end to the plate's edge (or, beside the line, its middle row).
            const bool up = box.bottom() < upper;
            const bool across = box.left() <= x && x <= box.right();
            const int from = up ? (across ? box.bottom() + 1 : box.center().y()) : lower + 1;
            const int to = up ? upper - 1 : (across ? box.top() - 1 : box.center().y());
            for (int y = from; y + 3 <= to; ++y)
                QVERIFY2(isArchPixel(x, y) || isArchPixel(x, y + 1) || isArchPixel(x, y + 2) || isArchPixel(x, y + 3),
                         qPrintable(where + QStringLiteral(" stands far from its dimension line (at row %1)").arg(y)));
            named |= QRect(QPoint(x, from), QPoint(x, to));
        }

        // Beneath it: the construction without the photograph and the train, and
        // the arch's bold line and supports.
        drawing::Stage::RenderOptions options;
        options.background = QColor(drawing::colors::white);
        options.leftOut = {&f.picture(QStringLiteral("valueLabels")), &f.picture(QStringLiteral("bridgePhoto")),
                           &f.picture(QStringLiteral("train")), &arch};
        // Measuring lines closer than the plate is high: it may stand over them.
        drawing::Picture &lines = f.picture(QStringLiteral("measuringLines"));
        if (step >= Step::MeasuringLines && f.scene().lineSpacing() <= box.height() + 1)
            options.leftOut.append(&lines);
        const QImage withoutLines = f.stage().render(kDrawingArea, 1.0, options);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int px = box.left(); px <= box.right(); ++px)
                QVERIFY2(named.contains(px, y) || withoutLines.pixel(px, y) == drawing::colors::white,
                         qPrintable(where + QStringLiteral(" covers the construction at %1, %2").arg(px).arg(y)));
        const QRect around = box.adjusted(-2, -2, 2, 2); // the bold line's width
        for (int n = 1; n < c.count(); ++n)
            for (int t = 0; t <= 40; ++t) {
                const QPoint p = finished.points[n] + (finished.points[n + 1] - finished.points[n]) * t / 40;
                QVERIFY2(!around.contains(p), qPrintable(where + QStringLiteral(" covers the arch at %1, %2").arg(p.x()).arg(p.y())));
            }
        for (const int n : {1, c.count()})
            QVERIFY2(!box.intersects(QRect(finished.points[n] - QPoint(8, 0), finished.points[n] + QPoint(8, 12))),
                     qPrintable(where + QStringLiteral(" covers a support")));
    }

    // Every check of one picture; fails at the first fault, naming the step.
    static void checkStep(ProgramFixture &f, Step step, int percent, bool values)
    {
        Shown shown;
        rebuild(f, step, shown);
        const QString where = stepName(step);
        drawing::Picture &labels = f.picture(QStringLiteral("valueLabels"));
        QCOMPARE(labels.isVisible(), values);
        std::optional<QRect> plate;
        checkRisePlate(f, step, values ? shown.layout.labels : QList<ValueLabel>(), plate);
        if (QTest::currentTestFailed() || !values)
            return;
        const scene::ValueLabelInput &in = *shown.input;
        const scene::ValueLayout &layout = shown.layout;

        // What the program drew is this layout.
        QImage mine(labels.surface().size(), QImage::Format_RGB32);
        mine.fill(drawing::colors::white);
        drawing::Canvas canvas(mine, [] {});
        canvas.setBoard(in.board);
        canvas.fillWhite();
        scene::drawValueLabels(canvas, in);
        QVERIFY2(mine == labels.surface(), qPrintable(where + QStringLiteral(": the drawn labels are another layout")));

        // The same drawing magnified: the construction beneath each label is the
        // one the layout read, block for block.
        const qreal scale = percent / 100.0;
        drawing::Stage::RenderOptions options;
        options.background = QColor(drawing::colors::white);
        options.leftOut = {&labels, &f.picture(QStringLiteral("bridgePhoto")), &f.picture(QStringLiteral("train"))};
        // Measuring lines closer than a label is high: the labels stand over them.
        const bool denseLines = in.measuringLines && f.scene().lineSpacing() <= scene::labelTextSize(QStringLiteral("0"), in.board).height() + 2;
        if (denseLines)
            options.leftOut.append(&f.picture(QStringLiteral("measuringLines")));
        const QImage magnified = f.stage().render(kDrawingArea, scale, options);

        // Lines of the labels' own picture, each with what it belongs to.
        QList<std::pair<QRect, ValueMark>> ownLines;
        // (A bar's ticks reach across it, not beyond its ends.)
        if (layout.forceBar)
            ownLines.append({lineRect(QLine(layout.forceBar->from, layout.forceBar->to), 0).adjusted(-3, 0, 3, 0), ValueMark::ForceScale});
        if (layout.lengthBar)
            ownLines.append({lineRect(QLine(layout.lengthBar->from, layout.lengthBar->to), 0).adjusted(0, -3, 0, 3), ValueMark::LengthScale});
        if (layout.thrustLine)
            ownLines.append({lineRect(*layout.thrustLine, 4), ValueMark::Thrust});
        if (layout.riseLine)
            ownLines.append({lineRect(*layout.riseLine, 3), ValueMark::Rise});
        if (layout.riseExtension)
            ownLines.append({lineRect(*layout.riseExtension, 0), ValueMark::Rise});

        QList<QRect> buttons;
        for (int n = 1; n <= in.construction.count(); ++n)
            if (const QPushButton *button = f.scene().forceButtons()[n]; button && button->isVisible())
                buttons.append(f.stage().widgetGeometry(button));

        QSet<QString> texts;
        QSet<std::pair<int, int>> named;
        for (qsizetype i = 0; i < layout.labels.size(); ++i) {
            const ValueLabel &label = layout.labels[i];
            const QString what = where + QStringLiteral(": \"") + label.text + QLatin1Char('"');
            const QRect &box = label.rect;
            QVERIFY2(kDrawingArea.contains(box), qPrintable(what));
            for (const QRect &button : buttons)
                QVERIFY2(!box.intersects(button), qPrintable(what + QStringLiteral(" under a force button")));
            for (qsizetype j = i + 1; j < layout.labels.size(); ++j)
                QVERIFY2(!box.intersects(layout.labels[j].rect), qPrintable(what + QStringLiteral(" on \"") + layout.labels[j].text + QLatin1Char('"')));
            for (const auto &[rect, mark] : ownLines)
                QVERIFY2(mark == label.mark || !box.intersects(rect),
                         qPrintable(what + QStringLiteral(" on a dimension line: %1, %2 %3 × %4 on %5, %6 %7 × %8")
                                               .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                               .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));

            // None doubled: a load is named by its caption alone, everything once.
            QVERIFY2(!named.contains({static_cast<int>(label.mark), label.index}), qPrintable(what + QStringLiteral(" twice")));
            named.insert({static_cast<int>(label.mark), label.index});
            if (label.mark == ValueMark::Load)
                QVERIFY2(!label.text.contains(QLatin1Char('F')), qPrintable(what + QStringLiteral(" repeats the caption")));
            else {
                QVERIFY2(!texts.contains(label.text), qPrintable(what + QStringLiteral(" twice")));
                texts.insert(label.text);
            }

            // The pixels beneath: none of the construction but the line it names
            // (a caption's plate: exactly the caption's glyphs).
            QImage glyphs(box.size(), QImage::Format_RGB32);
            glyphs.fill(drawing::colors::white);
            drawing::Canvas scratch(glyphs, [] {});
            scratch.setBoard(in.board);
            scratch.fillWhite();
            scratch.textOut(1, 0, label.text);
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb drawn = in.drawn.pixel(x, y);
                    // Magnified, the construction beneath is the same, but for a
                    // caption's glyphs, which are drawn at the larger font.
                    QVERIFY2(label.mark == ValueMark::Caption
                                 || (magnified.pixel(int(x * scale), int(y * scale)) == drawn
                                     && magnified.pixel(int((x + 1) * scale) - 1, int((y + 1) * scale) - 1) == drawn),
                             qPrintable(what + QStringLiteral(" magnified")));
                    if (label.mark == ValueMark::Caption)
                        QVERIFY2(drawn == glyphs.pixel(x - box.left(), y - box.top()), qPrintable(what + QStringLiteral(" is not the caption")));
                    else if (label.mark == ValueMark::Height && y == label.index)
                        continue;
                    else
                        QVERIFY2(drawn == drawing::colors::white,
                                 qPrintable(what + QStringLiteral(" covers the construction at %1, %2").arg(x).arg(y)));
                    // The plate fills the whole box.
                    QVERIFY2(labels.surface().pixel(x, y) != drawing::colors::white, qPrintable(what + QStringLiteral(" has no plate")));
                }

            // Next to what it names.
            QRect target;
            switch (label.mark) {
            case ValueMark::Load:
            case ValueMark::Caption:
                target = arrowOf(in, step, label.index);
                break;
            case ValueMark::ForceScale:
                target = lineRect(QLine(layout.forceBar->from, layout.forceBar->to), 0);
                break;
            case ValueMark::LengthScale:
                target = lineRect(QLine(layout.lengthBar->from, layout.lengthBar->to), 0);
                break;
            case ValueMark::Thrust:
                target = lineRect(*layout.thrustLine, 0);
                break;
            case ValueMark::Rise:
                target = lineRect(*layout.riseLine, 0);
                if (layout.riseExtension)
                    target |= lineRect(*layout.riseExtension, 0);
                break;
            case ValueMark::Height:
                target = QRect(in.measuringLines->left(), label.index, in.measuringLines->width(), 1);
                break;
            }
            if (label.leader) {
                // Farther off, joined to what it names: the leader leaves from it
                // and ends on the label's edge, the label beyond the near places.
                const QLine &leader = *label.leader;
                QVERIFY2(target.adjusted(-1, -1, 1, 1).contains(leader.p1()), qPrintable(what + QStringLiteral("'s leader leaves from elsewhere")));
                QVERIFY2(box.contains(leader.p2()) && (leader.p2().x() == box.left() || leader.p2().x() == box.right()
                                                         || leader.p2().y() == box.top() || leader.p2().y() == box.bottom()),
                         qPrintable(what + QStringLiteral("'s leader ends off its edge")));
                QVERIFY2(gapBetween(box, target) <= scene::leaderReach, qPrintable(what + QStringLiteral(" far from what it names")));
                for (const ValueLabel &other : layout.labels) {
                    if (&other == &label)
                        continue;
                    // (It may leave from the edge of its own caption.)
                    const bool own = other.mark == ValueMark::Caption && other.index == label.index;
                    const QLineF line(leader);
                    for (int t = own ? 1 : 0; t <= 20; ++t)
                        QVERIFY2(!other.rect.contains(line.pointAt(t / 20.0).toPoint()),
                                 qPrintable(what + QStringLiteral("'s leader crosses \"") + other.text + QLatin1Char('"')));
                }
            } else {
                QVERIFY2(gapBetween(box, target) <= scene::labelReach, qPrintable(what + QStringLiteral(" far from what it names")));
            }
        }

        // The texts by the program's one rule of decimals, in the language's locale.
        const statics::ForceValues &v = *shown.values;
        for (const ValueLabel &label : layout.labels) {
            if (label.mark == ValueMark::Load)
                QCOMPARE(label.text, statics::formatValue(v.loads[label.index], statics::loadDecimals(v.loads[label.index]), statics::Unit::Kilonewton));
            if (label.mark == ValueMark::Thrust)
                QCOMPARE(label.text, QStringLiteral("H = ") + statics::formatShown(*v.thrust, statics::Unit::Kilonewton));
            if (label.mark == ValueMark::Rise)
                QCOMPARE(label.text, QStringLiteral("f = ") + statics::formatShown(*v.rise, statics::Unit::Metre));
            if (label.mark == ValueMark::Height)
                QCOMPARE(label.text, statics::formatShown((301 - label.index) * v.metresPerPixel, statics::Unit::Metre));
        }

        // What must be written: the scales, H once the components are drawn, f on
        // the finished arch, and the height of every line level with a
        // suspension point, wherever it lies.
        QVERIFY2(named.contains({int(ValueMark::ForceScale), 0}), qPrintable(where + QStringLiteral(": no force scale")));
        QVERIFY2(named.contains({int(ValueMark::LengthScale), 0}), qPrintable(where + QStringLiteral(": no length scale")));
        // H once the components are drawn, f on the finished arch, each once:
        // with "Bogen zeigen", f is its plate's and never a label's as well.
        if (step >= Step::Components)
            QVERIFY2(named.contains({int(ValueMark::Thrust), 0}), qPrintable(where + QStringLiteral(": no H")));
        if (step >= Step::Demonstrated)
            QVERIFY2(named.contains({int(ValueMark::Rise), 0}) != plate.has_value(), qPrintable(where + QStringLiteral(": f not once")));
        if (step < Step::Components)
            QVERIFY(!named.contains({int(ValueMark::Thrust), 0}));
        if (step < Step::Demonstrated)
            QVERIFY(!named.contains({int(ValueMark::Rise), 0}));
        if (step == Step::LevelLines) {
            const QList<int> levels = scene::suspensionLevels(in);
            QVERIFY(!levels.isEmpty());
            const QRect &overlay = *in.measuringLines;
            int level = 0;
            for (const int row : levels)
                if ((row - overlay.top() - 1) % in.lineSpacing == 0) {
                    ++level;
                    QVERIFY2(named.contains({int(ValueMark::Height), row}), qPrintable(QStringLiteral("no height on the line at %1").arg(row)));
                }
            QVERIFY2(level > 0, "no line level with a suspension point");
        }
        // Every load's value, at every step.
        for (int n = 1; n <= in.construction.count(); ++n)
            QVERIFY2(named.contains({int(ValueMark::Load), n}), qPrintable(where + QStringLiteral(": no value for F%1").arg(n)));
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void labelsStandFree_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Weights>("weights");
        QTest::addColumn<int>("poleDistance");
        QTest::addColumn<int>("poleHeight"); // as the learner gives it: positive is higher
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("values"); // "Kräfte und Maße"
        QTest::addColumn<bool>("arch");   // "Bogen zeigen"
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("board"); // "Tafel"
        struct Row {
            int count;
            Weights weights;
            int distance;
            int height;
            int percent;
            bool values;
            bool arch;
            bool english = false;
            bool board = false;
        };
        const Row rows[] = {
            // "Kräfte und Maße" alone.
            {7, Weights::Equal, 60, 0, 100, true, false},     {7, Weights::Equal, 60, 0, 200, true, false},
            {7, Weights::Heavy, 30, -40, 100, true, false},   {7, Weights::Uneven, 127, 25, 100, true, false},
            {7, Weights::Heavy, 100, 25, 200, true, false},   {9, Weights::Equal, 100, 25, 100, true, false},
            {9, Weights::Heavy, 60, 0, 200, true, false},     {9, Weights::Uneven, 30, 0, 100, true, false},
            {9, Weights::Equal, 127, -40, 100, true, false},  {11, Weights::Equal, 30, 0, 100, true, false},
            {11, Weights::Heavy, 60, -40, 100, true, false},  {11, Weights::Uneven, 100, 0, 200, true, false},
            {11, Weights::Equal, 127, 25, 100, true, false},  {11, Weights::Heavy, 30, 25, 100, true, false},
            {7, Weights::Equal, 60, 0, 100, true, false, true}, {11, Weights::Heavy, 100, -40, 100, true, false, true},
            // "Bogen zeigen", with "Kräfte und Maße" and without.
            {7, Weights::Equal, 60, 0, 100, false, true},     {7, Weights::Equal, 60, 0, 100, true, true},
            {7, Weights::Equal, 127, 0, 100, false, true},    {7, Weights::Equal, 127, 0, 200, true, true},
            {7, Weights::Heavy, 60, 0, 100, true, true},      {7, Weights::Heavy, 127, -40, 100, false, true},
            {7, Weights::Uneven, 30, 25, 200, false, true},   {9, Weights::Equal, 80, 0, 100, true, true},
            {9, Weights::Heavy, 127, 25, 100, true, true},    {9, Weights::Uneven, 100, -40, 100, false, true},
            {9, Weights::Equal, 45, 60, 200, true, true},     {11, Weights::Equal, 100, 0, 100, false, true},
            {11, Weights::Heavy, 127, 0, 100, true, true},    {11, Weights::Uneven, 60, 25, 200, true, true},
            {11, Weights::Equal, 127, -40, 100, false, true}, {11, Weights::Heavy, 40, 0, 100, true, true},
            {9, Weights::Heavy, 127, 0, 100, true, true, true},
            // "Tafel": the larger labels.
            {7, Weights::Equal, 60, 0, 100, true, true, false, true},  {9, Weights::Heavy, 127, 25, 200, true, true, false, true},
            {11, Weights::Uneven, 100, 0, 100, true, false, false, true}, {7, Weights::Heavy, 127, -40, 100, false, true, false, true},
        };
        const char *names[] = {"equal", "heavy", "uneven"};
        for (const Row &row : rows) {
            const statics::LoadsAndPole settings{row.count, weightsOf(row.weights, row.count), double(row.distance),
                                                 double(statics::poleHeightFromShown(row.height))};
            if (!statics::Construction(settings).fits())
                continue; // refused by the program
            QTest::addRow("%d %s pole %d/%+d at %d %%%s%s%s%s", row.count, names[static_cast<int>(row.weights)], row.distance,
                          row.height, row.percent, row.values ? " values" : "", row.arch ? " arch" : "",
                          row.english ? " English" : "", row.board ? " board" : "")
                << row.count << row.weights << row.distance << row.height << row.percent << row.values << row.arch
                << row.english << row.board;
        }
    }

    void labelsStandFree()
    {
        QFETCH(int, count);
        QFETCH(Weights, weights);
        QFETCH(int, poleDistance);
        QFETCH(int, poleHeight);
        QFETCH(int, percent);
        QFETCH(bool, values);
        QFETCH(bool, arch);
        QFETCH(bool, english);
        QFETCH(bool, board);

        ProgramFixture f(english ? window::Language::English : window::Language::German);
        QVERIFY(f.startUp());
        if (percent != 100)
            f.trigger(QStringLiteral("zoom%1Action").arg(percent));
        QCOMPARE(f.mainWindow().magnifier().percent(), percent);
        if (values)
            f.trigger(QStringLiteral("valuesAction"));
        if (arch)
            f.trigger(QStringLiteral("showArchAction"));
        if (board)
            f.trigger(QStringLiteral("boardAction"));
        QCOMPARE(f.scene().board(), board);
        QCOMPARE(f.scene().valuesShown(), values);
        QCOMPARE(f.scene().archShown(), arch);
        f.scene().setLoadsAndPole({count, weightsOf(weights, count), double(poleDistance),
                                   double(statics::poleHeightFromShown(poleHeight))});
        FastClock fast;
        SleepGuard noPauses;
        const std::pair<Step, const char *> steps[] = {
            {Step::Initial, "initialSceneAction"},       {Step::TotalForce, "totalForceAction"},
            {Step::Components, "componentsAction"},      {Step::Parallelograms, "parallelogramsAction"},
            {Step::Demonstrated, "demonstrationAction"}, {Step::MeasuringLines, "measuringLinesAction"},
        };
        for (const auto &[step, command] : steps) {
            f.trigger(QString::fromLatin1(command));
            checkStep(f, step, percent, values);
            if (QTest::currentTestFailed())
                return;
        }
        // Lines level with the lowest suspension point (below the deck where the
        // arch dips under it) and, one spacing apart, a second one: the overlay
        // lies at the area's top edge, its lines at rows 1 + k × spacing.
        Shown shown;
        rebuild(f, Step::MeasuringLines, shown);
        const QList<int> levels = scene::suspensionLevels(*shown.input);
        QVERIFY(!levels.isEmpty());
        const int overlayTop = f.picture(QStringLiteral("measuringLines")).top();
        const int lowest = levels.last();
        QVERIFY(lowest - overlayTop - 1 > 0);
        int spacing = lowest - overlayTop - 1;
        // A spacing at which more than one line is level with an arch point, where there is one.
        for (int candidate = 12; candidate <= 80; ++candidate) {
            int level = 0;
            for (const int row : levels)
                level += (row - overlayTop - 1) > 0 && (row - overlayTop - 1) % candidate == 0;
            if (level >= 2 && (lowest - overlayTop - 1) % candidate == 0) {
                spacing = candidate;
                break;
            }
        }
        f.control<QLineEdit>(QStringLiteral("spacingEdit"))->setText(QString::number(spacing));
        QTest::mouseClick(f.control<QPushButton>(QStringLiteral("redrawButton")), Qt::LeftButton);
        QCOMPARE(f.scene().lineSpacing(), spacing);
        checkStep(f, Step::LevelLines, percent, values);
        if (!values)
            return;

        // In the language's own decimals.
        const QChar sign = english ? QLatin1Char('.') : QLatin1Char(',');
        rebuild(f, Step::LevelLines, shown);
        for (const ValueLabel &label : shown.layout.labels)
            if (label.mark == ValueMark::Thrust || label.mark == ValueMark::Rise)
                QVERIFY2(label.text.contains(sign), qPrintable(label.text));
    }

    // With the values off the drawing is the specified one: no labels' picture,
    // the captions as the steps draw them.
    void nothingWithTheValuesOff()
    {
        ProgramFixture f;
        QVERIFY(f.startUp());
        FastClock fast;
        SleepGuard noPauses;
        f.trigger(QStringLiteral("initialSceneAction"));
        f.trigger(QStringLiteral("valuesAction"));
        f.trigger(QStringLiteral("componentsAction"));
        QVERIFY(f.picture(QStringLiteral("valueLabels")).isVisible());
        f.trigger(QStringLiteral("valuesAction"));
        QVERIFY(!f.picture(QStringLiteral("valueLabels")).isVisible());
    }
};

QTEST_MAIN(TestLabelPlacement)
#include "tst_labelplacement.moc"
