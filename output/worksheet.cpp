// The worksheet: what a teacher hands out, the task with room for the arch, and
// the solution with the construction finished and the values.

#include "output/worksheet.h"

#include "output/pictureexport.h"
#include "output/wholefile.h"
#include "programinfo.h"
#include "drawing/programfont.h"
#include "statics/translation.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace output {

namespace {

constexpr statics::Translation say{"Worksheet"};

constexpr qreal kMarginMm = 15;
constexpr int kPdfDpi = 1200;

// Drawing pixels around the construction that the sheet shows.
constexpr int kBridgeSide = 25;  // left of the first and right of the last line of action
constexpr int kArchRoom = 14;    // above the arch's top, for the rise's label
constexpr int kPolygonSide = 10; // left of the load line and right of the pole
constexpr int kPolygonEnds = 8;  // above and below the load line
// The topmost row of the lines of action in the program's drawing.
constexpr int kLinesOfActionTop = 60;

// Millimetres on paper.
constexpr qreal kGap = 10;             // between the bridge and the force polygon, the load labels inside it
constexpr qreal kPolygonRight = 12;    // right of the pole: its label
constexpr qreal kForceBarRoom = 48;    // the force bar and its label under the load line
constexpr qreal kLoadLabelGap = 0.8;   // from an arrow's tip to its label
constexpr qreal kBarLabelGap = 0.6;    // from a bar's label to the bar
constexpr qreal kShortestBar = 15;     // scale bars' lengths
constexpr qreal kLongestBar = 40;
constexpr qreal kBarThickness = 1.2;

// The sheet's page, in device units, with the helpers that turn millimetres and
// drawing pixels into them.
class Page {
public:
    Page(QPainter &painter, const QRectF &content, qreal unitsPerMm)
        : m_painter(painter), m_content(content), m_mm(unitsPerMm)
    {
    }
    QPainter &painter() { return m_painter; }
    qreal mm(qreal millimetres) const { return millimetres * m_mm; }
    qreal toMm(qreal units) const { return units / m_mm; }
    QPointF at(qreal xMm, qreal yMm) const { return m_content.topLeft() + QPointF(mm(xMm), mm(yMm)); }
    qreal widthMm() const { return toMm(m_content.width()); }
    qreal heightMm() const { return toMm(m_content.height()); }

    QFont font(qreal points, bool bold = false) const
    {
        QFont font(drawing::programFont().family());
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }
    QPen pen(const QColor &color, qreal widthMm, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::FlatCap) const
    {
        QPen pen(color, mm(widthMm), style, cap, Qt::MiterJoin);
        return pen;
    }
    // Writes `text` wrapped into the width from (xMm, yMm); returns its height, mm.
    qreal paragraph(const QString &text, qreal xMm, qreal yMm, qreal widthMm, const QFont &font)
    {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        const QRectF box(at(xMm, yMm), QSizeF(mm(widthMm), mm(1000)));
        QRectF used;
        m_painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text, &used);
        return toMm(used.height());
    }
    // One line of text placed by `topLeft` (device units) as `align` says: its left,
    // centre or right, and its top or middle.
    QRectF text(const QString &text, QPointF topLeft, const QFont &font, Qt::Alignment align = Qt::AlignLeft)
    {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        const QFontMetricsF metrics(font, m_painter.device());
        const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
        QPointF corner = topLeft;
        if (align & Qt::AlignHCenter)
            corner.rx() -= size.width() / 2;
        else if (align & Qt::AlignRight)
            corner.rx() -= size.width();
        if (align & Qt::AlignVCenter)
            corner.ry() -= size.height() / 2;
        const QRectF rect(corner, size);
        m_painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, text);
        return rect;
    }
    qreal lineHeightMm(const QFont &font) const { return toMm(QFontMetricsF(font, m_painter.device()).height()); }
    qreal textWidthMm(const QString &text, const QFont &font) const
    {
        return toMm(QFontMetricsF(font, m_painter.device()).horizontalAdvance(text));
    }

