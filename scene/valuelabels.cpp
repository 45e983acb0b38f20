// "Kräfte und Maße" in the picture: scale bars beside the force polygon and on the
// photograph, the loads' values, the thrust H, the heights on the measuring lines
// and the rise f of the finished arch, each label where it covers nothing that
// the learner has to see.

#include "scene/valuelabels.h"
#include "scene/scenecontrols.h"

#include "drawing/canvas.h"
#include "drawing/programfont.h"
#include "drawing/stage.h"

#include <QFontMetrics>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

// Client pixels.
constexpr QRect kDrawingArea(0, 0, geometry::areaWidth, geometry::areaHeight); // above the status bar
// The column of force buttons, with a margin.
constexpr QRect kForceButtons(geometry::forceButtonLeft - 2, 78, geometry::forceButtonWidth + 5, 342);
constexpr QRect kSpacingControls(454, 6, 190, 26);    // caption, field and "neu zeichnen", with a margin
constexpr int kGap = 1;          // free pixels around a label
constexpr int kBesideShaft = 7;  // a label's distance right of a shaft: past the arrow's head
constexpr int kTick = 3;         // a scale bar's ticks reach this far to either side
constexpr int kRiseOffset = 8;   // the rise's dimension line lies this far right of its hanger

QFont labelFont(bool board)
{
    // As the canvas writes: unsmoothed, so the cell's size is the painted one.
    QFont font = drawing::programFont();
    font.setStyleStrategy(QFont::NoAntialias);
    if (board)
        font.setPixelSize(drawing::Canvas::fontPixels(true));
    return font;
}

constexpr int kPadding = 1; // label ground left and right of the text's cell

// A label's size: the text's cell as the canvas paints it, and the padding.
QSize labelSize(const QString &text, bool board = false)
{
    static const QFontMetrics metrics(labelFont(false));
    static const QFontMetrics boardMetrics(labelFont(true));
    const QFontMetrics &m = board ? boardMetrics : metrics;
    return {m.horizontalAdvance(text) + 2 * kPadding, m.height()};
}

QSize captionSize(const QString &text, bool board)
{
    return labelSize(text, board) - QSize(2 * kPadding, 0);
}

// A load as the picture shows it: its arrow from top to tip along x = shaft, and
// its caption "Fn" to the left of the shaft.
struct LoadMark {
    int shaft;
    int top;
    int tip;
    QRect caption;
    // The arrow's picture as far as it is drawn on: caption, shaft and head.
    QRect rect() const { return QRect(QPoint(shaft - geometry::arrowShaft, top), QPoint(shaft + 5, tip)).united(caption); }
};

QRect captionRect(int n, int shaft, int captionTop, bool board)
{
    return QRect(QPoint(shaft - geometry::arrowShaft, captionTop), captionSize(QStringLiteral("F%1").arg(n), board));
}

std::array<LoadMark, kMaxLoads + 1> loadMarks(const ValueLabelInput &input)
{
    const Construction &c = input.construction;
    std::array<LoadMark, kMaxLoads + 1> marks{};
    for (int n = 1; n <= c.count(); ++n) {
        LoadMark &mark = marks[n];
        if (input.figuresShown) {
            const ForceFigure &f = c.figure(c.imageOfLoad(n));
            const QPoint top = input.places[n] + f.loadTop;
            const QPoint tip = input.places[n] + f.loadTip;
            mark = {top.x(), top.y(), tip.y(), {}};
            mark.caption = captionRect(n, top.x(), top.y() + (tip.y() - top.y()) / 2 - 8, input.board);
        } else {
            // The arrows' pictures: the shaft from the top row to length − 1, the
            // caption kept on the picture for a short arrow.
            const int length = c.loadLength(n);
            const int shaft = input.arrowsOnBridge ? c.lineOfActionX(n) : c.homePolygon().loadLineX;
            const int top = input.arrowsOnBridge ? geometry::arrowTop : c.stackSlotTop(n);
            mark = {shaft, top, top + length - 1, {}};
            mark.caption = captionRect(n, shaft, top + std::max(0, length / 2 - 8), input.board);
        }
    }
    return marks;
}

int labelsOf(const ValueLayout &layout, ValueMark mark)
{
    return static_cast<int>(std::count_if(layout.labels.begin(), layout.labels.end(),
                                          [mark](const ValueLabel &label) { return label.mark == mark; }));
}

// A candidate place: a label and what comes with it (a scale bar), or nothing.
struct Candidate {
    QRect label;
    QRect extra;
};

// The pixels between two rectangles (0 when they touch or overlap), as the
// distance of their nearest pixels.
int gapBetween(const QRect &a, const QRect &b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return static_cast<int>(std::ceil(std::hypot(dx, dy)));
}

// Places labels one after the other: each takes the first of its candidates that
// is free of the obstacles, of the construction's drawn pixels (but those of the
// line it names) and of everything placed so far. Without the drawn pixels the
// figures' rays stand for them: of the free candidates the one that crosses the
// fewest, the earlier one of equals.
class Placer {
public:
    explicit Placer(const QImage &drawn)
        : m_drawn(drawn)
    {
    }

