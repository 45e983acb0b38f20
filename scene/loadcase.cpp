// "Lastfall …": other loads on the finished arch. Over the construction the
// class sees the new loads hanging from the deck, their thrust line (dotted)
// through the three hinges, the vertical distance e between thrust line and arch
// at every hanger, the bending moment M = H · e as a small diagram below the
// bridge, and the new force polygon with its pole on the right. "Zug fahren
// lassen" rolls the train across the bridge one load spacing at a time.

#include "scene/scene.h"

#include "drawing/picture.h"
#include "scene/stepwait.h"

#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

using drawing::Canvas;
using drawing::PenMode;
using drawing::PenStyle;

// Client pixels.
constexpr int kCaseArrowPerWeight = 20; // a case load's arrow below the deck: pixels per weight 1.0
constexpr int kArrowHead = 3;
constexpr int kMomentBaseline = 472;    // the moment diagram's zero line
constexpr int kMomentReach = 40;        // the largest |M| reaches this far from it
constexpr int kPolygonLeft = 575;       // the case's load line
constexpr int kPolygonTop = 30;
constexpr int kPolygonBottom = 440;     // the lowest the load line may reach
constexpr int kPolygonRight = 785;      // the farthest the pole may lie
constexpr int kHingeRadius = 3;
constexpr int kEccentricityOffset = 3; // e's bar stands this far right of its hanger

// A hinge: a small open circle drawn as an octagon around `centre`.
void drawHinge(Canvas &canvas, QPoint centre)
{
    canvas.pen() = {loadCaseColor, 1, PenStyle::Solid, PenMode::Copy};
    const QPoint corners[] = {{-1, -kHingeRadius}, {1, -kHingeRadius}, {kHingeRadius, -1}, {kHingeRadius, 1},
                              {1, kHingeRadius},   {-1, kHingeRadius}, {-kHingeRadius, 1}, {-kHingeRadius, -1}};
    canvas.moveTo(centre.x() + corners[7].x(), centre.y() + corners[7].y());
    for (const QPoint &corner : corners)
        canvas.lineTo(centre.x() + corner.x(), centre.y() + corner.y());
}

} // namespace

bool Scene::loadCaseAvailable() const
{
    if (!m_c.bridgePhoto->isVisible() || m_progress != Progress::Parallelograms)
        return false;
    for (int n = 1; n <= m_construction.count(); ++n)
        if (!m_c.forceImages[m_construction.imageOfLoad(n)]->isVisible())
            return false;
    return fittingPieces() == m_construction.pieces();
}

bool Scene::showLoadCase(const statics::CaseWeights &weights)
{
    if (!loadCaseAvailable())
        return false;
    if (!m_loadCase)
        m_statusBeforeCase = m_status;
    m_loadCase = statics::clampedCase(weights, m_construction.count());
    drawLoadCase();
    // Not a step's text: a step or setting after the case never brings it back.
    m_status = texts::threeHinges;
    m_c.statusBar->showMessage(m_status.translated());
    if (m_c.valuesChanged)
        m_c.valuesChanged();
    return true;
}

void Scene::endLoadCase()
{
    ++m_trainRuns; // a rolling train stops
    m_trainShift.reset();
    if (!m_loadCase)
        return;
    m_loadCase.reset();
    if (m_c.loadCase && m_c.loadCase->isVisible()) {
        m_c.loadCase->canvas().fillWhite();
        m_c.loadCase->hide();
    }
    // The case's sentence goes; what stood before it comes back.
    if (m_status.text.source == texts::threeHinges.source) {
        m_status = m_statusBeforeCase;
        if (m_status.text.source || m_status.pieces || m_status.load)
            m_c.statusBar->showMessage(m_status.translated());
        else
            m_c.statusBar->clearMessage();
    }
    if (m_c.valuesChanged)
        m_c.valuesChanged();
}

std::optional<statics::LoadCaseValues> Scene::loadCaseValues() const
{
    if (!m_loadCase)
        return std::nullopt;
    return statics::loadCaseValues(m_construction, m_scales, *m_loadCase);
}

int Scene::trainStepUs() const
{
    return geometry::trainStepBase / speedStep();
}

void Scene::stopTrain()
{
    ++m_trainRuns;
    m_trainShift.reset();
}

void Scene::rollTrain()
{
    if (!loadCaseAvailable())
        return;
    m_scheduler.start(trainRoll());
}