private:
    QPainter &m_painter;
    QRectF m_content;
    qreal m_mm;
};

// A drawing's pixels on the page: device = origin + (pixel − from) × scale.
struct Mapping {
    QPointF from;   // drawing pixels
    QPointF origin; // device units
    qreal scale;    // device units per drawing pixel
    QPointF operator()(QPointF pixel) const { return origin + (pixel - from) * scale; }
    QPointF operator()(qreal x, qreal y) const { return (*this)(QPointF(x, y)); }
};

void arrowHead(Page &page, QPointF tip, QPointF direction, qreal lengthMm, qreal halfWidthMm, const QColor &color)
{
    const qreal norm = std::hypot(direction.x(), direction.y());
    if (norm <= 0)
        return;
    const QPointF along = direction / norm;
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * page.mm(lengthMm);
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(base + across * page.mm(halfWidthMm));
    path.lineTo(base - across * page.mm(halfWidthMm));
    path.closeSubpath();
    page.painter().fillPath(path, color);
}

// A dimension line between a and b with arrowheads at both ends.
void dimension(Page &page, QPointF a, QPointF b)
{
    QPainter &p = page.painter();
    p.setPen(page.pen(Qt::black, 0.2));
    p.drawLine(a, b);
    arrowHead(page, a, a - b, 1.6, 0.5, Qt::black);
    arrowHead(page, b, b - a, 1.6, 0.5, Qt::black);
}

// A filled bar from `start` to the right, `lengthMm` long, with its label above it.
void scaleBar(Page &page, QPointF start, qreal lengthMm, const QColor &color, const QString &label, const QFont &font)
{
    page.painter().fillRect(QRectF(start, QSizeF(page.mm(lengthMm), page.mm(kBarThickness))), color);
    page.text(label, start - QPointF(0, page.mm(page.lineHeightMm(font) + kBarLabelGap)), font);
}

QString valueText(double value, int decimals, statics::Unit unit, const QLocale &locale)
{
    return statics::formatValue(value, decimals, unit, locale);
}

// "F1 = 100 kN, F2 = 160 kN, …"
QString loadsInWords(const statics::ForceValues &values, const QLocale &locale)
{
    QStringList loads;
    for (int n = 1; n <= values.count; ++n)
        loads << statics::formatLoad(n, values.loads[n], locale);
    return loads.join(QStringLiteral(", "));
}