    void block(const QRect &rect) { m_blocked.append(rect); }
    // A label, bar or button: no leader may cross it either.
    void blockLabel(const QRect &rect)
    {
        block(rect);
        m_uncrossable.append(rect);
    }
    void avoid(const QLine &line) { m_avoided.append(line); }

    // Whether `leader` stays clear of every label, bar, button and leader so far
    // but what it leaves from (what holds its first point or touches it).
    bool leaderClear(const QLine &leader) const
    {
        const QLineF line(leader);
        // From half a pixel past its start: a leader may leave from a label's edge.
        const QLineF onward(line.length() > 0.5 ? line.pointAt(0.5 / line.length()) : line.p2(), line.p2());
        for (const QRect &rect : m_uncrossable) {
            if (rect.contains(leader.p1()))
                continue;
            const QRectF area(rect); // the pixels' whole area
            if (area.contains(onward.p1()) || area.contains(onward.p2()))
                return false;
            const QLineF edges[] = {{area.topLeft(), area.topRight()}, {area.topRight(), area.bottomRight()},
                                    {area.bottomRight(), area.bottomLeft()}, {area.bottomLeft(), area.topLeft()}};
            for (const QLineF &edge : edges)
                if (onward.intersects(edge, nullptr) == QLineF::BoundedIntersection)
                    return false;
        }
        for (const QLine &other : m_leaders)
            if (line.intersects(QLineF(other), nullptr) == QLineF::BoundedIntersection)
                return false;
        return true;
    }
    // A leader taken: no label may cover its dots, no leader cross it.
    void blockLeader(const QLine &leader)
    {
        m_leaders.append(leader);
        const QLineF line(leader);
        const int steps = std::max(1, static_cast<int>(std::ceil(line.length())));
        for (int k = 0; k <= steps; k += 2)
            block(QRect(line.pointAt(double(k) / steps).toPoint(), QSize(1, 1)).adjusted(-1, -1, 1, 1));
    }

    // The index of the candidate taken, which then blocks the later ones.
    // `exempt`: the named line's pixels, which a label may touch.
    std::optional<qsizetype> place(const QList<Candidate> &candidates, const QRect &exempt = {})
    {
        std::optional<qsizetype> best;
        int fewest = 0;
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            const Candidate &candidate = candidates[i];
            if (!isFree(candidate.label, exempt) || (!candidate.extra.isNull() && !isFree(candidate.extra, exempt)))
                continue;
            const int crossed = crossings(candidate.label) + (candidate.extra.isNull() ? 0 : crossings(candidate.extra));
            if (!best || crossed < fewest) {
                best = i;
                fewest = crossed;
            }
            if (fewest == 0)
                break;
        }
        if (best) {
            blockLabel(candidates[*best].label);
            if (!candidates[*best].extra.isNull())
                blockLabel(candidates[*best].extra);
        }
        return best;
    }

    bool isFree(const QRect &rect, const QRect &exempt = {}) const
    {
        if (!kDrawingArea.contains(rect))
            return false;
        const QRect around = rect.adjusted(-kGap, -kGap, kGap, kGap);
        if (std::any_of(m_blocked.begin(), m_blocked.end(), [&](const QRect &blocked) { return around.intersects(blocked); }))
            return false;
        return m_drawn.isNull() || !drawnWithin(around, exempt);
    }

    // Whether the construction has a pixel inside `rect` outside `exempt`.
    bool drawnWithin(const QRect &rect, const QRect &exempt) const
    {
        const QRect inside = rect.intersected(m_drawn.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(m_drawn.constScanLine(y));
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (row[x] != drawing::colors::white && !exempt.contains(x, y))
                    return true;
        }
        return false;
    }

private:
    int crossings(const QRect &rect) const
    {
        if (!m_drawn.isNull())
            return 0; // the rays are among the drawn pixels
        const QRect around = rect.adjusted(-kGap, -kGap, kGap, kGap);
        return static_cast<int>(std::count_if(m_avoided.begin(), m_avoided.end(),
                                               [&](const QLine &line) { return crosses(line, around); }));
    }

    static bool crosses(const QLine &line, const QRect &rect)
    {
        if (rect.contains(line.p1()) || rect.contains(line.p2()))
            return true;
        const QRectF r = QRectF(rect).adjusted(0, 0, 1, 1); // the pixels' whole area
        const QLineF segment(line);
        const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
        for (const QLineF &edge : edges)
            if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection)
                return true;
        return false;
    }

    const QImage &m_drawn;
    QList<QRect> m_blocked;
    QList<QRect> m_uncrossable;
    QList<QLine> m_leaders;
    QList<QLine> m_avoided;
};

QRect lineRect(const QLine &line, int margin)
{
    return QRect(line.p1(), line.p2()).normalized().adjusted(-margin, -margin, margin, margin);
}

QString scaleText(double value, Unit unit)
{
    return formatValue(value, value < 1 ? 1 : 0, unit);
}

QRect at(int x, int y, const QSize &size)
{
    return QRect(QPoint(x, y), size);
}

