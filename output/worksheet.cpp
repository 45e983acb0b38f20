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
#include <array>
#include <climits>
#include <cmath>
#include <numeric>

namespace output {

namespace {

constexpr statics::Translation say{"Worksheet"};

constexpr qreal kMarginMm = 15;
constexpr int kPdfDpi = 1200;

// Drawing pixels around the construction that the sheet shows.
constexpr int kArchRoom = 14; // above the arch's top, for the rise's label
// The topmost row of the lines of action in the program's drawing.
constexpr int kLinesOfActionTop = 60;

// Millimetres on paper.
constexpr qreal kColumnGap = 6;        // between the left column (text, bridge, answers) and the force polygon
constexpr qreal kBridgeSide = 5;       // the deck beyond the first and the last line of action
constexpr qreal kPolygonEnds = 3;      // above and below the force polygon
constexpr qreal kPoleLabelRoom = 6;    // right of the pole: its label
constexpr qreal kLongestArrow = 12;    // the heaviest load's arrow on the bridge
constexpr qreal kShortestArrow = 4;
constexpr qreal kLoadLabelGap = 0.8;   // from an arrow's tip to its label
constexpr qreal kLabelClearance = 2;   // between the labels of neighbouring loads in a row
constexpr qreal kBarLabelGap = 2;      // from a bar's label to the bar, which leaves room for the value beside the bar
constexpr qreal kShortestBar = 15;     // scale bars' lengths
constexpr qreal kLongestBar = 40;
constexpr qreal kBarThickness = 1.2;
constexpr qreal kAnswerBoxWidth = 22;  // a field to write a number in
constexpr qreal kAnswerBoxHeight = 7;
constexpr qreal kAnswerRow = 9.5;
// The polygon's share of the page's width at most: the bridge keeps the rest.
constexpr qreal kPolygonShare = 0.45;

// Round scales: 1 m ≙ m × 10^k mm, 100 kN ≙ m × 10^k mm.
constexpr std::array<double, 5> kLengthMantissas{1, 2, 2.5, 4, 5};
constexpr std::array<double, 4> kForceMantissas{1, 2, 2.5, 5};

// The round scales from the largest down, starting at the largest at most `limit`.
template <std::size_t N>
double roundAtMost(double limit, const std::array<double, N> &mantissas)
{
    double decade = std::pow(10.0, std::floor(std::log10(limit)));
    for (;;) {
        for (auto m = mantissas.rbegin(); m != mantissas.rend(); ++m)
            if (*m * decade <= limit * (1 + 1e-12))
                return *m * decade;
        decade /= 10;
    }
}
// The next round value below `value` (itself round).
template <std::size_t N>
double nextRoundBelow(double value, const std::array<double, N> &mantissas)
{
    return roundAtMost(value * (1 - 1e-9), mantissas);
}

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
    qreal paragraphHeightMm(const QString &text, qreal widthMm, const QFont &font) const
    {
        const QFontMetricsF metrics(font, m_painter.device());
        return toMm(metrics.boundingRect(QRectF(0, 0, mm(widthMm), mm(1000)), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
                        .height());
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

// A filled bar from `start` to the right, `lengthMm` long, the scale in words
// above it and what the bar stands for to its right.
void scaleBar(Page &page, QPointF start, qreal lengthMm, const QColor &color, const QString &label, const QString &value,
              const QFont &font)
{
    page.painter().fillRect(QRectF(start, QSizeF(page.mm(lengthMm), page.mm(kBarThickness))), color);
    page.text(label, start - QPointF(0, page.mm(page.lineHeightMm(font) + kBarLabelGap)), font);
    page.text(value, start + QPointF(page.mm(lengthMm + 1.2), page.mm(kBarThickness / 2)), font, Qt::AlignLeft | Qt::AlignVCenter);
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

QString shownValue(const std::optional<double> &value, statics::Unit unit, const QLocale &locale)
{
    return value ? valueText(*value, statics::decimalsOf(unit), unit, locale) : statics::kUndetermined;
}

// A number of a scale as the sheet writes it: 2,5 or 10.
QString scaleNumber(double value, const QLocale &locale)
{
    return locale.toString(value, 'g', 6);
}

// The values of every load and arch piece on the solution: one column per load
// (loads, heights, then the piece to its right with its force and slope) when
// that fits the width, else one row per load.
class ValuesTable {
public:
    ValuesTable(Page &page, const statics::ForceValues &v, const QLocale &locale, qreal widthMm)
        : m_page(page), m_values(v)
    {
        const int kN = statics::decimalsOf(statics::Unit::Kilonewton);
        const int m = statics::decimalsOf(statics::Unit::Metre);
        const int degrees = statics::decimalsOf(statics::Unit::Degree);
        const auto shown = [&](const std::optional<double> &value, int decimals) {
            return value ? locale.toString(*value, 'f', decimals) : statics::kUndetermined;
        };
        for (int n = 1; n <= v.count; ++n) {
            m_loads << locale.toString(v.loads[n], 'f', statics::loadDecimals(v.loads[n]));
            m_heights << shown(v.heights[n], m);
            m_forces << (n <= v.pieces ? shown(v.pieceForces[n], kN) : QString());
            m_slopes << (n <= v.pieces ? shown(v.pieceSlopes[n], degrees) : QString());
        }
        m_titles = {say(QT_TRANSLATE_NOOP("Worksheet", "Last F in kN")), say(QT_TRANSLATE_NOOP("Worksheet", "Höhe h in m")),
                    v.tension ? say(QT_TRANSLATE_NOOP("Worksheet", "Seilstück S in kN")) : say(QT_TRANSLATE_NOOP("Worksheet", "Bogenstück S in kN")), say(QT_TRANSLATE_NOOP("Worksheet", "Neigung α in °"))};
        const QFont head = page.font(8, true);
        const QFont body = page.font(8);
        m_row = page.lineHeightMm(body) + 0.9;
        for (const QString &title : m_titles)
            m_titleWidth = std::max(m_titleWidth, page.textWidthMm(title, head) + 3);
        for (const QStringList *cells : {&m_loads, &m_heights, &m_forces, &m_slopes})
            for (const QString &cell : *cells)
                m_cellWidth = std::max(m_cellWidth, page.textWidthMm(cell, body) + 3);
        m_cellWidth = std::max(m_cellWidth, page.textWidthMm(QStringLiteral("10–11"), head) + 3);
        m_across = m_titleWidth + v.count * m_cellWidth <= widthMm;
    }
    qreal heightMm() const { return m_across ? 5 * m_row : (m_values.count + 1) * m_row; }

    void paint(qreal xMm, qreal yMm)
    {
        const QFont head = m_page.font(8, true);
        const QFont body = m_page.font(8);
        const int count = m_values.count;
        QPainter &p = m_page.painter();
        p.setPen(m_page.pen(Qt::black, 0.2));
        if (m_across) {
            // Header: the load's number, and the piece between it and the next.
            m_page.text(QStringLiteral("n"), m_page.at(xMm, yMm), head);
            for (int n = 1; n <= count; ++n)
                m_page.text(QString::number(n), m_page.at(xMm + m_titleWidth + n * m_cellWidth - 1, yMm), head, Qt::AlignRight);
            const QList<const QStringList *> rows{&m_loads, &m_heights, &m_forces, &m_slopes};
            for (int r = 0; r < 4; ++r) {
                const qreal y = yMm + (r + 1) * m_row;
                m_page.text(m_titles[r], m_page.at(xMm, y), head);
                for (int n = 1; n <= count; ++n) {
                    // A piece's values stand between its two loads' columns.
                    const qreal shift = r >= 2 ? m_cellWidth / 2 : 0;
                    m_page.text((*rows[r])[n - 1], m_page.at(xMm + m_titleWidth + n * m_cellWidth - 1 + shift, y), body, Qt::AlignRight);
                }
            }
            p.drawLine(m_page.at(xMm, yMm + m_row - 0.3), m_page.at(xMm + m_titleWidth + count * m_cellWidth, yMm + m_row - 0.3));
            return;
        }
        const QStringList titles{say(QT_TRANSLATE_NOOP("Worksheet", "Last")), QStringLiteral("F (kN)"),
                                 say(QT_TRANSLATE_NOOP("Worksheet", "Höhe h (m)")),
                                 m_values.tension ? say(QT_TRANSLATE_NOOP("Worksheet", "Seilstück")) : say(QT_TRANSLATE_NOOP("Worksheet", "Bogenstück")),
                                 QStringLiteral("S (kN)"), QStringLiteral("α (°)")};
        const std::array<qreal, 6> widths{10, 16, 20, 20, 16, 14};
        const std::array<bool, 6> numeric{false, true, true, false, true, true};
        qreal x = xMm;
        for (int c = 0; c < 6; ++c) {
            const QPointF corner = numeric[c] ? m_page.at(x + widths[c] - 1, yMm) : m_page.at(x + (c > 0 ? 3 : 0), yMm);
            m_page.text(titles[c], corner, head, numeric[c] ? Qt::AlignRight : Qt::AlignLeft);
            x += widths[c];
        }
        const qreal total = std::accumulate(widths.begin(), widths.end(), 0.0);
        p.drawLine(m_page.at(xMm, yMm + m_row - 0.3), m_page.at(xMm + total, yMm + m_row - 0.3));
        for (int n = 1; n <= count; ++n) {
            const QStringList cells{QString::number(n), m_loads[n - 1], m_heights[n - 1],
                                    n <= m_values.pieces ? QStringLiteral("%1–%2").arg(n).arg(n + 1) : QString(), m_forces[n - 1],
                                    m_slopes[n - 1]};
            x = xMm;
            const qreal y = yMm + n * m_row;
            for (int c = 0; c < 6; ++c) {
                const QPointF corner = numeric[c] ? m_page.at(x + widths[c] - 1, y) : m_page.at(x + (c > 0 ? 3 : 0), y);
                m_page.text(cells[c], corner, body, numeric[c] ? Qt::AlignRight : Qt::AlignLeft);
                x += widths[c];
            }
        }
    }

private:
    Page &m_page;
    const statics::ForceValues &m_values;
    QStringList m_titles, m_loads, m_heights, m_forces, m_slopes;
    qreal m_row = 0;
    qreal m_titleWidth = 0;
    qreal m_cellWidth = 0;
    bool m_across = false;
};

// The fields a pupil writes the answers in: H, f, the force of one arch piece, the
// height of one load's suspension point, and both sides of the check H · f = M₀.
// On the solution they hold the exact values.
struct AnswerField {
    QString label; // "H ="
    QString unit;
    QString value; // on the solution
};

class AnswerFields {
public:
    AnswerFields(Page &page, const WorksheetContent &worksheet, const statics::ForceValues &v, qreal widthMm)
        : m_page(page), m_width(widthMm)
    {
        const QLocale &locale = worksheet.locale;
        m_piece = std::clamp(worksheet.askedPiece, 1, v.pieces);
        m_hanger = worksheet.askedHeight == 0 ? (v.count + 1) / 2 : std::clamp(worksheet.askedHeight, 1, v.count);
        const QString kN = statics::unitSymbol(statics::Unit::Kilonewton);
        const QString m = statics::unitSymbol(statics::Unit::Metre);
        const QString kNm = statics::unitSymbol(statics::Unit::KilonewtonMetre);
        std::optional<double> product;
        if (v.thrust && v.rise)
            product = *v.thrust * *v.rise;
        m_fields = {
            {QStringLiteral("H ="), kN, shownValue(v.thrust, statics::Unit::Kilonewton, locale)},
            {QStringLiteral("f ="), m, shownValue(v.rise, statics::Unit::Metre, locale)},
            {QStringLiteral("S%1 =").arg(m_piece), kN, shownValue(v.pieceForces[m_piece], statics::Unit::Kilonewton, locale)},
            {QStringLiteral("h%1 =").arg(m_hanger), m, shownValue(v.heights[m_hanger], statics::Unit::Metre, locale)},
            {QStringLiteral("H · f ="), kNm, shownValue(product, statics::Unit::KilonewtonMetre, locale)},
            {QStringLiteral("M₀ ="), kNm, shownValue(v.largestMoment, statics::Unit::KilonewtonMetre, locale)},
        };
        for (AnswerField &field : m_fields)
            field.value.remove(QLatin1Char(' ') + field.unit);
        m_heading = say(QT_TRANSLATE_NOOP("Worksheet", "Antworten"));
        m_legend = (v.tension ? say(QT_TRANSLATE_NOOP("Worksheet", "S%1: Kraft im Seilstück von F%1 bis F%2; h%3: Höhe des Seils an F%3 "
                                                                   "über der Fahrbahn; M₀: größtes Moment des einfachen Balkens."))
                              : say(QT_TRANSLATE_NOOP("Worksheet", "S%1: Kraft im Bogenstück von F%1 bis F%2; h%3: Höhe des Bogens an F%3 "
                                                                   "über der Fahrbahn; M₀: größtes Moment des einfachen Balkens.")))
                       .arg(m_piece)
                       .arg(m_piece + 1)
                       .arg(m_hanger);
        const QFont font = page.font(9);
        m_labelWidth = 0;
        for (const AnswerField &field : m_fields)
            m_labelWidth = std::max(m_labelWidth, page.textWidthMm(field.label, font));
        m_unitWidth = page.textWidthMm(kNm, font);
        m_perRow = std::max(1, int((m_width + 4) / fieldWidth()));
        m_legendHeight = page.paragraphHeightMm(m_legend, m_width, page.font(8));
    }
    qreal fieldWidth() const { return m_labelWidth + 1.5 + kAnswerBoxWidth + 1.2 + m_unitWidth + 4; }
    int rows() const { return (int(m_fields.size()) + m_perRow - 1) / m_perRow; }
    qreal heightMm() const { return m_page.lineHeightMm(m_page.font(9, true)) + 0.5 + m_legendHeight + 1.5 + rows() * kAnswerRow; }

    void paint(qreal xMm, qreal yMm, bool filled)
    {
        const QFont font = m_page.font(9);
        m_page.text(m_heading, m_page.at(xMm, yMm), m_page.font(9, true));
        yMm += m_page.lineHeightMm(m_page.font(9, true)) + 0.5;
        yMm += m_page.paragraph(m_legend, xMm, yMm, m_width, m_page.font(8)) + 1.5;
        QPainter &p = m_page.painter();
        for (int i = 0; i < m_fields.size(); ++i) {
            const AnswerField &field = m_fields[i];
            const qreal x = xMm + (i % m_perRow) * fieldWidth();
            const qreal y = yMm + (i / m_perRow) * kAnswerRow;
            const qreal middle = y + kAnswerBoxHeight / 2;
            m_page.text(field.label, m_page.at(x + m_labelWidth, middle), font, Qt::AlignRight | Qt::AlignVCenter);
            const qreal boxLeft = x + m_labelWidth + 1.5;
            p.setPen(m_page.pen(Qt::black, 0.25));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(m_page.at(boxLeft, y), QSizeF(m_page.mm(kAnswerBoxWidth), m_page.mm(kAnswerBoxHeight))));
            if (filled)
                m_page.text(field.value, m_page.at(boxLeft + kAnswerBoxWidth - 1.5, middle), font, Qt::AlignRight | Qt::AlignVCenter);
            m_page.text(field.unit, m_page.at(boxLeft + kAnswerBoxWidth + 1.2, middle), font, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

private:
    Page &m_page;
    qreal m_width;
    int m_piece = 1;
    int m_hanger = 1;
    QList<AnswerField> m_fields;
    QString m_heading;
    QString m_legend;
    qreal m_labelWidth = 0;
    qreal m_unitWidth = 0;
    qreal m_legendHeight = 0;
    int m_perRow = 1;
};

struct PixelBox {
    qreal left, top, right, bottom;
    qreal width() const { return right - left; }
    qreal height() const { return bottom - top; }
};

// Where everything lies on the page, in millimetres from the top-left corner of
// the page inside its margins; the same for the task and the solution sheet.
struct SheetLayout {
    double mmPerMetre = 0;      // the length scale
    double mmPerKilonewton = 0; // the force scale
    Mapping bridge;             // the bridge's client pixels on the page
    Mapping polygon;            // the force polygon's client pixels on the page
    PixelBox bridgeBox{};
    PixelBox polygonBox{};
    qreal leftWidth = 0;        // the column of the text, the bridge and the answers
    qreal headWidth = 0;        // the title's and the name's line: the page's width, or the left column's
    qreal givenY = 0, poleY = 0, taskY = 0;
    qreal loadLabelsY = 0;      // the loads' labels under the bridge
    int labelRows = 1;          // load n's label in row n mod labelRows, so that neighbours keep clear
    qreal lengthBarY = 0;
    qreal answersX = 0, answersY = 0;
    qreal answersWidth = 0;     // the answers' and the values' width
    qreal valuesY = 0;          // the solution's values; the task's room for working
    qreal valuesHeight = 0;
    std::array<qreal, statics::kMaxLoads + 1> arrows{}; // each load's arrow, mm
    std::array<int, statics::kMaxLoads + 1> polygonLabelColumn{}; // 0 next to the load line, 1 further left
    qreal polygonLabelColumnWidth = 0;
    qreal forceBarY = 0;
};

// The words of the head, the same on both sheets.
struct SheetTexts {
    QString given;
    QString task;
};

QString poleText(const statics::Construction &c, const statics::ExactPolygon &poly, double mmPerPixel, const QLocale &locale)
{
    const qreal distance = c.exactPoleDistance() * mmPerPixel;
    const qreal above = (poly.middle - poly.pole.y()) * mmPerPixel;
    const QString mmText = QStringLiteral("%1 mm");
    QString height;
    if (std::abs(above) < 0.05)
        height = say(QT_TRANSLATE_NOOP("Worksheet", "auf der Höhe ihrer Mitte"));
    else if (above > 0)
        height = say(QT_TRANSLATE_NOOP("Worksheet", "%1 über ihrer Mitte")).arg(mmText.arg(locale.toString(above, 'f', 1)));
    else
        height = say(QT_TRANSLATE_NOOP("Worksheet", "%1 unter ihrer Mitte")).arg(mmText.arg(locale.toString(-above, 'f', 1)));
    return (c.cable() ? say(QT_TRANSLATE_NOOP("Worksheet", "Pol P: %1 links der Lastlinie, %2. Der Polabstand ist H im Kräftemaßstab."))
                      : say(QT_TRANSLATE_NOOP("Worksheet", "Pol P: %1 rechts der Lastlinie, %2. Der Polabstand ist H im Kräftemaßstab.")))
        .arg(mmText.arg(locale.toString(distance, 'f', 1)), height);
}

SheetLayout layOutSheet(Page &page, const WorksheetContent &worksheet, const statics::ForceValues &values, const SheetTexts &texts,
                        qreal columnTop, qreal headLineWidth)
{
    const statics::Construction &c = worksheet.construction;
    const statics::ExactPolygon &poly = c.exactPolygon();
    const statics::FigurePlaces places = c.demonstratedPlaces();
    const int count = c.count();
    const qreal width = page.widthMm();
    const qreal height = page.heightMm();
    const QFont label = page.font(7.5);
    const qreal labelHeight = page.lineHeightMm(label);
    const QFont small = page.font(9);
    SheetLayout layout;

    // The force polygon: the largest round force scale whose polygon, with its
    // scale bar below, is as tall as its column at most, and leaves the bridge
    // its share of the width. The column starts under the head, or at the top of
    // the page where that gives a larger scale and the head's line still fits
    // left of it.
    // The hanging cable's pole lies left of the load line, and the loads' names
    // stand on the other side, right of it.
    const bool cable = c.cable();
    layout.polygonBox = {std::min(poly.loadLineX, poly.pole.x()), std::min(poly.top, poly.pole.y()),
                         std::max(poly.loadLineX, poly.pole.x()), std::max(poly.bottom, poly.pole.y())};
    const PixelBox &pb = layout.polygonBox;
    const qreal barRoom = labelHeight + kBarLabelGap + kBarThickness + 1;
    const qreal widestF = page.textWidthMm(QStringLiteral("F%1").arg(count), label);
    const qreal gapToLine = 2.8;
    struct PolygonColumn {
        qreal top = 0;
        double mmPerKilonewton = 0;
        qreal width = 0;
        std::array<int, statics::kMaxLoads + 1> labelColumn{};
        int labelColumns = 1;
    };
    const auto polygonColumn = [&](qreal top) {
        PolygonColumn column;
        column.top = top;
        const qreal polygonRoom = height - top - 2 * kPolygonEnds - barRoom;
        double perHundred = statics::roundedTo(100 * polygonRoom / (pb.height() * values.kilonewtonsPerPixel), 9);
        perHundred = roundAtMost(perHundred, kForceMantissas);
        for (;; perHundred = nextRoundBelow(perHundred, kForceMantissas)) {
            const double k = perHundred / 100;
            const qreal mmPerPixel = k * values.kilonewtonsPerPixel;
            // The loads' names left of the load line, in a second column where one
            // would touch the one above it.
            qreal lastY[2] = {-1e9, -1e9};
            column.labelColumns = 1;
            for (int n = count; n >= 1; --n) {
                const qreal y = (poly.joints[n] + poly.joints[n + 1]) / 2 * mmPerPixel;
                const int labelColumn = y - lastY[0] >= labelHeight + 0.3 ? 0 : 1;
                column.labelColumn[n] = labelColumn;
                lastY[labelColumn] = y;
                column.labelColumns = std::max(column.labelColumns, labelColumn + 1);
            }
            const qreal leftRoom = column.labelColumns * (widestF + 1.5) + gapToLine;
            const double barKn = statics::roundScaleValue(1 / k, int(kShortestBar), int(kLongestBar));
            const QString barLabel =
                say(QT_TRANSLATE_NOOP("Worksheet", "Kräftemaßstab: 100 kN ≙ %1 mm")).arg(scaleNumber(perHundred, worksheet.locale));
            const qreal barWidth = std::max(page.textWidthMm(barLabel, label),
                                            barKn * k + 1.2 + page.textWidthMm(valueText(barKn, 0, statics::Unit::Kilonewton, worksheet.locale), label));
            column.width = leftRoom + std::max(pb.width() * mmPerPixel + kPoleLabelRoom, barWidth);
            column.mmPerKilonewton = k;
            if (column.width <= kPolygonShare * width || perHundred < 1e-6)
                return column;
        }
    };
    PolygonColumn column = polygonColumn(columnTop);
    layout.headWidth = width;
    if (const PolygonColumn high = polygonColumn(0);
        high.mmPerKilonewton > column.mmPerKilonewton && width - high.width - kColumnGap >= headLineWidth) {
        column = high;
        layout.headWidth = width - high.width - kColumnGap;
    }
    layout.mmPerKilonewton = column.mmPerKilonewton;
    layout.polygonLabelColumn = column.labelColumn;
    layout.polygonLabelColumnWidth = widestF + 1.5;
    const qreal forceMmPerPixel = layout.mmPerKilonewton * values.kilonewtonsPerPixel;
    const qreal polygonLeft = width - column.width;
    {
        // Where the box's left edge lies: after the names for the arch, after the
        // pole's label for the cable.
        const qreal boxX = cable ? polygonLeft + kPoleLabelRoom
                                 : polygonLeft + column.labelColumns * layout.polygonLabelColumnWidth + gapToLine;
        layout.polygon = {QPointF(pb.left, pb.top), page.at(boxX, column.top + kPolygonEnds), page.mm(forceMmPerPixel)};
        layout.forceBarY = column.top + kPolygonEnds + pb.height() * forceMmPerPixel + kPolygonEnds + labelHeight + kBarLabelGap;
    }

    // The left column: the head's words, the bridge at the largest round length
    // scale that lets everything below it fit too.
    layout.leftWidth = polygonLeft - kColumnGap;
    const qreal left = layout.leftWidth;
    layout.givenY = columnTop;
    layout.poleY = layout.givenY + page.paragraphHeightMm(texts.given, left, small) + 1;
    const QString pole = poleText(c, poly, forceMmPerPixel, worksheet.locale);
    layout.taskY = layout.poleY + page.paragraphHeightMm(pole, left, small) + 1.5;
    const qreal bridgeTop = layout.taskY + page.paragraphHeightMm(texts.task, left, small) + 4;

    qreal archTop = INT_MAX;
    qreal archBottom = INT_MIN;
    const std::array<double, statics::kMaxLoads + 1> exactBelow = c.suspensionHeights();
    for (int n = 1; n <= count; ++n) {
        const qreal exact = c.suspensionPoint(1, places[1]).y() + exactBelow[n];
        archTop = std::min({archTop, qreal(c.suspensionPoint(n, places[n]).y()), exact});
        archBottom = std::max({archBottom, qreal(c.suspensionPoint(n, places[n]).y()), exact});
    }
    const qreal deck = statics::geometry::arrowTop;
    layout.bridgeBox = {qreal(c.lineOfActionX(1)), std::min(qreal(kLinesOfActionTop), archTop - kArchRoom), qreal(c.lineOfActionX(count)),
                        std::max(deck, archBottom + 2)};
    const PixelBox &bb = layout.bridgeBox;
    double heaviest = 0;
    for (int n = 1; n <= count; ++n)
        heaviest = std::max(heaviest, values.loads[n]);
    for (int n = 1; n <= count; ++n)
        layout.arrows[n] = std::max(kShortestArrow, kLongestArrow * values.loads[n] / heaviest);
    qreal widestLoad = 0;
    for (int n = 1; n <= count; ++n)
        widestLoad = std::max(widestLoad, page.textWidthMm(valueText(values.loads[n], statics::loadDecimals(values.loads[n]),
                                                                     statics::Unit::Kilonewton, worksheet.locale),
                                                           label));
    // The answers and the solution's values go under the bridge, or beside it
    // where that gives the bridge the larger scale (a landscape page).
    const qreal rowMm = page.lineHeightMm(page.font(8)) + 0.9;
    const qreal besideWidth = std::max(2 * AnswerFields(page, worksheet, values, left).fieldWidth(), qreal(97));
    struct Arrangement {
        bool beside;
        qreal bridgeRoom;  // the width the bridge may take
        qreal answersWidth;
    };
    const std::array<Arrangement, 2> arrangements{{{false, left, left}, {true, left - besideWidth - 4, besideWidth}}};
    SheetLayout best;
    for (const Arrangement &arrangement : arrangements) {
        if (arrangement.bridgeRoom <= 2 * kBridgeSide)
            continue;
        SheetLayout tried = layout;
        AnswerFields answers(page, worksheet, values, arrangement.answersWidth);
        ValuesTable table(page, values, worksheet.locale, arrangement.answersWidth);
        tried.answersWidth = arrangement.answersWidth;
        tried.valuesHeight = table.heightMm() + 2 * rowMm + 2;
        double perMetre = roundAtMost((arrangement.bridgeRoom - 2 * kBridgeSide) / (bb.width() * values.metresPerPixel), kLengthMantissas);
        for (;; perMetre = nextRoundBelow(perMetre, kLengthMantissas)) {
            const qreal mmPerPixel = perMetre * values.metresPerPixel;
            tried.labelRows = std::min(3, int(std::ceil((widestLoad + kLabelClearance) / (c.spacing() * mmPerPixel))));
            const qreal deckMm = bridgeTop + (deck - bb.top) * mmPerPixel;
            tried.loadLabelsY = std::max(deckMm + kLongestArrow, bridgeTop + (archBottom - bb.top) * mmPerPixel + 1) + kLoadLabelGap;
            tried.lengthBarY = tried.loadLabelsY + 2 * tried.labelRows * labelHeight + 1.5 + labelHeight + kBarLabelGap;
            const qreal bridgeBottom = tried.lengthBarY + kBarThickness;
            tried.answersX = arrangement.beside ? left - besideWidth : 0;
            tried.answersY = arrangement.beside ? bridgeTop : bridgeBottom + 5;
            tried.valuesY = tried.answersY + answers.heightMm() + 4;
            tried.mmPerMetre = perMetre;
            const bool fits = tried.valuesY + tried.valuesHeight <= height && bridgeBottom <= height
                           && widestLoad + kLabelClearance <= tried.labelRows * c.spacing() * mmPerPixel;
            if (fits || perMetre < 1e-6)
                break;
        }
        if (tried.mmPerMetre > best.mmPerMetre) {
            best = tried;
            const qreal bridgeMmPerPixel = best.mmPerMetre * values.metresPerPixel;
            const qreal bridgeWidth = bb.width() * bridgeMmPerPixel + 2 * kBridgeSide;
            best.bridge = {QPointF(bb.left, bb.top), page.at((arrangement.bridgeRoom - bridgeWidth) / 2 + kBridgeSide, bridgeTop),
                           page.mm(bridgeMmPerPixel)};
        }
    }
    return best;
}

} // namespace

WorksheetContent worksheetOfTask(const statics::Task &task, const QLocale &locale)
{
    return {.construction = statics::Construction(task.loadsAndPole),
            .scales = task.scales,
            .locale = locale,
            .askedPiece = task.askedPiece,
            .askedHeight = task.askedHeight,
            .code = task.code};
}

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

    // The head: title, which sheet (and the task's code), the line for name and date.
    const QFont title = page.font(16, true);
    // The hanging cable: the same construction with the pole left of the load line.
    const bool cable = c.cable();
    const QString sheetTitle = cable ? say(QT_TRANSLATE_NOOP("Worksheet", "Hängebrücke: die Seillinie zeichnen")) : worksheetTitle();
    const QFont normal = page.font(10);
    QString which = solution ? say(QT_TRANSLATE_NOOP("Worksheet", "Lösung")) : say(QT_TRANSLATE_NOOP("Worksheet", "Aufgabe"));
    if (!worksheet.code.isEmpty())
        which = say(QT_TRANSLATE_NOOP("Worksheet", "%1 · Übung %2")).arg(which, worksheet.code);
    // Both sheets' heads alike wide, whichever this is.
    const QString other = !solution ? say(QT_TRANSLATE_NOOP("Worksheet", "Lösung")) : say(QT_TRANSLATE_NOOP("Worksheet", "Aufgabe"));
    const qreal headLine = page.textWidthMm(sheetTitle, title) + 8
                         + std::max(page.textWidthMm(which, page.font(12, true)),
                                    page.textWidthMm(worksheet.code.isEmpty() ? other : say(QT_TRANSLATE_NOOP("Worksheet", "%1 · Übung %2")).arg(other, worksheet.code),
                                                     page.font(12, true)));
    const qreal y = page.lineHeightMm(title) + 3 + page.lineHeightMm(normal) + 4;
    const QFont small = page.font(9);
    const int m = statics::decimalsOf(statics::Unit::Metre);
    SheetTexts texts;
    texts.given = say(QT_TRANSLATE_NOOP("Worksheet", "Gegeben: %1 Lasten, von links %2. Spannweite %3 (von der "
                                                     "ersten bis zur letzten Wirkungslinie, Lastabstand %4)."))
                      .arg(count)
                      .arg(loadsInWords(values, locale), valueText(worksheet.scales.spanMetres, 0, statics::Unit::Metre, locale),
                           valueText(values.metresPerPixel * c.spacing(), m, statics::Unit::Metre, locale));
    texts.task = cable ? say(QT_TRANSLATE_NOOP("Worksheet",
        "Aufgabe: Zeichne im Kräfteplan die Polstrahlen vom Pol P zu den Teilpunkten der Lastlinie. Übertrage sie "
        "parallel in den Lageplan: Beginne im Punkt A auf der Wirkungslinie von F1 und ziehe jedes Seilstück parallel "
        "zu seinem Polstrahl bis zur nächsten Wirkungslinie; so entsteht die Seillinie, die unter ihrer Schlusslinie "
        "hängt. Miss mit den Maßstäben H (den Polabstand), den Durchhang f und die Werte unten, und prüfe H · f = M₀."))
                       : say(QT_TRANSLATE_NOOP("Worksheet",
        "Aufgabe: Zeichne im Kräfteplan die Polstrahlen vom Pol P zu den Teilpunkten der Lastlinie. Übertrage sie "
        "parallel in den Lageplan: Beginne im Punkt A auf der Wirkungslinie von F1 und ziehe jedes Bogenstück parallel "
        "zu seinem Polstrahl bis zur nächsten Wirkungslinie; so entsteht die Stützlinie des Bogens. Miss mit den "
        "Maßstäben H (den Polabstand), die Stichhöhe f und die Werte unten, und prüfe H · f = M₀."));
    const SheetLayout layout = layOutSheet(page, worksheet, values, texts, y, headLine);
    {
        const qreal headWidth = layout.headWidth;
        page.text(sheetTitle, page.at(0, 0), title);
        page.text(which, page.at(headWidth, 0), page.font(12, true), Qt::AlignRight);
        const qreal lineY = page.lineHeightMm(title) + 3;
        const QString name = say(QT_TRANSLATE_NOOP("Worksheet", "Name:"));
        const QString date = say(QT_TRANSLATE_NOOP("Worksheet", "Datum:"));
        const qreal baseline = lineY + page.lineHeightMm(normal) - 0.8;
        page.text(name, page.at(0, lineY), normal);
        const qreal dateX = headWidth * 0.62;
        page.text(date, page.at(dateX, lineY), normal);
        painter.setPen(page.pen(Qt::black, 0.2));
        painter.drawLine(page.at(page.textWidthMm(name, normal) + 2, baseline), page.at(dateX - 6, baseline));
        painter.drawLine(page.at(dateX + page.textWidthMm(date, normal) + 2, baseline), page.at(headWidth, baseline));
    }
    const Mapping &b = layout.bridge;
    const Mapping &f = layout.polygon;
    const qreal left = layout.leftWidth;
    page.paragraph(texts.given, 0, layout.givenY, left, small);
    page.paragraph(poleText(c, poly, layout.mmPerKilonewton * values.kilonewtonsPerPixel, locale), 0, layout.poleY, left, small);
    page.paragraph(texts.task, 0, layout.taskY, left, small);

    const QFont label = page.font(7.5);
    const qreal labelHeight = page.lineHeightMm(label);
    const PixelBox &bridgeBox = layout.bridgeBox;
    const qreal deckY = statics::geometry::arrowTop;

    // The bridge: lines of action, the deck, the loads as arrows with their values.
    painter.setPen(page.pen(worksheetColors::linesOfAction, 0.25));
    for (int n = 1; n <= count; ++n)
        painter.drawLine(b(c.lineOfActionX(n), bridgeBox.top), b(c.lineOfActionX(n), deckY));
    painter.setPen(page.pen(Qt::black, 0.7));
    const QPointF side(page.mm(kBridgeSide), 0);
    painter.drawLine(b(c.lineOfActionX(1), deckY) - side, b(c.lineOfActionX(count), deckY) + side);
    const qreal labelsTop = page.at(0, layout.loadLabelsY).y();
    for (int n = 1; n <= count; ++n) {
        const QPointF top = b(c.lineOfActionX(n), deckY);
        const QPointF tip = top + QPointF(0, page.mm(layout.arrows[n]));
        painter.setPen(page.pen(Qt::black, 0.45));
        painter.drawLine(top, tip - QPointF(0, page.mm(1.5)));
        arrowHead(page, tip, QPointF(0, 1), 2.0, 0.8, Qt::black);
        const qreal rowTop = labelsTop + page.mm(2 * labelHeight * ((n - 1) % layout.labelRows));
        page.text(QStringLiteral("F%1").arg(n), QPointF(tip.x(), rowTop), label, Qt::AlignHCenter);
        page.text(valueText(values.loads[n], statics::loadDecimals(values.loads[n]), statics::Unit::Kilonewton, locale),
                  QPointF(tip.x(), rowTop + page.mm(labelHeight)), label, Qt::AlignHCenter);
    }
    // Where the arch begins: F1's suspension point, the heights h are taken from the deck.
    const qreal firstY = c.suspensionPoint(1, places[1]).y();
    {
        const QPointF start = b(c.lineOfActionX(1), firstY);
        painter.setPen(page.pen(Qt::black, 0.3));
        painter.drawEllipse(start, page.mm(1.0), page.mm(1.0));
        page.text(QStringLiteral("A"), start - QPointF(page.mm(1.8), 0), page.font(9, true), Qt::AlignRight | Qt::AlignVCenter);
    }
    // The length scale under the loads' labels, from the first line of action.
    {
        const double metres = statics::roundScaleValue(1 / layout.mmPerMetre, int(kShortestBar), int(kLongestBar));
        scaleBar(page, QPointF(b(c.lineOfActionX(1), 0).x(), page.at(0, layout.lengthBarY).y()), metres * layout.mmPerMetre,
                 worksheetColors::lengthBar,
                 say(QT_TRANSLATE_NOOP("Worksheet", "Längenmaßstab: 1 m ≙ %1 mm")).arg(scaleNumber(layout.mmPerMetre, locale)),
                 valueText(metres, metres == std::round(metres) ? 0 : 1, statics::Unit::Metre, locale), label);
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
                  f(poly.loadLineX, (poly.joints[n] + poly.joints[n + 1]) / qreal(2))
                      - away * QPointF(page.mm(2.8 + layout.polygonLabelColumn[n] * layout.polygonLabelColumnWidth), 0),
                  label, (cable ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    painter.setPen(page.pen(worksheetColors::loadLine, 0.6));
    painter.drawLine(f(poly.loadLineX, poly.top), f(poly.loadLineX, poly.bottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(worksheetColors::pole);
    painter.drawEllipse(f(poly.pole), page.mm(0.8), page.mm(0.8));
    painter.setBrush(Qt::NoBrush);
    page.text(QStringLiteral("P"), f(poly.pole) + away * QPointF(page.mm(1.5), 0), page.font(9, true),
              (cable ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (solution && values.thrust) {
        const qreal below = page.mm(3.5);
        const QPointF from = f(poly.loadLineX, poly.pole.y()) + QPointF(0, below);
        const QPointF to = f(poly.pole) + QPointF(0, below);
        dimension(page, from, to);
        // On white, over the rays below the pole, never beyond the load line.
        const QString thrust = QStringLiteral("H = %1").arg(shownValue(values.thrust, statics::Unit::Kilonewton, locale));
        const qreal textWidth = page.mm(page.textWidthMm(thrust, label));
        const qreal middle = (from.x() + to.x() - textWidth) / 2;
        const QPointF corner(cable ? std::min(from.x() - page.mm(0.5) - textWidth, middle) : std::max(from.x() + page.mm(0.5), middle),
                             from.y() + page.mm(0.6));
        painter.fillRect(QRectF(corner, QSizeF(textWidth, page.mm(labelHeight))), Qt::white);
        page.text(thrust, corner, label);
    }
    // The force scale under the load line, from its x.
    {
        const double k = layout.mmPerKilonewton;
        const double kilonewtons = statics::roundScaleValue(1 / k, int(kShortestBar), int(kLongestBar));
        // From the load line's x; the cable's from the pole's, so that it stays on the page.
        scaleBar(page, QPointF(f(cable ? layout.polygonBox.left : poly.loadLineX, 0).x(), page.at(0, layout.forceBarY).y()),
                 kilonewtons * k, worksheetColors::forceBar,
                 say(QT_TRANSLATE_NOOP("Worksheet", "Kräftemaßstab: 100 kN ≙ %1 mm")).arg(scaleNumber(100 * k, locale)),
                 valueText(kilonewtons, kilonewtons == std::round(kilonewtons) ? 0 : 1, statics::Unit::Kilonewton, locale), label);
    }

    AnswerFields answers(page, worksheet, values, layout.answersWidth);
    answers.paint(layout.answersX, layout.answersY, solution);

    if (solution) {
        // The exact arch through F1's suspension point, its closing line and its rise.
        const std::array<double, statics::kMaxLoads + 1> exactBelow = c.suspensionHeights();
        std::array<QPointF, statics::kMaxLoads + 1> points{};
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
            page.text(QStringLiteral("f = %1").arg(shownValue(values.rise, statics::Unit::Metre, locale)),
                      (top + bottom) / 2 + QPointF(page.mm(1), 0), label, Qt::AlignLeft | Qt::AlignVCenter);
        }

        // The values of every load and piece, the supports' forces and the check.
        ValuesTable table(page, values, locale, layout.answersWidth);
        table.paint(layout.answersX, layout.valuesY);
        const qreal rowMm = page.lineHeightMm(page.font(8)) + 0.9;
        const qreal below = layout.valuesY + table.heightMm() + 1;
        page.text(QStringLiteral("Av = %1, Bv = %2, M₀ = %3")
                      .arg(shownValue(values.leftReaction, statics::Unit::Kilonewton, locale),
                           shownValue(values.rightReaction, statics::Unit::Kilonewton, locale),
                           shownValue(values.largestMoment, statics::Unit::KilonewtonMetre, locale)),
                  page.at(layout.answersX, below), page.font(8));
        page.text(statics::riseCheckText(values, locale), page.at(layout.answersX, below + rowMm), page.font(8, true));
    } else {
        page.text(say(QT_TRANSLATE_NOOP("Worksheet", "Platz für Nebenrechnungen")), page.at(layout.answersX, layout.valuesY), page.font(8));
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