// The rows of the values table: load n, its force, its height; arch piece n, its
// force and slope.
void valuesTable(Page &page, qreal xMm, qreal yMm, const statics::ForceValues &v, const QLocale &locale,
                 qreal *widthMm, qreal *heightMm)
{
    const QFont head = page.font(8, true);
    const QFont body = page.font(8);
    const qreal row = page.lineHeightMm(body) + 0.9;
    const int kN = statics::decimalsOf(statics::Unit::Kilonewton);
    const int m = statics::decimalsOf(statics::Unit::Metre);
    const int degrees = statics::decimalsOf(statics::Unit::Degree);
    const QStringList titles{say(QT_TRANSLATE_NOOP("Worksheet", "Last")), QStringLiteral("F"),
                             say(QT_TRANSLATE_NOOP("Worksheet", "Höhe h")),
                             v.tension ? say(QT_TRANSLATE_NOOP("Worksheet", "Seilstück")) : say(QT_TRANSLATE_NOOP("Worksheet", "Bogenstück")),
                             QStringLiteral("S"), QStringLiteral("α")};
    const std::array<qreal, 6> widths{12, 18, 20, 22, 18, 14};
    const std::array<bool, 6> numeric{false, true, true, false, true, true};
    QList<QStringList> rows;
    for (int n = 1; n <= v.count; ++n) {
        QStringList cells{QStringLiteral("%1").arg(n), valueText(v.loads[n], statics::loadDecimals(v.loads[n]),
                                                                  statics::Unit::Kilonewton, locale)};
        cells << (v.heights[n] ? valueText(*v.heights[n], m, statics::Unit::Metre, locale) : statics::kUndetermined);
        if (n <= v.pieces) {
            cells << QStringLiteral("%1–%2").arg(n).arg(n + 1)
                  << (v.pieceForces[n] ? valueText(*v.pieceForces[n], kN, statics::Unit::Kilonewton, locale) : statics::kUndetermined)
                  << (v.pieceSlopes[n] ? valueText(*v.pieceSlopes[n], degrees, statics::Unit::Degree, locale) : statics::kUndetermined);
        } else {
            cells << QString() << QString() << QString();
        }
        rows << cells;
    }
    QPainter &p = page.painter();
    qreal x = xMm;
    for (int c = 0; c < 6; ++c) {
        const QPointF corner = numeric[c] ? page.at(x + widths[c] - 1, yMm) : page.at(x + (c > 0 ? 3 : 0), yMm);
        page.text(titles[c], corner, head, numeric[c] ? Qt::AlignRight : Qt::AlignLeft);
        x += widths[c];
    }
    const qreal total = std::accumulate(widths.begin(), widths.end(), 0.0);
    p.setPen(page.pen(Qt::black, 0.2));
    p.drawLine(page.at(xMm, yMm + row - 0.3), page.at(xMm + total, yMm + row - 0.3));
    for (int r = 0; r < rows.size(); ++r) {
        x = xMm;
        const qreal y = yMm + (r + 1) * row;
        for (int c = 0; c < 6; ++c) {
            const QPointF corner = numeric[c] ? page.at(x + widths[c] - 1, y) : page.at(x + (c > 0 ? 3 : 0), y);
            page.text(rows[r][c], corner, body, numeric[c] ? Qt::AlignRight : Qt::AlignLeft);
            x += widths[c];
        }
    }
    *widthMm = total;
    *heightMm = (rows.size() + 1) * row;
}

// H, the support forces, the rise, M0 and the check, one a line.
qreal valuesSummary(Page &page, qreal xMm, qreal yMm, const statics::ForceValues &v, const QLocale &locale)
{
    const QFont body = page.font(8);
    const qreal row = page.lineHeightMm(body) + 0.9;
    const int kN = statics::decimalsOf(statics::Unit::Kilonewton);
    const int m = statics::decimalsOf(statics::Unit::Metre);
    const int kNm = statics::decimalsOf(statics::Unit::KilonewtonMetre);
    const auto shown = [&](const std::optional<double> &value, int decimals, statics::Unit unit) {
        return value ? valueText(*value, decimals, unit, locale) : statics::kUndetermined;
    };
    const QStringList lines{
        QStringLiteral("H = %1").arg(shown(v.thrust, kN, statics::Unit::Kilonewton)),
        QStringLiteral("Av = %1").arg(shown(v.leftReaction, kN, statics::Unit::Kilonewton)),
        QStringLiteral("Bv = %1").arg(shown(v.rightReaction, kN, statics::Unit::Kilonewton)),
        QStringLiteral("f = %1").arg(shown(v.rise, m, statics::Unit::Metre)),
        QStringLiteral("M₀ = %1").arg(valueText(v.largestMoment, kNm, statics::Unit::KilonewtonMetre, locale)),
        statics::riseCheckText(v, locale),
    };
    for (int i = 0; i < lines.size(); ++i)
        page.text(lines[i], page.at(xMm, yMm + i * row), i + 1 == lines.size() ? page.font(8, true) : body);
    return lines.size() * row;
}

// The bridge and the force polygon: where they lie on the page, and how large.
struct DrawingLayout {
    Mapping bridge;
    Mapping polygon;
    qreal bottomMm = 0; // below everything drawn, the labels and bars included
};

struct PixelBox {
    qreal left, top, right, bottom;
    qreal width() const { return right - left; }
    qreal height() const { return bottom - top; }
};