// The nearest free place for a label of `size` beyond labelReach of `named`, up
// to leaderReach, with a leader from `anchor` to the place's nearest edge.
bool addWithLeader(ValueLayout &layout, Placer &placer, ValueMark mark, int index, const QString &text, const QSize &size,
                   QPoint anchor, const QRect &named, const QRect &exempt)
{
    struct Far {
        int distance;
        QRect rect;
    };
    std::vector<Far> places;
    // Every row, so that a label finds the rows between measuring lines.
    constexpr int step = 3;
    for (int dy = -leaderReach - size.height(); dy <= leaderReach; ++dy)
        for (int dx = -leaderReach - size.width(); dx <= leaderReach; dx += step) {
            const QRect rect(anchor + QPoint(dx, dy), size);
            const int distance = gapBetween(rect, named);
            if (distance > labelReach && distance <= leaderReach && kDrawingArea.contains(rect))
                places.push_back({distance, rect});
        }
    std::stable_sort(places.begin(), places.end(), [](const Far &a, const Far &b) { return a.distance < b.distance; });
    for (const Far &far : places) {
        if (!placer.isFree(far.rect, exempt))
            continue;
        const QPoint end(std::clamp(anchor.x(), far.rect.left(), far.rect.right()),
                         std::clamp(anchor.y(), far.rect.top(), far.rect.bottom()));
        const QLine leader(anchor, end);
        if (!placer.leaderClear(leader))
            continue;
        placer.blockLabel(far.rect);
        placer.blockLeader(leader);
        layout.labels.append({mark, index, text, far.rect, leader});
        return true;
    }
    return false;
}

// Of `places`, those within labelReach of `named`, in their order; with an
// `anchor`, where none of them is free, a place farther off with a leader from it.
void addLabel(ValueLayout &layout, Placer &placer, ValueMark mark, int index, const QString &text,
              const QList<QRect> &places, const QRect &named, const QRect &exempt = {},
              std::optional<QPoint> anchor = std::nullopt)
{
    QList<Candidate> candidates;
    for (const QRect &rect : places)
        if (gapBetween(rect, named) <= labelReach)
            candidates.append({rect, {}});
    if (const auto chosen = placer.place(candidates, exempt))
        layout.labels.append({mark, index, text, candidates[*chosen].label});
    else if (anchor && !places.isEmpty())
        addWithLeader(layout, placer, mark, index, text, places.first().size(), *anchor, named, exempt);
}

// The glyphs of `text` as the canvas writes it at (kPadding, 0) into a label's
// box: black (or the pen's colour) on white.
QImage glyphsOf(const QString &text, QSize size, bool board)
{
    QImage glyphs(size, QImage::Format_RGB32);
    glyphs.fill(drawing::colors::white);
    drawing::Canvas scratch(glyphs, [] {});
    scratch.setBoard(board);
    scratch.fillWhite();
    scratch.textOut(kPadding, 0, text);
    return glyphs;
}

// A plate under load n's caption: where the drawn pixels inside its box are the
// caption's glyphs and nothing else, the same text on a plate there.
void addCaptionPlate(ValueLayout &layout, Placer &placer, const ValueLabelInput &input, int n, const QRect &caption,
                     const QRect &dimension)
{
    if (input.drawn.isNull())
        return;
    const QString text = QStringLiteral("F%1").arg(n);
    // Ground left of the text only: right of it the shaft may follow at once.
    const QRect box = caption.adjusted(-kPadding, 0, 0, 0);
    if (!kDrawingArea.contains(box) || !input.drawn.rect().contains(box) || box.intersects(dimension))
        return;
    const QImage glyphs = glyphsOf(text, box.size(), input.board);
    int shown = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const QRgb drawn = input.drawn.pixel(box.left() + x, box.top() + y);
            const QRgb glyph = glyphs.pixel(x, y);
            if (drawn != drawing::colors::white && drawn != glyph)
                return; // something else lies in the caption's cell
            shown += glyph != drawing::colors::white && drawn == glyph;
            if (glyph != drawing::colors::white && drawn != glyph)
                return; // the caption is not drawn here
        }
    if (shown == 0)
        return;
    placer.blockLabel(box);
    layout.labels.append({ValueMark::Caption, n, text, box});
}