// The train enters from the left, its last load first on hanger 1, and rolls right
// until only its first load is left, on the last hanger. Any command that ends the
// case, or a new roll, stops it: each roll has its number.
animation::Routine Scene::trainRoll()
{
    const AnimationScope animation(*this);
    const int count = m_construction.count();
    const statics::LoadWeights design = m_construction.weights();
    const int run = ++m_trainRuns;
    for (int shift = 1 - count; shift <= count - 1; ++shift) {
        m_trainShift = shift; // before the case, so that its window reads the shift with it
        if (!showLoadCase(statics::movedTrain(design, count, shift))) {
            m_trainShift.reset();
            co_return;
        }
        co_await waitStep(trainStepUs());
        if (m_trainRuns != run || !m_loadCase)
            co_return;
    }
    m_trainShift.reset();
}

void Scene::drawLoadCase()
{
    drawing::Picture *picture = m_c.loadCase;
    if (!picture || !m_loadCase)
        return;
    const int count = m_construction.count();
    const statics::LoadCaseValues values = statics::loadCaseValues(m_construction, m_scales, *m_loadCase);
    const ForceValues design = this->values();
    const double metresPerPixel = design.metresPerPixel;
    const QPoint origin = picture->geometry().topLeft();
    auto at = [&](QPoint p) { return p - origin; };
    Canvas &canvas = picture->canvas();
    canvas.fillWhite();

    std::array<QPoint, kMaxLoads + 1> arch{};
    for (int n = 1; n <= count; ++n)
        arch[n] = m_construction.suspensionPoint(n, figurePlace(n));

    // The case's loads, hanging from the deck at their hangers.
    for (int n = 1; n <= count; ++n) {
        if ((*m_loadCase)[n] == 0)
            continue;
        const int length = std::max(4, (*m_loadCase)[n] * kCaseArrowPerWeight / 10);
        const QPoint top(m_construction.lineOfActionX(n), geometry::arrowTop + 2);
        const QPoint tip = top + QPoint(0, length);
        canvas.pen() = {loadCaseColor, 2, PenStyle::Solid, PenMode::Copy};
        canvas.line(at(top), at(tip));
        canvas.pen().width = 1;
        canvas.line(at(tip + QPoint(-kArrowHead, -kArrowHead)), at(tip + QPoint(0, 1)));
        canvas.line(at(tip + QPoint(kArrowHead, -kArrowHead)), at(tip + QPoint(0, 1)));
    }

    // The thrust line through the hinges, the drawn arch's suspension points:
    // e metres above the arch at each hanger.
    std::array<QPoint, kMaxLoads + 1> thrust{};
    const bool hasLine = values.thrustLine[1].has_value();
    if (hasLine) {
        for (int n = 1; n <= count; ++n)
            thrust[n] = QPoint(arch[n].x(), arch[n].y() - statics::roundedPixel(*values.eccentricities[n] / metresPerPixel));
        // e at every hanger: the vertical distance, beside the hanger; the largest
        // one written.
        canvas.pen() = {loadCaseColor, 3, PenStyle::Solid, PenMode::Copy};
        int widest = 0;
        for (int n = 1; n <= count; ++n) {
            if (thrust[n] == arch[n])
                continue;
            canvas.line(at(arch[n] + QPoint(kEccentricityOffset, 0)), at(thrust[n] + QPoint(kEccentricityOffset, 0)));
            if (widest == 0 || std::abs(*values.eccentricities[n]) > std::abs(*values.eccentricities[widest]))
                widest = n;
        }
        // The thrust line dotted, two pixels wide: two dotted lines one above the other.
        canvas.pen() = {loadCaseColor, 1, PenStyle::Dotted, PenMode::Copy};
        for (const int below : {0, 1})
            for (int n = 1; n < count; ++n)
                canvas.line(at(thrust[n] + QPoint(0, below)), at(thrust[n + 1] + QPoint(0, below)));
        if (widest > 0) {
            const QPoint middle = (arch[widest] + thrust[widest]) / 2;
            canvas.textOut(middle.x() + kEccentricityOffset + 4 - origin.x(), middle.y() - 6 - origin.y(),
                           QStringLiteral("e = ") + formatShown(*values.eccentricities[widest], Unit::Metre));
        }
    }
    for (const int hinge : {1, values.middle, count})
        drawHinge(canvas, at(arch[hinge]));

    // The moment diagram below the bridge, under the hangers: M = H · e, positive
    // (the thrust line above the arch) upwards.
    const int left = m_construction.lineOfActionX(1);
    const int right = m_construction.lineOfActionX(count);
    canvas.pen() = {drawing::colors::black, 1, PenStyle::Solid, PenMode::Copy};
    canvas.line(at({left, kMomentBaseline}), at({right + 1, kMomentBaseline}));
    if (values.largestMoment > 0) {
        std::array<QPoint, kMaxLoads + 1> ordinate{};
        for (int n = 1; n <= count; ++n)
            ordinate[n] = QPoint(m_construction.lineOfActionX(n),
                                 kMomentBaseline - statics::roundedPixel(*values.moments[n] / values.largestMoment * kMomentReach));
        canvas.pen() = {loadCaseColor, 1, PenStyle::Solid, PenMode::Copy};
        for (int n = 1; n <= count; ++n)
            canvas.line(at({ordinate[n].x(), kMomentBaseline}), at(ordinate[n]));
        canvas.pen().width = 2;
        for (int n = 1; n < count; ++n)
            canvas.line(at(ordinate[n]), at(ordinate[n + 1]));
        const QPoint peak = ordinate[std::clamp(values.largestMomentHanger, 1, count)];
        const QString text = QStringLiteral("M = ") + formatShown(*values.moments[values.largestMomentHanger], Unit::KilonewtonMetre);
        canvas.textOut(std::min(peak.x() + 4, right - 60) - origin.x(), peak.y() - (peak.y() < kMomentBaseline ? 14 : 0) - origin.y(), text);
    }
    canvas.textOut(left - 14 - origin.x(), kMomentBaseline - 7 - origin.y(), QStringLiteral("M"));

    // The case's force polygon: the design's force scale where it fits, smaller
    // where the case's loads or thrust would leave the room on the right.
    const double kilonewtonsPerPixel = design.kilonewtonsPerPixel;
    double pixelsPerKilonewton = 1 / kilonewtonsPerPixel;
    const double total = values.polygon.joints[count + 1];
    if (total > 0)
        pixelsPerKilonewton = std::min(pixelsPerKilonewton, (kPolygonBottom - kPolygonTop) / total);
    if (std::abs(values.polygon.poleRight) > 0)
        pixelsPerKilonewton = std::min(pixelsPerKilonewton, (kPolygonRight - kPolygonLeft) / std::abs(values.polygon.poleRight));
    const int bottom = kPolygonTop + statics::roundedPixel(total * pixelsPerKilonewton);
    auto joint = [&](int n) { return QPoint(kPolygonLeft, bottom - statics::roundedPixel(values.polygon.joints[n] * pixelsPerKilonewton)); };
    const QPoint pole(kPolygonLeft + statics::roundedPixel(values.polygon.poleRight * pixelsPerKilonewton),
                      bottom - statics::roundedPixel(values.polygon.poleAbove * pixelsPerKilonewton));
    if (hasLine) {
        canvas.pen() = {loadCaseColor, 1, PenStyle::Solid, PenMode::Copy};
        for (int n = 1; n <= count + 1; ++n)
            canvas.line(at(pole), at(joint(n)));
    }
    canvas.pen() = {loadCaseColor, 3, PenStyle::Solid, PenMode::Copy};
    canvas.line(at(joint(count + 1)), at(joint(1)));
    canvas.pen().width = 1;
    for (int n = 2; n <= count; ++n)
        canvas.line(at(joint(n) + QPoint(-4, 0)), at(joint(n) + QPoint(5, 0)));
    const QString thrustText = QStringLiteral("H = ") + formatShown(values.thrust, Unit::Kilonewton);
    canvas.textOut(kPolygonLeft + 8 - origin.x(), std::min(bottom + 6, kPolygonBottom + 6) - origin.y(), thrustText);
    const QString largest = QStringLiteral("max |M| = ") + formatShown(values.largestMoment, Unit::KilonewtonMetre);
    canvas.textOut(kPolygonLeft + 8 - origin.x(), std::min(bottom + 20, kPolygonBottom + 20) - origin.y(), largest);

    picture->show();
    picture->bringToFront();
    if (m_c.valueLabels && m_c.valueLabels->isVisible())
        m_c.valueLabels->bringToFront();
}

} // namespace scene