// `belowMm`: what the bridge needs under its pixels (the loads' labels, the length bar).
DrawingLayout layOutDrawing(Page &page, qreal xMm, qreal yMm, qreal widthMm, qreal heightMm, const PixelBox &bridge,
                            const PixelBox &polygon, qreal belowMm)
{
    const qreal top = std::min(bridge.top, polygon.top);
    const qreal bottom = std::max(bridge.bottom, polygon.bottom);
    // The force polygon takes its pixels plus the pole's label, but never less than
    // its scale bar with the label.
    qreal k = (widthMm - kGap - kPolygonRight) / (bridge.width() + polygon.width());
    if (polygon.width() * k + kPolygonRight < kForceBarRoom)
        k = (widthMm - kGap - kForceBarRoom) / bridge.width();
    k = std::min(k, (heightMm - belowMm) / (bottom - top));
    const qreal used = bridge.width() * k + kGap + std::max(polygon.width() * k + kPolygonRight, kForceBarRoom);
    const qreal left = xMm + std::max(0.0, (widthMm - used) / 2);
    DrawingLayout layout;
    layout.bridge = {QPointF(bridge.left, top), page.at(left, yMm), page.mm(k)};
    layout.polygon = {QPointF(polygon.left, top), page.at(left + bridge.width() * k + kGap, yMm), page.mm(k)};
    layout.bottomMm = yMm + (bottom - top) * k + belowMm;
    return layout;
}

} // namespace

QString worksheetTitle()
{
    return say(QT_TRANSLATE_NOOP("Worksheet", "Bogenbrücke: die Stützlinie zeichnen"));
}