void layOutForceBar(ValueLayout &layout, Placer &placer, const ValueLabelInput &input)
{
    const Construction &c = input.construction;
    const double perPixel = input.values.kilonewtonsPerPixel;
    if (!(perPixel > 0))
        return;
    const double value = roundScaleValue(perPixel, shortestForceBar, longestForceBar);
    const int length = static_cast<int>(std::lround(value / perPixel));
    const QString text = scaleText(value, Unit::Kilonewton);
    const QSize size = labelSize(text, input.board);
    const statics::HomePolygon polygon = c.homePolygon();
    const int loadLine = polygon.loadLineX;
    const int top = polygon.top;
    const int bottom = polygon.bottom;
    constexpr int aside = 14; // the bar's distance from the load line
    constexpr int beyond = 12; // its distance beyond the load line's end

    QList<Candidate> candidates;
    QList<ScaleBar> bars;
    const auto add = [&](int x, int y0, bool labelRight) {
        const ScaleBar bar{value, {x, y0}, {x, y0 + length}};
        const int labelTop = y0 + length / 2 - size.height() / 2;
        const QRect label = labelRight ? at(x + kTick + 3, labelTop, size) : at(x - kTick - 3 - size.width(), labelTop, size);
        candidates.append({label, QRect(QPoint(x - kTick, y0), QPoint(x + kTick, y0 + length))});
        bars.append(bar);
    };
    // The arrows on the bridge are drawn to the same scale: the bar stands beside them.
    if (input.arrowsOnBridge && !input.figuresShown && !input.photo.isEmpty())
        add(input.photo.right() + aside, geometry::arrowTop, true);
    for (const int farther : {0, 2 * beyond, 4 * beyond}) {
        add(loadLine + aside, bottom + beyond + farther, true);            // below the load line, right
        add(loadLine - aside, bottom + beyond + farther, false);           // below, left
        add(loadLine + aside, top - beyond - farther - length, true);      // above, right
        add(loadLine - aside, top - beyond - farther - length, false);     // above, left
    }
    add(loadLine + aside, bottom - length, true);                          // beside its lower end
    if (const auto chosen = placer.place(candidates)) {
        layout.forceBar = bars[*chosen];
        layout.labels.append({ValueMark::ForceScale, 0, text, candidates[*chosen].label});
    }
}

void layOutLengthBar(ValueLayout &layout, Placer &placer, const ValueLabelInput &input)
{
    const double perPixel = input.values.metresPerPixel;
    if (!(perPixel > 0) || input.photo.isEmpty())
        return;
    const double value = roundScaleValue(perPixel, shortestLengthBar, longestLengthBar);
    const int length = static_cast<int>(std::lround(value / perPixel));
    const QString text = scaleText(value, Unit::Metre);
    const QSize size = labelSize(text, input.board);
    const QRect &photo = input.photo;
    constexpr int inset = 8;

    QList<Candidate> candidates;
    QList<ScaleBar> bars;
    const auto add = [&](int x0, int y) {
        bars.append({value, {x0, y}, {x0 + length, y}});
        candidates.append({at(x0 + length + kTick + 3, y - size.height() / 2, size),
                           QRect(QPoint(x0, y - kTick), QPoint(x0 + length, y + kTick))});
    };
    const int whole = length + kTick + 3 + size.width();
    const int low = photo.bottom() - inset - 2;
    add(photo.left() + inset, low);                                  // over the valley, bottom left
    add(photo.center().x() - whole / 2, low);                        // bottom middle
    add(photo.right() - inset - whole, low);                         // bottom right
    add(photo.left() + inset, low - 2 * size.height());              // a little higher
    add(photo.left() + inset, photo.bottom() + inset + size.height()); // beneath the photograph
    add(photo.center().x() - whole / 2, photo.bottom() + inset + size.height());
    // Where the measuring lines cover the photograph: right of it.
    for (const int y : {low, photo.bottom() + inset + size.height(), geometry::areaHeight - inset - size.height(), photo.top() + inset})
        add(photo.right() + inset, y);
    if (const auto chosen = placer.place(candidates)) {
        layout.lengthBar = bars[*chosen];
        layout.labels.append({ValueMark::LengthScale, 0, text, candidates[*chosen].label});
    }
}

// The rise's hanger: the inner suspension point farthest from the closing line.
struct RiseGeometry {
    int hanger;
    QPoint arch;  // the suspension point
    int chordY;   // the closing line's y at the hanger
};

std::optional<RiseGeometry> riseGeometry(const ValueLabelInput &input)
{
    const Construction &c = input.construction;
    const std::optional<statics::ArchRise> rise = c.rise(input.places);
    if (!rise)
        return std::nullopt;
    // At the hanger where the exact arch lies farthest from its closing line (the
    // drawn one's, should the values not name it), on the drawn arch.
    const int hanger = input.values.riseHanger.value_or(rise->load);
    const int count = c.count();
    const double first = c.suspensionPoint(1, input.places[1]).y();
    const double last = c.suspensionPoint(count, input.places[count]).y();
    const double chord = first + (last - first) * (hanger - 1) / (count - 1);
    return RiseGeometry{hanger, c.suspensionPoint(hanger, input.places[hanger]), static_cast<int>(std::lround(chord))};
}

} // namespace