void paintWorksheet(QPainter &painter, const QRectF &content, qreal unitsPerMm, Sheet sheet, const WorksheetContent &worksheet)
{
    const statics::Construction &c = worksheet.construction;
    const QLocale &locale = worksheet.locale;
    const bool solution = sheet == Sheet::Solution;
    const statics::FigurePlaces places = c.demonstratedPlaces();
    const statics::ForceValues values(c, worksheet.scales, statics::DrawnSoFar{true, places});
    const int count = c.count();
    // On paper the construction is drawn exact: the load line's joints and the pole
    // where the statics put them, the arch through F1's suspension point as the
    // values have it.
    const statics::ExactPolygon &poly = c.exactPolygon();

    Page page(painter, content, unitsPerMm);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = page.widthMm();
    const bool landscape = page.widthMm() > page.heightMm();

    // The head: title, which sheet, the line for name and date.
    const QFont title = page.font(16, true);
    // The hanging cable: the same construction with the pole left of the load line.
    const bool cable = c.cable();
    page.text(cable ? say(QT_TRANSLATE_NOOP("Worksheet", "Hängebrücke: die Seillinie zeichnen")) : worksheetTitle(), page.at(0, 0),
              title);
    page.text(solution ? say(QT_TRANSLATE_NOOP("Worksheet", "Lösung")) : say(QT_TRANSLATE_NOOP("Worksheet", "Aufgabe")),
              page.at(width, 0), page.font(12, true), Qt::AlignRight);
    qreal y = page.lineHeightMm(title) + 4;
    const QFont normal = page.font(10);
    const QString name = say(QT_TRANSLATE_NOOP("Worksheet", "Name:"));
    const QString date = say(QT_TRANSLATE_NOOP("Worksheet", "Datum:"));
    const qreal baseline = y + page.lineHeightMm(normal) - 0.8;
    page.text(name, page.at(0, y), normal);
    const qreal dateX = width * 0.62;
    page.text(date, page.at(dateX, y), normal);
    painter.setPen(page.pen(Qt::black, 0.2));
    painter.drawLine(page.at(page.textWidthMm(name, normal) + 2, baseline), page.at(dateX - 6, baseline));
    painter.drawLine(page.at(dateX + page.textWidthMm(date, normal) + 2, baseline), page.at(width, baseline));
    y += page.lineHeightMm(normal) + 4;

    // What is given, in words.
    const QFont small = page.font(9);
    const int kN = statics::decimalsOf(statics::Unit::Kilonewton);
    const int m = statics::decimalsOf(statics::Unit::Metre);
    const QString given = say(QT_TRANSLATE_NOOP("Worksheet", "Gegeben: %1 Lasten, von links %2. Spannweite %3 (von der "
                                                             "ersten bis zur letzten Wirkungslinie, Lastabstand %4)."))
                              .arg(count)
                              .arg(loadsInWords(values, locale),
                                   valueText(worksheet.scales.spanMetres, 0, statics::Unit::Metre, locale),
                                   valueText(values.metresPerPixel * c.spacing(), m, statics::Unit::Metre, locale));
    y += page.paragraph(given, 0, y, width, small) + 1;
    // The pole's place is said once the drawing's scale is known (below).
    const qreal poleLineY = y;
    y += page.lineHeightMm(small) + 1.5;
    const QString task = cable ? say(QT_TRANSLATE_NOOP("Worksheet",
        "Aufgabe: Zeichne im Kräfteplan die Polstrahlen vom Pol P zu den Teilpunkten der Lastlinie. Übertrage sie "
        "parallel in den Lageplan: Beginne auf der Wirkungslinie von F1 und ziehe jedes Seilstück parallel zu seinem "
        "Polstrahl bis zur nächsten Wirkungslinie; so entsteht die Seillinie, die unter ihrer Schlusslinie hängt. Miss "
        "mit den Maßstäben die Horizontalkraft H (den Polabstand) und den Durchhang f des Seils und prüfe H · f = M₀."))
                             : say(QT_TRANSLATE_NOOP("Worksheet",
        "Aufgabe: Zeichne im Kräfteplan die Polstrahlen vom Pol P zu den Teilpunkten der Lastlinie. Übertrage sie "
        "parallel in den Lageplan: Beginne auf der Wirkungslinie von F1 und ziehe jedes Bogenstück parallel zu seinem "
        "Polstrahl bis zur nächsten Wirkungslinie; so entsteht die Stützlinie des Bogens. Miss mit den Maßstäben die "
        "Horizontalkraft H (den Polabstand) und die Stichhöhe f des Bogens und prüfe H · f = M₀."));
    y += page.paragraph(task, 0, y, width, small) + 4;

    // The drawing's pixels: the bridge with room for the arch, the force polygon.
    // An arch too high for the drawing area lies lower and crosses the deck: its
    // lowest point may lie below the arrows' tips.
    // (The solution draws the exact arch, within a few pixels of the demonstrated one.)
    qreal archTop = INT_MAX;
    qreal archBottom = INT_MIN;
    const std::array<double, statics::kMaxLoads + 1> exactBelow = c.suspensionHeights();
    for (int n = 1; n <= count; ++n) {
        const qreal exact = c.suspensionPoint(1, places[1]).y() + exactBelow[n];
        archTop = std::min({archTop, qreal(c.suspensionPoint(n, places[n]).y()), exact});
        archBottom = std::max({archBottom, qreal(c.suspensionPoint(n, places[n]).y()), exact});
    }
    int longestLoad = 0;
    for (int n = 1; n <= count; ++n)
        longestLoad = std::max(longestLoad, c.loadLength(n));
    const PixelBox bridgeBox{qreal(c.lineOfActionX(1) - kBridgeSide), std::min(qreal(kLinesOfActionTop), archTop - kArchRoom),
                             qreal(c.lineOfActionX(count) + kBridgeSide),
                             std::max(qreal(statics::geometry::arrowTop + longestLoad), archBottom + 2)};
    const QFont label = page.font(7.5);
    const qreal labelHeight = page.lineHeightMm(label);
    const auto loadText = [&](int n) {
        return valueText(values.loads[n], statics::loadDecimals(values.loads[n]), statics::Unit::Kilonewton, locale);
    };
    qreal widestLoad = 0;
    for (int n = 1; n <= count; ++n)
        widestLoad = std::max(widestLoad, page.textWidthMm(loadText(n), label));
    // Under the arrows: their labels in one row of two lines, or staggered in two
    // rows where neighbours would touch; then the length bar with its label.
    const auto below = [&](int rows) { return kLoadLabelGap + 2 * rows * labelHeight + 1.5 + labelHeight + kBarLabelGap + kBarThickness + 1; };
    const PixelBox polygonBox{std::min(poly.loadLineX, poly.pole.x()) - kPolygonSide, std::min(poly.top, poly.pole.y()) - kPolygonEnds,
                              std::max(poly.loadLineX, poly.pole.x()) + kPolygonSide, std::max(poly.bottom, poly.pole.y()) + kPolygonEnds};

    // The solution's values: beside the drawing on a landscape page, under it on a
    // portrait one.
    qreal drawingWidth = width;
    qreal drawingHeight = page.heightMm() - y;
    constexpr qreal tableWidth = 101;
    const qreal summaryRows = 6;
    const qreal rowMm = page.lineHeightMm(page.font(8)) + 0.9;
    const qreal tableHeight = (count + 1) * rowMm;
    if (solution) {
        if (landscape)
            drawingWidth -= tableWidth + 6;
        else
            drawingHeight -= std::max(tableHeight, summaryRows * rowMm) + 6;
    }
    DrawingLayout layout = layOutDrawing(page, 0, y, drawingWidth, drawingHeight, bridgeBox, polygonBox, below(1));
    const bool staggered = widestLoad + 1 > page.toMm(c.spacing() * layout.bridge.scale);
    if (staggered)
        layout = layOutDrawing(page, 0, y, drawingWidth, drawingHeight, bridgeBox, polygonBox, below(2));
    const Mapping &b = layout.bridge;
    const Mapping &f = layout.polygon;
    const qreal mmPerPixel = page.toMm(b.scale);

    // The pole's place on paper.
    {
        const qreal distance = c.exactPoleDistance() * mmPerPixel;
        const qreal above = (poly.middle - poly.pole.y()) * mmPerPixel;
        const QString mmText = QStringLiteral("%1 mm");
        QString height;
        if (std::abs(above) < 0.5)
            height = say(QT_TRANSLATE_NOOP("Worksheet", "auf der Höhe ihrer Mitte"));
        else if (above > 0)
            height = say(QT_TRANSLATE_NOOP("Worksheet", "%1 über ihrer Mitte")).arg(mmText.arg(locale.toString(above, 'f', 0)));
        else
            height = say(QT_TRANSLATE_NOOP("Worksheet", "%1 unter ihrer Mitte")).arg(mmText.arg(locale.toString(-above, 'f', 0)));
        page.paragraph((cable ? say(QT_TRANSLATE_NOOP("Worksheet", "Pol P: %1 links der Lastlinie, %2."))
                              : say(QT_TRANSLATE_NOOP("Worksheet", "Pol P: %1 rechts der Lastlinie, %2.")))
                           .arg(mmText.arg(locale.toString(distance, 'f', 0)), height),
                       0, poleLineY, width, small);
    }

    // The bridge: lines of action, the deck, the loads as arrows with their values.
    const qreal deckY = statics::geometry::arrowTop;
    painter.setPen(page.pen(worksheetColors::linesOfAction, 0.25));
    for (int n = 1; n <= count; ++n)
        painter.drawLine(b(c.lineOfActionX(n), bridgeBox.top), b(c.lineOfActionX(n), deckY));
    painter.setPen(page.pen(Qt::black, 0.7));
    painter.drawLine(b(bridgeBox.left, deckY), b(bridgeBox.right, deckY));
    for (int n = 1; n <= count; ++n) {
        const qreal x = c.lineOfActionX(n);
        const QPointF tip = b(x, deckY + c.loadLength(n));
        painter.setPen(page.pen(Qt::black, 0.45));
        painter.drawLine(b(x, deckY), tip - QPointF(0, page.mm(1.5)));
        arrowHead(page, tip, QPointF(0, 1), 2.0, 0.8, Qt::black);
        const qreal labelTop = kLoadLabelGap + (staggered && n % 2 == 0 ? 2 * labelHeight : 0);
        page.text(QStringLiteral("F%1").arg(n), tip + QPointF(0, page.mm(labelTop)), label, Qt::AlignHCenter);
        page.text(loadText(n), tip + QPointF(0, page.mm(labelTop + labelHeight)), label, Qt::AlignHCenter);
    }
    // The length scale under the loads' labels, from the first line of action.
    {
        const qreal perMm = values.metresPerPixel / mmPerPixel;
        const double metres = statics::roundScaleValue(perMm, int(kShortestBar), int(kLongestBar));
        const qreal rows = staggered ? 2 : 1;
        const qreal barY = page.toMm(b(0, bridgeBox.bottom).y() - page.at(0, 0).y()) + kLoadLabelGap + 2 * rows * labelHeight
                           + 1.5 + labelHeight + kBarLabelGap;
        scaleBar(page, QPointF(b(c.lineOfActionX(1), 0).x(), page.at(0, barY).y()), metres / perMm, worksheetColors::lengthBar,
                 say(QT_TRANSLATE_NOOP("Worksheet", "Längenmaßstab: %1"))
                     .arg(valueText(metres, metres == std::round(metres) ? 0 : 1, statics::Unit::Metre, locale)),
                 label);
    }

    // The force polygon: the load line, its loads, the pole.
    if (solution) {
        painter.setPen(page.pen(worksheetColors::rays, 0.25, Qt::SolidLine, Qt::RoundCap));
        for (int n = 1; n <= count + 1; ++n)
            painter.drawLine(f(poly.loadLineX, poly.joints[n]), f(poly.pole));
    }
    painter.setPen(page.pen(Qt::black, 0.25));
    // The joints' marks and the loads' names on the side away from the pole.
    const qreal away = cable ? -1 : 1;
    for (int n = 1; n <= count + 1; ++n) {
        const QPointF joint = f(poly.loadLineX, poly.joints[n]);
        painter.drawLine(joint - away * QPointF(page.mm(2.2), 0), joint - away * QPointF(page.mm(0.6), 0));
    }
    for (int n = 1; n <= count; ++n)
        page.text(QStringLiteral("F%1").arg(n),
                  f(poly.loadLineX, (poly.joints[n] + poly.joints[n + 1]) / qreal(2)) - away * QPointF(page.mm(2.8), 0), label,
                  (cable ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    painter.setPen(page.pen(worksheetColors::loadLine, 0.6));
    painter.drawLine(f(poly.loadLineX, poly.top), f(poly.loadLineX, poly.bottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(f(poly.pole), page.mm(0.8), page.mm(0.8));
    painter.setBrush(Qt::NoBrush);
    page.text(QStringLiteral("P"), f(poly.pole) + away * QPointF(page.mm(1.5), 0), page.font(9, true),
              (cable ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (solution && values.thrust) {
        const qreal below = page.mm(3.5);
        const QPointF from = f(poly.loadLineX, poly.pole.y()) + QPointF(0, below);
        const QPointF to = f(poly.pole) + QPointF(0, below);
        dimension(page, from, to);
        // On white, over the rays below the pole.
        const QString thrust = QStringLiteral("H = %1").arg(valueText(*values.thrust, kN, statics::Unit::Kilonewton, locale));
        const QPointF corner = (from + to) / 2 + QPointF(-page.mm(page.textWidthMm(thrust, label)) / 2, page.mm(0.6));
        painter.fillRect(QRectF(corner, QSizeF(page.mm(page.textWidthMm(thrust, label)), page.mm(labelHeight))), Qt::white);
        page.text(thrust, corner, label);
    }
    // The force scale under the load line, from its x.
    {
        const qreal perMm = values.kilonewtonsPerPixel / mmPerPixel;
        const double kilonewtons = statics::roundScaleValue(perMm, int(kShortestBar), int(kLongestBar));
        const QPointF start(f(poly.loadLineX, 0).x(), f(0, polygonBox.bottom).y() + page.mm(labelHeight + 3));
        scaleBar(page, start, kilonewtons / perMm, worksheetColors::forceBar,
                 say(QT_TRANSLATE_NOOP("Worksheet", "Kräftemaßstab: %1"))
                     .arg(valueText(kilonewtons, kilonewtons == std::round(kilonewtons) ? 0 : 1, statics::Unit::Kilonewton, locale)),
                 label);
    }

    if (solution) {
        // The exact arch through F1's suspension point, its closing line and its rise.
        std::array<QPointF, statics::kMaxLoads + 1> points{};
        const qreal firstY = c.suspensionPoint(1, places[1]).y();
        for (int n = 1; n <= count; ++n)
            points[n] = QPointF(c.lineOfActionX(n), firstY + exactBelow[n]);
        painter.setPen(page.pen(Qt::gray, 0.25, Qt::DashLine));
        painter.drawLine(b(points[1]), b(points[count]));
        painter.setPen(page.pen(worksheetColors::arch, 0.6, Qt::SolidLine, Qt::RoundCap));
        for (int n = 1; n < count; ++n)
            painter.drawLine(b(points[n]), b(points[n + 1]));
        painter.setPen(Qt::NoPen);
        painter.setBrush(worksheetColors::arch);
        for (int n = 1; n <= count; ++n)
            painter.drawEllipse(b(points[n]), page.mm(0.7), page.mm(0.7));
        painter.setBrush(Qt::NoBrush);
        // Where the arch lies farthest from its chord (the values' f).
        if (values.rise && values.riseHanger && *values.rise > 0) {
            const int farthest = *values.riseHanger;
            const qreal chord = points[1].y() + (points[count].y() - points[1].y()) * (farthest - 1) / (count - 1);
            const QPointF aside(page.mm(2.5), 0);
            const QPointF top = b(points[farthest].x(), points[farthest].y()) + aside;
            const QPointF bottom = b(points[farthest].x(), chord) + aside;
            dimension(page, top, bottom);
            page.text(QStringLiteral("f = %1").arg(valueText(*values.rise, m, statics::Unit::Metre, locale)),
                      (top + bottom) / 2 + QPointF(page.mm(1), 0), label, Qt::AlignLeft | Qt::AlignVCenter);
        }

        // The values.
        qreal tableX = 0;
        qreal tableY = layout.bottomMm + 4;
        if (landscape) {
            tableX = width - tableWidth;
            tableY = y;
        }
        qreal usedWidth = 0;
        qreal usedHeight = 0;
        valuesTable(page, tableX, tableY, values, locale, &usedWidth, &usedHeight);
        if (landscape)
            valuesSummary(page, tableX, tableY + usedHeight + 4, values, locale);
        else
            valuesSummary(page, tableX + usedWidth + 8, tableY, values, locale);
    }
    painter.restore();
}

bool paintWorksheets(QPagedPaintDevice &device, const QList<Sheet> &sheets, QPageLayout::Orientation orientation,
                     const WorksheetContent &worksheet)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int dpi = device.logicalDpiX();
    // The painter's origin is the top-left corner of the page inside its margins.
    const QRectF content(QPointF(0, 0), device.pageLayout().paintRectPixels(dpi).size());
    for (int i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            device.newPage();
        paintWorksheet(painter, content, dpi / 25.4, sheets[i], worksheet);
    }
    painter.end();
    return true;
}

QString writeWorksheetPdf(const QString &fileName, const QList<Sheet> &sheets, QPageLayout::Orientation orientation,
                          const WorksheetContent &worksheet)
{
    if (!fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return say(QT_TRANSLATE_NOOP("Worksheet", "Der Dateiname muss auf .pdf enden."));
    return saveWhole(fileName, [&](QIODevice &file) { return writeWorksheetPdfTo(file, sheets, orientation, worksheet); });
}

QString writeWorksheetPdfTo(QIODevice &out, const QList<Sheet> &sheets, QPageLayout::Orientation orientation,
                            const WorksheetContent &worksheet)
{
    QPdfWriter writer(&out);
    writer.setResolution(kPdfDpi);
    writer.setCreator(woelbkraft::programName());
    writer.setTitle(worksheetTitle());
    if (!paintWorksheets(writer, sheets, orientation, worksheet))
        return say(QT_TRANSLATE_NOOP("Worksheet", "PDF-Ausgabe nicht möglich."));
    return QString();
}

} // namespace output