std::optional<RisePlate> placeRisePlate(const ValueLabelInput &input, const QLine &dimension, const QSize &size)
{
    Placer placer(input.drawn);
    if (input.forceButtonsShown)
        placer.block(kForceButtons);
    if (input.measuringLines)
        placer.block(kSpacingControls);
    const int x = dimension.x1();
    const int upper = std::min(dimension.y1(), dimension.y2());
    const int lower = std::max(dimension.y1(), dimension.y2());
    const QRect named(QPoint(x - kTick, upper), QPoint(x + kTick + 1, lower));
    const int w = size.width();
    const int h = size.height();
    // Right of the ticks, left of them, left of the hanger that the line runs beside.
    const int besides[] = {x + kTick + 3, x - kTick - 3 - w, x - 2 * kTick - 5 - w};

    QList<QRect> places;
    const int middle = (upper + lower) / 2 - h / 2;
    for (const int shift : {0, -4, 4, -8, 8, -12, 12, -16, 16, -24, 24, -32, 32})
        for (const int left : besides)
            places.append(at(left, middle + shift, size));
    for (int row = 0; row < 2; ++row)
        for (const int left : {x - w / 2, besides[0], besides[1]}) {
            places.append(at(left, upper - 3 - h - row * (h + 1), size));
            places.append(at(left, lower + 3 + row * (h + 1), size));
        }
    QList<Candidate> candidates;
    for (const QRect &rect : places)
        if (gapBetween(rect, named) <= labelReach)
            candidates.append({rect, {}});
    if (const auto chosen = placer.place(candidates, named))
        return RisePlate{candidates[*chosen].label, std::nullopt};

    // Where the lines of action stand too close for it: farther up or down, the
    // nearest rows first, the dimension line drawn on to the plate's edge (or to
    // its middle row where it stands beside the line).
    candidates.clear();
    QList<QLine> extensions;
    for (int d = 3; upper - d - h >= 0 || lower + d + h <= geometry::areaHeight; d += 2) {
        const int top = upper - d - h;
        const int bottom = lower + d;
        candidates.append({at(x - w / 2, top, size), {}});
        extensions.append(QLine(x, top + h, x, upper - 1));
        candidates.append({at(x - w / 2, bottom, size), {}});
        extensions.append(QLine(x, lower + 1, x, bottom - 1));
        for (const int left : {besides[0], besides[1]}) {
            candidates.append({at(left, top, size), {}});
            extensions.append(QLine(x, top + h / 2, x, upper - 1));
            candidates.append({at(left, bottom, size), {}});
            extensions.append(QLine(x, lower + 1, x, bottom + h / 2));
        }
    }
    if (const auto chosen = placer.place(candidates, named))
        return RisePlate{candidates[*chosen].label, extensions[*chosen]};
    return std::nullopt;
}

QSize labelTextSize(const QString &text, bool board)
{
    return labelSize(text, board) - QSize(2 * kPadding, 0);
}

QList<int> suspensionLevels(const ValueLabelInput &input)
{
    QList<int> rows;
    if (!input.figuresShown)
        return rows;
    const Construction &c = input.construction;
    for (int n = 1; n <= c.count(); ++n)
        if (c.onLineOfAction(n, input.places[n]))
            rows.append(c.suspensionPoint(n, input.places[n]).y());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

ValueLayout layoutValueLabels(const ValueLabelInput &input)
{
    const Construction &c = input.construction;
    const ForceValues &values = input.values;
    const int count = c.count();
    const QRect &photo = input.photo;
    ValueLayout layout;
    Placer placer(input.drawn);

    // What no label may cover.
    if (input.forceButtonsShown)
        placer.blockLabel(kForceButtons);
    if (input.measuringLines)
        placer.blockLabel(kSpacingControls);
    if (!photo.isEmpty())
        for (int n = 1; n <= count; ++n)
            placer.block(QRect(c.lineOfActionX(n), photo.top(), 1, geometry::arrowTop - photo.top()));
    const auto marks = loadMarks(input);
    // The captions' plates first: they keep the captions' places, but for one
    // that the thrust's dimension line would run into (the larger text of "Tafel").
    const statics::HomePolygon home = c.homePolygon();
    const QRect thrustArea = input.componentsDrawn && values.thrust
        ? lineRect(QLine(home.loadLineX + 1, home.pole.y(), home.loadLineX + c.poleDistance() - 1, home.pole.y()), kTick + 1)
        : QRect();
    for (int n = 1; n <= count; ++n)
        addCaptionPlate(layout, placer, input, n, marks[n].caption, thrustArea);
    for (int n = 1; n <= count; ++n)
        placer.blockLabel(marks[n].rect());
    // What a label had better not cover, where the drawn pixels are not known:
    // the figures' rays, the components that make the polygon. (The
    // parallelograms' other sides repeat them.)
    if (input.figuresShown) {
        for (int n = 1; n <= count; ++n) {
            const ForceFigure &f = c.figure(c.imageOfLoad(n));
            const QPoint p = input.places[n];
            placer.avoid(QLine(p + f.loadTip, p + f.pole));
            placer.avoid(QLine(p + f.pole, p + f.loadTop));
        }
    }

    // The dimension lines lie where their quantities are; their labels and the
    // others find room around them.
    const statics::HomePolygon polygon = c.homePolygon();
    const int loadLine = polygon.loadLineX;
    const int poleY = polygon.pole.y();
    if (input.componentsDrawn && values.thrust) {
        // Between the load line and the pole, on whichever side the pole lies.
        const int poleX = polygon.pole.x();
        layout.thrustLine = QLine(std::min(loadLine, poleX) + 1, poleY, std::max(loadLine, poleX) - 1, poleY);
        placer.block(lineRect(*layout.thrustLine, kTick));
    }
    std::optional<RiseGeometry> rise;
    if (input.figuresShown && values.rise && count > 2 && !input.riseShownByTheArch)
        rise = riseGeometry(input);
    if (rise) {
        const QPoint first = c.suspensionPoint(1, input.places[1]);
        const QPoint last = c.suspensionPoint(count, input.places[count]);
        layout.closingLine = QLine(first, last);
        placer.avoid(*layout.closingLine);
        const int x = rise->arch.x() + kRiseOffset;
        layout.riseLine = QLine(x, rise->arch.y(), x, rise->chordY);
        placer.block(lineRect(*layout.riseLine, kTick));
        // The extension line from the suspension point to the dimension line.
        placer.block(QRect(QPoint(rise->arch.x() + 2, rise->arch.y()), QPoint(x + kTick, rise->arch.y())));
        // The closing line is drawn dotted on the labels' picture: a label had
        // better not cover it either.
        if (!input.drawn.isNull()) {
            const QLineF closing(*layout.closingLine);
            const int steps = static_cast<int>(std::ceil(closing.length()));
            for (int k = 0; k <= steps; k += 4)
                placer.block(QRect(closing.pointAt(steps ? double(k) / steps : 0).toPoint(), QSize(1, 1)).adjusted(-2, -1, 2, 1));
        }
    }

    // The heights on the measuring lines, wherever in the drawing area they lie:
    // first every line level with a suspension point, before any other label;
    // at the end, from the deck outwards, as many of the others as leave each
    // label its own rows.
    const bool heights = input.measuringLines && input.lineSpacing > 0 && values.metresPerPixel > 0;
    const QRect overlay = input.measuringLines.value_or(QRect());
    const long long spacing = std::max(1, input.lineSpacing);
    const long long lastLine = (overlay.height() - 3LL) / spacing; // lines at overlay rows 1 + k × spacing
    const auto isLine = [&](long long y) {
        const long long k = (y - overlay.top() - 1) / spacing;
        return y >= overlay.top() + 1 && (y - overlay.top() - 1) % spacing == 0 && k <= lastLine;
    };
    const auto label = [&](int row) {
        const QString text = formatShown((geometry::arrowTop - row) * values.metresPerPixel, Unit::Metre);
        const QSize size = labelSize(text, input.board);
        const QRect line(overlay.left(), row, overlay.width(), 1);
        QList<QRect> places{at(overlay.left() + 2, row - size.height(), size),           // above, at its left end
                            at(overlay.right() + 3, row - size.height() / 2, size),      // beyond its right end
                            at(overlay.right() - 1 - size.width(), row - size.height(), size), // above, right
                            at(overlay.left() + 2, row + 1, size),                       // below, left
                            at(overlay.right() - 1 - size.width(), row + 1, size)};      // below, right
        // Along it, from the left; then a little farther from it.
        for (int x = overlay.left() + 2 + 40; x + size.width() < overlay.right(); x += 40) {
            places.append(at(x, row - size.height(), size));
            places.append(at(x, row + 1, size));
        }
        for (const int shift : {8, 16, 24})
            for (const int sign : {-1, 1})
                places.append(at(overlay.right() + 3, row - size.height() / 2 + sign * shift, size));
        for (int x = overlay.left() + 2; x + size.width() < overlay.right(); x += 40) {
            places.append(at(x, row - 2 * size.height() - 1, size));
            places.append(at(x, row + size.height() + 2, size));
        }
        addLabel(layout, placer, ValueMark::Height, row, text, places, line, line);
    };
    QList<int> labelled;
    for (const int row : heights ? suspensionLevels(input) : QList<int>())
        if (row >= 0 && row < kDrawingArea.height() && isLine(row)) {
            label(row);
            labelled.append(row);
        }

    if (layout.thrustLine) {
        const QString text = QStringLiteral("H = ") + formatShown(*values.thrust, Unit::Kilonewton);
        const QSize size = labelSize(text, input.board);
        const int pole = polygon.pole.x();
        const int middle = (layout.thrustLine->x1() + layout.thrustLine->x2()) / 2 - size.width() / 2;
        const int above = poleY - kTick - 2 - size.height();
        const int below = poleY + kTick + 2;
        const int leftOfLoadLine = loadLine - geometry::arrowShaft - 3 - size.width();
        const QList<QRect> places{at(pole + 6, poleY - size.height() / 2, size), at(middle, above, size), at(middle, below, size),
                  at(loadLine + 6, above, size), at(loadLine + 6, below, size), at(pole - size.width(), above, size),
                  at(pole - size.width(), below, size), at(middle, above - size.height() - 1, size),
                  at(middle, below + size.height() + 1, size),
                  at(pole + 6, above, size), at(pole + 6, below, size),
                  at(leftOfLoadLine, poleY - size.height() / 2, size), at(leftOfLoadLine, above, size),
                  at(leftOfLoadLine, below, size), at(leftOfLoadLine, above - size.height() - 1, size),
                  at(leftOfLoadLine, below + size.height() + 1, size)};
        addLabel(layout, placer, ValueMark::Thrust, 0, text, places, lineRect(*layout.thrustLine, 0), {},
                 QPoint(loadLine + c.poleDistance() / 2, poleY));
    }

    if (rise) {
        const QString text = QStringLiteral("f = ") + formatShown(*values.rise, Unit::Metre);
        const QSize size = labelSize(text, input.board);
        const QLine &line = *layout.riseLine;
        const int x = line.x1();
        const int lower = std::max(line.y1(), line.y2());
        const int upper = std::min(line.y1(), line.y2());
        const int middle = (upper + lower) / 2 - size.height() / 2;
        QList<QRect> places;
        // Beside the dimension line, from its middle outwards, right then left.
        for (const int shift : {0, -8, 8, -16, 16, -24, 24, -32, 32})
            for (const int left : {x + kTick + 3, x - kTick - 3 - size.width()})
                places.append(at(left, middle + shift, size));
        // Beyond its ends.
        for (int row = 0; row < 2; ++row) {
            places.append(at(x - size.width() / 2, lower + 3 + row * (size.height() + 1), size));
            places.append(at(x - size.width() / 2, upper - 3 - size.height() - row * (size.height() + 1), size));
        }
        const QRect named(QPoint(x, upper), QPoint(x, lower));
        addLabel(layout, placer, ValueMark::Rise, 0, text, places, named);
        if (labelsOf(layout, ValueMark::Rise) == 0) {
            // Between lines of action too close for it: beyond their ends, under
            // the deck or over their tops, the dimension line drawn on to it.
            const int h = size.height() + 1;
            QList<QRect> beyond;
            QList<QLine> extensions;
            const int belowTop = std::max(lower, geometry::arrowTop) + 3;
            const int aboveTop = std::min(upper, photo.isEmpty() ? upper : photo.top()) - 3 - size.height();
            for (int row = 0; row < 3; ++row) {
                beyond.append(at(x - size.width() / 2, belowTop + row * h, size));
                extensions.append(QLine(x, lower + 1, x, belowTop + row * h - 2));
                beyond.append(at(x - size.width() / 2, aboveTop - row * h, size));
                extensions.append(QLine(x, aboveTop - row * h + size.height() + 1, x, upper - 1));
            }
            QList<Candidate> candidates;
            QList<QLine> chosenExtension;
            for (qsizetype i = 0; i < beyond.size(); ++i)
                if (gapBetween(beyond[i], lineRect(extensions[i], 0).united(named)) <= labelReach) {
                    candidates.append({beyond[i], {}});
                    chosenExtension.append(extensions[i]);
                }
            if (const auto chosen = placer.place(candidates, {})) {
                layout.labels.append({ValueMark::Rise, 0, text, candidates[*chosen].label});
                layout.riseExtension = chosenExtension[*chosen];
                placer.blockLabel(lineRect(*layout.riseExtension, 0));
            } else {
                addWithLeader(layout, placer, ValueMark::Rise, 0, text, size, QPoint(x, (upper + lower) / 2), named, {});
            }
        }
    }

    // The loads first: they have the fewest places. The caption "Fn" names the
    // load; its label is the value.
    for (int n = 1; n <= count; ++n) {
        const QString text = formatValue(values.loads[n], statics::loadDecimals(values.loads[n]), Unit::Kilonewton);
        const QSize size = labelSize(text, input.board);
        const LoadMark &mark = marks[n];
        const int centred = mark.shaft - size.width() / 2;
        const int row = size.height() + 1;
        QList<QRect> places;
        // On the bridge the values line up in rows beneath the arrows.
        if (input.arrowsOnBridge && !input.figuresShown)
            for (int k = 0; k < 3; ++k)
                places.append(at(centred, mark.tip + 3 + k * row, size));
        // Beside the arrow: right of its shaft, level with the caption on its left.
        for (const int shift : {0, -4, 4, -8, 8, -12, 12})
            places.append(at(mark.shaft + kBesideShaft, mark.caption.top() + shift, size));
        // Beneath its head and above its top, centred or to either side.
        for (int k = 0; k < 3; ++k)
            for (const int x : {centred, mark.shaft + 3, mark.shaft - 3 - size.width()})
                places.append(at(x, mark.tip + 3 + k * row, size));
        for (int k = 0; k < 2; ++k)
            for (const int x : {centred, mark.shaft + 3, mark.shaft - 3 - size.width()})
                places.append(at(x, mark.top - 3 - size.height() - k * row, size));
        // Left of the caption last: "160 kN F1" reads less well.
        for (const int shift : {0, -4, 4, -8, 8})
            places.append(at(mark.caption.left() - 3 - size.width(), mark.caption.top() + shift, size));
        addLabel(layout, placer, ValueMark::Load, n, text, places, mark.rect(), {},
                 QPoint(mark.shaft, (mark.top + mark.tip) / 2));
    }

    layOutForceBar(layout, placer, input);
    layOutLengthBar(layout, placer, input);

    if (heights) {
        const QSize rowSize = labelSize(QStringLiteral("0"), input.board);
        const long long stride = (rowSize.height() + kGap + spacing - 1) / spacing;
        // The line nearest the deck, and from it up and down by stride.
        const long long deckLine = std::clamp<long long>((geometry::arrowTop - overlay.top() - 1 + spacing / 2) / spacing, 0, lastLine);
        QList<long long> order;
        for (long long d = 0; d <= lastLine; d += stride) {
            if (deckLine - d >= 0)
                order.append(deckLine - d);
            if (d > 0 && deckLine + d <= lastLine)
                order.append(deckLine + d);
            if (deckLine - d < 0 && deckLine + d > lastLine)
                break;
        }
        for (const long long k : order) {
            const long long y = overlay.top() + 1 + k * spacing;
            if (y < 0 || y >= kDrawingArea.height() || labelled.contains(static_cast<int>(y)))
                continue;
            label(static_cast<int>(y));
        }
    }
    if (input.scaleBarsOnly) {
        layout.labels.removeIf([](const ValueLabel &l) { return l.mark != ValueMark::ForceScale && l.mark != ValueMark::LengthScale; });
        layout.thrustLine.reset();
        layout.closingLine.reset();
        layout.riseLine.reset();
        layout.riseExtension.reset();
    }
    return layout;
}

bool measuringLinesTooDense(int spacing, bool board)
{
    return spacing > 0 && spacing < labelSize(QStringLiteral("0"), board).height() + 2 * kGap + 1;
}

QImage drawnBeneathLabels(drawing::Stage &stage, const drawing::Picture &labels, const drawing::Picture &photo,
                          const drawing::Picture &train, const drawing::Picture *measuringLines, int lineSpacing, bool board)
{
    drawing::Stage::RenderOptions options;
    options.background = QColor(drawing::colors::white);
    options.leftOut = {&labels, &photo, &train};
    if (measuringLines && measuringLinesTooDense(lineSpacing, board))
        options.leftOut.append(measuringLines);
    return stage.render(kDrawingArea, 1.0, options);
}

namespace {

// The canvas paints a text's cell white, which this picture shows as see-through:
// the glyphs would stand on whatever lies beneath, the photograph's dark trees
// too. So the whole label stands on the label ground, at every magnification.
void writeLabel(drawing::Canvas &canvas, const ValueLabel &label)
{
    canvas.textOnColour(label.rect, label.rect.topLeft() + QPoint(kPadding, 0), label.text, labelGroundColor);
}

} // namespace

QList<QRect> drawValueLabels(drawing::Canvas &canvas, const ValueLabelInput &input)
{
    const ValueLayout layout = layoutValueLabels(input);
    drawing::Pen &pen = canvas.pen();
    pen = drawing::Pen{};
    pen.color = valueLineColor;
    const auto line = [&](int x0, int y0, int x1, int y1) {
        canvas.moveTo(x0, y0);
        canvas.lineTo(x1, y1);
    };

    if (layout.forceBar) {
        const ScaleBar &bar = *layout.forceBar;
        line(bar.from.x(), bar.from.y(), bar.to.x(), bar.to.y());
        for (const QPoint end : {bar.from, bar.to})
            line(end.x() - kTick, end.y(), end.x() + kTick + 1, end.y());
    }
    if (layout.lengthBar) {
        const ScaleBar &bar = *layout.lengthBar;
        line(bar.from.x(), bar.from.y(), bar.to.x(), bar.to.y());
        for (const QPoint end : {bar.from, bar.to})
            line(end.x(), end.y() - kTick, end.x(), end.y() + kTick + 1);
    }
    if (layout.thrustLine) {
        const QLine &l = *layout.thrustLine;
        const int y = l.y1();
        line(l.x1(), y, l.x2() + 1, y);
        // Arrowheads on the load line and on the pole.
        line(l.x1() + 4, y - 3, l.x1(), y);
        line(l.x1(), y, l.x1() + 4, y + 4);
        line(l.x2() - 4, y - 3, l.x2(), y);
        line(l.x2(), y, l.x2() - 4, y + 4);
    }
    if (layout.closingLine) {
        pen.style = drawing::PenStyle::Dotted;
        line(layout.closingLine->x1(), layout.closingLine->y1(), layout.closingLine->x2(), layout.closingLine->y2());
        pen.style = drawing::PenStyle::Solid;
    }
    if (layout.riseExtension) {
        pen.style = drawing::PenStyle::Dotted;
        line(layout.riseExtension->x1(), layout.riseExtension->y1(), layout.riseExtension->x2(), layout.riseExtension->y2() + 1);
        pen.style = drawing::PenStyle::Solid;
    }
    if (layout.riseLine) {
        const QLine &l = *layout.riseLine;
        const int x = l.x1();
        const int top = std::min(l.y1(), l.y2());
        const int bottom = std::max(l.y1(), l.y2());
        line(x - kRiseOffset + 2, l.y1(), x + kTick + 1, l.y1()); // from the suspension point
        line(x, top, x, bottom + 1);
        if (bottom - top > 8) {
            line(x - 3, top + 4, x, top);
            line(x, top, x + 4, top + 4);
            line(x - 3, bottom - 4, x, bottom);
            line(x, bottom, x + 4, bottom - 4);
        }
    }

    pen.style = drawing::PenStyle::Dotted;
    for (const ValueLabel &label : layout.labels)
        if (label.leader)
            line(label.leader->x1(), label.leader->y1(), label.leader->x2(), label.leader->y2());
    pen.style = drawing::PenStyle::Solid;

    QList<QRect> rects;
    for (const ValueLabel &label : layout.labels) {
        writeLabel(canvas, label);
        rects.append(label.rect);
    }
    return rects;
}

} // namespace scene
